#include "gui/EditorProbe.h"

#include "editor/FiniteParameterView.h"
#include "state/ParameterIDs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

// Whatever a host writes into a parameter, the window shows what the audio
// thread plays for it: a non-finite value as the default, an out-of-range one
// as the nearest bound. And the next sensible value is followed: nothing
// sticks at the odd value.
namespace
{
using Editor = VelmoraAudioProcessorEditor;

constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr auto inf = std::numeric_limits<float>::infinity();

juce::RangedAudioParameter& parameterOf (EditorSession& s, const char* id)
{
    return *s.processor().parameters.getParameter (id);
}

std::atomic<float>& rawOf (EditorSession& s, const char* id)
{
    return *s.processor().parameters.getRawParameterValue (id);
}

// The rule, written out once more here: default for non-finite, else clamped.
float heard (const juce::RangedAudioParameter& parameter, float raw)
{
    const auto& range = parameter.getNormalisableRange();
    if (!std::isfinite (raw))
        return parameter.convertFrom0to1 (parameter.getDefaultValue());
    return std::min (std::max (raw, range.start), range.end);
}

// Runs the message loop until it is idle; a control that re-posted its own
// update (as one holding NaN would) never lets it be.
bool settles()
{
    for (int dispatched = 0; dispatched < 2000; ++dispatched)
        if (!juce::dispatchNextMessageOnSystemQueue (true))
            return true;
    return false;
}
} // namespace

