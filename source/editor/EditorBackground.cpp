/*
 * Turns parameter values into a BackgroundLook and paints the window's background from it.
 * makeBackgroundLook greys the reverb mode's palette by the wet level and maps the two filter
 * corners to band widths. It also derives a grain opacity rounded to 1/256. BackgroundPainter
 * draws its layers in a fixed order, each over the last, and titleWidth measures with the same
 * font paintTitle draws with.
 */
#include "editor/EditorBackground.h"

#include "editor/EditorColours.h"
#include "editor/HalvenorLookAndFeel.h"

#include <cmath>

namespace
{
const juce::String titleText ("halvenor");
// The version string comes from the plugin build; paintTitle looks for a 'b' in it.
const juce::String versionText (JucePlugin_VersionString);

// Position 0..1 on a perceptual curve: small settings already move the edge.
float reach (float p)
{
    // NaN or infinite input, such as the log of a non-positive cutoff, counts as 0. Examples:
    // reach(0) = 0, reach(0.1) = log10(1.9) ≈ 0.28, reach(1) = 1.
    const auto clamped = std::isfinite (p) ? juce::jlimit (0.0f, 1.0f, p) : 0.0f;
    return std::log10 (1.0f + 9.0f * clamped);
}

juce::Font titleFont (const HalvenorLookAndFeel& lf, float zoom)
{
    return lf.getBoldFont (24.0f * zoom);
}
} // namespace

bool BackgroundLook::operator== (const BackgroundLook& other) const
{
    // This is an exact float comparison; because grainOpacity is quantised, small movements of the
    // breathing phase can leave two looks equal.
    return base == other.base && light == other.light && dark == other.dark && title == other.title &&
           lowCutReach == other.lowCutReach && highCutReach == other.highCutReach &&
           grainOpacity == other.grainOpacity;
}

BackgroundLook makeBackgroundLook (float lowCut, float highCut, int modeId, float wetLevel, float noise,
                                   float grainPhase)
{
    BackgroundLook look;
    const auto palette = EditorColours::paletteForModeId (modeId);
    look.base = EditorColours::desaturate (palette.base, wetLevel);
    look.light = EditorColours::desaturate (palette.light, wetLevel);
    look.dark = EditorColours::desaturate (palette.dark, wetLevel);
    look.title = EditorColours::desaturate (Palette::cream, wetLevel);

    // Low Cut 20 Hz .. 2 kHz and High Cut 20 kHz .. 1 kHz over two and 1.3 decades.
    look.lowCutReach = reach (std::log (lowCut / 20.0f) / std::log (100.0f));
    // Worked values: Low Cut 200 Hz gives log(10)/log(100) = 0.5, so its reach is about 0.74. High
    // Cut 20 kHz gives 1 - 1 = 0 and 1 kHz gives 1. Values beyond either end are clamped by reach.
    look.highCutReach = reach (1.0f - std::log (highCut / 1000.0f) / std::log (20.0f));

    // Noise of 1 or more gives full strength; zero or less leaves the grain at opacity 0.
    const auto n = juce::jmin (noise, 1.0f);
    if (n > 0.0f)
    {
        // The sine swings the factor between 0.7 and 1.0, so the opacity tops out at 0.1 · n.
        // Example: n = 0.5 and sin = 0 give 0.0425, which is stored as 11/256.
        const auto opacity = juce::jlimit (0.0f, 0.85f, (std::sin (grainPhase) * 0.15f + 0.85f) * n * 0.1f);
        look.grainOpacity = std::round (opacity * 256.0f) / 256.0f;
    }
    return look;
}

float titleWidth (const HalvenorLookAndFeel& lf, float zoom)
{
    return titleFont (lf, zoom).getStringWidthFloat (titleText);
}

void BackgroundPainter::paint (juce::Graphics& g) const
{
    // The band goes first, the grain over it, then the header, rules, captions and title on top.
    paintBand (g);
    grain.draw (g, grainTexture, layout.width, height, look.grainOpacity);
    paintHeader (g);
    paintSectionRules (g);
    paintCaptions (g);
    paintTitle (g);
}

// Low Cut lights the left edge, High Cut darkens the right edge; wide-open
// filters leave one flat colour. The bands meet on whole device pixels, so
// their edges neither overlap nor leave a seam.
void BackgroundPainter::paintBand (juce::Graphics& g) const
{
    const auto W = static_cast<float> (layout.width);
    const auto H = static_cast<float> (height);
    // scale is the ratio of device pixels to logical ones; snapping x to a multiple of 1/scale
    // puts band edges on whole device pixels, so scale 2 turns 100.3 into 100.5.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto snap = [scale] (float x) { return std::round (x * scale) / scale; };
    // Both reaches are 0..1, so left stays in the left half and right in the right half, and the
    // three fills never overlap.
    const auto left = snap (look.lowCutReach * 0.5f * W);
    const auto right = snap (W - look.highCutReach * 0.5f * W);

    // Each fill is skipped when its width is zero, so wide-open filters paint only the flat base.
    if (left > 0.0f)
    {
        g.setGradientFill (juce::ColourGradient (look.light, 0.0f, 0.0f, look.base, left, 0.0f, false));
        g.fillRect (0.0f, 0.0f, left, H);
    }
    if (right > left)
    {
        g.setColour (look.base);
        g.fillRect (left, 0.0f, right - left, H);
    }
    if (W > right)
    {
        g.setGradientFill (juce::ColourGradient (look.base, right, 0.0f, look.dark, W, 0.0f, false));
        g.fillRect (right, 0.0f, W - right, H);
    }
}

