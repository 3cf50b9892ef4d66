#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The window's geometry as a pure function of its width and the side panels'
// current extra heights. Everything is laid out in a design space 800 units
// wide: the upper part is 350 units high, an open side panel adds its own
// height below it, and every length is a design constant times the zoom
// z = width / 800. `resized` applies these rectangles and `paint` reads them.

// Extra heights the side panels add below the upper area, in design units.
struct PanelExtents
{
    int noise = 0;
    int pulse = 0;
    int duck = 0;

    int total() const { return noise + pulse + duck; }
};

// The window height that keeps the layout's proportions for `width` with the
// given extra design units below the upper area.
int expectedEditorHeight (int width, int extraUnits);

// One knob with its label, as computed (fractional) and as applied (rounded).
struct KnobCell
{
    juce::Rectangle<float> knob;
    juce::Rectangle<float> label;

    juce::Rectangle<int> knobBounds() const { return knob.toNearestInt(); }
    juce::Rectangle<int> labelBounds() const { return label.toNearestInt(); }
};

// Columns of the second row, left to right.
enum class LowerKnob
{
    noise,
    crush,
    pulse,
    clouds,
    duck,
    lowCut,
    highCut
};

struct EditorLayout
{
    int width = 0;
    int height = 0; // for the panel state the layout was computed with
    float zoom = 1.0f;

    // The inner area (inset 14 units) and the bands inside it.
    float innerX = 0, innerY = 0, innerWidth = 0, innerHeight = 0;
    float innerRight = 0, innerBottom = 0;
    float headerHeight = 0; // 42 units: title bar, shaded
    float rowHeight = 0;
    float row1Top = 0, row2Top = 0;
    float footerTop = 0; // top of the 22-unit footer band
    float centreX = 0;   // middle of the inner area

    std::array<KnobCell, 6> mainKnobs{};
    std::array<KnobCell, 7> lowerKnobs{};
    const KnobCell& lower (LowerKnob k) const { return lowerKnobs[static_cast<size_t> (k)]; }

    juce::Point<int> textBoxSize; // under every knob
    int smallButtonSide = 0;

    juce::Rectangle<int> preDelaySyncButton;
    juce::Rectangle<int> noisePanelButton, noiseSelfOscButton;
    juce::Rectangle<int> wobblePanelButton;
    juce::Rectangle<int> duckPanelButton, duckSidechainButton;

    juce::Rectangle<int> reverbModeBox;
    juce::Rectangle<int> abButtonA, abCopyButton, abButtonB;
    juce::Rectangle<int> presetSelector;
    juce::Rectangle<int> presetsCaption;
    float presetsCaptionFontHeight = 0;

    juce::Rectangle<int> panicButton, bypassButton;
    juce::Rectangle<int> outputKnob, outputLabel;

    juce::Rectangle<int> noisePanel, wobblePanel, duckPanel;
    juce::Rectangle<int> presetBrowser;

    // Where the title is drawn; its width follows the measured text.
    int titleX = 0, titleY = 0, titleHeight = 0;
};

EditorLayout computeEditorLayout (int width, PanelExtents extents);
