// The real lorvane.exe under Wine: each test copies it into a folder of its own
// with the menu files, logos and fixture programs it needs, starts it and reads
// its windows back.
#include "checker/folder_check.h"
#include "tests/checker/bitmap_variants.h"
#include "tests/wine/picture_spots.h"
#include "tests/checker/folder_cases.h"
#include "tests/pictures/picture_encoders.h"
#include "tests/wine/harness.h"

#include "menu/launcher_rules.h"
#include "menu/layout.h"
#include "menu/logo_image.h"
#include "menu/text_encoding.h"
#include "menu/toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>

using namespace harness;

namespace {

const char* const kDefaultTitle = "LORVANE";
constexpr COLORREF kLogoColour = RGB(30, 90, 200);
constexpr COLORREF kSubLogoColour = RGB(220, 160, 20);

// A launcher in a folder of its own.
struct Site {
    explicit Site(Scratch d) : dir(std::move(d)), exe(dir.CopyIn(LauncherExe(), "lorvane.exe")) {}
    Site() : Site(Scratch()) {}

    void WriteMenu(const std::string& name, const Menu& m) const { dir.Write(name, MenuText(m)); }
    std::string Path(const std::string& rel) const { return dir.Path(rel); }

    Scratch dir;
    std::string exe;
};

Menu ThreeButtons() {
    Menu m;
    m.caption = "Demo CD";
    m.buttons = {{"&Read me", "", "25"}, {"&Pictures", "", "25"}, {"E&xit", "", "30"}};
    return m;
}

// A site with logo.bmp (204 x 64) and the given start-up menu.
Site MenuSite(const Menu& m) {
    Site s;
    s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
    s.WriteMenu("lorvane.ini", m);
    return s;
}

// Waits for the menu window; a message box or an end instead is a failure.
HWND WaitMenuWindow(const Process& p) {
    const Event e = NextEvent(p);
    EXPECT_EQ(e.seen, Seen::Window) << "saw " << Name(e.seen) << (e.seen == Seen::Box ? ": " + e.box.text : "");
    return e.seen == Seen::Window ? e.window : nullptr;
}

// The i-th visible button from the top; null when there is none.
HWND NthButton(HWND w, size_t i) {
    const std::vector<Child> buttons = VisibleButtons(w);
    return i < buttons.size() ? buttons[i].hwnd : nullptr;
}

void Click(HWND w, size_t i) {
    HWND b = NthButton(w, i);
    if (b)
        PostMessageA(b, BM_CLICK, 0, 0);
    else
        ADD_FAILURE() << "no button " << i;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

bool SameDirectory(std::string a, std::string b) {
    while (a.size() > 3 && a.back() == '\\') a.pop_back();
    while (b.size() > 3 && b.back() == '\\') b.pop_back();
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// What the menu window must look like.
struct Expected {
    std::string caption;
    int logoWidth = 204, logoHeight = 64;
    COLORREF logoColour = kLogoColour;
    std::vector<std::string> captions;
    std::vector<int> heights;
    int gap = 4;
};

// Checks the window, the logo and every button, in pixels. The positions come
// from LayoutMenuWindow fed with the frame this window really has; the client
// height (2 pixels below the last button) and the logo's pixels are checked
// without it.
void ExpectMenuWindow(HWND w, const Expected& x) {
    EXPECT_EQ(WindowText(w), x.caption);

    HDC screen = GetDC(nullptr);
    const double tx = 1440.0 / GetDeviceCaps(screen, LOGPIXELSX);
    const double ty = 1440.0 / GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const RECT outer = WindowRect(w), client = ClientRectOnScreen(w);

    lorv::LayoutInput in;
    in.tx = tx;
    in.ty = ty;
    in.screenWidth = GetSystemMetrics(SM_CXSCREEN) * tx;
    in.screenHeight = GetSystemMetrics(SM_CYSCREEN) * ty;
    in.pictureWidth = x.logoWidth * tx;
    in.pictureHeight = x.logoHeight * ty;
    in.heights = x.heights;
    in.gap = x.gap;
    in.frameAllowance = (Height(outer) - Height(client)) * ty - 60;
    const lorv::LayoutResult want = lorv::LayoutMenuWindow(in);

    auto px = [](double twips, double perPixel) { return lorv::TwipsToPixels(twips, perPixel); };
    EXPECT_EQ(outer.left, px(want.window.left, tx));
    EXPECT_EQ(outer.top, px(want.window.top, ty));
    EXPECT_EQ(Width(outer), px(want.window.width, tx));
    EXPECT_EQ(Height(outer), px(want.window.height, ty));
    int bottom = x.logoHeight + 4;
    for (size_t i = 0; i < x.heights.size(); ++i) bottom += x.heights[i] + (i ? x.gap : 0);
    EXPECT_EQ(Height(client), bottom + 2);

    std::vector<Child> logos;
    for (const Child& c : VisibleChildren(w))
        if (lstrcmpiA(c.cls.c_str(), "Button") != 0) logos.push_back(c);
    ASSERT_EQ(logos.size(), 1u) << "one logo control";
    EXPECT_EQ(logos[0].rect.left, 1);
    EXPECT_EQ(logos[0].rect.top, 0);
    EXPECT_EQ(Width(logos[0].rect), x.logoWidth);
    EXPECT_EQ(Height(logos[0].rect), x.logoHeight);
    // A logo's pixel on the screen: the middle one, or the lowest row when a window
    // taller than the screen puts the middle above it.
    const int cx = client.left + 1 + x.logoWidth / 2;
    const int cy = std::max<int>(client.top + x.logoHeight / 2, client.top + x.logoHeight - 1);
    if (cy >= 0) {
        EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(cx, cy) == x.logoColour; }))
            << "logo pixel " << std::hex << ScreenPixel(cx, cy);
    }

    const std::vector<Child> buttons = VisibleButtons(w);
    ASSERT_EQ(buttons.size(), x.heights.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        const RECT& r = buttons[i].rect;
        EXPECT_EQ(buttons[i].text, x.captions[i]);
        EXPECT_EQ(r.left, px(want.buttons[i].left, tx));
        EXPECT_EQ(r.top, px(want.buttons[i].top, ty));
        EXPECT_EQ(Width(r), x.logoWidth);
        EXPECT_EQ(Height(r), x.heights[i]);
    }
}

