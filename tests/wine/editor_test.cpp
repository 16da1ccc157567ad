// The real lorvedit.exe under Wine: each test copies it into a folder of its own
// with the menu files and logos it needs, starts it and drives its two windows
// and its input and message boxes from outside, as a user would.
#include "tests/wine/editor_driver.h"
#include "tests/wine/harness.h"
#include "tests/wine/picture_spots.h"

#include "menu/layout.h"
#include "menu/toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>

using namespace harness;
using namespace editor_driver;

namespace {

const char* const kTitle = "Lorvane Programmer";
constexpr COLORREF kLogoColour = kSiteLogoColour;

Menu ThreeButtons() {
    Menu m;
    m.caption = "Demo CD";
    m.buttons = {{"&Setup", "\\setup\\setup.exe", "25"}, {"Read me", "%readme.txt", "25"},
                 {"E&XIT", "", "30"}};
    return m;
}

using Editor = EditorWindows;

HWND CountScrollBar(HWND s) { return SettingsControl(s, "ScrollBar", 360 / 15); }
HWND GapScrollBar(HWND s) { return SettingsControl(s, "ScrollBar", 960 / 15); }
HWND FileNameBox(HWND s) { return SettingsControl(s, "Edit", 5040 / 15); }
HWND CountLabel(HWND s) { return SettingsControl(s, "Static", 120 / 15, 1920 / 15); }


// The Information panel: a visible frame over the settings.
bool PanelShown(HWND settings) {
    for (const Child& c : VisibleChildren(settings))
        if (c.text == "Information") return true;
    return false;
}

void Scroll(HWND settings, HWND bar, WORD code) {
    ASSERT_TRUE(bar);
    PostMessageA(settings, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar));
}
void ScrollRight(HWND settings, HWND bar) { Scroll(settings, bar, SB_LINERIGHT); }

// Presses a preview button and answers the caption, link and height prompts.
void EditButton(const Process& p, const Editor& e, size_t i, const std::string& caption,
                const std::string& link, const std::string& height) {
    const std::vector<Child> buttons = VisibleButtons(e.preview);
    ASSERT_LT(i, buttons.size());
    PostMessageA(buttons[i].hwnd, BM_CLICK, 0, 0);
    Answer(p, "Button Text", caption);
    Answer(p, "Link Information", link);
    if (link.empty()) {
        Box box;
        ASSERT_TRUE(WaitBox(p, &box));
        ASSERT_EQ(box.title, "Blank Link Confirmation");
        ASSERT_TRUE(Press(box, IDYES));
    }
    Answer(p, "Button Height", height);
    Editor after;
    ASSERT_TRUE(WaitEditor(p, &after));
}

