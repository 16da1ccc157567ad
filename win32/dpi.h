#pragma once
// What Windows says of the display's DPI, on every Windows from XP on.
#include <windows.h>

namespace lorv::win {

// Sent to a window that moved to a display of another DPI; newer than the
// headers for XP know.
inline constexpr UINT kDpiChangedMessage = 0x02E0;

UINT SystemDpi();              // the DPI of the display the session started on
UINT WindowDpi(HWND hwnd);     // the DPI of the display the window is on
// AdjustWindowRectEx for a window at 'dpi' (its caption and borders at that scale).
void AdjustForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace lorv::win
