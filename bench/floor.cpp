// The floor for the programs' own windows: plain Win32 doing the window-system
// work that each program's start-up asks for, with none of the program's code.
// It links the same DLLs and carries the same manifest (common controls 6).
//
//   bench_floor launcher N   the menu window: logo, N buttons, start.wav, centred
//   bench_floor editor N     a settings window of 21 controls (one a long multi-line
//                            text box) shown topmost at the left, and the preview:
//                            logo, 20 buttons of which N show, centred, those with a
//                            blank link struck through. Its two scroll bars (number
//                            of buttons, gap) re-lay the preview out, in as few calls
//                            as Win32 allows.
//
// What shows is what the programs show: it reads lorvane.ini for the window's
// caption, the gap and each button's caption, link and height, and its windows
// take any size, as the programs' do.
//
// What the programs take beyond this is their own; what this takes beyond the
// bare reference is what Wine charges for the work itself.
#include "bench/stamp.h"
#include "menu/launcher_rules.h"
#include "menu/layout.h"
#include "menu/resolve_link.h"
#include "menu/toolkit.h"

#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

HINSTANCE instance;
HFONT font;

// The menu file's lines that show: caption, gap, and per button its caption,
// whether the link is blank, and its height.
struct Menu {
    char caption[128] = "Floor";
    int gap = 4;
    int buttons = 0;
    char logo[MAX_PATH] = "logo.bmp";
    char firstLink[MAX_PATH] = "";
    char captions[20][64] = {};
    bool blank[20] = {};
    int heights[20] = {};
} menu;

// Splits the next CR LF line off 'at' in place; null at the end.
char* NextLine(char*& at) {
    if (!at || !*at) return nullptr;
    char* line = at;
    char* end = std::strstr(at, "\r\n");
    if (end) {
        *end = 0;
        at = end + 2;
    } else {
        at = nullptr;
    }
    return line;
}

void ReadMenu(const char* path) {
    static char text[16384];
    menu = Menu{};
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD got = 0;
    ReadFile(f, text, sizeof text - 1, &got, nullptr);
    CloseHandle(f);
    text[got] = 0;
    char* at = text;
    char* lines[6] = {};
    for (char*& l : lines) l = NextLine(at);
    if (lines[0]) lstrcpynA(menu.caption, lines[0], sizeof menu.caption);
    if (lines[1]) lstrcpynA(menu.logo, lines[1], sizeof menu.logo);
    if (lines[2]) menu.gap = std::atoi(lines[2]);
    while (menu.buttons < 20) {
        char* caption = NextLine(at);
        char* link = NextLine(at);
        char* height = NextLine(at);
        if (!caption || !*caption || !link || !height) break;
        lstrcpynA(menu.captions[menu.buttons], caption, sizeof menu.captions[0]);
        menu.blank[menu.buttons] = !*link;
        if (menu.buttons == 0) lstrcpynA(menu.firstLink, link, sizeof menu.firstLink);
        menu.heights[menu.buttons] = std::atoi(height);
        ++menu.buttons;
    }
}

// The preview and the settings that lay it out.
struct Preview {
    HWND window = nullptr;
    HWND picture = nullptr;
    HBITMAP logo = nullptr;
    HWND buttons[20] = {};
    RECT placed[20] = {};  // where each button stands, so none is asked
    int logoWidth = 0, logoHeight = 0;
    int count = 20, gap = 4;
    HWND bars[2] = {}, values[2] = {};
} preview;

int HeightOf(int i) { return i < menu.buttons ? menu.heights[i] : 25; }

// The launcher's allowance is its own frame's caption and borders less 4 pixels;
// the editor's is its settings window's less 9 (that window's outer height
// against a 410-pixel reference).
int FrameAllowancePixels(bool editor) {
    RECT frame{0, 0, 0, 0};
    if (editor)
        AdjustWindowRectEx(&frame, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, FALSE,
                           WS_EX_CONTROLPARENT);
    else
        AdjustWindowRectEx(&frame, WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, FALSE, WS_EX_TOOLWINDOW);
    // The launcher's allowance is the core's rule, taken in pixels at 15 twips a pixel.
    const int framePixels = frame.bottom - frame.top;
    return editor ? framePixels - 9
                  : static_cast<int>(lorv::LauncherFrameAllowance(lorv::kLauncherClientHeight + framePixels * 15.0) / 15);
}

