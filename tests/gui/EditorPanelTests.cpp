#include "gui/EditorProbe.h"

#include <gtest/gtest.h>

#include <thread>

// Side panels inside the window: toggles, the growing window, the panels'
// own controls and behaviours.
namespace
{
std::vector<int> heightsOverTicks (EditorSession& s, int ticks)
{
    std::vector<int> heights;
    for (int i = 0; i < ticks; ++i)
    {
        s.tick();
        heights.push_back (s.ed().getHeight());
    }
    return heights;
}

// At 1120 wide (z = 1.4) the window is round(1.4 (350 + current)): the Noise
// panel's 6, 24, 50, 81, 111, 134, 147, 150 give these heights.
TEST (EditorPanels, NoisePanelGrowsAndShrinksTheWindow)
{
    EditorSession s;
    auto& toggle = EditorProbe::noisePanelButton (s.ed());
    auto& panel = EditorProbe::noisePanel (s.ed());
    ASSERT_EQ (s.ed().getHeight(), 490);
    EXPECT_FALSE (panel.isVisible());

    click (toggle);
    EXPECT_EQ (toggle.getButtonText(), "-");
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (heightsOverTicks (s, 8), std::vector<int> ({498, 524, 560, 603, 645, 678, 696, 700}));
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (19, 495, 1082, 186));

    click (toggle);
    EXPECT_EQ (toggle.getButtonText(), "+");
    EXPECT_EQ (heightsOverTicks (s, 8).back(), 490);
    EXPECT_FALSE (panel.isVisible());
}

TEST (EditorPanels, OpeningPulseFirstClosesNoise)
{
    EditorSession s;
    auto& noise = EditorProbe::noisePanelButton (s.ed());
    auto& pulse = EditorProbe::wobblePanelButton (s.ed());
    click (noise);
    s.tick (8);

    click (pulse);
    EXPECT_FALSE (noise.getToggleState());
    EXPECT_EQ (noise.getButtonText(), "+");
    EXPECT_EQ (pulse.getButtonText(), "-");
    for (int i = 0; i < 16; ++i)
    {
        s.tick();
        EXPECT_FALSE (EditorProbe::noisePanel (s.ed()).isVisible() &&
                      s.ed().getSlides().slide (SidePanel::pulse).current > 0);
    }
    EXPECT_EQ (s.ed().getHeight(), 770); // 1.4 x 550
    EXPECT_TRUE (EditorProbe::wobblePanel (s.ed()).isVisible());
    EXPECT_FALSE (EditorProbe::noisePanel (s.ed()).isVisible());
}

TEST (EditorPanels, CloseButtonActsLikeTheMinusToggle)
{
    EditorSession s;
    auto& toggle = EditorProbe::duckPanelButton (s.ed());
    click (toggle);
    s.tick (8);
    EXPECT_EQ (s.ed().getHeight(), 700);

    auto& close = EditorProbe::duckPanel (s.ed()).closeButton;
    EXPECT_EQ (close.getButtonText(), juce::String::charToString (0x00d7));
    click (close);
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_EQ (toggle.getButtonText(), "+");
    s.tick (8);
    EXPECT_EQ (s.ed().getHeight(), 490);
}

// The host may change the window's size while a panel slides: the slide
// carries on and the window ends at the height its width calls for.
TEST (EditorPanels, HostResizeDuringASlideEndsAtTheExpectedSize)
{
    EditorSession s;
    click (EditorProbe::wobblePanelButton (s.ed()));
    s.tick (3);
    s.ed().setSize (1000, 300); // the host's own idea
    s.tick (6);
    EXPECT_EQ (s.ed().getWidth(), 1000);
    EXPECT_EQ (s.ed().getHeight(), expectedEditorHeight (1000, 200)); // 688
    EXPECT_EQ (s.ed().getHeight(), 688);
    EXPECT_EQ (EditorProbe::wobblePanel (s.ed()).getBounds(),
               computeEditorLayout (1000, {0, 200, 0}).wobblePanel);
}

TEST (EditorPanels, AspectRatioFollowsTheOpenPanels)
{
    EditorSession s;
    auto* constrainer = s.ed().getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), static_cast<double> (1120.0f / 490.0f));
    EXPECT_EQ (constrainer->getMinimumWidth(), 600);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1100);
    click (EditorProbe::wobblePanelButton (s.ed()));
    s.tick (8);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 800.0 / 550.0);
}

