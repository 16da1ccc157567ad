/*
 * Checks ReadShellLink on shortcut files that the samples' Shortcut builds in memory. The
 * parameterized suite takes well-formed shortcuts and compares the four strings read from each.
 * The last test spoils one good shortcut, by a patch or a cut at a time, and expects a refusal.
 * Its offsets follow the layout Shortcut writes, so a change there can move them.
 */
#include "menu/shell_link.h"
#include "tests/checker/sample_files.h"

#include <gtest/gtest.h>

namespace lorv {
namespace {

using samples::Shortcut;
using samples::ShortcutParts;

const CodePage1252 kWestern;

// Filled by position, and not in Shortcut's order, which has the share between path and relative
// path and a flag at the end. All four are strings, so two swapped values still compile.
struct Expected {
    std::string path, relative, working, arguments;
};

struct LinkCase {
    // Becomes the test's name in the suite below, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::string bytes;
    Expected expected;
};

class ReadsShortcut : public testing::TestWithParam<LinkCase> {};

TEST_P(ReadsShortcut, GivesTargetAndArguments) {
    const LinkCase& c = GetParam();
    const ShellLink link = ReadShellLink(c.bytes, kWestern);
    ASSERT_TRUE(link.read) << link.why;
    EXPECT_EQ(link.path, c.expected.path);
    EXPECT_EQ(link.relativePath, c.expected.relative);
    EXPECT_EQ(link.workingFolder, c.expected.working);
    EXPECT_EQ(link.arguments, c.expected.arguments);
}

// The flags are a little-endian 32-bit field at offset 20, so byte 21 holds bits 8 to 15 and 0x01
// there is 0x100. The OR leaves the other flags as they were.
std::string IgnoringLinkInfo(std::string bytes) {
    bytes[21] = static_cast<char>(bytes[21] | 0x01);  // flag 0x100
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, ReadsShortcut, testing::Values(
    LinkCase{"LocalPathWithArguments",
             Shortcut({"C:\\Windows\\System32\\cmd.exe", "", "", "C:\\Windows", "/c del *.*", true}),
             {"C:\\Windows\\System32\\cmd.exe", "", "C:\\Windows", "/c del *.*"}},
    LinkCase{"RelativePathOnly", Shortcut({"", "", "..\\setup\\setup.exe", "", "", true}), {"", "..\\setup\\setup.exe", "", ""}},
    LinkCase{"BothPaths", Shortcut({"E:\\work\\disc\\setup.exe", "", "..\\setup.exe", "", "/S", true}),
             {"E:\\work\\disc\\setup.exe", "..\\setup.exe", "", "/S"}},
    LinkCase{"NetworkShare", Shortcut({"tools\\x.exe", "\\\\srv\\share", "", "", "", true}), {"\\\\srv\\share\\tools\\x.exe", "", "", ""}},
    LinkCase{"AnsiStrings", Shortcut({"C:\\x.exe", "", "..\\x.exe", "", "-q", false}), {"C:\\x.exe", "..\\x.exe", "", "-q"}},
    // The link information is there but marked to be ignored.
    LinkCase{"LinkInfoIgnored", IgnoringLinkInfo(Shortcut({"C:\\x.exe", "", "x.exe", "", "", true})), {"", "x.exe", "", ""}},
    LinkCase{"ItemListOnly", Shortcut({}), {"", "", "", ""}}),
    [](const testing::TestParamInfo<LinkCase>& i) { return i.param.name; });

// Overwrites as many bytes as 'with' holds, so inside the file the size and later offsets stay the
// same.
std::string Patched(std::string bytes, size_t at, const std::string& with) { return bytes.replace(at, with.size(), with); }

// Every damage is refused whole: nothing of a damaged shortcut is given.
TEST(ReadShellLink, RefusesDamage) {
    const std::string good = Shortcut({"C:\\Tools\\x.exe", "", "..\\x.exe", "", "/S", true});
    // Past the header: the 2-byte item list size, its 2 bytes, then the link info's size.
    const size_t info = 76 + 4;
    // The text case has 100 bytes to get past the length check for the 76-byte header and fail on
    // its content. The string patch lands 10 bytes before the end: 4 bytes of extra data, 4 of
    // "/S" in UTF-16 and its 2-byte count, whose low byte goes from 2 to 255.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "it is shorter than a shortcut's header"},
        {"text", std::string(100, 'x'), "it is not a shortcut"},
        {"header size", Patched(good, 0, "\x4D"), "it is not a shortcut"},
        {"class", Patched(good, 4, "\x02"), "it is not a shortcut"},
        {"item list past the end", Patched(good, 76, "\xff\xff"), "its item list runs past its end"},
        {"link info past the end", Patched(good, info, "\xff\xff"), "its link information runs past its end"},
        {"link info header", Patched(good, info + 4, "\x20"), "its link information is damaged"},
        {"path offset outside", Patched(good, info + 16, "\xff"), "its link information is damaged"},
        // The block's last byte is the end of its last string.
        {"string without its end", Patched(good, info + static_cast<unsigned char>(good[info]) - 1, "x"),
         "its link information is damaged"},
        {"string past the end", Patched(good, good.size() - 4 - 6, "\xff"), "its strings run past its end"},
    };
    for (const auto& c : cases) {
        const ShellLink link = ReadShellLink(c.bytes, kWestern);
        EXPECT_FALSE(link.read) << c.name;
        EXPECT_EQ(link.why, c.why) << c.name;
        EXPECT_EQ(link.path + link.relativePath + link.arguments, "") << c.name;
    }
    // Cut anywhere before its strings end, it is damaged; the extra data after them is not read.
    for (size_t cut = 0; cut < good.size() - 4; ++cut)
        EXPECT_FALSE(ReadShellLink(good.substr(0, cut), kWestern).read) << cut;
    EXPECT_TRUE(ReadShellLink(good.substr(0, good.size() - 4), kWestern).read);
}

}  // namespace
}  // namespace lorv