Expected ExpectedFor(const Menu& m, int logoWidth, int logoHeight, COLORREF colour) {
    Expected x;
    x.caption = m.caption;
    x.logoWidth = logoWidth;
    x.logoHeight = logoHeight;
    x.logoColour = colour;
    x.gap = std::stoi(m.gap);
    for (const Button& b : m.buttons) {
        x.captions.push_back(b.caption);
        x.heights.push_back(std::stoi(b.height));
    }
    return x;
}

// --- Layout

struct LayoutCase {
    const char* name;
    int logoWidth, logoHeight;
    int gap;
    std::vector<int> heights;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, WindowLogoAndButtonsSitWhereTheRulesPutThem) {
    const LayoutCase& c = GetParam();
    Menu m;
    m.caption = std::string("Layout ") + c.name;
    m.gap = std::to_string(c.gap);
    for (size_t i = 0; i < c.heights.size(); ++i)
        m.buttons.push_back({"Button &" + std::to_string(i), "", std::to_string(c.heights[i])});
    Site s;
    s.dir.WriteBmp("logo.bmp", c.logoWidth, c.logoHeight, kLogoColour);
    s.WriteMenu("lorvane.ini", m);

    Process p(s.exe, "", s.dir.Dir());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);
    ExpectMenuWindow(w, ExpectedFor(m, c.logoWidth, c.logoHeight, kLogoColour));
}

std::vector<int> TwentyHeights() {
    std::vector<int> h;
    for (int i = 0; i < 20; ++i) h.push_back(20 + (i % 3) * 4);
    return h;
}

// The window takes the layout's size whatever Windows' minimum and maximum
// tracking sizes are: logos far narrower than a caption bar, logos and columns
// far larger than the 1024 x 768 screen.
std::vector<LayoutCase> SizeCases() {
    std::vector<LayoutCase> cases = {
        {"ThreeButtons", 204, 64, 4, {25, 25, 30}},
        {"TwentyButtons", 150, 40, 2, TwentyHeights()},
        {"OneButtonWideLogoNoGap", 320, 100, 0, {40}},
        {"TallerThanTheScreen", 204, 64, 4, std::vector<int>(20, 45)},
        {"TwiceTheScreenNarrowLogo", 60, 30, 10, std::vector<int>(20, 70)},
    };
    static const char* const names[] = {"Logo1", "Logo20", "Logo60", "Logo100",
                                        "Logo150", "Logo400", "Logo2000"};
    const int widths[] = {1, 20, 60, 100, 150, 400, 2000};
    for (size_t i = 0; i < 7; ++i) cases.push_back({names[i], widths[i], 50, 4, {25, 30}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Launcher, Layout, testing::ValuesIn(SizeCases()),
                         [](const testing::TestParamInfo<LayoutCase>& i) { return i.param.name; });

// --- Keys, as a user presses them

// Up and Down go through the buttons and round at the ends, Home and End to the
// first and last; Enter presses the focused one. A sub-menu starts on its first
// button and its own column; Esc closes the launcher.
TEST(Keys, MoveThroughTheMenuSwitchAndClose) {
    Menu main = ThreeButtons();
    main.buttons.insert(main.buttons.begin(), {"&More", "lorvsub.ini", "25"});
    Site s = MenuSite(main);
    Menu sub;
    sub.caption = "Sub-menu";
    sub.buttons = {{"&Back", "lorvane.ini", "25"}, {"&Two", "x.exe", "25"}, {"T&hree", "x.exe", "25"}};
    s.WriteMenu("lorvsub.ini", sub);
    Process p(s.exe, "", s.dir.Dir());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);

    const auto press = [&](WORD key, size_t focused) {
        PressKey(w, key);
        EXPECT_TRUE(WaitUntil([&] { return FocusOf(w) == NthButton(w, focused); }))
            << "key " << key << ": focus not on button " << focused;
    };
    press(VK_HOME, 0);
    press(VK_DOWN, 1);
    press(VK_DOWN, 2);
    press(VK_END, 3);
    press(VK_DOWN, 0);
    press(VK_UP, 3);
    press(VK_HOME, 0);
    PressKey(w, VK_RETURN);
    ASSERT_TRUE(WaitSettled(w, [&] { return WindowText(w) == sub.caption && VisibleButtons(w).size() == 3; }));
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(w) == NthButton(w, 0); })) << "the new menu's first button";
    press(VK_DOWN, 1);
    press(VK_UP, 0);
    press(VK_UP, 2);

    PressKey(w, VK_ESCAPE);
    DWORD code = 1;
    EXPECT_TRUE(p.WaitExit(&code)) << "Esc closes the launcher";
    EXPECT_EQ(code, 0u);
}

// Alt with an accented, a Greek or a Cyrillic letter, in either case, presses
// the button the checker says it does, as a keyboard of that language sends it.
TEST(Keys, AltLetterInAnyScriptPressesWhatTheCheckerReads) {
    const std::vector<std::string> captions = {"&\xC3\x89" "cole", "&\xCE\xA9mega", "&\xD0\x96uk"};
    Menu main;
    main.caption = "Main";
    for (size_t i = 0; i < captions.size(); ++i)
        main.buttons.push_back({captions[i], "lorv" + std::to_string(i) + ".ini", "25"});
    Site s = MenuSite(main);
    for (size_t i = 0; i < captions.size(); ++i) {
        Menu sub;
        sub.caption = "Sub " + std::to_string(i);
        sub.buttons = {{"&Back", "lorvane.ini", "25"}};
        s.WriteMenu("lorv" + std::to_string(i) + ".ini", sub);
    }
    Process p(s.exe, "", s.dir.Dir());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);
    // The keys go to the focused button, which the window has only once it is idle.
    ASSERT_TRUE(WaitIdle(w));
    const struct {
        wchar_t key;
        int pressed;  // -1: none
    } cases[] = {{L'\u00E9', 0}, {L'e', -1}, {L'\u03C9', 1}, {L'\u03A9', 1}, {L'\u0436', 2}, {L'\u0437', -1}};
    for (const auto& c : cases) {
        const std::string key = lorv::Utf8FromUtf16(std::u16string(1, static_cast<char16_t>(c.key)));
        int checker = -1;
        for (size_t i = 0; i < captions.size(); ++i)
            if (lorv::AltLetter(captions[i]) == lorv::AltLetter("&" + key)) checker = static_cast<int>(i);
        EXPECT_EQ(checker, c.pressed) << "the checker on " << key;
        // What the keyboard layout makes of Alt and the key reaches the focused button.
        HWND focus = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (focus = FocusOf(w)) != nullptr; }));
        PostMessageW(focus, WM_SYSCHAR, c.key, 1 << 29);
        ASSERT_TRUE(WaitIdle(w));
        const std::string shown = c.pressed < 0 ? "Main" : "Sub " + std::to_string(c.pressed);
        EXPECT_EQ(WindowText(w), shown) << key;
        if (WindowText(w) != "Main") {
            Click(w, 0);
            ASSERT_TRUE(WaitSettled(w, [&] { return WindowText(w) == "Main"; }));
        }
    }
    p.Kill();
}