TEST (FiniteParameterView, ReadsNonFiniteAsTheDefaultAndClampsTheRest)
{
    EditorSession s;
    const struct
    {
        const char* id;
        float raw;
        float shown;
    } cases[] = {
        {"drywet", notANumber, 1.0f},
        {"drywet", inf, 1.0f},
        {"drywet", -inf, 1.0f},
        {"drywet", 1.5f, 1.0f},
        {"drywet", -0.5f, 0.0f},
        {"drywet", 0.25f, 0.25f},
        {"highcut", 1.0e30f, 20000.0f},
        {"highcut", 10.0f, 1000.0f},
        {"highcut", notANumber, 20000.0f},
        {"wobble_speed", -inf, 2.0f},
        {"wobble_speed", 0.0f, 0.05f},
        {"outputgain", 40.0f, 12.0f},
        {"reverbmode", 9.0f, 3.0f},
        {"reverbmode", notANumber, 0.0f},
        {"bypass", 3.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        rawOf (s, c.id).store (c.raw);
        EXPECT_EQ (ui::finiteClampedValue (s.processor().parameters, c.id), c.shown) << c.id << " " << c.raw;
        EXPECT_EQ (ui::finiteClampedValue (parameterOf (s, c.id), c.raw), c.shown) << c.id << " " << c.raw;
    }
    EXPECT_EQ (ui::finiteClampedValue (s.processor().parameters, "no_such_parameter"), 0.0f);
    for (const auto& [clouds, shown] :
         {std::pair{notANumber, 0.0f}, {inf, 0.0f}, {1.0e9f, 100.0f}, {-5.0f, 0.0f}, {42.0f, 42.0f}})
        EXPECT_EQ (ui::finiteClampedClouds (clouds), shown) << clouds;
}

// Every kind of attached control (knobs, switches, choice boxes) against a
// host that sends NaN, infinities and values beyond 0..1 through the
// parameter, as a host's automation arrives.
TEST (FiniteParameterView, AttachedControlsShowWhatPlaysAndFollowTheNextValue)
{
#if JUCE_DEBUG
    // The framework's own parameter asserts on these values in debug builds,
    // before they reach any control; the release tree runs this test.
    GTEST_SKIP() << "the framework asserts on out-of-range parameter values in debug builds";
#endif
    struct Control
    {
        const char* name;
        const char* id;
        std::function<double (Editor&)> shown; // plain value, switch 0/1, choice index
        float normal;                          // a sensible plain value, not the default
    };
    const auto knob = [] (std::function<juce::Slider&(Editor&)> slider)
    { return [slider] (Editor& e) { return slider (e).getValue(); }; };
    const auto toggle = [] (std::function<juce::Button&(Editor&)> button)
    { return [button] (Editor& e) { return button (e).getToggleState() ? 1.0 : 0.0; }; };
    const auto choice = [] (std::function<juce::ComboBox&(Editor&)> box)
    { return [box] (Editor& e) { return static_cast<double> (box (e).getSelectedItemIndex()); }; };

    const Control controls[] = {
        {"Dry / Wet", "drywet",
         knob ([] (Editor& e) -> juce::Slider& { return EditorProbe::mainKnobs (e)[5].slider; }), 0.3f},
        {"Pre-delay", "derez",
         knob ([] (Editor& e) -> juce::Slider& { return EditorProbe::mainKnobs (e)[3].slider; }), 0.4f},
        {"High Cut", "highcut",
         knob ([] (Editor& e) -> juce::Slider& { return EditorProbe::highCut (e).slider; }), 5000.0f},
        {"Output", "outputgain",
         knob ([] (Editor& e) -> juce::Slider& { return EditorProbe::output (e).slider; }), -6.0f},
        {"Pre-delay sync rate", "predelay_syncrate", knob (EditorProbe::preDelaySyncRateKnob), 3.0f},
        {"Pulse speed", "wobble_speed",
         knob ([] (Editor& e) -> juce::Slider& { return EditorProbe::wobblePanel (e).speedKnob.slider; }),
         7.0f},
        {"Pulse bias", "wobble_bias",
         knob ([] (Editor& e) -> juce::Slider& { return EditorProbe::wobblePanel (e).biasKnob.slider; }),
         0.5f},
        {"Bypass", "bypass", toggle (EditorProbe::bypassButton), 1.0f},
        {"Pre-delay sync", "predelay_sync", toggle (EditorProbe::preDelaySyncButton), 1.0f},
        {"Noise self-oscillation", "noise_selfosc", toggle (EditorProbe::noiseSelfOscButton), 1.0f},
        {"Duck sidechain", "duck_sidechain", toggle (EditorProbe::duckSidechainButton), 1.0f},
        {"Pulse sync", "wobble_sync",
         toggle ([] (Editor& e) -> juce::Button& { return EditorProbe::wobblePanel (e).syncButton; }), 1.0f},
        {"Reverb mode", "reverbmode", choice (EditorProbe::reverbModeBox), 2.0f},
        {"Pulse wave", "wobble_wave",
         choice ([] (Editor& e) -> juce::ComboBox& { return EditorProbe::wobblePanel (e).waveBox; }), 3.0f},
        {"Pulse mode", "wobble_mode",
         choice ([] (Editor& e) -> juce::ComboBox& { return EditorProbe::wobblePanel (e).modeBox; }), 1.0f},
    };
    const float sentByTheHost[] = {notANumber, inf, -inf, 1.5f, -0.5f, 1.0e30f}; // normalised

    for (const auto& control : controls)
    {
        SCOPED_TRACE (control.name);
        EditorSession s;
        auto& parameter = parameterOf (s, control.id);
        const auto isSwitch = parameter.getNormalisableRange().end == 1.0f && parameter.getNumSteps() == 2;
        const auto asShown = [&] (float plain)
        {
            if (isSwitch)
                return plain > 0.5f ? 1.0 : 0.0;
            return static_cast<double> (plain);
        };
        for (const auto sent : sentByTheHost)
        {
            SCOPED_TRACE (testing::Message() << "host sends " << sent);
            s.setParameter (control.id, control.normal);
            ASSERT_NEAR (control.shown (s.ed()), asShown (control.normal),
                         1e-4 * std::max (1.0f, std::abs (control.normal)));

            parameter.setValueNotifyingHost (sent);
            EXPECT_TRUE (settles());
            const auto plays = heard (parameter, rawOf (s, control.id).load());
            const auto& range = parameter.getNormalisableRange();
            EXPECT_TRUE (plays == range.start || plays == range.end ||
                         plays == parameter.convertFrom0to1 (parameter.getDefaultValue()));
            EXPECT_NEAR (control.shown (s.ed()), asShown (plays), 1e-4 * std::max (1.0f, std::abs (plays)));

            s.setParameter (control.id, control.normal);
            EXPECT_TRUE (settles());
            EXPECT_NEAR (control.shown (s.ed()), asShown (control.normal),
                         1e-4 * std::max (1.0f, std::abs (control.normal)));
        }
    }
}

// What the window's timer reads straight from the parameters: the wet level
// behind the colour fade, the Pulse glow and its speed, and the background's
// filter shading and grain. A window fed an odd raw value looks exactly like
// one fed the value that plays, and both look the same again once the host
// writes a sensible value.
TEST (FiniteParameterView, AnimationsReadWhatPlaysAndFollowTheNextValue)
{
    struct Follower
    {
        const char* id;
        float normal;
    };
    const Follower followers[] = {{"drywet", 0.4f},       {"bypass", 1.0f},   {"wobble", 0.6f},
                                  {"wobble_speed", 9.0f}, {"lowcut", 300.0f}, {"highcut", 3000.0f},
                                  {"noise", 0.7f}};
    const float rawValues[] = {notANumber, inf, -inf, 1.0e30f, -1.0e30f};

    const auto looksAlike = [] (Editor& a, Editor& b)
    {
        const auto property = [] (Editor& e, const char* name)
        { return EditorProbe::pulse (e).slider.getProperties()[name]; };
        EXPECT_EQ (a.getWetLevel(), b.getWetLevel());
        EXPECT_EQ (property (a, "lfoGlow"), property (b, "lfoGlow"));
        EXPECT_EQ (property (a, "accentColour"), property (b, "accentColour"));
        EXPECT_EQ (EditorProbe::mainKnobs (a)[0].slider.getProperties()["accentColour"],
                   EditorProbe::mainKnobs (b)[0].slider.getProperties()["accentColour"]);
        EXPECT_TRUE (EditorProbe::backgroundLook (a) == EditorProbe::backgroundLook (b));
    };

    for (const auto& follower : followers)
        for (const auto raw : rawValues)
        {
            SCOPED_TRACE (testing::Message() << follower.id << " holds " << raw);
            EditorSession odd, plain;
            EditorProbe::stopTimer (odd.ed());
            EditorProbe::stopTimer (plain.ed());
            // The Pulse glow only shows while Pulse is in.
            for (auto* s : {&odd, &plain})
                if (std::string (follower.id) != "wobble")
                    rawOf (*s, "wobble").store (0.5f);

            rawOf (odd, follower.id).store (raw);
            rawOf (plain, follower.id).store (heard (parameterOf (plain, follower.id), raw));
            odd.tick (150);
            plain.tick (150);
            looksAlike (odd.ed(), plain.ed());

            for (auto* s : {&odd, &plain})
                rawOf (*s, follower.id).store (follower.normal);
            odd.tick (150);
            plain.tick (150);
            looksAlike (odd.ed(), plain.ed());
            EXPECT_TRUE (std::isfinite (odd.ed().getWetLevel()));
        }
}

// Clouds is the processor's value, not a parameter, read the same way.
TEST (FiniteParameterView, CloudsShowsWhatPlaysAndFollowsTheNextValue)
{
    EditorSession s;
    auto& knob = EditorProbe::clouds (s.ed()).slider;
    for (const auto& [clouds, shown] :
         {std::pair{notANumber, 0.0}, {inf, 0.0}, {-inf, 0.0}, {1.0e9f, 100.0}, {-5.0f, 0.0}})
    {
        s.processor().clouds.store (30.0f);
        s.tick();
        ASSERT_EQ (knob.getValue(), 30.0);
        s.processor().clouds.store (clouds);
        s.tick();
        EXPECT_EQ (knob.getValue(), shown) << clouds;
        s.processor().clouds.store (55.0f);
        s.tick();
        EXPECT_EQ (knob.getValue(), 55.0) << clouds;
    }
}

// The Pulse panel dims Shape for the saw waves; it reads the wave the host
// sends through the same view.
TEST (FiniteParameterView, PulseShapeFollowsTheWaveThatPlays)
{
#if JUCE_DEBUG
    GTEST_SKIP() << "the framework asserts on a NaN parameter value in debug builds";
#endif
    EditorSession s;
    auto& panel = EditorProbe::wobblePanel (s.ed());
    auto& wave = parameterOf (s, "wobble_wave");
    s.setParameter ("wobble_wave", 2.0f);
    s.tick();
    ASSERT_FALSE (panel.shapeKnob.slider.isEnabled());
    wave.setValueNotifyingHost (notANumber);
    EXPECT_TRUE (settles());
    s.tick();
    EXPECT_TRUE (panel.shapeKnob.slider.isEnabled()); // the default, the triangle
    s.setParameter ("wobble_wave", 3.0f);
    s.tick();
    EXPECT_FALSE (panel.shapeKnob.slider.isEnabled());
}
