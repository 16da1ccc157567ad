// The floor for start-up time and memory: a bare Win32 program that registers a
// class, creates one window, shows it and pumps messages. Nothing else belongs
// here, or the ratios against it stop meaning anything.
#include <windows.h>

#ifdef BENCH_STAMP
#include "bench/stamp.h"
#else
#define BENCH_MARK(name) ((void)0)
#endif

namespace {

LRESULT CALLBACK ReferenceProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    BENCH_MARK("entry");
    WNDCLASSA wc{};
    wc.lpfnWndProc = ReferenceProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "BenchReference";
    if (!RegisterClassA(&wc)) return 1;

    // The launcher's frame: a fixed tool window with a caption and a close box.
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "Reference",
                                WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                CW_USEDEFAULT, 220, 400, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;
    BENCH_MARK("created");
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    BENCH_MARK("shown");

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
