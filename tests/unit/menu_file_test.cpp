#include "editor/edited_menu.h"
#include "menu/menu_damage.h"
#include "menu/menu_reader.h"
#include "menu/menu_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace lorv {
namespace {

// Joins values with CR LF after each, as the editor writes them.
std::string Lines(std::initializer_list<const char*> values) {
    std::string out;
    for (const char* v : values) out += std::string(v) + "\r\n";
    return out;
}

// Gives each button its own caption, link and height (20, 21, ...), so a reader that mixes up
// entries or fields is noticed. The two reserved values differ as well, one of them empty.
MenuFile Menu(int buttons) {
    MenuFile m;
    m.caption = "My CD";
    m.logo = "logo.bmp";
    m.gap = 4;
    m.exitFlag = "1";
    m.reserved1 = "r1";
    m.reserved2 = "";
    for (int i = 0; i < buttons; ++i)
        m.buttons.push_back({"Button &" + std::to_string(i), "%file" + std::to_string(i) + ".txt",
                             std::to_string(20 + i)});
    return m;
}

LauncherReadResult Launcher(const std::string& text) { return ReadLauncherMenu(text); }

// The reader updates the menu it is given, so start supplies the values that remain where a line
// is not taken.
EditorMenu Editor(const std::string& text, EditorMenu start = {}) {
    ReadEditorMenu(text, start);
    return start;
}

TEST(MenuWriter, DefaultMenuIsElevenLines) {
    // Gap and exit flag are not set here and come out as 0. The count is 6 header lines + 3 for
    // the button + 2 empty ones = 11.
    MenuFile m;
    m.caption = "Lorvane";
    m.logo = "logo.bmp";
    m.buttons = {{"Blank Button", "", "25"}};
    EXPECT_EQ(WriteMenuFile(m), Lines({"Lorvane", "logo.bmp", "0", "0", "", "", "Blank Button", "", "25", "", ""}));
}

TEST(MenuWriter, WritesValuesUnchangedAndEndsWithThreeLineEnds) {
    MenuFile m = Menu(2);
    // The height is not a number and the caption has outer blanks: the writer neither checks nor
    // trims.
    m.buttons[0] = {" E&XIT ", "", "abc"};
    m.exitFlag = "2";
    const std::string text = WriteMenuFile(m);
    EXPECT_EQ(text, Lines({"My CD", "logo.bmp", "4", "2", "r1", "", " E&XIT ", "", "abc", "Button &1",
                           "%file1.txt", "21", "", ""}));
    // One line end closes the last height, the other two are the empty lines.
    EXPECT_EQ(text.substr(text.size() - 6), "\r\n\r\n\r\n");
}

TEST(MenuWriter, TwentyButtonsAreSixtyEightLines) {
    // 6 + 20 * 3 + 2 = 68.
    EXPECT_EQ(SplitMenuLines(WriteMenuFile(Menu(20))).size(), 68u);
}

// Both readers give back what the writer wrote, for every button count.
TEST(MenuRoundTrip, BothReadersReturnWhatWasWritten) {
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const MenuFile m = Menu(n);
        const std::string text = WriteMenuFile(m);

        const LauncherReadResult l = Launcher(text);
        ASSERT_EQ(l.status, LauncherReadStatus::Ok);
        EXPECT_TRUE(l.menu.terminated);
        MenuFile back = l.menu.file;
        back.reserved1 = m.reserved1;  // the launcher ignores the reserved lines
        back.reserved2 = m.reserved2;
        EXPECT_EQ(back, m);
        ASSERT_EQ(l.menu.heights.size(), static_cast<size_t>(n));
        EXPECT_EQ(l.menu.heights.back(), 20 + n - 1);

        const EditorMenu e = Editor(text);
        EXPECT_EQ(e.count, n);
        EXPECT_EQ(e.caption, m.caption);
        EXPECT_EQ(e.gap, 4);
        EXPECT_EQ(e.exitFlag, 1);
        EXPECT_EQ(e.reserved1, "r1");
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(e.captions[i], m.buttons[i].caption);
            EXPECT_EQ(e.links[i], m.buttons[i].link);
            EXPECT_EQ(e.heights[i], m.buttons[i].height);
        }
        // The entry after the last button must hold the defaults of a new button. A full menu has
        // no such place within the limit, hence the condition.
        if (n < kMaxButtons) {
            EXPECT_EQ(e.captions[n], "Blank Button");
            EXPECT_EQ(e.heights[n], "25");
            EXPECT_EQ(e.links[n], "");
        }
    }
}

