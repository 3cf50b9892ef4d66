#include "editor/PreDelayText.h"

#include "common/Rounding.h"

namespace PreDelayText
{
juce::String fromValue (double value)
{
    return juce::String (roundHalfAwayToInt (2000.0 * value)) + " ms";
}

double toValue (const juce::String& text)
{
    return text.getDoubleValue() / 2000.0;
}
} // namespace PreDelayText
