// Fonts of the controls: the dialog font, a label's own face, size or
// underline, and the struck-out copy.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

#include <cmath>

namespace lorv {

HFONT Win32Toolkit::FontOf(const Control& c) const {
    if (c.strike && c.strikeFont) return c.strikeFont.get();
    if (c.ownFont) return c.ownFont.get();
    return messageFont_.get();
}

void Win32Toolkit::ApplyFont(Control& c) {
    const ControlSpec& s = c.spec;
    if (!s.fontName.empty() || s.fontPoints > 0 || s.underline) {
        LOGFONTW lf{};
        GetObjectW(messageFont_.get(), sizeof lf, &lf);
        if (!s.fontName.empty()) {
            lstrcpynW(lf.lfFaceName, win::Wide(s.fontName).c_str(), LF_FACESIZE);
            lf.lfCharSet = DEFAULT_CHARSET;
        }
        if (s.fontPoints > 0) {
            HDC screen = GetDC(nullptr);
            lf.lfHeight = -static_cast<LONG>(std::lround(s.fontPoints * GetDeviceCaps(screen, LOGPIXELSY) / 72.0));
            ReleaseDC(nullptr, screen);
            lf.lfWidth = 0;
        }
        lf.lfUnderline = s.underline ? TRUE : FALSE;
        c.ownFont.reset(CreateFontIndirectW(&lf));
    }
    SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), TRUE);
}

void Win32Toolkit::SetStrikeThrough(ControlId id, bool on) {
    Control& c = Ctl(id);
    if (c.strike == on) return;
    c.strike = on;
    if (on) {
        LOGFONTW lf{};
        GetObjectW(c.ownFont ? c.ownFont.get() : messageFont_.get(), sizeof lf, &lf);
        lf.lfStrikeOut = TRUE;
        c.strikeFont.reset(CreateFontIndirectW(&lf));
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), TRUE);
    } else {
        // Hand the control its plain font before the struck one goes.
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), TRUE);
        c.strikeFont.reset();
    }
    if (c.spec.kind == ControlKind::Frame) InvalidateRect(c.hwnd, nullptr, TRUE);
}

bool Win32Toolkit::GetStrikeThrough(ControlId c) const { return Ctl(c).strike; }

}  // namespace lorv
