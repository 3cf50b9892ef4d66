#include "gui/EditorProbe.h"

#include "editor/PreDelayText.h"
#include "state/ParameterIDs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

// The framework's number parser reads "nan" and "inf" as numbers. Typed into
// the Pre-delay knob's box they must leave the knob and its parameter alone,
// and a non-finite value must still show as a plain number of milliseconds.
namespace
{
constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
constexpr auto inf = std::numeric_limits<double>::infinity();

const char* const nonFiniteTexts[] = {"nan", "NaN", "inf", "-inf", "Infinity ms", "1e400", "-1e400"};

juce::Label& valueBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return *label;
    throw std::runtime_error ("the slider has no value box");
}

// Types into the box the way a user does: open its editor, replace the text,
// close it with the new contents kept (Return or focus loss).
void typeInto (juce::Label& box, const juce::String& text)
{
    box.showEditor();
    auto* editor = box.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText (text, false);
    box.hideEditor (false);
}

TEST (PreDelayText, NonFiniteTextKeepsTheCurrentValue)
{
    for (const auto* text : nonFiniteTexts)
    {
        const auto value = PreDelayText::toValue (text, 0.375);
        EXPECT_EQ (value, 0.375) << text;
    }
}

// An exponent that overflows an int (2^32 + 1 would wrap to 1) reads as the
// infinity or zero it means; numbers thousands of digits long read as their
// value.
TEST (PreDelayText, HugeExponentsAndLongNumbersReadAsWhatTheyMean)
{
    const std::string zeros (5000, '0');
    const struct
    {
        std::string text;
        double value;
    } cases[] = {
        {"1e4294967297", 0.375}, // infinite: the current value stays
        {"-1e4294967297 ms", 0.375}, {"1" + zeros + "e0", 0.375},
        {"500e-4294967297", 0.0},    {"5e000000000000000000002 ms", 0.25},
        {"250e" + zeros, 0.125},     {"0." + zeros + "1", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (PreDelayText::toValue (juce::String (c.text), 0.375), c.value)
            << c.text.substr (0, 40);
}

TEST (PreDelayText, NonFiniteValueShowsTheFallback)
{
    const struct
    {
        double value, fallback;
        const char* text;
    } cases[] = {{nan, 0.0, "0 ms"}, {inf, 0.0, "0 ms"}, {-inf, 0.25, "500 ms"}, {nan, 1.0, "2000 ms"}};
    for (const auto& c : cases)
        EXPECT_EQ (PreDelayText::fromValue (c.value, c.fallback), juce::String (c.text))
            << c.value << " " << c.fallback;
}

// Through the real window: the typed text goes through the knob's own
// converter (which replaces the parameter's) and the attachment to the host.
TEST (PreDelayText, TypingNonFiniteTextInTheWindowLeavesTheParameter)
{
    EditorSession s;
    // The text editor takes the keyboard focus, which needs a window on screen.
    s.ed().addToDesktop (0);
    s.ed().setVisible (true);
    auto& knob = EditorProbe::mainKnobs (s.ed())[3].slider;
    auto& box = valueBoxOf (knob);
    ASSERT_TRUE (box.isEditable());

    s.setParameter (ParamID::Derez, 0.25f);
    typeInto (box, "750");
    ASSERT_NEAR (s.parameter (ParamID::Derez), 0.375f, 1e-6f); // the typing path works

    for (const auto* text : nonFiniteTexts)
    {
        typeInto (box, text);
        const auto value = s.parameter (ParamID::Derez);
        EXPECT_TRUE (std::isfinite (value)) << text;
        EXPECT_NEAR (value, 0.375f, 1e-6f) << text;
        EXPECT_NEAR (knob.getValue(), 0.375, 1e-6) << text;
        EXPECT_EQ (box.getText(), "750 ms") << text;
    }
}

// The knob's own value-to-text, as the window installs it: a value that is
// not finite shows as the parameter's default, which is what the audio plays.
TEST (PreDelayText, TheKnobShowsANonFiniteValueAsTheDefault)
{
    EditorSession s;
    auto& knob = EditorProbe::mainKnobs (s.ed())[3].slider;
    s.setParameter (ParamID::Derez, 0.25f);
    ASSERT_EQ (valueBoxOf (knob).getText(), "500 ms");

    const auto* parameter = s.processor().parameters.getParameter (ParamID::Derez);
    const auto defaultValue = static_cast<double> (parameter->convertFrom0to1 (parameter->getDefaultValue()));
    const auto shownDefault = knob.getTextFromValue (defaultValue);
    for (const auto value : {nan, inf, -inf})
        EXPECT_EQ (knob.getTextFromValue (value), shownDefault) << value;
}
} // namespace
