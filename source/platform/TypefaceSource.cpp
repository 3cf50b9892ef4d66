/*
 * Takes a typeface from the component's look and feel when that implements TypefaceSource, and
 * returns it as a font of the given height.
 */
#include "platform/TypefaceSource.h"

std::optional<juce::Font> findLookAndFeelFont (const juce::Component& component, TypefaceStyle style,
                                               float height)
{
    const auto* source = dynamic_cast<const TypefaceSource*> (&component.getLookAndFeel());
    if (source == nullptr)
        return std::nullopt;

    // Any style other than bold or medium takes the regular face.
    const auto typeface = style == TypefaceStyle::bold     ? source->getBoldTypeface()
                          : style == TypefaceStyle::medium ? source->getMediumTypeface()
                                                           : source->getRegularTypeface();
    if (typeface == nullptr)
        return std::nullopt;
    return juce::Font (typeface).withHeight (height);
}
