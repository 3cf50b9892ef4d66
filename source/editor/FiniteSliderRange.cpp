/*
 * Replaces a slider's range with one that maps exactly as the parameter's float range does but
 * passes every snapped value through finiteClampedValue.
 */
#include "editor/FiniteSliderRange.h"

#include "editor/FiniteParameterView.h"

#include <algorithm>
#include <limits>

namespace ui
{
void keepSliderValuesFinite (juce::Slider& slider, const juce::RangedAudioParameter& parameter)
{
    const auto range = parameter.getNormalisableRange();
    // The three lambdas ignore the start and end they are given and delegate to the captured
    // parameter range, so the mapping matches the parameter's own.
    juce::NormalisableRange<double> guarded (
        static_cast<double> (range.start), static_cast<double> (range.end),
        [range] (double, double, double proportion)
        { return static_cast<double> (range.convertFrom0to1 (static_cast<float> (proportion))); },
        [range] (double, double, double value)
        { return static_cast<double> (range.convertTo0to1 (static_cast<float> (value))); },
        [range, &parameter] (double, double, double value)
        {
            // Doubles beyond single precision stay on their side of the range.
            constexpr auto largest = static_cast<double> (std::numeric_limits<float>::max());
            // The double is clamped into float range before narrowing so the cast stays defined.
            // NaN passes the clamp unchanged and finiteClampedValue then turns it into the
            // default.
            const auto single = static_cast<float> (std::clamp (value, -largest, largest));
            return static_cast<double> (range.snapToLegalValue (finiteClampedValue (parameter, single)));
        });
    // The lambdas replace the default mapping, but interval and skew are still copied so the
    // slider's own stepping and skew queries agree with the parameter.
    guarded.interval = static_cast<double> (range.interval);
    guarded.skew = static_cast<double> (range.skew);
    guarded.symmetricSkew = range.symmetricSkew;
    slider.setNormalisableRange (guarded);
}
} // namespace ui
