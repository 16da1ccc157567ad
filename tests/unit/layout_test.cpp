#include "menu/layout.h"

#include <gtest/gtest.h>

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
    const LayoutResult r = LayoutMenuWindow(Example({25, 25, 30}, 4));
    EXPECT_EQ(r.picture, (Rect{15, 0, 3060, 960}));
    ASSERT_EQ(r.buttons.size(), 3u);
    EXPECT_EQ(r.buttons[0], (Rect{15, 1020, 3060, 375}));
    EXPECT_EQ(r.buttons[1], (Rect{15, 1455, 3060, 375}));
    EXPECT_EQ(r.buttons[2], (Rect{15, 1890, 3060, 450}));
    EXPECT_EQ(r.window, (Rect{4410, 3165, 3180, 2670}));
}

struct ColumnCase {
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
        EXPECT_EQ(r.buttons[i].height, c.heights[i] * 15.0);
    }
    EXPECT_EQ(r.window.height, c.windowHeight);
}

// Window height: last bottom + frame allowance (240) + 6 px (90).
INSTANTIATE_TEST_SUITE_P(Layout, Column, testing::Values(
    ColumnCase{"OneButtonIgnoresGap", {25}, 9, {1020}, 1020 + 375 + 330},
    ColumnCase{"GapZeroButtonsTouch", {25, 30}, 0, {1020, 1395}, 1395 + 450 + 330},
    ColumnCase{"ZeroHeightTakesOnlyTheGap", {25, 0, 25}, 4, {1020, 1455, 1515}, 1515 + 375 + 330},
    ColumnCase{"NegativeGapOverlaps", {25, 25}, -1, {1020, 1380}, 1380 + 375 + 330}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST(Layout, OddDifferenceCentresOnHalfPixels) {
    const LayoutResult r = LayoutMenuWindow(Example({25, 25, 30}, 4, 255));
    EXPECT_EQ(r.window.top, 3157.5);
}

TEST(Layout, TallMenuIsNotClampedToTheScreen) {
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

TEST(Layout, HorizontalTermsUseTxAndVerticalTermsTy) {
    LayoutInput in = Example({25, 25}, 4, 0);
    in.tx = 12;
    in.ty = 20;
    const LayoutResult r = LayoutMenuWindow(in);
    EXPECT_EQ(r.picture.left, 12);
    EXPECT_EQ(r.buttons[0].left, 12);
    EXPECT_EQ(r.window.width, 3060 + 8 * 12);
    EXPECT_EQ(r.buttons[0].top, 960 + 4 * 20);
    EXPECT_EQ(r.buttons[1].top, 960 + 80 + 25 * 20 + 4 * 20);
    EXPECT_EQ(r.window.height, r.buttons[1].top + 25 * 20 + 6 * 20);
}

// Property: with a gap of 0 or more, every button lies inside the client area,
// which ends frame allowance + 6 px above the window's bottom less the caption and frame.
TEST(Layout, ButtonsStayInsideTheWindowForAnyCount) {
    for (int n = 1; n <= 20; ++n) {
        for (int gap : {0, 1, 20}) {
            SCOPED_TRACE(testing::Message() << n << " buttons, gap " << gap);
            std::vector<int> heights;
            for (int i = 0; i < n; ++i) heights.push_back(10 + i * 7 % 40);
            const LayoutResult r = LayoutMenuWindow(Example(heights, gap));
            const Rect& last = r.buttons.back();
            EXPECT_EQ(r.window.height, last.top + last.height + 240 + 90);
            for (size_t i = 1; i < r.buttons.size(); ++i)
                EXPECT_GE(r.buttons[i].top, r.buttons[i - 1].top + r.buttons[i - 1].height);
            EXPECT_LE(r.buttons[0].left + r.buttons[0].width, r.window.width);
        }
    }
}

}  // namespace
}  // namespace lorv
