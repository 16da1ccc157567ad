#pragma once
// Helpers shared by the toolkit's source files: its window classes and the
// small Win32 chores they all need.
#include "win32/wide_text.h"

#include <windows.h>

#include <string>

namespace lorv {
class Win32Toolkit;
}

namespace lorv::win {

inline constexpr const wchar_t* kFormClass = L"LorvForm";
inline constexpr const wchar_t* kFrameClass = L"LorvFrame";
inline constexpr const wchar_t* kPictureClass = L"LorvPicture";

// Passed through CreateWindowEx to the toolkit's own classes: extra slot 0 gets
// the toolkit, a form's GWLP_USERDATA its id (a control's is its Win32 id).
struct CreateParams {
    Win32Toolkit* toolkit;
    int id;
};

inline void StoreCreateParams(HWND hwnd, LPARAM createStruct) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(createStruct);
    const auto* p = static_cast<const CreateParams*>(cs->lpCreateParams);
    if (!p) return;
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(p->toolkit));
    if (!(cs->style & WS_CHILD)) SetWindowLongPtrW(hwnd, GWLP_USERDATA, p->id);
}

inline void RegisterToolkitClasses(HINSTANCE instance, WNDPROC form, WNDPROC frame, WNDPROC picture) {
    const auto reg = [&](const wchar_t* name, WNDPROC proc, UINT style) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = name;
        RegisterClassExW(&wc);  // a second toolkit in one process finds them registered
    };
    reg(kFormClass, form, 0);
    reg(kFrameClass, frame, CS_HREDRAW | CS_VREDRAW);
    reg(kPictureClass, picture, 0);
}

// Win32 coordinates are 16-bit in places; keep far-off values harmless.
inline int ClampPx(int px) { return px > 32000 ? 32000 : px < -32000 ? -32000 : px; }

inline std::wstring WideWindowText(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    if (n <= 0) return L"";
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, &s[0], n + 1);
    s.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return s;
}

inline std::string WindowText(HWND hwnd) { return Utf8(WideWindowText(hwnd)); }

// A check box's value as its button state: 1 checked, 2 greyed, else clear.
inline WPARAM CheckState(int value) {
    return value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
}

// A TrueType face of that name is installed (not a bitmap font, not a substitute).
inline int CALLBACK NoteTrueType(const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM found) {
    if (type & TRUETYPE_FONTTYPE) *reinterpret_cast<bool*>(found) = true;
    return 1;
}
inline bool TrueTypeInstalled(const char* face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, Wide(face).c_str(), LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &lf, &NoteTrueType, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// A control inside a disabled frame cannot take the focus either.
inline bool EnabledUpToRoot(HWND hwnd) {
    for (HWND h = hwnd; h; h = (GetWindowLongW(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr)
        if (!IsWindowEnabled(h)) return false;
    return true;
}

}  // namespace lorv::win
