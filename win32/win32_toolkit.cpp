// Windows, the message loop, files, shell and sound. Controls live in
// win32_controls.cpp, the input box in input_box.cpp.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

#include <commctrl.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace lorv {
namespace {

constexpr long long kMaxReadBytes = 64LL * 1024 * 1024;

}  // namespace

Win32Toolkit::Win32Toolkit(HINSTANCE instance, std::string programTitle)
    : instance_(instance), programTitle_(std::move(programTitle)) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    // Some shell handlers behind ShellExecute expect an apartment on the thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    tx_ = 1440.0 / (dpiX > 0 ? dpiX : 96);
    ty_ = 1440.0 / (dpiY > 0 ? dpiY : 96);

    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
        messageFont_.reset(CreateFontIndirectA(&ncm.lfMessageFont));
    if (!messageFont_) {
        LOGFONTA lf{};
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        messageFont_.reset(CreateFontIndirectA(&lf));
    }

    win::RegisterToolkitClasses(instance_, &FormProc, &FrameProc, &PictureProc);
    windows_.emplace_back();
    controls_.emplace_back();
}

Win32Toolkit::~Win32Toolkit() {
    for (auto& [id, h] : files_) CloseHandle(h);
    for (auto& w : windows_)
        if (w && w->hwnd) DestroyWindow(w->hwnd);
    CoUninitialize();
}

Win32Toolkit* Win32Toolkit::FromHwnd(HWND hwnd) {
    return hwnd ? reinterpret_cast<Win32Toolkit*>(GetWindowLongPtrA(hwnd, 0)) : nullptr;
}

HWND Win32Toolkit::WindowHandle(WindowId w) const { return Win(w).hwnd; }
HWND Win32Toolkit::ControlHandle(ControlId c) const { return Ctl(c).hwnd; }

Win32Toolkit::Window& Win32Toolkit::Win(WindowId w) const {
    if (w <= 0 || w >= static_cast<WindowId>(windows_.size())) throw std::logic_error("no such window");
    return *windows_[w];
}

// --- Units and screen

double Win32Toolkit::ScreenWidth() const { return GetSystemMetrics(SM_CXSCREEN) * tx_; }
double Win32Toolkit::ScreenHeight() const { return GetSystemMetrics(SM_CYSCREEN) * ty_; }

RECT Win32Toolkit::PixelRect(const Rect& at) const {
    const int l = win::ClampPx(TwipsToPixels(at.left, tx_));
    const int t = win::ClampPx(TwipsToPixels(at.top, ty_));
    const int w = win::ClampPx(TwipsToPixels(at.width, tx_));
    const int h = win::ClampPx(TwipsToPixels(at.height, ty_));
    return RECT{l, t, l + w, t + h};
}

Rect Win32Toolkit::TwipsRect(const RECT& r) const {
    return {r.left * tx_, r.top * ty_, (r.right - r.left) * tx_, (r.bottom - r.top) * ty_};
}

// --- Process

std::string Win32Toolkit::ProgramDirectory() const {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (n == 0) return "";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto slash = path.find_last_of('\\');
    if (slash == std::string::npos) return path;
    std::string dir = path.substr(0, slash);
    if (dir.size() == 2 && dir[1] == ':') dir += '\\';  // "C:\" at a root
    return dir;
}

std::string Win32Toolkit::CommandLine() const {
    const char* p = GetCommandLineA();
    if (!p) return "";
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
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(msg.wParam);
        if (got == -1) return 1;
        Dispatch(msg);
        if (callbackDepth_ == 0) EmptyGraveyard();
    }
}

void Win32Toolkit::DoEvents() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) ExitProcess(static_cast<UINT>(msg.wParam));
        Dispatch(msg);
    }
}

