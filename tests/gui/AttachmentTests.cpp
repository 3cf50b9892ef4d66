/*
 * Parameterised tests pair each window control with its parameter id and check both directions:
 * setting the control updates the parameter, and a host-side write moves the control. Slider cases
 * also push a NaN from the host and require the message queue to drain. Buttons are clicked on,
 * clicked off, then switched on by the host. Combo boxes are checked for item text and for the
 * mapping from item id to choice index. The pre-delay text conversion and the clouds knob, which
 * is held by the processor rather than as a parameter, get their own tests.
 */
#include "gui/EditorProbe.h"

#include "editor/PreDelayText.h"
#include "state/ParameterIDs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

// Every control of the window against its parameter: moving the control sets
// the parameter, and a host change of the parameter moves the control.
namespace
{
using Editor = VelmoraAudioProcessorEditor;

struct SliderCase
{
    const char* name;
    std::function<juce::Slider&(Editor&)> control;
    const char* id;
    // Both values are plain, unnormalised values, e.g. 400 for lowcut or -12.5 for outputgain. In
    // every row the two differ, so the host step shows a real move away from the control's value.
    double fromControl; // plain values
    double fromHost;
};

// Lets gtest print a case by its name instead of dumping its bytes, since a std::function member
// has no printer.
void PrintTo (const SliderCase& c, std::ostream* os)
{
    *os << c.name;
}

// Instantiated per index so each main knob has a plain function that fits the table's
// std::function field; k indexes the editor's main knob row.
template <size_t k>
juce::Slider& main (Editor& e)
{
    return EditorProbe::mainKnobs (e)[k].slider;
}

// The PreDelay row uses the 0..1 range that PreDelayText maps onto 0..2000 ms, so 0.25 and 0.5 are
// 500 ms and 1000 ms.
const SliderCase sliderCases[] = {
    {"Decay", main<0>, "replace", 0.25, 0.75},
    {"Brightness", main<1>, "brightness", 0.1, 0.9},
    {"Modulation", main<2>, "detune", 0.4, 0.6},
    {"PreDelay", main<3>, "derez", 0.25, 0.5},
    {"Size", main<4>, "bigness", 0.3, 0.2},
    {"DryWet", main<5>, "drywet", 0.45, 0.55},
    {"PreDelaySyncRate", EditorProbe::preDelaySyncRateKnob, "predelay_syncrate", 14.0, 3.0},
    {"LowCut", [] (Editor& e) -> juce::Slider& { return EditorProbe::lowCut (e).slider; }, "lowcut", 400.0,
     80.0},
    {"HighCut", [] (Editor& e) -> juce::Slider& { return EditorProbe::highCut (e).slider; }, "highcut",
     5000.0, 12000.0},
    {"Crush", [] (Editor& e) -> juce::Slider& { return EditorProbe::crush (e).slider; }, "crush", 0.35, 0.65},
    {"Noise", [] (Editor& e) -> juce::Slider& { return EditorProbe::noise (e).slider; }, "noise", 0.2, 0.8},
    {"Pulse", [] (Editor& e) -> juce::Slider& { return EditorProbe::pulse (e).slider; }, "wobble", 0.7, 0.3},
    {"Duck", [] (Editor& e) -> juce::Slider& { return EditorProbe::duck (e).slider; }, "duck", 0.5, 0.15},
    {"Output", [] (Editor& e) -> juce::Slider& { return EditorProbe::output (e).slider; }, "outputgain",
     -12.5, 6.0},
    {"NoiseColour", [] (Editor& e) -> juce::Slider& { return EditorProbe::noisePanel (e).colourKnob.slider; },
     "noise_hc", 0.1, 0.9},
    {"NoiseBody", [] (Editor& e) -> juce::Slider& { return EditorProbe::noisePanel (e).bodyKnob.slider; },
     "noise_lc", 0.8, 0.2},
    {"NoiseDecay", [] (Editor& e) -> juce::Slider& { return EditorProbe::noisePanel (e).decayKnob.slider; },
     "noise_decay", 0.6, 0.4},
    {"NoiseDistance",
     [] (Editor& e) -> juce::Slider& { return EditorProbe::noisePanel (e).distanceKnob.slider; },
     "noise_dist", 0.9, 0.1},
    {"PulseDepth", [] (Editor& e) -> juce::Slider& { return EditorProbe::wobblePanel (e).depthKnob.slider; },
     "wobble_depth", 0.5, 0.25},
    {"PulseSpeed", [] (Editor& e) -> juce::Slider& { return EditorProbe::wobblePanel (e).speedKnob.slider; },
     "wobble_speed", 5.0, 0.5},
    {"PulseRate", [] (Editor& e) -> juce::Slider& { return EditorProbe::wobblePanel (e).rateKnob.slider; },
     "wobble_syncrate", 4.0, 1.0},
    {"PulseShape", [] (Editor& e) -> juce::Slider& { return EditorProbe::wobblePanel (e).shapeKnob.slider; },
     "wobble_shape", 0.2, 0.8},
    {"PulseBias", [] (Editor& e) -> juce::Slider& { return EditorProbe::wobblePanel (e).biasKnob.slider; },
     "wobble_bias", -0.4, 0.6},
    {"PulseSpread",
     [] (Editor& e) -> juce::Slider& { return EditorProbe::wobblePanel (e).spreadKnob.slider; },
     "wobble_spread", 0.3, 0.7},
    {"DuckAttack", [] (Editor& e) -> juce::Slider& { return EditorProbe::duckPanel (e).attackKnob.slider; },
     "duck_attack", 0.6, 0.05},
    {"DuckRelease", [] (Editor& e) -> juce::Slider& { return EditorProbe::duckPanel (e).releaseKnob.slider; },
     "duck_release", 0.9, 0.1},
    {"DuckLookahead",
     [] (Editor& e) -> juce::Slider& { return EditorProbe::duckPanel (e).lookaheadKnob.slider; },
     "duck_lookahead", 0.5, 0.75},
};

class SliderAttachments : public ::testing::TestWithParam<SliderCase>
{
};

TEST_P (SliderAttachments, ControlAndParameterFollowEachOther)
{
    const auto& c = GetParam();
    EditorSession s;
    // The reference points into this session's editor and is valid only while s lives.
    auto& slider = c.control (s.ed());

    slider.setValue (c.fromControl, juce::sendNotificationSync);
    // The tolerance is relative above magnitude 1 and absolute below it. For 5000 it allows 0.5,
    // for 0.25 it allows 1e-4, which covers float rounding of the stored plain value.
    EXPECT_NEAR (s.parameter (c.id), c.fromControl, 1e-4 * std::max (1.0, std::abs (c.fromControl)));

    // The host value is narrowed to float, as setParameter takes; the slider must then report it
    // back within the same tolerance rule.
    s.setParameter (c.id, static_cast<float> (c.fromHost));
    EXPECT_NEAR (slider.getValue(), c.fromHost, 1e-4 * std::max (1.0, std::abs (c.fromHost)));
}

// A host may set NaN. The control then shows what the audio thread plays for
// it and the message loop settles: a control that took NaN
// on would re-post its own update for as long as the window is open.
TEST_P (SliderAttachments, AHostNaNShowsTheDefaultAndTheMessageLoopSettles)
{
#if JUCE_DEBUG
    // The framework's attachment asserts on a NaN before it reaches the
    // control, and every assertion fails the debug trees' tests; the release
    // tree runs this one.
    GTEST_SKIP() << "the framework asserts on a NaN in debug builds";
#endif
    const auto& c = GetParam();
    EditorSession s;
    auto& slider = c.control (s.ed());
    auto* parameter = s.processor().parameters.getParameter (c.id);
    parameter->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());

