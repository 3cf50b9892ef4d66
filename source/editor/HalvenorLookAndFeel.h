#pragma once

#include "platform/TypefaceSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The drawing style of every control in the plug-in window: cream on
// charcoal, the embedded Inter UI typefaces, knobs as two concentric arcs that
// can glow, flat combo boxes with a chevron, and text buttons that can show a
// link or note icon instead of text.
//
// Components talk to it through properties: "accentColour" (ARGB int) and
// "lfoGlow" (number) on rotary sliders, "linkIcon" and "noteIcon" on buttons.
class HalvenorLookAndFeel : public juce::LookAndFeel_V4, public TypefaceSource
{
public:
    HalvenorLookAndFeel();
    ~HalvenorLookAndFeel() override;

    // Text that scales with the window never gets smaller than this (pixels),
    // so the smallest window stays legible.
    static constexpr float smallestTextHeight = 9.0f;

    juce::Font getRegularFont (float height) const;
    juce::Font getMediumFont (float height) const;
    juce::Font getBoldFont (float height) const;

    // Empty when the embedded font could not be loaded.
    juce::Typeface::Ptr getRegularTypeface() const override { return regularTypeface; }
    juce::Typeface::Ptr getMediumTypeface() const override { return mediumTypeface; }
    juce::Typeface::Ptr getBoldTypeface() const override { return boldTypeface; }

    // The embedded typefaces lack a few symbols the window uses ("∿", "ᐅ",
    // "ᐊ"); texts containing them are drawn with a system font that has them.
    static bool needsSymbolFont (const juce::String& text);
    static juce::Font symbolFont (float height);

    //==========================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float startAngle, float endAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::Font getPopupMenuFont() override;

private:
    static juce::Font fontFrom (const juce::Typeface::Ptr& typeface, float height);
    void drawIcon (juce::Graphics&, juce::TextButton&, const juce::Path& icon, float scale);
    void drawPlainButtonText (juce::Graphics&, juce::TextButton&);

    juce::Typeface::Ptr regularTypeface;
    juce::Typeface::Ptr mediumTypeface;
    juce::Typeface::Ptr boldTypeface;
    juce::Path linkIcon;
    juce::Path noteIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalvenorLookAndFeel)
};
