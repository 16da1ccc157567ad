// Both programs at the display's DPI, which wine-run.sh sets for the whole run
// from LORV_WINE_DPI (the prefix's LogPixels). The menu file's pixels are 96-DPI
// pixels: the launcher's logo, buttons and window are its 96-DPI figures times
// the scale, and the logo is drawn at that scale. In both programs every label,
// check box and button caption fits its control in the font the toolkit gives
// the forms. With LORV_SHOTS naming a folder, each test saves its windows there
// as bitmaps to look at.
#include "tests/wine/harness.h"

#include "menu/layout.h"
#include "menu/toolkit.h"
#include "tests/checker/sample_files.h"
#include "tests/pictures/picture_encoders.h"
#include "win32/toolkit_classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

using namespace harness;

namespace {

int Dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// A 96-DPI pixel count in physical pixels at 'dpi', rounded as the toolkit rounds.
int Scaled(double px96, int dpi = Dpi()) { return lorv::TwipsToPixels(px96 * 15, 1440.0 / dpi); }

// At 96 DPI the figures are exactly today's; at other scales one pixel of rounding.
int Slack(int dpi = Dpi()) { return dpi == 96 ? 0 : 1; }

// The logo: four quadrants of their own colour, split at an odd column so that
// at 125 % and 150 % the split falls inside a physical pixel.
constexpr int kLogoWidth = 122, kLogoHeight = 40, kSplitX = 61, kSplitY = 20;
constexpr COLORREF kTopLeft = RGB(30, 90, 200), kTopRight = RGB(220, 160, 20),
                   kBottomLeft = RGB(40, 160, 60), kBottomRight = RGB(150, 30, 40);

void WriteLogo(const Scratch& dir) {
    dir.WriteBmp("logo.bmp", kLogoWidth, kLogoHeight, [](int x, int y) {
        if (y < kSplitY) return x < kSplitX ? kTopLeft : kTopRight;
        return x < kSplitX ? kBottomLeft : kBottomRight;
    });
}

// Saves what the screen shows of a window as LORV_SHOTS\<name>-<dpi>.bmp.
void SaveShot(HWND w, const std::string& name) { SaveScreenShot(WindowRect(w), name + "-" + std::to_string(Dpi())); }

// --- Text against its control

// The forms' font: the dialog face MS Shell Dlg, 8 points at the display's DPI.
// The "More Info" label asks for MS Sans Serif 8.25 points, underlined, and has
// the TrueType twin of that face where Windows has one.
HFONT FormFont(const std::string& text, int dpi) {
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    if (text == "More Info") {
        lstrcpyA(lf.lfFaceName, lorv::win::TrueTypeInstalled("Microsoft Sans Serif") ? "Microsoft Sans Serif" : "MS Sans Serif");
        lf.lfHeight = -static_cast<LONG>(std::lround(8.25 * dpi / 72.0));
        lf.lfUnderline = TRUE;
    } else {
        lstrcpyA(lf.lfFaceName, "MS Shell Dlg");
        lf.lfHeight = -MulDiv(8, dpi, 72);
    }
    return CreateFontIndirectA(&lf);
}

// How wide the text is drawn on one line, from its first column to its last
// inked one. Wine's Tahoma at 8 points reports a width up to a tenth wider
// than it draws; a caption that does not wrap is cut only where it is drawn.
int DrawnWidth(HDC screen, HFONT font, const std::string& text, UINT flags) {
    RECT size{0, 0, 0, 0};
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(dc, font);
    DrawTextA(dc, text.c_str(), -1, &size, DT_CALCRECT | DT_SINGLELINE | flags);
    const int w = size.right + 8, h = size.bottom + 2;
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), -1, &all, DT_SINGLELINE | flags);
    GdiFlush();
    int right = 0;
    const auto* px = static_cast<const DWORD*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = right; x < w; ++x)
            if ((px[y * w + x] & 0xFFFFFF) != 0xFFFFFF) right = x + 1;
    SelectObject(dc, oldBmp);
    DeleteObject(bmp);
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return right;
}

// The room a control leaves its caption, in physical pixels.
struct Room {
    int width, height;
    bool wraps;
};

bool TextRoom(HWND c, int dpi, Room* room) {
    RECT r{};
    GetClientRect(c, &r);
    const std::string cls = ClassName(c);
    const LONG style = GetWindowLongA(c, GWL_STYLE);
    if (lstrcmpiA(cls.c_str(), "Static") == 0) {
        if ((style & SS_TYPEMASK) > SS_RIGHT) return false;  // icons and frames hold no text
        *room = {r.right, r.bottom, true};
        return true;
    }
    if (lstrcmpiA(cls.c_str(), "Button") == 0) {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            // The 3-D edge and the focus rectangle on each side.
            *room = {r.right - 2 * Scaled(3, dpi), r.bottom - 2 * Scaled(2, dpi), false};
            return true;
        }
        if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
            // The box and the space between box and caption.
            *room = {r.right - Scaled(13, dpi) - Scaled(4, dpi), r.bottom, false};
            return true;
        }
        return false;
    }
    if (cls == "LorvFrame") {
        // The caption stands on the top edge from 8 pixels in.
        *room = {r.right - 2 * Scaled(8, dpi), r.bottom, false};
        return true;
    }
    return false;
}

