// The toolkit's own state: start-up and shut-down, finding a window or control
// from its handle, units, the process, and the message loop. Each other job has
// its file: forms.cpp, controls.cpp, control_state.cpp, fonts.cpp, keyboard.cpp,
// notifications.cpp, frame.cpp, picture.cpp, files.cpp, shell_and_sound.cpp,
// message_box.cpp and input_box.cpp.
#include "win32/win32_toolkit.h"

#include "win32/dpi.h"
#include "win32/fatal.h"
#include "win32/toolkit_classes.h"

#include <commctrl.h>
#include <objbase.h>  // CoUninitialize

namespace lorv {

Win32Toolkit::Win32Toolkit(HINSTANCE instance, std::string programTitle)
    : instance_(instance), programTitle_(std::move(programTitle)) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);

    screenDpi_ = win::SystemDpi();

    win::RegisterToolkitClasses(instance_, &FormProc, &FrameProc, &PictureProc);
    windows_.emplace_back();
    controls_.emplace_back();
}

Win32Toolkit::~Win32Toolkit() {
    for (auto& [id, h] : files_) CloseHandle(h);
    for (auto& w : windows_) {
        if (w && w->toolTips) DestroyWindow(w->toolTips);  // owned by no window, so not gone with it
        if (w && w->hwnd) DestroyWindow(w->hwnd);
    }
    if (comInitialized_) CoUninitialize();
}

Win32Toolkit* Win32Toolkit::FromHwnd(HWND hwnd) {
    return hwnd ? reinterpret_cast<Win32Toolkit*>(GetWindowLongPtrW(hwnd, 0)) : nullptr;
}

HWND Win32Toolkit::WindowHandle(WindowId w) const { return Win(w).hwnd; }
HWND Win32Toolkit::ControlHandle(ControlId c) const { return Ctl(c).hwnd; }

Win32Toolkit::Window& Win32Toolkit::Win(WindowId w) const {
    if (w <= 0 || w >= static_cast<WindowId>(windows_.size())) win::Fatal("no such window");
    return *windows_[w];
}

Win32Toolkit::Control* Win32Toolkit::CtlOrNull(ControlId c) const {
    if (c <= 0 || c >= static_cast<ControlId>(controls_.size())) return nullptr;
    return controls_[c].get();
}

Win32Toolkit::Control& Win32Toolkit::Ctl(ControlId c) const {
    Control* ctl = CtlOrNull(c);
    if (!ctl) win::Fatal("no such control");
    return *ctl;
}

ControlId Win32Toolkit::ControlOfHwnd(HWND hwnd) const {
    if (!hwnd) return 0;
    const auto id = static_cast<ControlId>(GetWindowLongPtrW(hwnd, GWLP_ID));
    const Control* c = CtlOrNull(id);
    return c && c->hwnd == hwnd ? id : 0;
}

Win32Toolkit::Control* Win32Toolkit::Subclassed(HWND hwnd, Win32Toolkit*& tk) {
    tk = FromHwnd(GetAncestor(hwnd, GA_ROOT));
    Control* c = tk ? tk->CtlOrNull(tk->ControlOfHwnd(hwnd)) : nullptr;
    return c && c->baseProc ? c : nullptr;
}

// --- Units and screen

// In twips at the DPI of the window laid out last, so that a window centred on
// the screen is centred in physical pixels too.
double Win32Toolkit::ScreenWidth() const { return GetSystemMetrics(SM_CXSCREEN) * 1440.0 / screenDpi_; }
double Win32Toolkit::ScreenHeight() const { return GetSystemMetrics(SM_CYSCREEN) * 1440.0 / screenDpi_; }

RECT Win32Toolkit::PixelRect(const Rect& at) const {
    const int l = win::ClampPx(TwipsToPixels(at.left, tx_));
    const int t = win::ClampPx(TwipsToPixels(at.top, ty_));
    const int w = win::ClampPx(TwipsToPixels(at.width, tx_));
    const int h = win::ClampPx(TwipsToPixels(at.height, ty_));
    return RECT{l, t, l + w, t + h};
}

// --- Process

std::string Win32Toolkit::ProgramFile() const {
    std::wstring wide(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, &wide[0], static_cast<DWORD>(wide.size()));
        if (n == 0) return "";
        if (n < wide.size()) {
            wide.resize(n);
            break;
        }
        wide.resize(wide.size() * 2);
    }
    return win::Utf8(wide);
}

std::string Win32Toolkit::ProgramDirectory() const {
    const std::string path = ProgramFile();
    const auto slash = path.find_last_of('\\');
    if (slash == std::string::npos) return path;
    std::string dir = path.substr(0, slash);
    if (dir.size() == 2 && dir[1] == ':') dir += '\\';  // "C:\" at a root
    return dir;
}

std::string Win32Toolkit::CommandLine() const {
    const wchar_t* wide = GetCommandLineW();
    if (!wide) return "";
    // The program name ends at ASCII quotes or blanks, which UTF-8 keeps as they are.
    const std::string line = win::Utf8(wide, wcslen(wide));
    const char* p = line.c_str();
    if (*p == '"') {
        ++p;
        while (*p && *p != '"') ++p;
        if (*p == '"') ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t') ++p;
    }
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

void Win32Toolkit::EndProgram() { ExitProcess(0); }

// --- Message loop

int Win32Toolkit::RunMessageLoop() {
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(msg.wParam);
        if (got == -1) return 1;
        Dispatch(msg);
        if (callbackDepth_ == 0) EmptyGraveyard();
    }
}

void Win32Toolkit::DoEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) ExitProcess(static_cast<UINT>(msg.wParam));
        Dispatch(msg);
    }
}

void Win32Toolkit::Dispatch(MSG& msg) {
    if (!PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

WindowId Win32Toolkit::WindowOfHwnd(HWND hwnd) const {
    if (!hwnd) return 0;
    HWND root = GetAncestor(hwnd, GA_ROOT);
    for (WindowId w = 1; w < static_cast<WindowId>(windows_.size()); ++w)
        if (windows_[w]->hwnd == root) return w;
    return 0;
}

}  // namespace lorv
