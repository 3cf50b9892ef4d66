#include "editor/PanelSlides.h"

#include <gtest/gtest.h>

#include <vector>

// The side-panel state machine on its own. Slides run 250 ms in 33 ms ticks
// (eight ticks) on a half-cosine: current = int(from + (to - from) * (0.5 -
// 0.5 cos(pi t))), t = 33 k / 250. Worked by hand for 0 -> 150:
// cos(0.132 pi) = 0.9152 gives 6, then 24, 50, 81, 111, 134, 147 and 150.
namespace
{
struct Recorder
{
    std::vector<std::string> events;
    PanelSlides slides{PanelSlides::Hooks{[this] (SidePanel p) { events.push_back ("show " + name (p)); },
                                          [this] (SidePanel p) { events.push_back ("hide " + name (p)); },
                                          [this] (SidePanel p) { events.push_back ("release " + name (p)); },
                                          [this] { ++extentCalls; }}};
    int extentCalls = 0;

    static std::string name (SidePanel p)
    {
        return p == SidePanel::noise ? "noise" : (p == SidePanel::pulse ? "pulse" : "duck");
    }
    int current (SidePanel p) const { return slides.slide (p).current; }
    std::vector<int> run (SidePanel p, int ticks)
    {
        std::vector<int> values;
        for (int i = 0; i < ticks; ++i)
        {
            slides.tick();
            values.push_back (current (p));
        }
        return values;
    }
};

TEST (PanelSlides, OpensAndClosesOverEightTicks)
{
    Recorder r;
    ASSERT_TRUE (r.slides.toggle (SidePanel::noise, true));
    EXPECT_EQ (r.events, std::vector<std::string> ({"show noise"}));
    EXPECT_TRUE (r.slides.slide (SidePanel::noise).animating);
    EXPECT_EQ (r.run (SidePanel::noise, 8), std::vector<int> ({6, 24, 50, 81, 111, 134, 147, 150}));
    EXPECT_FALSE (r.slides.slide (SidePanel::noise).animating);
    EXPECT_EQ (r.slides.totalExtent(), 150);

    ASSERT_TRUE (r.slides.toggle (SidePanel::noise, false));
    EXPECT_EQ (r.run (SidePanel::noise, 8), std::vector<int> ({143, 125, 99, 68, 38, 15, 2, 0}));
    EXPECT_EQ (r.events.back(), "hide noise");
    EXPECT_EQ (r.slides.totalExtent(), 0);
    EXPECT_GT (r.extentCalls, 16); // the window follows every step
}

TEST (PanelSlides, PulseOpensToTwoHundred)
{
    Recorder r;
    r.slides.toggle (SidePanel::pulse, true);
    EXPECT_EQ (r.run (SidePanel::pulse, 8), std::vector<int> ({8, 32, 67, 108, 148, 179, 197, 200}));
}

TEST (PanelSlides, AClickDuringItsOwnSlideIsIgnored)
{
    Recorder r;
    r.slides.toggle (SidePanel::duck, true);
    r.run (SidePanel::duck, 3);
    EXPECT_FALSE (r.slides.toggle (SidePanel::duck, false));
    EXPECT_EQ (r.run (SidePanel::duck, 5).back(), 150);
}

// Switching mid-slide: the opening Noise panel turns round, and Pulse only
// starts once Noise is fully shut; at no tick are both showing.
TEST (PanelSlides, SwitchingMidSlideNeverShowsTwoPanels)
{
    Recorder r;
    r.slides.toggle (SidePanel::noise, true);
    r.run (SidePanel::noise, 3); // 50
    r.events.clear();

    ASSERT_TRUE (r.slides.toggle (SidePanel::pulse, true));
    EXPECT_EQ (r.events, std::vector<std::string> ({"release noise"}));
    EXPECT_TRUE (r.slides.slide (SidePanel::pulse).pending);

    std::vector<int> noise;
    for (int i = 0; i < 16; ++i)
    {
        r.slides.tick();
        noise.push_back (r.current (SidePanel::noise));
        EXPECT_FALSE (r.current (SidePanel::noise) > 0 && r.current (SidePanel::pulse) > 0) << "tick " << i;
    }
    // 50 -> 0: int(50 - 50 * ease).
    EXPECT_EQ (std::vector<int> (noise.begin(), noise.begin() + 8),
               std::vector<int> ({47, 41, 33, 22, 12, 5, 0, 0}));
    EXPECT_EQ (r.events, std::vector<std::string> ({"release noise", "hide noise", "show pulse"}));
    EXPECT_EQ (r.current (SidePanel::pulse), 200);
    EXPECT_FALSE (r.slides.slide (SidePanel::pulse).pending);
}

// A panel waiting behind Noise opens through the tick's final check once all
// are closed (Duck is not covered by the Noise/Pulse hand-over).
TEST (PanelSlides, DuckWaitsUntilEverythingIsClosed)
{
    Recorder r;
    r.slides.toggle (SidePanel::noise, true);
    r.run (SidePanel::noise, 8);
    r.slides.toggle (SidePanel::duck, true);
    for (int i = 0; i < 7; ++i)
    {
        r.slides.tick();
        EXPECT_EQ (r.current (SidePanel::duck), 0);
    }
    r.slides.tick(); // Noise reaches 0; Duck starts in the same tick
    EXPECT_TRUE (r.slides.slide (SidePanel::duck).animating);
    EXPECT_EQ (r.run (SidePanel::duck, 8).back(), 150);
    EXPECT_EQ (r.slides.totalExtent(), 150);
}

// The latest request wins: a panel still waiting when another is asked for
// gives up (its toggle returns to "+") instead of opening later on top.
TEST (PanelSlides, ALaterRequestCancelsAWaitingPanel)
{
    Recorder r;
    r.slides.toggle (SidePanel::noise, true);
    r.run (SidePanel::noise, 8);
    r.slides.toggle (SidePanel::pulse, true); // waits for Noise
    r.events.clear();
    r.slides.toggle (SidePanel::duck, true);
    EXPECT_EQ (r.events, std::vector<std::string> ({"release pulse"}));
    EXPECT_FALSE (r.slides.slide (SidePanel::pulse).pending);

    r.run (SidePanel::duck, 24);
    EXPECT_EQ (r.current (SidePanel::pulse), 0);
    EXPECT_EQ (r.current (SidePanel::duck), 150);
    EXPECT_FALSE (r.slides.slide (SidePanel::duck).pending);
}

TEST (PanelSlides, TurningAWaitingPanelOffCancelsIt)
{
    Recorder r;
    r.slides.toggle (SidePanel::noise, true);
    r.run (SidePanel::noise, 8);
    r.slides.toggle (SidePanel::pulse, true);
    r.slides.toggle (SidePanel::pulse, false);
    r.run (SidePanel::pulse, 24);
    EXPECT_EQ (r.slides.totalExtent(), 0);
    EXPECT_FALSE (r.slides.anyAnimating());
}
} // namespace
