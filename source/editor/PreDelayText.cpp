#include "editor/PreDelayText.h"

#include "dsp/common/Rounding.h"
#include "state/StateXml.h"

#include <cmath>
#include <limits>

namespace PreDelayText
{
juce::String fromValue (double value, double fallback)
{
    const auto shown = std::isfinite (value) ? value : fallback;
    // Limited to the int range so that the conversion is always defined.
    const auto ms = juce::jlimit (static_cast<double> (std::numeric_limits<int>::min()),
                                  static_cast<double> (std::numeric_limits<int>::max()), 2000.0 * shown);
    return juce::String (std::isfinite (ms) ? roundHalfAwayToInt (ms) : 0) + " ms";
}

double toValue (const juce::String& text, double current)
{
    // Read with a bounded exponent: typed texts come from outside.
    const auto value = StateXml::readNumber (text) / 2000.0;
    return std::isfinite (value) ? value : current;
}
} // namespace PreDelayText
