#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where everything of the preset browser sits, for a panel of the given size
// at a zoom `scale`. Every length is a design length times the scale,
// truncated toward zero.
struct PresetBrowserGeometry
{
    struct Column
    {
        int x = 0, width = 0;
    };

    int pad = 0;
    juce::Rectangle<int> inset; // the panel inset by `pad`, never negative in size
    // NAME takes what the fixed REVERB, SELF-OSC and TYPE columns leave; a
    // small margin stays right of TYPE.
    std::array<Column, 4> columns;
    juce::Rectangle<int> header; // the band of the column labels
    juce::Rectangle<int> list;
    juce::Rectangle<int> initButton, saveAsButton, folderButton, closeButton;

    // The column whose label band holds `position`, or -1 outside the band.
    // The margin right of TYPE counts as TYPE.
    int columnAt (juce::Point<int> position) const;
};

PresetBrowserGeometry computePresetBrowserGeometry (int width, int height, float scale);

// The browser's zoom and row height for the editor's zoom factor `zoom`
// (window width / 800): rows grow with the window but are never shorter
// than 28 pixels, and a tiny window draws at a quarter size.
struct PresetBrowserScale
{
    float scale = 1.0f;
    int rowHeight = 32;
};

PresetBrowserScale presetBrowserScaleFor (float zoom);
