// The forms: top-level windows, their messages, size, place, state and z-order.
#include "win32/win32_toolkit.h"

#include "win32/dpi.h"
#include "win32/toolkit_classes.h"

#include <climits>

namespace lorv {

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
    const auto id = static_cast<WindowId>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!tk || id <= 0) return DefWindowProcW(hwnd, msg, wp, lp);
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
    case win::kDpiChangedMessage:
        // The new DPI, and where Windows would put the window on that display.
        RescaleWindow(id, HIWORD(wp), reinterpret_cast<const RECT*>(lp));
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
    case WM_CONTEXTMENU:
        if (OnContextMenu(reinterpret_cast<HWND>(wp), lp)) return 0;
        return DefWindowProcW(hwnd, msg, wp, lp);
    default:
        if (OnControlNotify(msg, wp, lp, result)) return result;
        return DefWindowProcW(hwnd, msg, wp, lp);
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

    // Made at the system DPI; a window that opens on a display of another DPI is
    // scaled to it below.
    w->dpi = win::SystemDpi();
    RECT outer{0, 0, PixelsAt(spec.clientWidth, w->dpi), PixelsAt(spec.clientHeight, w->dpi)};
    win::AdjustForDpi(outer, w->style, w->exStyle, w->dpi);
    const POINT at{PixelsAt(spec.left, w->dpi), PixelsAt(spec.top, w->dpi)};

    const auto id = static_cast<WindowId>(windows_.size());
    windows_.push_back(std::move(w));
    Window& win = *windows_.back();
    win::CreateParams params{this, id};
    win.hwnd = CreateWindowExW(win.exStyle, win::kFormClass, win::Wide(spec.caption).c_str(), win.style, at.x,
                               at.y, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                               nullptr, instance_, &params);
    if (!win.hwnd) {
        windows_.pop_back();
        return 0;
    }
    // Windows shows a tool window's icon nowhere (no caption icon, no taskbar
    // button, not in Alt+Tab), and under Wine handing one over costs a tenth of
    // the launcher's start-up; only other windows get theirs.
    if (spec.icon && spec.border != Border::FixedToolWindow) {
        const auto load = [&](int sx, int sy) {
            return static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(spec.icon), IMAGE_ICON,
                                                 GetSystemMetrics(sx), GetSystemMetrics(sy), 0));
        };
        win.bigIcon.reset(load(SM_CXICON, SM_CYICON));
        win.smallIcon.reset(load(SM_CXSMICON, SM_CYSMICON));
        SendMessageW(win.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(win.bigIcon.get()));
        SendMessageW(win.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(win.smallIcon.get()));
    }
    screenDpi_ = win.dpi;
    RescaleWindow(id, win::WindowDpi(win.hwnd), nullptr);
    win.created = true;
    return id;
}

RECT Win32Toolkit::FrameNow(const Window& w) const {
    if (w.frameHeld) return w.frame;
    RECT r{};
    ::GetWindowRect(w.hwnd, &r);
    return r;
}

// A window's size and place are in physical pixels at its DPI: twips on the
// scale of its display, caption and borders included as they are there.
Rect Win32Toolkit::GetWindowRect(WindowId w) const { return TwipsAt(FrameNow(Win(w)), Win(w).dpi); }

Rect Win32Toolkit::GetClientRect(WindowId w) const {
    const Window& win = Win(w);
    RECT r{};
    ::GetClientRect(win.hwnd, &r);
    if (win.sizeHeld) {
        // The frame keeps its thickness: the client area grows as the frame will.
        RECT outer{};
        ::GetWindowRect(win.hwnd, &outer);
        r.right += (win.frame.right - win.frame.left) - (outer.right - outer.left);
        r.bottom += (win.frame.bottom - win.frame.top) - (outer.bottom - outer.top);
    }
    return TwipsAt(r, win.dpi);
}