struct Screen {
    double tx, ty;
    int widthPx, heightPx;
};
Screen ScreenNow() {
    HDC dc = GetDC(nullptr);
    Screen s{1440.0 / GetDeviceCaps(dc, LOGPIXELSX), 1440.0 / GetDeviceCaps(dc, LOGPIXELSY),
             GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    ReleaseDC(nullptr, dc);
    return s;
}

int Px(double twips, double perPixel) { return lorv::TwipsToPixels(twips, perPixel); }

// Where the shared geometry puts the preview, with the frame allowance measured on
// the settings window: its outer height less the reference height 6150 twips in its design.
// The preview's logo in pixels: logo.bmp of the site, or the empty picture box.
struct Logo {
    int width = 204, height = 64;
};

lorv::LayoutResult PreviewLayout(HWND settings, const std::vector<int>& heights, int gap,
                                 Logo logo) {
    const Screen s = ScreenNow();
    lorv::LayoutInput in;
    in.tx = s.tx;
    in.ty = s.ty;
    in.screenWidth = s.widthPx * s.tx;
    in.screenHeight = s.heightPx * s.ty;
    in.pictureWidth = logo.width * s.tx;
    in.pictureHeight = logo.height * s.ty;
    in.heights = heights;
    in.gap = gap;
    in.frameAllowance = std::lround(Height(WindowRect(settings)) * s.ty - 6150);
    return lorv::LayoutMenuWindow(in);
}

void ExpectPreviewAt(const Editor& e, const std::vector<std::string>& captions,
                     const std::vector<int>& heights, int gap, Logo logo = {}) {
    const Screen s = ScreenNow();
    const lorv::LayoutResult want = PreviewLayout(e.settings, heights, gap, logo);
    const RECT outer = WindowRect(e.preview);
    EXPECT_EQ(WindowText(e.preview), "");
    // Centred as the launcher's window, but never over the settings window.
    EXPECT_EQ(outer.left, std::max(Px(want.window.left, s.tx), static_cast<int>(WindowRect(e.settings).right)));
    EXPECT_EQ(outer.top, Px(want.window.top, s.ty));
    EXPECT_EQ(Width(outer), Px(want.window.width, s.tx));
    EXPECT_EQ(Height(outer), Px(want.window.height, s.ty));

    const std::vector<Child> buttons = VisibleButtons(e.preview);
    ASSERT_EQ(buttons.size(), captions.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        EXPECT_EQ(buttons[i].text, captions[i]);
        EXPECT_EQ(buttons[i].rect.left, 1);
        EXPECT_EQ(buttons[i].rect.top, Px(want.buttons[i].top, s.ty));
        EXPECT_EQ(Width(buttons[i].rect), logo.width);
        EXPECT_EQ(Height(buttons[i].rect), heights[i]);
    }
}

// --- Start-up

TEST(Editor, StartUpPlacesBothWindows) {
    Site site;
    site.dir.Write("Lorvane.ini", MenuText(ThreeButtons()));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    const Screen s = ScreenNow();

    const RECT outer = WindowRect(e.settings), client = ClientRectOnScreen(e.settings);
    EXPECT_EQ(Width(client), Px(2535, s.tx));
    EXPECT_EQ(Height(client), Px(6015, s.ty));
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, Px((s.heightPx * s.ty - Height(outer) * s.ty) / 2, s.ty));
    EXPECT_TRUE(GetWindowLongA(e.settings, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongA(e.preview, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(GetWindowLongA(e.preview, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // The Information panel stays hidden for someone who used the editor before.
    EXPECT_FALSE(PanelShown(e.settings));

    ExpectPreviewAt(e, {"&Setup", "Read me", "E&XIT"}, {25, 25, 30}, 4);
    const RECT pc = ClientRectOnScreen(e.preview);
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(pc.left + 1 + 102, pc.top + 32) == kLogoColour; }))
        << "logo pixel " << std::hex << ScreenPixel(pc.left + 103, pc.top + 32);
}

// The preview takes the layout's size whatever Windows' minimum and maximum
// tracking sizes are: no logo (the empty box of 855 x 375 twips), logos far
// narrower than a caption bar or wider than the screen, a column taller than it.
struct SizeCase {
    const char* name;
    int logoWidth;  // 0: no logo file, the empty picture box
    int buttons, height;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class PreviewSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PreviewSize, WindowTakesTheLaidOutSize) {
    const SizeCase& c = GetParam();
    Site site;
    Menu m;
    Logo logo;
    if (c.logoWidth) {
        logo = {c.logoWidth, 50};
        site.dir.WriteBmp("logo.bmp", logo.width, logo.height, kLogoColour);
    } else {
        m.logo = "none.bmp";
        logo = {855 / 15, 375 / 15};
    }
    std::vector<std::string> captions;
    std::vector<int> heights;
    for (int i = 0; i < c.buttons; ++i) {
        captions.push_back("B" + std::to_string(i));
        heights.push_back(c.height);
        m.buttons.push_back({captions.back(), "x.exe", std::to_string(c.height)});
    }
    site.dir.Write("Lorvane.ini", MenuText(m));
    Process p(site.exe, "", site.dir.Dir());
    if (!c.logoWidth) {
        Box notice;  // the start-up names the logo that is not there
        ASSERT_TRUE(WaitBox(p, &notice));
        EXPECT_NE(notice.text.find("\"none.bmp\""), std::string::npos) << notice.text;
        ASSERT_TRUE(Press(notice, IDOK));
    }
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    ExpectPreviewAt(e, captions, heights, 4, logo);
    if (c.buttons * c.height > ScreenNow().heightPx) {
        EXPECT_LT(WindowRect(e.preview).top, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, PreviewSize,
                         testing::Values(SizeCase{"NoLogo", 0, 2, 25}, SizeCase{"Logo1", 1, 2, 25},
                                         SizeCase{"Logo20", 20, 2, 25}, SizeCase{"Logo60", 60, 2, 25},
                                         SizeCase{"Logo100", 100, 2, 25},
                                         SizeCase{"Logo150", 150, 2, 25},
                                         SizeCase{"Logo400", 400, 2, 25},
                                         SizeCase{"Logo2000", 2000, 2, 25},
                                         SizeCase{"TallerThanTheScreen", 204, 20, 45},
                                         SizeCase{"NoLogoTwiceTheScreen", 0, 20, 80}),
                         [](const testing::TestParamInfo<SizeCase>& i) { return i.param.name; });

TEST(Editor, FirstUseShowsTheNoticeAndThePanel) {
    Site site(false);
    Process p(site.exe, "", site.dir.Dir());
    Box box;
    ASSERT_TRUE(WaitBox(p, &box));
    EXPECT_EQ(box.title, "Please Note");
    EXPECT_EQ(box.text.substr(0, 60), "Before begining, please read the Information screen fully,\r\n");
    ASSERT_TRUE(Press(box, IDOK));
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    EXPECT_TRUE(PanelShown(e.settings));
    EXPECT_EQ(ReadFileText(site.Path("Lorvedit.ini")),
              "This file is a flag that just says you have previously used the program, delete it "
              "to bring up the first use message.\r\n");
}

// --- Editing

TEST(Editor, ButtonEditedThroughTheInputBoxes) {
    Site site;
    site.dir.Write("Lorvane.ini", MenuText(ThreeButtons()));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));

    EditButton(p, e, 0, "New &caption", "\\new\\setup.exe", "40");
    ASSERT_TRUE(WaitSettled(e.preview, [&] {
        const auto b = VisibleButtons(e.preview);
        return b.size() == 3 && b[0].text == "New &caption" && Height(b[0].rect) == 40;
    }));
    ExpectPreviewAt(e, {"New &caption", "Read me", "E&XIT"}, {40, 25, 30}, 4);
}

// The preview takes the launcher's keys for the focus; Esc closes nothing there.
TEST(Editor, PreviewArrowsMoveTheFocusAndEscStays) {
    Site site;
    site.dir.Write("Lorvane.ini", MenuText(ThreeButtons()));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    const auto button = [&](size_t i) {
        const auto b = VisibleButtons(e.preview);
        return i < b.size() ? b[i].hwnd : nullptr;
    };
    for (auto [key, focused] : {std::pair<WORD, size_t>{VK_HOME, 0}, {VK_DOWN, 1}, {VK_END, 2}, {VK_DOWN, 0},
                                {VK_UP, 2}}) {
        PressKey(e.preview, key);
        EXPECT_TRUE(WaitUntil([&] { return FocusOf(e.preview) == button(focused); }))
            << "key " << key << ": focus not on button " << focused;
    }
    PressKey(e.preview, VK_ESCAPE);
    PressKey(e.preview, VK_UP);
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(e.preview) == button(1); }));
    EXPECT_TRUE(p.Running());
    EXPECT_TRUE(IsWindowVisible(e.preview) && IsWindowVisible(e.settings));
}

