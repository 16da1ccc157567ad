// The picture class: a bitmap loaded from a file, painted at the top left at
// the window's scale.
#include "win32/win32_toolkit.h"

#include "menu/bitmap_header.h"
#include "menu/logo_image.h"
#include "win32/toolkit_classes.h"

#include <cstdlib>
#include <cstring>

namespace lorv {
namespace {

// Only a file the launcher's logo rule shows is handed to the loader: Wine's
// LoadImage reads past the end of a file cut shorter than its headers say, and
// turns some kinds it cannot decode into a black picture instead of failing.
bool LogoShown(const std::string& path, bool& topDown) {
    HANDLE h = CreateFileW(win::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    char head[kLogoHeadBytes] = {};
    DWORD got = 0;
    LARGE_INTEGER size{};
    const bool read = GetFileSizeEx(h, &size) && ::ReadFile(h, head, sizeof head, &got, nullptr);
    CloseHandle(h);
    if (!read) return false;
    const std::string_view front(head, got);
    topDown = ReadBitmapLayout(front, size.QuadPart).topDown;
    return InspectLogo(front, static_cast<std::uint64_t>(size.QuadPart)).Shown();
}

// Wine's LoadImage turns the rows of a top-down bitmap over, or shows it black:
// such a file is made into a bottom-up DIB section of its own format here, from
// the fields the logo rule read.
HBITMAP LoadTopDown(const std::string& bytes) {
    const BitmapLayout b = ReadBitmapLayout(bytes, static_cast<long long>(bytes.size()));
    if (b.verdict != BitmapHeader::Whole || !b.topDown) return nullptr;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = static_cast<LONG>(b.width);
    info.header.biHeight = static_cast<LONG>(b.height);
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(b.bits);
    if (b.pixels == BitmapLayout::Pixels::BitFields) {
        info.header.biCompression = BI_BITFIELDS;
        std::memcpy(info.colours, b.masks, sizeof b.masks);
    } else if (b.bits <= 8) {
        info.header.biClrUsed = static_cast<DWORD>(b.tableEntries);
        std::memcpy(info.colours, bytes.data() + b.tableAt, static_cast<size_t>(b.tableEntries) * 4);
    }
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp || !bits) {
        if (bmp) DeleteObject(bmp);
        return nullptr;
    }
    const size_t stride = static_cast<size_t>((b.width * b.bits + 31) / 32 * 4);
    const char* from = bytes.data() + b.pixelsAt;
    for (long long row = 0; row < b.height; ++row)
        std::memcpy(static_cast<char*>(bits) + (b.height - 1 - row) * stride, from + row * stride, stride);
    return bmp;
}

}  // namespace

bool Win32Toolkit::LoadPicture(ControlId id, const std::string& path) {
    Control& c = Ctl(id);
    bool topDown = false;
    if (!LogoShown(path, topDown)) return false;
    // A DIB section keeps large logos cheap. Nothing else is tried: a picture
    // the loader refuses is missing, never a black box.
    HBITMAP bmp = nullptr;
    std::string bytes;
    if (topDown) {
        if (!ReadFile(path, bytes)) return false;
        bmp = LoadTopDown(bytes);
    } else {
        bmp = static_cast<HBITMAP>(
            LoadImageW(nullptr, win::Wide(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    }
    if (!bmp) return false;
    BITMAP info{};
    if (!GetObjectW(bmp, sizeof info, &info)) {
        DeleteObject(bmp);
        return false;
    }
    c.bitmap.reset(bmp);
    // The bitmap's pixels are 96-DPI pixels, as the menu file's are.
    c.logical.right = c.logical.left + info.bmWidth;
    c.logical.bottom = c.logical.top + std::abs(info.bmHeight);
    const RECT r = Physical(c.logical, DpiOf(c));
    SetWindowPos(c.hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    c.place = PlaceOf(c.hwnd);
    InvalidateRect(c.hwnd, nullptr, TRUE);
    return true;
}

LRESULT CALLBACK Win32Toolkit::PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) win::StoreCreateParams(hwnd, lp);
    Win32Toolkit* tk = FromHwnd(hwnd);
    if (!tk) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: tk->PaintPicture(hwnd); return 0;
    default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

void Win32Toolkit::PaintPicture(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    const Control* c = CtlOrNull(ControlOfHwnd(hwnd));
    if (c && c->bitmap) {
        BITMAP info{};
        GetObjectW(c->bitmap.get(), sizeof info, &info);
        const int width = info.bmWidth, height = std::abs(info.bmHeight);
        RECT to{};
        ::GetClientRect(hwnd, &to);
        HDC mem = CreateCompatibleDC(dc);
        {
            win::Selected bmp(mem, c->bitmap.get());
            if (to.right == width && to.bottom == height) {
                BitBlt(dc, 0, 0, width, height, mem, 0, 0, SRCCOPY);
            } else {
                // Drawn at the display's scale, each pixel an average of the
                // bitmap's pixels under it rather than a copy of the nearest.
                SetStretchBltMode(dc, HALFTONE);
                SetBrushOrgEx(dc, 0, 0, nullptr);
                StretchBlt(dc, 0, 0, to.right, to.bottom, mem, 0, 0, width, height, SRCCOPY);
            }
        }
        DeleteDC(mem);
    }
    EndPaint(hwnd, &ps);
}

}  // namespace lorv
