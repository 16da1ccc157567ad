#pragma once
// Helpers shared by the toolkit's source files: its window classes and the
// small Win32 chores they all need.
#include <windows.h>

#include <string>

namespace lorv {
class Win32Toolkit;
}

namespace lorv::win {

inline constexpr const char* kFormClass = "LorvForm";
inline constexpr const char* kFrameClass = "LorvFrame";
inline constexpr const char* kPictureClass = "LorvPicture";

// Passed through CreateWindowEx to the toolkit's own classes: extra slot 0 gets
// the toolkit, GWLP_USERDATA the window's or control's id.
struct CreateParams {
    Win32Toolkit* toolkit;
    int id;
};

inline void StoreCreateParams(HWND hwnd, LPARAM createStruct) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(createStruct);
    const auto* p = static_cast<const CreateParams*>(cs->lpCreateParams);
    if (!p) return;
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(p->toolkit));
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, p->id);
}

inline void RegisterToolkitClasses(HINSTANCE instance, WNDPROC form, WNDPROC frame, WNDPROC picture) {
    const auto reg = [&](const char* name, WNDPROC proc, UINT style) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = name;
        RegisterClassExA(&wc);  // a second toolkit in one process finds them registered
    };
    reg(kFormClass, form, 0);
    reg(kFrameClass, frame, CS_HREDRAW | CS_VREDRAW);
    reg(kPictureClass, picture, 0);
}

// Win32 coordinates are 16-bit in places; keep far-off values harmless.
inline int ClampPx(int px) { return px > 32000 ? 32000 : px < -32000 ? -32000 : px; }

inline std::string WindowText(HWND hwnd) {
    const int n = GetWindowTextLengthA(hwnd);
    if (n <= 0) return "";
    std::string s(static_cast<size_t>(n) + 1, '\0');
    const int got = GetWindowTextA(hwnd, &s[0], n + 1);
    s.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return s;
}

// A check box's value as its button state: 1 checked, 2 greyed, else clear.
inline WPARAM CheckState(int value) {
    return value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
}

// A TrueType face of that name is installed (not a bitmap font, not a substitute).
inline int CALLBACK NoteTrueType(const LOGFONTA*, const TEXTMETRICA*, DWORD type, LPARAM found) {
    if (type & TRUETYPE_FONTTYPE) *reinterpret_cast<bool*>(found) = true;
    return 1;
}
inline bool TrueTypeInstalled(const char* face) {
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &lf, &NoteTrueType, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// A control inside a disabled frame cannot take the focus either.
inline bool EnabledUpToRoot(HWND hwnd) {
    for (HWND h = hwnd; h; h = (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr)
        if (!IsWindowEnabled(h)) return false;
    return true;
}

}  // namespace lorv::win