BOOL CALLBACK Collect(HWND c, LPARAM out) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(c);
    return TRUE;
}

// Every visible label, check box, button and frame of 'top' (its frames'
// controls included) shows its caption whole.
void ExpectCaptionsFit(HWND top, int dpi) {
    std::vector<HWND> all;
    EnumChildWindows(top, &Collect, reinterpret_cast<LPARAM>(&all));
    int checked = 0;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    for (HWND c : all) {
        const std::string text = WindowText(c);
        Room room{};
        if (!IsWindowVisible(c) || text.empty() || !TextRoom(c, dpi, &room)) continue;
        ++checked;
        HFONT font = FormFont(text, dpi);
        RECT need{0, 0, room.width, 0};
        const UINT prefix = room.wraps && (GetWindowLongA(c, GWL_STYLE) & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        HGDIOBJ old = SelectObject(dc, font);
        // A label wraps where the reported widths say, as the control does.
        DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | prefix | (room.wraps ? DT_WORDBREAK : DT_SINGLELINE));
        SelectObject(dc, old);
        if (!room.wraps) need.right = DrawnWidth(screen, font, text, prefix);
        DeleteObject(font);
        EXPECT_LE(need.right, room.width) << "\"" << text << "\" is too wide for its " << ClassName(c);
        EXPECT_LE(need.bottom, room.height) << "\"" << text << "\" is too tall for its " << ClassName(c);
    }
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    EXPECT_GT(checked, 0) << "no caption found";
}

void ExpectNear(int got, int want, int slack, const char* what) {
    EXPECT_LE(std::abs(got - want), slack) << what << ": " << got << " against " << want;
}

// --- Launcher

Menu ScaledMenu(int buttons, int height, int gap) {
    Menu m;
    m.caption = "Scaled";
    m.gap = std::to_string(gap);
    const char* const captions[] = {"&Read me", "&Pictures", "Install the &demo", "E&xit"};
    for (int i = 0; i < buttons; ++i)
        m.buttons.push_back({captions[i % 4], "", std::to_string(height + (i % 3) * 3)});
    return m;
}

// The launcher's window, logo and buttons at 'dpi' against the 96-DPI layout.
// formOffS is the frame allowance the launcher measured when it started, in
// twips: the window's frame then, less 60.
void ExpectScaledMenuWindow(HWND w, const Menu& m, int dpi, double formOffS) {
    const int slack = Slack(dpi);
    lorv::LayoutInput in;
    in.screenWidth = 1024 * 15;  // only the positions inside the window are used
    in.screenHeight = 768 * 15;
    in.pictureWidth = kLogoWidth * 15;
    in.pictureHeight = kLogoHeight * 15;
    for (const Button& b : m.buttons) in.heights.push_back(std::stoi(b.height));
    in.gap = std::stoi(m.gap);
    const lorv::LayoutResult at96 = lorv::LayoutMenuWindow(in);
    const double bottom96 = (at96.buttons.back().top + at96.buttons.back().height) / 15;

    const RECT outer = WindowRect(w);
    ExpectNear(Width(outer), Scaled(kLogoWidth + 8, dpi), slack, "window width");
    ExpectNear(Height(outer), lorv::TwipsToPixels((bottom96 + 6) * 15 + formOffS, 1440.0 / dpi), slack,
               "window height");
    HMONITOR monitor = MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoA(monitor, &mi);
    ExpectNear(outer.left, (Width(mi.rcMonitor) - Width(outer)) / 2, 1, "window left");
    ExpectNear(outer.top, (Height(mi.rcMonitor) - Height(outer)) / 2, 1, "window top");

    std::vector<Child> logo;
    for (const Child& c : VisibleChildren(w))
        if (lstrcmpiA(c.cls.c_str(), "Button") != 0) logo.push_back(c);
    ASSERT_EQ(logo.size(), 1u);
    const RECT& p = logo[0].rect;
    ExpectNear(p.left, Scaled(1, dpi), slack, "logo left");
    EXPECT_EQ(p.top, 0);
    ExpectNear(Width(p), Scaled(kLogoWidth, dpi), slack, "logo width");
    ExpectNear(Height(p), Scaled(kLogoHeight, dpi), slack, "logo height");

    const std::vector<Child> buttons = VisibleButtons(w);
    ASSERT_EQ(buttons.size(), m.buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        const RECT& r = buttons[i].rect;
        const lorv::Rect& want = at96.buttons[i];
        ExpectNear(r.left, Scaled(want.left / 15, dpi), slack, "left");
        ExpectNear(r.top, Scaled(want.top / 15, dpi), slack, "top");
        ExpectNear(Width(r), Scaled(want.width / 15, dpi), slack, "width");
        ExpectNear(Height(r), Scaled(want.height / 15, dpi), slack, "height");
    }
}

double FormOffS(HWND w, int dpi) {
    return (Height(WindowRect(w)) - Height(ClientRectOnScreen(w))) * 1440.0 / dpi - 60;
}

