// Save, EXIT and the close boxes, the Default box, the path-character filter,
// the Information panel and the readme.
#include "editor_fixture.h"

#include <functional>

#include <algorithm>

namespace lorv {
namespace {

const char* const kSaveFailed = "Unable to write, please check filename entered and try again";
const char* const kExitQuestion = "Are you sure you want to exit without Writing INI?";
const char* const kNewMenuBytes =
    "Lorvane\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\nBlank Button\r\n\r\n25\r\n\r\n\r\n";

bool HasTemporaryFile(const MemoryToolkit& tk) {
    const auto names = tk.FileNames();
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& n) { return n.find("~lorvedit") != std::string::npos; });
}

using EditorSave = EditorTest;

TEST_F(EditorSave, NewMenuBytes) {
    MakeFolderClean();
    Start();
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.Content(kMenuPath), kNewMenuBytes);
    EXPECT_FALSE(app->Dirty());
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_FALSE(HasTemporaryFile(tk));
}

TEST_F(EditorSave, WritesWhatTheControlsHoldAndOnlyTheShownButtons) {
    MenuFile m = ThreeButtonMenu();
    m.buttons[1].height = "abc";  // a hand-made height goes back unchanged
    m.buttons.push_back({"Four", "\\4", "20"});
    StartWith(m);
    tk.Scroll(form().buttonCountScroll, 3);
    tk.Paste(form().captionBox, "Disc One");
    tk.Paste(form().menuNameBox, "out.ini");
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.Content("C:\\MENU\\out.ini"),
              "Disc One\r\nlogo.bmp\r\n4\r\n1\r\nr1\r\nr2\r\n"
              "&Setup\r\n\\setup\\setup.exe\r\n25\r\n"
              "Read me\r\n%readme.txt\r\nabc\r\n"
              "E&XIT\r\n\r\n30\r\n"
              "\r\n\r\n");
    EXPECT_FALSE(app->Dirty());
}

TEST_F(EditorSave, GreyedExitFlagIsWrittenAsTwo) {
    tk.PutFile(kMenuPath, "C\r\nlogo.bmp\r\n0\r\n2\r\n\r\n\r\nOne\r\n\r\n25\r\n\r\n\r\n");
    Start();
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.Content(kMenuPath), "C\r\nlogo.bmp\r\n0\r\n2\r\n\r\n\r\nOne\r\n\r\n25\r\n\r\n\r\n");
}

TEST_F(EditorSave, DefaultBoxWritesLorvaneIniWhateverTheNameBoxHolds) {
    Start();
    tk.Paste(form().menuNameBox, "other.ini");
    tk.Click(form().useDefaultName);
    EXPECT_FALSE(tk.IsEnabled(form().menuNameBox));
    EXPECT_EQ(Text(form().menuNameBox), "other.ini");
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.Content(kMenuPath), kNewMenuBytes);
    EXPECT_FALSE(tk.Exists("C:\\MENU\\other.ini"));
    tk.Click(form().useDefaultName);
    EXPECT_TRUE(tk.IsEnabled(form().menuNameBox));
    tk.Click(form().saveButton);
    EXPECT_TRUE(tk.Exists("C:\\MENU\\other.ini"));
}

// Each way a save can fail. The old file, where there is one, must survive whole.
struct SaveFault {
    const char* name;
    const char* boxName;                // what the menu name box holds
    void (*arrange)(MemoryToolkit&);    // the fault
    void (*repair)(MemoryToolkit&);     // undone before the save that must succeed
    const char* why;                    // what the message adds to the fixed words
};
std::ostream& operator<<(std::ostream& os, const SaveFault& c) { return os << c.name; }

const char* const kOldBytes = "old menu\r\n";

class SaveFailure : public EditorTest, public testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFailure, KeepsTheOldFileAndDirty) {
    MakeFolderClean();
    const SaveFault& c = GetParam();
    const std::string target = std::string("C:\\MENU\\") + c.boxName;
    Start();
    tk.Paste(form().menuNameBox, c.boxName);
    MakeDirty();
    if (c.arrange) c.arrange(tk);
    const bool hadFile = tk.Exists(target);
    const std::string before = tk.Content(target);

    tk.Click(form().saveButton);

    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, std::string(kSaveFailed) + "\r\n\r\n" + c.why);
    EXPECT_EQ(tk.messages[0].style, BoxStyle::Plain);
    EXPECT_EQ(tk.messages[0].title, kTitle);
    EXPECT_TRUE(app->Dirty());
    EXPECT_EQ(tk.Exists(target), hadFile);
    EXPECT_EQ(tk.Content(target), before);
    EXPECT_FALSE(HasTemporaryFile(tk));

    // Corrected, the same editor saves.
    if (c.repair) c.repair(tk);
    tk.Paste(form().menuNameBox, "good.ini");
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.messages.size(), 1u);
    EXPECT_FALSE(app->Dirty());
    EXPECT_EQ(tk.Content("C:\\MENU\\good.ini"),
              "Lorvane\r\nlogo.bmp\r\n1\r\n0\r\n\r\n\r\nBlank Button\r\n\r\n25\r\n\r\n\r\n");
    EXPECT_FALSE(HasTemporaryFile(tk));
}

