#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The plug-in's own text faces, offered by its look and feel. Panels that are
// drawn both inside the editor and elsewhere (the update popup, the info
// window) look for this interface on their look and feel and keep the
// framework's fonts when it is absent.
class TypefaceSource
{
public:
    virtual ~TypefaceSource() = default;

    // Each may be null when its font data failed to load.
    virtual juce::Typeface::Ptr getRegularTypeface() const = 0;
    virtual juce::Typeface::Ptr getMediumTypeface() const = 0;
    virtual juce::Typeface::Ptr getBoldTypeface() const = 0;
};

enum class TypefaceStyle
{
    regular,
    medium,
    bold
};

// The face of `style` at `height` pixels from the component's look and feel,
// or nothing when the look and feel offers no such face.
std::optional<juce::Font> findLookAndFeelFont (const juce::Component& component, TypefaceStyle style,
                                               float height);