TEST(Editor, ScrollBarMovesThePreview) {
    Site site;
    site.dir.Write("Lorvane.ini", MenuText(ThreeButtons()));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));

    ScrollRight(e.settings, CountScrollBar(e.settings));
    ASSERT_TRUE(WaitSettled(e.preview, [&] { return VisibleButtons(e.preview).size() == 4; }));
    EXPECT_EQ(WindowText(CountLabel(e.settings)), "4");
    ExpectPreviewAt(e, {"&Setup", "Read me", "E&XIT", "Blank Button"}, {25, 25, 30, 25}, 4);

    ScrollRight(e.settings, GapScrollBar(e.settings));
    ASSERT_TRUE(WaitSettled(e.preview, [&] {
        const auto b = VisibleButtons(e.preview);
        return b.size() == 4 && b[1].rect.top - b[0].rect.bottom == 5;
    }));
    ExpectPreviewAt(e, {"&Setup", "Read me", "E&XIT", "Blank Button"}, {25, 25, 30, 25}, 5);
}

// Each step re-lays the preview out in one batch: the real windows end where the
// layout puts them, and the screen shows what a full repaint shows, so no button
// is left painted where it stood before.
TEST(Editor, ScrollStepsLeaveThePreviewAsLaidOut) {
    Site site;
    site.dir.Write("Lorvane.ini", MenuText(ThreeButtons()));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));

    struct Step {
        bool count;  // the count bar, else the gap bar
        WORD code;
        size_t buttons;
        int gap;
    };
    const Step steps[] = {{true, SB_LINERIGHT, 4, 4},  {true, SB_LINERIGHT, 5, 4},
                          {false, SB_LINERIGHT, 5, 5}, {false, SB_LINERIGHT, 5, 6},
                          {false, SB_LINELEFT, 5, 5},  {true, SB_LINELEFT, 4, 5},
                          {true, SB_LINELEFT, 3, 5},   {false, SB_LINELEFT, 3, 4}};
    const std::vector<std::string> captions = {"&Setup", "Read me", "E&XIT", "Blank Button",
                                               "Blank Button"};
    const std::vector<int> heights = {25, 25, 30, 25, 25};
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        Scroll(e.settings, s.count ? CountScrollBar(e.settings) : GapScrollBar(e.settings), s.code);
        const std::vector<int> shown(heights.begin(), heights.begin() + s.buttons);
        // The step is over once the window has its new size too.
        const int height = Px(PreviewLayout(e.settings, shown, s.gap, {}).window.height, ScreenNow().ty);
        ASSERT_TRUE(WaitSettled(e.preview, [&] {
            const auto b = VisibleButtons(e.preview);
            return b.size() == s.buttons && b[1].rect.top - b[0].rect.bottom == s.gap &&
                   Height(WindowRect(e.preview)) == height;
        }));
        ExpectPreviewAt(e, {captions.begin(), captions.begin() + s.buttons}, shown, s.gap);
        std::string why;
        EXPECT_TRUE(ShowsAsRepainted(e.preview, &why)) << why;
    }
}

// --- Saving

// The launcher's window holds the preview's controls, each where the preview had it.
void ExpectPlacedAlike(const std::vector<Child>& launched, const std::vector<Child>& previewed) {
    ASSERT_EQ(launched.size(), previewed.size());
    for (size_t i = 0; i < launched.size(); ++i) {
        SCOPED_TRACE(previewed[i].text);
        EXPECT_EQ(launched[i].cls, previewed[i].cls);
        EXPECT_EQ(launched[i].text, previewed[i].text);
        EXPECT_TRUE(EqualRect(&launched[i].rect, &previewed[i].rect))
            << launched[i].rect.left << "," << launched[i].rect.top << " " << Width(launched[i].rect)
            << "x" << Height(launched[i].rect);
    }
}