// --- Fatal start-up messages: the box comes up, no window is ever shown, and
// the program ends after OK.

struct FatalCase {
    const char* name;
    std::function<void(Site&)> prepare;
    bool atRoot = false;
    std::string startIn;  // folder below the site to start in; empty: the site itself
    std::string title;
    std::string text;
    bool icon = false;
};
void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class FatalStartUp : public testing::TestWithParam<FatalCase> {};

TEST_P(FatalStartUp, ShowsItsMessageAndEnds) {
    const FatalCase& c = GetParam();
    std::unique_ptr<Site> s;
    if (c.atRoot) {
        const std::string drive = Env("LORV_ROOT_DRIVE");
        ASSERT_FALSE(drive.empty()) << "run under scripts/wine-run.sh";
        s = std::make_unique<Site>(Scratch::AtRoot(drive));
    } else {
        s = std::make_unique<Site>();
    }
    c.prepare(*s);
    const std::string dir = c.startIn.empty() ? s->dir.Dir() + "\\" : s->Path(c.startIn);

    Process p(s->exe, "", dir);
    Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Box) << "saw " << Name(e.seen);
    EXPECT_EQ(e.box.title, c.title);
    EXPECT_EQ(e.box.text, c.text);
    EXPECT_EQ(e.box.icon, c.icon);
    EXPECT_EQ(e.box.buttonIds, std::vector<int>{IDOK});
    ASSERT_TRUE(Press(e.box, IDOK));
    e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Exit) << "saw " << Name(e.seen);
    EXPECT_FALSE(IsCrashCode(e.exitCode)) << std::hex << e.exitCode;
}

void Nothing(Site&) {}

void ValidMenu(Site& s) {
    s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
    s.WriteMenu("lorvane.ini", ThreeButtons());
}

void TwentyOneButtons(Site& s) {
    s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
    Menu m;
    for (int i = 0; i < 21; ++i) m.buttons.push_back({"B" + std::to_string(i), "", "20"});
    s.WriteMenu("lorvane.ini", m);
}

void LogoMissing(Site& s) {
    Menu m = ThreeButtons();
    m.logo = "nologo.bmp";
    s.WriteMenu("lorvane.ini", m);
}

// Started from another directory, with no logo beside the program either.
void LogoInNeitherPlace(Site& s) {
    s.WriteMenu("lorvane.ini", ThreeButtons());
    s.dir.MakeDir("elsewhere");
    s.dir.WriteBmp("elsewhere\\other.bmp", 10, 10, kLogoColour);
}

const std::vector<FatalCase> kFatalCases = {
    {"MissingIni", Nothing, false, "", kDefaultTitle,
     "Initialisation File \"lorvane.ini\" is missing, Exiting...", false},
    {"RootDirectory", ValidMenu, true, "", "Current Directory Sensed as: R:\\",
     "This Software is not designed to run from the Root Directory\r"
     "Please place the program and its files in a subdirectory and try again",
     true},
    {"TwentyOneButtons", TwentyOneButtons, false, "", kDefaultTitle,
     "No more than 20 buttons allowed. Please define fewer and restart", false},
    {"LogoMissing", LogoMissing, false, "", kDefaultTitle,
     "Logo Image \"nologo.bmp\" is missing, Exiting...", false},
    {"LogoInNeitherPlace", LogoInNeitherPlace, false, "elsewhere", kDefaultTitle,
     "Logo Image \"logo.bmp\" is missing, Exiting...", false},
};

INSTANTIATE_TEST_SUITE_P(Launcher, FatalStartUp, testing::ValuesIn(kFatalCases),
                         [](const testing::TestParamInfo<FatalCase>& i) { return i.param.name; });

// A shortcut or a CD's autorun may start the menu in another directory: a bare
// logo name is then found beside the program.
TEST(StartUpLogo, FoundBesideTheProgramFromAnotherDirectory) {
    Site s = MenuSite(ThreeButtons());
    s.dir.MakeDir("elsewhere");
    Process p(s.exe, "", s.Path("elsewhere"));
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);
    ExpectMenuWindow(w, ExpectedFor(ThreeButtons(), 204, 64, kLogoColour));
}

// --- Sub-menus

class SubMenu : public testing::Test {
protected:
    SubMenu() : main_(ThreeButtons()) {
        main_.buttons[2] = {"&More...", "lorvsub.ini", "30"};
        site_ = std::make_unique<Site>(MenuSite(main_));
        sub_.caption = "More things";
        sub_.logo = "sublogo.bmp";
        sub_.gap = "6";
        sub_.exit = "1";
        for (int i = 0; i < 4; ++i) sub_.buttons.push_back({"Sub &" + std::to_string(i), "", "22"});
        sub_.buttons.push_back({"&Back", "LORVANE.INI", "28"});
    }

    Menu main_, sub_;
    std::unique_ptr<Site> site_;
};

TEST_F(SubMenu, SwitchRebuildsTheWindowAndComesBack) {
    site_->WriteMenu("lorvsub.ini", sub_);
    site_->dir.WriteBmp("sublogo.bmp", 300, 40, kSubLogoColour);
    Process p(site_->exe, "", site_->dir.Dir());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);

    Click(w, 2);
    ASSERT_TRUE(WaitSettled(w, [&] { return WindowText(w) == sub_.caption && VisibleButtons(w).size() == 5; }))
        << WindowText(w);
    ExpectMenuWindow(w, ExpectedFor(sub_, 300, 40, kSubLogoColour));
    EXPECT_EQ(FocusOf(w), NthButton(w, 0)) << "the first button has the focus";
    std::string why;
    EXPECT_TRUE(ShowsAsRepainted(w, &why)) << why;

    // Back to the start-up menu: five buttons become three again.
    Click(w, 4);
    ASSERT_TRUE(WaitSettled(w, [&] { return WindowText(w) == main_.caption && VisibleButtons(w).size() == 3; }))
        << WindowText(w);
    ExpectMenuWindow(w, ExpectedFor(main_, 204, 64, kLogoColour));
    EXPECT_EQ(FocusOf(w), NthButton(w, 0));
    EXPECT_TRUE(ShowsAsRepainted(w, &why)) << why;
}

