/*
 * Paints the preset browser. It draws the cream background and the column labels with a sort
 * arrow, and a message over the list box when there are no rows. Each list row gets its selection
 * or current-preset tint, name, reverb text, a self-oscillation dot and a FACTORY or USER badge.
 * Every position comes from `geometry()`, recomputed on each call from the current size and
 * `scale`.
 */
#include "editor/presets/PresetBrowser.h"

#include "platform/Palette.h"
#include "platform/TypefaceSource.h"

#include <algorithm>

namespace
{
const char* const columnLabels[] = {"NAME", "REVERB", "SELF-OSC", "TYPE"};

int scaled (float length, float scale)
{
    return static_cast<int> (length * scale);
}

// The look and feel's face at `height`; without one the context keeps the
// font it has.
void useFont (juce::Graphics& g, const juce::Component& c, TypefaceStyle style, float height)
{
    if (const auto font = findLookAndFeelFont (c, style, height))
        g.setFont (*font);
}

juce::Rectangle<int> nonNegative (int x, int y, int width, int height)
{
    return {x, y, std::max (0, width), std::max (0, height)};
}
} // namespace

void PresetBrowser::paintHeader (juce::Graphics& g, const PresetBrowserGeometry& geo)
{
    const auto s = scale;
    // Without a look-and-feel face, a plain bold font of the same scaled height is used.
    g.setFont (findLookAndFeelFont (*this, TypefaceStyle::bold, 9.0f * s)
                   .value_or (juce::Font (9.0f * s, juce::Font::bold)));
    for (size_t c = 0; c < geo.columns.size(); ++c)
    {
        const auto& column = geo.columns[c];
        // Only the sorted column shows an arrow (up for ascending) and the darker ink; the others
        // are grey.
        const bool sorted = static_cast<int> (c) == sortColumn;
        auto label = juce::String (columnLabels[c]);
        if (sorted)
            label << (sortAscending ? juce::String::fromUTF8 (" \xe2\x86\x91")   // up arrow
                                    : juce::String::fromUTF8 (" \xe2\x86\x93")); // down arrow
        g.setColour (sorted ? Palette::ink : Palette::lightPanelGrey);
        // Labels start 6 scaled in from the column edge, with their width clamped to 0 for narrow
        // columns.
        g.drawText (label,
                    nonNegative (column.x + scaled (6, s), geo.header.getY(), column.width - scaled (6, s),
                                 geo.header.getHeight()),
                    juce::Justification::centredLeft, false);
    }
    g.setColour (Palette::lightPanelRule);
    // A one-pixel rule runs right under the label band, across the whole inset.
    g.fillRect (geo.inset.getX(), geo.header.getBottom(), geo.inset.getWidth(), 1);
}

void PresetBrowser::paint (juce::Graphics& g)
{
    g.fillAll (Palette::cream);
    paintHeader (g, geometry());
}

// Drawn over the (empty) list box, which would otherwise cover it.
void PresetBrowser::paintOverChildren (juce::Graphics& g)
{
    // The message shows only while there are no rows.
    if (!rows.empty())
        return;
    const auto geo = geometry();
    g.setColour (Palette::lightPanelGrey);
    g.setFont (findLookAndFeelFont (*this, TypefaceStyle::regular, 12.0f * scale)
                   .value_or (juce::Font (12.0f * scale)));
    g.drawText ("No presets found. Use Save As to create one.",
                juce::Rectangle<int> (geo.inset.getX(), geo.header.getBottom() + 1, geo.inset.getWidth(),
                                      scaled (80, scale)),
                juce::Justification::centred, false);
}

void PresetBrowser::paintListBoxItem (int rowNumber, juce::Graphics& g, int w, int h, bool rowIsSelected)
{
    if (!isValidRow (rowNumber))
        return;
    const auto& row = rows[static_cast<size_t> (rowNumber)];
    const auto s = scale;
    const auto geo = geometry();
    // Column positions in row coordinates.
    const auto xOf = [&geo] (size_t c) { return geo.columns[c].x - geo.inset.getX() + 4; };
    // Rows are drawn in list-box coordinates, whose origin is the inset's left edge, so each
    // column's x is shifted by the inset and padded by 4 (column x 326 with an inset at 16 gives
    // 314); the -8 on widths below pairs with this padding.
    const auto widthOf = [&geo] (size_t c) { return geo.columns[c].width; };

    const bool isCurrent = row.name == currentPresetName;
    // Selection gets the stronger tint (0x20) and takes precedence over the current preset's tint
    // (0x14).
    if (rowIsSelected)
        g.fillAll (Palette::ink.withAlpha (static_cast<juce::uint8> (0x20)));
    else if (isCurrent)
        g.fillAll (Palette::ink.withAlpha (static_cast<juce::uint8> (0x14)));
    if (isCurrent)
    {
        g.setColour (Palette::ink);
        // The current preset gets a marker bar at the left, 3 scaled wide but never under 2
        // pixels.
        g.fillRect (0, 0, std::max (2, scaled (3, s)), h);
    }
    g.setColour (Palette::lightPanelRule);
    g.fillRect (0, h - 1, w, 1);

    g.setColour (Palette::ink);
    useFont (g, *this, TypefaceStyle::medium, 12.0f * s);
    g.drawText (row.name, nonNegative (xOf (0), 0, widthOf (0) - 8, h), juce::Justification::centredLeft,
                true);

    g.setColour (Palette::lightPanelGrey);
    useFont (g, *this, TypefaceStyle::medium, 11.0f * s);
    g.drawText (row.reverb, nonNegative (xOf (1), 0, widthOf (1) - 8, h), juce::Justification::centredLeft,
                true);

    if (row.selfOsc)
    {
        // The dot's diameter is 7 scaled, never under 5, and it is centred vertically.
        const auto d = std::max (5, scaled (7, s));
        g.setColour (Palette::ink);
        g.fillEllipse (juce::Rectangle<int> (xOf (2), h / 2 - d / 2, d, d).toFloat());
    }

    // The badge is at least 14 pixels tall, and its corner radius of half its height makes a pill
    // shape.
    const auto bh = std::max (14, scaled (16, s));
    const auto badge = juce::Rectangle<int> (xOf (3), h / 2 - bh / 2, scaled (58, s), bh);
    const auto radius = static_cast<float> (bh) * 0.5f;
    if (row.isFactory)
    {
        g.setColour (Palette::ink);
        g.fillRoundedRectangle (badge.toFloat(), radius);
        g.setColour (Palette::cream);
    }
    else
    {
        g.setColour (Palette::ink.withAlpha (0.55f));
        // Half a pixel in, so the one-pixel line falls on whole pixels.
        g.drawRoundedRectangle (badge.toFloat().reduced (0.5f), radius - 0.5f, 1.0f);
        g.setColour (Palette::ink);
    }
    useFont (g, *this, TypefaceStyle::bold, 9.0f * s);
    // The text colour was set in the branch above: cream on the filled ink badge for factory
    // presets, ink inside the outline for user presets.
    g.drawText (row.isFactory ? "FACTORY" : "USER", badge, juce::Justification::centred, false);
}
