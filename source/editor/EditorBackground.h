#pragma once

#include "editor/EditorLayout.h"
#include "editor/GrainTexture.h"

class HalvenorLookAndFeel;

// Everything the window paints behind its controls that changes while it is
// open. The timer recomputes it every tick and repaints only when it differs.
struct BackgroundLook
{
    juce::Colour base, light, dark; // the reverb mode's palette, desaturated
    juce::Colour title;
    float lowCutReach = 0.0f;  // 0..1 of the left half brightened by Low Cut
    float highCutReach = 0.0f; // 0..1 of the right half darkened by High Cut
    float grainOpacity = 0.0f; // in steps of 1/256, finer steps are invisible

    bool operator== (const BackgroundLook& other) const;
    bool operator!= (const BackgroundLook& other) const { return !(*this == other); }
};

// lowCut and highCut in hertz, `modeId` the reverb-mode item id, `wetLevel`
// 0 (grey) .. 1 (full colour), `noise` the raw noise amount, `grainPhase` the
// breathing phase in radians.
BackgroundLook makeBackgroundLook (float lowCut, float highCut, int modeId, float wetLevel, float noise,
                                   float grainPhase);

struct BackgroundPainter
{
    const EditorLayout& layout;
    const BackgroundLook& look;
    const HalvenorLookAndFeel& lookAndFeel;
    const juce::Image& grainTexture;
    ScaledGrain& grain;
    juce::Rectangle<int> titleArea;
    int height; // the window's actual height, which a slide changes every tick

    void paint (juce::Graphics&) const;

private:
    void paintBand (juce::Graphics&) const;
    void paintHeader (juce::Graphics&) const;
    void paintSectionRules (juce::Graphics&) const;
    void paintCaptions (juce::Graphics&) const;
    void paintTitle (juce::Graphics&) const;
};

// Measured width of the title at the given zoom, for the title's hit area.
float titleWidth (const HalvenorLookAndFeel&, float zoom);