TEST(Editor, SavedMenuRunsInTheLauncherAsPreviewed) {
    Site site;
    const std::string launcher = site.dir.CopyIn(LauncherExe(), "lorvane.exe");
    Process editor(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(editor, &e));

    ScrollRight(e.settings, CountScrollBar(e.settings));
    ScrollRight(e.settings, CountScrollBar(e.settings));
    for (int i = 0; i < 3; ++i) ScrollRight(e.settings, GapScrollBar(e.settings));
    ASSERT_TRUE(WaitSettled(e.preview, [&] { return VisibleButtons(e.preview).size() == 3; }));
    EditButton(editor, e, 1, "&Docs", "\\docs\\index.htm", "30");
    EditButton(editor, e, 2, "E&XIT", "", "25");
    ASSERT_TRUE(WaitSettled(e.preview, [&] {
        const auto b = VisibleButtons(e.preview);
        return b.size() == 3 && b[2].text == "E&XIT" && b[2].rect.top - b[1].rect.bottom == 3;
    }));
    const std::vector<Child> previewed = VisibleChildren(e.preview);
    const RECT previewOuter = WindowRect(e.preview);

    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    const std::string expected =
        "Lorvane\r\nlogo.bmp\r\n3\r\n0\r\n\r\n\r\n"
        "Blank Button\r\n\r\n25\r\n&Docs\r\n\\docs\\index.htm\r\n30\r\nE&XIT\r\n\r\n25\r\n\r\n\r\n";
    ASSERT_TRUE(WaitSettled(e.settings, [&] { return ReadFileText(site.Path("lorvane.ini")) == expected; }))
        << ReadFileText(site.Path("lorvane.ini"));
    EXPECT_EQ(Matching(site.Path("~lorvedit*")), std::vector<std::string>{});

    // Saved, so EXIT ends at once.
    PostMessageA(ButtonWithText(e.settings, "E&XIT"), BM_CLICK, 0, 0);
    DWORD code = 0;
    ASSERT_TRUE(editor.WaitExit(&code));
    EXPECT_FALSE(IsCrashCode(code)) << std::hex << code;

    Process menu(launcher, "", site.dir.Dir());
    const Event shown = NextEvent(menu);
    ASSERT_EQ(shown.seen, Seen::Window) << Name(shown.seen) << " " << shown.box.text;
    ExpectPlacedAlike(VisibleChildren(shown.window), previewed);
    // Same width and so the same left; the heights differ by the two frames.
    const RECT launchedOuter = WindowRect(shown.window);
    EXPECT_EQ(Width(launchedOuter), Width(previewOuter));
    EXPECT_EQ(launchedOuter.left, previewOuter.left);
}

// A height below 0 takes no room in either window: the buttons stand alike.
TEST(Editor, NegativeHeightIsPreviewedAsTheLauncherShowsIt) {
    Site site;
    const std::string launcher = site.dir.CopyIn(LauncherExe(), "lorvane.exe");
    Menu m = ThreeButtons();
    m.buttons[0].height = "-5";
    site.dir.Write("lorvane.ini", MenuText(m));
    Process editor(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(editor, &e));
    const std::vector<Child> previewed = VisibleChildren(e.preview);
    PostMessageA(ButtonWithText(e.settings, "E&XIT"), BM_CLICK, 0, 0);
    DWORD code = 0;
    ASSERT_TRUE(editor.WaitExit(&code));

    Process menu(launcher, "", site.dir.Dir());
    const Event shown = NextEvent(menu);
    ASSERT_EQ(shown.seen, Seen::Window) << Name(shown.seen) << " " << shown.box.text;
    const std::vector<Child> launched = VisibleChildren(shown.window);
    ExpectPlacedAlike(launched, previewed);
    ASSERT_EQ(launched.size(), 4u);  // the logo and three buttons
    EXPECT_EQ(Height(launched[1].rect), 0);
    EXPECT_EQ(launched[2].rect.top, launched[1].rect.top + 4);
}

TEST(Editor, ReadOnlyTargetIsReportedAndKept) {
    Site site;
    const std::string menu = MenuText(ThreeButtons());
    site.dir.Write("Lorvane.ini", menu);
    SetFileAttributesA(site.Path("Lorvane.ini").c_str(), FILE_ATTRIBUTE_READONLY);
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));

    ScrollRight(e.settings, GapScrollBar(e.settings));  // a change to lose
    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    Box box;
    ASSERT_TRUE(WaitBox(p, &box));
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.text, "Unable to write, please check filename entered and try again\r\n\r\n"
                        "Windows says: the file is read-only.");
    ASSERT_TRUE(Press(box, IDOK));
    ASSERT_TRUE(WaitEditor(p, &e));
    EXPECT_EQ(ReadFileText(site.Path("Lorvane.ini")), menu);
    EXPECT_EQ(Matching(site.Path("~lorvedit*")), std::vector<std::string>{});

    // Still unsaved: EXIT asks, and No keeps the editor.
    PostMessageA(ButtonWithText(e.settings, "E&XIT"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitBox(p, &box));
    EXPECT_EQ(box.title, "Confirm Scrap Modifications");
    EXPECT_EQ(box.text, "Are you sure you want to exit without Writing INI?");
    ASSERT_TRUE(Press(box, IDNO));
    ASSERT_TRUE(WaitEditor(p, &e));

    // The preview's close box asks the same; Yes ends the editor.
    PostMessageA(e.preview, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitBox(p, &box));
    EXPECT_EQ(box.title, "Confirm Scrap Modifications");
    ASSERT_TRUE(Press(box, IDYES));
    DWORD code = 0;
    ASSERT_TRUE(p.WaitExit(&code));
    EXPECT_FALSE(IsCrashCode(code)) << std::hex << code;
    EXPECT_EQ(ReadFileText(site.Path("Lorvane.ini")), menu);
}

// The system's words for an error, as the editor quotes them.
std::string SystemWords(DWORD error) {
    char text[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                   nullptr);
    std::string words = text;
    while (!words.empty() && (words.back() == '\r' || words.back() == '\n' || words.back() == ' ')) words.pop_back();
    return words;
}