// A switch lays the window out again at the new menu's size however narrow its
// logo or tall its column: no tracking size creeps back in, and the window
// taller than the screen stays centred on it; back, the start-up size returns.
TEST_F(SubMenu, SwitchToANarrowMenuTallerThanTheScreen) {
    sub_.buttons.assign(19, {"Sub", "", "45"});
    sub_.buttons.push_back({"&Back", "LORVANE.INI", "45"});
    site_->WriteMenu("lorvsub.ini", sub_);
    site_->dir.WriteBmp("sublogo.bmp", 20, 30, kSubLogoColour);
    Process p(site_->exe, "", site_->dir.Dir());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);

    Click(w, 2);
    ASSERT_TRUE(WaitSettled(w, [&] { return WindowText(w) == sub_.caption && VisibleButtons(w).size() == 20; }));
    ExpectMenuWindow(w, ExpectedFor(sub_, 20, 30, kSubLogoColour));
    EXPECT_LT(WindowRect(w).top, 0);

    PostMessageA(NthButton(w, 19), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitSettled(w, [&] { return WindowText(w) == main_.caption && VisibleButtons(w).size() == 3; }));
    ExpectMenuWindow(w, ExpectedFor(main_, 204, 64, kLogoColour));
}

TEST_F(SubMenu, MissingFileKeepsTheMenu) {
    Process p(site_->exe, "", site_->dir.Dir());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);
    const RECT before = WindowRect(w);

    Click(w, 2);
    Event e = NextEvent(p, kTimeoutMs, w);
    ASSERT_EQ(e.seen, Seen::Box) << "saw " << Name(e.seen);
    EXPECT_EQ(e.box.title, kDefaultTitle);
    EXPECT_EQ(e.box.text, site_->Path("lorvsub.ini") + " INI File is missing...");
    ASSERT_TRUE(Press(e.box, IDOK));

    ASSERT_TRUE(WaitSettled(w, [&] { return FocusOf(w) == NthButton(w, 0); })) << "the first button has the focus";
    ExpectMenuWindow(w, ExpectedFor(main_, 204, 64, kLogoColour));
    EXPECT_TRUE(SameRect(before, WindowRect(w)));
}

TEST_F(SubMenu, MissingLogoKeepsThePicture) {
    sub_.logo = "nosuch.bmp";
    site_->WriteMenu("lorvsub.ini", sub_);
    Process p(site_->exe, "", site_->dir.Dir());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);

    Click(w, 2);
    Event e = NextEvent(p, kTimeoutMs, w);
    ASSERT_EQ(e.seen, Seen::Box) << "saw " << Name(e.seen);
    EXPECT_EQ(e.box.title, kDefaultTitle);
    EXPECT_EQ(e.box.text, "Logo image: \r\n" + site_->Path("nosuch.bmp") +
                              "\r\n is missing, background image cannot be changed...");
    ASSERT_TRUE(Press(e.box, IDOK));

    // The new buttons stand under the old picture, as wide as it is.
    ASSERT_TRUE(WaitSettled(w, [&] { return FocusOf(w) == NthButton(w, 0); }));
    ExpectMenuWindow(w, ExpectedFor(sub_, 204, 64, kLogoColour));
}

BOOL CALLBACK CountButton(HWND c, LPARAM count) {
    if (lstrcmpiA(ClassName(c).c_str(), "Button") == 0) ++*reinterpret_cast<size_t*>(count);
    return TRUE;
}

// Every button window of the menu, shown or not.
size_t ButtonWindows(HWND w) {
    size_t n = 0;
    EnumChildWindows(w, CountButton, reinterpret_cast<LPARAM>(&n));
    return n;
}

// A click of the left mouse button in the middle of the control, as the button
// receives it: pressed, then let go over it. Sent as the button's own messages,
// since under Wine and a heavy load a pointer moved by SendInput can be taken
// back by a motion the X server reports late, and the press then lands elsewhere.
void MouseClick(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(control, WM_LBUTTONUP, 0, at);
}

// A switch from the first button, which the menu keeps, and from the last, which
// goes with its menu while its own press is still being handled: by the mouse,
// Enter and space. Each time the old menu's buttons are gone, not only hidden,
// and the new ones show where the layout puts them.
TEST(SwitchPress, FromAKeptOrAGoingButtonByMouseEnterAndSpace) {
    Menu main;
    main.caption = "Main";
    main.buttons = {{"&More", "lorvsub.ini", "25"}, {"&Pictures", "", "30"}, {"&Others", "lorvsub.ini", "25"}};
    Menu sub;
    sub.caption = "Sub";
    sub.gap = "6";
    sub.buttons = {
        {"&Back", "lorvane.ini", "25"}, {"Sub &1", "", "22"}, {"Sub &2", "", "28"}, {"&Home", "lorvane.ini", "25"}};
    Site s = MenuSite(main);
    s.WriteMenu("lorvsub.ini", sub);
    Process p(s.exe, "", s.dir.Dir());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);
    ASSERT_TRUE(WaitIdle(w));

    enum class How { Mouse, Enter, Space };
    const struct {
        const char* name;
        How how;
        bool last;  // the last button, which goes; else the first, which stays
    } presses[] = {
        {"mouse, first", How::Mouse, false}, {"mouse, last", How::Mouse, true},
        {"Enter, last", How::Enter, true},   {"Enter, first", How::Enter, false},
        {"space, first", How::Space, false}, {"space, last", How::Space, true},
    };
    bool inSub = false;
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        const size_t shown = (inSub ? sub : main).buttons.size();
        HWND button = NthButton(w, press.last ? shown - 1 : 0);
        ASSERT_TRUE(button);
        if (press.how == How::Mouse) {
            MouseClick(button);
        } else {
            PressKey(w, press.last ? VK_END : VK_HOME);
            ASSERT_TRUE(WaitUntil([&] { return FocusOf(w) == button; }));
            PressKey(w, press.how == How::Enter ? VK_RETURN : VK_SPACE);
        }
        inSub = !inSub;
        const Menu& now = inSub ? sub : main;
        ASSERT_TRUE(WaitSettled(w, [&] {
            return WindowText(w) == now.caption && VisibleButtons(w).size() == now.buttons.size() &&
                   ButtonWindows(w) == now.buttons.size();
        })) << WindowText(w) << ": " << ButtonWindows(w) << " button windows";
        ExpectMenuWindow(w, ExpectedFor(now, 204, 64, kLogoColour));
        EXPECT_EQ(FocusOf(w), NthButton(w, 0)) << "the new menu's first button has the focus";
    }
    // Off the screen's middle, where the next test's window comes up: a button that
    // comes up under the pointer is drawn lit until the pointer moves again.
    SetCursorPos(0, 0);
}

