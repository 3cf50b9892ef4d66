#include "editor/EditorLayout.h"

#include <cmath>

namespace
{
// "int" of the layout rules: truncation toward zero.
int trunc (float v)
{
    return static_cast<int> (v);
}

juce::Rectangle<int> truncated (float x, float y, float w, float h)
{
    return {trunc (x), trunc (y), trunc (w), trunc (h)};
}

// Cuts a row into `count` equal columns and places a knob with its label in
// each. Columns are taken from the left, each at most the width still left.
template <size_t count>
void placeRow (std::array<KnobCell, count>& cells, float left, float width, float top, float rowHeight,
               float z)
{
    const auto column = width / static_cast<float> (count);
    const auto inner = juce::jmax (rowHeight - 8.0f * z, 0.0f);
    const auto labelHeight = juce::jmin (inner, 20.0f * z);
    auto x = left;
    auto remaining = width;
    for (auto& cell : cells)
    {
        const auto w = juce::jmin (remaining, column);
        const auto knobWidth = juce::jmax (w - 8.0f * z, 0.0f);
        cell.knob = {x + 4.0f * z, top + 4.0f * z, knobWidth, inner - labelHeight};
        cell.label = {x + 4.0f * z, top + 4.0f * z + inner - labelHeight, knobWidth, labelHeight};
        x += w;
        remaining -= w;
    }
}

// A small square button centred on the label line of a knob's row, at the
// right or left edge of the knob's column.
juce::Rectangle<int> squareAtEdge (const KnobCell& cell, int side, bool rightEdge)
{
    const auto y = trunc (cell.label.getY()) - (side - trunc (cell.label.getHeight())) / 2;
    const auto x =
        rightEdge ? trunc (cell.knob.getX() + cell.knob.getWidth()) - side : trunc (cell.knob.getX());
    return {x, y, side, side};
}

juce::Rectangle<int> sidePanel (int width, float z, float panelUnits)
{
    const auto margin = trunc (14.0f * z);
    return {margin, trunc (350.0f * z) + trunc (4.0f * z), width - 2 * margin,
            trunc (panelUnits * z) - trunc (4.0f * z) - trunc (14.0f * z)};
}
} // namespace

int expectedEditorHeight (int width, int extraUnits)
{
    const auto total = 350 + extraUnits;
    return static_cast<int> (std::round (static_cast<float> (width) * static_cast<float> (total) / 800.0f));
}

EditorLayout computeEditorLayout (int width, PanelExtents extents)
{
    EditorLayout l;
    const auto W = static_cast<float> (width);
    const auto z = W / 800.0f;
    l.width = width;
    l.height = expectedEditorHeight (width, extents.total());
    l.zoom = z;

    const auto upper = trunc (350.0f * z);
    l.innerX = 14.0f * z;
    l.innerY = 14.0f * z;
    l.innerWidth = juce::jmax (W - 28.0f * z, 0.0f);
    l.innerHeight = juce::jmax (static_cast<float> (upper) - 28.0f * z, 0.0f);
    l.innerRight = l.innerX + l.innerWidth;
    l.innerBottom = l.innerY + l.innerHeight;
    l.headerHeight = 42.0f * z;
    l.footerTop = l.innerBottom - 22.0f * z;
    l.centreX = 0.5f * l.innerWidth + l.innerX;

    // Two knob rows between the header and the footer with a 24-unit gap
    // (the section captions) between them.
    const auto rows = l.footerTop - 42.0f * z;
    l.rowHeight = 0.5f * (rows - 24.0f * z);
    l.row1Top = 42.0f * z;
    l.row2Top = 42.0f * z + l.rowHeight + 24.0f * z;
    placeRow (l.mainKnobs, l.innerX, l.innerWidth, l.row1Top, l.rowHeight, z);
    placeRow (l.lowerKnobs, l.innerX, l.innerWidth, l.row2Top, l.rowHeight, z);
    l.textBoxSize = {juce::jmax (trunc (64.0f * z), 40), juce::jmax (trunc (16.0f * z), 12)};

    const auto b = juce::jmax (trunc (24.0f * z), 20);
    l.smallButtonSide = b;
    l.preDelaySyncButton = squareAtEdge (l.mainKnobs[3], b, true);
    l.noisePanelButton = squareAtEdge (l.lower (LowerKnob::noise), b, true);
    l.noiseSelfOscButton = squareAtEdge (l.lower (LowerKnob::noise), b, false);
    l.wobblePanelButton = squareAtEdge (l.lower (LowerKnob::pulse), b, true);
    l.duckPanelButton = squareAtEdge (l.lower (LowerKnob::duck), b, true);
    l.duckSidechainButton = squareAtEdge (l.lower (LowerKnob::duck), b, false);

    // Header: preset selector in the middle, A/B and the reverb mode at the right.
    const auto xr = l.innerRight;
    l.reverbModeBox = truncated (xr - 150.0f * z, 11.0f * z, 150.0f * z, 20.0f * z);
    const auto xa = xr - 150.0f * z - 8.0f * z - 68.0f * z;
    l.abButtonA = truncated (xa, 11.0f * z, 24.0f * z, 20.0f * z);
    l.abCopyButton = truncated (xa + 24.0f * z, 11.0f * z, 20.0f * z, 20.0f * z);
    l.abButtonB = truncated (xa + 44.0f * z, 11.0f * z, 24.0f * z, 20.0f * z);
    l.presetSelector = truncated (l.centreX - 100.0f * z, 11.0f * z, 200.0f * z, 20.0f * z);
    const auto captionWidth = trunc (320.0f * z);
    const auto captionHeight = trunc (32.0f * z);
    l.presetsCaption = {width - trunc (14.0f * z) - captionWidth, trunc (21.0f * z) - captionHeight / 2,
                        captionWidth, captionHeight};
    l.presetsCaptionFontHeight = 24.0f * z;

    // Footer controls are centred on a line 4 units above the inner bottom.
    const auto cy = l.innerBottom - 4.0f * z;
    l.panicButton = truncated (l.innerX + 4.0f * z, cy - 9.0f * z, 68.0f * z, 18.0f * z);
    l.bypassButton = truncated (l.centreX - 34.0f * z, cy - 9.0f * z, 68.0f * z, 18.0f * z);
    const auto s = juce::jmax (trunc (38.0f * z), 28);
    const auto outX = trunc (xr - static_cast<float> (trunc (6.0f * z)) - static_cast<float> (s));
    l.outputKnob = {outX, trunc (cy) - s / 2, s, s};
    l.outputLabel = {outX - trunc (2.0f * z) - trunc (32.0f * z), trunc (cy) - s / 2, trunc (32.0f * z), s};

    l.noisePanel = sidePanel (width, z, 150.0f);
    l.duckPanel = sidePanel (width, z, 150.0f);
    l.wobblePanel = sidePanel (width, z, 200.0f);
    const auto header = trunc (42.0f * z);
    l.presetBrowser = {0, header, width, l.height - header};

    l.titleX = trunc (14.0f * z);
    l.titleHeight = trunc (14.0f * z);
    l.titleY = trunc ((42.0f * z - static_cast<float> (l.titleHeight)) / 2.0f);
    return l;
}
