#include "menu/layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lorv {
namespace {

// 800 x 600 screen, logo 204 x 64 at the top, 15 twips per pixel.
LayoutInput Example(std::vector<int> heights, int gap, FrameAllowance allowance = 240) {
    LayoutInput in;
    in.tx = in.ty = 15;
    in.screenWidth = 12000;
    in.screenHeight = 9000;
    in.pictureTop = 0;
    in.pictureWidth = 3060;
    in.pictureHeight = 960;
    in.heights = std::move(heights);
    in.gap = gap;
    in.frameAllowance = allowance;
    return in;
}

TEST(Layout, WorkedExample) {
    // The first top is 960 + 4 px (60) = 1020. Each next top adds the height above and the gap:
    // 1020 + 375 + 60 = 1455, then 1890. The last bottom is 2340, so the window is 2340 + 240 + 90
    // = 2670 high and starts at (9000 - 2670) / 2 = 3165. Across, 3060 + 120 = 3180 leaves (12000
    // - 3180) / 2 = 4410.
    const LayoutResult r = LayoutMenuWindow(Example({25, 25, 30}, 4));
    EXPECT_EQ(r.picture, (Rect{15, 0, 3060, 960}));
    ASSERT_EQ(r.buttons.size(), 3u);
    EXPECT_EQ(r.buttons[0], (Rect{15, 1020, 3060, 375}));
    EXPECT_EQ(r.buttons[1], (Rect{15, 1455, 3060, 375}));
    EXPECT_EQ(r.buttons[2], (Rect{15, 1890, 3060, 450}));
    EXPECT_EQ(r.window, (Rect{4410, 3165, 3180, 2670}));
}

struct ColumnCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<int> heights;
    int gap;
    std::vector<double> tops;  // twips
    double windowHeight;
};

class Column : public testing::TestWithParam<ColumnCase> {};

TEST_P(Column, StacksButtonsUnderTheLogo) {
    const ColumnCase& c = GetParam();
    const LayoutResult r = LayoutMenuWindow(Example(c.heights, c.gap));
    ASSERT_EQ(r.buttons.size(), c.tops.size());
    for (size_t i = 0; i < c.tops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.buttons[i].top, c.tops[i]);
        EXPECT_EQ(r.buttons[i].left, 15);
        EXPECT_EQ(r.buttons[i].width, 3060);
        EXPECT_EQ(r.buttons[i].height, std::max(c.heights[i], 0) * 15.0);
    }
    EXPECT_EQ(r.window.height, c.windowHeight);
}

// Window height: last bottom + frame allowance (240) + 6 px (90).
INSTANTIATE_TEST_SUITE_P(Layout, Column, testing::Values(
    ColumnCase{"OneButtonIgnoresGap", {25}, 9, {1020}, 1020 + 375 + 330},
    ColumnCase{"GapZeroButtonsTouch", {25, 30}, 0, {1020, 1395}, 1395 + 450 + 330},
    ColumnCase{"ZeroHeightTakesOnlyTheGap", {25, 0, 25}, 4, {1020, 1455, 1515}, 1515 + 375 + 330},
    ColumnCase{"NegativeGapOverlaps", {25, 25}, -1, {1020, 1380}, 1380 + 375 + 330},
    ColumnCase{"NegativeHeightTakesNothing", {-5, 25}, 4, {1020, 1080}, 1080 + 375 + 330}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST(Layout, OddDifferenceCentresOnHalfPixels) {
    // The 15 extra twips make the window 2685 high; (9000 - 2685) / 2 = 3157.5 is 210.5 pixels and
    // must come back unrounded.
    const LayoutResult r = LayoutMenuWindow(Example({25, 25, 30}, 4, 255));
    EXPECT_EQ(r.window.top, 3157.5);
}

TEST(Layout, TallMenuIsNotClampedToTheScreen) {
    // The buttons alone take 20 * 100 * 15 = 30000 twips, the window 31350, so its top is -11175.
    const LayoutResult r = LayoutMenuWindow(Example(std::vector<int>(20, 100), 0));
    EXPECT_LT(r.window.top, 0);
    EXPECT_EQ(r.window.top, (9000 - r.window.height) / 2);
}

TEST(Layout, WiderLogoWidensEveryButtonAndTheWindow) {
    LayoutInput in = Example({25, 25}, 4);
    in.pictureWidth = 6000;
    const LayoutResult r = LayoutMenuWindow(in);
    for (const Rect& b : r.buttons) EXPECT_EQ(b.width, 6000);
    EXPECT_EQ(r.window.width, 6000 + 8 * 15);
}

// What lies across depends on tx alone and what lies down on ty alone: a
// change of one leaves the other direction's values as they were.
TEST(Layout, HorizontalTermsUseTxAndVerticalTermsTy) {
    const LayoutResult base = LayoutMenuWindow(Example({25, 30}, 4));
    LayoutInput wider = Example({25, 30}, 4);
    // The width becomes 3060 + 8 * 12 = 3156 instead of 3180.
    wider.tx = 12;
    LayoutInput taller = Example({25, 30}, 4);
    taller.ty = 20;
    const LayoutResult across = LayoutMenuWindow(wider), down = LayoutMenuWindow(taller);
    EXPECT_NE(across.window.width, base.window.width);
    EXPECT_NE(down.window.height, base.window.height);
    const auto vertical = [](const Rect& r) { return std::make_pair(r.top, r.height); };
    const auto horizontal = [](const Rect& r) { return std::make_pair(r.left, r.width); };
    EXPECT_EQ(vertical(across.window), vertical(base.window));
    EXPECT_EQ(horizontal(down.window), horizontal(base.window));
    for (size_t i = 0; i < base.buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vertical(across.buttons[i]), vertical(base.buttons[i]));
        EXPECT_EQ(horizontal(down.buttons[i]), horizontal(base.buttons[i]));
    }
}

// Properties for any count: with a gap of 0 or more no button lies over the one
// above; one more button leaves those above where they were and makes the
// window taller by its height and the gap, in whole pixels.
TEST(Layout, EachButtonAddsItsHeightAndTheGap) {
    for (int gap : {0, 1, 20}) {
        std::vector<int> heights;
        // Holds the layout with n - 1 buttons at the start of each round.
        LayoutResult before = LayoutMenuWindow(Example({10}, gap));
        for (int n = 2; n <= 20; ++n) {
            SCOPED_TRACE(testing::Message() << n << " buttons, gap " << gap);
            heights = {};
            // Reads as 10 + ((i * 7) % 40), so button 6 gets 12. A height depends on i alone,
            // which keeps each shorter list a prefix of the next; the comparison with before needs
            // that.
            for (int i = 0; i < n; ++i) heights.push_back(i == 0 ? 10 : 10 + i * 7 % 40);
            const LayoutResult r = LayoutMenuWindow(Example(heights, gap));
            for (int i = 0; i + 1 < n; ++i) EXPECT_EQ(r.buttons[i], before.buttons[i]);
            const Rect& above = r.buttons[n - 2];
            EXPECT_GE(r.buttons[n - 1].top, above.top + above.height);
            // From one button to two with gap 1 this is (17 + 1) * 15 = 270.
            EXPECT_EQ(r.window.height - before.window.height, (heights.back() + gap) * 15.0);
            before = r;
        }
    }
}

}  // namespace
}  // namespace lorv