// --- Links handed to the shell

struct LaunchCase {
    const char* name;
    bool percentLink;  // "%tools\recorder.exe", else "\<site without drive>\tools\recorder.exe"
    std::string exitLine;
    bool ends;
};
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class Launch : public testing::TestWithParam<LaunchCase> {};

TEST_P(Launch, StartsTheProgramInItsFolderThenEndsOrStays) {
    const LaunchCase& c = GetParam();
    Menu m = ThreeButtons();
    m.exit = c.exitLine;
    Site s = MenuSite(m);
    s.dir.MakeDir("tools");
    s.dir.CopyIn(ProgramFolder() + "\\recorder.exe", "tools\\recorder.exe");
    m.buttons[1].link = c.percentLink ? "%tools\\recorder.exe" : s.Path("tools\\recorder.exe").substr(2);
    s.WriteMenu("lorvane.ini", m);

    Process p(s.exe, "", s.dir.Dir());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);
    const RECT before = WindowRect(w);
    Click(w, 1);

    Record r;
    ASSERT_TRUE(WaitRecord(s.Path("tools"), &r)) << "recorder.exe never ran";
    EXPECT_TRUE(SameDirectory(r.directory, s.Path("tools"))) << r.directory;
    EXPECT_NE(r.commandLine.find("recorder.exe"), std::string::npos) << r.commandLine;

    if (c.ends) {
        DWORD code = 0;
        ASSERT_TRUE(p.WaitExit(&code)) << "the launcher stayed";
        EXPECT_FALSE(IsCrashCode(code)) << std::hex << code;
    } else {
        // The click has been handled once the window answers again.
        ASSERT_TRUE(Responds(w));
        EXPECT_TRUE(p.Running());
        EXPECT_TRUE(IsWindowVisible(w));
        EXPECT_TRUE(SameRect(before, WindowRect(w))) << "kept its place and size";
        EXPECT_FALSE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
        const Event e = NextEvent(p, 0);
        EXPECT_EQ(e.seen, Seen::Window) << "saw " << Name(e.seen);
    }
}

INSTANTIATE_TEST_SUITE_P(Launcher, Launch,
                         testing::Values(LaunchCase{"PercentLinkExitZeroStays", true, "0", false},
                                         LaunchCase{"BackslashLinkExitOneEnds", false, "1", true},
                                         LaunchCase{"ExitOnePointZeroEnds", true, "1.0", true},
                                         LaunchCase{"ExitTwoStays", false, "2", false}),
                         [](const testing::TestParamInfo<LaunchCase>& i) { return i.param.name; });

// A failure of the shell other than 2 and 31 counts as a start: no message, and
// the exit line decides. Wine answers 11 for an exe that is not a program.
struct ShellErrorCase {
    const char* name;
    std::string fixture;  // created in docs\ ; empty: none
    std::string link;
    std::string text;     // the resolved target follows on a line of its own
    std::string reason;   // and then this, when not empty
    std::string target{};  // the resolved target; empty: the site's path and the link after its "%"
    bool tooLong = false;  // only the first 100 characters are shown, then "..."
    std::string contents = "some data\r\n";  // the fixture's
};
void PrintTo(const ShellErrorCase& c, std::ostream* os) { *os << c.name; }

class ShellError : public testing::TestWithParam<ShellErrorCase> {};

// The exit line is 1, yet after a reported failure the launcher stays.
TEST_P(ShellError, NamesTheResolvedTargetAndStays) {
    const ShellErrorCase& c = GetParam();
    Menu m = ThreeButtons();
    m.exit = "1";
    m.buttons[0].link = c.link;
    Site s = MenuSite(m);
    s.dir.MakeDir("docs");
    if (!c.fixture.empty()) s.dir.Write("docs\\" + c.fixture, c.contents);

    Process p(s.exe, "", s.dir.Dir());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);
    Click(w, 0);
    const Event e = NextEvent(p, kTimeoutMs, w);
    ASSERT_EQ(e.seen, Seen::Box) << "saw " << Name(e.seen);
    EXPECT_EQ(e.box.title, "Lorvane");
    std::string target = c.target.empty() ? s.Path(c.link.substr(1)) : c.target;
    if (c.tooLong) target = target.substr(0, 100) + "...";
    EXPECT_EQ(e.box.text, c.text + "\r\n" + target + (c.reason.empty() ? "" : "\r\n" + c.reason));
    EXPECT_TRUE(e.box.icon);
    ASSERT_TRUE(Press(e.box, IDOK));

    ASSERT_TRUE(Responds(w));
    EXPECT_TRUE(p.Running());
    ExpectMenuWindow(w, ExpectedFor(m, 204, 64, kLogoColour));
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, ShellError,
    testing::Values(ShellErrorCase{"FileNotFound", "", "%docs\\missing.txt",
                                   "Lorvane cannot find the specified file:", ""},
                    // No program is registered for this extension in the test prefix.
                    ShellErrorCase{"NoProgramForFile", "data.lorvq", "%docs\\data.lorvq",
                                   "You do not appear to have a program able to open the file:", ""},
                    // Any other failure the shell reports is a failure too, not a start.
                    ShellErrorCase{"NotAValidProgram", "broken.exe", "%docs\\broken.exe",
                                   "Lorvane could not open:", "Not a valid program"},
                    // Wine's shell breaks on targets of about 980 characters and more.
                    ShellErrorCase{"PathTooLong", "", "%docs\\" + std::string(1000, 'd') + ".txt",
                                   "Lorvane could not open:", "The link is too long.", "", true},
                    ShellErrorCase{"AddressTooLong", "", "http://example.invalid/" + std::string(2000, 'd'),
                                   "Lorvane could not open:", "The link is too long.",
                                   "http://example.invalid/" + std::string(2000, 'd'), true},
                    // The limit counts characters: 150 Cyrillic letters (300 bytes of
                    // UTF-8) are well inside it and reach the shell.
                    ShellErrorCase{"UnicodePathWithinTheLimit", "",
                                   "%docs\\" + [] { std::string s; for (int i = 0; i < 150; ++i) s += "я"; return s; }() + ".txt",
                                   "Lorvane cannot find the specified file:", ""},
                    // A network path goes to the shell as it stands, no drive in front.
                    ShellErrorCase{"NetworkPath", "", "\\\\nosuchserver\\share\\doc.txt",
                                   "Lorvane cannot find the specified file:", "",
                                   "\\\\nosuchserver\\share\\doc.txt"},
                    // The shell opens an Internet shortcut without an address and
                    // nothing happens; the launcher says so.
                    ShellErrorCase{"InternetShortcutWithoutAddress", "empty.url", "%docs\\empty.url",
                                   "Lorvane could not open:", "The Internet shortcut holds no address.", "", false,
                                   "[InternetShortcut]\r\nIconIndex=0\r\n"}),
    [](const testing::TestParamInfo<ShellErrorCase>& i) { return i.param.name; });

