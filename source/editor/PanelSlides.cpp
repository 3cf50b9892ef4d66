/*
 * Runs the open and close slides of the three side panels. toggle either closes a panel, opens it
 * at once when no other panel is opening or showing, or starts closing the others and marks it
 * pending. tick advances every slide with a half-cosine ease and reports each height change
 * through extentChanged. A slide that ends at 0 calls hidePanel and may hand off to a waiting
 * panel. Every effect on the window goes through the Hooks, and only those that are set.
 */
#include "editor/PanelSlides.h"

#include <cmath>

namespace
{
constexpr SidePanel allPanels[] = {SidePanel::noise, SidePanel::pulse, SidePanel::duck};
}

int PanelSlides::fullHeight (SidePanel panel)
{
    // Pulse needs 200 design units; Noise and Duck need 150.
    return panel == SidePanel::pulse ? 200 : 150;
}

int PanelSlides::totalExtent() const
{
    return slides[0].current + slides[1].current + slides[2].current;
}

bool PanelSlides::anyAnimating() const
{
    return slides[0].animating || slides[1].animating || slides[2].animating;
}

bool PanelSlides::isOpeningOrShowing (SidePanel panel) const
{
    const auto& s = slide (panel);
    // A panel whose opening slide has just begun still counts while its height is 0, so it blocks
    // another panel from opening straight away.
    return s.opening || s.current > 0;
}

void PanelSlides::call (const std::function<void (SidePanel)>& hook, SidePanel panel) const
{
    if (hook)
        hook (panel);
}

void PanelSlides::notifyExtent() const
{
    if (hooks.extentChanged)
        hooks.extentChanged();
}

void PanelSlides::startSlide (SidePanel panel, int target)
{
    auto& s = at (panel);
    s.from = s.current;
    s.to = target;
    s.elapsedMs = 0;
    s.animating = true;
    s.opening = target > 0;
}

void PanelSlides::openNow (SidePanel panel)
{
    at (panel).pending = false;
    startSlide (panel, fullHeight (panel));
    call (hooks.showPanel, panel);
}

bool PanelSlides::toggle (SidePanel panel, bool on)
{
    auto& s = at (panel);
    if (s.animating)
        return false;

    if (!on)
    {
        // A panel closed by its own toggle no longer waits to open either.
        s.pending = false;
        startSlide (panel, 0);
        return true;
    }

    // The latest request wins: a panel still waiting for its turn gives up
    // and its toggle returns to "+", so no toggle reads "-" for a panel that
    // will never open.
    for (auto other : allPanels)
        if (other != panel && at (other).pending)
        {
            at (other).pending = false;
            call (hooks.releaseToggle, other);
        }

    bool othersClosed = true;
    for (auto other : allPanels)
        if (other != panel && isOpeningOrShowing (other))
            othersClosed = false;

    if (othersClosed)
    {
        startSlide (panel, fullHeight (panel));
        call (hooks.showPanel, panel);
        return true;
    }

    for (auto other : allPanels)
    {
        if (other == panel || !isOpeningOrShowing (other))
            continue;
        const auto& o = slide (other);
        // A panel already closing is neither released again nor restarted from its current height.
        if (o.animating && o.to == 0)
            continue;
        call (hooks.releaseToggle, other);
        startSlide (other, 0);
    }
    // The panel opens later, either from step's hand-off or from tick once every height is 0.
    s.pending = true;
    return true;
}

void PanelSlides::step (SidePanel panel)
{
    auto& s = at (panel);
    if (!s.animating)
        return;

    s.elapsedMs += tickMs;
    // t rises by 33 / 250 each tick, so a slide ends on the eighth tick (t = 264 / 250).
    const auto t = static_cast<float> (s.elapsedMs) / static_cast<float> (slideMs);
    const auto span = static_cast<float> (s.to - s.from);
    // Half-cosine ease in and out; truncated to whole design units.
    const auto eased = t > 1.0f ? 1.0f : 0.5f - 0.5f * std::cos (3.14159265358979f * t);
    // For example, opening 0 to 150 on the first tick gives t = 0.132 and eased of about 0.0424,
    // so current becomes 6.
    s.current = static_cast<int> (static_cast<float> (s.from) + span * eased);
    notifyExtent();

    if (t < 1.0f)
        return;

    s.animating = false;
    // Snapping to the target keeps truncation from leaving the panel one unit short.
    s.current = s.to;
    notifyExtent();
    if (s.current == 0)
        call (hooks.hidePanel, panel);

    // A panel waiting behind this one opens as soon as this one has closed.
    if (panel == SidePanel::noise && slide (SidePanel::duck).current == 0 && slide (SidePanel::pulse).pending)
        openNow (SidePanel::pulse);
    else if (panel == SidePanel::pulse && slide (SidePanel::duck).current == 0 &&
             slide (SidePanel::noise).pending)
        openNow (SidePanel::noise);
}

void PanelSlides::tick()
{
    for (auto panel : allPanels)
        step (panel);

    // Waits until nothing animates and every height is 0. It then opens at most one pending panel
    // per tick, checking Duck first, then Noise, then Pulse.
    if (anyAnimating() || totalExtent() != 0)
        return;
    for (auto panel : {SidePanel::duck, SidePanel::noise, SidePanel::pulse})
        if (slide (panel).pending)
        {
            openNow (panel);
            return;
        }
}
