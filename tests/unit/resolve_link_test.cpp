/*
 * Checks how the text of a menu link is sorted into exit, sub-menu or shell target, and which
 * target and directory come out of it. Tables of links run through one parameterised test that
 * compares the whole result, so kind, form, target and directory must all fit. Further tests take
 * the steps that follow for a shell target: which length limit applies, how its length is counted,
 * and whether it names a menu that would be opened as a plain file.
 */
#include "menu/resolve_link.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lorv {

// Lets a failed comparison print both results in words; GoogleTest finds it through the type's
// namespace.
void PrintTo(const ResolvedLink& r, std::ostream* os) {
    // Both arrays are indexed by enumerator value, so their order must be that of LinkKind and
    // LinkForm. An enumerator added without its name here would print a wrong word or read past
    // the end.
    const char* kinds[] = {"Exit", "SubMenu", "Shell"};
    const char* forms[] = {"EndsMenu", "SubMenu", "ProgramFolder", "ProgramDrive", "Network", "Drive", "Address", "Other"};
    *os << kinds[static_cast<int>(r.kind)] << " " << forms[static_cast<int>(r.form)] << " target=\"" << r.target << "\" directory=\""
        << r.directory << "\"";
}

namespace {

struct LinkCase {
    const char* name;
    // Given without a closing backslash; the expected results show it being added where it is
    // needed.
    const char* programDirectory;
    const char* link;
    ResolvedLink expected;
};

// The suites below have no name generator, so their tests are numbered. This output is what ties a
// number to its case.
std::ostream& operator<<(std::ostream& os, const LinkCase& c) { return os << c.name; }

class Resolve : public testing::TestWithParam<LinkCase> {};

TEST_P(Resolve, Classifies) {
    const LinkCase& c = GetParam();
    // One comparison covers all fields; the link is added because the printed results show the
    // target, which may differ from it.
    EXPECT_EQ(ResolveLink(c.link, c.programDirectory), c.expected) << "link: " << c.link;
}

constexpr auto kShell = LinkKind::Shell;
// An empty link ends the menu and has neither target nor directory.
const ResolvedLink kExit{LinkKind::Exit, LinkForm::EndsMenu, "", ""};
// A sub-menu keeps its link as written, capitals included, and has no directory.
ResolvedLink Sub(const char* link) { return {LinkKind::SubMenu, LinkForm::SubMenu, link, ""}; }
constexpr auto kFolder = LinkForm::ProgramFolder;
constexpr auto kDrive = LinkForm::ProgramDrive;
constexpr auto kNet = LinkForm::Network;
constexpr auto kNamed = LinkForm::Drive;
constexpr auto kAddress = LinkForm::Address;
constexpr auto kOther = LinkForm::Other;

// A leading "%" stands for the program directory and a backslash: "%docs\intro.htm" in E:\MENU
// becomes E:\MENU\docs\intro.htm. One leading backslash puts the program's drive in front. The
// directory is the target up to and including its last slash of either kind, and is empty if there
// is none. A bare name that begins with "lorv" and ends with "ini" is a sub-menu; the "%" rule
// comes first, so "%lorvsub.ini" goes to the shell.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, Resolve, testing::Values(
    LinkCase{"PercentBelowProgram", "E:\\MENU", "%docs\\intro.htm",
             {kShell, kFolder, "E:\\MENU\\docs\\intro.htm", "E:\\MENU\\docs\\"}},
    LinkCase{"PercentAloneIsProgramDirectory", "E:\\MENU", "%", {kShell, kFolder, "E:\\MENU\\", "E:\\MENU\\"}},
    LinkCase{"LeadingBackslashGetsDrive", "E:\\MENU", "\\setup\\setup.exe",
             {kShell, kDrive, "E:\\setup\\setup.exe", "E:\\setup\\"}},
    LinkCase{"FullPathUnchanged", "E:\\MENU", "C:\\dir\\doc.txt", {kShell, kNamed, "C:\\dir\\doc.txt", "C:\\dir\\"}},
    LinkCase{"InternetAddress", "E:\\MENU", "http://example.org/docs/page.htm",
             {kShell, kAddress, "http://example.org/docs/page.htm", "http://example.org/docs/"}},
    LinkCase{"BareNameNoDirectory", "E:\\MENU", "readme.txt", {kShell, kOther, "readme.txt", ""}},
    LinkCase{"LeadingSlashGetsNoDrive", "E:\\MENU", "/docs/a.pdf", {kShell, kOther, "/docs/a.pdf", "/docs/"}},
    LinkCase{"SubMenu", "E:\\MENU", "lorvsub.ini", Sub("lorvsub.ini")},
    LinkCase{"SubMenuUpperCase", "E:\\MENU", "LORVX.INI", Sub("LORVX.INI")},
    LinkCase{"PercentSubMenuIsShell", "E:\\MENU", "%lorvsub.ini",
             {kShell, kFolder, "E:\\MENU\\lorvsub.ini", "E:\\MENU\\"}},
    LinkCase{"SubMenuWithPathIsShell", "E:\\MENU", "sub\\lorvsub.ini", {kShell, kOther, "sub\\lorvsub.ini", "sub\\"}},
    LinkCase{"EmptyIsExit", "E:\\MENU", "", kExit}));

