// Display scale: what Windows says of the DPI, pixel conversions at a window's
// DPI, and the move of a window to a display of another DPI. The DPI functions
// came with Windows 10 and are looked up when first needed, so the programs
// still start on XP, where every window is at the system DPI.
#include "win32/win32_toolkit.h"

#include "win32/dpi.h"
#include "win32/toolkit_classes.h"

namespace lorv {
namespace win {
namespace {

template <typename F>
F FromUser32(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

UINT SystemDpi() {
    static const UINT dpi = [] {
        using GetDpiForSystemFn = UINT(WINAPI*)();
        if (const auto get = FromUser32<GetDpiForSystemFn>("GetDpiForSystem"))
            if (const UINT d = get()) return d;
        HDC screen = GetDC(nullptr);
        const int d = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return d > 0 ? static_cast<UINT>(d) : 96u;
    }();
    return dpi;
}

UINT WindowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto get = FromUser32<GetDpiForWindowFn>("GetDpiForWindow");
    const UINT d = get ? get(hwnd) : 0;
    return d ? d : SystemDpi();
}

void AdjustForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
    using AdjustFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = FromUser32<AdjustFn>("AdjustWindowRectExForDpi");
    if (!adjust || !adjust(&rect, style, FALSE, exStyle, dpi)) AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

}  // namespace win

RECT Win32Toolkit::Physical(const RECT& logical, UINT dpi) {
    const auto scale = [dpi](LONG px) { return win::ClampPx(PixelsAt(px * 15.0, dpi)); };
    const int l = scale(logical.left), t = scale(logical.top);
    return RECT{l, t, l + scale(logical.right - logical.left), t + scale(logical.bottom - logical.top)};
}

Rect Win32Toolkit::TwipsAt(const RECT& r, UINT dpi) {
    const double perPixel = 1440.0 / dpi;
    return {r.left * perPixel, r.top * perPixel, (r.right - r.left) * perPixel, (r.bottom - r.top) * perPixel};
}

int Win32Toolkit::PixelsAt(double twips, UINT dpi) { return TwipsToPixels(twips, 1440.0 / dpi); }

// The controls go to their places at the new scale with fonts for it, the
// window keeps its client area in twips, and the form places it.
void Win32Toolkit::RescaleWindow(WindowId id, UINT dpi, const RECT* suggested) {
    Window& w = Win(id);
    if (dpi == 0 || dpi == w.dpi) return;
    RECT client{};
    ::GetClientRect(w.hwnd, &client);
    const Rect clientTwips = TwipsAt(client, w.dpi);
    w.dpi = dpi;
    screenDpi_ = dpi;

    for (ControlId cid : w.controls) {
        Control* c = CtlOrNull(cid);
        if (!c || !c->hwnd) continue;
        ApplyFont(*c);
        const RECT r = Physical(c->logical, dpi);
        c->place = r;
        SetWindowPos(c->hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    RECT outer{0, 0, PixelsAt(clientTwips.width, dpi), PixelsAt(clientTwips.height, dpi)};
    win::AdjustForDpi(outer, w.style, w.exStyle, dpi);
    const RECT now = FrameNow(w);
    const POINT at = suggested ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
    SetWindowPos(w.hwnd, nullptr, at.x, at.y, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (w.created) Fire(w.events.onScaleChanged);
    RedrawWindow(w.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace lorv
