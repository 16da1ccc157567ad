// The dialog-like keyboard of the message loop: Tab, Enter, Alt+letter, and
// where the focus goes when its control is hidden, disabled or destroyed.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

#include <algorithm>

namespace lorv {
namespace {

bool IsPushButton(ControlKind k) { return k == ControlKind::Button || k == ControlKind::DefaultButton; }

// The character after the first single "&" of a caption, or 0.
wchar_t MnemonicOf(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return 0;
}

// Alt with "П" presses "&Подменю" as Alt with "s" presses "&Setup".
wchar_t Upper(wchar_t c) {
    return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(c)))));
}
bool SameLetter(wchar_t a, wchar_t b) { return Upper(a) == Upper(b); }

}  // namespace

bool Win32Toolkit::PreTranslate(const MSG& msg) {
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
    const std::vector<ControlId> stops = TabStops(w);
    if (stops.empty()) return;
    const ControlId focused = ControlOfHwnd(GetFocus());
    auto at = std::find(stops.begin(), stops.end(), focused);
    size_t next;
    if (at == stops.end()) {
        next = backwards ? stops.size() - 1 : 0;
    } else {
        const size_t i = static_cast<size_t>(at - stops.begin());
        next = backwards ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    }
    ::SetFocus(Ctl(stops[next]).hwnd);
}

// Focus goes to the next tab stop after c in creation order, as when c is tabbed past.
void Win32Toolkit::FocusAwayFrom(WindowId w, ControlId id) {
    const std::vector<ControlId> stops = TabStops(w);
    if (stops.empty()) {
        ::SetFocus(Win(w).hwnd);
        return;
    }
    // Ids grow with creation, so the first stop with a larger id comes next.
    auto next = std::find_if(stops.begin(), stops.end(), [&](ControlId s) { return s > id; });
    ::SetFocus(Ctl(next == stops.end() ? stops.front() : *next).hwnd);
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
        const wchar_t m = MnemonicOf(win::WideWindowText(c->hwnd));
        if (!m || !SameLetter(m, key)) continue;
        if (IsPushButton(c->spec.kind) || c->spec.kind == ControlKind::CheckBox) {
            ::SetFocus(c->hwnd);
            Press(id);
        } else {
            // A label or frame passes the focus to the next control that takes it.
            const std::vector<ControlId> stops = TabStops(w);
            auto next = std::find_if(stops.begin(), stops.end(), [&](ControlId s) { return s > id; });
            if (next != stops.end()) ::SetFocus(Ctl(*next).hwnd);
        }
        return true;
    }
    return false;
}

}  // namespace lorv
