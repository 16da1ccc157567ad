// The real lorvedit.exe under Wine, as an author uses it: every change is kept
// until saved, links are written from the disc's root, the no-path note comes
// only where its advice holds, the keyboard reaches both windows, and a logo
// name that finds no picture shows none.
#include "tests/wine/editor_driver.h"
#include "tests/wine/harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace harness;
using namespace editor_driver;

namespace {

Menu OneLink() {
    Menu m;
    m.caption = "Demo CD";
    m.buttons = {{"&Read me", "%readme.txt", "25"}, {"E&XIT", "", "25"}};
    return m;
}

HWND LogoNameBox(HWND s) { return SettingsControl(s, "Edit", 1560 / 15); }
HWND CaptionBox(HWND s) { return SettingsControl(s, "Edit", 2160 / 15); }

// The editor started in a folder of its own on a menu with a link and an exit.
struct Started {
    Started() : p(Prepared(site), "", site.dir.Dir()) {}
    static std::string Prepared(const Site& site) {
        site.dir.Write("readme.txt", "x");
        site.dir.Write("Lorvane.ini", MenuText(OneLink()));
        return site.exe;
    }
    bool Wait() { return WaitStarted(p, &e); }
    Site site;
    Process p;
    Editor e;
};

// --- Every change asks before it is lost

struct LossCase {
    const char* name;
    std::function<void(HWND settings)> change;
    bool closeBox;  // else EXIT
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class ChangeKept : public testing::TestWithParam<LossCase> {};

TEST_P(ChangeKept, AsksOnQuitAndKeepsTheFileUntilYes) {
    const LossCase& c = GetParam();
    Site site;
    const std::string menu = MenuText(OneLink());
    site.dir.Write("readme.txt", "x");
    site.dir.Write("Lorvane.ini", menu);
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    c.change(e.settings);
    const auto quit = [&] {
        if (c.closeBox)
            PostMessageA(e.settings, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            PostMessageA(ButtonWithText(e.settings, "E&XIT"), BM_CLICK, 0, 0);
    };
    quit();
    Box box;
    ASSERT_TRUE(WaitBox(p, &box)) << "closed without a question";
    EXPECT_EQ(box.title, "Confirm Scrap Modifications");
    ASSERT_TRUE(Press(box, IDNO));
    ASSERT_TRUE(WaitEditor(p, &e)) << "No keeps the editor";
    quit();
    ASSERT_TRUE(WaitBox(p, &box));
    ASSERT_TRUE(Press(box, IDYES));
    DWORD code = 0;
    ASSERT_TRUE(p.WaitExit(&code));
    EXPECT_EQ(ReadFileText(site.Path("Lorvane.ini")), menu);
}

void TypeCaption(HWND settings) { SetControlText(CaptionBox(settings), "My new title"); }
void TickExit(HWND settings) { PostMessageA(SettingsControl(settings, "Button", 2520 / 15), BM_CLICK, 0, 0); }

INSTANTIATE_TEST_SUITE_P(Editor, ChangeKept,
                         testing::Values(LossCase{"CaptionThenExit", TypeCaption, false},
                                         LossCase{"CaptionThenCloseBox", TypeCaption, true},
                                         LossCase{"ExitFlagThenExit", TickExit, false},
                                         LossCase{"ExitFlagThenCloseBox", TickExit, true}),
                         [](const testing::TestParamInfo<LossCase>& i) { return i.param.name; });

// --- Links from the disc's root

// disc\autorun.inf makes disc the root: Browse for disc\setup\setup.exe writes
// "\setup\setup.exe", with no warning and no note, and Save finds nothing wrong.
TEST(EditorDisc, BrowseOutsideTheMenuFolderWritesFromTheDiscRoot) {
    Scratch disc;
    disc.MakeDir("Menu");
    disc.MakeDir("setup");
    disc.Write("autorun.inf", "[autorun]\r\nopen=Menu\\lorvane.exe\r\n");
    disc.Write("setup\\setup.exe", "MZ");
    disc.Write("Menu\\Lorvedit.ini", "flag\r\n");
    disc.WriteBmp("Menu\\logo.bmp", 204, 64, kSiteLogoColour);
    const std::string exe = disc.CopyIn(EditorExe(), "Menu\\lorvedit.exe");
    Process p(exe, "", disc.Path("Menu"));
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));

    PostMessageA(VisibleButtons(e.preview)[0].hwnd, BM_CLICK, 0, 0);
    Answer(p, "Button Text", "&Setup");
    BrowseForLink(p, disc.Path("setup\\setup.exe"), "\\setup\\setup.exe");
    Answer(p, "Button Height", "25");  // the next box: no warning, no note
    ASSERT_TRUE(WaitEditor(p, &e));

    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ReadFileText(disc.Path("Menu\\Lorvane.ini")).find("\\setup\\setup.exe") !=
                                       std::string::npos; }));
    Box none;
    EXPECT_FALSE(WaitBox(p, &none, 1000)) << none.text;
}