    // The limit bounds the loop. dispatchNextMessageOnSystemQueue(true) returns false once nothing
    // is waiting, while an update that keeps re-posting itself would run until 2000 dispatches,
    // which counts as not settling.
    constexpr int plenty = 2000;
    int dispatched = 0;
    while (dispatched < plenty && juce::dispatchNextMessageOnSystemQueue (true))
        ++dispatched;
    EXPECT_LT (dispatched, plenty);
    // What the audio thread reads: a choice parameter holds a whole index
    // even now, a continuous one holds NaN, read as its default.
    const auto held = parameter->convertFrom0to1 (parameter->getValue());
    // Example: for a continuous parameter held is NaN, so the slider must show the default
    // converted to plain units. A choice parameter yields a finite index that is used as is.
    const auto heard =
        std::isfinite (held) ? held : parameter->convertFrom0to1 (parameter->getDefaultValue());
    EXPECT_NEAR (slider.getValue(), static_cast<double> (heard), 1e-6);
}

// The generator names each instance after its case, e.g.
// Window/SliderAttachments.ControlAndParameterFollowEachOther/LowCut. gtest only accepts such
// names if they are unique and alphanumeric, which the table's names are.
INSTANTIATE_TEST_SUITE_P (Window, SliderAttachments, ::testing::ValuesIn (sliderCases),
                          [] (const auto& p) { return std::string (p.param.name); });

struct ButtonCase
{
    const char* name;
    std::function<juce::Button&(Editor&)> control;
    const char* id;
};

void PrintTo (const ButtonCase& c, std::ostream* os)
{
    *os << c.name;
}

const ButtonCase buttonCases[] = {
    {"PreDelaySync", EditorProbe::preDelaySyncButton, "predelay_sync"},
    {"NoiseSelfOsc", EditorProbe::noiseSelfOscButton, "noise_selfosc"},
    {"DuckSidechain", EditorProbe::duckSidechainButton, "duck_sidechain"},
    {"Bypass", EditorProbe::bypassButton, "bypass"},
    {"PulseSync", [] (Editor& e) -> juce::Button& { return EditorProbe::wobblePanel (e).syncButton; },
     "wobble_sync"},
};

class ButtonAttachments : public ::testing::TestWithParam<ButtonCase>
{
};

