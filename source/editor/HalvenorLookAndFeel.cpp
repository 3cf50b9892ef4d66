/*
 * Look and feel for the whole window: it sets the palette colours, loads three embedded typefaces
 * and draws knobs, buttons and combo boxes. Per-component styling comes from component properties
 * read at draw time: an accent colour and a glow on sliders, and icon flags on buttons. Fonts are
 * chosen from the embedded typefaces when they loaded, with the framework's defaults as the
 * fallback. A small set of symbol code points is routed to a system font.
 */
#include "editor/HalvenorLookAndFeel.h"

#include "editor/IconPaths.h"
#include "platform/Palette.h"

#include "BinaryData.h"

namespace
{
// Missing or empty font data yields a null pointer, which later font choices treat as absent.
juce::Typeface::Ptr loadTypeface (const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};
    return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
}

juce::Colour accentOf (const juce::Component& c)
{
    // The property holds an ARGB value as a 64-bit integer, narrowed here to 32 bits. Without the
    // property the knob uses cream.
    const auto& value = c.getProperties()["accentColour"];
    if (value.isVoid())
        return Palette::cream;
    return juce::Colour (static_cast<juce::uint32> (static_cast<juce::int64> (value)));
}

float glowOf (const juce::Component& c)
{
    const auto& value = c.getProperties()["lfoGlow"];
    // The glow is limited to 0..0.65, so for example 1.0 becomes 0.65.
    return value.isVoid() ? 0.0f
                          : juce::jlimit (0.0f, 0.65f, static_cast<float> (static_cast<double> (value)));
}

juce::Path arc (juce::Point<float> centre, float radius, float from, float to)
{
    juce::Path p;
    // Each arc starts a new subpath, so it is stroked as an open curve.
    p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    return p;
}
} // namespace

HalvenorLookAndFeel::HalvenorLookAndFeel()
    : linkIcon (IconPaths::link())
    , noteIcon (IconPaths::note())
{
    using namespace Palette;
    setColour (juce::Slider::thumbColourId, cream);
    setColour (juce::Slider::rotarySliderFillColourId, cream);
    setColour (juce::Slider::rotarySliderOutlineColourId, charcoal);
    setColour (juce::Slider::textBoxTextColourId, cream);
    setColour (juce::Slider::textBoxBackgroundColourId, transparent);
    setColour (juce::Slider::textBoxOutlineColourId, transparent);
    setColour (juce::Label::textColourId, sand);
    setColour (juce::ComboBox::backgroundColourId, charcoal);
    setColour (juce::ComboBox::textColourId, cream);
    setColour (juce::ComboBox::outlineColourId, charcoal);
    setColour (juce::ComboBox::buttonColourId, sand);
    setColour (juce::ComboBox::arrowColourId, cream);
    setColour (juce::PopupMenu::backgroundColourId, charcoal);
    setColour (juce::PopupMenu::textColourId, cream);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, slate);
    setColour (juce::PopupMenu::highlightedTextColourId, cream);
    // The value bubble of the output knob.
    setColour (juce::BubbleComponent::backgroundColourId, charcoal);
    setColour (juce::BubbleComponent::outlineColourId, slate);
    setColour (juce::TooltipWindow::textColourId, cream);

    // Any of these may be null. Every user of them checks this and falls back.
    regularTypeface = loadTypeface (BinaryData::InterUIRegular_otf, BinaryData::InterUIRegular_otfSize);
    mediumTypeface = loadTypeface (BinaryData::InterUIMedium_otf, BinaryData::InterUIMedium_otfSize);
    boldTypeface = loadTypeface (BinaryData::InterUIBold_otf, BinaryData::InterUIBold_otfSize);
}

HalvenorLookAndFeel::~HalvenorLookAndFeel() = default;

juce::Font HalvenorLookAndFeel::fontFrom (const juce::Typeface::Ptr& typeface, float height)
{
    // Without the embedded file the framework's default sans serif stands in.
    return typeface != nullptr ? juce::Font (typeface).withHeight (height) : juce::Font (height);
}

juce::Font HalvenorLookAndFeel::getRegularFont (float height) const
{
    return fontFrom (regularTypeface, height);
}

juce::Font HalvenorLookAndFeel::getMediumFont (float height) const
{
    return fontFrom (mediumTypeface, height);
}

juce::Font HalvenorLookAndFeel::getBoldFont (float height) const
{
    return fontFrom (boldTypeface, height);
}