// The logo's quadrants where the scale puts them, and at a scale that splits a
// pixel, that pixel filtered: a blend of its two neighbours.
void ExpectScaledLogo(HWND w, int dpi) {
    std::vector<Child> logo;
    for (const Child& c : VisibleChildren(w))
        if (lstrcmpiA(c.cls.c_str(), "Button") != 0) logo.push_back(c);
    ASSERT_EQ(logo.size(), 1u);
    const RECT client = ClientRectOnScreen(w);
    const int x0 = client.left + logo[0].rect.left, y0 = client.top + logo[0].rect.top;
    const double s = dpi / 96.0;
    struct Sample {
        double x, y;
        COLORREF colour;
    };
    const Sample samples[] = {{kSplitX / 2.0, kSplitY / 2.0, kTopLeft},
                              {(kSplitX + kLogoWidth) / 2.0, kSplitY / 2.0, kTopRight},
                              {kSplitX / 2.0, (kSplitY + kLogoHeight) / 2.0, kBottomLeft},
                              {(kSplitX + kLogoWidth) / 2.0, (kSplitY + kLogoHeight) / 2.0, kBottomRight},
                              // just inside the far corner
                              {kLogoWidth - 1.5 / s, kLogoHeight - 1.5 / s, kBottomRight}};
    for (const Sample& at : samples) {
        const int x = x0 + static_cast<int>(at.x * s), y = y0 + static_cast<int>(at.y * s);
        EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(x, y) == at.colour; }))
            << "logo pixel at " << x - x0 << "," << y - y0 << ": " << std::hex << ScreenPixel(x, y)
            << " instead of " << at.colour;
    }
    const double split = kSplitX * s;
    if (split == std::floor(split)) return;
    const COLORREF blend = ScreenPixel(x0 + static_cast<int>(split), y0 + static_cast<int>(kSplitY / 2.0 * s));
    EXPECT_TRUE(GetRValue(blend) > GetRValue(kTopLeft) && GetRValue(blend) < GetRValue(kTopRight) &&
                GetBValue(blend) < GetBValue(kTopLeft) && GetBValue(blend) > GetBValue(kTopRight))
        << "the pixel across the split is " << std::hex << blend << ", not a blend";
}

struct LauncherCase {
    const char* name;
    int buttons, height, gap;
};
void PrintTo(const LauncherCase& c, std::ostream* os) { *os << c.name; }

class LauncherAtDpi : public testing::TestWithParam<LauncherCase> {};

TEST_P(LauncherAtDpi, SizesAreThe96DpiFiguresTimesTheScale) {
    const LauncherCase& c = GetParam();
    Scratch dir;
    const std::string exe = dir.CopyIn(LauncherExe(), "lorvane.exe");
    WriteLogo(dir);
    const Menu m = ScaledMenu(c.buttons, c.height, c.gap);
    dir.Write("lorvane.ini", MenuText(m));

    Process p(exe, "", dir.Dir());
    const Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Window) << Name(e.seen) << " " << e.box.text;
    ExpectScaledMenuWindow(e.window, m, Dpi(), FormOffS(e.window, Dpi()));
    ExpectScaledLogo(e.window, Dpi());
    ExpectCaptionsFit(e.window, Dpi());
    SaveShot(e.window, std::string("launcher-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Dpi, LauncherAtDpi,
                         testing::Values(LauncherCase{"ThreeButtons", 3, 25, 3},
                                         LauncherCase{"TwentyButtons", 20, 23, 1}),
                         [](const testing::TestParamInfo<LauncherCase>& i) { return i.param.name; });

// A window that Windows moves to a display of another DPI is laid out again at
// that scale and centred again. Wine has one DPI for every display, so the
// test says the new DPI itself, as Windows does, in WM_DPICHANGED.
void SendDpiChange(HWND w, int dpi) {
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutA(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0, SMTO_NORMAL, kTimeoutMs, &result));
}

int OtherDpi() { return Dpi() == 96 ? 144 : 96; }

TEST(LauncherAtDpi, NewDisplayScaleLaysTheWindowOutAgain) {
    Scratch dir;
    const std::string exe = dir.CopyIn(LauncherExe(), "lorvane.exe");
    WriteLogo(dir);
    const Menu m = ScaledMenu(3, 25, 3);
    dir.Write("lorvane.ini", MenuText(m));
    Process p(exe, "", dir.Dir());
    const Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Window);
    // Measured once, at the start, as the launcher does. Windows scales the
    // frame with the DPI; Wine keeps it, so the test keeps this figure too.
    const double formOffS = FormOffS(e.window, Dpi());

    SendDpiChange(e.window, OtherDpi());
    {
        SCOPED_TRACE("at the other DPI");
        ExpectScaledMenuWindow(e.window, m, OtherDpi(), formOffS);
        ExpectCaptionsFit(e.window, OtherDpi());
    }
    SendDpiChange(e.window, Dpi());
    ExpectScaledMenuWindow(e.window, m, Dpi(), formOffS);
}

