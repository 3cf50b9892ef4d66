#include "editor/presets/PresetBrowserGeometry.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

// Panel 1000 x 400 at scale 1: pad 16, inset (16, 16, 968, 368), right 984,
// bottom 384. TYPE at X = 984 - 72 - 4 = 908, SELF-OSC at Y = 908 - 72 = 836,
// REVERB at Z = 836 - 110 = 726. Header 24..44. Bottom bar from 344, buttons
// 24 high at 344 + 20 - 12 = 352. List from 24 + 20 + 2 = 46 to 344 - 12 = 332.
TEST (PresetBrowserGeometry, AtScaleOne)
{
    const auto g = computePresetBrowserGeometry (1000, 400, 1.0f);
    EXPECT_EQ (g.pad, 16);
    EXPECT_EQ (g.inset, R (16, 16, 968, 368));
    const std::pair<int, int> columns[] = {{16, 710}, {726, 110}, {836, 72}, {908, 72}};
    for (size_t c = 0; c < 4; ++c)
    {
        EXPECT_EQ (g.columns[c].x, columns[c].first) << c;
        EXPECT_EQ (g.columns[c].width, columns[c].second) << c;
    }
    EXPECT_EQ (g.header, R (16, 24, 968, 20));
    EXPECT_EQ (g.initButton, R (16, 352, 96, 24));
    EXPECT_EQ (g.saveAsButton, R (120, 352, 96, 24));
    EXPECT_EQ (g.folderButton, R (224, 352, 96, 24));
    EXPECT_EQ (g.closeButton, R (864, 352, 120, 24));
    EXPECT_EQ (g.list, R (16, 46, 968, 286));
}

// Scale 1.4 (the editor at 1120 wide): pad int(22.4) = 22, 72 -> 100,
// 4 -> 5, 110 -> 154, 8 -> 11, 20 -> 28, 2 -> 2, 40 -> 56, 24 -> 33,
// 96 -> 134, 120 -> 168, 12 -> 16. Panel 1120 x 432: right 1098, bottom 410.
// X = 1098 - 100 - 5 = 993, Y = 893, Z = 739. Bar top 354, buttons at
// 354 + 28 - 16 = 366. List from 22 + 11 + 28 + 2 = 63 to 354 - 16 = 338.
TEST (PresetBrowserGeometry, ScaledLengthsAreTruncatedOneByOne)
{
    const auto g = computePresetBrowserGeometry (1120, 432, 1.4f);
    EXPECT_EQ (g.inset, R (22, 22, 1076, 388));
    const std::pair<int, int> columns[] = {{22, 717}, {739, 154}, {893, 100}, {993, 100}};
    for (size_t c = 0; c < 4; ++c)
    {
        EXPECT_EQ (g.columns[c].x, columns[c].first) << c;
        EXPECT_EQ (g.columns[c].width, columns[c].second) << c;
    }
    EXPECT_EQ (g.header, R (22, 33, 1076, 28));
    EXPECT_EQ (g.saveAsButton, R (22 + 11 + 134, 366, 134, 33));
    EXPECT_EQ (g.folderButton, R (22 + 22 + 268, 366, 134, 33));
    EXPECT_EQ (g.closeButton, R (22 + 1076 - 168, 366, 168, 33));
    EXPECT_EQ (g.list, R (22, 63, 1076, 275));
}

TEST (PresetBrowserGeometry, TinyPanelsNeverGetNegativeSizes)
{
    const auto g = computePresetBrowserGeometry (20, 10, 1.0f);
    EXPECT_EQ (g.inset, R (16, 16, 0, 0));
    EXPECT_EQ (g.list.getHeight(), 0);
}

// The header band and the inset width take clicks; the margin right of TYPE
// counts as TYPE.
TEST (PresetBrowserGeometry, HeaderClicksFindTheirColumn)
{
    const auto g = computePresetBrowserGeometry (1000, 400, 1.0f);
    const struct
    {
        int x, y, column;
    } cases[] = {
        {16, 24, 0},  {725, 43, 0}, {726, 30, 1},  {835, 30, 1}, {836, 30, 2},  {907, 30, 2},  {908, 30, 3},
        {980, 30, 3}, {983, 30, 3}, {984, 30, -1}, {15, 30, -1}, {100, 23, -1}, {100, 44, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ (g.columnAt ({c.x, c.y}), c.column) << c.x << ", " << c.y;
}

TEST (PresetBrowserScale, FollowsTheZoomWithRowsAtLeast28High)
{
    const struct
    {
        float zoom, scale;
        int rowHeight;
    } cases[] = {
        {0.1f, 0.25f, 28}, {0.25f, 0.25f, 28}, {0.3f, 0.3f, 28}, {0.75f, 0.75f, 28},
        {0.9f, 0.9f, 28},  {1.4f, 1.4f, 44},   {1.5f, 1.5f, 48}, {2.0f, 2.0f, 64},
    };
    for (const auto& c : cases)
    {
        const auto look = presetBrowserScaleFor (c.zoom);
        EXPECT_EQ (look.scale, c.scale) << c.zoom;
        EXPECT_EQ (look.rowHeight, c.rowHeight) << c.zoom;
    }
}
} // namespace
