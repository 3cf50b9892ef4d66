/*
 * Checks computeEditorLayout against a table of rectangles worked out by hand for four window
 * widths, through a value-parameterised gtest suite. One test compares the upper-area controls
 * with all panels closed. Another runs each entry of states through the layout and checks the
 * window height, the preset browser and the side panels. Two plain tests cover the floors that
 * hold at tiny widths and how the knob columns tile the inner width.
 */
#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

// The window geometry against values worked out by hand from the design-space
// rules (z = width / 800 in single precision, "int" truncating, knob cells
// rounded to nearest with the framework's ties-to-even). At 800 wide the
// Pre-delay knob is (404, 46, 121, 96), its label (404, 142, 121, 20) and its
// note button (500, 140, 24, 24); at 1120 (z = 1.4) the upper area is 490.
namespace
{
using R = juce::Rectangle<int>;

// One table row per window width; each R is (x, y, width, height) in pixels.
struct Expected
{
    int width;
    R decayKnob, decayLabel, preDelayKnob, preDelayLabel;
    R highCutKnob, highCutLabel, noiseKnob, noiseLabel;
    R preDelaySync, noisePlus, selfOsc, pulsePlus, duckPlus, sidechainLink;
    juce::Point<int> textBox;
    R reverbMode, abA, abCopy, abB, presetSelector, presetsCaption;
    R panic, bypass, output, outputLabel, noiseAndDuckPanel, pulsePanel;
    // Indexed by the position in states, so the two arrays must keep the same order.
    int heights[4]; // closed, Noise open, Pulse open, Duck open
    int browserTop;
    int title[3]; // x, y, height of the title's hit area
};

// gtest calls this to name a failing parameter, so a failure reads "800 wide" instead of a byte
// dump.
void PrintTo (const Expected& e, std::ostream* os)
{
    *os << e.width << " wide";
}

// Rows scale the 800 row by z: at 600, z = 0.75, so the Decay knob's x of 18 becomes 13.5 and
// rounds to 14. At 1120 the text box's 64 x 16 becomes 89.6 x 22.4, and truncation gives 89 x 22.
// Heights add the scaled panel extent to the closed height: 350 + 150 = 500 at 800, and 700 + 300
// = 1000 at 1600.
const Expected expected[] = {
    {600,
     {14, 34, 90, 72},
     {14, 106, 90, 15},
     {303, 34, 90, 72},
     {303, 106, 90, 15},
     {510, 145, 77, 72},
     {510, 217, 77, 15},
     {14, 145, 77, 72},
     {14, 217, 77, 15},
     {373, 104, 20, 20},
     {70, 215, 20, 20},
     {13, 215, 20, 20},
     {235, 215, 20, 20},
     {401, 215, 20, 20},
     {344, 215, 20, 20},
     {48, 12},
     {477, 8, 112, 15},
     {420, 8, 18, 15},
     {438, 8, 15, 15},
     {453, 8, 18, 15},
     {225, 8, 150, 15},
     {350, 3, 240, 24},
     {13, 241, 51, 13},
     {274, 241, 51, 13},
     {557, 234, 28, 28},
     {532, 234, 24, 28},
     {10, 265, 580, 99},
     {10, 265, 580, 137},
     {263, 375, 413, 375},
     31,
     {10, 10, 10}},
    {800,
     {18, 46, 121, 96},
     {18, 142, 121, 20},
     {404, 46, 121, 96},
     {404, 142, 121, 20},
     {680, 194, 102, 96},
     {680, 290, 102, 20},
     {18, 194, 102, 96},
     {18, 290, 102, 20},
     {500, 140, 24, 24},
     {96, 288, 24, 24},
     {18, 288, 24, 24},
     {316, 288, 24, 24},
     {537, 288, 24, 24},
     {459, 288, 24, 24},
     {64, 16},
     {636, 11, 150, 20},
     {560, 11, 24, 20},
     {584, 11, 20, 20},
     {604, 11, 24, 20},
     {300, 11, 200, 20},
     {466, 5, 320, 32},
     {18, 323, 68, 18},
     {366, 323, 68, 18},
     {742, 313, 38, 38},
     {708, 313, 32, 38},
     {14, 354, 772, 132},
     {14, 354, 772, 182},
     {350, 500, 550, 500},
     42,
     {14, 14, 14}},
    {1120,
     {25, 64, 169, 134},
     {25, 199, 169, 28},
     {566, 64, 169, 134},
     {566, 199, 169, 28},
     {952, 272, 143, 134},
     {952, 406, 143, 28},
     {25, 272, 143, 134},
     {25, 406, 143, 28},
     {701, 196, 33, 33},
     {135, 404, 33, 33},
     {25, 404, 33, 33},
     {444, 404, 33, 33},
     {753, 404, 33, 33},
     {642, 404, 33, 33},
     {89, 22},
     {890, 15, 210, 28},
     {784, 15, 33, 28},
     {817, 15, 28, 28},
     {845, 15, 33, 28},
     {420, 15, 280, 28},
     {653, 7, 448, 44},
     {25, 452, 95, 25},
     {512, 452, 95, 25},
     {1039, 438, 53, 53},
     {993, 438, 44, 53},
     {19, 495, 1082, 186},
     {19, 495, 1082, 256},
     {490, 700, 770, 700},
     58,
     {19, 19, 19}},
    {1600,
     {36, 92, 241, 192},
     {36, 284, 241, 40},
     {808, 92, 241, 192},
     {808, 284, 241, 40},
     {1359, 388, 205, 192},
     {1359, 580, 205, 40},
     {36, 388, 205, 192},
     {36, 580, 205, 40},
     {1001, 280, 48, 48},
     {192, 576, 48, 48},
     {36, 576, 48, 48},
     {633, 576, 48, 48},
     {1074, 576, 48, 48},
     {918, 576, 48, 48},
     {128, 32},
     {1272, 22, 300, 40},
     {1120, 22, 48, 40},
     {1168, 22, 40, 40},
     {1208, 22, 48, 40},
     {600, 22, 400, 40},
     {932, 10, 640, 64},
     {36, 646, 136, 36},
     {732, 646, 136, 36},
     {1484, 626, 76, 76},
     {1416, 626, 64, 76},
     {28, 708, 1544, 264},
     {28, 708, 1544, 364},
     {700, 1000, 1100, 1000},
     84,
     {28, 28, 28}},

};

// Names one panel state for SCOPED_TRACE; its extents are in design units, since the 1600 row adds
// twice them to the closed height.
struct PanelState
{
    const char* name;
    PanelExtents extents;
};

// Noise, Pulse and Duck each open on their own, with the extent that heights expects.
const PanelState states[] = {
    {"closed", {0, 0, 0}}, {"noise", {150, 0, 0}}, {"pulse", {0, 200, 0}}, {"duck", {0, 0, 150}}};

// An empty fixture; TestWithParam only supplies GetParam for each row of expected.
class LayoutTable : public ::testing::TestWithParam<Expected>
{
};

TEST_P (LayoutTable, UpperAreaMatchesTheDesignRules)
{
    const auto& e = GetParam();
    // An empty extents value means all panels closed, matching heights[0].
    const auto l = computeEditorLayout (e.width, {});
    // Index 0 is checked as Decay and index 3 as Pre-delay; the other main knobs are only covered
    // by the column test.
    EXPECT_EQ (l.mainKnobs[0].knobBounds(), e.decayKnob);
    EXPECT_EQ (l.mainKnobs[0].labelBounds(), e.decayLabel);
    EXPECT_EQ (l.mainKnobs[3].knobBounds(), e.preDelayKnob);
    EXPECT_EQ (l.mainKnobs[3].labelBounds(), e.preDelayLabel);
    EXPECT_EQ (l.lower (LowerKnob::highCut).knobBounds(), e.highCutKnob);
    EXPECT_EQ (l.lower (LowerKnob::highCut).labelBounds(), e.highCutLabel);
    EXPECT_EQ (l.lower (LowerKnob::noise).knobBounds(), e.noiseKnob);
    EXPECT_EQ (l.lower (LowerKnob::noise).labelBounds(), e.noiseLabel);
    EXPECT_EQ (l.preDelaySyncButton, e.preDelaySync);
    EXPECT_EQ (l.noisePanelButton, e.noisePlus);
    EXPECT_EQ (l.noiseSelfOscButton, e.selfOsc);
    EXPECT_EQ (l.wobblePanelButton, e.pulsePlus);
    EXPECT_EQ (l.duckPanelButton, e.duckPlus);
    EXPECT_EQ (l.duckSidechainButton, e.sidechainLink);
    EXPECT_EQ (l.textBoxSize, e.textBox);
    EXPECT_EQ (l.reverbModeBox, e.reverbMode);
    EXPECT_EQ (l.abButtonA, e.abA);
    EXPECT_EQ (l.abCopyButton, e.abCopy);
    EXPECT_EQ (l.abButtonB, e.abB);
    EXPECT_EQ (l.presetSelector, e.presetSelector);
    EXPECT_EQ (l.presetsCaption, e.presetsCaption);
    EXPECT_EQ (l.panicButton, e.panic);
    EXPECT_EQ (l.bypassButton, e.bypass);
    EXPECT_EQ (l.outputKnob, e.output);
    EXPECT_EQ (l.outputLabel, e.outputLabel);
    EXPECT_EQ (l.noisePanel, e.noiseAndDuckPanel);
    // Noise and Duck share one rectangle in every row, so one field holds both.
    EXPECT_EQ (l.duckPanel, e.noiseAndDuckPanel);
    EXPECT_EQ (l.wobblePanel, e.pulsePanel);
    EXPECT_EQ (l.titleX, e.title[0]);
    EXPECT_EQ (l.titleY, e.title[1]);
    EXPECT_EQ (l.titleHeight, e.title[2]);
}

TEST_P (LayoutTable, EachPanelStateSetsHeightAndBrowser)
{
    const auto& e = GetParam();
    for (size_t s = 0; s < std::size (states); ++s)
    {
        SCOPED_TRACE (states[s].name);
        const auto l = computeEditorLayout (e.width, states[s].extents);
        EXPECT_EQ (l.height, e.heights[s]);
        // expectedEditorHeight takes only the summed extent, yet must give the same height as the
        // full layout; the two paths have to stay in step.
        EXPECT_EQ (expectedEditorHeight (e.width, states[s].extents.total()), e.heights[s]);
        // The browser spans the full width from browserTop to the bottom, so it grows by exactly
        // the opened panel's extent.
        EXPECT_EQ (l.presetBrowser, R (0, e.browserTop, e.width, e.heights[s] - e.browserTop));
        // The side panels sit below the upper area whether open or not.
        EXPECT_EQ (l.noisePanel, e.noiseAndDuckPanel);
        EXPECT_EQ (l.wobblePanel, e.pulsePanel);
    }
}

// gtest names must be alphanumeric, so each instance is named "w" plus its width, for example
// w800.
INSTANTIATE_TEST_SUITE_P (Widths, LayoutTable, ::testing::ValuesIn (expected),
                          [] (const auto& p) { return "w" + std::to_string (p.param.width); });

// Every knob keeps a usable text box and every small button a usable size,
// however small the window gets.
TEST (Layout, SmallestWindowKeepsMinimumSizes)
{
    // 600 is the narrowest table row; its text box is 48 x 12, which already meets the floor.
    const auto l = computeEditorLayout (600, {});
    EXPECT_GE (l.textBoxSize.x, 40);
    EXPECT_GE (l.textBoxSize.y, 12);
    EXPECT_EQ (l.smallButtonSide, 20);
    EXPECT_EQ (l.outputKnob.getWidth(), 28);
    // At 100 wide the scaled sizes would fall below the floors, so each is clamped to exactly 40 x
    // 12, 20 and 28.
    const auto tiny = computeEditorLayout (100, {});
    EXPECT_EQ (tiny.textBoxSize, juce::Point<int> (40, 12));
    EXPECT_EQ (tiny.smallButtonSide, 20);
    EXPECT_EQ (tiny.outputKnob.getWidth(), 28);
}

// Columns tile the inner width with no gap or overlap: row 1 in sixths,
// row 2 in sevenths, each cell inset 4 units.
TEST (Layout, ColumnsTileTheInnerWidth)
{
    // 1000 is not in the table; the tiling rule must hold at any width.
    for (int width : {600, 1000, 1600})
    {
        const auto l = computeEditorLayout (width, {});
        const auto z = l.zoom;
        // Adjacent knob x positions must differ by one sixth of the inner width within 1e-3, so
        // rounding error cannot pile up across the row.
        for (size_t k = 0; k + 1 < l.mainKnobs.size(); ++k)
            EXPECT_NEAR (l.mainKnobs[k + 1].knob.getX() - l.mainKnobs[k].knob.getX(), l.innerWidth / 6.0f,
                         1e-3f);
        for (size_t k = 0; k + 1 < l.lowerKnobs.size(); ++k)
            EXPECT_NEAR (l.lowerKnobs[k + 1].knob.getX() - l.lowerKnobs[k].knob.getX(), l.innerWidth / 7.0f,
                         1e-3f);
        // The last lower knob's right edge plus its 4-unit inset must reach innerRight, leaving no
        // leftover strip.
        EXPECT_NEAR (l.lowerKnobs.back().knob.getRight() + 4.0f * z, l.innerRight, 1e-3f);
    }
}
} // namespace