// Saw waves have no shape: the Shape knob greys out for them, whoever
// changes the wave. The listener may run on any thread, so it only records
// the value; the window's timer applies it.
TEST (PulsePanel, ShapeFollowsTheWaveOnTheNextTick)
{
    EditorSession s;
    // The window's own timer could fire while messages are pumped below (a
    // new timer may come due early); only the explicit steps may apply it.
    EditorProbe::stopTimer (s.ed());
    auto& panel = EditorProbe::wobblePanel (s.ed());
    auto& shape = panel.shapeKnob;
    EXPECT_TRUE (shape.slider.isEnabled());

    std::thread automation ([&] { s.setParameter ("wobble_wave", 2.0f); });
    automation.join();
    pumpMessages (20);
    EXPECT_TRUE (shape.slider.isEnabled()) << "changed outside the timer";
    s.tick();
    EXPECT_FALSE (shape.slider.isEnabled());
    EXPECT_FALSE (shape.label.isEnabled());

    const struct
    {
        int wave;
        bool shapeEnabled;
    } cases[] = {{1, true}, {3, false}, {0, true}};
    for (const auto& c : cases)
    {
        panel.waveBox.setSelectedId (c.wave + 1, juce::sendNotificationSync);
        s.tick();
        EXPECT_EQ (shape.slider.isEnabled(), c.shapeEnabled) << c.wave;
    }
}

TEST (PulsePanel, SyncSwapsSpeedForRate)
{
    EditorSession s;
    auto& panel = EditorProbe::wobblePanel (s.ed());
    EXPECT_TRUE (panel.speedKnob.slider.isVisible());
    EXPECT_FALSE (panel.rateKnob.slider.isVisible());
    s.setParameter ("wobble_sync", 1.0f);
    EXPECT_FALSE (panel.speedKnob.slider.isVisible());
    EXPECT_FALSE (panel.speedKnob.label.isVisible());
    EXPECT_TRUE (panel.rateKnob.slider.isVisible());
    EXPECT_TRUE (panel.rateKnob.label.isVisible());
    EXPECT_EQ (panel.rateKnob.slider.getTextFromValue (2.0), "1/4");
}

TEST (AdvancedPanels, LabelsAndTheirTexts)
{
    EditorSession s;
    const auto texts = [] (const AdvancedPanel& p)
    {
        juce::StringArray result;
        for (const auto* knob : p.getKnobs())
            result.add (knob->label.getText());
        return result;
    };
    EXPECT_EQ (texts (EditorProbe::noisePanel (s.ed())),
               juce::StringArray ({"Colour", "Body", "Decay", "Distance"}));
    EXPECT_EQ (texts (EditorProbe::wobblePanel (s.ed())),
               juce::StringArray ({"Depth", "Speed", "Shape", "Bias", "Spread", "Rate"}));
    EXPECT_EQ (texts (EditorProbe::duckPanel (s.ed())),
               juce::StringArray ({"Attack", "Release", "Lookahead"}));
}

// At the smallest window a panel is 580 wide (s = 0.725): a 22 x 22 close
// button at (580 - 22 - 7, 5) and labels int(18 s) = 13 high. Noise, 99 high:
// m = 8, a = 83 - 5 = 78, K = min(65, 55) = 55, u = 70 - 13 - 55 = 2, knob
// y = 8 + 5 + 4 + 1 = 18.
TEST (AdvancedPanels, LayoutAtTheSmallestWindow)
{
    EditorSession s;
    s.ed().setSize (600, 263);
    auto& noise = EditorProbe::noisePanel (s.ed());
    ASSERT_EQ (noise.getBounds(), juce::Rectangle<int> (10, 265, 580, 99));
    EXPECT_EQ (noise.closeButton.getBounds(), juce::Rectangle<int> (551, 5, 22, 22));
    // pad 10, gap 4, column 560 / 4 = 140: first content 14..146 (132 wide).
    EXPECT_EQ (noise.colourKnob.slider.getBounds(), juce::Rectangle<int> (14 + (132 - 55) / 2, 18, 55, 55));
    EXPECT_EQ (noise.colourKnob.label.getBounds(), juce::Rectangle<int> (14, 73, 132, 13));
    EXPECT_EQ (noise.bodyKnob.label.getX(), 154);

    // Pulse, 137 high: a = 121, top 5, K = min(55, 121 - 5 - 13 - 2 - 20) = 55,
    // w = 121 - 8 - 5 = 108, yA = 8 + 5 + 4 + (108 - 13 - 55) / 2 = 37,
    // yE = 17 + (108 - 13 - 55 - 2 - 20) / 2 = 26; column 112.
    auto& pulse = EditorProbe::wobblePanel (s.ed());
    ASSERT_EQ (pulse.getHeight(), 137);
    EXPECT_EQ (pulse.depthKnob.slider.getY(), 37);
    EXPECT_EQ (pulse.shapeKnob.slider.getY(), 26);
    EXPECT_EQ (pulse.waveBox.getBounds(), juce::Rectangle<int> (10 + 2 * 112 + 4, 26 + 55 + 13 + 2, 104, 20));
    EXPECT_EQ (pulse.syncButton.getBounds(),
               juce::Rectangle<int> (10 + 112 + 4 + 104 - 20, 37 + 55 - 3, 20, 20));
}
} // namespace