// A sub-menu read at a scale other than 96 DPI gets new buttons: they, the
// logo and the window are the 96-DPI figures times the scale as at start-up,
// and so is the start-up menu again on the way back.
TEST(LauncherAtDpi, SubMenuKeepsTheScale) {
    Scratch dir;
    const std::string exe = dir.CopyIn(LauncherExe(), "lorvane.exe");
    WriteLogo(dir);
    Menu main = ScaledMenu(3, 25, 3);
    main.buttons[2] = {"&More", "lorvsub.ini", "30"};
    dir.Write("lorvane.ini", MenuText(main));
    Menu sub = ScaledMenu(6, 21, 5);
    sub.caption = "Sub-menu";
    sub.buttons.back() = {"&Back", "lorvane.ini", "27"};
    dir.Write("lorvsub.ini", MenuText(sub));

    Process p(exe, "", dir.Dir());
    const Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Window) << Name(e.seen) << " " << e.box.text;
    const double formOffS = FormOffS(e.window, Dpi());
    const auto switchBy = [&](size_t button, const Menu& to) {
        const std::vector<Child> buttons = VisibleButtons(e.window);
        ASSERT_GT(buttons.size(), button);
        PostMessageA(buttons[button].hwnd, BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitSettled(e.window, [&] {
            return WindowText(e.window) == to.caption && VisibleButtons(e.window).size() == to.buttons.size();
        })) << WindowText(e.window);
    };

    switchBy(2, sub);
    {
        SCOPED_TRACE("sub-menu");
        ExpectScaledMenuWindow(e.window, sub, Dpi(), formOffS);
        ExpectScaledLogo(e.window, Dpi());
        ExpectCaptionsFit(e.window, Dpi());
    }
    SaveShot(e.window, "launcher-submenu");
    switchBy(5, main);
    ExpectScaledMenuWindow(e.window, main, Dpi(), formOffS);
}

// --- Logos of every kind

using lorv::pictures::Rgba;

Rgba RgbaOf(COLORREF c, std::uint8_t alpha = 255) { return {GetRValue(c), GetGValue(c), GetBValue(c), alpha}; }

bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The window's colour with 'over' laid on it at alpha/255.
COLORREF Blend(COLORREF over, int alpha) {
    const COLORREF under = GetSysColor(COLOR_BTNFACE);
    const auto mix = [&](int o, int u) { return (o * alpha + u * (255 - alpha) + 127) / 255; };
    return RGB(mix(GetRValue(over), GetRValue(under)), mix(GetGValue(over), GetGValue(under)),
               mix(GetBValue(over), GetBValue(under)));
}

// The logo box of a launcher or preview window, on the screen.
RECT LogoOnScreen(HWND w) {
    for (const Child& c : VisibleChildren(w)) {
        if (lstrcmpiA(c.cls.c_str(), "Button") == 0) continue;
        const RECT client = ClientRectOnScreen(w);
        return {client.left + c.rect.left, client.top + c.rect.top, client.left + c.rect.right,
                client.top + c.rect.bottom};
    }
    ADD_FAILURE() << "no logo box";
    return {};
}

// What the screen shows at the logo's 96-DPI pixel (x, y), at the display's scale.
COLORREF LogoPixel(HWND w, double x, double y) {
    const RECT logo = LogoOnScreen(w);
    const double s = Dpi() / 96.0;
    return ScreenPixel(logo.left + static_cast<int>(x * s), logo.top + static_cast<int>(y * s));
}

// A logo of 122 x 40 in four quadrants, as the bitmap above, in another kind of
// file; each quadrant shows as 'shown' within 'tolerance'.
struct LogoKind {
    const char* name;
    const char* file;
    std::function<std::string()> bytes;
    int splitX, splitY;  // where the quadrants meet
    std::function<COLORREF(int quadrant)> shown;  // 0 top left, 1 top right, 2 bottom left, 3 bottom right
    int tolerance;
};
void PrintTo(const LogoKind& k, std::ostream* os) { *os << k.name; }

const COLORREF kQuadrants[] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};

std::function<Rgba(int, int)> QuadrantPixels(int splitX, int splitY, const std::function<Rgba(int)>& colour) {
    return [=](int x, int y) { return colour((y < splitY ? 0 : 2) + (x < splitX ? 0 : 1)); };
}

std::vector<LogoKind> LogoKinds() {
    // PNG: the top right quadrant clear, the bottom left half covering.
    const auto pngColour = [](int q) { return RgbaOf(kQuadrants[q], q == 1 ? 0 : q == 2 ? 128 : 255); };
    const Rgba clear = RgbaOf(kTopRight);
    return {
        {"PngWithTransparency", "logo.png",
         [=] { return lorv::pictures::Png(kLogoWidth, kLogoHeight, QuadrantPixels(kSplitX, kSplitY, pngColour)); },
         kSplitX, kSplitY,
         [](int q) { return q == 1 ? GetSysColor(COLOR_BTNFACE) : q == 2 ? Blend(kBottomLeft, 128) : kQuadrants[q]; },
         2},
        // JPEG's blocks are 8 pixels square; these colours change only between blocks.
        {"Jpeg", "logo.jpg",
         [] {
             return lorv::pictures::Jpeg(kLogoWidth, kLogoHeight,
                                         QuadrantPixels(64, 16, [](int q) { return RgbaOf(kQuadrants[q]); }));
         },
         64, 16, [](int q) { return kQuadrants[q]; }, 4},
        {"GifWithTransparency", "logo.gif",
         [=] {
             return lorv::pictures::Gif(kLogoWidth, kLogoHeight,
                                        QuadrantPixels(kSplitX, kSplitY, [](int q) { return RgbaOf(kQuadrants[q]); }),
                                        &clear);
         },
         kSplitX, kSplitY, [](int q) { return q == 1 ? GetSysColor(COLOR_BTNFACE) : kQuadrants[q]; }, 0},
    };
}

