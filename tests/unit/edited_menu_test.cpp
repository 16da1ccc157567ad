// The editor's menu model: what Save writes for a file read and then left alone,
// changed in one value, or changed in its column of buttons.
#include "editor/edited_menu.h"
#include "menu/menu_reader.h"
#include "menu/menu_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lorv {
namespace {

using namespace std::string_literals;

const CodePage1252 kWestern;
const std::string kHeader = "My CD\r\nlogo.bmp\r\n4\r\n0\r\nr1\r\n\r\n";
const std::string kTwoButtons = "&Setup\r\n\\setup.exe\r\n25\r\nE&XIT\r\n\r\n30\r\n";
const std::string kEnd = "\r\n\r\n";
const std::string kNotes = "Notes: burn at 4x\r\n\r\nthird line, no line end";

EditedMenu Read(const std::string& bytes) {
    EditedMenu m;
    m.Read(bytes, kWestern);
    return m;
}

struct FileCase {
    const char* name;
    std::string bytes;
    // The file has its six header lines and the number of buttons the editor
    // shows, so a changed title leaves every other byte alone.
    bool shaped = true;
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class SavedFile : public testing::TestWithParam<FileCase> {};

TEST_P(SavedFile, UnchangedKeepsEveryByte) {
    const EditedMenu m = Read(GetParam().bytes);
    EXPECT_EQ(m.SaveBytes(kWestern), GetParam().bytes);
}

TEST_P(SavedFile, ChangedTitleKeepsEveryOtherByte) {
    EditedMenu m = Read(GetParam().bytes);
    const std::string text = m.TextRead();
    m.SetCaption("New title");
    if (!GetParam().shaped) {  // the editor adds the lines it shows, and the launcher takes them
        const LauncherReadResult r = ReadLauncherMenu(m.SaveText());
        EXPECT_EQ(r.status, LauncherReadStatus::Ok);
        EXPECT_EQ(r.menu.file.caption, "New title");
        return;
    }
    EXPECT_EQ(DecodeText(m.SaveBytes(kWestern), kWestern).text, "New title" + text.substr(text.find_first_of("\r\n")));
}

TEST_P(SavedFile, ChangedBackIsUnchanged) {
    EditedMenu m = Read(GetParam().bytes);
    const std::string caption = m.Button(0).caption;
    m.SetButtonCaption(0, caption + "x");
    m.SetButtonCaption(0, caption);
    EXPECT_FALSE(m.Changed());
    EXPECT_EQ(m.SaveBytes(kWestern), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Menu, SavedFile, testing::Values(
    FileCase{"EditorsOwn", kHeader + kTwoButtons + kEnd},
    FileCase{"NulInTitleAndCaption", "My\0CD\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\n&Pic\0tures\r\n\\p\r\n25\r\n\r\n\r\n"s},
    FileCase{"LinesAfterTheEnd", kHeader + kTwoButtons + kEnd + kNotes},
    FileCase{"DamagedGapAndHeight", "C\r\nlogo.bmp\r\nfour\r\n0\r\n\r\n\r\nA\r\n\r\n25x\r\n" + kEnd},
    FileCase{"GapTheEditorDoesNotOffer", "C\r\nlogo.bmp\r\n25\r\n1.0\r\n\r\n\r\nA\r\n\r\n7.9\r\n" + kEnd},
    FileCase{"LfLineEnds", "C\nlogo.bmp\n0\n0\n\n\nA\n\n25\n\n\n"},
    FileCase{"MixedLineEnds", "C\rlogo.bmp\n0\r\n0\r\r\n\nA\n\n25\r\n\r\n\r"},
    FileCase{"OneEmptyLineAtTheEnd", kHeader + kTwoButtons + "\r\n"},
    FileCase{"NoEndAfterTheLastHeight", kHeader + kTwoButtons},
    FileCase{"EmptyCaptionInTheMiddle", kHeader + "A\r\n\r\n25\r\n\r\nb\r\n26\r\nC\r\n\r\n27\r\n" + kEnd},
    FileCase{"ShortFile", "Title\r\nlogo.bmp\r\n4\r\n", false},
    FileCase{"Empty", "", false},
    FileCase{"Utf16", "\xFF\xFE" "C\0\r\0\n\0l\0\r\0\n\0" "0\0\r\0\n\0" "0\0\r\0\n\0\r\0\n\0\r\0\n\0A\0\r\0\n\0\r\0\n\0"
                      "2\0" "5\0\r\0\n\0\r\0\n\0\r\0\n\0"s}),
    [](const testing::TestParamInfo<FileCase>& i) { return std::string(i.param.name); });

// A value the author left alone is written back as read, however damaged; one
// the author set is written as the launcher reads that value.
struct ValueCase {
    const char* name;
    std::string file;
    std::function<void(EditedMenu&)> change;
    int line;  // 1-based
    std::string saved;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class SavedValue : public testing::TestWithParam<ValueCase> {};

TEST_P(SavedValue, IsWhatTheAuthorLeftOrSet) {
    EditedMenu m = Read(GetParam().file);
    GetParam().change(m);
    const std::vector<std::string> lines = SplitMenuLines(m.SaveText());
    ASSERT_GE(lines.size(), static_cast<size_t>(GetParam().line));
    EXPECT_EQ(lines[GetParam().line - 1], GetParam().saved);
}

const std::string kDamaged = "C\r\nlogo.bmp\r\nfour\r\n1.0\r\n\r\n\r\nA\r\n\r\n25\r\nB\r\n\r\n25x\r\n" + kEnd;
const auto kTitleOnly = [](EditedMenu& m) { m.SetCaption("T"); };

INSTANTIATE_TEST_SUITE_P(Menu, SavedValue, testing::Values(
    ValueCase{"GapLeftAlone", kDamaged, kTitleOnly, 3, "four"},
    ValueCase{"GapSet", kDamaged, [](EditedMenu& m) { m.SetGap(3); }, 3, "3"},
    ValueCase{"GapSetAndBack", kDamaged, [](EditedMenu& m) { m.SetGap(3); m.SetGap(0); }, 3, "0"},
    ValueCase{"HeightLeftAlone", kDamaged, kTitleOnly, 12, "25x"},
    ValueCase{"HeightSet", kDamaged, [](EditedMenu& m) { m.SetButtonHeight(1, "30"); }, 12, "30"},
    ValueCase{"ExitFlagLeftAlone", kDamaged, kTitleOnly, 4, "1.0"},
    ValueCase{"ExitFlagSet", kDamaged, [](EditedMenu& m) { m.SetExitFlag(0); }, 4, "0"},
    ValueCase{"GapOutOfRangeLeftAlone", "C\r\nl\r\n25\r\n0\r\n\r\n\r\nA\r\n\r\n25\r\n" + kEnd, kTitleOnly, 3, "25"},
    ValueCase{"LineBreakInATitle", kDamaged, [](EditedMenu& m) { m.SetCaption("two\r\nlines\nthree"); }, 1,
              "two lines three"},
    ValueCase{"NulKeptBesideAChange", "C\r\nl\r\n0\r\n0\r\n\r\n\r\nA\0B\r\n\r\n25\r\n"s + kEnd, kTitleOnly, 7,
              "A\0B"s}),
    [](const testing::TestParamInfo<ValueCase>& i) { return std::string(i.param.name); });

TEST(EditedMenu, ShowsWhatTheEditorCanAndKeepsTheLine) {
    const EditedMenu m = Read(kDamaged);
    EXPECT_EQ(m.Gap(), 0);
    EXPECT_EQ(m.GapLine(), "four");
    EXPECT_EQ(m.ExitFlag(), 1);
    EXPECT_EQ(m.Count(), 2);
    EXPECT_EQ(m.Height(1), "25x");
    EXPECT_FALSE(m.Changed());
}

// What Save writes over each kind of line end: every line left alone keeps its
// own end, a line the editor adds ends like the file's first line, and with
// another number of buttons the buttons are followed by two empty lines and
// then the lines after the end of the menu.
struct LineEndCase {
    const char* name;
    std::string file;
    std::function<void(EditedMenu&)> change;
    std::string saved;
};
void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class SavedLineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(SavedLineEnds, AreTheFilesOwn) {
    EditedMenu m = Read(GetParam().file);
    GetParam().change(m);
    EXPECT_EQ(m.SaveBytes(kWestern), GetParam().saved);
    // Read again, the menu ends where it was saved to end.
    const EditedMenu again = Read(GetParam().saved);
    EXPECT_EQ(again.Count(), m.Count());
    EXPECT_EQ(ReadLauncherMenu(GetParam().saved).menu.file.buttons.size(), static_cast<size_t>(m.Count()));
}

const auto kOne = [](EditedMenu& m) { m.SetCount(1); };
const auto kThree = [](EditedMenu& m) { m.SetCount(3); };
const auto kRetitled = [](EditedMenu& m) { m.SetCaption("T"); };
// Two buttons, the two empty lines, notes; each line ended by `end`, the first by `first`.
std::string TwoButtons(const std::string& first, const std::string& end) {
    return "C" + first + "l" + end + "4" + end + "0" + end + end + end + "A" + end + "a" + end + "25" + end + "B" +
           end + "b" + end + "30" + end + end + end + "notes" + end + "more";
}

INSTANTIATE_TEST_SUITE_P(Menu, SavedLineEnds, testing::Values(
    LineEndCase{"CrLfFewer", TwoButtons("\r\n", "\r\n"), kOne,
                "C\r\nl\r\n4\r\n0\r\n\r\n\r\nA\r\na\r\n25\r\n\r\n\r\nnotes\r\nmore"},
    LineEndCase{"CrLfMore", TwoButtons("\r\n", "\r\n"), kThree,
                "C\r\nl\r\n4\r\n0\r\n\r\n\r\nA\r\na\r\n25\r\nB\r\nb\r\n30\r\nBlank Button\r\n\r\n25\r\n\r\n\r\n"
                "notes\r\nmore"},
    LineEndCase{"CrLfSame", TwoButtons("\r\n", "\r\n"), kRetitled,
                "T" + TwoButtons("\r\n", "\r\n").substr(1)},
    LineEndCase{"LfFewer", TwoButtons("\n", "\n"), kOne, "C\nl\n4\n0\n\n\nA\na\n25\n\n\nnotes\nmore"},
    LineEndCase{"LfMore", TwoButtons("\n", "\n"), kThree,
                "C\nl\n4\n0\n\n\nA\na\n25\nB\nb\n30\nBlank Button\n\n25\n\n\nnotes\nmore"},
    LineEndCase{"LfSame", TwoButtons("\n", "\n"), kRetitled, "T" + TwoButtons("\n", "\n").substr(1)},
    LineEndCase{"CrFewer", TwoButtons("\r", "\r"), kOne, "C\rl\r4\r0\r\r\rA\ra\r25\r\r\rnotes\rmore"},
    LineEndCase{"CrMore", TwoButtons("\r", "\r"), kThree,
                "C\rl\r4\r0\r\r\rA\ra\r25\rB\rb\r30\rBlank Button\r\r25\r\r\rnotes\rmore"},
    LineEndCase{"CrSame", TwoButtons("\r", "\r"), kRetitled, "T" + TwoButtons("\r", "\r").substr(1)},
    // A bare CR before an LF the editor adds would make one line end of the two,
    // so that CR is written as CR LF.
    LineEndCase{"LfThenCrFewer", TwoButtons("\n", "\r"), kOne, "C\nl\r4\r0\r\r\rA\ra\r25\r\n\n\nnotes\rmore"},
    LineEndCase{"LfThenCrMore", TwoButtons("\n", "\r"), kThree,
                "C\nl\r4\r0\r\r\rA\ra\r25\rB\rb\r30\rBlank Button\n\n25\n\n\nnotes\rmore"},
    LineEndCase{"LfThenCrSame", TwoButtons("\n", "\r"), kRetitled, "T" + TwoButtons("\n", "\r").substr(1)},
    LineEndCase{"CrLfThenLfMore", TwoButtons("\r\n", "\n"), kThree,
                "C\r\nl\n4\n0\n\n\nA\na\n25\nB\nb\n30\nBlank Button\r\n\r\n25\r\n\r\n\r\nnotes\nmore"},
    LineEndCase{"CrThenCrLfFewer", TwoButtons("\r", "\r\n"), kOne,
                "C\rl\r\n4\r\n0\r\n\r\n\r\nA\r\na\r\n25\r\n\r\rnotes\r\nmore"},
    LineEndCase{"NoClosingLinesMore", "C\nl\n4\n0\n\n\nA\na\n25\nB\nb\n30", kThree,
                "C\nl\n4\n0\n\n\nA\na\n25\nB\nb\n30\nBlank Button\n\n25\n\n\n"},
    // A deleted button is gone: the count raised again shows a fresh one.
    LineEndCase{"DeletedThenCountRaised", TwoButtons("\r\n", "\r\n"),
                [](EditedMenu& m) {
                    m.DeleteButton(1);
                    m.SetCount(2);
                },
                "C\r\nl\r\n4\r\n0\r\n\r\n\r\nA\r\na\r\n25\r\nBlank Button\r\n\r\n25\r\n\r\n\r\nnotes\r\nmore"}),
    [](const testing::TestParamInfo<LineEndCase>& i) { return std::string(i.param.name); });

// A file typed without the closing empty lines ends on its last button, which
// the editor shows as the launcher does.
TEST(EditedMenu, AFileWithoutItsClosingLinesEndsOnItsLastButton) {
    EditedMenu m = Read(kHeader + kTwoButtons);
    EXPECT_EQ(m.Count(), 2);
    EXPECT_EQ(m.Button(1).caption, "E&XIT");
    m.SetCount(3);
    EXPECT_EQ(m.SaveText(), kHeader + kTwoButtons + "Blank Button\r\n\r\n25\r\n" + kEnd);
}

TEST(EditedMenu, ANewMenuIsWhatTheWriterWrites) {
    EditedMenu m;
    EXPECT_EQ(m.SaveText(), "Lorvane\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\nBlank Button\r\n\r\n25\r\n\r\n\r\n");
    m.SetCaption("Über");
    EXPECT_EQ(m.SaveBytes(kWestern), "Über\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\nBlank Button\r\n\r\n25\r\n\r\n\r\n");
    // The fixtures' writer is Save's own.
    m.SetGap(4);
    m.SetExitFlag(1);
    m.SetCount(2);
    m.SetButtonLink(1, "%a.txt");
    MenuFile f;
    f.caption = "Über";
    f.logo = "logo.bmp";
    f.gap = 4;
    f.exitFlag = "1";
    f.buttons = {{kBlankCaption, "", kDefaultHeight}, {kBlankCaption, "%a.txt", kDefaultHeight}};
    EXPECT_EQ(m.SaveText(), WriteMenuFile(f));
}

// A file cut short gets the lines the editor shows, so the launcher takes it.
TEST(EditedMenu, ChangedShortFileGetsTheLinesItLacks) {
    EditedMenu m = Read("Title\r\nlogo.bmp\r\n4\r\n");
    m.SetCaption("T");
    const LauncherReadResult r = ReadLauncherMenu(m.SaveText());
    EXPECT_EQ(r.status, LauncherReadStatus::Ok);
    EXPECT_EQ(r.menu.file.gap, 4);
    EXPECT_EQ(r.menu.file.buttons.size(), 1u);
}

// Found by fuzzing: a line ended by a bare CR, then an empty line the editor
// adds with the file's LF, read as one CR LF and so as one line fewer.
TEST(EditedMenu, ABareCrNeverJoinsTheNextLinesLf) {
    EditedMenu m = Read("c\nl\r\r");
    m.SetGap(1);
    m.SetButtonCaption(0, "One");
    const LauncherReadResult r = ReadLauncherMenu(m.SaveText());
    ASSERT_EQ(r.status, LauncherReadStatus::Ok) << static_cast<int>(r.damage) << " at " << r.line;
    EXPECT_EQ(r.menu.file.gap, 1);
    EXPECT_EQ(r.menu.file.buttons[0].caption, "One");
}

TEST(EditedMenu, ColumnOrderChanges) {
    const std::string three = kHeader + "A\r\na\r\n21\r\nB\r\nb\r\n22\r\nC\r\nc\r\n23\r\n";
    EditedMenu m = Read(three + kEnd + kNotes);
    m.MoveButton(0, 2);
    EXPECT_EQ(m.SaveText(), kHeader + "B\r\nb\r\n22\r\nC\r\nc\r\n23\r\nA\r\na\r\n21\r\n" + kEnd + kNotes);
    m.MoveButton(2, 0);
    EXPECT_EQ(m.SaveBytes(kWestern), three + kEnd + kNotes);

    m.InsertButton(1);
    EXPECT_EQ(m.Count(), 4);
    EXPECT_EQ(m.SaveText(),
              kHeader + "A\r\na\r\n21\r\nBlank Button\r\n\r\n25\r\nB\r\nb\r\n22\r\nC\r\nc\r\n23\r\n" + kEnd + kNotes);
    m.DeleteButton(0);
    m.DeleteButton(0);
    EXPECT_EQ(m.SaveText(), kHeader + "B\r\nb\r\n22\r\nC\r\nc\r\n23\r\n" + kEnd + kNotes);
    EXPECT_EQ(m.Button(2).caption, "Blank Button") << "the slot after the column is a fresh one";
}

TEST(EditedMenu, ColumnKeepsOneToTwentyButtons) {
    EditedMenu m;
    m.DeleteButton(0);
    EXPECT_EQ(m.Count(), 1);
    for (int i = 0; i < 25; ++i) m.InsertButton(0);
    EXPECT_EQ(m.Count(), kMaxButtons);
    m.MoveButton(0, kMaxButtons);  // past the column: nothing moves
    EXPECT_EQ(m.Count(), kMaxButtons);
}

}  // namespace
}  // namespace lorv
