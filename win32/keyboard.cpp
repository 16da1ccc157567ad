// The dialog-like keyboard of the message loop: Tab, Enter, Alt+letter, and
// where the focus goes when its control is hidden, disabled or destroyed.
#include "win32/win32_toolkit.h"

#include "menu/letter_case.h"
#include "menu/tab_order.h"
#include "win32/toolkit_classes.h"

#include <algorithm>

namespace lorv {
namespace {

bool IsPushButton(ControlKind k) { return k == ControlKind::Button || k == ControlKind::DefaultButton; }

}  // namespace

bool Win32Toolkit::PreTranslate(const MSG& msg) {
    // Shift+F10 asks for the focused control's context menu. Left to the window
    // procedure, Wine also takes the F10 for the window menu and waits in menu
    // mode once the key is let go; so both halves stop here.
    if ((msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP) && msg.wParam == VK_F10 &&
        GetKeyState(VK_SHIFT) < 0 && WindowOfHwnd(msg.hwnd)) {
        if (msg.message == WM_SYSKEYDOWN) SendMessageW(msg.hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(msg.hwnd), -1);
        return true;
    }
    const bool keyDown = msg.message == WM_KEYDOWN;
    if (!keyDown && msg.message != WM_SYSCHAR) return false;
    const WindowId w = WindowOfHwnd(msg.hwnd);
    if (!w || !IsWindowEnabled(Win(w).hwnd)) return false;

    if (msg.message == WM_SYSCHAR) return Mnemonic(w, static_cast<wchar_t>(msg.wParam));

    const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    if (msg.wParam == VK_TAB && !ctrl && !alt) {
        MoveFocus(w, GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    if (msg.wParam == VK_ESCAPE && !ctrl && !alt && Win(w).events.onEscape) {
        Fire(Win(w).events.onEscape);
        return true;
    }
    if (msg.wParam == VK_F6 && !ctrl && !alt && Win(w).events.onNextPane) {
        Fire(Win(w).events.onNextPane);
        return true;
    }
    if (msg.wParam == VK_F1 && !ctrl && !alt && Win(w).events.onHelp) {
        Fire(Win(w).events.onHelp);
        return true;
    }
    if (!ctrl && !alt && Win(w).spec.menuKeys && MenuKeyDown(w, msg.wParam)) return true;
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

std::vector<ControlId> Win32Toolkit::TabStops(WindowId w) const {
    std::vector<ControlId> stops;
    for (ControlId id : Win(w).controls) {
        const Control* c = CtlOrNull(id);
        if (c && c->hwnd && (GetWindowLongW(c->hwnd, GWL_STYLE) & WS_TABSTOP) && ::IsWindowVisible(c->hwnd) &&
            win::EnabledUpToRoot(c->hwnd))
            stops.push_back(id);
    }
    return stops;
}

void Win32Toolkit::MoveFocus(WindowId w, bool backwards) {
    if (const ControlId next = NextTabStop(TabStops(w), ControlOfHwnd(GetFocus()), backwards))
        ::SetFocus(Ctl(next).hwnd);
}

bool Win32Toolkit::MenuKeyDown(WindowId w, WPARAM key) {
    MenuKey menuKey;
    switch (key) {
    case VK_UP: menuKey = MenuKey::Up; break;
    case VK_DOWN: menuKey = MenuKey::Down; break;
    case VK_HOME: menuKey = MenuKey::Home; break;
    case VK_END: menuKey = MenuKey::End; break;
    default: return false;
    }
    std::vector<ControlId> buttons = TabStops(w);
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                 [&](ControlId id) { return !IsPushButton(Ctl(id).spec.kind); }),
                  buttons.end());
    if (const ControlId next = MenuKeyTarget(buttons, ControlOfHwnd(GetFocus()), menuKey))
        ::SetFocus(Ctl(next).hwnd);
    return true;
}

// Focus goes to the next tab stop after c in creation order, as when c is tabbed past.
HWND Win32Toolkit::FocusAwayFrom(WindowId w, ControlId id) {
    const ControlId next = StopAfter(TabStops(w), id, true);
    HWND to = next ? Ctl(next).hwnd : Win(w).hwnd;
    ::SetFocus(to);
    return to;
}

void Win32Toolkit::SetFocus(ControlId id) {
    Control& c = Ctl(id);
    ::SetFocus(c.hwnd);
    Win(c.window).lastFocus = c.hwnd;
}

void Win32Toolkit::Press(ControlId id) {
    const Control& c = Ctl(id);
    SendMessageW(GetParent(c.hwnd), WM_COMMAND, MAKEWPARAM(id & 0xFFFF, BN_CLICKED),
                 reinterpret_cast<LPARAM>(c.hwnd));
}

bool Win32Toolkit::Mnemonic(WindowId w, wchar_t key) {
    const std::vector<ControlId> all = Win(w).controls;
    for (ControlId id : all) {
        const Control* c = CtlOrNull(id);
        if (!c || !c->hwnd || c->spec.kind == ControlKind::TextBox || c->spec.kind == ControlKind::HScrollBar)
            continue;
        if (!::IsWindowVisible(c->hwnd) || !win::EnabledUpToRoot(c->hwnd)) continue;
        const char32_t m = MnemonicOf(win::WindowText(c->hwnd));
        // Alt with "п" presses "&Подменю", as the checker reads it.
        if (!SameAltLetter(m, key)) continue;
        if (IsPushButton(c->spec.kind) || c->spec.kind == ControlKind::CheckBox) {
            ::SetFocus(c->hwnd);
            Press(id);
        } else {
            // A label or frame passes the focus to the next control that takes it.
            if (const ControlId next = StopAfter(TabStops(w), id, false)) ::SetFocus(Ctl(next).hwnd);
        }
        return true;
    }
    return false;
}

}  // namespace lorv
