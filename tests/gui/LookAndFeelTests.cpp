/*
 * Checks the editor's colour helpers and HalvenorLookAndFeel: desaturation, palette lookup by mode
 * id, embedded typefaces, choosing a typeface by style word, and button font sizes. Drawing is
 * tested by rendering into transparent images and reading single pixels. drawKnob renders one
 * knob; above reads the pixel straight over its centre; near compares colours with a tolerance;
 * isEmpty checks for any visible pixel.
 */
#include "editor/EditorColours.h"
#include "editor/HalvenorLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The sweep is symmetric about twelve o'clock, so angle 0 lies inside it and above() can probe
// both track and arc.
constexpr float startAngle = -2.0f; // radians from twelve o'clock, clockwise
constexpr float endAngle = 2.0f;
// A pure red accent is easy to tell from the grey track when reading pixels.
const juce::Colour accent (0xffff0000);

// Draws one knob of `size` pixels with a pure red accent.
juce::Image drawKnob (HalvenorLookAndFeel& lf, int size, float position, double glow = 0.0)
{
    juce::Slider slider;
    // The look-and-feel reads the accent from this property, stored as an int ARGB value.
    slider.getProperties().set ("accentColour", static_cast<int> (accent.getARGB()));
    if (glow > 0.0)
        slider.getProperties().set ("lfoGlow", glow);
    // The image starts cleared to transparent, so any pixel the knob does not paint has alpha 0,
    // which isEmpty and the alpha checks rely on.
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    lf.drawRotarySlider (g, 0, 0, size, size, position, startAngle, endAngle, slider);
    return image;
}

// The pixel at `radius` straight above the centre (angle 0, inside the sweep).
juce::Colour above (const juce::Image& image, float radius)
{
    // For a 120 px image c is 60, so radius 37 reads column 60, row floor(23) = 23.
    const auto c = static_cast<float> (image.getWidth()) * 0.5f;
    return image.getPixelAt (static_cast<int> (c), static_cast<int> (std::floor (c - radius)));
}

// Per-channel tolerance absorbs antialiasing at arc edges.
bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance &&
           std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance &&
           std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