INSTANTIATE_TEST_SUITE_P(Editor, SaveFailure, testing::Values(
    SaveFault{"ReadOnlyTarget", "Lorvane.ini",
              [](MemoryToolkit& tk) {
                  tk.PutFile(kMenuPath, kOldBytes);
                  tk.FindEntry(kMenuPath)->readOnly = true;
              },
              nullptr, "Windows says: the file is read-only."},
    SaveFault{"DirectoryTarget", "menus", [](MemoryToolkit& tk) { tk.PutDirectory("C:\\MENU\\menus"); },
              nullptr, "Windows says: a folder has that name."},
    SaveFault{"EmptyName", "", nullptr, nullptr, "No file name is entered."},
    SaveFault{"InvalidName", "a|b.ini", nullptr, nullptr, "Windows says: the name is not allowed."},
    SaveFault{"ReadOnlyFolder", "Lorvane.ini",
              [](MemoryToolkit& tk) {
                  tk.PutFile(kMenuPath, kOldBytes);
                  tk.PutDirectory("C:\\MENU");
                  tk.FindEntry("C:\\MENU")->readOnly = true;
              },
              [](MemoryToolkit& tk) { tk.FindEntry("C:\\MENU")->readOnly = false; },
              "Windows says: access is denied: the folder or the disc is read-only, or you may not write there."},
    SaveFault{"WriteFailsHalfway", "Lorvane.ini",
              [](MemoryToolkit& tk) {
                  tk.PutFile(kMenuPath, kOldBytes);
                  tk.failWriteAfterBytes = 12;
              },
              [](MemoryToolkit& tk) { tk.failWriteAfterBytes = -1; }, "Windows says: the disk is full."},
    SaveFault{"CloseFails", "Lorvane.ini",
              [](MemoryToolkit& tk) {
                  tk.PutFile(kMenuPath, kOldBytes);
                  tk.failClose = true;
              },
              [](MemoryToolkit& tk) { tk.failClose = false; }, "Windows says: the disk is full."}));

// Every change of the menu's values makes EXIT ask; the file name, the Default
// box and the information panel are no menu data.
TEST_F(EditorSave, EveryChangeOfTheMenuBringsTheQuestionBack) {
    MakeFolderClean();
    const struct {
        const char* name;
        std::function<void()> change;
        bool dirty;
    } rows[] = {
        {"caption typed", [this] { tk.Type(form().captionBox, "x"); }, true},
        {"caption pasted", [this] { tk.Paste(form().captionBox, "My CD"); }, true},
        {"exit flag ticked", [this] { tk.Click(form().exitAfterLaunch); }, true},
        {"count", [this] { tk.Scroll(form().buttonCountScroll, 2); }, true},
        {"gap", [this] { tk.Scroll(form().gapScroll, 3); }, true},
        {"logo to a missing name", [this] { tk.Type(form().logoNameBox, "x"); }, true},
        {"button edited",
         [this] {
             tk.inputAnswers = {std::nullopt, "\\x", std::nullopt};
             tk.Click(button(0));
         },
         true},
        {"file name", [this] { tk.Type(form().menuNameBox, "x"); }, false},
        {"Default box", [this] { tk.Click(form().useDefaultName); }, false},
        {"information panel",
         [this] {
             tk.Click(form().moreInfoLink);
             tk.Click(form().infoDoneButton);
         },
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        app.reset();
        tk.messages.clear();
        Start();
        tk.Click(form().saveButton);  // saving without a change still writes, and stays clean
        ASSERT_FALSE(app->Dirty());
        r.change();
        EXPECT_EQ(app->Dirty(), r.dirty);
        tk.messages.clear();
        tk.messageAnswers = {Answer::No};
        tk.Click(form().exitButton);
        EXPECT_EQ(tk.messages.size(), r.dirty ? 1u : 0u);
        tk.ended = false;
    }
}

// EXIT and both close boxes ask the same question before discarding changes.
enum class Quit { ExitButton, SettingsCloseBox, PreviewCloseBox };
std::ostream& operator<<(std::ostream& os, Quit q) {
    const char* names[] = {"ExitButton", "SettingsCloseBox", "PreviewCloseBox"};
    return os << names[static_cast<int>(q)];
}

class EditorQuit : public EditorTest, public testing::WithParamInterface<Quit> {
protected:
    void Quit() {
        switch (GetParam()) {
        case Quit::ExitButton: tk.Click(form().exitButton); break;
        case Quit::SettingsCloseBox: tk.PressCloseBox(form().window); break;
        case Quit::PreviewCloseBox: tk.PressCloseBox(preview().window); break;
        }
    }
};

TEST_P(EditorQuit, EndsAtOnceWhenNothingChanged) {
    Start();
    Quit();
    EXPECT_TRUE(tk.ended);
    EXPECT_TRUE(tk.messages.empty());
}

TEST_P(EditorQuit, AsksWhenDirty) {
    Start();
    MakeDirty();
    tk.messageAnswers = {Answer::No};
    Quit();
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, kExitQuestion);
    EXPECT_EQ(tk.messages[0].style, BoxStyle::YesNoQuestion);
    EXPECT_EQ(tk.messages[0].title, "Confirm Scrap Modifications");
    EXPECT_FALSE(tk.ended);
    EXPECT_TRUE(tk.IsWindowVisible(form().window));
    EXPECT_TRUE(tk.IsWindowVisible(preview().window));
    EXPECT_TRUE(app->Dirty());

    tk.messageAnswers = {Answer::Yes};
    Quit();
    EXPECT_TRUE(tk.ended);
    EXPECT_FALSE(tk.Exists(kMenuPath));  // nothing written
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorQuit,
                         testing::Values(Quit::ExitButton, Quit::SettingsCloseBox, Quit::PreviewCloseBox),
                         testing::PrintToStringParamName());