TEST_P (ButtonAttachments, ClickAndHostSwitchFollowEachOther)
{
    const auto& c = GetParam();
    EditorSession s;
    auto& button = c.control (s.ed());
    // Every case must start off. Otherwise the first click would turn the parameter off and the
    // expectations below would be inverted.
    ASSERT_FALSE (button.getToggleState());

    click (button);
    // Toggle parameters hold 1 for on and 0 for off as their plain value.
    EXPECT_EQ (s.parameter (c.id), 1.0f);
    click (button);
    EXPECT_EQ (s.parameter (c.id), 0.0f);

    s.setParameter (c.id, 1.0f);
    EXPECT_TRUE (button.getToggleState());
}

INSTANTIATE_TEST_SUITE_P (Window, ButtonAttachments, ::testing::ValuesIn (buttonCases),
                          [] (const auto& p) { return std::string (p.param.name); });

TEST (ComboBoxAttachments, ItemsAndParametersFollowEachOther)
{
    EditorSession s;
    // The cases are built after the session exists because each holds a reference into that
    // session's editor.
    const struct
    {
        juce::ComboBox& box;
        const char* id;
        juce::StringArray items;
    } cases[] = {
        {EditorProbe::reverbModeBox (s.ed()), "reverbmode", {"Deep Space", "Nebula", "Aurora", "Void"}},
        {EditorProbe::wobblePanel (s.ed()).waveBox,
         "wobble_wave",
         {"Triangle", "Square", "Saw Up", "Saw Down"}},
        {EditorProbe::wobblePanel (s.ed()).modeBox, "wobble_mode", {"VCA", "VCF"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // Asserting the count first keeps the loop below from indexing past the box's items.
        ASSERT_EQ (c.box.getNumItems(), c.items.size());
        for (int i = 0; i < c.items.size(); ++i)
            EXPECT_EQ (c.box.getItemText (i), c.items[i]);
        // Item ids start at 1 and choice indices at 0. Selecting id 4 on the reverb box must store
        // 3, and a host value of 0 must select id 1.
        const auto last = c.items.size();
        c.box.setSelectedId (last, juce::sendNotificationSync);
        EXPECT_EQ (s.parameter (c.id), static_cast<float> (last - 1));
        s.setParameter (c.id, 0.0f);
        EXPECT_EQ (c.box.getSelectedId(), 1);
    }
}

// The Pre-delay knob shows whole milliseconds of its 0..2000 ms range and
// reads back the leading number typed.
TEST (PreDelayText, ValueToTextAndBack)
{
    const struct
    {
        double value;
        const char* text;
    } shown[] = {{0.25, "500 ms"}, {1.0, "2000 ms"}, {0.0, "0 ms"}, {0.00025, "1 ms"}, {0.000249, "0 ms"}};
    for (const auto& c : shown)
        EXPECT_EQ (PreDelayText::fromValue (c.value, 0.0), c.text) << c.value;

    const struct
    {
        const char* text;
        double value;
    } typed[] = {{"500", 0.25}, {"500 ms", 0.25}, {" 1000ms", 0.5}, {"abc", 0.0}, {"12.5", 0.00625}};
    for (const auto& c : typed)
        EXPECT_DOUBLE_EQ (PreDelayText::toValue (c.text, 0.5), c.value) << c.text;

    EditorSession s;
    auto& knob = EditorProbe::mainKnobs (s.ed())[3].slider;
    s.setParameter ("derez", 0.25f);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "500 ms");
    // 1500 ms parses to 0.75 normalised, which the derez parameter must then hold.
    knob.setValue (knob.getValueFromText ("1500"), juce::sendNotificationSync);
    EXPECT_NEAR (s.parameter ("derez"), 0.75f, 1e-6f);
}

// Clouds is the processor's value, not a parameter: the knob shows it when
// the window opens and writes it back when moved. The texture mix itself is
// computed on the audio thread, so the window never writes the texturizer.
TEST (CloudsKnob, ShowsAndWritesTheProcessorsValue)
{
    EditorSession s;
    // The window is closed first so both stored values are in place before a new editor reads them
    // on open.
    s.close();
    s.processor().clouds.store (42.0f);
    // mix refers to the texturizer's raw atomic value. Writing a marker value and then moving the
    // Dry / Wet knob shows whether the window ever writes it.
    auto& mix = *s.processor().getTexturizer().parameters.getRawParameterValue ("DryWetM");
    mix.store (0.123f);
    s.open();

    auto& clouds = EditorProbe::clouds (s.ed()).slider;
    EXPECT_DOUBLE_EQ (clouds.getValue(), 42.0);
    // The knob's text rounds to whole numbers, so 42.4 shows as 42.
    EXPECT_EQ (clouds.getTextFromValue (42.4), "42");

    clouds.setValue (60.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (s.processor().clouds.load(), 60.0f);
    EditorProbe::mainKnobs (s.ed())[5].slider.setValue (0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (mix.load(), 0.123f);
}
} // namespace
