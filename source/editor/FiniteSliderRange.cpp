#include "editor/FiniteSliderRange.h"

#include <cmath>

namespace ui
{
void keepSliderValuesFinite (juce::Slider& slider, const juce::RangedAudioParameter& parameter)
{
    const auto range = parameter.getNormalisableRange();
    const auto fallback = static_cast<double> (parameter.convertFrom0to1 (parameter.getDefaultValue()));
    juce::NormalisableRange<double> guarded (
        static_cast<double> (range.start), static_cast<double> (range.end),
        [range] (double, double, double proportion)
        { return static_cast<double> (range.convertFrom0to1 (static_cast<float> (proportion))); },
        [range] (double, double, double value)
        { return static_cast<double> (range.convertTo0to1 (static_cast<float> (value))); },
        [range, fallback] (double, double, double value)
        {
            return std::isfinite (value)
                       ? static_cast<double> (range.snapToLegalValue (static_cast<float> (value)))
                       : fallback;
        });
    guarded.interval = static_cast<double> (range.interval);
    guarded.skew = static_cast<double> (range.skew);
    guarded.symmetricSkew = range.symmetricSkew;
    slider.setNormalisableRange (guarded);
}
} // namespace ui