// Holds the borders of those rules. The text after "%" is joined as it stands, so "%\a.txt" yields
// two backslashes. Two leading backslashes mean a network path and are left unchanged, where one
// would get the drive. "lorvini" is the shortest sub-menu name, with nothing between its two
// parts, and a trailing blank is enough to make a name no sub-menu.
INSTANTIATE_TEST_SUITE_P(EdgeCases, Resolve, testing::Values(
    LinkCase{"PercentShortDirectory", "E:\\M", "%a.txt", {kShell, kFolder, "E:\\M\\a.txt", "E:\\M\\"}},
    LinkCase{"PercentLongDirectory", "E:\\CD\\MENU\\DISK1", "%a.txt",
             {kShell, kFolder, "E:\\CD\\MENU\\DISK1\\a.txt", "E:\\CD\\MENU\\DISK1\\"}},
    LinkCase{"PercentBackslashNotTidied", "E:\\MENU", "%\\a.txt", {kShell, kFolder, "E:\\MENU\\\\a.txt", "E:\\MENU\\\\"}},
    LinkCase{"PercentOnlyFirstCharacter", "E:\\MENU", "a%b\\c", {kShell, kOther, "a%b\\c", "a%b\\"}},
    LinkCase{"PercentOnShareKeepsTheServer", "\\\\srv\\cd\\menu", "%a.txt",
             {kShell, kFolder, "\\\\srv\\cd\\menu\\a.txt", "\\\\srv\\cd\\menu\\"}},
    LinkCase{"PercentOnShareIsNoSubMenu", "\\\\lorv\\cd", "%x.ini",
             {kShell, kFolder, "\\\\lorv\\cd\\x.ini", "\\\\lorv\\cd\\"}},
    // On a share the share is the root: "\\srv\cd" stands where a drive would.
    LinkCase{"ShareBackslashLink", "\\\\srv\\cd\\menu", "\\a\\b.txt",
             {kShell, kDrive, "\\\\srv\\cd\\a\\b.txt", "\\\\srv\\cd\\a\\"}},
    LinkCase{"ShareRootBackslashLink", "\\\\srv\\cd", "\\a.txt", {kShell, kDrive, "\\\\srv\\cd\\a.txt", "\\\\srv\\cd\\"}},
    LinkCase{"MixedSlashesBackLast", "E:\\MENU", "C:\\dir/sub\\x.txt", {kShell, kNamed, "C:\\dir/sub\\x.txt", "C:\\dir/sub\\"}},
    LinkCase{"MixedSlashesForwardLast", "E:\\MENU", "C:\\dir\\sub/x.txt", {kShell, kNamed, "C:\\dir\\sub/x.txt", "C:\\dir\\sub/"}},
    LinkCase{"SubMenuMixedCase", "E:\\MENU", "Lorvx.Ini", Sub("Lorvx.Ini")},
    LinkCase{"SubMenuShortest", "E:\\MENU", "lorvini", Sub("lorvini")},
    LinkCase{"SubMenuTrailingBlankIsShell", "E:\\MENU", "lorvx.ini ", {kShell, kOther, "lorvx.ini ", ""}},
    LinkCase{"SubMenuBackslashIsShell", "E:\\MENU", "\\lorvx.ini", {kShell, kDrive, "E:\\lorvx.ini", "E:\\"}},
    LinkCase{"SubMenuDotAfterLorv", "E:\\MENU", "lorv.ini", Sub("lorv.ini")},
    LinkCase{"LorvAloneIsShell", "E:\\MENU", "lorv", {kShell, kOther, "lorv", ""}},
    // A sub-menu comes from the program directory only: a folder in the name,
    // or ".." through one, makes it a file for the shell.
    LinkCase{"SubMenuClimbingOutIsShell", "E:\\MENU", "lorvx\\..\\..\\..\\outside.ini",
             {kShell, kOther, "lorvx\\..\\..\\..\\outside.ini", "lorvx\\..\\..\\..\\"}},
    LinkCase{"SubMenuInAFolderIsShell", "E:\\MENU", "lorvdir/sub.ini", {kShell, kOther, "lorvdir/sub.ini", "lorvdir/"}},
    LinkCase{"SubMenuDotsInTheNameStays", "E:\\MENU", "lorv..ini", Sub("lorv..ini")},
    LinkCase{"SingleBlankIsShell", "E:\\MENU", " ", {kShell, kOther, " ", ""}},
    LinkCase{"NetworkPathUnchanged", "E:\\MENU", "\\\\server\\share\\doc.pdf",
             {kShell, kNet, "\\\\server\\share\\doc.pdf", "\\\\server\\share\\"}},
    LinkCase{"NetworkServerAlone", "E:\\MENU", "\\\\server", {kShell, kNet, "\\\\server", "\\\\"}},
    LinkCase{"NetworkPathFromShare", "\\\\srv\\cd\\menu", "\\\\other\\x.txt",
             {kShell, kNet, "\\\\other\\x.txt", "\\\\other\\"}}));

