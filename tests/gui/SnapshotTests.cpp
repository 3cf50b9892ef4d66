/*
 * Renders the whole editor to an image at scales 1 and 2, after setting every main parameter and
 * crush and lowcut, and checks two things: the image is not blank, and each knob's area holds
 * enough pixels close to that knob's accent colour. pixelsNear counts the pixels in an area whose
 * red, green and blue each lie within a tolerance of a colour. The test maps each slider's bounds
 * in the editor into image pixels by multiplying them by the scale.
 */
#include "gui/EditorProbe.h"

#include "editor/EditorTables.h"

#include <gtest/gtest.h>

// A rendered window: not blank, and each knob shows its own accent.
namespace
{
// Alpha is not compared, so a translucent pixel counts by its colour channels alone, and an empty
// area gives zero.
int pixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (std::abs (p.getRed() - colour.getRed()) <= tolerance &&
                std::abs (p.getGreen() - colour.getGreen()) <= tolerance &&
                std::abs (p.getBlue() - colour.getBlue()) <= tolerance)
                ++count;
        }
    return count;
}

class Snapshot : public ::testing::TestWithParam<float>
{
};

TEST_P (Snapshot, ShowsTheAccentWhereTheKnobsAre)
{
    const auto scale = GetParam();
    EditorSession s;
    for (const char* id : paramIDs)
        s.setParameter (id, 0.5f);
    s.setParameter ("crush", 0.5f);
    s.setParameter ("lowcut", 200.0f);
    s.tick();

    const auto image = s.ed().createComponentSnapshot (s.ed().getLocalBounds(), true, scale);
    // The snapshot's width follows the scale: the 1120-wide editor gives 1120 pixels at scale 1
    // and 2240 at scale 2.
    ASSERT_EQ (image.getWidth(), juce::roundToInt (1120 * scale));

    // Not blank: the background, the header rule and the knobs give many colours.
    juce::SortedSet<juce::uint32> colours;
    // Sampling every third pixel in each direction reads about a ninth of the image but still sees
    // every large coloured region.
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
            colours.add (image.getPixelAt (x, y).getARGB());
    EXPECT_GT (colours.size(), 50);

    // Slider bounds are in editor coordinates, so they are scaled and widened to whole pixels;
    // bounds at x 10 and 25 wide become x 20 and 50 wide at scale 2.
    const auto inImage = [scale] (juce::Component& c)
    { return (c.getBoundsInParent().toFloat() * scale).getSmallestIntegerContainer(); };
    // The threshold grows with the area: 40 pixels at scale 1 and 160 at scale 2, because each
    // editor pixel becomes scale squared image pixels.
    for (size_t k = 0; k < paramIDs.size(); ++k)
        EXPECT_GT (pixelsNear (image, inImage (EditorProbe::mainKnobs (s.ed())[k].slider), knobAccents[k], 6),
                   40 * scale * scale)
            << paramNames[k];
    auto& crush = EditorProbe::crush (s.ed()).slider;
    EXPECT_GT (pixelsNear (image, inImage (crush), Palette::crushAccent, 6), 40 * scale * scale);
    // The knob's accent does not leak elsewhere: no crush colour on the title bar.
    EXPECT_EQ (
        pixelsNear (image, {0, 0, image.getWidth(), juce::roundToInt (40 * scale)}, Palette::crushAccent, 6),
        0);
}

INSTANTIATE_TEST_SUITE_P (Scales, Snapshot, ::testing::Values (1.0f, 2.0f));
} // namespace