// The two file-name boxes refuse path characters, typed or pasted.
struct FilterCase {
    const char* name;
    ControlId SettingsForm::*box;
    const char* boxLine;
};
std::ostream& operator<<(std::ostream& os, const FilterCase& c) { return os << c.name; }

class PathFilter : public EditorTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(PathFilter, WithholdsPathCharactersAfterItsMessage) {
    Start();
    const ControlId box = form().*GetParam().box;
    const std::string refused = std::string("You cannot enter path information into this box\r\n"
                                            "So just don't you try...\r\n\r\n") +
                                GetParam().boxLine + "\r\ndirectory where this program is, Sorry.";
    tk.Paste(box, "");
    for (const char* typed : {"C:", "C\\", "C/"}) {
        SCOPED_TRACE(typed);
        tk.messages.clear();
        tk.Paste(box, "");
        tk.Type(box, typed);
        EXPECT_EQ(Text(box), "C");
        ASSERT_EQ(tk.messages.size(), 1u);
        EXPECT_EQ(tk.messages[0].text, refused);
        EXPECT_EQ(tk.messages[0].style, BoxStyle::Plain);
        EXPECT_EQ(tk.messages[0].title, kTitle);
    }
    tk.messages.clear();
    tk.Type(box, "a.b-c_d e");
    EXPECT_EQ(Text(box), "Ca.b-c_d e");
    EXPECT_TRUE(tk.messages.empty());

    // A paste: one message, and the rest of what was pasted goes in.
    tk.Paste(box, "..\\escaped.ini");
    EXPECT_EQ(Text(box), "..escaped.ini");
    tk.Paste(box, "\\:/");
    EXPECT_EQ(Text(box), "..escaped.ini") << "nothing left to paste: the box stays";
    ASSERT_EQ(tk.messages.size(), 2u);
    EXPECT_EQ(tk.messages[1].text, refused);
}

INSTANTIATE_TEST_SUITE_P(Editor, PathFilter, testing::Values(
    FilterCase{"FileName", &SettingsForm::menuNameBox, "You have to save the INI file to the"},
    FilterCase{"Logo", &SettingsForm::logoNameBox, "You have to move the image to the"}));

TEST_F(EditorSave, CaptionBoxTakesPathCharacters) {
    Start();
    tk.Type(form().captionBox, ":\\/");
    EXPECT_EQ(Text(form().captionBox), "Lorvane:\\/");
    EXPECT_TRUE(tk.messages.empty());
}

using EditorInfo = EditorTest;

TEST_F(EditorInfo, PanelShownAndHidden) {
    Start();
    tk.Click(form().moreInfoLink);
    EXPECT_TRUE(tk.IsVisible(form().infoPanel));
    tk.Click(form().infoDoneButton);
    EXPECT_FALSE(tk.IsVisible(form().infoPanel));
    EXPECT_FALSE(app->Dirty());
}

TEST_F(EditorInfo, ReadmeMissing) {
    Start();
    tk.Click(form().moreInfoLink);
    tk.Click(form().readmeButton);
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text,
              "Readme File is missing, please visit our site to get the latest version.");
    EXPECT_EQ(tk.messages[0].style, BoxStyle::Plain);
    EXPECT_EQ(tk.messages[0].title, kTitle);
    EXPECT_TRUE(tk.shellCalls.empty());
}

TEST_F(EditorInfo, ReadmeOpensMaximisedAndItsResultIsNotReported) {
    tk.PutFile("C:\\MENU\\lorvread.txt", "readme\r\n");
    tk.shellResults = {{ShellOutcome::NoProgram, 31}};
    Start();
    tk.Click(form().moreInfoLink);
    tk.Click(form().readmeButton);
    ASSERT_EQ(tk.shellCalls.size(), 1u);
    EXPECT_EQ(tk.shellCalls[0].owner, form().window);
    EXPECT_EQ(tk.shellCalls[0].file, "C:\\MENU\\lorvread.txt");
    EXPECT_EQ(tk.shellCalls[0].directory, "");
    EXPECT_EQ(tk.shellCalls[0].show, ShowAs::Maximized);
    EXPECT_TRUE(tk.messages.empty());
}

}  // namespace
}  // namespace lorv