bool HalvenorLookAndFeel::needsSymbolFont (const juce::String& text)
{
    // Any one of the three symbol code points switches the whole text to the symbol font.
    return text.containsChar (0x223f) || text.containsChar (0x1405) || text.containsChar (0x140a);
}

juce::Font HalvenorLookAndFeel::symbolFont (float height)
{
    return juce::Font ("DejaVu Sans", height, juce::Font::plain);
}

juce::Typeface::Ptr HalvenorLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // Medium is matched by typeface name. Bold is matched by any style word "Bold" regardless of
    // case, for example in "Bold Italic". Everything else gets the regular face, or the
    // framework's choice if that is missing.
    if (font.getTypefaceName() == "Inter Medium" && mediumTypeface != nullptr)
        return mediumTypeface;

    const auto styleWords = juce::StringArray::fromTokens (font.getTypefaceStyle(), " ", "");
    if (styleWords.contains ("Bold", true) && boldTypeface != nullptr)
        return boldTypeface;

    if (regularTypeface != nullptr)
        return regularTypeface;
    return LookAndFeel_V4::getTypefaceForFont (font);
}

//==============================================================================
void HalvenorLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                const juce::Colour& backgroundColour, bool highlighted,
                                                bool down)
{
    if (button.getProperties().contains ("linkIcon"))
    {
        // A toggle look: a soft dark well while on, nothing at all while off.
        if (button.getToggleState())
        {
            g.setColour (Palette::linkIconWell);
            // The well is inset 2 pixels on each side, and the width and height never go below
            // zero on tiny buttons.
            g.fillRoundedRectangle (2.0f, 2.0f, static_cast<float> (juce::jmax (0, button.getWidth() - 4)),
                                    static_cast<float> (juce::jmax (0, button.getHeight() - 4)), 3.0f);
        }
        return;
    }
    // Buttons without the link flag keep the framework's background.
    LookAndFeel_V4::drawButtonBackground (g, button, backgroundColour, highlighted, down);
}

juce::Font HalvenorLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    const auto h = static_cast<float> (buttonHeight);
    // The height is 60% of the button, capped at 16, raised to at least smallestTextHeight, and
    // never above the button. For example, 20 gives 12, 10 gives 9, 8 gives 8 and 40 gives 16.
    const auto height = juce::jmin (juce::jmax (juce::jmin (0.6f * h, 16.0f), smallestTextHeight), h);
    if (needsSymbolFont (button.getButtonText()))
        return symbolFont (height);
    return getMediumFont (height);
}

void HalvenorLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The icons fill a 24-unit square, so side is the button's size in those units. A 24 × 24
    // button draws the link icon at a scale of 0.35.
    const auto side = juce::jmin (static_cast<float> (button.getWidth()) / 24.0f,
                                  static_cast<float> (button.getHeight()) / 24.0f);
    if (button.getProperties().contains ("linkIcon"))
        drawIcon (g, button, linkIcon, 0.35f * side);
    else if (button.getProperties().contains ("noteIcon"))
        drawIcon (g, button, noteIcon, 0.3f * side);
    else
        drawPlainButtonText (g, button);
}

// The framework's text placement, with a smaller vertical margin on low
// buttons so that their text keeps a legible size in the smallest window.
void HalvenorLookAndFeel::drawPlainButtonText (juce::Graphics& g, juce::TextButton& button)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    const auto colourId =
        button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    // Disabled buttons draw their text at half alpha.
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // The vertical margin is 15% of the height but at most 4 pixels, so a 20-pixel button keeps 3
    // pixels.
    const auto yIndent = juce::jmin (4, button.proportionOfHeight (0.15f));
    const auto cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    // A side joined to a neighbour uses a quarter of the corner size rather than half. Either
    // indent is capped at 60% of the font height.
    const auto leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const auto textWidth = button.getWidth() - leftIndent - rightIndent;
    // When the indents leave no width, no text is drawn.
    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth,
                          button.getHeight() - 2 * yIndent, juce::Justification::centred, 2);
}

void HalvenorLookAndFeel::drawIcon (juce::Graphics& g, juce::TextButton& button, const juce::Path& icon,
                                    float scale)
{
    const auto colourId =
        button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    g.setColour (button.findColour (colourId));
    // These offsets centre the scaled 24-unit square in the button, because the path is scaled
    // first and then translated.
    const auto offsetX = static_cast<float> (button.getWidth()) * 0.5f - 12.0f * scale;
    const auto offsetY = static_cast<float> (button.getHeight()) * 0.5f - 12.0f * scale;
    g.fillPath (icon, juce::AffineTransform::scale (scale).translated (offsetX, offsetY));
}

