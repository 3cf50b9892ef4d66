#pragma once

#include <array>
#include <functional>

// The three side panels below the upper area and the slides that open and
// close them. At most one panel is open or opening once every slide has
// ended: opening a panel while another shows first closes the other, and the
// new one follows when the window has shrunk back.
//
// Plain state machine driven by the editor's timer (one `tick` per 33 ms);
// what it does to the window goes through `Hooks`.
enum class SidePanel
{
    noise,
    pulse,
    duck
};

struct PanelSlide
{
    int current = 0;   // extra height the panel adds now, design units
    int from = 0;      // `current` when the running slide began
    int to = 0;        // 0 or the panel's full height
    int elapsedMs = 0; // time into the running slide
    bool animating = false;
    bool opening = false; // the last slide started was an opening one
    bool pending = false; // open as soon as the others are closed
};

class PanelSlides
{
public:
    static constexpr int tickMs = 33;
    static constexpr int slideMs = 250;

    struct Hooks
    {
        std::function<void (SidePanel)> showPanel;     // make visible, in front
        std::function<void (SidePanel)> hidePanel;     // fully closed
        std::function<void (SidePanel)> releaseToggle; // toggle off without notification, "+"
        std::function<void()> extentChanged;           // the window height must follow
    };

    PanelSlides() = default;
    explicit PanelSlides (Hooks hooksToUse)
        : hooks (std::move (hooksToUse))
    {
    }

    static int fullHeight (SidePanel panel);

    // The panel's toggle was clicked and now reads `on`. Ignored (returns
    // false) while the panel's own slide runs.
    bool toggle (SidePanel panel, bool on);

    // One timer step: advances the Noise, Pulse and Duck slides in that order,
    // then opens a waiting panel once everything is closed.
    void tick();

    const PanelSlide& slide (SidePanel panel) const { return slides[index (panel)]; }
    int totalExtent() const;
    bool anyAnimating() const;

private:
    static size_t index (SidePanel panel) { return static_cast<size_t> (panel); }
    PanelSlide& at (SidePanel panel) { return slides[index (panel)]; }
    bool isOpeningOrShowing (SidePanel panel) const;
    void startSlide (SidePanel panel, int target);
    void openNow (SidePanel panel);
    void step (SidePanel panel);
    void call (const std::function<void (SidePanel)>& hook, SidePanel panel) const;
    void notifyExtent() const;

    Hooks hooks;
    std::array<PanelSlide, 3> slides{};
};
