/*
 * Computes every rectangle of the preset browser from the panel's size and zoom, hit-tests points
 * against the column labels, and maps the editor's zoom to a browser scale and row height. Each
 * length is a design value times the scale, truncated, and the browser's painting, layout and
 * header clicks all read it through `geometry()`.
 */
#include "editor/presets/PresetBrowserGeometry.h"

#include <algorithm>

namespace
{
int scaled (float length, float scale)
{
    return static_cast<int> (length * scale);
}
} // namespace

int PresetBrowserGeometry::columnAt (juce::Point<int> position) const
{
    const auto right = inset.getRight();
    // Points above or below the label band, left of `pad` or right of the inset return -1.
    if (position.y < header.getY() || position.y >= header.getBottom() || position.x < pad ||
        position.x >= right)
        return -1;
    // The first column starting right of the point ends the search. With columns at 16, 326, 436
    // and 508, x = 400 returns 1 (REVERB).
    for (int column = 1; column < 4; ++column)
        if (position.x < columns[static_cast<size_t> (column)].x)
            return column - 1;
    return 3;
}

PresetBrowserGeometry computePresetBrowserGeometry (int width, int height, float s)
{
    PresetBrowserGeometry g;
    g.pad = scaled (16, s);
    const auto pad = g.pad;
    g.inset = {pad, pad, std::max (0, width - 2 * pad), std::max (0, height - 2 * pad)};
    const auto right = g.inset.getRight();
    const auto bottom = g.inset.getBottom();

    // Columns are placed from the right edge. At s = 1 and a width of 600: right is 584, TYPE
    // starts at 508, SELF-OSC at 436, REVERB at 326, and NAME is 326 - 16 = 310 wide.
    const auto typeX = right - scaled (72, s) - scaled (4, s);
    const auto selfOscX = typeX - scaled (72, s);
    const auto reverbX = selfOscX - scaled (110, s);
    g.columns = {{{pad, reverbX - pad},
                  {reverbX, scaled (110, s)},
                  {selfOscX, scaled (72, s)},
                  {typeX, scaled (72, s)}}};

    g.header = {pad, pad + scaled (8, s), g.inset.getWidth(), scaled (20, s)};

    const auto barHeight = scaled (40, s);
    const auto barTop = bottom - barHeight;
    const auto buttonHeight = scaled (24, s);
    const auto buttonY = barTop + barHeight / 2 - buttonHeight / 2;
    const auto buttonWidth = scaled (96, s);
    const auto gap = scaled (8, s);
    g.initButton = {pad, buttonY, buttonWidth, buttonHeight};
    g.saveAsButton = {pad + gap + buttonWidth, buttonY, buttonWidth, buttonHeight};
    g.folderButton = {pad + 2 * gap + 2 * buttonWidth, buttonY, buttonWidth, buttonHeight};
    // Close is 120 scaled wide and right-aligned to the inset.
    g.closeButton = {pad + g.inset.getWidth() - scaled (120, s), buttonY, scaled (120, s), buttonHeight};

    const auto listTop = g.header.getBottom() + scaled (2, s);
    // The list runs from 2 scaled below the header to 12 scaled above the button bar, with its
    // height clamped to 0.
    g.list = {pad, listTop, g.inset.getWidth(), std::max (0, barTop - scaled (12, s) - listTop)};
    return g;
}

PresetBrowserScale presetBrowserScaleFor (float zoom)
{
    // Zoom 0.8 gives rows of max(28, 25) = 28, and zoom 1.5 gives 48; a zoom of 0.25 or below,
    // zero and negatives included, falls back to a quarter scale and 28-pixel rows.
    if (zoom > 0.25f)
        return {zoom, std::max (28, scaled (32, zoom))};
    return {0.25f, 28};
}
