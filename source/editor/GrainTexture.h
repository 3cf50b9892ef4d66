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

// The texture stretched to the window's size in physical pixels, so that a
// paint is a plain one-to-one blend. The stretched copy is a window-sized
// image, so it is built only for a size the window keeps: while the size
// changes on every tick (a panel slide, a host dragging the window) each
// paint stretches the texture itself, and once the size has held for
// `settleTicks` ticks `tick` asks for the one repaint that builds the copy.
class ScaledGrain
{
public:
    static constexpr int settleTicks = 2;

    void draw (juce::Graphics&, const juce::Image& texture, int width, int height, float opacity);

    // Once per animation tick. True when a repaint should now build the
    // stretched copy for a size that has settled.
    bool tick();

    // How many stretched copies were built so far.
    int getBuildCount() const { return builds; }

private:
    juce::Image scaled;
    juce::Point<int> paintedSize; // physical size of the last paint
    int quietTicks = 0;           // ticks since the painted size last changed
    bool drewDirectly = false;    // the last paint stretched the texture itself
    int builds = 0;
};
