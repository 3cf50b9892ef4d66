#include "gui/EditorProbe.h"

#include "editor/GrainTexture.h"

#include <gtest/gtest.h>

#include <vector>

// The stretched grain is a window-sized image. A panel slide or a host drag
// changes the window's size on every tick; painting must not build a new
// copy for each of those sizes, and once the size settles the window must
// look exactly as if it had been opened at that size.
namespace
{
const juce::Colour background (0xff262a3a);

// One paint of the grain over a flat colour, at `scale` physical pixels per
// logical pixel, as the editor's background does it.
juce::Image paintGrain (ScaledGrain& grain, const juce::Image& texture, int width, int height, float scale)
{
    juce::Image target (juce::Image::ARGB, juce::roundToInt (static_cast<float> (width) * scale),
                        juce::roundToInt (static_cast<float> (height) * scale), false,
                        juce::SoftwareImageType());
    juce::Graphics g (target);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.fillAll (background);
    grain.draw (g, texture, width, height, 0.1f);
    return target;
}

// Largest difference of any byte of any pixel (both images ARGB).
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return 256;
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
    {
        const auto* rowA = pa.getLinePointer (y);
        const auto* rowB = pb.getLinePointer (y);
        for (int i = 0; i < a.getWidth() * pa.pixelStride; ++i)
            largest =
                juce::jmax (largest, std::abs (static_cast<int> (rowA[i]) - static_cast<int> (rowB[i])));
    }
    return largest;
}

// Heights of the window on the ticks of a slide that opens a 150-unit panel
// at 1120 wide: 490 up to 700 in eight steps.
std::vector<int> slideHeights()
{
    std::vector<int> heights;
    for (int step = 1; step <= 8; ++step)
        heights.push_back (490 + (210 * step) / 8);
    return heights;
}

class ScaledGrainSlide : public ::testing::TestWithParam<float>
{
};

TEST_P (ScaledGrainSlide, BuildsOnceAfterTheSizeSettlesAndLooksAsIfOpenedThere)
{
    const auto scale = GetParam();
    const auto texture = GrainTexture::make();
    constexpr int width = 1120;

    ScaledGrain grain;
    paintGrain (grain, texture, width, 490, scale);
    EXPECT_EQ (grain.getBuildCount(), 1); // the first size is built at once

    const auto heights = slideHeights();
    for (size_t step = 0; step < heights.size(); ++step)
    {
        const auto height = heights[step];
        EXPECT_FALSE (grain.tick()) << height;
        const auto during = paintGrain (grain, texture, width, height, scale);
        EXPECT_EQ (grain.getBuildCount(), 1) << "a copy built for the passing height " << height;

        // Mid-slide frames still show the grain, close to the settled look
        // (checked on a few steps: each reference builds a copy of its own).
        if (step % 3 == 0)
        {
            ScaledGrain reference;
            const auto settled = paintGrain (reference, texture, width, height, scale);
            const auto bare = paintGrain (reference, {}, width, height, scale);
            EXPECT_GT (largestDifference (during, bare), 8) << height;
            EXPECT_LE (largestDifference (during, settled), 2) << height;
        }
    }

    // The size holds: the grain asks for one repaint, which builds the copy.
    int requests = 0;
    for (int tick = 0; tick < ScaledGrain::settleTicks + 5; ++tick)
        requests += grain.tick() ? 1 : 0;
    EXPECT_EQ (requests, 1);
    const auto settled = paintGrain (grain, texture, width, 700, scale);
    EXPECT_EQ (grain.getBuildCount(), 2);
    paintGrain (grain, texture, width, 700, scale);
    EXPECT_EQ (grain.getBuildCount(), 2);

    ScaledGrain fresh;
    EXPECT_EQ (largestDifference (settled, paintGrain (fresh, texture, width, 700, scale)), 0);
}

INSTANTIATE_TEST_SUITE_P (Scales, ScaledGrainSlide, ::testing::Values (1.0f, 2.0f));

struct RepaintCounter : juce::CachedComponentImage
{
    juce::Rectangle<int> whole;
    int wholeRequests = 0;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate (whole); }
    bool invalidate (const juce::Rectangle<int>& r) override
    {
        wholeRequests += r.contains (whole) ? 1 : 0;
        return true;
    }
    void releaseResources() override {}
};

juce::Image paintBackground (VelmoraAudioProcessorEditor& editor)
{
    juce::Image target (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true,
                        juce::SoftwareImageType());
    juce::Graphics g (target);
    editor.paint (g);
    return target;
}

// Opens the Noise panel and paints after every tick that changed the
// window's size, as a host on screen would. Returns the ticks it took.
int slideOpenWithPaints (EditorSession& s)
{
    auto& editor = s.ed();
    int ticks = 0;
    int sizeChanges = 0;
    click (EditorProbe::noisePanelButton (editor));
    for (int tick = 0; tick < 30; ++tick)
    {
        const auto before = editor.getHeight();
        s.tick();
        ++ticks;
        if (editor.getHeight() == before)
            break;
        ++sizeChanges;
        paintBackground (editor);
    }
    EXPECT_GE (sizeChanges, 8);
    return ticks;
}

TEST (GrainTexture, APanelSlideBuildsNoCopyPerTickAndSettlesToTheSameLook)
{
    EditorSession s;
    auto& editor = s.ed();
    s.setParameter ("noise", 1.0f);
    s.tick();
    paintBackground (editor);
    ASSERT_EQ (editor.getScaledGrain().getBuildCount(), 1);

    auto ticks = 1 + slideOpenWithPaints (s);
    EXPECT_EQ (editor.getScaledGrain().getBuildCount(), 1);

    s.tick (ScaledGrain::settleTicks);
    ticks += ScaledGrain::settleTicks;
    const auto settled = paintBackground (editor);
    EXPECT_EQ (editor.getScaledGrain().getBuildCount(), 2);

    // The same window opened without being painted during the slide.
    EditorSession reference;
    reference.setParameter ("noise", 1.0f);
    click (EditorProbe::noisePanelButton (reference.ed()));
    reference.tick (ticks);
    ASSERT_EQ (reference.ed().getHeight(), editor.getHeight());
    EXPECT_EQ (largestDifference (settled, paintBackground (reference.ed())), 0);
}

// Once the size settles the window asks for the repaint that builds the copy,
// so the last frame of a slide does not stay on screen.
TEST (GrainTexture, ASettledSizeRequestsOneRepaint)
{
    EditorSession s;
    auto& editor = s.ed();
    // Faint grain: its breathing then never changes the background, so a
    // repaint of the whole window after the slide is the grain's own.
    s.setParameter ("noise", 0.05f);
    s.tick();
    paintBackground (editor);
    slideOpenWithPaints (s);

    auto* counter = new RepaintCounter(); // owned by the window
    counter->whole = editor.getLocalBounds();
    editor.setCachedComponentImage (counter);
    editor.setVisible (true);
    const auto showing = counter->wholeRequests; // showing the window repaints it
    s.tick (ScaledGrain::settleTicks + 5);
    EXPECT_EQ (counter->wholeRequests - showing, 1);
}
} // namespace