// What counts as an address, with its longer limit; everything else is a path.
TEST(ShellTargetLimit, AddressesHaveASchemeOfTwoOrMoreLetters) {
    // A scheme starts with a letter, so "1a:x" is a path, and one letter before the colon is a
    // drive. In "dir\a:b" a backslash comes before the colon, which rules out a scheme too. The
    // empty target gets the path limit.
    const struct {
        const char* target;
        size_t limit;
    } cases[] = {
        {"http://example.org/a.htm", kMaxAddressTarget},
        {"mailto:someone@example.org", kMaxAddressTarget},
        {"ms-help:x", kMaxAddressTarget},
        {"C:\\dir\\doc.txt", kMaxPathTarget},
        {"\\\\server\\share\\doc.pdf", kMaxPathTarget},
        {"readme.txt", kMaxPathTarget},
        {"1a:x", kMaxPathTarget},
        {"dir\\a:b", kMaxPathTarget},
        {"", kMaxPathTarget},
    };
    for (const auto& c : cases) EXPECT_EQ(ShellTargetLimit(c.target), c.limit) << c.target;
}

// A link that names an .ini file but is no sub-menu: the shell opens it in Notepad.
TEST(OpensMenuAsFile, ShellLinksNamingAnIniFile) {
    // Blanks and dots at the end do not hide the ending, as Windows drops them from file names:
    // "EXTRAS.INI. " still counts. The ending must be that of the last part, so "extras.ini\x"
    // does not count, nor does an address or a real sub-menu.
    const struct {
        const char* link;
        bool opensMenuAsFile;
    } cases[] = {
        {"extras.ini", true},      {"extras.ini ", true},   {"EXTRAS.INI. ", true},
        {"%lorvmore.ini", true},   {"sub\\lorvsub.ini", true}, {"\\\\srv\\menu.ini", true},
        {"lorvsub.ini", false},    {"https://example.org/a.ini", false}, {"readme.txt", false},
        {"extras.ini\\x", false}, {"", false},
    };
    // Each link goes through ResolveLink first, because the answer depends on its kind and form as
    // well as on its ending.
    for (const auto& c : cases)
        EXPECT_EQ(OpensMenuAsFile(ResolveLink(c.link, "E:\\MENU")), c.opensMenuAsFile) << c.link;
    // The scheme comes back in small letters, so callers can compare it directly; a drive letter
    // gives an empty string.
    EXPECT_EQ(AddressScheme("HTTPS://example.org/"), "https");
    EXPECT_EQ(AddressScheme("C:\\x"), "");
}