//==============================================================================
void HalvenorLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPos, float startAngle, float endAngle,
                                            juce::Slider& slider)
{
    const auto accent = accentOf (slider);
    const auto glow = glowOf (slider);

    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    const auto size = juce::jmin (w, h);
    // For example, a 60-pixel knob has an inset of 8, a 44-pixel face and a radius of 22. The
    // track is 8 wide, the value arc is 4.5 wide and arcRadius is 13.
    const auto inset = juce::jmin (0.14f * size, 8.0f);
    const juce::Rectangle<float> knob (static_cast<float> (x) + inset, static_cast<float> (y) + inset,
                                       juce::jmax (0.0f, w - 2.0f * inset),
                                       juce::jmax (0.0f, h - 2.0f * inset));
    const auto radius = 0.5f * juce::jmin (knob.getWidth(), knob.getHeight());
    const auto centre = knob.getCentre();

    const auto trackWidth = juce::jmin (0.15f * size, 8.0f);
    const auto valueWidth = juce::jmin (0.5f * size, 4.5f);
    // In that example the track is centred at 9 and spans 5 to 13, so its outer edge meets the
    // value arc's centre line.
    const auto arcRadius = radius - 2.0f * valueWidth;

    // The value arc runs along the outer edge of the wider track ring.
    if (arcRadius - 0.5f * trackWidth > 0.0f)
    {
        auto track = Palette::charcoal;
        if (glow > 0.0f)
            track = track.interpolatedWith (accent, glow * 0.35f);
        g.setColour (track);
        g.strokePath (
            arc (centre, arcRadius - 0.5f * trackWidth, startAngle, endAngle),
            juce::PathStrokeType (trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }

    if (arcRadius > 0.0f)
    {
        g.setColour (accent);
        // sliderPos is the 0..1 proportion, so the value arc covers that fraction of the sweep
        // from startAngle.
        g.strokePath (
            arc (centre, arcRadius, startAngle, startAngle + sliderPos * (endAngle - startAngle)),
            juce::PathStrokeType (valueWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }
}

juce::Label* HalvenorLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The framework's text box is kept. Only its colours, including those of the editor shown
    // while typing, and its font are changed.
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    label->setColour (juce::Label::backgroundColourId, Palette::transparent);
    label->setColour (juce::TextEditor::backgroundColourId, Palette::charcoal);
    label->setColour (juce::TextEditor::textColourId, Palette::cream);
    label->setColour (juce::TextEditor::highlightColourId, Palette::textSelection);
    // The text box font stays at 12 pixels whatever the window's zoom.
    label->setFont (getRegularFont (12.0f));
    return label;
}

juce::Font HalvenorLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return getMediumFont (13.0f);
}

//==============================================================================
void HalvenorLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX,
                                        int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    // The whole box and its button area share one flat background. A one-pixel outline is drawn
    // over it.
    g.fillRect (0, 0, width, height);
    g.fillRect (buttonX, buttonY, buttonW, buttonH);

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    // A disabled box keeps its background and outline but shows no chevron.
    if (!box.isEnabled())
        return;

    const auto cx = static_cast<float> (buttonX) + 0.5f * static_cast<float> (buttonW);
    // The chevron is 8 × 4 pixels, centred slightly below the button's middle.
    const auto cy = static_cast<float> (buttonY) + 0.52f * static_cast<float> (buttonH);
    juce::Path chevron;
    chevron.startNewSubPath (cx - 4.0f, cy - 2.0f);
    chevron.lineTo (cx, cy + 2.0f);
    chevron.lineTo (cx + 4.0f, cy - 2.0f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.strokePath (chevron,
                  juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void HalvenorLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label is inset 1 pixel inside the outline and leaves 30 pixels on the right for the
    // chevron.
    label.setBounds (1, 1, box.getWidth() - 30, box.getHeight() - 2);
    label.setFont (getRegularFont (12.0f));
    // The text follows the box's own text colour, which fades with the rest
    // of the window, and keeps the horizontal alignment the box asked for.
    label.setColour (juce::Label::textColourId, box.findColour (juce::ComboBox::textColourId));
    // Only the box's horizontal alignment is kept. Vertical centring is always applied.
    label.setJustificationType (juce::Justification (box.getJustificationType().getOnlyHorizontalFlags() |
                                                     juce::Justification::verticallyCentred));
}

juce::Font HalvenorLookAndFeel::getPopupMenuFont()
{
    return getRegularFont (14.0f);
}