// A menu file another program holds open without sharing: the editor names it and
// the reason, shows the new menu, and Save asks before it writes over the file.
TEST(Editor, UnreadableMenuIsNamedAndSaveAsksFirst) {
    Site site;
    const std::string menu = MenuText(ThreeButtons());
    site.dir.Write("Lorvane.ini", menu);
    HANDLE held = CreateFileA(site.Path("Lorvane.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Process p(site.exe, "", site.dir.Dir());
    Box box;
    ASSERT_TRUE(WaitBox(p, &box));
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.text, "The menu file\r\n" + site.Path("Lorvane.ini") + "\r\ncould not be read:\r\n" +
                            SystemWords(ERROR_SHARING_VIOLATION) +
                            "\r\n\r\nThe editor shows a new menu. Save asks before it writes over the file.");
    ASSERT_TRUE(Press(box, IDOK));
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    std::vector<std::string> shown;
    for (const Child& b : VisibleButtons(e.preview)) shown.push_back(b.text);
    EXPECT_EQ(shown, std::vector<std::string>{"Blank Button"});
    CloseHandle(held);

    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitBox(p, &box));
    EXPECT_EQ(box.text, "The menu file\r\n" + site.Path("Lorvane.ini") +
                            "\r\ncould not be read when the editor started, so what it holds is not the menu shown "
                            "here.\r\n\r\nReplace it with this menu?");
    ASSERT_TRUE(Press(box, IDNO));
    ASSERT_TRUE(WaitEditor(p, &e));
    EXPECT_EQ(ReadFileText(site.Path("Lorvane.ini")), menu);

    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitBox(p, &box));
    ASSERT_TRUE(Press(box, IDYES));
    const std::string fresh = "Lorvane\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\nBlank Button\r\n\r\n25\r\n\r\n\r\n";
    ASSERT_TRUE(WaitSettled(e.settings, [&] { return ReadFileText(site.Path("Lorvane.ini")) == fresh; }))
        << ReadFileText(site.Path("Lorvane.ini"));
    EXPECT_FALSE(WaitBox(p, &box, 500)) << box.text;

    PostMessageA(ButtonWithText(e.settings, "E&XIT"), BM_CLICK, 0, 0);
    DWORD code = 0;
    ASSERT_TRUE(p.WaitExit(&code));
    EXPECT_FALSE(IsCrashCode(code)) << std::hex << code;
}

// --- Menu files of millions of lines, up to the largest the editor reads: it
// starts with what it read, without holding every line (a 32-bit program).

constexpr size_t kLargestRead = 64u << 20;

std::string MenuThenLines(size_t size) {
    std::string text = MenuText(ThreeButtons());
    while (text.size() + 3 <= size) text += "x\r\n";
    text.append(size - text.size(), '\n');
    return text;
}

struct HugeCase {
    const char* name;
    std::function<std::string()> bytes;
    std::string caption;  // what the caption box shows after start-up
    std::string notice;   // what the start-up's box says first, in part; empty: no box
};
void PrintTo(const HugeCase& c, std::ostream* os) { *os << c.name; }

class HugeMenuFile : public testing::TestWithParam<HugeCase> {};

TEST_P(HugeMenuFile, StartsWithWhatItRead) {
    const HugeCase& c = GetParam();
    Site site;
    site.dir.Write("Lorvane.ini", c.bytes());
    Process p(site.exe, "", site.dir.Dir());
    if (!c.notice.empty()) {
        Box notice;
        ASSERT_TRUE(WaitBox(p, &notice));
        EXPECT_EQ(notice.title, kTitle);
        EXPECT_NE(notice.text.find(c.notice), std::string::npos) << notice.text;
        ASSERT_TRUE(Press(notice, IDOK));
    }
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e)) << "no editor; running: " << p.Running();
    EXPECT_EQ(EditText(SettingsControl(e.settings, "Edit", 2160 / 15)), c.caption);

    PostMessageA(ButtonWithText(e.settings, "E&XIT"), BM_CLICK, 0, 0);
    DWORD code = 0;
    ASSERT_TRUE(p.WaitExit(&code));
    EXPECT_FALSE(IsCrashCode(code)) << std::hex << code;
}

INSTANTIATE_TEST_SUITE_P(
    Editor, HugeMenuFile,
    testing::Values(HugeCase{"TwentyMillionLineFeeds", [] { return std::string(20000000, '\n'); }, "",
                             "Line 3 should hold the gap"},
                    HugeCase{"TwentyMillionCarriageReturns", [] { return std::string(20000000, '\r'); }, "",
                             "Line 3 should hold the gap"},
                    HugeCase{"MenuThenFiftyMegabytesOfLines", [] { return MenuThenLines(50u << 20); }, "Demo CD"},
                    HugeCase{"LargestSizeRead", [] { return MenuThenLines(kLargestRead); }, "Demo CD"},
                    // Not read at all: said so, and the start-up goes on with its own values.
                    HugeCase{"OneByteTooLarge", [] { return MenuThenLines(kLargestRead + 1); }, "Lorvane",
                             "could not be read:\r\nThe file is larger than 64 MB."}),
    [](const testing::TestParamInfo<HugeCase>& i) { return i.param.name; });

// --- What the editor saves of a file it was given: every byte while nothing
// changed; every line the author left alone otherwise. A damaged value is named
// at start-up, in one box before the windows come up.

const std::string kDamagedMenu =
    "My CD\r\nlogo.bmp\r\nfour\r\n0\r\n\r\n\r\nOne\r\n\\1\r\n25\r\nTwo\r\n\\2\r\n25x\r\n\r\n\r\n";
const std::string kNotes = "Notes under the menu\r\n\r\nlast line, no line end";

