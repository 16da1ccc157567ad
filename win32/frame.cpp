// The frame class: a titled panel that holds controls and passes their
// notifications on.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

namespace lorv {

LRESULT CALLBACK Win32Toolkit::FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) win::StoreCreateParams(hwnd, lp);
    Win32Toolkit* tk = FromHwnd(hwnd);
    if (!tk) return DefWindowProcW(hwnd, msg, wp, lp);
    return tk->OnFrameMessage(hwnd, msg, wp, lp);
}

LRESULT Win32Toolkit::OnFrameMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintFrame(hwnd); return 0;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProcW(hwnd, msg, wp, lp);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    default:
        // Controls inside the frame report here; they reach the same callbacks.
        if (OnControlNotify(msg, wp, lp, result)) return result;
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

void Win32Toolkit::PaintFrame(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    ::GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

    const Control* c = CtlOrNull(ControlOfHwnd(hwnd));
    const UINT dpi = c ? DpiOf(*c) : screenDpi_;
    const auto px = [dpi](int px96) { return PixelsAt(px96 * 15.0, dpi); };
    win::Selected font(dc, c ? FontOf(*c) : DialogFont(dpi));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    RECT box = client;
    box.top += tm.tmHeight / 2;
    DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);

    const std::wstring caption = win::WideWindowText(hwnd);
    if (!caption.empty()) {
        RECT text{0, 0, 0, 0};
        DrawTextW(dc, caption.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
        RECT back{px(6), 0, px(6) + (text.right - text.left) + px(4), tm.tmHeight};
        FillRect(dc, &back, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        RECT at{px(8), 0, back.right, tm.tmHeight};
        DrawTextW(dc, caption.c_str(), -1, &at, DT_SINGLELINE);
    }
    EndPaint(hwnd, &ps);
}

}  // namespace lorv