void Win32Toolkit::Dispatch(MSG& msg) {
    if (PreTranslate(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

WindowId Win32Toolkit::WindowOfHwnd(HWND hwnd) const {
    if (!hwnd) return 0;
    HWND root = GetAncestor(hwnd, GA_ROOT);
    for (WindowId w = 1; w < static_cast<WindowId>(windows_.size()); ++w)
        if (windows_[w]->hwnd == root) return w;
    return 0;
}

bool Win32Toolkit::PreTranslate(const MSG& msg) {
    const bool keyDown = msg.message == WM_KEYDOWN;
    if (!keyDown && msg.message != WM_SYSCHAR) return false;
    const WindowId w = WindowOfHwnd(msg.hwnd);
    if (!w || !IsWindowEnabled(Win(w).hwnd)) return false;

    if (msg.message == WM_SYSCHAR) return Mnemonic(w, static_cast<char>(msg.wParam));

    const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    if (msg.wParam == VK_TAB && !ctrl && !alt) {
        MoveFocus(w, GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    if (msg.wParam == VK_RETURN && !alt) {
        const ControlId focused = ControlOfHwnd(GetFocus());
        if (const Control* f = CtlOrNull(focused);
            f && f->window == w &&
            (f->spec.kind == ControlKind::Button || f->spec.kind == ControlKind::DefaultButton)) {
            Press(focused);
            return true;
        }
        for (ControlId id : Win(w).controls) {
            const Control* c = CtlOrNull(id);
            if (c && c->spec.kind == ControlKind::DefaultButton && ::IsWindowVisible(c->hwnd) &&
                win::EnabledUpToRoot(c->hwnd)) {
                Press(id);
                return true;
            }
        }
    }
    return false;
}

// --- Windows

LRESULT CALLBACK Win32Toolkit::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) win::StoreCreateParams(hwnd, lp);
    if (msg == WM_GETMINMAXINFO) {
        // A form is exactly as large as it is told, however narrow or tall: without
        // this the system widens a caption window to its minimum tracking size and
        // cuts it to the screen. Sent before WM_NCCREATE too, so answered here.
        auto* info = reinterpret_cast<MINMAXINFO*>(lp);
        info->ptMinTrackSize = {0, 0};
        info->ptMaxTrackSize = {SHRT_MAX, SHRT_MAX};
        return 0;
    }
    Win32Toolkit* tk = FromHwnd(hwnd);
    const auto id = static_cast<WindowId>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!tk || id <= 0) return DefWindowProcA(hwnd, msg, wp, lp);
    return tk->OnFormMessage(id, hwnd, msg, wp, lp);
}

LRESULT Win32Toolkit::OnFormMessage(WindowId id, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window& w = Win(id);
    LRESULT result = 0;
    switch (msg) {
    case WM_CLOSE:
        // The form decides; the window stays unless its handler hides it or ends.
        Fire(w.events.onCloseBox);
        return 0;
    case WM_SIZE:
        if (w.created) Fire(w.events.onResize);
        return 0;
    case WM_ACTIVATE:
        // Keep the focused control across deactivation, as a dialog does, so a
        // message box or another window does not leave the focus on the form.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND f = GetFocus();
            if (f && IsChild(hwnd, f)) w.lastFocus = f;
        } else if (!HIWORD(wp)) {
            if (w.lastFocus && IsWindow(w.lastFocus) && IsChild(hwnd, w.lastFocus) &&
                ::IsWindowVisible(w.lastFocus) && win::EnabledUpToRoot(w.lastFocus)) {
                ::SetFocus(w.lastFocus);
            } else {
                const std::vector<ControlId> stops = TabStops(id);
                ::SetFocus(stops.empty() ? hwnd : Ctl(stops.front()).hwnd);
            }
        }
        return 0;
    default:
        if (OnControlNotify(msg, wp, lp, result)) return result;
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

WindowId Win32Toolkit::NewWindow(const WindowSpec& spec, WindowEvents events) {
    auto w = std::make_unique<Window>();
    w->spec = spec;
    w->events = std::move(events);
    w->style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    w->exStyle = WS_EX_CONTROLPARENT;
    if (spec.border == Border::FixedToolWindow)
        w->exStyle |= WS_EX_TOOLWINDOW;
    else if (spec.minimizeBox)
        w->style |= WS_MINIMIZEBOX;

    const RECT client = PixelRect({0, 0, spec.clientWidth, spec.clientHeight});
    RECT outer = client;
    AdjustWindowRectEx(&outer, w->style, FALSE, w->exStyle);
    const RECT at = PixelRect({spec.left, spec.top, 0, 0});

    const auto id = static_cast<WindowId>(windows_.size());
    windows_.push_back(std::move(w));
    Window& win = *windows_.back();
    win::CreateParams params{this, id};
    win.hwnd = CreateWindowExA(win.exStyle, win::kFormClass, spec.caption.c_str(), win.style, at.left,
                               at.top, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                               nullptr, instance_, &params);
    if (win.hwnd && spec.icon) {
        const auto load = [&](int sx, int sy) {
            return static_cast<HICON>(LoadImageA(instance_, MAKEINTRESOURCEA(spec.icon), IMAGE_ICON,
                                                 GetSystemMetrics(sx), GetSystemMetrics(sy), 0));
        };
        win.bigIcon.reset(load(SM_CXICON, SM_CYICON));
        win.smallIcon.reset(load(SM_CXSMICON, SM_CYSMICON));
        SendMessageA(win.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(win.bigIcon.get()));
        SendMessageA(win.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(win.smallIcon.get()));
    }
    win.created = true;
    return id;
}

Rect Win32Toolkit::GetWindowRect(WindowId w) const {
    RECT r{};
    ::GetWindowRect(Win(w).hwnd, &r);
    return TwipsRect(r);
}

Rect Win32Toolkit::GetClientRect(WindowId w) const {
    RECT r{};
    ::GetClientRect(Win(w).hwnd, &r);
    return TwipsRect(r);
}

void Win32Toolkit::SetWindowSize(WindowId w, double width, double height) {
    const RECT r = PixelRect({0, 0, width, height});
    SetWindowPos(Win(w).hwnd, nullptr, 0, 0, r.right, r.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Toolkit::SetWindowPosition(WindowId w, double left, double top) {
    const RECT r = PixelRect({left, top, 0, 0});
    SetWindowPos(Win(w).hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Toolkit::SetWindowCaption(WindowId w, const std::string& caption) {
    SetWindowTextA(Win(w).hwnd, caption.c_str());
}

std::string Win32Toolkit::GetWindowCaption(WindowId w) const { return win::WindowText(Win(w).hwnd); }

void Win32Toolkit::ShowWindow(WindowId w, bool visible) {
    ::ShowWindow(Win(w).hwnd, visible ? SW_SHOW : SW_HIDE);
}

bool Win32Toolkit::IsWindowVisible(WindowId w) const { return ::IsWindowVisible(Win(w).hwnd) != FALSE; }

WindowState Win32Toolkit::GetWindowState(WindowId w) const {
    HWND h = Win(w).hwnd;
    if (IsIconic(h)) return WindowState::Minimized;
    if (IsZoomed(h)) return WindowState::Maximized;
    return WindowState::Normal;
}

void Win32Toolkit::SetWindowState(WindowId w, WindowState state) {
    const int cmd = state == WindowState::Minimized   ? SW_MINIMIZE
                    : state == WindowState::Maximized ? SW_MAXIMIZE
                                                      : SW_RESTORE;
    ::ShowWindow(Win(w).hwnd, cmd);
}

void Win32Toolkit::SetZOrder(WindowId w, bool topmost, int leftPx, int topPx, int widthPx,
                             int heightPx) {
    SetWindowPos(Win(w).hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, leftPx, topPx, widthPx,
                 heightPx, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// --- Modal message box

int Win32Toolkit::ShowMessage(const std::string& text, int style, const std::string& title) {
    // No owner and task-modal: every window of the program is disabled while it is up.
    const std::string& shown = title.empty() ? programTitle_ : title;
    HWND active = GetActiveWindow();
    const int answer = MessageBoxA(nullptr, text.c_str(), shown.c_str(), static_cast<UINT>(style) | MB_TASKMODAL);
    // An ownerless box gives the activation to no one when it closes; hand it
    // back, so the focused control takes keys again.
    if (WindowOfHwnd(active) && IsWindow(active) && ::IsWindowVisible(active) && GetActiveWindow() != active)
        SetActiveWindow(active);
    return answer;
}

// --- Shell and sound

int Win32Toolkit::ShellOpen(WindowId owner, const std::string& file, const std::string& directory,
                            int showCommand) {
    HWND ownerHwnd = owner > 0 && owner < static_cast<WindowId>(windows_.size()) ? Win(owner).hwnd : nullptr;
    const HINSTANCE r = ShellExecuteA(ownerHwnd, nullptr, file.c_str(), nullptr,
                                      directory.empty() ? nullptr : directory.c_str(), showCommand);
    return static_cast<int>(reinterpret_cast<INT_PTR>(r));
}

// winmm is loaded at the first sound, not with the program: the editor never
// plays one, and under Wine winmm costs every start-up half a megabyte.
void Win32Toolkit::PlaySoundAsync(const std::string& path) {
    using Play = BOOL(WINAPI*)(LPCSTR, UINT);
    static Play play = nullptr;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        if (HMODULE winmm = LoadLibraryA("winmm.dll"))
            play = reinterpret_cast<Play>(reinterpret_cast<void*>(GetProcAddress(winmm, "sndPlaySoundA")));
    }
    if (play) play(path.c_str(), SND_ASYNC);
}

// --- Files

std::string Win32Toolkit::FindFile(const std::string& name) {
    if (name.empty() || name.back() == '\\' || name.back() == '/') return "";
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(name.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return "";
    std::string bare;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            bare = found.cFileName;
            break;
        }
    } while (FindNextFileA(h, &found));
    FindClose(h);
    return bare;
}

bool Win32Toolkit::ReadFile(const std::string& path, std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(h, &size) && size.QuadPart <= kMaxReadBytes;
    std::string content;
    if (ok) {
        content.resize(static_cast<size_t>(size.QuadPart));
        size_t done = 0;
        while (ok && done < content.size()) {
            DWORD got = 0;
            ok = ::ReadFile(h, &content[done], static_cast<DWORD>(content.size() - done), &got, nullptr) &&
                 got > 0;
            done += got;
        }
    }
    CloseHandle(h);
    if (ok) bytes = std::move(content);
    return ok;
}

namespace {

// Windows refuses to write over, replace or delete a read-only file. Wine leaves
// that to the Unix permission bits, and run as root it truncates and replaces
// such a file, so check first.
bool ReadOnlyOrDirectory(const std::string& path) {
    const DWORD attrs = GetFileAttributesA(path.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

}  // namespace

int Win32Toolkit::OpenForWrite(const std::string& path, DWORD disposition) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    const int id = nextFile_++;
    files_[id] = h;
    return id;
}

int Win32Toolkit::CreateFileForWrite(const std::string& path) {
    if (ReadOnlyOrDirectory(path)) return 0;
    return OpenForWrite(path, CREATE_ALWAYS);
}

int Win32Toolkit::CreateNewFile(const std::string& path) { return OpenForWrite(path, CREATE_NEW); }

bool Win32Toolkit::WriteToFile(int handle, const std::string& bytes) {
    auto it = files_.find(handle);
    if (it == files_.end()) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        if (!::WriteFile(it->second, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &wrote,
                         nullptr) ||
            wrote == 0)
            return false;
        done += wrote;
    }
    return true;
}

bool Win32Toolkit::CloseFile(int handle) {
    auto it = files_.find(handle);
    if (it == files_.end()) return false;
    const bool ok = CloseHandle(it->second) != FALSE;
    files_.erase(it);
    return ok;
}

bool Win32Toolkit::ReplaceFileWith(const std::string& from, const std::string& to) {
    if (ReadOnlyOrDirectory(to)) return false;
    // Another program that has the target open for a moment (another editor's
    // save looking at it, a virus scanner) makes the move fail with a sharing
    // error; it goes through once that program lets go.
    constexpr int kTries = 40;
    constexpr DWORD kPauseMs = 25;
    for (int i = 0;; ++i) {
        if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || i + 1 == kTries) return false;
        Sleep(kPauseMs);
    }
}

bool Win32Toolkit::RemoveFile(const std::string& path) {
    if (ReadOnlyOrDirectory(path)) return false;
    return DeleteFileA(path.c_str()) != FALSE;
}

}  // namespace lorv