// Each quadrant's middle, and a pixel just inside each of the logo's corners.
void ExpectLogoQuadrants(HWND w, const LogoKind& k) {
    const double s = Dpi() / 96.0, in = 1.5 / s;
    struct Sample {
        double x, y;
        int quadrant;
    };
    const Sample samples[] = {{k.splitX / 2.0, k.splitY / 2.0, 0},
                              {(k.splitX + kLogoWidth) / 2.0, k.splitY / 2.0, 1},
                              {k.splitX / 2.0, (k.splitY + kLogoHeight) / 2.0, 2},
                              {(k.splitX + kLogoWidth) / 2.0, (k.splitY + kLogoHeight) / 2.0, 3},
                              {in, in, 0},
                              {kLogoWidth - in, in, 1},
                              {in, kLogoHeight - in, 2},
                              {kLogoWidth - in, kLogoHeight - in, 3}};
    for (const Sample& at : samples) {
        const COLORREF want = k.shown(at.quadrant);
        EXPECT_TRUE(WaitUntil([&] { return Near(LogoPixel(w, at.x, at.y), want, k.tolerance); }))
            << k.name << " pixel at " << at.x << "," << at.y << ": " << std::hex << LogoPixel(w, at.x, at.y)
            << " instead of " << want;
    }
}

class LogoOfKind : public testing::TestWithParam<LogoKind> {};

// The launcher and the preview show the picture at its size in pixels, at the
// scale, its clear pixels in the window's colour; lorvcheck passes it.
TEST_P(LogoOfKind, ShowsInTheLauncherAndThePreviewAtItsSize) {
    const LogoKind& k = GetParam();
    Scratch dir;
    const std::string launcher = dir.CopyIn(LauncherExe(), "lorvane.exe");
    const std::string editor = dir.CopyIn(EditorExe(), "lorvedit.exe");
    dir.Write("Lorvedit.ini", "flag\r\n");
    dir.Write(k.file, k.bytes());
    Menu m = ScaledMenu(3, 25, 3);
    m.logo = k.file;
    dir.Write("lorvane.ini", MenuText(m));
    {
        Process p(launcher, "", dir.Dir());
        const Event e = NextEvent(p);
        ASSERT_EQ(e.seen, Seen::Window) << Name(e.seen) << " " << e.box.text;
        ExpectScaledMenuWindow(e.window, m, Dpi(), FormOffS(e.window, Dpi()));
        ExpectLogoQuadrants(e.window, k);
        EXPECT_TRUE(HasModule(p.Id(), "gdiplus.dll"));
        SaveShot(e.window, std::string("logo-") + k.name);
    }
    {
        Process p(editor, "", dir.Dir());
        EditorWindows e;
        ASSERT_TRUE(WaitEditor(p, &e));
        const RECT logo = LogoOnScreen(e.preview);
        ExpectNear(Width(logo), Scaled(kLogoWidth), Slack(), "preview logo width");
        ExpectNear(Height(logo), Scaled(kLogoHeight), Slack(), "preview logo height");
        ExpectLogoQuadrants(e.preview, k);
        SaveShot(e.preview, std::string("preview-") + k.name);
    }
    if (!Env("LORV_LORVCHECK").empty()) {
        Process check(WindowsPath(Env("LORV_LORVCHECK")), "\"" + dir.Dir() + "\"", dir.Dir());
        DWORD code = 2;
        ASSERT_TRUE(check.WaitExit(&code));
        EXPECT_EQ(code, 0u) << "lorvcheck finds an error";
    }
}

INSTANTIATE_TEST_SUITE_P(Logo, LogoOfKind, testing::ValuesIn(LogoKinds()),
                         [](const testing::TestParamInfo<LogoKind>& i) { return i.param.name; });