struct KeptCase {
    const char* name;
    std::string bytes;
    std::string notice;                 // empty: no box at start-up
    std::vector<std::string> captions;  // the preview's buttons as shown
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

// The editor started on the case's file, its notice answered.
class SavedAsRead : public testing::TestWithParam<KeptCase> {
protected:
    void Open() {
        const KeptCase& c = GetParam();
        site.dir.Write("Lorvane.ini", c.bytes);
        p = std::make_unique<Process>(site.exe, "", site.dir.Dir());
        if (!c.notice.empty()) {
            Box notice;
            ASSERT_TRUE(WaitBox(*p, &notice));
            EXPECT_EQ(notice.title, kTitle);
            EXPECT_EQ(notice.text, "Some lines of the menu file\r\n" + site.Path("Lorvane.ini") +
                                       "\r\nare not what the editor can show:\r\n\r\n" + c.notice +
                                       "\r\n\r\nSave writes each of these lines back as it is until you change its value.");
            ASSERT_TRUE(Press(notice, IDOK));
        }
        ASSERT_TRUE(WaitStarted(*p, &e));
        std::vector<std::string> shown;
        for (const Child& b : VisibleButtons(e.preview)) shown.push_back(b.text);
        EXPECT_EQ(shown, c.captions);
    }

    Site site;
    std::unique_ptr<Process> p;
    Editor e;
};

TEST_P(SavedAsRead, UnchangedKeepsEveryByte) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Saved into a file of another name, so the save is seen to have happened.
    SetWindowTextA(FileNameBox(e.settings), "out.ini");
    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !ReadFileText(site.Path("out.ini")).empty(); }));
    EXPECT_EQ(ReadFileText(site.Path("out.ini")), GetParam().bytes);
}

TEST_P(SavedAsRead, ChangedTitleKeepsEveryOtherByte) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SetWindowTextA(SettingsControl(e.settings, "Edit", 2160 / 15), "Disc");
    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    const std::string& bytes = GetParam().bytes;
    const std::string want = "Disc" + bytes.substr(bytes.find_first_of("\r\n"));
    ASSERT_TRUE(WaitUntil([&] { return ReadFileText(site.Path("Lorvane.ini")) == want; }))
        << ReadFileText(site.Path("Lorvane.ini"));
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Editor, SavedAsRead,
    testing::Values(
        // A Windows control ends its text at a NUL: the rest shows after U+FFFD.
        KeptCase{"NulInTitleAndCaption",
                 "My\0CD\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\n&Pic\0tures\r\n\\p\r\n25\r\n\r\n\r\n"s, "",
                 {"&Pic\xEF\xBF\xBDtures"}},
        KeptCase{"LinesAfterTheEnd", MenuText(ThreeButtons()) + kNotes, "", {"&Setup", "Read me", "E&XIT"}},
        KeptCase{"DamagedGapAndHeight", kDamagedMenu,
                 "Line 3 should hold the gap between buttons in pixels, but it is not a usable number. "
                 "The editor shows a gap of 0 pixels.\r\n\r\n"
                 "Line 12 should hold the height in pixels of button 2, but it is not a usable number. "
                 "The preview shows the button 25 pixels high.",
                 {"One", "Two"}},
        KeptCase{"LfLineEnds", "C\nlogo.bmp\n0\n0\n\n\nOne\n\n25\n\n\n", "", {"One"}}),
    [](const testing::TestParamInfo<KeptCase>& i) { return std::string(i.param.name); });

// The first line ended by LF, the rest by a bare CR, notes after the menu: with
// fewer and with more buttons the notes stay after two empty lines, and the
// lines added end like the first.
TEST(Editor, MixedLineEndsSavedWithAnotherCount) {
    Site site;
    const std::string head = "Demo CD\nlogo.bmp\r4\r0\r\r\r&Setup\r\r25\r";
    site.dir.Write("Lorvane.ini", head + "E&XIT\r\r30\r\r\rnotes\rmore");
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    const auto saved = [&](const std::string& want) {
        PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
        return WaitSettled(e.settings, [&] { return ReadFileText(site.Path("Lorvane.ini")) == want; });
    };
    Scroll(e.settings, CountScrollBar(e.settings), SB_LINELEFT);
    EXPECT_TRUE(saved(head.substr(0, head.size() - 1) + "\r\n\n\nnotes\rmore"))
        << ReadFileText(site.Path("Lorvane.ini"));
    ScrollRight(e.settings, CountScrollBar(e.settings));
    ScrollRight(e.settings, CountScrollBar(e.settings));
    EXPECT_TRUE(saved(head + "E&XIT\r\r30\rBlank Button\n\n25\n\n\nnotes\rmore"))
        << ReadFileText(site.Path("Lorvane.ini"));
    Box box;
    EXPECT_FALSE(WaitBox(p, &box, 500)) << box.text;
}

// A damaged value the author changes is saved as the launcher reads it.
TEST(Editor, ChangedDamagedValuesAreSavedAsTheLauncherReadsThem) {
    Site site;
    site.dir.Write("Lorvane.ini", kDamagedMenu);
    Process p(site.exe, "", site.dir.Dir());
    Box notice;
    ASSERT_TRUE(WaitBox(p, &notice));
    ASSERT_TRUE(Press(notice, IDOK));
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    ScrollRight(e.settings, GapScrollBar(e.settings));
    EditButton(p, e, 1, "Two", "\\2", "30");
    ASSERT_TRUE(WaitEditor(p, &e));
    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    const std::string want =
        "My CD\r\nlogo.bmp\r\n1\r\n0\r\n\r\n\r\nOne\r\n\\1\r\n25\r\nTwo\r\n\\2\r\n30\r\n\r\n\r\n";
    ASSERT_TRUE(WaitUntil([&] { return ReadFileText(site.Path("Lorvane.ini")) == want; }))
        << ReadFileText(site.Path("Lorvane.ini"));
}

