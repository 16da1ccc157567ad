// Controls: creation, their notifications turned into the form's callbacks, the
// frame and picture classes, and the keyboard moves of the message loop.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace lorv {
namespace {

bool IsPushButton(ControlKind k) { return k == ControlKind::Button || k == ControlKind::DefaultButton; }

// The character after the first single "&" of a caption, or 0.
char MnemonicOf(const std::string& text) {
    // Stops one short of the end, so a trailing "&" marks nothing and an empty text is never
    // indexed.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // A doubled "&" is a literal one, and both characters are stepped over. In "Fish &&
        // &Chips" the pair is skipped and the result is C.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return 0;
}

// Through unsigned char, because toupper is undefined for a negative char, which is what a letter
// above 127 can be.
bool SameLetter(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

WPARAM CheckState(int value) {
    return value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
}

// Wine's LoadImage believes a bitmap file's headers and reads past the end of a
// file that is shorter than they say (a copy cut off, a CD read short), which
// ends the program. Such a file counts as one that does not load.
bool BitmapFileWhole(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    // Room for the 14-byte file header and the 40-byte info header. It starts as zeros, so fields
    // beyond the end of a short file read as 0, and got tells how much is real.
    unsigned char head[14 + 40] = {};
    DWORD got = 0;
    LARGE_INTEGER size{};
    const bool read = GetFileSizeEx(h, &size) && ::ReadFile(h, head, sizeof head, &got, nullptr);
    CloseHandle(h);
    // 12 bytes is the older core header, the smallest one accepted; the 40-byte kind is tested
    // again below against what was read.
    if (!read || got < 14 + 12 || head[0] != 'B' || head[1] != 'M') return false;
    // Fields are put together byte by byte, low byte first, since several lie at offsets that are
    // not aligned for their size.
    auto u16 = [&](int at) { return static_cast<long long>(head[at] | head[at + 1] << 8); };
    // Through DWORD the result stays within 0 to 4294967295; s32 reads the same bits as signed.
    auto u32 = [&](int at) { return static_cast<long long>(static_cast<DWORD>(u16(at) | u16(at + 2) << 16)); };
    auto s32 = [&](int at) { return static_cast<long long>(static_cast<LONG>(u32(at))); };

    const long long fileSize = size.QuadPart, infoSize = u32(14);
    long long width, height, bits, compression = BI_RGB, imageSize = 0, colours = 0, entry = 4;
    // The core header has 16-bit sizes and colour entries of 3 bytes instead of 4.
    if (infoSize == sizeof(BITMAPCOREHEADER)) {
        width = u16(18);
        height = u16(20);
        bits = u16(24);
        entry = 3;
    } else if (infoSize >= sizeof(BITMAPINFOHEADER) && got >= 14 + sizeof(BITMAPINFOHEADER)) {
        width = s32(18);
        // A negative height marks a bitmap stored top row first; -200 still means 200 rows.
        height = std::llabs(s32(22));
        bits = u16(28);
        compression = u32(30);
        imageSize = u32(34);
        colours = u32(46);
    } else {
        return false;
    }
    if (width <= 0 || height <= 0 || bits <= 0 || bits > 32) return false;

    // The earliest place the pixels can start. An 8-bit file with a 40-byte header and no colour
    // count has 256 entries of 4 bytes: 14 + 40 + 1024 = 1078.
    long long pixelsAt = 14 + infoSize;
    pixelsAt += (colours ? colours : bits <= 8 ? 1LL << bits : 0) * entry;
    // Three 4-byte colour masks follow the 40-byte header; longer headers hold them inside, where
    // infoSize has counted them already.
    if (compression == BI_BITFIELDS && infoSize == sizeof(BITMAPINFOHEADER)) pixelsAt += 12;
    // The pixels must fit wherever a reader takes them from: after the colour
    // table, or at the offset the file header gives.
    pixelsAt = std::max(pixelsAt, u32(10));
    if (pixelsAt > fileSize) return false;
    const long long room = fileSize - pixelsAt;
    // The length of run-length data does not follow from width and height, so the header's own
    // size has to be there and has to fit.
    if (compression == BI_RLE8 || compression == BI_RLE4) return imageSize > 0 && imageSize <= room;
    if (compression != BI_RGB && compression != BI_BITFIELDS) return false;
    // Rows are padded to a multiple of 4 bytes. 10 pixels at 24 bits are 240 bits, (240 + 31) / 32
    // = 8, times 4 gives 32 bytes.
    const long long stride = (width * bits + 31) / 32 * 4;
    // Dividing the room avoids height * stride, which could overflow for the largest header
    // values. The stride is at least 4 here because width and bits are positive.
    return stride <= room && height <= room / stride;
}

}  // namespace

// The id is the index into controls_, and 0 means no control. Null comes back for an id out of
// range and for a destroyed control, whose slot stays in place but is empty.
Win32Toolkit::Control* Win32Toolkit::CtlOrNull(ControlId c) const {
    if (c <= 0 || c >= static_cast<ControlId>(controls_.size())) return nullptr;
    return controls_[c].get();
}

// For ids the caller must know to be good; a destroyed or unknown one throws. Code that can run
// after a handler uses CtlOrNull instead.
Win32Toolkit::Control& Win32Toolkit::Ctl(ControlId c) const {
    Control* ctl = CtlOrNull(c);
    if (!ctl) throw std::logic_error("no such control");
    return *ctl;
}

// The number in the window's user data is believed only if that control also names this window.
// Windows of other kinds may keep their own numbers there, and buried controls have theirs set to
// 0, so both give 0.
ControlId Win32Toolkit::ControlOfHwnd(HWND hwnd) const {
    if (!hwnd) return 0;
    const auto id = static_cast<ControlId>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    const Control* c = CtlOrNull(id);
    return c && c->hwnd == hwnd ? id : 0;
}

// --- Fonts

HFONT Win32Toolkit::FontOf(const Control& c) const {
    // The struck font comes first because it is made from the control's own font and so already
    // has its face, size and underline.
    if (c.strike && c.strikeFont) return c.strikeFont.get();
    if (c.ownFont) return c.ownFont.get();
    return messageFont_.get();
}

// Makes a font of the control's own only if the spec asks for something special. It starts from
// the message font, so whatever the spec leaves out stays as there; other controls share the
// message font itself.
void Win32Toolkit::ApplyFont(Control& c) {
    const ControlSpec& s = c.spec;
    if (!s.fontName.empty() || s.fontPoints > 0 || s.underline) {
        LOGFONTA lf{};
        GetObjectA(messageFont_.get(), sizeof lf, &lf);
        if (!s.fontName.empty()) {
            lstrcpynA(lf.lfFaceName, s.fontName.c_str(), LF_FACESIZE);
            // The message font's character set could otherwise steer Windows to another face than
            // the one named.
            lf.lfCharSet = DEFAULT_CHARSET;
        }
        if (s.fontPoints > 0) {
            HDC screen = GetDC(nullptr);
            // A negative height asks for the size of the characters without their inner leading.
            // 8.25 points at 96 DPI give 8.25 * 96 / 72 = 11, so -11.
            lf.lfHeight = -static_cast<LONG>(std::lround(s.fontPoints * GetDeviceCaps(screen, LOGPIXELSY) / 72.0));
            ReleaseDC(nullptr, screen);
            // 0 lets Windows choose the width that suits the new height; the message font's width
            // would distort the letters.
            lf.lfWidth = 0;
        }
        lf.lfUnderline = s.underline ? TRUE : FALSE;
        c.ownFont.reset(CreateFontIndirectA(&lf));
    }
    SendMessageA(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), TRUE);
}