// A PNG that does not decode stops the launcher with the missing-logo message,
// and lorvcheck names it; a BMP menu never loads GDI+.
TEST(LogoOfKind, ADamagedPngIsMissingAndABitmapNeedsNoDecoder) {
    Scratch dir;
    const std::string exe = dir.CopyIn(LauncherExe(), "lorvane.exe");
    std::string png = lorv::pictures::Png(20, 20, [](int, int) { return Rgba{1, 2, 3}; });
    png[png.find("IDAT") + 6] ^= 0x10;
    dir.Write("logo.png", png);
    Menu m = ScaledMenu(2, 25, 3);
    m.logo = "logo.png";
    dir.Write("lorvane.ini", MenuText(m));
    {
        Process p(exe, "", dir.Dir());
        const Event e = NextEvent(p);
        ASSERT_EQ(e.seen, Seen::Box) << Name(e.seen);
        EXPECT_EQ(e.box.text, "Logo Image \"logo.png\" is missing, Exiting...");
        Press(e.box, IDOK);
    }
    if (!Env("LORV_LORVCHECK").empty()) {
        Process check(WindowsPath(Env("LORV_LORVCHECK")), "\"" + dir.Dir() + "\"", dir.Dir());
        DWORD code = 0;
        ASSERT_TRUE(check.WaitExit(&code));
        EXPECT_EQ(code, 1u);
    }
    WriteLogo(dir);
    m.logo = "logo.bmp";
    dir.Write("lorvane.ini", MenuText(m));
    Process p(exe, "", dir.Dir());
    const Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Window) << Name(e.seen);
    EXPECT_FALSE(HasModule(p.Id(), "gdiplus.dll"));
}

// A DLL of a system library's name beside the launcher, as anyone who can
// write to the stick could put there, never runs: not a gdiplus.dll where the
// system folder has none (as on Windows XP; here the system's copy is refused),
// nor a winmm.dll for the start-up sound. Wine takes a program's own DLL first
// only when told to, which is how Windows loads one by name.
// Wine's load order for one DLL of lorvane.exe, for the life of the object.
class LauncherDllOrder {
public:
    LauncherDllOrder(const char* dll, const char* order) : dll_(dll) {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\lorvane.exe\\DllOverrides", 0, nullptr,
                        0, KEY_SET_VALUE, nullptr, &key_, nullptr);
        RegSetValueExA(key_, dll, 0, REG_SZ, reinterpret_cast<const BYTE*>(order), lstrlenA(order) + 1);
    }
    ~LauncherDllOrder() {
        RegDeleteValueA(key_, dll_);
        RegCloseKey(key_);
    }
    LauncherDllOrder(const LauncherDllOrder&) = delete;
    LauncherDllOrder& operator=(const LauncherDllOrder&) = delete;

private:
    const char* dll_;
    HKEY key_ = nullptr;
};

TEST(LogoOfKind, ADllBesideTheLauncherNeverRuns) {
    const std::string planted = Env("LORV_PLANTED_DLL");
    ASSERT_FALSE(planted.empty()) << "LORV_PLANTED_DLL names the planted DLL";
    Scratch dir;
    const std::string exe = dir.CopyIn(LauncherExe(), "lorvane.exe");
    dir.CopyIn(WindowsPath(planted), "gdiplus.dll");
    dir.CopyIn(WindowsPath(planted), "winmm.dll");
    dir.Write("logo.png", lorv::pictures::Png(20, 20, [](int, int) { return Rgba{1, 2, 3}; }));
    dir.Write("start.wav", lorv::samples::Sound());
    Menu m = ScaledMenu(2, 25, 3);
    m.logo = "logo.png";
    dir.Write("lorvane.ini", MenuText(m));
    {
        const LauncherDllOrder order("gdiplus", "native");
        Process p(exe, "", dir.Dir());
        const Event e = NextEvent(p);
        ASSERT_EQ(e.seen, Seen::Box) << Name(e.seen);
        EXPECT_EQ(e.box.text, "Logo Image \"logo.png\" is missing, Exiting...");
        Press(e.box, IDOK);
    }
    EXPECT_TRUE(Matching(dir.Path("gdiplus.dll.loaded")).empty()) << "the planted gdiplus.dll ran";

    WriteLogo(dir);
    m.logo = "logo.bmp";
    dir.Write("lorvane.ini", MenuText(m));
    const LauncherDllOrder order("winmm", "native,builtin");
    Process p(exe, "", dir.Dir());
    const Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Window) << Name(e.seen) << " " << e.box.text;
    EXPECT_TRUE(WaitUntil([&] { return HasModule(p.Id(), "winmm.dll"); })) << "the start-up sound loads winmm";
    EXPECT_TRUE(Matching(dir.Path("winmm.dll.loaded")).empty()) << "the planted winmm.dll ran";
}

// Beside logo.png (or .bmp) a copy at twice the size, logo@2x.png: the small one
// is all one colour, the large one has an edge at an odd column, which the small
// one's pixels cannot place. At 100 % the small one shows; above, the large one
// scaled down to the logo's size, and at 200 % pixel for pixel.
constexpr COLORREF kSmallOnly = RGB(90, 90, 90), kLeftOfEdge = RGB(200, 40, 40), kRightOfEdge = RGB(40, 40, 200);
constexpr int kEdgeAt = 61;  // in the large picture's pixels

COLORREF LargePixel(int x, int y) { return y % 10 == 9 ? kRightOfEdge : x < kEdgeAt ? kLeftOfEdge : kRightOfEdge; }

class SharperLogo : public testing::TestWithParam<const char*> {};