// --- The note only where its advice holds

struct NoteCase {
    const char* name;
    const char* link;
    bool note;
};
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class NoPathNote : public testing::TestWithParam<NoteCase> {};

TEST_P(NoPathNote, ComesOnlyForARelativePath) {
    const NoteCase& c = GetParam();
    Started s;
    ASSERT_TRUE(s.Wait());
    PostMessageA(VisibleButtons(s.e.preview)[0].hwnd, BM_CLICK, 0, 0);
    Answer(s.p, "Button Text", "&Read me");
    Answer(s.p, "Link Information", c.link);
    Box box;
    ASSERT_TRUE(WaitBox(s.p, &box));
    if (c.note) {
        EXPECT_EQ(box.title, "No Path Information!");
        ASSERT_TRUE(Press(box, IDOK));
        ASSERT_TRUE(WaitBox(s.p, &box));
    }
    EXPECT_EQ(box.title, "Button Height");
    SetDlgItemTextA(box.hwnd, kFieldId, "25");
    ASSERT_TRUE(Press(box, IDOK));
    ASSERT_TRUE(WaitEditor(s.p, &s.e));
}

INSTANTIATE_TEST_SUITE_P(Editor, NoPathNote,
                         testing::Values(NoteCase{"PercentLink", "%docs\\readme.txt", false},
                                         NoteCase{"SubMenu", "lorvmore.ini", false},
                                         NoteCase{"Address", "https://example.org/", false},
                                         NoteCase{"Drive", "C:\\dir\\doc.txt", false},
                                         NoteCase{"RelativePath", "docs\\a.txt", true}),
                         [](const testing::TestParamInfo<NoteCase>& i) { return i.param.name; });

// --- The keyboard alone

// F6 goes to the preview and back; F1 opens the information panel, and Tab then
// goes round its own three controls, none of the ones it covers.
TEST(EditorKeys, F6BetweenTheWindowsAndTabInsideThePanel) {
    Started s;
    ASSERT_TRUE(s.Wait());
    PressKey(s.e.settings, VK_F6);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == s.e.preview; })) << "F6 from the settings";
    EXPECT_TRUE(WaitUntil([&] { return GetParent(FocusOf(s.e.preview)) == s.e.preview; }));
    PressKey(s.e.preview, VK_F6);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == s.e.settings; })) << "F6 from the preview";

    PressKey(s.e.settings, VK_F1);
    HWND panel = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (const Child& c : VisibleChildren(s.e.settings))
            if (c.text == "Information") panel = c.hwnd;
        return panel != nullptr;
    }));
    ASSERT_TRUE(WaitIdle(s.e.settings));
    std::vector<HWND> visited;
    for (int i = 0; i < 6; ++i) {
        PressKey(s.e.settings, VK_TAB);
        // Read once the key is handled: a busy machine may still show the old focus.
        ASSERT_TRUE(WaitIdle(s.e.settings));
        HWND focus = FocusOf(s.e.settings);
        visited.push_back(focus);
        EXPECT_EQ(GetParent(focus), panel) << "Tab " << i << " reached " << ClassName(focus) << " "
                                           << WindowText(focus);
    }
    SaveScreenShot(WindowRect(s.e.settings), "panel-open");
}

// --- The logo as the launcher would show it

// logo.bpm for logo.bmp: the preview drops the picture at once and shows the
// empty box crossed out; the right name brings the picture back.
TEST(EditorLogo, MistypedNameShowsNoPicture) {
    Started s;
    ASSERT_TRUE(s.Wait());
    const auto pictureWidth = [&] {
        for (const Child& c : VisibleChildren(s.e.preview))
            if (c.rect.top == 0) return Width(c.rect);
        return -1;
    };
    ASSERT_EQ(pictureWidth(), 204);
    SetControlText(LogoNameBox(s.e.settings), "logo.bpm");
    EXPECT_TRUE(WaitSettled(s.e.preview, [&] { return pictureWidth() == 855 / 15; })) << pictureWidth();
    EXPECT_EQ(Width(VisibleButtons(s.e.preview)[0].rect), 855 / 15);
    const RECT client = ClientRectOnScreen(s.e.preview);
    int logoPixels = 0;
    for (int y = client.top; y < client.top + 25; ++y)
        for (int x = client.left; x < client.left + 57; ++x) logoPixels += ScreenPixel(x, y) == kSiteLogoColour;
    EXPECT_EQ(logoPixels, 0) << "the old logo still shows";
    SaveScreenShot(WindowRect(s.e.preview), "logo-mistyped");
    SetControlText(LogoNameBox(s.e.settings), "logo.bmp");
    EXPECT_TRUE(WaitSettled(s.e.preview, [&] { return pictureWidth() == 204; }));
}

}  // namespace
