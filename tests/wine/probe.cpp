// A tiny program with known windows, to check the harness against:
//   probe box     a stop box "Probe" / "First line" CR LF "second line"; exits 3 after OK
//   probe window  a tool window, client 200 x 100 at (100, 100), buttons "&One" and
//                 "Two"; pressing One exits with 5, pressing Two moves the focus to One;
//                 each WM_APP posted to it takes 200 ms and then counts in the title
#include <windows.h>

#include <cstring>
#include <string>

namespace {

constexpr int kOne = 101, kTwo = 102;

LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        if (LOWORD(wp) == kOne) ExitProcess(5);
        if (LOWORD(wp) == kTwo) SetFocus(GetDlgItem(w, kOne));
        return 0;
    }
    if (msg == WM_APP) {
        static int handled = 0;
        Sleep(200);
        SetWindowTextA(w, ("Probe window " + std::to_string(++handled)).c_str());
        return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR cmd, int) {
    if (std::strcmp(cmd, "box") == 0)
        return MessageBoxA(nullptr, "First line\r\nsecond line", "Probe", MB_ICONSTOP) == IDOK ? 3 : 4;

    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = inst;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "LorvProbe";
    RegisterClassA(&wc);
    const DWORD style = WS_CAPTION | WS_SYSMENU, ex = WS_EX_TOOLWINDOW;
    RECT r{100, 100, 300, 200};
    AdjustWindowRectEx(&r, style, FALSE, ex);
    HWND w = CreateWindowExA(ex, "LorvProbe", "Probe window", style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, nullptr, nullptr, inst, nullptr);
    CreateWindowExA(0, "BUTTON", "&One", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 25, w,
                    reinterpret_cast<HMENU>(kOne), inst, nullptr);
    CreateWindowExA(0, "BUTTON", "Two", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 40, 80, 30, w,
                    reinterpret_cast<HMENU>(kTwo), inst, nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