// A link the launcher could not open is refused at its prompt, which comes
// back with the answer in its field.
TEST(Editor, LinkTooLongIsAskedAgain) {
    Site site;
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    const std::vector<Child> buttons = VisibleButtons(e.preview);
    ASSERT_FALSE(buttons.empty());
    PostMessageA(buttons[0].hwnd, BM_CLICK, 0, 0);
    Answer(p, "Button Text", "&Long");
    const std::string tooLong = "\\docs\\" + std::string(1000, 'd') + ".txt";
    Answer(p, "Link Information", tooLong);

    Box box;
    ASSERT_TRUE(WaitBox(p, &box));
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.text, "The link is too long.\r\nA path can have up to 259 characters, an Internet address up to 900.");
    ASSERT_TRUE(Press(box, IDOK));
    ASSERT_TRUE(WaitBox(p, &box));
    ASSERT_EQ(box.title, "Link Information");
    HWND field = GetDlgItem(box.hwnd, kFieldId);
    std::string text(SendMessageA(field, WM_GETTEXTLENGTH, 0, 0) + 1, '\0');
    text.resize(SendMessageA(field, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0])));
    EXPECT_EQ(text, tooLong);
    SetDlgItemTextA(box.hwnd, kFieldId, "\\docs\\short.txt");
    ASSERT_TRUE(Press(box, IDOK));
    Answer(p, "Button Height", "25");
    ASSERT_TRUE(WaitEditor(p, &e));

    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] {
        return ReadFileText(site.Path("Lorvane.ini")).find("&Long\r\n\\docs\\short.txt\r\n") != std::string::npos;
    })) << ReadFileText(site.Path("Lorvane.ini"));
}

// --- The path-character filter

// A typed path character, or a paste of nothing but path characters: the
// message, and the box keeps its text and its selection.
TEST(Editor, PathCharactersAloneLeaveTextAndSelection) {
    Site site;
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    HWND box5 = FileNameBox(e.settings);
    ASSERT_TRUE(box5);
    ASSERT_EQ(EditText(box5), "Lorvane.ini");
    SendMessageA(box5, EM_SETSEL, 3, 7);

    for (bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "typed");
        if (paste) {
            ASSERT_TRUE(PutOnClipboard("\\:/"));
            PostMessageA(box5, WM_PASTE, 0, 0);
        } else {
            PostMessageA(box5, WM_CHAR, ':', 0);
        }
        Box box;
        ASSERT_TRUE(WaitBox(p, &box));
        EXPECT_EQ(box.title, kTitle);
        EXPECT_EQ(box.text,
                  "You cannot enter path information into this box\r\nSo just don't you try...\r\n\r\n"
                  "You have to save the INI file to the\r\ndirectory where this program is, Sorry.");
        ASSERT_TRUE(Press(box, IDOK));
        ASSERT_TRUE(WaitEditor(p, &e));
        EXPECT_EQ(EditText(box5), "Lorvane.ini");
        const DWORD sel = static_cast<DWORD>(SendMessageA(box5, EM_GETSEL, 0, 0));
        EXPECT_EQ(LOWORD(sel), 3);
        EXPECT_EQ(HIWORD(sel), 7);
    }
}

// Text that comes in by other ways than typing: the same filter, the same
// message, the rest of the text goes in. Sent from this process, as another
// program would; the ones that wait for an answer are sent from a thread of
// their own while this one answers the message box.
struct Sent {
    HWND to;
    UINT msg;
    WPARAM wp;
    std::string text;
};

DWORD WINAPI SendText(void* p) {
    Sent* s = static_cast<Sent*>(p);
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(s->to, s->msg, s->wp, reinterpret_cast<LPARAM>(s->text.c_str()), SMTO_NORMAL,
                               kTimeoutMs, &r) != 0;
}

enum class Route { CtrlV, ShiftInsert, ImeChars, UniChars, ContextMenu, PasteMessage, SetTextFromAnotherProgram, ReplaceSelFromAnotherProgram };

// Shift+Insert as real keys into the box, which must have the focus: the edit
// control pastes on that key by itself, without a WM_PASTE.
void PasteWithShiftInsert(HWND box) {
    const DWORD thread = GetWindowThreadProcessId(box, nullptr);
    AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
    SetForegroundWindow(GetAncestor(box, GA_ROOT));
    SetFocus(box);
    AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
    INPUT in[4] = {};
    const WORD keys[4] = {VK_SHIFT, VK_INSERT, VK_INSERT, VK_SHIFT};
    for (int i = 0; i < 4; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = keys[i];
        in[i].ki.dwFlags = (i >= 2 ? KEYEVENTF_KEYUP : 0) | (keys[i] == VK_INSERT ? KEYEVENTF_EXTENDEDKEY : 0);
    }
    SendInput(4, in, sizeof(INPUT));
}

// The edit's own context menu, Paste chosen by its letter.
void PasteFromContextMenu(HWND box) {
    const RECT r = WindowRect(box);
    PostMessageA(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box), MAKELPARAM(r.left + 5, r.top + 5));
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (menu = FindWindowA("#32768", nullptr)) && IsWindowVisible(menu); }))
        << "no context menu";
    PostMessageA(menu, WM_KEYDOWN, 'P', 0);
}