// An Internet shortcut with an address opens the address. Wine opens one only
// for a registered URL protocol: the test's own scheme runs the fixture program.
TEST(InternetShortcut, OpensItsAddress) {
    Menu m = ThreeButtons();
    m.buttons[0].link = "%docs\\recorder.url";
    Site s = MenuSite(m);
    s.dir.MakeDir("docs");
    s.dir.MakeDir("tools");
    const std::string recorder = s.dir.CopyIn(ProgramFolder() + "\\recorder.exe", "tools\\recorder.exe");
    s.dir.Write("docs\\recorder.url", "[InternetShortcut]\r\nURL=lorvrecord:hello\r\n");
    const std::string command = "\"" + recorder + "\" \"%1\"";
    HKEY scheme = nullptr, open = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "lorvrecord", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &scheme, nullptr), 0);
    RegSetValueExA(scheme, "URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    ASSERT_EQ(RegCreateKeyExA(scheme, "shell\\open\\command", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &open, nullptr), 0);
    RegSetValueExA(open, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()), static_cast<DWORD>(command.size() + 1));
    RegCloseKey(open);
    RegCloseKey(scheme);

    Process p(s.exe, "", s.dir.Dir());
    HWND w = WaitMenuWindow(p);
    if (w) Click(w, 0);
    Record r;
    const bool ran = w && WaitRecord(s.Path("tools"), &r);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "lorvrecord");
    ASSERT_TRUE(ran) << "the address was never opened";
    EXPECT_NE(r.commandLine.find("lorvrecord:hello"), std::string::npos) << r.commandLine;
    ASSERT_TRUE(Responds(w));
    EXPECT_TRUE(p.Running());
    const Event e = NextEvent(p, 0);
    EXPECT_EQ(e.seen, Seen::Window) << "saw " << Name(e.seen);
}

// A sub-menu is read from the launcher's folder only: a lorv...ini name with a
// folder in it is a file like any other, which the shell opens in Notepad. The
// menu file lies where the name leads, so a switch would have found it.
struct FolderedMenuCase {
    const char* name;
    std::string link;
    std::string file;  // from the folder above the launcher's
};
void PrintTo(const FolderedMenuCase& c, std::ostream* os) { *os << c.name; }

class FolderedMenuName : public testing::TestWithParam<FolderedMenuCase> {};

TEST_P(FolderedMenuName, GoesToTheShell) {
    const FolderedMenuCase& c = GetParam();
    Scratch above;
    above.MakeDir("menu");
    above.MakeDir("menu\\sub");
    above.MakeDir("menu\\lorvdir");
    const std::string exe = above.CopyIn(LauncherExe(), "menu\\lorvane.exe");
    Menu m = ThreeButtons();
    m.buttons[0].link = c.link;
    above.Write("menu\\lorvane.ini", MenuText(m));
    above.WriteBmp("menu\\logo.bmp", 204, 64, kLogoColour);
    Menu other = ThreeButtons();
    other.caption = "Not a sub-menu";
    above.Write(c.file, MenuText(other));

    Process p(exe, "", above.Path("menu"));
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);
    Click(w, 0);
    const std::string name = c.file.substr(c.file.find_last_of('\\') + 1);
    HWND notepad = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        notepad = FindWindowA("Notepad", nullptr);
        return notepad && WindowText(notepad).find(name) != std::string::npos;
    })) << "no Notepad with " << name;
    ASSERT_TRUE(Responds(w));
    EXPECT_EQ(WindowText(w), m.caption);
    const Event e = NextEvent(p, 0);
    EXPECT_EQ(e.seen, Seen::Window) << "saw " << Name(e.seen) << (e.seen == Seen::Box ? ": " + e.box.text : "");
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, FolderedMenuName,
    testing::Values(FolderedMenuCase{"InAFolder", "sub\\lorvsub.ini", "menu\\sub\\lorvsub.ini"},
                    FolderedMenuCase{"InAFolderOfALorvName", "lorvdir\\lorvdeep.ini", "menu\\lorvdir\\lorvdeep.ini"},
                    FolderedMenuCase{"ClimbingOut", "lorvx\\..\\..\\outside.ini", "outside.ini"}),
    [](const testing::TestParamInfo<FolderedMenuCase>& i) { return i.param.name; });

TEST(BlankLink, EndsTheLauncherWhateverTheExitLine) {
    Menu m = ThreeButtons();
    m.exit = "0";
    Site s = MenuSite(m);
    Process p(s.exe, "", s.dir.Dir());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);
    Click(w, 2);
    DWORD code = 0;
    ASSERT_TRUE(p.WaitExit(&code));
    EXPECT_FALSE(IsCrashCode(code)) << std::hex << code;
}

// --- Files the launcher was never meant to read: each brings a message or a
// working menu, never a crash or a hang.

struct BadInputCase {
    const char* name;
    std::function<std::string()> bytes;
};
void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

class BadInput : public testing::TestWithParam<BadInputCase> {};

std::string Garbage(size_t n) {
    std::string s(n, '\0');
    unsigned x = 12345;
    for (char& ch : s) {
        x = x * 1103515245u + 12345u;
        ch = static_cast<char>(x >> 16);
    }
    return s;
}

std::string WithOneButton(const std::string& caption, const std::string& logo, const std::string& height,
                          const std::string& tail = "") {
    Menu m;
    m.caption = caption;
    m.logo = logo;
    m.buttons = {{caption, caption, height}};
    return MenuText(m) + tail;
}

