#include "gui/EditorProbe.h"

#include "editor/EditorBackground.h"

#include <gtest/gtest.h>

// The timer's colour animation: the wet level follows bypass and Dry / Wet
// by 8 % of the remaining distance per tick, and every accent fades toward
// its grey with it.
namespace
{
juce::Colour accentOf (juce::Slider& slider)
{
    return juce::Colour (
        static_cast<juce::uint32> (static_cast<int> (slider.getProperties()["accentColour"])));
}

bool isGrey (juce::Colour c)
{
    return c.getRed() == c.getGreen() && c.getGreen() == c.getBlue();
}

TEST (WetLevel, SmoothsTowardTheTarget)
{
    EditorSession s;
    EXPECT_EQ (s.ed().getWetLevel(), 1.0f);
    s.setParameter ("bypass", 1.0f);
    s.tick();
    EXPECT_FLOAT_EQ (s.ed().getWetLevel(), 0.92f);
    s.tick();
    EXPECT_FLOAT_EQ (s.ed().getWetLevel(), 0.8464f);
}

class FadeToGrey : public ::testing::TestWithParam<std::pair<float, float>>
{
};

// Bypass on, or Dry / Wet at 0: after three seconds of ticks every accent and
// label is its grey; bypass off and Dry / Wet back up bring the colours back.
TEST_P (FadeToGrey, AccentsReachGreyAndReturn)
{
    const auto [bypass, dryWet] = GetParam();
    EditorSession s;
    s.setParameter ("bypass", bypass);
    s.setParameter ("drywet", dryWet);
    s.tick (90);
    EXPECT_LT (s.ed().getWetLevel(), 1e-3f);

    auto& decay = EditorProbe::mainKnobs (s.ed())[0];
    EXPECT_EQ (accentOf (decay.slider), juce::Colour (0xffdadada)); // cream's own grey
    EXPECT_TRUE (isGrey (accentOf (EditorProbe::lowCut (s.ed()).slider)));
    EXPECT_TRUE (isGrey (accentOf (EditorProbe::pulse (s.ed()).slider)));
    EXPECT_TRUE (isGrey (accentOf (EditorProbe::noisePanel (s.ed()).colourKnob.slider)));
    EXPECT_TRUE (isGrey (decay.label.findColour (juce::Label::textColourId)));
    EXPECT_TRUE (isGrey (s.ed().getLookAndFeel().findColour (juce::Slider::textBoxTextColourId)));
    // The value boxes made before the fade follow it too.
    for (auto* child : decay.slider.getChildren())
    {
        if (auto* box = dynamic_cast<juce::Label*> (child))
        {
            EXPECT_TRUE (isGrey (box->findColour (juce::Label::textColourId)));
        }
    }

    s.setParameter ("bypass", 0.0f);
    s.setParameter ("drywet", 1.0f);
    s.tick (90);
    EXPECT_EQ (accentOf (decay.slider), juce::Colour (0xffe8d9b8));
    EXPECT_EQ (decay.label.findColour (juce::Label::textColourId), juce::Colour (0xffc4bfa8));
}

INSTANTIATE_TEST_SUITE_P (Window, FadeToGrey,
                          ::testing::Values (std::pair{1.0f, 1.0f}, std::pair{0.0f, 0.0f},
                                             std::pair{1.0f, 0.0f}));

// Pulse at 0 leaves the knob without glow; a running pulse makes the glow
// (0.35 .. 1 of 0.65, times the amount) breathe.
TEST (PulseGlow, OnlyWhileThePulseRuns)
{
    EditorSession s;
    auto& knob = EditorProbe::pulse (s.ed()).slider;
    s.tick (5);
    EXPECT_EQ (static_cast<double> (knob.getProperties()["lfoGlow"]), 0.0);
    EXPECT_EQ (accentOf (knob), juce::Colour (0xffb0c4b1));

    s.setParameter ("wobble", 1.0f);
    double low = 1.0, high = 0.0;
    for (int i = 0; i < 40; ++i)
    {
        s.tick();
        const auto glow = static_cast<double> (knob.getProperties()["lfoGlow"]);
        low = std::min (low, glow);
        high = std::max (high, glow);
    }
    EXPECT_GE (low, 0.35 - 1e-6);
    EXPECT_LE (high, 1.0 + 1e-6);
    EXPECT_GT (high - low, 0.3); // 2 Hz default speed: more than a full cycle in 40 ticks
}

// Filters shape the background: wide open is one flat colour; Low Cut at
// 2 kHz lights the whole left half, High Cut at 1 kHz darkens the right half.
TEST (BackgroundLook, FiltersModeAndGrain)
{
    const auto open = makeBackgroundLook (20.0f, 20000.0f, 1, 1.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (open.lowCutReach, 0.0f);
    EXPECT_NEAR (open.highCutReach, 0.0f, 1e-6f);
    EXPECT_EQ (open.base, juce::Colour (0xff262a3a));
    EXPECT_EQ (open.grainOpacity, 0.0f);

    const auto closed = makeBackgroundLook (2000.0f, 1000.0f, 3, 1.0f, 0.0f, 0.0f);
    EXPECT_NEAR (closed.lowCutReach, 1.0f, 1e-6f);
    EXPECT_NEAR (closed.highCutReach, 1.0f, 1e-6f);
    EXPECT_EQ (closed.light, juce::Colour (0xff384856));

    // Noise 1: opacity (0.85 + 0.15 sin phase) x 0.1, between 0.07 and 0.1.
    EXPECT_NEAR (makeBackgroundLook (20.0f, 20000.0f, 1, 1.0f, 1.0f, 0.0f).grainOpacity, 0.085f, 1.0f / 512);
    EXPECT_NEAR (makeBackgroundLook (20.0f, 20000.0f, 1, 1.0f, 3.0f, 1.5707964f).grainOpacity, 0.1f,
                 1.0f / 512);

    const auto grey = makeBackgroundLook (20.0f, 20000.0f, 1, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE (isGrey (grey.base));
    EXPECT_TRUE (isGrey (grey.title));
}
} // namespace