struct RouteCase {
    const char* name;
    Route route;
    bool logoBox;
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class PathCharacters : public testing::TestWithParam<RouteCase> {};

TEST_P(PathCharacters, WithheldHoweverTheyComeIn) {
    const RouteCase& c = GetParam();
    Site site;
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    HWND box = c.logoBox ? SettingsControl(e.settings, "Edit", 1560 / 15) : FileNameBox(e.settings);
    ASSERT_TRUE(box);
    SendMessageA(box, EM_SETSEL, 0, -1);

    const std::string incoming = "..\\escaped.ini";
    Sent sent{box, 0, 0, incoming};
    HANDLE thread = nullptr;
    switch (c.route) {
    case Route::CtrlV:
        ASSERT_TRUE(PutOnClipboard(incoming));
        PostMessageA(box, WM_CHAR, 'V' - '@', 0);
        break;
    case Route::ImeChars:
    case Route::UniChars:
        for (char ch : incoming)
            PostMessageA(box, c.route == Route::ImeChars ? WM_IME_CHAR : WM_UNICHAR, static_cast<unsigned char>(ch), 0);
        break;
    case Route::ShiftInsert:
        ASSERT_TRUE(PutOnClipboard(incoming));
        PasteWithShiftInsert(box);
        break;
    case Route::ContextMenu:
        ASSERT_TRUE(PutOnClipboard(incoming));
        PasteFromContextMenu(box);
        break;
    case Route::PasteMessage:
        ASSERT_TRUE(PutOnClipboard(incoming));
        PostMessageA(box, WM_PASTE, 0, 0);
        break;
    case Route::SetTextFromAnotherProgram: sent.msg = WM_SETTEXT; break;
    case Route::ReplaceSelFromAnotherProgram: sent.msg = EM_REPLACESEL, sent.wp = TRUE; break;
    }
    if (sent.msg) thread = CreateThread(nullptr, 0, SendText, &sent, 0, nullptr);

    Box shown;
    ASSERT_TRUE(WaitBox(p, &shown)) << "box holds: " << EditText(box);
    EXPECT_EQ(shown.title, kTitle);
    EXPECT_EQ(shown.text, std::string("You cannot enter path information into this box\r\nSo just don't you try...\r\n\r\n") +
                              (c.logoBox ? "You have to move the image to the" : "You have to save the INI file to the") +
                              "\r\ndirectory where this program is, Sorry.");
    ASSERT_TRUE(Press(shown, IDOK));
    if (thread) {
        WaitForSingleObject(thread, kTimeoutMs);
        CloseHandle(thread);
    }
    ASSERT_TRUE(WaitEditor(p, &e));
    // Characters posted after the refused one are still on their way in.
    EXPECT_TRUE(WaitSettled(e.settings, [&] { return EditText(box) == "..escaped.ini"; })) << EditText(box);
    if (c.logoBox) return;

    // Saved beside the program under the name that was left, not outside its folder.
    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitSettled(e.settings, [&] { return !ReadFileText(site.Path("..escaped.ini")).empty(); }));
    EXPECT_EQ(GetFileAttributesA((site.dir.Dir() + "\\..\\escaped.ini").c_str()), INVALID_FILE_ATTRIBUTES);
}

INSTANTIATE_TEST_SUITE_P(
    Editor, PathCharacters,
    testing::Values(RouteCase{"CtrlVIntoMenuName", Route::CtrlV, false},
                    RouteCase{"ShiftInsertIntoMenuName", Route::ShiftInsert, false},
                    RouteCase{"ShiftInsertIntoLogo", Route::ShiftInsert, true},
                    RouteCase{"ImeCharsIntoMenuName", Route::ImeChars, false},
                    RouteCase{"UniCharsIntoLogo", Route::UniChars, true},
                    RouteCase{"ContextMenuIntoLogo", Route::ContextMenu, true},
                    RouteCase{"PasteIntoLogo", Route::PasteMessage, true},
                    RouteCase{"PasteIntoMenuName", Route::PasteMessage, false},
                    RouteCase{"SetTextIntoLogo", Route::SetTextFromAnotherProgram, true},
                    RouteCase{"SetTextIntoMenuName", Route::SetTextFromAnotherProgram, false},
                    RouteCase{"ReplaceSelIntoMenuName", Route::ReplaceSelFromAnotherProgram, false}),
    [](const testing::TestParamInfo<RouteCase>& i) { return i.param.name; });


// The preview shows each picture of the table as the launcher does, or the
// empty picture box (855 x 375 twips) for one the launcher refuses.
class PreviewPicture : public testing::TestWithParam<lorv::samples::PictureVariant> {};

TEST_P(PreviewPicture, ShowsWhatTheLauncherShows) {
    const lorv::samples::PictureVariant& v = GetParam();
    Site site;
    site.dir.Write("logo.bmp", v.bytes);
    Menu m;
    m.buttons = {{"E&xit", "", "25"}};
    site.dir.Write("Lorvane.ini", MenuText(m));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    if (!v.shown) {
        // A logo the launcher would stop at is named when the editor starts.
        Box notice;
        ASSERT_TRUE(WaitBox(p, &notice));
        EXPECT_NE(notice.text.find("logo.bmp"), std::string::npos) << notice.text;
        ASSERT_TRUE(Press(notice, IDOK));
    }
    ASSERT_TRUE(WaitStarted(p, &e));
    if (v.shown) {
        ExpectPictureShown(e.preview, v);
    } else {
        lorv::samples::PictureVariant empty = v;
        empty.width = 855 / 15, empty.height = 375 / 15;
        ExpectPictureShown(e.preview, empty);
    }
}

INSTANTIATE_TEST_SUITE_P(Preview, PreviewPicture, testing::ValuesIn(lorv::samples::PictureVariants()),
                         [](const testing::TestParamInfo<lorv::samples::PictureVariant>& i) { return i.param.name; });

}  // namespace
