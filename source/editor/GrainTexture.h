#pragma once

#include <juce_graphics/juce_graphics.h>

// The film-grain overlay: a fixed 1024 × 512 noise image, stretched over the
// whole window at a low, breathing opacity.
namespace GrainTexture
{
// Built from the framework's generator with a fixed seed, so every window
// shows the same grain. Per pixel the grey level and the alpha are drawn in
// turn and stored as they are in the premultiplied layout: grains brighten
// whatever lies below them.
juce::Image make();
} // namespace GrainTexture

// The texture stretched to the window's size in physical pixels, rebuilt only
// when that size changes, so each paint is a plain one-to-one blend.
class ScaledGrain
{
public:
    void draw (juce::Graphics&, const juce::Image& texture, int width, int height, float opacity);
    void clear() { scaled = {}; }

private:
    juce::Image scaled;
};
