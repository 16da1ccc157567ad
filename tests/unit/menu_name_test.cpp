/*
 * Checks how a command-line argument becomes the name in the file-name box: MenuNameFromArgument
 * returns what follows the last backslash or colon, without enclosing quotes, and UnquoteArgument
 * removes such quotes alone. A path that ends in a separator gives an empty name, and a forward
 * slash does not separate.
 */
#include "editor/menu_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lorv {
namespace {

struct NameCase {
    const char* name;
    const char* argument;
    const char* shown;  // what the file-name box shows
};

// Lets GoogleTest print a case by its name in messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const NameCase& c) { return os << c.name; }

class MenuName : public testing::TestWithParam<NameCase> {};

TEST_P(MenuName, IsThePartAfterTheLastSeparator) {
    EXPECT_EQ(MenuNameFromArgument(GetParam().argument), GetParam().shown)
        << "argument: " << GetParam().argument;
}

INSTANTIATE_TEST_SUITE_P(Arguments, MenuName, testing::Values(
    NameCase{"FullPath", "C:\\menus\\cd1.ini", "cd1.ini"},
    NameCase{"DriveRelative", "D:cd1.ini", "cd1.ini"},
    NameCase{"RootRelative", "\\menus\\cd1.ini", "cd1.ini"},
    NameCase{"FolderOnly", "C:\\menus\\", ""},
    NameCase{"DriveOnly", "C:", ""},
    NameCase{"SlashIsOrdinary", "C:/menus/cd1.ini", "/menus/cd1.ini"},
    NameCase{"ColonAfterBackslash", "\\\\srv\\share\\x:y.ini", "y.ini"},
    NameCase{"BareName", "cd1.ini", "cd1.ini"},
    NameCase{"OneCharacter", "x", "x"},
    NameCase{"QuotedPathWithBlanks", "\"C:\\my menus\\cd 1.ini\"", "cd 1.ini"},
    NameCase{"QuotedBareName", "\"cd1.ini\"", "cd1.ini"},
    NameCase{"QuotedFolder", "\"C:\\menus\\\"", ""}));

// Quotes go only as a pair: a lone opening quote stays, and so does a single quote character,
// which cannot be both ends at once.
TEST(UnquoteArgument, DropsOnlyAnEnclosingPair) {
    EXPECT_EQ(UnquoteArgument("\"C:\\a b\\m.ini\""), "C:\\a b\\m.ini");
    EXPECT_EQ(UnquoteArgument("C:\\a b\\m.ini"), "C:\\a b\\m.ini");
    EXPECT_EQ(UnquoteArgument("\"C:\\m.ini"), "\"C:\\m.ini");
    EXPECT_EQ(UnquoteArgument("\"\""), "");
    EXPECT_EQ(UnquoteArgument("\""), "\"");
    EXPECT_EQ(UnquoteArgument(""), "");
}

}  // namespace
}  // namespace lorv
