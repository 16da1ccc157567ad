// Controls: creation, the frames' place on top, and destruction.
#include "win32/win32_toolkit.h"

#include "win32/fatal.h"
#include "win32/toolkit_classes.h"

#include <algorithm>

namespace lorv {

namespace {

// The Win32 class and styles of a kind of control.
struct Win32Class {
    const wchar_t* name = L"BUTTON";
    DWORD style = 0, exStyle = 0;
};

Win32Class ClassFor(const ControlSpec& spec) {
    Win32Class c;
    // Every child clips its siblings, so a frame on top really covers what lies below.
    c.style = WS_CHILD | WS_CLIPSIBLINGS;
    if (spec.visible) c.style |= WS_VISIBLE;
    if (!spec.enabled) c.style |= WS_DISABLED;
    switch (spec.kind) {
    case ControlKind::Button: c.style |= BS_PUSHBUTTON | WS_TABSTOP; break;
    case ControlKind::DefaultButton: c.style |= BS_DEFPUSHBUTTON | WS_TABSTOP; break;
    case ControlKind::Label:
        c.name = L"STATIC";
        c.style |= SS_NOTIFY | (spec.align == Align::Right    ? SS_RIGHT
                                : spec.align == Align::Center ? SS_CENTER
                                                              : SS_LEFT);
        break;
    case ControlKind::TextBox:
        c.name = L"EDIT";
        c.exStyle |= WS_EX_CLIENTEDGE;
        c.style |= WS_TABSTOP | (spec.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL);
        if (spec.multiLine && spec.vScroll) c.style |= WS_VSCROLL;
        if (spec.readOnly) c.style |= ES_READONLY;
        break;
    case ControlKind::CheckBox:
        // Three states, cycled by hand: a click never leads into the greyed state.
        c.style |= BS_3STATE | WS_TABSTOP;
        if (spec.textLeft) c.style |= BS_LEFTTEXT | BS_RIGHT;
        break;
    case ControlKind::HScrollBar:
        c.name = L"SCROLLBAR";
        c.style |= SBS_HORZ | WS_TABSTOP;
        break;
    case ControlKind::Picture: c.name = win::kPictureClass; break;
    case ControlKind::Frame:
        c.name = win::kFrameClass;
        c.style |= WS_CLIPCHILDREN;
        c.exStyle |= WS_EX_CONTROLPARENT;
        break;
    }
    return c;
}

// A check box holds 0 to 2, a scroll bar a value in its range.
int InitialValue(const ControlSpec& spec) {
    switch (spec.kind) {
    case ControlKind::CheckBox: return std::clamp(spec.value, 0, 2);
    case ControlKind::HScrollBar:
        return std::clamp(spec.value, std::min(spec.min, spec.max), std::max(spec.min, spec.max));
    default: return spec.value;
    }
}

// An edit control wraps its text again for each font it is given; for the
// editor's long Information text that was a tenth of its start-up under Wine.
// So a text box is created empty and gets its text once it has its font.
bool TextAfterFont(const ControlSpec& spec) { return spec.kind == ControlKind::TextBox && !spec.text.empty(); }

}  // namespace

ControlId Win32Toolkit::AddControl(WindowId w, const ControlSpec& spec, ControlEvents events) {
    HWND parent = ParentFor(w, spec);
    auto owned = std::make_unique<Control>();
    Control& c = *owned;
    c.window = w;
    c.spec = spec;
    c.events = std::move(events);
    c.value = InitialValue(spec);

    const auto id = static_cast<ControlId>(controls_.size());
    controls_.push_back(std::move(owned));
    Win(w).controls.push_back(id);

    const Win32Class cls = ClassFor(spec);
    c.logical = PixelRect(spec.at);
    c.logical.right = std::max(c.logical.right, c.logical.left);
    c.logical.bottom = std::max(c.logical.bottom, c.logical.top);
    const RECT r = Physical(c.logical, Win(w).dpi);
    win::CreateParams params{this, id};
    const std::wstring text =
        spec.kind == ControlKind::HScrollBar || TextAfterFont(spec) ? L"" : win::Wide(spec.text);
    // Made visible where it stays: what is set up afterwards (font, text, value)
    // is drawn by the paint its showing asks for, so nothing repaints it sooner.
    c.hwnd = CreateWindowExW(cls.exStyle, cls.name, text.c_str(), cls.style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             instance_, &params);
    if (!c.hwnd) {
        // No control: the slot stays empty, as a destroyed control's does.
        Win(w).controls.pop_back();
        controls_[id].reset();
        return 0;
    }
    c.place = r;  // where it was made: the window system keeps a child's rectangle as given
    SetUpControl(c, id);
    RaiseFramesOnTop(w);
    return id;
}

HWND Win32Toolkit::ParentFor(WindowId w, const ControlSpec& spec) const {
    if (!spec.parent) return Win(w).hwnd;
    const Control& frame = Ctl(spec.parent);
    if (frame.spec.kind != ControlKind::Frame || frame.window != w)
        win::Fatal("a control's parent must be a frame of the same window");
    return frame.hwnd;
}

// What a new control needs after CreateWindowEx: its place in front, font, text,
// and what its kind keeps beside the window. Its id is its Win32 id already.
void Win32Toolkit::SetUpControl(Control& c, ControlId id) {
    // Win32 puts a new child below its siblings; a later control belongs in
    // front where it overlaps one, so that an overlapping label still shows its
    // text. Elsewhere the order shows nothing, and under Wine each raise is a
    // trip to the window system with its messages: a menu switch made 19.
    for (ControlId other : Win(c.window).controls) {
        const Control* o = CtlOrNull(other);
        RECT both;
        if (other != id && o && o->hwnd && o->spec.parent == c.spec.parent &&
            IntersectRect(&both, &o->place, &c.place)) {
            SetWindowPos(c.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            break;
        }
    }
    ApplyFont(c, false);
    const ControlSpec& spec = c.spec;
    if (TextAfterFont(spec)) {
        c.quietChange = true;  // the design text is no change
        SetWindowTextW(c.hwnd, win::Wide(spec.text).c_str());
        c.quietChange = false;
    }

    switch (spec.kind) {
    case ControlKind::TextBox:
        SendMessageW(c.hwnd, EM_LIMITTEXT, 0, 0);
        c.baseProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(c.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
        break;
    case ControlKind::CheckBox: SendMessageW(c.hwnd, BM_SETCHECK, win::CheckState(c.value), 0); break;
    case ControlKind::HScrollBar: {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS | SIF_PAGE, std::min(spec.min, spec.max),
                      std::max(spec.min, spec.max), 0, c.value, 0};
        SetScrollInfo(c.hwnd, SB_CTL, &si, FALSE);
        break;
    }
    default: break;
    }
}

void Win32Toolkit::RaiseFramesOnTop(WindowId w) {
    for (ControlId id : Win(w).controls) {
        const Control* c = CtlOrNull(id);
        if (c && c->hwnd && c->spec.kind == ControlKind::Frame && c->spec.onTop)
            SetWindowPos(c->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void Win32Toolkit::DestroyControl(ControlId id) { DestroyControls({id}); }

// The focus is asked once for them all: under Wine each asking is a trip to the
// window system, and a menu switch destroys 19 buttons.
void Win32Toolkit::DestroyControls(const std::vector<ControlId>& ids) {
    HWND focus = GetFocus();
    for (ControlId id : ids) {
        Control& c = Ctl(id);
        const WindowId w = c.window;
        // Only a frame holds other windows; asking whether one is inside another
        // is a trip to the window system under Wine.
        const bool frame = c.spec.kind == ControlKind::Frame;
        const bool hadFocus = c.hwnd && focus && (focus == c.hwnd || (frame && IsChild(c.hwnd, focus)));
        Window& win = Win(w);
        // A frame takes the controls inside it along.
        std::vector<ControlId> gone;
        if (frame)
            for (ControlId other : win.controls)
                if (Control* o = CtlOrNull(other); o && other != id && c.hwnd && o->hwnd && IsChild(c.hwnd, o->hwnd))
                    gone.push_back(other);
        gone.push_back(id);
        if (c.hwnd && !Notifying(c.hwnd, frame)) {
            // Its windows go now, while the controls are still known to their procedures.
            DestroyWindow(c.hwnd);
            for (ControlId g : gone) controls_[g].reset();
        } else {
            for (ControlId g : gone) Bury(g);
        }
        win.controls.erase(std::remove_if(win.controls.begin(), win.controls.end(),
                                          [&](ControlId x) { return !CtlOrNull(x); }),
                           win.controls.end());
        if (hadFocus) focus = FocusAwayFrom(w, id);
    }
}

// A control whose notification is being handled, or a frame around one: its
// window procedure is running below the handler.
bool Win32Toolkit::Notifying(HWND control, bool frame) const {
    for (HWND h : notifying_)
        if (h == control || (frame && IsChild(control, h))) return true;
    return false;
}

// Hidden now, its window destroyed once no handler is running.
void Win32Toolkit::Bury(ControlId id) {
    std::unique_ptr<Control>& slot = controls_[id];
    if (slot->hwnd) {
        ::ShowWindow(slot->hwnd, SW_HIDE);
        if (slot->baseProc)
            SetWindowLongPtrW(slot->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(slot->baseProc));
    }
    graveyard_.push_back(std::move(slot));
}

void Win32Toolkit::EmptyGraveyard(HWND keep) {
    if (graveyard_.empty()) return;
    auto dead = std::move(graveyard_);
    graveyard_.clear();
    for (auto& c : dead) {
        if (keep && c->hwnd == keep)
            graveyard_.push_back(std::move(c));
        else if (c->hwnd && IsWindow(c->hwnd))
            DestroyWindow(c->hwnd);
    }
}

}  // namespace lorv
