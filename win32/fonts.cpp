// Fonts of the controls: the forms' 8-point dialog font, a label's own face,
// size or underline, and the struck-out copy, each made for its window's DPI.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

#include <cmath>

namespace lorv {
namespace {

// The forms were sized for MS Sans Serif 8 pt, a bitmap font that blurs when
// scaled. Windows maps the dialog face MS Shell Dlg to its TrueType twin,
// Microsoft Sans Serif; Wine maps it to Tahoma.
constexpr const wchar_t* kDialogFace = L"MS Shell Dlg";

// MS Sans Serif as its TrueType twin where there is one, crisp at any scale.
std::string TrueTypeTwin(const std::string& face) {
    static const bool twin = win::TrueTypeInstalled("Microsoft Sans Serif");
    return twin && lstrcmpiA(face.c_str(), "MS Sans Serif") == 0 ? "Microsoft Sans Serif" : face;
}

LONG HeightFor(double points, UINT dpi) { return -static_cast<LONG>(std::lround(points * dpi / 72.0)); }

win::FontOwner StruckCopy(HFONT base) {
    LOGFONTW lf{};
    GetObjectW(base, sizeof lf, &lf);
    lf.lfStrikeOut = TRUE;
    return win::FontOwner(CreateFontIndirectW(&lf));
}

}  // namespace

HFONT Win32Toolkit::DialogFont(UINT dpi) const {
    win::FontOwner& font = dialogFonts_[dpi];
    if (!font) {
        LOGFONTW lf{};
        lf.lfHeight = -MulDiv(8, static_cast<int>(dpi), 72);
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(lf.lfFaceName, kDialogFace, LF_FACESIZE);
        font.reset(CreateFontIndirectW(&lf));
        if (!font) font.reset(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    }
    return font.get();
}

HFONT Win32Toolkit::FontOf(const Control& c) const {
    if (c.strike && c.strikeFont) return c.strikeFont.get();
    if (c.ownFont) return c.ownFont.get();
    return DialogFont(DpiOf(c));
}

// Also when the window moved to a display of another DPI: every font of the
// control is made again for it, and the old ones go once it holds the new.
void Win32Toolkit::ApplyFont(Control& c, bool redraw) {
    const ControlSpec& s = c.spec;
    const UINT dpi = DpiOf(c);
    win::FontOwner own;
    if (!s.fontName.empty() || s.fontPoints > 0 || s.underline) {
        LOGFONTW lf{};
        GetObjectW(DialogFont(dpi), sizeof lf, &lf);
        if (!s.fontName.empty()) {
            lstrcpynW(lf.lfFaceName, win::Wide(TrueTypeTwin(s.fontName)).c_str(), LF_FACESIZE);
            lf.lfCharSet = DEFAULT_CHARSET;
        }
        if (s.fontPoints > 0) {
            lf.lfHeight = HeightFor(s.fontPoints, dpi);
            lf.lfWidth = 0;
        }
        lf.lfUnderline = s.underline ? TRUE : FALSE;
        own.reset(CreateFontIndirectW(&lf));
    }
    win::FontOwner strike;
    if (c.strike) strike = StruckCopy(own ? own.get() : DialogFont(dpi));
    HFONT shown = strike ? strike.get() : own ? own.get() : DialogFont(dpi);
    SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(shown), redraw ? TRUE : FALSE);
    c.ownFont = std::move(own);
    c.strikeFont = std::move(strike);
}

void Win32Toolkit::SetStrikeThrough(ControlId id, bool on) {
    Control& c = Ctl(id);
    if (c.strike == on) return;
    c.strike = on;
    if (on) {
        c.strikeFont = StruckCopy(c.ownFont ? c.ownFont.get() : DialogFont(DpiOf(c)));
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), TRUE);
    } else {
        // Hand the control its plain font before the struck one goes.
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), TRUE);
        c.strikeFont.reset();
    }
    if (c.spec.kind == ControlKind::Frame || c.spec.kind == ControlKind::Picture) InvalidateRect(c.hwnd, nullptr, TRUE);
}

bool Win32Toolkit::GetStrikeThrough(ControlId c) const { return Ctl(c).strike; }

}  // namespace lorv