class LineEnds : public testing::TestWithParam<const char*> {};

TEST_P(LineEnds, ReadLikeCrLf) {
    const std::string crlf = WriteMenuFile(Menu(3));
    std::string other;
    for (size_t i = 0; i < crlf.size(); ++i) {
        if (crlf[i] == '\r') {
            other += GetParam();
            // Skips the LF of the pair just replaced. This relies on each CR in the writer's
            // output being followed by LF, as no value in Menu contains one.
            ++i;
        } else {
            other += crlf[i];
        }
    }
    EXPECT_EQ(SplitMenuLines(other), SplitMenuLines(crlf));
}

INSTANTIATE_TEST_SUITE_P(Menu, LineEnds, testing::Values("\n", "\r"));

TEST(MenuLines, SplitRules) {
    EXPECT_TRUE(SplitMenuLines("").empty());
    EXPECT_EQ(SplitMenuLines("a"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(SplitMenuLines("a\r\n"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(SplitMenuLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    // Only CR followed by LF counts as one line end. LF then CR are two, with an empty line
    // between them. A line end at the very end of the text opens no further line.
    EXPECT_EQ(SplitMenuLines("a\n\rb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitMenuLines(" a \r\n"), (std::vector<std::string>{" a "}));
}

// The line is counted from 1 and names the place at fault, which may lie before the last line read
// or, where a line is absent, one past it.
struct DamagedCase {
    const char* name;
    std::string text;
    MenuDamage damage;
    int line;
    size_t linesRead;  // what the message counts: the lines the reader took
};

class LauncherDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(LauncherDamaged, SaysWhatAndWhere) {
    const LauncherReadResult r = Launcher(GetParam().text);
    EXPECT_EQ(r.status, LauncherReadStatus::Damaged);
    EXPECT_EQ(r.damage, GetParam().damage);
    EXPECT_EQ(r.line, GetParam().line);
    EXPECT_EQ(r.linesRead, GetParam().linesRead);
    // The list of damaged lines begins with the one the launcher stops at.
    const std::vector<DamagedLine> all = ListDamagedLines(GetParam().text);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].damage, r.damage);
    EXPECT_EQ(all[0].line, r.line);
    EXPECT_EQ(all[0].words, DescribeMenuDamage(r.damage, r.line, r.linesRead));
}

// Every damaged line, each judged as the launcher judges the first one.
struct EveryDamageCase {
    const char* name;
    std::string text;
    std::vector<std::pair<int, MenuDamage>> lines;
};
void PrintTo(const EveryDamageCase& c, std::ostream* os) { *os << c.name; }

class EveryDamagedLine : public testing::TestWithParam<EveryDamageCase> {};

TEST_P(EveryDamagedLine, IsListed) {
    std::vector<std::pair<int, MenuDamage>> found;
    for (const DamagedLine& d : ListDamagedLines(GetParam().text)) found.push_back({d.line, d.damage});
    EXPECT_EQ(found, GetParam().lines);
}

std::string TwentyOneButtons(const char* twentiethHeight, const char* lastHeight) {
    MenuFile m = Menu(21);
    m.buttons[19].height = twentiethHeight;
    m.buttons[20].height = lastHeight;
    std::string text = WriteMenuFile(m);
    return text.replace(text.find("\r\n4\r\n"), 5, "\r\nx\r\n");
}

INSTANTIATE_TEST_SUITE_P(Menu, EveryDamagedLine, testing::Values(
    EveryDamageCase{"Clean", WriteMenuFile(Menu(3)), {}},
    EveryDamageCase{"GapAndTwoHeights",
                    Lines({"c", "l", "four", "0", "", "", "A", "", "25x", "B", "", "25", "C", "", "", "", ""}),
                    {{3, MenuDamage::GapNotNumber}, {9, MenuDamage::HeightNotNumber},
                     {15, MenuDamage::HeightNotNumber}}},
    EveryDamageCase{"HeightThenCutOff", Lines({"c", "l", "0", "0", "", "", "A", "", "tall", "B"}),
                    {{9, MenuDamage::HeightNotNumber}, {11, MenuDamage::EntryCutOff}}},
    EveryDamageCase{"GapThenNoButton", Lines({"c", "l", "", "0", "", ""}),
                    {{3, MenuDamage::GapNotNumber}, {7, MenuDamage::NoButton}}},
    EveryDamageCase{"AfterTheEndIsNotRead", WriteMenuFile(Menu(1)) + Lines({"notes", "x", "y"}), {}},
    // Found by fuzzing: a 21st button's height comes before its caption's refusal.
    EveryDamageCase{"TwentyOneButtons", TwentyOneButtons("x", "y"),
                    {{3, MenuDamage::GapNotNumber}, {66, MenuDamage::HeightNotNumber},
                     {69, MenuDamage::HeightNotNumber}, {67, MenuDamage::TooManyButtons}}}),
    [](const testing::TestParamInfo<EveryDamageCase>& i) { return std::string(i.param.name); });

TEST(EveryDamagedLine, SpeaksTheLaunchersWords) {
    const std::vector<DamagedLine> all = ListDamagedLines(TwentyOneButtons("25", "25"));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].words, "Line 3 should hold the gap between buttons in pixels, but it is not a usable number.");
    EXPECT_EQ(all[1].words, "Line 67 begins a 21st button; the launcher stops with \"" +
                                std::string(kTooManyButtonsMessage) + "\"");
}

INSTANTIATE_TEST_SUITE_P(Menu, LauncherDamaged, testing::Values(
    DamagedCase{"Empty", "", MenuDamage::TooShort, 1, 0},
    DamagedCase{"FiveLines", Lines({"c", "l", "0", "0", ""}), MenuDamage::TooShort, 6, 5},
    DamagedCase{"GapText", Lines({"c", "l", "wide", "0", "", "", "B", "", "25", "", ""}), MenuDamage::GapNotNumber, 3,
                6},
    DamagedCase{"NoButtonLine", Lines({"c", "l", "0", "0", "", ""}), MenuDamage::NoButton, 7, 6},
    DamagedCase{"EmptyFirstCaption", Lines({"c", "l", "0", "0", "", "", "", "x", "25"}), MenuDamage::NoButton, 7, 7},
    DamagedCase{"LinkMissing", Lines({"c", "l", "0", "0", "", "", "B"}), MenuDamage::EntryCutOff, 8, 7},
    DamagedCase{"HeightMissing", Lines({"c", "l", "0", "0", "", "", "B", "x"}), MenuDamage::EntryCutOff, 9, 8},
    DamagedCase{"HeightText", Lines({"c", "l", "0", "0", "", "", "A", "", "25", "B", "", "tall", "", ""}),
                MenuDamage::HeightNotNumber, 12, 12},
    DamagedCase{"EmptyHeight", Lines({"c", "l", "0", "0", "", "", "A", "", "", "", ""}), MenuDamage::HeightNotNumber, 9,
                9},
    // Twenty million line ends: the header is all the reader looks at.
    DamagedCase{"TwentyMillionLineFeeds", std::string(20000000, '\n'), MenuDamage::GapNotNumber, 3, 6},
    DamagedCase{"TwentyMillionCarriageReturns", std::string(20000000, '\r'), MenuDamage::GapNotNumber, 3, 6}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(LauncherReader, TwentyButtonsAcceptedTwentyOneRefused) {
    EXPECT_EQ(Launcher(WriteMenuFile(Menu(20))).status, LauncherReadStatus::Ok);
    MenuFile m = Menu(20);
    // The writer puts out the extra button without complaint. The launcher answers with a status
    // of its own for this, apart from damage.
    m.buttons.push_back({"21st", "", "25"});
    EXPECT_EQ(Launcher(WriteMenuFile(m)).status, LauncherReadStatus::Refused);
}

// Millions of lines after the menu: the launcher stops at its end, the editor
// reads through to the end of the file and keeps the first entries.
TEST(BothReaders, MillionsOfLinesAfterTheMenu) {
    std::string text = WriteMenuFile(Menu(3));
    for (int i = 0; i < 5000000; ++i) text += "x\r\n";
    const LauncherReadResult l = Launcher(text);
    ASSERT_EQ(l.status, LauncherReadStatus::Ok);
    EXPECT_EQ(l.menu.file.buttons, Menu(3).buttons);
    EXPECT_EQ(l.linesRead, 16u);

    // The editor's menu ends at the two empty lines after the last button; the
    // lines after them are no buttons.
    const EditorMenu e = Editor(text);
    EXPECT_EQ(e.caption, "My CD");
    EXPECT_EQ(e.captions[2], "Button &2");
    EXPECT_EQ(e.captions[3], "Blank Button");
    EXPECT_EQ(e.count, 3);
    EXPECT_EQ(e.entries, 3u);
    EXPECT_EQ(text.substr(e.endBegins, 4), "\r\n\r\n");
    EXPECT_EQ(e.afterEnd, WriteMenuFile(Menu(3)).size());

    const EditorMenu blank = Editor(std::string(20000000, '\n'));
    EXPECT_EQ(blank.caption, "");
    EXPECT_EQ(blank.captions[0], "Blank Button");
    EXPECT_EQ(blank.count, 1);
    EXPECT_EQ(blank.afterEnd, 8u);  // the first two lines after the header end the menu
}

TEST(LauncherReader, StopsAtTheFirstEmptyCaption) {
    // The lines after the empty caption would make a button with the height "garbage", yet the
    // result is Ok: they are never examined, and button C is not seen.
    const auto r = Launcher(Lines({"c", "l", "0", "0", "", "", "A", "a", "25", "B", "", "25", "", "x", "garbage",
                                   "C", "", "25"}));
    ASSERT_EQ(r.status, LauncherReadStatus::Ok);
    EXPECT_EQ(r.menu.file.buttons.size(), 2u);
    EXPECT_EQ(r.menu.file.buttons[1].link, "");  // an empty link is an ordinary value
    EXPECT_TRUE(r.menu.terminated);
}

TEST(LauncherReader, UnterminatedFileKeepsItsButtons) {
    // The text ends right after the height, without a line end or empty caption. That is still Ok
    // and only clears terminated.
    const auto r = Launcher("c\r\nl\r\n0\r\n0\r\n\r\n\r\nA\r\n\r\n25");
    ASSERT_EQ(r.status, LauncherReadStatus::Ok);
    EXPECT_FALSE(r.menu.terminated);
    EXPECT_EQ(r.menu.file.buttons.size(), 1u);
}

TEST(LauncherReader, NumbersRoundDownAndExitFlagStaysText) {
    // Rounding goes down, not towards zero: -0.5 becomes -1, 25.9 becomes 25 and 0.9 becomes 0.
    // The converted heights stand beside the original text, which the button keeps.
    const auto r = Launcher(Lines({"c", "l", "-0.5", "1.0", "", "", "A", "", "25.9", "B", "", "0.9", "", ""}));
    ASSERT_EQ(r.status, LauncherReadStatus::Ok);
    EXPECT_EQ(r.menu.file.gap, -1);
    EXPECT_EQ(r.menu.file.exitFlag, "1.0");
    EXPECT_EQ(r.menu.heights, (std::vector<int>{25, 0}));
    EXPECT_EQ(r.menu.file.buttons[0].height, "25.9");
}

TEST(EditorReader, KeepsValuesItCannotTake) {
    // Both start values differ from what the file holds: a gap of 25 and an exit flag of 3 are
    // numbers, but not ones the editor accepts, so 3 and 1 must remain. The button entries are
    // read as usual.
    EditorMenu start;
    start.gap = 3;
    start.exitFlag = 1;
    const EditorMenu e = Editor(Lines({"c", "l", "25", "3", "", "", "A", "", "30", "", ""}), start);
    EXPECT_EQ(e.gap, 3);
    EXPECT_EQ(e.exitFlag, 1);
    EXPECT_EQ(e.heights[0], "30");
    EXPECT_EQ(e.count, 1);
}

TEST(EditorReader, HeaderConversions) {
    // The gap rounds down (7.9 to 7), the exit flag to the nearest whole number with halves going
    // to the even one: 1.5 to 2, 0.5 to 0. The last case starts from 1, so that a 0 can only come
    // from the file.
    EXPECT_EQ(Editor(Lines({"c", "l", "7.9", "2", "", "", "A", "", "25", "", ""})).gap, 7);
    EXPECT_EQ(Editor(Lines({"c", "l", "0", "2", "", "", "A", "", "25", "", ""})).exitFlag, 2);
    EXPECT_EQ(Editor(Lines({"c", "l", "0", "1.5", "", "", "A", "", "25", "", ""})).exitFlag, 2);
    EXPECT_EQ(Editor(Lines({"c", "l", "0", "0.5", "", "", "A", "", "25", "", ""}), [] {
                  EditorMenu m;
                  m.exitFlag = 1;
                  return m;
              }()).exitFlag, 0);
}

TEST(EditorReader, TwentyOneButtonsKeepTheCount) {
    MenuFile m = Menu(20);
    m.buttons.push_back({"21st", "link21", "25"});
    // The 21 buttons and the closing entry exceed the limit, so count stays at its start value of
    // 1 although the entries are stored. The links array must have room for index 20.
    const EditorMenu e = Editor(WriteMenuFile(m));
    EXPECT_EQ(e.count, 1);
    EXPECT_EQ(e.captions[19], "Button &19");
    EXPECT_EQ(e.links[20], "link21");
}

TEST(EditorReader, ReadsPastAnEmptyCaption) {
    // Unlike the launcher, the editor takes the empty caption as an ordinary entry. Entries are
    // counted up to the closing one, which gives 3, and the closing one is turned back into a
    // blank button.
    const EditorMenu e = Editor(Lines({"c", "l", "0", "0", "", "", "A", "a", "25", "", "b", "26", "C", "c", "27", "", ""}));
    EXPECT_EQ(e.count, 3);
    EXPECT_EQ(e.captions[1], "");
    EXPECT_EQ(e.links[1], "b");
    EXPECT_EQ(e.captions[2], "C");
    EXPECT_EQ(e.captions[3], "Blank Button");
}

// A file typed by hand often lacks the closing empty lines: its last entry is a
// button, as the launcher shows it.
TEST(EditorReader, UnterminatedFileKeepsItsLastEntry) {
    const EditorMenu e = Editor("c\r\nl\r\n0\r\n0\r\n\r\n\r\nA\r\na\r\n25\r\nB\r\nb\r\n30");
    EXPECT_EQ(e.count, 2);
    EXPECT_EQ(e.captions[1], "B");
    EXPECT_EQ(e.heights[1], "30");
    EXPECT_EQ(e.links[1], "b");
    EXPECT_EQ(e.captions[2], "Blank Button");

    // Cut inside the last entry, or ending on an empty caption: no button there.
    EXPECT_EQ(Editor("c\r\nl\r\n0\r\n0\r\n\r\n\r\nA\r\na\r\n25\r\nB\r\nb").count, 1);
    EXPECT_EQ(Editor("c\r\nl\r\n0\r\n0\r\n\r\n\r\nA\r\na\r\n25\r\n\r\nx\r\ny").count, 1);
}

TEST(EditorReader, ShortFilesRepeatTheLastLine) {
    EditorMenu e = Editor("");
    EXPECT_EQ(e.caption, "");
    EXPECT_EQ(e.logo, "");
    EXPECT_EQ(e.gap, 0);
    EXPECT_EQ(e.count, 1);

    // Once the lines run out, the last one stands in for those that follow, so the single line
    // fills the logo and reserved fields too.
    e = Editor("only\r\n");
    EXPECT_EQ(e.caption, "only");
    EXPECT_EQ(e.logo, "only");
    EXPECT_EQ(e.reserved2, "only");
    EXPECT_EQ(e.captions[0], "Blank Button");
}

TEST(EditorReader, ReservedLinesAndAmpersandsSurviveARoundTrip) {
    const std::string text = Lines({"c", "l", "0", "0", "keep me", "", "E&XIT", "", "30", "", ""});
    EditedMenu menu;
    menu.Read(text, CodePage1252());
    menu.SetGap(3);
    menu.SetGap(0);  // changed, and back
    EXPECT_EQ(menu.SaveText(), text);
}

}  // namespace
}  // namespace lorv
