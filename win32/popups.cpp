// Pop-up menus on a control and the tips shown over controls.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

#include <commctrl.h>

namespace lorv {

bool Win32Toolkit::OnContextMenu(HWND from, LPARAM at) {
    const ControlId id = ControlOfHwnd(from);
    Control* c = CtlOrNull(id);
    if (!c || !c->events.onContextMenu) return false;
    // (-1, -1) is the keyboard's Shift+F10 or menu key.
    menuAtPointer_ = at != static_cast<LPARAM>(-1) && at != static_cast<LPARAM>(0xFFFFFFFF);
    menuPoint_ = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    {
        const NotifyingFrom notifying(notifying_, from);
        Fire(c->events.onContextMenu);
    }
    menuAtPointer_ = false;
    return true;
}

int Win32Toolkit::PopupMenu(ControlId at, const std::vector<MenuItem>& items) {
    const Control& c = Ctl(at);
    HWND owner = Win(c.window).hwnd;
    HMENU menu = CreatePopupMenu();
    if (!menu) return -1;
    for (size_t i = 0; i < items.size(); ++i)
        AppendMenuW(menu, MF_STRING | (items[i].enabled ? MF_ENABLED : MF_GRAYED), i + 1,
                    win::Wide(items[i].text).c_str());
    POINT p = menuPoint_;
    if (!menuAtPointer_) {
        // Asked for by the keyboard: at the control's lower left, as Explorer does.
        RECT r;
        ::GetWindowRect(c.hwnd, &r);
        p = {r.left, r.bottom};
    }
    // Unless its owner is in the foreground the menu would not close on a click elsewhere.
    SetForegroundWindow(owner);
    const int chosen = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                       p.x, p.y, 0, owner, nullptr));
    DestroyMenu(menu);
    // The menu's own loop may leave the owner without the next message it waits for.
    PostMessageW(owner, WM_NULL, 0, 0);
    return chosen - 1;
}

void Win32Toolkit::SetToolTip(ControlId id, const std::string& text) {
    Control& c = Ctl(id);
    Window& w = Win(c.window);
    if (!w.toolTips) {
        if (text.empty()) return;
        // TTS_ALWAYSTIP: the preview shows its tips while the settings window is the active one.
        // Owned by no window: under Wine a window that owns one is no longer made
        // topmost (SetWindowPos puts it below its owned windows instead), and the
        // settings window must stay above the others.
        w.toolTips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                     instance_, nullptr);
        if (!w.toolTips) return;
        // A width of its own makes the tip break its lines at "\r\n".
        SendMessageW(w.toolTips, TTM_SETMAXTIPWIDTH, 0, 480);
        // Long links stay readable: the tip stays as long as the pointer rests there.
        SendMessageW(w.toolTips, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
    }
    std::wstring wide = win::Wide(text);
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;  // the size every comctl32 since 4.70 takes
    // The toolkit hands the tip control the control's mouse messages itself
    // (TipProc), not TTF_SUBCLASS: comctl32's subclass looks up a window
    // property at every message the control gets, under Wine a call to the
    // wineserver each, which made painting and moving the preview's buttons
    // twice as slow.
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = w.hwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(c.hwnd);
    ti.lpszText = &wide[0];
    if (text.empty()) {
        if (c.hasTip) SendMessageW(w.toolTips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        c.hasTip = false;
    } else if (c.hasTip) {
        SendMessageW(w.toolTips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    } else {
        c.hasTip = SendMessageW(w.toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
        // A text box is subclassed already; EditProc relays its messages.
        if (c.hasTip && !c.baseProc)
            c.baseProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(c.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TipProc)));
    }
}

void Win32Toolkit::RelayToTip(const Control& c, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) const {
    // The tip control takes the moves and clicks and leaves the rest.
    if (!c.hasTip || ((msg < WM_MOUSEFIRST || msg > WM_MOUSELAST) && msg != WM_NCMOUSEMOVE)) return;
    MSG m{hwnd, msg, wp, lp, 0, {}};
    SendMessageW(Win(c.window).toolTips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

LRESULT CALLBACK Win32Toolkit::TipProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Win32Toolkit* tk = nullptr;
    Control* c = Subclassed(hwnd, tk);
    if (!c) return DefWindowProcW(hwnd, msg, wp, lp);
    tk->RelayToTip(*c, hwnd, msg, wp, lp);
    return CallWindowProcW(c->baseProc, hwnd, msg, wp, lp);
}

}  // namespace lorv