const std::vector<BadInputCase> kBadInputs = {
    {"EmptyFile", [] { return std::string(); }},
    {"BinaryGarbage", [] { return Garbage(4096); }},
    {"TenMegabytes", [] { return WithOneButton("Big", "logo.bmp", "25", Garbage(10 << 20)); }},
    {"LongLines", [] { return WithOneButton(std::string(100000, 'c'), "logo.bmp", "25"); }},
    {"LongLogoName", [] { return WithOneButton("Long logo", std::string(100000, 'l'), "25"); }},
    {"DamagedHeight", [] { return WithOneButton("Damaged", "logo.bmp", "2x5"); }},
    {"NegativeHeight", [] { return WithOneButton("Negative", "logo.bmp", "-30"); }},
    {"CutOffEntry", [] { return WithOneButton("Cut", "logo.bmp", "25").substr(0, 40); }},
    {"LfLineEnds", [] { return "Lf\nlogo.bmp\n4\n0\n\n\nOne\n\n25\n\n\n"; }},
};

TEST_P(BadInput, GivesAMessageOrAWorkingMenu) {
    Site s;
    s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
    s.dir.Write("lorvane.ini", GetParam().bytes());
    Process p(s.exe, "", s.dir.Dir());

    bool told = false;
    for (int boxes = 0; boxes < 5; ++boxes) {
        const Event e = NextEvent(p, 20000);
        switch (e.seen) {
        case Seen::Box:
            told = true;
            ASSERT_FALSE(e.box.buttonIds.empty());
            ASSERT_TRUE(Press(e.box, e.box.buttonIds[0]));
            continue;
        case Seen::Window:
            EXPECT_TRUE(Responds(e.window)) << "the menu window does not answer";
            EXPECT_FALSE(VisibleButtons(e.window).empty());
            return;
        case Seen::Exit:
            EXPECT_FALSE(IsCrashCode(e.exitCode)) << "crashed: " << std::hex << e.exitCode;
            EXPECT_TRUE(told) << "ended without a word";
            return;
        case Seen::Timeout:
            FAIL() << "no window, no message and no end: hung";
        }
    }
    FAIL() << "one message box after another";
}

INSTANTIATE_TEST_SUITE_P(Launcher, BadInput, testing::ValuesIn(kBadInputs),
                         [](const testing::TestParamInfo<BadInputCase>& i) { return i.param.name; });

}  // namespace

