/*
 * Builds the fixed grain image and draws it stretched over the window. ScaledGrain keeps a
 * stretched copy at the window's physical pixel size and rebuilds it only once a new size has held
 * for settleTicks ticks. Until then each paint stretches the source texture directly. draw and
 * tick share paintedSize, quietTicks and drewDirectly, and tick must be called once per animation
 * tick for a delayed rebuild to happen.
 */
#include "editor/GrainTexture.h"

namespace GrainTexture
{
juce::Image make()
{
    constexpr int width = 1024;
    constexpr int height = 512;
    // The image is created cleared, then every pixel is overwritten.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Random random (0xC03BE7A1);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // The level is drawn before the alpha for each pixel, in row order, so the fixed seed
            // always yields the same pattern.
            const auto level = static_cast<juce::uint8> (random.nextInt (256));
            // The alpha runs from 0 to 219 and never reaches full opacity.
            const auto alpha = static_cast<juce::uint8> (random.nextInt (220));
            // Memory order blue, green, red, alpha.
            auto* p = pixels.getPixelPointer (x, y);
            p[0] = level;
            p[1] = level;
            p[2] = level;
            p[3] = alpha;
        }
    }
    return image;
}
} // namespace GrainTexture

void ScaledGrain::draw (juce::Graphics& g, const juce::Image& texture, int width, int height, float opacity)
{
    // Nothing is drawn for a missing texture, an empty area or zero opacity, and the settling
    // state is left untouched.
    if (!texture.isValid() || width <= 0 || height <= 0 || opacity <= 0.0f)
        return;

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // For example, 800 logical pixels at a scale of 1.5 gives 1200 physical pixels. Each side is
    // at least 1.
    const auto physicalWidth = juce::jmax (1, juce::roundToInt (static_cast<float> (width) * scale));
    const auto physicalHeight = juce::jmax (1, juce::roundToInt (static_cast<float> (height) * scale));
    const juce::Point<int> size (physicalWidth, physicalHeight);
    // Any change of physical size restarts the settling count.
    if (size != paintedSize)
    {
        paintedSize = size;
        quietTicks = 0;
    }

    // The transform and opacity set below are undone when this state goes out of scope.
    const juce::Graphics::ScopedSaveState state (g);
    if (scaled.getWidth() != physicalWidth || scaled.getHeight() != physicalHeight)
    {
        // The first copy is built at once; later sizes wait until they settle.
        if (scaled.isValid() && quietTicks < settleTicks)
        {
            // This flag is the only thing that lets tick ask for the rebuilding repaint.
            drewDirectly = true;
            g.setOpacity (opacity);
            g.drawImage (texture, 0, 0, width, height, 0, 0, texture.getWidth(), texture.getHeight());
            return;
        }
        // This is reached for the first copy, or once the new size has been quiet for settleTicks
        // ticks.
        scaled =
            juce::Image (juce::Image::ARGB, physicalWidth, physicalHeight, true, juce::SoftwareImageType());
        juce::Graphics stretch (scaled);
        stretch.drawImage (texture, 0, 0, physicalWidth, physicalHeight, 0, 0, texture.getWidth(),
                           texture.getHeight());
        ++builds;
    }

    drewDirectly = false;
    // This undoes the physical scale so the copy lands one-to-one on device pixels. For example,
    // 800 logical at scale 2 means a copy 1600 wide drawn at 0.5.
    g.addTransform (
        juce::AffineTransform::scale (static_cast<float> (width) / static_cast<float> (physicalWidth),
                                      static_cast<float> (height) / static_cast<float> (physicalHeight)));
    g.setOpacity (opacity);
    g.drawImageAt (scaled, 0, 0);
}

bool ScaledGrain::tick()
{
    // Counts one tick past the settling point, so a settled size asks once.
    if (quietTicks > settleTicks)
        return false;
    ++quietTicks;
    // After a size change the ticks run 1 and then 2. Only the second returns true, and only if
    // the last paint drew directly. The third tick stops the counting.
    return drewDirectly && quietTicks == settleTicks;
}