// Inside a layout the frame's new size and place are only noted: the window
// takes exactly the size it is given (WM_GETMINMAXINFO), so the size as applied
// is known before it is applied, and EndLayout moves and sizes it in one call.
void Win32Toolkit::SetWindowSize(WindowId w, double width, double height) {
    Window& win = Win(w);
    const RECT r{0, 0, win::ClampPx(PixelsAt(width, win.dpi)), win::ClampPx(PixelsAt(height, win.dpi))};
    if (win.layoutDepth > 0) {
        const RECT now = FrameNow(win);
        win.frame = {now.left, now.top, now.left + r.right, now.top + r.bottom};
        win.frameHeld = win.sizeHeld = true;
        return;
    }
    SetWindowPos(win.hwnd, nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Toolkit::SetWindowPosition(WindowId w, double left, double top) {
    Window& win = Win(w);
    const RECT r{win::ClampPx(PixelsAt(left, win.dpi)), win::ClampPx(PixelsAt(top, win.dpi)), 0, 0};
    if (win.layoutDepth > 0) {
        const RECT now = FrameNow(win);
        win.frame = {r.left, r.top, r.left + (now.right - now.left), r.top + (now.bottom - now.top)};
        win.frameHeld = win.placeHeld = true;
        return;
    }
    SetWindowPos(win.hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Toolkit::BeginLayout(WindowId w) { ++Win(w).layoutDepth; }

void Win32Toolkit::EndLayout(WindowId w) {
    Window& win = Win(w);
    if (win.layoutDepth == 0 || --win.layoutDepth > 0) return;
    if (win.frameHeld) {
        const RECT f = win.frame;
        const UINT keep = (win.sizeHeld ? 0 : SWP_NOSIZE) | (win.placeHeld ? 0 : SWP_NOMOVE);
        win.frameHeld = win.sizeHeld = win.placeHeld = false;
        SetWindowPos(win.hwnd, nullptr, f.left, f.top, f.right - f.left, f.bottom - f.top,
                     keep | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!IsRectEmpty(&win.dirty))
        RedrawWindow(win.hwnd, &win.dirty, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    win.dirty = {};
}

void Win32Toolkit::SetWindowCaption(WindowId w, const std::string& caption) {
    SetWindowTextW(Win(w).hwnd, win::Wide(caption).c_str());
}

std::string Win32Toolkit::GetWindowCaption(WindowId w) const { return win::WindowText(Win(w).hwnd); }

void Win32Toolkit::ShowWindow(WindowId w, bool visible) {
    HWND h = Win(w).hwnd;
    const bool cameUp = visible && !::IsWindowVisible(h);
    ::ShowWindow(h, visible ? SW_SHOW : SW_HIDE);
    // Painted at once with its controls, as UpdateWindow after ShowWindow in a
    // WinMain: what the caller does next comes after the window is on the screen.
    if (cameUp) RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool Win32Toolkit::IsWindowVisible(WindowId w) const {
    const Window& win = Win(w);
    return win.paintHeld || ::IsWindowVisible(win.hwnd) != FALSE;
}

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

// Under Wine each control made or destroyed in a window on the screen works out
// again what shows and what to paint; with redraw off the window counts as
// hidden, and is drawn once, whole, when it is let go.
void Win32Toolkit::HoldPaint(WindowId w, bool hold) {
    Window& win = Win(w);
    if (hold == win.paintHeld || (hold && !::IsWindowVisible(win.hwnd))) return;
    win.paintHeld = hold;
    SendMessageW(win.hwnd, WM_SETREDRAW, hold ? FALSE : TRUE, 0);
    if (!hold) RedrawWindow(win.hwnd, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Win32Toolkit::SetTopmost(WindowId w, bool topmost) {
    SetWindowPos(Win(w).hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// The window's WM_ACTIVATE gives the focus back to its last control.
void Win32Toolkit::ActivateWindow(WindowId w) {
    HWND hwnd = Win(w).hwnd;
    if (!::IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return;
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
}

}  // namespace lorv