TEST_P(SharperLogo, AboveOneHundredPercentTheLargerPictureShows) {
    const std::string ext = GetParam();
    Scratch dir;
    const std::string launcher = dir.CopyIn(LauncherExe(), "lorvane.exe");
    const std::string editor = dir.CopyIn(EditorExe(), "lorvedit.exe");
    dir.Write("Lorvedit.ini", "flag\r\n");
    if (ext == "png") {
        dir.Write("logo.png", lorv::pictures::Png(kLogoWidth / 2, kLogoHeight / 2, [](int, int) { return RgbaOf(kSmallOnly); }));
        dir.Write("logo@2x.png", lorv::pictures::Png(kLogoWidth, kLogoHeight, [](int x, int y) { return RgbaOf(LargePixel(x, y)); }));
    } else {
        dir.WriteBmp("logo.bmp", kLogoWidth / 2, kLogoHeight / 2, kSmallOnly);
        dir.WriteBmp("logo@2x.bmp", kLogoWidth, kLogoHeight, LargePixel);
    }
    Menu m = ScaledMenu(3, 25, 3);
    m.logo = "logo." + ext;
    dir.Write("lorvane.ini", MenuText(m));

    const auto expectLogo = [&](HWND w, int dpi) {
        const RECT logo = LogoOnScreen(w);
        ExpectNear(Width(logo), Scaled(kLogoWidth / 2, dpi), Slack(dpi), "logo width");
        ExpectNear(Height(logo), Scaled(kLogoHeight / 2, dpi), Slack(dpi), "logo height");
        const int y = logo.top + Height(logo) / 2;  // a row of the left and right colours
        if (dpi == 96) {
            EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(logo.left + 5, y) == kSmallOnly; }));
            return;
        }
        if (dpi == 192) {
            // The edge, sampled along the whole row and down a column, is the large picture's.
            std::string seen, want;
            EXPECT_TRUE(WaitUntil([&] {
                seen.clear();
                want.clear();
                for (int x = 0; x < kLogoWidth; ++x) {
                    seen += ScreenPixel(logo.left + x, logo.top + 4) == LargePixel(x, 4) ? '.' : 'x';
                    want += '.';
                }
                for (int row = 0; row < kLogoHeight; ++row) {
                    seen += ScreenPixel(logo.left + 3, logo.top + row) == LargePixel(3, row) ? '.' : 'x';
                    want += '.';
                }
                return seen == want;
            })) << "pixels that are not the large picture's: " << seen;
            return;
        }
        // Scaled down: its colours, and nowhere the small one's.
        EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(logo.left + 2, logo.top + 2) == kLeftOfEdge; }))
            << std::hex << ScreenPixel(logo.left + 2, logo.top + 2);
        for (int x = 0; x < Width(logo); ++x) EXPECT_NE(ScreenPixel(logo.left + x, y), kSmallOnly) << x;
    };
    {
        Process p(launcher, "", dir.Dir());
        const Event e = NextEvent(p);
        ASSERT_EQ(e.seen, Seen::Window) << Name(e.seen) << " " << e.box.text;
        {
            SCOPED_TRACE("launcher");
            expectLogo(e.window, Dpi());
        }
        SaveShot(e.window, "sharper-logo-" + ext);
        if (Dpi() == 96) {
            // Moved to a display at 200 %: the copy is read then, and drawn pixel for pixel.
            SCOPED_TRACE("launcher moved to 200 %");
            SendDpiChange(e.window, 192);
            expectLogo(e.window, 192);
        }
    }
    Process p(editor, "", dir.Dir());
    EditorWindows e;
    ASSERT_TRUE(WaitEditor(p, &e));
    SCOPED_TRACE("preview");
    expectLogo(e.preview, Dpi());
    SaveShot(e.preview, "sharper-preview-" + ext);
}

