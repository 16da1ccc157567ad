/*
 * Runs ParseFloor and ParseRoundEven over one table of texts, so that both accept the same input
 * and differ only in rounding. Text that is not a plain decimal number gives nullopt, not 0.
 */
#include "menu/numbers.h"

#include <gtest/gtest.h>

#include <optional>

namespace lorv {
namespace {

struct NumberCase {
    const char* text;
    // Rounds down, also below zero: -2.5 gives -3.
    std::optional<int> floor;
    // Rounds to the nearest whole number, halves to the even one: 30.5 gives 30 and 31.5 gives 32.
    std::optional<int> roundEven;
};

class NumberText : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, ConvertsAsTheMenuFilesNeed) {
    const NumberCase& c = GetParam();
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(ParseFloor(c.text), c.floor);
    EXPECT_EQ(ParseRoundEven(c.text), c.roundEven);
}

INSTANTIATE_TEST_SUITE_P(Menu, NumberText, testing::Values(
    NumberCase{"25", 25, 25},
    NumberCase{"25.9", 25, 26},
    NumberCase{"0.9", 0, 1},
    NumberCase{"2.7", 2, 3},
    NumberCase{"-2.5", -3, -2},
    NumberCase{"-0.5", -1, 0},
    NumberCase{"0.5", 0, 0},
    NumberCase{"1.5", 1, 2},
    NumberCase{"30.5", 30, 30},
    NumberCase{"31.5", 31, 32},
    NumberCase{"+4", 4, 4},
    NumberCase{" 7 ", 7, 7},
    NumberCase{"\t7", 7, 7},
    NumberCase{".5", 0, 0},
    NumberCase{"3.", 3, 3},
    NumberCase{"", std::nullopt, std::nullopt},
    NumberCase{" ", std::nullopt, std::nullopt},
    NumberCase{"-", std::nullopt, std::nullopt},
    NumberCase{".", std::nullopt, std::nullopt},
    NumberCase{"abc", std::nullopt, std::nullopt},
    NumberCase{"12px", std::nullopt, std::nullopt},
    NumberCase{"1e3", std::nullopt, std::nullopt},
    NumberCase{"1,5", std::nullopt, std::nullopt},
    NumberCase{"1 2", std::nullopt, std::nullopt},
    NumberCase{"--1", std::nullopt, std::nullopt},
    NumberCase{"99999999999999999999", std::nullopt, std::nullopt},
    NumberCase{"1000000000", 1000000000, 1000000000},
    NumberCase{"-1000000000", -1000000000, -1000000000},
    // Found by fuzzing: a fraction took the value past the limit, and the launcher
    // then read a gap of -1000000001 that it refuses once written back.
    NumberCase{"-1000000000.5", std::nullopt, std::nullopt},
    NumberCase{"1000000000.5", std::nullopt, std::nullopt}));

}  // namespace
}  // namespace lorv
