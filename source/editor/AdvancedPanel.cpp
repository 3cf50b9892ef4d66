/*
 * Provides the shared body of the slide-out panels. A subclass's constructor passes its knobs to
 * initKnobs, which styles each one, attaches it to its parameter and appends it to `knobs`.
 * resized and applyColours later walk that list in the same order. All sizes scale from an
 * 800-pixel reference width through metrics, and the close button only forwards clicks to onClose.
 */
#include "editor/AdvancedPanel.h"

AdvancedPanel::AdvancedPanel (juce::AudioProcessorValueTreeState& tree, juce::Colour accentColour)
    : parameters (tree)
    , accent (accentColour)
{
    Palette::setButtonColours (closeButton, Palette::plainButton);
    closeButton.onClick = [this]
    {
        // onClose may be empty, and calling an empty std::function would throw.
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeButton);
}

AdvancedPanel::~AdvancedPanel() = default;

void AdvancedPanel::initKnob (KnobControl& knob, const juce::String& labelText, const juce::String& id)
{
    knob.slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 56, 14);
    // The accent is kept as an int ARGB property on the slider, which applyColours later compares
    // against.
    knob.slider.getProperties().set ("accentColour", static_cast<int> (accent.getARGB()));
    addAndMakeVisible (knob.slider);

    // The panels' captions use the system's monospaced face, not the
    // embedded typefaces.
    knob.label.setText (labelText, juce::dontSendNotification);
    knob.label.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 12.0f, juce::Font::plain));
    knob.label.setJustificationType (juce::Justification::centred);
    knob.label.setColour (juce::Label::textColourId, Palette::sand);
    addAndMakeVisible (knob.label);

    knob.attach (parameters, id);
    // Only pointers are kept; the knobs themselves are members of the subclass, and push order
    // becomes column order.
    knobs.push_back (&knob);
}

void AdvancedPanel::initKnobs (std::initializer_list<KnobSetup> row)
{
    for (const auto& setup : row)
        initKnob (setup.knob, setup.labelText, setup.id);
}

void AdvancedPanel::applyColours (juce::Colour accentNow, juce::Colour labelColour)
{
    const auto argb = static_cast<int> (accentNow.getARGB());
    for (auto* knob : knobs)
    {
        // NamedValueSet::set returns true only when the value changed, so knobs whose accent is
        // unchanged skip the repaint.
        if (knob->slider.getProperties().set ("accentColour", argb))
            knob->slider.repaint();
        knob->label.setColour (juce::Label::textColourId, labelColour);
    }
}

AdvancedPanel::Metrics AdvancedPanel::metrics() const
{
    // Example: a 1200-pixel-wide panel gives s = 1.5, pad 21, gap 9, inner 1158, margin 18 and
    // label height 27.
    const auto s = static_cast<float> (getWidth()) / 800.0f;
    const auto pad = static_cast<int> (14.0f * s);
    return {s,
            pad,
            static_cast<int> (6.0f * s),
            juce::jmax (getWidth() - 2 * pad, 0),
            static_cast<int> (12.0f * s),
            static_cast<int> (18.0f * s)};
}

void AdvancedPanel::placeCloseButton (const Metrics& m)
{
    // Never smaller than 22 pixels, even on narrow panels.
    const auto side = juce::jmax (static_cast<int> (28.0f * m.s), 22);
    closeButton.setBounds (getWidth() - side - static_cast<int> (10.0f * m.s), static_cast<int> (8.0f * m.s),
                           side, side);
}

// Each knob vertically centred in its column.
void AdvancedPanel::resized()
{
    const auto m = metrics();
    placeCloseButton (m);
    if (knobs.empty())
        return;

    const auto column = m.inner / static_cast<int> (knobs.size());
    // Vertical trace at width 800 and height 150: a = 126, top = 8, a = 118, side = min(100, 76) =
    // 76, spare = 106 - 18 - 76 = 12, so knobY = 12 + 8 + 6 + 6 = 32.
    auto a = juce::jmax (getHeight() - 2 * m.margin, 0);
    const auto top = juce::jmin (a, static_cast<int> (8.0f * m.s));
    a -= top;
    const auto side = juce::jmax (0, juce::jmin (a - m.labelHeight, static_cast<int> (76.0f * m.s)));
    const auto spare = juce::jmax (a - 2 * m.gap, 0) - m.labelHeight - side;
    const auto knobY = m.margin + top + m.gap + spare / 2;

    auto x = m.pad;
    auto remaining = m.inner;
    for (auto* knob : knobs)
    {
        const auto width = juce::jmin (remaining, column);
        const auto contentX = x + m.gap;
        const auto contentWidth = juce::jmax (width - 2 * m.gap, 0);
        knob->slider.setBounds (contentX + (contentWidth - side) / 2, knobY, side, side);
        knob->label.setBounds (contentX, knobY + side, contentWidth, m.labelHeight);
        x += width;
        remaining -= width;
    }
}

void AdvancedPanel::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    g.fillAll (Palette::panelWell);

    // An inner shadow 6 pixels deep along every edge makes the panel read as
    // a recess below the upper area.
    const auto shade = [&] (juce::Rectangle<float> area, juce::Point<float> from, juce::Point<float> to)
    {
        g.setGradientFill (
            juce::ColourGradient (Palette::panelShadow, from, Palette::transparent, to, false));
        g.fillRect (area);
    };
    // Each gradient runs from an edge inward to transparent.
    shade ({0.0f, 0.0f, w, 6.0f}, {0.0f, 0.0f}, {0.0f, 6.0f});
    shade ({0.0f, h - 6.0f, w, 6.0f}, {0.0f, h}, {0.0f, h - 6.0f});
    shade ({0.0f, 0.0f, 6.0f, h}, {0.0f, 0.0f}, {6.0f, 0.0f});
    shade ({w - 6.0f, 0.0f, 6.0f, h}, {w, 0.0f}, {w - 6.0f, 0.0f});

    g.setColour (Palette::panelOutline);
    // The outline is drawn last so the shadows do not cover it.
    g.drawRect (getLocalBounds(), 1);
}