INSTANTIATE_TEST_SUITE_P(Logo, SharperLogo, testing::Values("png", "bmp"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// --- Editor

// The settings window at the left edge of the screen and centred from top to
// bottom; its design width (2535 twips) and its Save button (73 x 25 pixels) at
// the scale.
void ExpectSettingsPlaced(HWND settings, int dpi) {
    const RECT outer = WindowRect(settings), client = ClientRectOnScreen(settings);
    ExpectNear(Width(client), Scaled(2535 / 15, dpi), Slack(dpi), "settings client width");
    bool saw = false;
    for (const Child& c : VisibleButtons(settings)) {
        if (c.text != "&Save") continue;
        saw = true;
        ExpectNear(c.rect.left, Scaled(8, dpi), Slack(dpi), "Save left");
        ExpectNear(c.rect.top, Scaled(368, dpi), Slack(dpi), "Save top");
        ExpectNear(Width(c.rect), Scaled(73, dpi), Slack(dpi), "Save width");
        ExpectNear(Height(c.rect), Scaled(25, dpi), Slack(dpi), "Save height");
    }
    EXPECT_TRUE(saw) << "no Save button";
    EXPECT_EQ(outer.left, 0);
    ExpectNear(outer.top, (GetSystemMetrics(SM_CYSCREEN) - Height(outer)) / 2, 1, "settings top");
}

class EditorAtDpi : public testing::Test {
protected:
    void SetUp() override {
        exe_ = dir_.CopyIn(EditorExe(), "lorvedit.exe");
        dir_.Write("Lorvedit.ini", "flag\r\n");
        WriteLogo(dir_);
        Menu m;
        m.caption = "Demo CD";
        m.logo = "logo.bmp";
        m.buttons = {{"&Setup", "\\setup\\setup.exe", "25"}, {"Read me", "%readme.txt", "25"},
                     {"E&XIT", "", "30"}};
        dir_.Write("Lorvane.ini", MenuText(m));
    }
    Scratch dir_;
    std::string exe_;
};

TEST_F(EditorAtDpi, EveryCaptionFitsItsControl) {
    Process p(exe_, "", dir_.Dir());
    EditorWindows e;
    ASSERT_TRUE(WaitEditor(p, &e));
    ExpectSettingsPlaced(e.settings, Dpi());
    ExpectNear(Height(ClientRectOnScreen(e.settings)), Scaled(6015 / 15), Slack(), "settings client height");
    {
        SCOPED_TRACE("settings");
        ExpectCaptionsFit(e.settings, Dpi());
    }
    {
        SCOPED_TRACE("preview");
        ExpectCaptionsFit(e.preview, Dpi());
    }
    SaveShot(e.settings, "editor-settings");
    SaveShot(e.preview, "editor-preview");

    // The Information panel, through its "More Info" label.
    HWND more = nullptr;
    for (const Child& c : VisibleChildren(e.settings))
        if (c.text == "More Info") more = c.hwnd;
    ASSERT_TRUE(more);
    PostMessageA(more, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageA(more, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ASSERT_TRUE(WaitSettled(e.settings, [&] {
        for (const Child& c : VisibleChildren(e.settings))
            if (c.text == "Information") return true;
        return false;
    }));
    {
        SCOPED_TRACE("information panel");
        ExpectCaptionsFit(e.settings, Dpi());
    }
    SaveShot(e.settings, "editor-information");

    // The input box a preview button asks with.
    const std::vector<Child> buttons = VisibleButtons(e.preview);
    ASSERT_FALSE(buttons.empty());
    PostMessageA(buttons[0].hwnd, BM_CLICK, 0, 0);
    Box box;
    ASSERT_TRUE(WaitBox(p, &box));
    {
        SCOPED_TRACE("input box");
        ExpectCaptionsFit(box.hwnd, Dpi());
    }
    SaveShot(box.hwnd, "editor-input");
}

TEST_F(EditorAtDpi, NewDisplayScaleKeepsTheSettingsAtTheLeftEdge) {
    Process p(exe_, "", dir_.Dir());
    EditorWindows e;
    ASSERT_TRUE(WaitEditor(p, &e));
    // Only the place and the scale: Wine draws a bitmap face such as the More
    // Info label's MS Sans Serif at the sizes of the session's DPI only.
    SendDpiChange(e.settings, OtherDpi());
    ExpectSettingsPlaced(e.settings, OtherDpi());
    SendDpiChange(e.settings, Dpi());
    ExpectSettingsPlaced(e.settings, Dpi());
}

// --- Both programs

// The functions a program imports by name, "DLL!function", from its import table.
std::vector<std::string> ImportedFunctions(HMODULE image) {
    std::vector<std::string> names;
    const auto* base = reinterpret_cast<const BYTE*>(image);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress) return names;
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
        const std::string dll = reinterpret_cast<const char*>(base + d->Name);
        const DWORD thunks = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
        for (auto* t = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + thunks); t->u1.AddressOfData; ++t) {
            if (IMAGE_SNAP_BY_ORDINAL(t->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + t->u1.AddressOfData);
            names.push_back(dll + "!" + reinterpret_cast<const char*>(byName->Name));
        }
    }
    return names;
}

// The programs tell Windows they draw at each monitor's DPI themselves, and
// import no DPI function: those came with Windows 8.1 and 10, and an import
// that XP lacks would stop the program before it starts. The checker's report
// window too, when the test names it.
TEST(BothPrograms, DeclareDpiAwarenessAndImportNoDpiFunction) {
    std::vector<std::string> exes{LauncherExe(), EditorExe()};
    if (!Env("LORV_LORVCHECK").empty()) exes.push_back(WindowsPath(Env("LORV_LORVCHECK")));
    for (const std::string& exe : exes) {
        SCOPED_TRACE(exe);
        HMODULE image = LoadLibraryExA(exe.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
        ASSERT_TRUE(image);
        HRSRC res = FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
        ASSERT_TRUE(res) << "no manifest";
        const std::string manifest(static_cast<const char*>(LockResource(LoadResource(image, res))),
                                   SizeofResource(image, res));
        EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos) << manifest;
        EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos) << manifest;
        const std::vector<std::string> imports = ImportedFunctions(image);
        EXPECT_GT(imports.size(), 50u) << "the import table was not read";
        for (const std::string& f : imports) {
            EXPECT_EQ(f.find("Dpi"), std::string::npos) << f << " is imported";
            std::string dll = f.substr(0, f.find('!'));
            CharLowerA(&dll[0]);
            EXPECT_NE(dll, "gdiplus.dll") << f << ": GDI+ is loaded when a logo needs it, never imported";
        }
        FreeLibrary(image);
    }
}

}  // namespace
