// What the forms set and read on a control: bounds, visibility, enabled
// state, text and value.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

#include <algorithm>

namespace lorv {

RECT Win32Toolkit::PlaceOf(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// As applied: in whole 96-DPI pixels, whatever the display's scale.
Rect Win32Toolkit::GetBounds(ControlId id) const {
    const RECT& r = Ctl(id).logical;
    return {r.left * tx_, r.top * ty_, (r.right - r.left) * tx_, (r.bottom - r.top) * ty_};
}

void Win32Toolkit::SetBounds(ControlId id, const Rect& at) {
    RECT logical = PixelRect(at);
    // As SetWindowPos takes it: a negative size is none.
    logical.right = std::max(logical.right, logical.left);
    logical.bottom = std::max(logical.bottom, logical.top);
    Control& c = Ctl(id);
    c.logical = logical;
    const RECT r = Physical(logical, DpiOf(c));
    HWND hwnd = c.hwnd;
    const RECT old = c.place;
    if (EqualRect(&old, &r)) return;
    c.place = r;
    HWND parent = GetParent(hwnd);
    // Moved without copying its old bits or redrawing both places at once: under
    // Wine that halves a 20-button re-layout. One invalidation of the two places
    // paints the same, at the next paint.
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
    if (!::IsWindowVisible(hwnd)) return;
    RECT both{};
    UnionRect(&both, &old, &r);
    // Inside a layout one repaint at its end covers every control that moved.
    Window& form = Win(c.window);
    if (form.layoutDepth > 0) {
        if (parent != form.hwnd) MapWindowPoints(parent, form.hwnd, reinterpret_cast<POINT*>(&both), 2);
        UnionRect(&form.dirty, &form.dirty, &both);
        return;
    }
    RedrawWindow(parent, &both, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Toolkit::SetVisible(ControlId id, bool visible) {
    Control& c = Ctl(id);
    // A re-layout shows every button again; one that already is costs nothing.
    const bool now = (GetWindowLongW(c.hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible == now && c.spec.kind != ControlKind::Frame) return;
    if (visible) {
        ::ShowWindow(c.hwnd, SW_SHOWNA);
        if (c.spec.kind == ControlKind::Frame) RaiseFramesOnTop(c.window);
        return;
    }
    HWND f = GetFocus();
    const bool hadFocus = f && (f == c.hwnd || IsChild(c.hwnd, f));
    ::ShowWindow(c.hwnd, SW_HIDE);
    if (hadFocus) FocusAwayFrom(c.window, id);
}

bool Win32Toolkit::IsVisible(ControlId id) const {
    return (GetWindowLongW(Ctl(id).hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Toolkit::SetEnabled(ControlId id, bool enabled) {
    Control& c = Ctl(id);
    HWND f = GetFocus();
    const bool hadFocus = !enabled && f && (f == c.hwnd || IsChild(c.hwnd, f));
    EnableWindow(c.hwnd, enabled ? TRUE : FALSE);
    if (hadFocus) FocusAwayFrom(c.window, id);
}

bool Win32Toolkit::IsEnabled(ControlId id) const {
    return (GetWindowLongW(Ctl(id).hwnd, GWL_STYLE) & WS_DISABLED) == 0;
}

void Win32Toolkit::SetText(ControlId id, const std::string& text) {
    Control& c = Ctl(id);
    if (c.spec.kind == ControlKind::TextBox) {
        if (win::WindowText(c.hwnd) == text) return;
        // The edit control reports its own EN_CHANGE; run onChange exactly once here.
        c.quietChange = true;
        SetWindowTextW(c.hwnd, win::Wide(text).c_str());
        c.quietChange = false;
        Fire(c.events.onChange);
        return;
    }
    SetWindowTextW(c.hwnd, win::Wide(text).c_str());
    if (c.spec.kind == ControlKind::Frame || c.spec.kind == ControlKind::Picture)
        InvalidateRect(c.hwnd, nullptr, TRUE);
}

std::string Win32Toolkit::GetText(ControlId id) const { return win::WindowText(Ctl(id).hwnd); }

void Win32Toolkit::SetValueNow(Control& c, int value, bool fire) {
    switch (c.spec.kind) {
    case ControlKind::HScrollBar:
        value = std::clamp(value, std::min(c.spec.min, c.spec.max), std::max(c.spec.min, c.spec.max));
        // Put the thumb back even when nothing changed: a drag may have left it elsewhere.
        SetScrollPos(c.hwnd, SB_CTL, value, TRUE);
        break;
    case ControlKind::CheckBox:
        value = std::clamp(value, 0, 2);
        SendMessageW(c.hwnd, BM_SETCHECK, win::CheckState(value), 0);
        break;
    default: break;
    }
    if (c.value == value) return;
    c.value = value;
    if (fire) Fire(c.events.onChange);
}

void Win32Toolkit::SetValue(ControlId id, int value) { SetValueNow(Ctl(id), value, true); }
int Win32Toolkit::GetValue(ControlId id) const { return Ctl(id).value; }

}  // namespace lorv
