// Notifications from the controls turned into the forms' callbacks.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

#include <algorithm>

namespace lorv {

bool Win32Toolkit::OnControlNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL: {
        const ControlId id = ControlOfHwnd(reinterpret_cast<HWND>(lp));
        Control* c = CtlOrNull(id);
        if (!c) return false;
        {
            const NotifyingFrom from(notifying_, reinterpret_cast<HWND>(lp));
            if (msg == WM_COMMAND)
                OnCommand(*c, id, HIWORD(wp));
            else
                OnHScroll(*c, id, LOWORD(wp));
        }
        // The controls the handler destroyed go now, as the handler's own work,
        // rather than at some later message; only the one whose notification
        // this is may still have its window procedure running below us.
        if (callbackDepth_ == 0) EmptyGraveyard(reinterpret_cast<HWND>(lp));
        result = 0;
        return true;
    }
    case WM_CTLCOLORSTATIC: {
        const Control* c = CtlOrNull(ControlOfHwnd(reinterpret_cast<HWND>(lp)));
        if (!c) return false;
        HDC dc = reinterpret_cast<HDC>(wp);
        if (c->spec.kind == ControlKind::TextBox) {
            // A read-only text box keeps the look of a text box.
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            return true;
        }
        if (c->spec.kind == ControlKind::Label && c->spec.color != 0xFFFFFFFFu) {
            SetTextColor(dc, static_cast<COLORREF>(c->spec.color & 0x00FFFFFFu));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        return false;
    }
    default: return false;
    }
}

void Win32Toolkit::OnCommand(Control& c, ControlId id, int code) {
    switch (c.spec.kind) {
    case ControlKind::Button:
    case ControlKind::DefaultButton:
        if (code == BN_CLICKED) Fire(c.events.onClick);
        break;
    case ControlKind::CheckBox:
        if (code == BN_CLICKED) {
            SetValueNow(c, c.value == 0 ? 1 : 0, true);
            if (Control* still = CtlOrNull(id)) Fire(still->events.onClick);
        }
        break;
    case ControlKind::Label:
        if (code == STN_CLICKED) Fire(c.events.onClick);
        break;
    case ControlKind::TextBox:
        if (code == EN_CHANGE && !c.quietChange) Fire(c.events.onChange);
        break;
    default: break;
    }
}

void Win32Toolkit::OnHScroll(Control& c, ControlId, int code) {
    if (c.spec.kind != ControlKind::HScrollBar) return;
    int v = c.value;
    switch (code) {
    case SB_LINELEFT: v -= c.spec.smallStep; break;
    case SB_LINERIGHT: v += c.spec.smallStep; break;
    case SB_PAGELEFT: v -= c.spec.largeStep; break;
    case SB_PAGERIGHT: v += c.spec.largeStep; break;
    case SB_LEFT: v = std::min(c.spec.min, c.spec.max); break;
    case SB_RIGHT: v = std::max(c.spec.min, c.spec.max); break;
    case SB_THUMBPOSITION: {
        SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        v = GetScrollInfo(c.hwnd, SB_CTL, &si) ? si.nTrackPos : static_cast<short>(v);
        break;
    }
    default: return;  // SB_THUMBTRACK and SB_ENDSCROLL leave the value alone
    }
    SetValueNow(c, v, true);
}

namespace {

// The clipboard's text, as a paste into the edit takes it.
std::string ClipboardText(HWND owner) {
    std::string text;
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = win::Utf8(p, wcslen(p));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace

// Text coming into a box with a filter: typed (WM_CHAR, WM_UNICHAR), pasted (WM_PASTE, which Ctrl+V
// and the context menu send too; Shift+Insert pastes without one, so it is
// turned into one here), or set by another program (WM_SETTEXT,
// EM_REPLACESEL; the toolkit's own SetText marks itself with quietChange). What
// the filter drops never reaches the edit; when it drops everything the edit
// keeps its text and selection.
LRESULT CALLBACK Win32Toolkit::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Win32Toolkit* tk = nullptr;
    Control* c = Subclassed(hwnd, tk);
    if (!c) return DefWindowProcW(hwnd, msg, wp, lp);
    tk->RelayToTip(*c, hwnd, msg, wp, lp);
    const WNDPROC base = c->baseProc;
    if (!c->events.onTextIn) return CallWindowProcW(base, hwnd, msg, wp, lp);
    if (msg == WM_KEYDOWN && wp == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) {
        SendMessageW(hwnd, WM_PASTE, 0, 0);
        return 0;
    }

    std::string in;
    switch (msg) {
    case WM_CHAR:
        if (wp < 32 || wp == 127) break;  // Backspace, Ctrl+letter: editing keys, not text
        // A character beyond the BMP comes in two halves; the filter sees it whole.
        if (wp >= 0xD800 && wp <= 0xDBFF) {
            c->highSurrogate = static_cast<wchar_t>(wp);
            return 0;
        }
        if (wp >= 0xDC00 && wp <= 0xDFFF && c->highSurrogate) {
            const wchar_t pair[2] = {c->highSurrogate, static_cast<wchar_t>(wp)};
            in = win::Utf8(pair, 2);
        } else {
            in = win::Utf8(std::wstring(1, static_cast<wchar_t>(wp)));
        }
        c->highSurrogate = 0;
        break;
    case WM_UNICHAR:  // a character from another program, which the edit takes as typed
        if (wp >= 32 && wp < 127) in.assign(1, static_cast<char>(wp));
        break;
    case WM_PASTE: in = ClipboardText(hwnd); break;
    case WM_SETTEXT:
    case EM_REPLACESEL:
        if (!c->quietChange && lp) {
            const auto* text = reinterpret_cast<const wchar_t*>(lp);
            in = win::Utf8(text, wcslen(text));
        }
        break;
    default: break;
    }
    if (in.empty()) return CallWindowProcW(base, hwnd, msg, wp, lp);

    const auto filter = c->events.onTextIn;
    std::string out;
    {
        const NotifyingFrom from(tk->notifying_, hwnd);
        const InCallback running(tk->callbackDepth_);
        out = filter(in);
    }
    if (!IsWindow(hwnd)) return 0;
    if (out == in && msg != WM_CHAR) return CallWindowProcW(base, hwnd, msg, wp, lp);
    if (out.empty()) return msg == WM_SETTEXT ? TRUE : 0;
    const std::wstring wide = win::Wide(out);
    switch (msg) {
    case WM_CHAR:
    case WM_UNICHAR:
        for (wchar_t unit : wide) CallWindowProcW(base, hwnd, WM_CHAR, unit, lp);
        return 0;
    case WM_PASTE: return CallWindowProcW(base, hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
    default: return CallWindowProcW(base, hwnd, msg, wp, reinterpret_cast<LPARAM>(wide.c_str()));
    }
}

}  // namespace lorv