// The column and the window as the programs lay them out, by the core's layout
// in pixels: the first `count` buttons under the logo, the window around them.
lorv::LayoutResult Layout(int count, bool editor) {
    lorv::LayoutInput in;
    in.tx = in.ty = 1;
    in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    in.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    in.pictureWidth = preview.logoWidth;
    in.pictureHeight = preview.logoHeight;
    for (int i = 0; i < count; ++i) in.heights.push_back(HeightOf(i));
    in.gap = preview.gap;
    in.frameAllowance = FrameAllowancePixels(editor);
    return lorv::LayoutMenuWindow(in);
}

int Top(const lorv::LayoutResult& r, int i) { return static_cast<int>(r.buttons[i].top); }

// Sizes and centres the menu window where the layout puts it; half a pixel
// rounds as the toolkit rounds it.
void SizeAndCentre(const lorv::LayoutResult& r) {
    const lorv::Rect& w = r.window;
    SetWindowPos(preview.window, nullptr, lorv::TwipsToPixels(w.left, 1), lorv::TwipsToPixels(w.top, 1),
                 static_cast<int>(w.width), static_cast<int>(w.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Loads the menu's logo into the picture, which takes the logo's size; a logo
// that does not load leaves the picture as it was.
void LoadLogo() {
    Preview& p = preview;
    auto logo = static_cast<HBITMAP>(LoadImageA(nullptr, menu.logo, IMAGE_BITMAP, 0, 0,
                                                LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!logo) return;
    BITMAP bm{};
    GetObjectA(logo, sizeof bm, &bm);
    p.logoWidth = bm.bmWidth;
    p.logoHeight = bm.bmHeight;
    SendMessageA(p.picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo));
    if (p.logo) DeleteObject(p.logo);
    p.logo = logo;
}

// Only the buttons that change are touched, each moved without redrawing; the
// window is sized and centred in one call; one invalidation covers what moved.
// Where a button stands is known, not asked. That is the least Win32 needs for
// a re-layout.
void Relayout() {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    Preview& p = preview;
    RECT dirty{};
    const lorv::LayoutResult r = Layout(p.count, true);
    for (int i = 0; i < 20; ++i) {
        HWND b = p.buttons[i];
        const bool shown = (GetWindowLongA(b, GWL_STYLE) & WS_VISIBLE) != 0;
        if (i >= p.count) {
            if (shown) ShowWindow(b, SW_HIDE);
            continue;
        }
        const RECT old = p.placed[i];
        const RECT now{1, Top(r, i), 1 + p.logoWidth, Top(r, i) + HeightOf(i)};
        if (!EqualRect(&old, &now)) {
            p.placed[i] = now;
            SetWindowPos(b, nullptr, now.left, now.top, p.logoWidth, HeightOf(i),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
            UnionRect(&dirty, &dirty, &old);
            UnionRect(&dirty, &dirty, &now);
        }
        if (!shown) ShowWindow(b, SW_SHOWNA);
    }
    SizeAndCentre(r);
    if (!IsRectEmpty(&dirty))
        RedrawWindow(p.window, &dirty, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    LARGE_INTEGER end;
    QueryPerformanceCounter(&end);
    bench::Add("span:layout", end.QuadPart - start.QuadPart);
}

void Scrolled(HWND bar, int code) {
    Preview& p = preview;
    const int which = bar == p.bars[0] ? 0 : bar == p.bars[1] ? 1 : -1;
    if (which < 0 || (code != SB_LINELEFT && code != SB_LINERIGHT)) return;
    int& value = which == 0 ? p.count : p.gap;
    const int next = value + (code == SB_LINELEFT ? -1 : 1);
    if (next < (which == 0 ? 1 : 0) || next > 20) return;
    value = next;
    SetScrollPos(bar, SB_CTL, value, TRUE);
    char text[8];
    wsprintfA(text, "%d", value);
    SetWindowTextA(p.values[which], text);
    Relayout();
}

void SwitchMenu();

LRESULT CALLBACK FloorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lp);
        info->ptMinTrackSize = {0, 0};
        info->ptMaxTrackSize = {SHRT_MAX, SHRT_MAX};
        return 0;
    }
    case WM_HSCROLL: Scrolled(reinterpret_cast<HWND>(lp), LOWORD(wp)); return 0;
    case WM_COMMAND:
        // The link names a sub-menu by the launcher's rule; the folder plays no part in it.
        if (HIWORD(wp) == BN_CLICKED && reinterpret_cast<HWND>(lp) == preview.buttons[0] &&
            lorv::ResolveLink(menu.firstLink, "C:\\Floor").kind == lorv::LinkKind::SubMenu)
            SwitchMenu();
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h,
           DWORD exStyle = 0) {
    HWND c = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_CLIPSIBLINGS | style, x, y, w, h, parent,
                             nullptr, instance, nullptr);
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return c;
}

HWND Frame(DWORD exStyle, DWORD style, const char* caption, int clientW, int clientH) {
    RECT r{0, 0, clientW, clientH};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return CreateWindowExA(exStyle, "BenchFloor", caption, style, 0, 0, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, instance, nullptr);
}

// The menu column: logo at the top, the buttons under it, the window tight
// around them and centred, as the programs lay it out.
HWND MenuWindow(int buttons, int shown, bool strike) {
    Preview& p = preview;
    p.gap = menu.gap;
    p.window = Frame(WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                     strike ? "" : menu.caption, 175, 85);
    // Without a logo, the empty picture box of the design.
    p.logoWidth = 57;
    p.logoHeight = 25;
    p.picture = Child(p.window, "STATIC", "", WS_VISIBLE | SS_BITMAP, 1, 0, p.logoWidth, p.logoHeight);
    LoadLogo();
    const lorv::LayoutResult column = Layout(buttons, strike);
    HFONT struck = nullptr;
    for (int i = 0; i < buttons; ++i) {
        const char* caption = i < menu.buttons ? menu.captions[i] : "Blank Button";
        const int top = Top(column, i);
        p.buttons[i] = Child(p.window, "BUTTON", caption,
                             BS_PUSHBUTTON | WS_TABSTOP | (i < shown ? WS_VISIBLE : 0), 1, top,
                             p.logoWidth, HeightOf(i));
        p.placed[i] = {1, top, 1 + p.logoWidth, top + HeightOf(i)};
        if (strike && i < menu.buttons && menu.blank[i]) {
            if (!struck) {
                LOGFONTA lf{};
                GetObjectA(font, sizeof lf, &lf);
                lf.lfStrikeOut = TRUE;
                struck = CreateFontIndirectA(&lf);
            }
            SendMessageA(p.buttons[i], WM_SETFONT, reinterpret_cast<WPARAM>(struck), FALSE);
        }
    }
    p.count = shown;
    SizeAndCentre(Layout(shown, strike));
    return p.window;
}

// The launcher's first button switches to the menu file it names, as the
// launcher does: the new caption, logo and buttons, change.wav, the window sized
// and centred, the focus on the first button. The buttons past the first go and
// the new ones are made where they stand, with their captions and heights.
void SwitchMenu() {
    Preview& p = preview;
    const int had = menu.buttons;
    char link[MAX_PATH];
    lstrcpynA(link, menu.firstLink, sizeof link);
    ReadMenu(link);
    SetWindowTextA(p.window, menu.caption);
    for (int i = 1; i < had; ++i) DestroyWindow(p.buttons[i]);
    LoadLogo();
    p.gap = menu.gap;
    const lorv::LayoutResult r = Layout(menu.buttons > 0 ? menu.buttons : 1, false);
    SetWindowTextA(p.buttons[0], menu.captions[0]);
    SetWindowPos(p.buttons[0], nullptr, 1, Top(r, 0), p.logoWidth, HeightOf(0), SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 1; i < menu.buttons; ++i)
        p.buttons[i] = Child(p.window, "BUTTON", menu.captions[i], BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 1,
                             Top(r, i), p.logoWidth, HeightOf(i));
    sndPlaySoundA(lorv::kChangeSound, SND_ASYNC);
    SizeAndCentre(r);
    SetFocus(p.buttons[0]);
}

// A settings column with the editor's mix of controls.
HWND SettingsWindow() {
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    HWND w = Frame(WS_EX_CONTROLPARENT, style, "Floor settings", 169, 401);
    int y = 8;
    for (int i = 0; i < 2; ++i, y += 48) {
        const int value = i == 0 ? preview.count : preview.gap;
        char text[8];
        wsprintfA(text, "%d", value);
        Child(w, "STATIC", "Setting", WS_VISIBLE, 8, y, 100, 16);
        preview.values[i] = Child(w, "STATIC", text, WS_VISIBLE, 120, y, 30, 16);
        HWND bar = Child(w, "SCROLLBAR", "", WS_VISIBLE | SBS_HORZ | WS_TABSTOP, 8, y + 20, 150, 17);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, i == 0 ? 1 : 0, 20, 0, value, 0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
        preview.bars[i] = bar;
    }
    for (int i = 0; i < 3; ++i, y += 44) {
        Child(w, "STATIC", "Text", WS_VISIBLE, 8, y, 150, 16);
        Child(w, "EDIT", "logo.bmp", WS_VISIBLE | ES_AUTOHSCROLL | WS_TABSTOP, 8, y + 18, 150, 21,
              WS_EX_CLIENTEDGE);
    }
    for (int i = 0; i < 2; ++i, y += 24)
        Child(w, "BUTTON", "Check", WS_VISIBLE | BS_3STATE | WS_TABSTOP, 8, y, 150, 20);
    Child(w, "BUTTON", "Save", WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 8, y, 70, 25);
    Child(w, "BUTTON", "Exit", WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 88, y, 70, 25);
    HWND panel = Child(w, "BUTTON", "Information", BS_GROUPBOX, 8, 8, 153, 380);
    // About as long as the editor's Information text, created empty and filled
    // once it has its font, as the toolkit does.
    char text[1400] = "";
    while (std::strlen(text) + 80 < sizeof text)
        std::strcat(text, "A line of information text that the panel wraps to its width. ");
    HWND info = Child(panel, "EDIT", "",
                      WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL, 8, 16,
                      137, 281, WS_EX_CLIENTEDGE);
    SetWindowTextA(info, text);
    Child(panel, "BUTTON", "Done", WS_VISIBLE | BS_PUSHBUTTON, 8, 305, 60, 25);
    Child(panel, "BUTTON", "Readme", WS_VISIBLE | BS_PUSHBUTTON, 80, 305, 60, 25);
    RECT r;
    GetWindowRect(w, &r);
    SetWindowPos(w, HWND_TOPMOST, 0, (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2,
                 r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    return w;
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR cmdLine, int show) {
    // Moments for the driver, as the instrumented programs leave them.
    bench::Mark("entry");
    instance = inst;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    font = CreateFontIndirectA(&ncm.lfMessageFont);

    WNDCLASSA wc{};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "BenchFloor";
    if (!RegisterClassA(&wc)) return 1;

    bench::Mark("classes");
    const bool editor = std::strncmp(cmdLine, "editor", 6) == 0;
    const char* count = std::strchr(cmdLine, ' ');
    const int shown = count ? std::atoi(count + 1) : 20;
    ReadMenu(lorv::kStartUpMenuName);
    if (editor) {
        HWND previewWindow = MenuWindow(20, shown, true);
        SettingsWindow();
        // The editor lets pending events run between showing its settings and its
        // preview, so the settings window paints first.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        ShowWindow(previewWindow, SW_SHOWNOACTIVATE);
        bench::Mark("started");
    } else {
        HWND w = MenuWindow(shown, shown, false);
        bench::Mark("created");
        sndPlaySoundA(lorv::kStartSound, SND_ASYNC);
        bench::Mark("sound");
        ShowWindow(w, show);
        bench::Mark("started");
    }

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