// The limits count what the shell is handed, UTF-16 units: a Cyrillic path of
// 259 letters is 518 bytes of UTF-8 and still opens.
TEST(ShellTargetTooLong, CountsCharactersNotBytes) {
    // Repeats a whole piece, since a letter outside ASCII is several bytes in UTF-8 and the string
    // constructor can repeat just one.
    const auto repeat = [](const std::string& piece, size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += piece;
        return s;
    };
    const struct {
        std::string target;
        bool tooLong;
    } cases[] = {
        {"C:\\" + repeat("a", kMaxPathTarget - 3), false},
        {"C:\\" + repeat("a", kMaxPathTarget - 2), true},
        {"C:\\" + repeat("я", kMaxPathTarget - 3), false},
        {"C:\\" + repeat("я", kMaxPathTarget - 2), true},
        {"C:\\" + repeat("日", kMaxPathTarget - 3), false},
        // Outside the BMP a character takes two units.
        {"C:\\" + repeat("\U0001F600", (kMaxPathTarget - 3) / 2), false},
        {"C:\\" + repeat("\U0001F600", (kMaxPathTarget - 3) / 2 + 1), true},
        {"http://x/" + repeat("ü", kMaxAddressTarget - 9), false},
        {"http://x/" + repeat("ü", kMaxAddressTarget - 8), true},
    };
    // On failure the counted length is printed, which tells a wrong count from a wrong limit.
    for (const auto& c : cases)
        EXPECT_EQ(ShellTargetTooLong(c.target), c.tooLong) << ShellTargetLength(c.target) << " units";
}

// Names in any script, in UTF-8: the same rules; "lorv" and "ini" are matched
// on ASCII letters only.
INSTANTIATE_TEST_SUITE_P(Unicode, Resolve, testing::Values(
    LinkCase{"PercentInUnicodeFolder", "E:\\Jörg\\Меню", "%資料\\説明.txt",
             {kShell, kFolder, "E:\\Jörg\\Меню\\資料\\説明.txt", "E:\\Jörg\\Меню\\資料\\"}},
    LinkCase{"BackslashGetsDrive", "E:\\Меню", "\\Установка\\setup.exe",
             {kShell, kDrive, "E:\\Установка\\setup.exe", "E:\\Установка\\"}},
    LinkCase{"SubMenuUnicodeName", "E:\\MENU", "LORVподменю.INI", Sub("LORVподменю.INI")},
    LinkCase{"SubMenuOneUnicodeLetter", "E:\\MENU", "lorvЯini", Sub("lorvЯini")},
    LinkCase{"DottedCapitalIIsNotI", "E:\\MENU", "lorvx.\u0130NI", {kShell, kOther, "lorvx.\u0130NI", ""}},
    LinkCase{"FullwidthLettersAreNotLorv", "E:\\MENU", "\uFF4Corvx.ini", {kShell, kOther, "\uFF4Corvx.ini", ""}}));

}  // namespace
}  // namespace lorv