namespace {

using lorv::samples::BitmapVariant;

// Near enough: a 16-bit logo or a screen of fewer colours rounds its channels.
bool LooksLike(COLORREF seen, std::uint32_t rgb) {
    auto close = [](int a, int b) { return a - b < 12 && b - a < 12; };
    return close(GetRValue(seen), rgb >> 16 & 0xFF) && close(GetGValue(seen), rgb >> 8 & 0xFF) &&
           close(GetBValue(seen), rgb & 0xFF);
}

class LogoVariant : public testing::TestWithParam<BitmapVariant> {};

// Every kind of BMP the logo rule takes shows, the right way up and in its
// colours; every other kind brings the missing-logo message and the end, never
// a black or turned picture.
TEST_P(LogoVariant, ShowsRightOrIsMissing) {
    const BitmapVariant& v = GetParam();
    Site s;
    s.dir.Write("logo.bmp", lorv::samples::BitmapFile(v));
    Menu m;
    m.buttons = {{"E&xit", "", "25"}};
    s.WriteMenu("lorvane.ini", m);
    Process p(s.exe, "", s.dir.Dir());
    Event e = NextEvent(p);
    if (!v.shown) {
        ASSERT_EQ(e.seen, Seen::Box) << "saw " << Name(e.seen);
        EXPECT_EQ(e.box.text, "Logo Image \"logo.bmp\" is missing, Exiting...");
        ASSERT_TRUE(Press(e.box, IDOK));
        e = NextEvent(p);
        EXPECT_EQ(e.seen, Seen::Exit) << "saw " << Name(e.seen);
        return;
    }
    ASSERT_EQ(e.seen, Seen::Window) << "saw " << Name(e.seen) << (e.seen == Seen::Box ? ": " + e.box.text : "");
    const RECT client = ClientRectOnScreen(e.window);
    // The logo sits one pixel in from the left, at the top.
    const int left = client.left + 1, top = client.top;
    using lorv::samples::kVariantBlue;
    using lorv::samples::kVariantRed;
    const int w = lorv::samples::kVariantWidth, h = lorv::samples::kVariantHeight;
    struct Spot { int x, y; std::uint32_t rgb; } spots[] = {
        {0, 0, kVariantBlue}, {0, h - 1, kVariantRed}, {w / 2 - 1, 1, kVariantRed}, {w - 1, h - 1, kVariantBlue}};
    for (const Spot& at : spots)
        EXPECT_TRUE(WaitUntil([&] { return LooksLike(ScreenPixel(left + at.x, top + at.y), at.rgb); }, 3000))
            << "pixel " << at.x << "," << at.y << " is " << std::hex << ScreenPixel(left + at.x, top + at.y);
    p.Kill();
}

INSTANTIATE_TEST_SUITE_P(Launcher, LogoVariant, testing::ValuesIn(lorv::samples::BitmapVariants()),
                         [](const testing::TestParamInfo<BitmapVariant>& info) { return info.param.name; });

// PNG, JPEG and GIF logos: the real launcher shows exactly those the logo rule,
// which lorvcheck asks, passes, at the size it gives, upright and in their
// colours; a GIF's first image at its place on its screen, the rest and every
// transparent pixel in the window's colour.
class PictureLogo : public testing::TestWithParam<lorv::samples::PictureVariant> {};

TEST_P(PictureLogo, ShowsExactlyWhenTheLogoRulePassesIt) {
    const lorv::samples::PictureVariant& v = GetParam();
    ASSERT_EQ(lorv::InspectLogo(v.bytes, v.bytes.size()).Shown(), v.shown) << "the logo rule";
    Site s;
    s.dir.Write("logo.bmp", v.bytes);
    Menu m;
    m.buttons = {{"E&xit", "", "25"}};
    s.WriteMenu("lorvane.ini", m);
    Process p(s.exe, "", s.dir.Dir());
    Event e = NextEvent(p);
    if (v.shown) {
        ASSERT_EQ(e.seen, Seen::Window) << "saw " << Name(e.seen) << (e.seen == Seen::Box ? ": " + e.box.text : "");
        ExpectPictureShown(e.window, v);
        p.Kill();
        return;
    }
    ASSERT_EQ(e.seen, Seen::Box) << "saw " << Name(e.seen);
    EXPECT_EQ(e.box.text, "Logo Image \"logo.bmp\" is missing, Exiting...");
    ASSERT_TRUE(Press(e.box, IDOK));
    EXPECT_EQ(NextEvent(p).seen, Seen::Exit);
}

INSTANTIATE_TEST_SUITE_P(Launcher, PictureLogo, testing::ValuesIn(lorv::samples::PictureVariants()),
                         [](const testing::TestParamInfo<lorv::samples::PictureVariant>& info) { return info.param.name; });

// --- The checker's answers, on the real launcher: for a sample of the checker's
// table, the start-up, the window and each sub-menu switch the checker's model
// works out for the folder are what lorvane.exe does there.

struct CheckerSampleCase {
    std::string name;
    lorv::samples::Files files;
};
void PrintTo(const CheckerSampleCase& c, std::ostream* os) { *os << c.name; }

std::vector<CheckerSampleCase> CheckerSample() {
    std::vector<CheckerSampleCase> out;
    for (const lorv::samples::FolderCase& c : lorv::samples::FolderCases())
        for (const char* name : {"clean disc with a sub-menu loop", "logo missing", "logo a damaged PNG",
                                 "sub-menu logo missing", "window too large", "entry cut off", "21 buttons",
                                 "letter case only", "accented link in UTF-8"})
            if (c.name == name) out.push_back({c.name, c.files});
    return out;
}

// The model names the disc's drive "?:"; on the real disc that is its folder.
std::string OnDisc(std::string text, const std::string& root) {
    for (size_t at = text.find("?:"); at != std::string::npos; at = text.find("?:", at + root.size()))
        text.replace(at, 2, root);
    return text;
}

RECT ModelWindow(HWND shown, const lorv::LauncherMenu& menu, const lorv::LogoImage& logo) {
    RECT outer{}, client{};
    GetWindowRect(shown, &outer);
    GetClientRect(shown, &client);
    lorv::Screen screen;
    screen.width = GetSystemMetrics(SM_CXSCREEN) * screen.tx;
    screen.height = GetSystemMetrics(SM_CYSCREEN) * screen.ty;
    const double frame = (outer.bottom - outer.top) - (client.bottom - client.top);
    screen.frameAllowance = lorv::LauncherFrameAllowance(lorv::kLauncherClientHeight + frame * screen.ty);
    const lorv::Rect w = lorv::MenuWindow(menu, logo.width, logo.height, screen).window;
    const int left = lorv::TwipsToPixels(w.left, screen.tx), top = lorv::TwipsToPixels(w.top, screen.ty);
    return {left, top, left + lorv::TwipsToPixels(w.width, screen.tx), top + lorv::TwipsToPixels(w.height, screen.ty)};
}

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}
RECT Outer(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

class CheckerAnswers : public testing::TestWithParam<CheckerSampleCase> {};

TEST_P(CheckerAnswers, AreWhatTheLauncherDoes) {
    Scratch disc;
    for (const auto& [path, bytes] : GetParam().files) {
        std::string rel;
        for (char c : path) rel += c == '/' ? '\\' : c;
        for (size_t at = rel.find('\\'); at != std::string::npos; at = rel.find('\\', at + 1))
            CreateDirectoryA(disc.Path(rel.substr(0, at)).c_str(), nullptr);
        disc.Write(rel, bytes);
    }
    const std::string exe = disc.CopyIn(LauncherExe(), "Menu\\lorvane.exe");
    static const lorv::CodePage1252 westernEurope;
    lorv::check::CheckRequest request;
    request.folder = std::filesystem::u8path(disc.Path("Menu"));
    request.root = std::filesystem::u8path(disc.Dir());
    request.ansi = &westernEurope;
    request.separator = '\\';
    const lorv::check::CheckReport report = lorv::check::CheckMenuFolder(request);
    const lorv::StartUp& model = report.startUp;

    Process p(exe, "", disc.Path("Menu"));
    Event e = NextEvent(p);
    if (model.Ends()) {
        ASSERT_EQ(e.seen, Seen::Box) << "saw " << Name(e.seen);
        EXPECT_EQ(e.box.text, OnDisc(model.said.text, disc.Dir()));
        ASSERT_TRUE(Press(e.box, IDOK));
        EXPECT_EQ(NextEvent(p).seen, Seen::Exit);
        return;
    }
    ASSERT_EQ(e.seen, Seen::Window) << "saw " << Name(e.seen) << (e.seen == Seen::Box ? ": " + e.box.text : "");
    HWND w = e.window;
    ASSERT_TRUE(WaitIdle(w));
    EXPECT_EQ(Text(Outer(w)), Text(ModelWindow(w, model.menu.result.menu, model.logo.image)));
    for (size_t i = 0; i < model.buttons.size(); ++i) {
        const lorv::ResolvedLink& link = model.buttons[i].link;
        if (link.kind != lorv::LinkKind::SubMenu) continue;
        SCOPED_TRACE("button " + std::to_string(i + 1));
        const lorv::MenuSwitch& to = report.switches.at(link.target);
        Click(w, i);
        for (const lorv::Said* said : {&to.MenuSaid(), &to.logoSaid}) {
            if (said->text.empty()) continue;
            Box box;
            ASSERT_TRUE(WaitBox(p, &box));
            EXPECT_EQ(box.text, OnDisc(said->text, disc.Dir()));
            ASSERT_TRUE(Press(box, IDOK));
        }
        ASSERT_TRUE(WaitIdle(w));
        if (to.menu.state != lorv::MenuRead::State::Read) continue;
        EXPECT_EQ(WindowText(w), to.menu.result.menu.file.caption);
        const lorv::LogoImage& logo = to.logo.Shown() ? to.logo.image : model.logo.image;
        EXPECT_EQ(Text(Outer(w)), Text(ModelWindow(w, to.menu.result.menu, logo)));
        // The first switch that brings its menu is sample enough; the window now shows it.
        p.Kill();
        return;
    }
    p.Kill();
}

INSTANTIATE_TEST_SUITE_P(Launcher, CheckerAnswers, testing::ValuesIn(CheckerSample()),
                         [](const testing::TestParamInfo<CheckerSampleCase>& info) {
                             std::string name;
                             for (char ch : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