void BackgroundPainter::paintHeader (juce::Graphics& g) const
{
    const auto W = static_cast<float> (layout.width);
    const auto z = layout.zoom;
    g.setColour (Palette::headerShade);
    g.fillRect (0.0f, 0.0f, W, layout.headerHeight);

    // The rule sits on the header's truncated bottom row, and the highlight fades downward from
    // the row below it.
    const auto ruleY = static_cast<int> (layout.headerHeight);
    g.setColour (Palette::headerRule);
    g.fillRect (0, ruleY, layout.width, 1);

    const auto top = static_cast<float> (ruleY + 1);
    g.setGradientFill (juce::ColourGradient (Palette::headerHighlight, 0.0f, top, Palette::headerHighlightEnd,
                                             0.0f, top + 6.0f * z, false));
    g.fillRect (0.0f, top, W, 6.0f * z);
}

void BackgroundPainter::paintSectionRules (juce::Graphics& g) const
{
    const auto& l = layout;
    if (l.innerWidth <= 0.0f)
        return;

    const auto x0 = static_cast<int> (l.innerX);
    const auto ruleWidth = static_cast<int> (l.innerRight) - x0;
    const auto row1Bottom = l.headerHeight + l.rowHeight;
    g.setColour (Palette::sectionRule);
    g.fillRect (x0, static_cast<int> (row1Bottom), ruleWidth, 1);
    g.fillRect (x0, static_cast<int> (l.footerTop), ruleWidth, 1);

    // Columns of the first row.
    if (row1Bottom > l.headerHeight + 2.0f)
    {
        g.setColour (Palette::columnRule);
        // Five lines at k/6 of the inner width split the first row into six equal columns.
        for (int k = 1; k <= 5; ++k)
        {
            const auto x = static_cast<int> (l.innerX + static_cast<float> (k) * l.innerWidth / 6.0f);
            g.drawVerticalLine (x, l.headerHeight + 2.0f, row1Bottom);
        }
    }

    // CHARACTER | DUCK | FILTER in the second row.
    if (l.footerTop > row1Bottom)
    {
        g.setColour (Palette::sectionRule);
        // Lines at 4/7 and 5/7 give CHARACTER four sevenths, DUCK one and FILTER two, the same
        // spans the captions use.
        for (int k : {4, 5})
        {
            const auto x = static_cast<int> (l.innerX + static_cast<float> (k) * l.innerWidth / 7.0f);
            g.drawVerticalLine (x, row1Bottom, l.footerTop);
        }
    }
}

void BackgroundPainter::paintCaptions (juce::Graphics& g) const
{
    const auto& l = layout;
    const auto z = l.zoom;
    const auto font = lookAndFeel.getBoldFont (juce::jmax (9.0f * z, HalvenorLookAndFeel::smallestTextHeight))
                          .withExtraKerningFactor (0.45f);
    const auto seventh = l.innerWidth / 7.0f;
    const struct
    {
        const char* text;
        float from, span;
    } captions[] = {{"CHARACTER", l.innerX, 4.0f * seventh},
                    {"DUCK", l.innerX + 4.0f * seventh, seventh},
                    {"FILTER", l.innerX + 5.0f * seventh, 2.0f * seventh}};

    g.setColour (Palette::caption);
    for (const auto& caption : captions)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, caption.text, 0.0f, 0.0f);
        // Centring uses the measured glyph box; moving by the box's own offset puts its top-left
        // exactly at (x, y).
        const auto box = glyphs.getBoundingBox (0, -1, true);
        const auto x = caption.from + 0.5f * (caption.span - box.getWidth());
        const auto y = l.headerHeight + l.rowHeight + 2.0f * (16.0f * z - box.getHeight());
        glyphs.moveRangeOfGlyphs (0, -1, x - box.getX(), y - box.getY());
        glyphs.draw (g);
    }
}

void BackgroundPainter::paintTitle (juce::Graphics& g) const
{
    const auto z = layout.zoom;
    const auto font = titleFont (lookAndFeel, z);
    const auto th = static_cast<float> (layout.titleHeight);
    // Centres the text vertically: half the title height below titleY, plus half of ascent minus
    // descent, reaches the baseline.
    const auto baseline = static_cast<int> (static_cast<float> (layout.titleY) + th / 2.0f +
                                            (font.getAscent() - font.getDescent()) / 2.0f);
    g.setFont (font);
    g.setColour (look.title);
    g.drawSingleLineText (titleText, layout.titleX, baseline);

    // Version mark ("beta" only for pre-release versions) and the maker's mark.
    const auto small =
        lookAndFeel.getRegularFont (juce::jmax (10.0f * z, HalvenorLookAndFeel::smallestTextHeight));
    g.setFont (small);
    g.setColour (Palette::brand);
    auto x = layout.titleX + titleArea.getWidth() + static_cast<int> (4.0f * z);
    if (versionText.containsChar ('b'))
    {
        g.drawSingleLineText ("beta", x, baseline);
        // The next mark moves past "beta" by its measured width, rounded up, plus an 8-unit gap.
        x += static_cast<int> (8.0f * z) + static_cast<int> (std::ceil (small.getStringWidthFloat ("beta")));
    }
    g.drawSingleLineText ("TRNW", x, baseline);
}