bool isEmpty (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

TEST (Desaturate, MovesTowardTheColoursOwnGrey)
{
    // cream (232, 217, 184): 0.2126 * 232 + 0.7152 * 217 + 0.0722 * 184 = 217.81 -> 218.
    EXPECT_EQ (EditorColours::desaturate (juce::Colour (0xffe8d9b8), 0.0f), juce::Colour (0xffdadada));
    // Pure red keeps its alpha: 0.2126 * 255 = 54.2 -> 54.
    EXPECT_EQ (EditorColours::desaturate (juce::Colour (0x80ff0000), 0.0f), juce::Colour (0x80363636));
    // An amount of 1 keeps the colour as it is, and larger amounts such as 7 give the same result.
    EXPECT_EQ (EditorColours::desaturate (juce::Colour (0xffe8d9b8), 1.0f), juce::Colour (0xffe8d9b8));
    EXPECT_EQ (EditorColours::desaturate (juce::Colour (0xffe8d9b8), 7.0f), juce::Colour (0xffe8d9b8));
    // A negative amount gives the same grey as 0.
    EXPECT_EQ (EditorColours::desaturate (juce::Colour (0xffe8d9b8), -1.0f), juce::Colour (0xffdadada));
}

TEST (ModePalette, FollowsTheItemIdAndClampsOutsideIt)
{
    EXPECT_EQ (EditorColours::paletteForModeId (1).base, juce::Colour (0xff262a3a));
    // Id 0 gets the same base as id 1, and id 9 gets its own base colour, as the test name's
    // clamping describes.
    EXPECT_EQ (EditorColours::paletteForModeId (0).base, juce::Colour (0xff262a3a));
    EXPECT_EQ (EditorColours::paletteForModeId (2).light, juce::Colour (0xff4a4840));
    EXPECT_EQ (EditorColours::paletteForModeId (3).dark, juce::Colour (0xff1a232c));
    EXPECT_EQ (EditorColours::paletteForModeId (9).base, juce::Colour (0xff1c1a24));
}

TEST (HalvenorLookAndFeel, LoadsTheThreeEmbeddedTypefaces)
{
    HalvenorLookAndFeel lf;
    // ASSERT stops the test here so the name and style checks never dereference a null typeface.
    ASSERT_NE (lf.getRegularTypeface(), nullptr);
    ASSERT_NE (lf.getMediumTypeface(), nullptr);
    ASSERT_NE (lf.getBoldTypeface(), nullptr);
    EXPECT_EQ (lf.getRegularTypeface()->getName(), "Inter");
    EXPECT_EQ (lf.getMediumTypeface()->getStyle(), "Medium");
    EXPECT_EQ (lf.getBoldTypeface()->getStyle(), "Bold");
}

TEST (HalvenorLookAndFeel, PicksTheTypefaceByNameAndStyleWord)
{
    HalvenorLookAndFeel lf;
    // A style picks Bold only as a whole word: "Semi Bold" and "bold italic" match in any case,
    // but "SemiBold" does not and falls back to Regular.
    const struct
    {
        juce::Font font;
        juce::Typeface::Ptr expected;
    } cases[] = {
        {juce::Font ("Inter Medium", 12.0f, juce::Font::plain), lf.getMediumTypeface()},
        {juce::Font ("Anything", "Semi Bold", 12.0f), lf.getBoldTypeface()},
        {juce::Font ("Anything", "bold italic", 12.0f), lf.getBoldTypeface()},
        {juce::Font ("Anything", "SemiBold", 12.0f), lf.getRegularTypeface()}, // not the whole word
        {juce::Font ("Anything", "Regular", 12.0f), lf.getRegularTypeface()},
    };
    for (const auto& c : cases)
        EXPECT_EQ (lf.getTypefaceForFont (c.font), c.expected) << c.font.getTypefaceStyle();
}

TEST (HalvenorLookAndFeel, ButtonTextFontFollowsHeightAndMissingSymbols)
{
    HalvenorLookAndFeel lf;
    // The wave button's single symbol is expected to come from DejaVu Sans rather than the
    // embedded font.
    juce::TextButton plain ("PANIC"), wave (juce::String::charToString (0x223f));
    // 0.6 x 20 = 12; 0.6 x 40 = 24 is capped at 16; 0.6 x 13 = 7.8 is raised to 9.
    EXPECT_FLOAT_EQ (lf.getTextButtonFont (plain, 20).getHeight(), 12.0f); // 0.6 h
    EXPECT_FLOAT_EQ (lf.getTextButtonFont (plain, 40).getHeight(), 16.0f); // at most 16
    EXPECT_FLOAT_EQ (lf.getTextButtonFont (plain, 13).getHeight(), 9.0f);  // legible floor
    EXPECT_EQ (lf.getTextButtonFont (plain, 20).getTypefaceStyle(), "Medium");
    EXPECT_EQ (lf.getTextButtonFont (wave, 20).getTypefaceName(), "DejaVu Sans");
}

// Knob geometry from the drawing rules: at 120 px the track (8 wide) is
// centred at radius 39 and the value arc (4.5 wide) at radius 43; at 40 px
// the track sits at 2.4 (6 wide) and the arc at 5.4; at 20 px nothing fits.
TEST (KnobDrawing, ArcsSitWhereTheRulesPutThem)
{
    HalvenorLookAndFeel lf;
    const auto track = juce::Colour (0xff3a3b40);

    // At position 1 the arc covers the top. Radius 37 lies in the track (39 plus or minus 4),
    // radius 44 lies in the arc (43 plus or minus 2.25), and radius 48 lies beyond both.
    const auto full = drawKnob (lf, 120, 1.0f);
    EXPECT_TRUE (near (above (full, 37.0f), track));
    EXPECT_TRUE (near (above (full, 44.0f), accent));
    EXPECT_EQ (above (full, 48.0f).getAlpha(), 0);

    // At position 0 there is no arc, so 44.5, outside the track's 43 edge, stays transparent.
    const auto empty = drawKnob (lf, 120, 0.0f);
    EXPECT_TRUE (near (above (empty, 42.0f), track)); // no value arc at all
    EXPECT_EQ (above (empty, 44.5f).getAlpha(), 0);

    const auto small = drawKnob (lf, 40, 1.0f);
    EXPECT_TRUE (near (above (small, 6.5f), accent));
    EXPECT_EQ (above (small, 10.0f).getAlpha(), 0);

    // A 20 px knob draws nothing at all.
    EXPECT_TRUE (isEmpty (drawKnob (lf, 20, 1.0f)));
}

// "lfoGlow" is used up to 0.65: the track moves at most 22.75 % of the way to
// the accent. Track (58, 59, 64) toward red: (102.8, 45.6, 49.4).
TEST (KnobDrawing, GlowTintsTheTrackTowardTheAccent)
{
    HalvenorLookAndFeel lf;
    // 58 + (255 - 58) x 0.2275 = 102.8, 59 x 0.7725 = 45.6 and 64 x 0.7725 = 49.4, rounded to
    // (103, 46, 49).
    const auto expected = juce::Colour::fromRGB (103, 46, 49);
    EXPECT_TRUE (near (above (drawKnob (lf, 120, 0.0f, 1.0), 37.0f), expected, 3));
    // Glow 1.0 gives the same tint as 0.65 because values above 0.65 are capped.
    EXPECT_TRUE (near (above (drawKnob (lf, 120, 0.0f, 0.65), 37.0f), expected, 3));
}

TEST (ComboBoxDrawing, ChevronOnlyWhileEnabled)
{
    HalvenorLookAndFeel lf;
    // Counts pixels in the chevron region (x 122 to 148, y 2 to 17) that differ from the
    // background; the look-and-feel is detached again before the box is destroyed.
    const auto chevronPixels = [&] (bool enabled)
    {
        juce::ComboBox box;
        box.setLookAndFeel (&lf);
        box.setBounds (0, 0, 150, 20);
        box.setEnabled (enabled);
        const auto image = box.createComponentSnapshot (box.getLocalBounds());
        box.setLookAndFeel (nullptr);
        int count = 0;
        const auto background = juce::Colour (0xff3a3b40);
        for (int y = 2; y < 18; ++y)
            for (int x = 122; x < 149; ++x)
                count += image.getPixelAt (x, y) != background ? 1 : 0;
        return count;
    };
    // An enabled box draws more than 5 chevron pixels; a disabled one draws none.
    EXPECT_GT (chevronPixels (true), 5);
    EXPECT_EQ (chevronPixels (false), 0);
}

TEST (ButtonDrawing, LinkButtonHasABackgroundOnlyWhenOn)
{
    HalvenorLookAndFeel lf;
    juce::TextButton link;
    // This property marks the button for link-icon drawing, whose background depends on the toggle
    // state.
    link.getProperties().set ("linkIcon", true);
    link.setBounds (0, 0, 24, 24);
    const auto background = [&] (bool on)
    {
        link.setToggleState (on, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 24, 24, true);
        juce::Graphics g (image);
        // Off leaves the image fully transparent; on paints the centre with alpha 0x28, even
        // though red is passed as the background colour.
        lf.drawButtonBackground (g, link, juce::Colours::red, true, true);
        return image;
    };
    EXPECT_TRUE (isEmpty (background (false)));
    EXPECT_EQ (background (true).getPixelAt (12, 12).getAlpha(), 0x28);
}
} // namespace