void Win32Toolkit::SetStrikeThrough(ControlId id, bool on) {
    Control& c = Ctl(id);
    if (c.strike == on) return;
    // Set before FontOf is called below, which decides by this flag.
    c.strike = on;
    if (on) {
        LOGFONTA lf{};
        GetObjectA(c.ownFont ? c.ownFont.get() : messageFont_.get(), sizeof lf, &lf);
        lf.lfStrikeOut = TRUE;
        c.strikeFont.reset(CreateFontIndirectA(&lf));
        SendMessageA(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), TRUE);
    } else {
        // Hand the control its plain font before the struck one goes.
        SendMessageA(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), TRUE);
        c.strikeFont.reset();
    }
    // A frame draws its caption itself and its window class does nothing with WM_SETFONT, so the
    // repaint has to be asked for.
    if (c.spec.kind == ControlKind::Frame) InvalidateRect(c.hwnd, nullptr, TRUE);
}

bool Win32Toolkit::GetStrikeThrough(ControlId c) const { return Ctl(c).strike; }

// --- Creation and destruction

ControlId Win32Toolkit::AddControl(WindowId w, const ControlSpec& spec, ControlEvents events) {
    // The control is registered under its id first, then its window is created, then come font,
    // text and the state of its kind, and last the frames on top are raised again. Bad parents
    // throw before anything is registered.
    Window& win = Win(w);
    HWND parent = win.hwnd;
    if (spec.parent) {
        const Control& frame = Ctl(spec.parent);
        if (frame.spec.kind != ControlKind::Frame || frame.window != w)
            throw std::logic_error("a control's parent must be a frame of the same window");
        parent = frame.hwnd;
    }

    // The object lives on the heap, so c stays valid when it is moved into controls_ and when that
    // vector grows later.
    auto owned = std::make_unique<Control>();
    Control& c = *owned;
    c.window = w;
    c.spec = spec;
    c.events = std::move(events);
    c.value = spec.value;

    // Every child clips its siblings, so a frame on top really covers what lies below.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (spec.visible) style |= WS_VISIBLE;
    if (!spec.enabled) style |= WS_DISABLED;
    DWORD exStyle = 0;
    const char* cls = "BUTTON";
    switch (spec.kind) {
    case ControlKind::Button: style |= BS_PUSHBUTTON | WS_TABSTOP; break;
    case ControlKind::DefaultButton: style |= BS_DEFPUSHBUTTON | WS_TABSTOP; break;
    case ControlKind::Label:
        cls = "STATIC";
        style |= SS_NOTIFY | (spec.align == Align::Right    ? SS_RIGHT
                              : spec.align == Align::Center ? SS_CENTER
                                                            : SS_LEFT);
        break;
    case ControlKind::TextBox:
        cls = "EDIT";
        exStyle |= WS_EX_CLIENTEDGE;
        style |= WS_TABSTOP | (spec.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL);
        if (spec.multiLine && spec.vScroll) style |= WS_VSCROLL;
        if (spec.readOnly) style |= ES_READONLY;
        break;
    case ControlKind::CheckBox:
        // Three states, cycled by hand: a click never leads into the greyed state.
        style |= BS_3STATE | WS_TABSTOP;
        if (spec.textLeft) style |= BS_LEFTTEXT | BS_RIGHT;
        c.value = std::clamp(spec.value, 0, 2);
        break;
    case ControlKind::HScrollBar:
        cls = "SCROLLBAR";
        style |= SBS_HORZ | WS_TABSTOP;
        // The spec may give min and max in either order, while clamp needs the lower bound first;
        // the same holds wherever the range is used below.
        c.value = std::clamp(spec.value, std::min(spec.min, spec.max), std::max(spec.min, spec.max));
        break;
    case ControlKind::Picture: cls = win::kPictureClass; break;
    case ControlKind::Frame:
        cls = win::kFrameClass;
        // PaintFrame fills the whole client area; without this style it would paint over the
        // controls inside.
        style |= WS_CLIPCHILDREN;
        exStyle |= WS_EX_CONTROLPARENT;
        break;
    }

    // The next free index becomes the id. Bury empties slots but never removes them, so an id is
    // not used twice and a larger id means a later control, which the focus moves rely on.
    const auto id = static_cast<ControlId>(controls_.size());
    controls_.push_back(std::move(owned));
    win.controls.push_back(id);

    const RECT r = PixelRect(spec.at);
    // Lives on the stack, which is enough: the frame and picture classes read it during
    // WM_NCCREATE, inside the CreateWindowEx call.
    win::CreateParams params{this, id};
    // An edit control wraps its text again for each font it is given; for the
    // editor's long Information text that was a tenth of its start-up under Wine.
    // So a text box is created empty and gets its text once it has its font.
    const bool textAfterFont = spec.kind == ControlKind::TextBox && !spec.text.empty();
    const char* text =
        spec.kind == ControlKind::HScrollBar || textAfterFont ? "" : spec.text.c_str();
    c.hwnd = CreateWindowExA(exStyle, cls, text, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, &params);
    // The id is returned even so. The control stays listed with a null hwnd, which TabStops,
    // Mnemonic and RaiseFramesOnTop skip.
    if (!c.hwnd) return id;
    // Kept so that GetBounds and SetBounds need not ask the window; whatever moves or resizes the
    // control has to keep it up to date.
    c.place = PlaceOf(c.hwnd);
    // The system's own classes do not read CreateParams, so their id is stored here. ControlOfHwnd
    // finds no control for the window before this.
    SetWindowLongPtrA(c.hwnd, GWLP_USERDATA, id);
    // Win32 puts a new child below its siblings; a later control belongs in
    // front, where an overlapping label still shows its text.
    SetWindowPos(c.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ApplyFont(c);
    if (textAfterFont) {
        c.quietChange = true;  // the design text is no change
        SetWindowTextA(c.hwnd, spec.text.c_str());
        c.quietChange = false;
    }

    switch (spec.kind) {
    case ControlKind::TextBox:
        // 0 lifts the edit control's default limit on typed text to the largest it supports.
        SendMessageA(c.hwnd, EM_LIMITTEXT, 0, 0);
        // The keyboard hook goes in after font and text. The old procedure is kept, for EditProc
        // to pass messages on to and for Bury to put back.
        c.baseProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(c.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
        break;
    case ControlKind::CheckBox: SendMessageA(c.hwnd, BM_SETCHECK, CheckState(c.value), 0); break;
    // The page size is 0 so that the thumb can reach the maximum. With a range of 1 to 20 and a
    // page of 5, Windows would stop it at 20 - 4 = 16.
    case ControlKind::HScrollBar: {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS | SIF_PAGE, std::min(spec.min, spec.max),
                      std::max(spec.min, spec.max), 0, c.value, 0};
        SetScrollInfo(c.hwnd, SB_CTL, &si, TRUE);
        break;
    }
    default: break;
    }
    // The new control has just been put in front of everything, including frames that must stay on
    // top.
    RaiseFramesOnTop(w);
    return id;
}

// Raises in creation order, so of two such frames the later one ends up above the earlier.
void Win32Toolkit::RaiseFramesOnTop(WindowId w) {
    for (ControlId id : Win(w).controls) {
        const Control* c = CtlOrNull(id);
        if (c && c->hwnd && c->spec.kind == ControlKind::Frame && c->spec.onTop)
            SetWindowPos(c->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// Notes the focus, buries the controls inside a frame and then the control itself, drops their ids
// from the window's list, and moves the focus on if it was lost. The windows still exist at the
// end, hidden.
void Win32Toolkit::DestroyControl(ControlId id) {
    Control& c = Ctl(id);
    const WindowId w = c.window;
    HWND f = GetFocus();
    const bool hadFocus = c.hwnd && f && (f == c.hwnd || IsChild(c.hwnd, f));
    Window& win = Win(w);
    // A frame takes the controls inside it along.
    for (ControlId other : win.controls)
        if (Control* o = CtlOrNull(other); o && other != id && c.hwnd && o->hwnd && IsChild(c.hwnd, o->hwnd))
            Bury(other);
    Bury(id);
    // The list is cleaned after the loop, not within it, where erasing would invalidate the
    // iteration. Buried controls are known by their empty slots.
    win.controls.erase(std::remove_if(win.controls.begin(), win.controls.end(),
                                      [&](ControlId x) { return !CtlOrNull(x); }),
                       win.controls.end());
    if (hadFocus) FocusAwayFrom(w, id);
}

// The window itself goes once no handler is running: the handler that destroys a
// control may be running inside that control's own notification.
void Win32Toolkit::Bury(ControlId id) {
    // Hides the window and cuts its ties to the toolkit. The object itself moves to the graveyard,
    // which keeps a running callback alive while CtlOrNull gives null for the id at once.
    std::unique_ptr<Control>& slot = controls_[id];
    if (slot->hwnd) {
        ::ShowWindow(slot->hwnd, SW_HIDE);
        if (slot->baseProc)
            SetWindowLongPtrA(slot->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(slot->baseProc));
        // Late messages from this window now find no control, so no callback runs for it.
        SetWindowLongPtrA(slot->hwnd, GWLP_USERDATA, 0);
    }
    graveyard_.push_back(std::move(slot));
}

void Win32Toolkit::EmptyGraveyard() {
    if (graveyard_.empty()) return;
    // Taken over into a local first: destroying a window sends messages, and anything buried
    // meanwhile then lands in the fresh list and not in the one being walked.
    auto dead = std::move(graveyard_);
    graveyard_.clear();
    // A control inside a frame may have gone with the frame's window, hence the IsWindow test. The
    // objects, with the fonts and bitmap they own, are freed on return, after their windows.
    for (auto& c : dead)
        if (c->hwnd && IsWindow(c->hwnd)) DestroyWindow(c->hwnd);
}

// --- Geometry, visibility, state

RECT Win32Toolkit::PlaceOf(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    // Takes the rectangle as two points from screen to parent coordinates, the ones SetWindowPos
    // uses for a child.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

Rect Win32Toolkit::GetBounds(ControlId id) const { return TwipsRect(Ctl(id).place); }

void Win32Toolkit::SetBounds(ControlId id, const Rect& at) {
    RECT r = PixelRect(at);
    // As SetWindowPos takes it: a negative size is none.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    Control& c = Ctl(id);
    HWND hwnd = c.hwnd;
    const RECT old = c.place;
    // An unchanged place costs neither a move nor a repaint.
    if (EqualRect(&old, &r)) return;
    c.place = r;
    HWND parent = GetParent(hwnd);
    // Moved without copying its old bits or redrawing both places at once: under
    // Wine that halves a 20-button re-layout. One invalidation of the two places
    // paints the same, at the next paint.
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
    // A hidden control leaves nothing to repaint, and showing it later paints it.
    if (!::IsWindowVisible(hwnd)) return;
    RECT both{};
    UnionRect(&both, &old, &r);
    // Inside a layout one repaint at its end covers every control that moved.
    Window& form = Win(c.window);
    if (form.layoutDepth > 0) {
        // The dirty area is kept in the form's coordinates, so the place of a control inside a
        // frame has to be converted before it is added.
        if (parent != form.hwnd) MapWindowPoints(parent, form.hwnd, reinterpret_cast<POINT*>(&both), 2);
        UnionRect(&form.dirty, &form.dirty, &both);
        return;
    }
    // The children are included because the move left both places undrawn, the control itself and
    // siblings it covered or uncovered among them.
    RedrawWindow(parent, &both, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Toolkit::SetVisible(ControlId id, bool visible) {
    Control& c = Ctl(id);
    // A re-layout shows every button again; one that already is costs nothing.
    const bool now = (GetWindowLongA(c.hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    // A frame that is already visible goes on, since showing it again also brings it back in
    // front. For the rest the call ends here.
    if (visible == now && c.spec.kind != ControlKind::Frame) return;
    if (visible) {
        ::ShowWindow(c.hwnd, SW_SHOWNA);
        if (c.spec.kind == ControlKind::Frame) RaiseFramesOnTop(c.window);
        return;
    }
    // Asked before the window is hidden, because the focus may not be there afterwards. A focus on
    // a control inside a frame counts as the frame's.
    HWND f = GetFocus();
    const bool hadFocus = f && (f == c.hwnd || IsChild(c.hwnd, f));
    ::ShowWindow(c.hwnd, SW_HIDE);
    if (hadFocus) FocusAwayFrom(c.window, id);
}

bool Win32Toolkit::IsVisible(ControlId id) const {
    // Reads the control's own flag. A control inside a hidden frame still counts as visible here,
    // while TabStops asks whether it can really be seen.
    return (GetWindowLongA(Ctl(id).hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Toolkit::SetEnabled(ControlId id, bool enabled) {
    Control& c = Ctl(id);
    HWND f = GetFocus();
    // A disabled window would keep the focus and swallow the keys, so the focus is moved on after
    // disabling.
    const bool hadFocus = !enabled && f && (f == c.hwnd || IsChild(c.hwnd, f));
    EnableWindow(c.hwnd, enabled ? TRUE : FALSE);
    if (hadFocus) FocusAwayFrom(c.window, id);
}

bool Win32Toolkit::IsEnabled(ControlId id) const {
    return (GetWindowLongA(Ctl(id).hwnd, GWL_STYLE) & WS_DISABLED) == 0;
}

void Win32Toolkit::SetText(ControlId id, const std::string& text) {
    Control& c = Ctl(id);
    if (c.spec.kind == ControlKind::TextBox) {
        // Setting the same text again runs no onChange and leaves the caret and selection alone.
        if (win::WindowText(c.hwnd) == text) return;
        // The edit control reports its own EN_CHANGE; run onChange exactly once here.
        c.quietChange = true;
        SetWindowTextA(c.hwnd, text.c_str());
        c.quietChange = false;
        Fire(c.events.onChange);
        return;
    }
    SetWindowTextA(c.hwnd, text.c_str());
    if (c.spec.kind == ControlKind::Frame || c.spec.kind == ControlKind::Picture)
        InvalidateRect(c.hwnd, nullptr, TRUE);
}

std::string Win32Toolkit::GetText(ControlId id) const { return win::WindowText(Ctl(id).hwnd); }

// The shared way for clicks, scrolling and SetValue: clamp, show the value in the control, then
// store and report it if it differs. Setting 99 on a range of 1 to 20 shows and stores 20, and
// reports nothing if it was 20 already.
void Win32Toolkit::SetValueNow(Control& c, int value, bool fire) {
    switch (c.spec.kind) {
    case ControlKind::HScrollBar:
        value = std::clamp(value, std::min(c.spec.min, c.spec.max), std::max(c.spec.min, c.spec.max));
        // Put the thumb back even when nothing changed: a drag may have left it elsewhere.
        SetScrollPos(c.hwnd, SB_CTL, value, TRUE);
        break;
    case ControlKind::CheckBox:
        value = std::clamp(value, 0, 2);
        SendMessageA(c.hwnd, BM_SETCHECK, CheckState(value), 0);
        break;
    default: break;
    }
    if (c.value == value) return;
    // Stored before the callback, so that a handler reads the new value, and one that sets the
    // same value again ends at the test above.
    c.value = value;
    if (fire) Fire(c.events.onChange);
}

void Win32Toolkit::SetValue(ControlId id, int value) { SetValueNow(Ctl(id), value, true); }
int Win32Toolkit::GetValue(ControlId id) const { return Ctl(id).value; }

bool Win32Toolkit::LoadPicture(ControlId id, const std::string& path) {
    Control& c = Ctl(id);
    // Checked before Windows sees the file. Until the new bitmap has been loaded and measured,
    // each failure returns with the old picture and size untouched.
    if (!BitmapFileWhole(path)) return false;
    // A DIB section keeps large logos cheap; a DDB is the fallback for formats
    // the first way refuses.
    auto* bmp = static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bmp) bmp = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!bmp) return false;
    BITMAP info{};
    if (!GetObjectA(bmp, sizeof info, &info)) {
        DeleteObject(bmp);
        return false;
    }
    // The control owns the bitmap from here on, and the one it had before is released.
    c.bitmap.reset(bmp);
    // The control takes the size of the bitmap, one pixel for each, whatever size its spec gave.
    // The place is read back afterwards so that GetBounds reports the new size.
    SetWindowPos(c.hwnd, nullptr, 0, 0, info.bmWidth, std::abs(info.bmHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    c.place = PlaceOf(c.hwnd);
    InvalidateRect(c.hwnd, nullptr, TRUE);
    return true;
}

// --- Focus and keyboard

std::vector<ControlId> Win32Toolkit::TabStops(WindowId w) const {
    std::vector<ControlId> stops;
    // The list is in creation order, which is therefore the Tab order. A control counts if its
    // window exists, its style takes the Tab key, and neither it nor a parent is hidden or
    // disabled.
    for (ControlId id : Win(w).controls) {
        const Control* c = CtlOrNull(id);
        if (c && c->hwnd && (GetWindowLongA(c->hwnd, GWL_STYLE) & WS_TABSTOP) && ::IsWindowVisible(c->hwnd) &&
            win::EnabledUpToRoot(c->hwnd))
            stops.push_back(id);
    }
    return stops;
}

void Win32Toolkit::MoveFocus(WindowId w, bool backwards) {
    const std::vector<ControlId> stops = TabStops(w);
    if (stops.empty()) return;
    // Gives 0 when the focus is on no control of the toolkit. That is in no list, so Tab then
    // starts at the first stop and Shift+Tab at the last.
    const ControlId focused = ControlOfHwnd(GetFocus());
    auto at = std::find(stops.begin(), stops.end(), focused);
    size_t next;
    if (at == stops.end()) {
        next = backwards ? stops.size() - 1 : 0;
    } else {
        const size_t i = static_cast<size_t>(at - stops.begin());
        // Wraps at both ends. The size is added before 1 is taken away because size_t has no
        // negative values: with 3 stops, going back from 0 gives (0 + 3 - 1) % 3 = 2.
        next = backwards ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    }
    ::SetFocus(Ctl(stops[next]).hwnd);
}

// Focus goes to the next tab stop after c in creation order, as when c is tabbed past.
void Win32Toolkit::FocusAwayFrom(WindowId w, ControlId id) {
    // Call this after the control is hidden, disabled or buried, so that it is no longer a stop
    // itself. With stops 3 and 9 left, losing 5 moves the focus to 9 and losing 12 wraps to 3;
    // with none left, the window takes it.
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

// Sends the message a real click would, so it takes the same path through OnControlNotify and
// OnCommand, and the handler has finished on return. The id is cut to 16 bits, which does no harm
// since the receiver goes by the window handle.
void Win32Toolkit::Press(ControlId id) {
    const Control& c = Ctl(id);
    SendMessageA(GetParent(c.hwnd), WM_COMMAND, MAKEWPARAM(id & 0xFFFF, BN_CLICKED),
                 reinterpret_cast<LPARAM>(c.hwnd));
}

bool Win32Toolkit::Mnemonic(WindowId w, char key) {
    // A copy, because the handler that Press runs may add or destroy controls and so change the
    // window's list.
    const std::vector<ControlId> all = Win(w).controls;
    for (ControlId id : all) {
        const Control* c = CtlOrNull(id);
        // What a text box holds is content, so an "&" in it is no shortcut; a scroll bar has no
        // caption.
        if (!c || !c->hwnd || c->spec.kind == ControlKind::TextBox || c->spec.kind == ControlKind::HScrollBar)
            continue;
        if (!::IsWindowVisible(c->hwnd) || !win::EnabledUpToRoot(c->hwnd)) continue;
        const char m = MnemonicOf(win::WindowText(c->hwnd));
        if (!m || !SameLetter(m, key)) continue;
        if (IsPushButton(c->spec.kind) || c->spec.kind == ControlKind::CheckBox) {
            ::SetFocus(c->hwnd);
            Press(id);
        } else {
            // A label or frame passes the focus to the next control that takes it.
            const std::vector<ControlId> stops = TabStops(w);
            auto next = std::find_if(stops.begin(), stops.end(), [&](ControlId s) { return s > id; });
            // No wrap here, unlike Tab: after a label with no later stop the focus stays where it
            // is, yet the key still counts as used.
            if (next != stops.end()) ::SetFocus(Ctl(*next).hwnd);
        }
        // The first match in creation order takes the key; a later control with the same letter is
        // not reached.
        return true;
    }
    return false;
}

// --- Notifications from the controls

bool Win32Toolkit::OnControlNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND: {
        // The sender is found by its handle, not by the id in wp. A message without a handle, such
        // as one from a menu, finds no control and is left to the caller.
        const ControlId id = ControlOfHwnd(reinterpret_cast<HWND>(lp));
        Control* c = CtlOrNull(id);
        if (!c) return false;
        OnCommand(*c, id, HIWORD(wp));
        result = 0;
        return true;
    }
    case WM_HSCROLL: {
        const ControlId id = ControlOfHwnd(reinterpret_cast<HWND>(lp));
        Control* c = CtlOrNull(id);
        if (!c) return false;
        OnHScroll(*c, id, LOWORD(wp));
        result = 0;
        return true;
    }
    // Windows sends this for labels and also for read-only or disabled edit controls. The brushes
    // belong to the system and must not be deleted.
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
        // All bits set means the label has no colour of its own and keeps the default look.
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
            // The click does not change the box by itself, so the state is set here: 0 becomes 1,
            // and both 1 and 2 become 0.
            SetValueNow(c, c.value == 0 ? 1 : 0, true);
            // The onChange just run may have destroyed the control, so it is looked up again by id
            // before the click is reported.
            if (Control* still = CtlOrNull(id)) Fire(still->events.onClick);
        }
        break;
    case ControlKind::Label:
        if (code == STN_CLICKED) Fire(c.events.onClick);
        break;
    case ControlKind::TextBox:
        // SetText and AddControl raise quietChange around their own changes, so what gets through
        // here is the user's typing.
        if (code == EN_CHANGE && !c.quietChange) Fire(c.events.onChange);
        break;
    default: break;
    }
}

// Works out where the scroll message leads and leaves the limits to SetValueNow: 18 plus a page of
// 5 is 23, which becomes 20 on a range that ends there.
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
        // Asked from the scroll bar because the message carries just 16 bits of the position.
        SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        v = GetScrollInfo(c.hwnd, SB_CTL, &si) ? si.nTrackPos : static_cast<short>(v);
        break;
    }
    default: return;  // SB_THUMBTRACK and SB_ENDSCROLL leave the value alone
    }
    SetValueNow(c, v, true);
}

LRESULT CALLBACK Win32Toolkit::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // An edit control is not of a toolkit class and holds no pointer to the toolkit, so the form
    // at the root is asked.
    Win32Toolkit* tk = FromHwnd(GetAncestor(hwnd, GA_ROOT));
    Control* c = tk ? tk->CtlOrNull(tk->ControlOfHwnd(hwnd)) : nullptr;
    if (!c || !c->baseProc) return DefWindowProcA(hwnd, msg, wp, lp);
    // Copied before the handler runs, since the handler may destroy this very control.
    const WNDPROC base = c->baseProc;
    if (msg == WM_CHAR && c->events.onKeyPress) {
        // A withheld character never reaches the edit, so the selection stays.
        const auto handler = c->events.onKeyPress;
        // Counts the handler as running for the length of the call, since it may destroy controls
        // while the edit is still handling the key.
        ++tk->callbackDepth_;
        const bool keep = handler(static_cast<char>(wp));
        --tk->callbackDepth_;
        // Returning without the base procedure is what withholds the character. The same happens
        // if the handler has done away with the window.
        if (!keep || !IsWindow(hwnd)) return 0;
    }
    return CallWindowProcA(base, hwnd, msg, wp, lp);
}

// --- Frame and picture classes

LRESULT CALLBACK Win32Toolkit::FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The toolkit pointer has to be stored before FromHwnd looks for it; a message that comes
    // without one gets the default handling.
    if (msg == WM_NCCREATE) win::StoreCreateParams(hwnd, lp);
    Win32Toolkit* tk = FromHwnd(hwnd);
    if (!tk) return DefWindowProcA(hwnd, msg, wp, lp);
    LRESULT result = 0;
    switch (msg) {
    // Claims the background as erased. PaintFrame fills it itself, so erasing first would only
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: tk->PaintFrame(hwnd); return 0;
    case WM_SETTEXT: {
        // The default handling stores the text, which PaintFrame then reads back as the caption.
        const LRESULT r = DefWindowProcA(hwnd, msg, wp, lp);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    default:
        // Controls inside the frame report here; they reach the same callbacks.
        if (tk->OnControlNotify(msg, wp, lp, result)) return result;
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

void Win32Toolkit::PaintFrame(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    ::GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

    const Control* c = CtlOrNull(ControlOfHwnd(hwnd));
    win::Selected font(dc, c ? FontOf(*c) : messageFont_.get());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    RECT box = client;
    // The border starts half a text line down, so that its top edge runs through the middle of the
    // caption: a height of 13 moves it by 6.
    box.top += tm.tmHeight / 2;
    DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);

    const std::string caption = win::WindowText(hwnd);
    if (!caption.empty()) {
        RECT text{0, 0, 0, 0};
        // Measures and draws nothing; the width it finds sets how much of the border to clear.
        DrawTextA(dc, caption.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
        // Clears the border behind the caption with 2 pixels to spare on each side. A caption 60
        // pixels wide clears 6 to 70 and is drawn from 8 to 68.
        RECT back{6, 0, 6 + (text.right - text.left) + 4, tm.tmHeight};
        FillRect(dc, &back, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        RECT at{8, 0, back.right, tm.tmHeight};
        DrawTextA(dc, caption.c_str(), -1, &at, DT_SINGLELINE);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK Win32Toolkit::PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) win::StoreCreateParams(hwnd, lp);
    Win32Toolkit* tk = FromHwnd(hwnd);
    if (!tk) return DefWindowProcA(hwnd, msg, wp, lp);
    switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: tk->PaintPicture(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

void Win32Toolkit::PaintPicture(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // Comes before the bitmap so that a picture with none loaded still shows as plain background.
    FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    const Control* c = CtlOrNull(ControlOfHwnd(hwnd));
    if (c && c->bitmap) {
        BITMAP info{};
        GetObjectA(c->bitmap.get(), sizeof info, &info);
        HDC mem = CreateCompatibleDC(dc);
        {
            // The block ends the selection before DeleteDC, so the bitmap is no longer in the
            // memory context when that goes.
            win::Selected bmp(mem, c->bitmap.get());
            // Copied pixel for pixel without scaling, which fits because LoadPicture gave the
            // control the bitmap's size.
            BitBlt(dc, 0, 0, info.bmWidth, std::abs(info.bmHeight), mem, 0, 0, SRCCOPY);
        }
        DeleteDC(mem);
    }
    EndPaint(hwnd, &ps);
}

}  // namespace lorv
