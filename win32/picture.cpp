// The picture class: a picture loaded from a file, painted at the top left at
// the window's scale, from its copy at twice the size above 100 % when it has one.
#include "win32/win32_toolkit.h"

#include "menu/logo_image.h"
#include "win32/bitmap_decoder.h"
#include "win32/picture_decoder.h"
#include "win32/toolkit_classes.h"

#include <algorithm>
#include <cstdlib>

namespace lorv {
namespace {

// The largest BMP the logo rule passes, at 32 bits a pixel, with its headers.
constexpr std::uint64_t kLargestBitmapFile = 4 * kMaxLogoPixels + (1 << 20);

// What the logo rule and the decoders need, read once from the front: the
// whole file (for a BMP up to the largest the rule passes), on a CD one seek.
// False when the file cannot be opened or read.
bool ReadLogoFile(const std::string& path, std::string& bytes, std::uint64_t& size) {
    HANDLE h = CreateFileW(win::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER fileSize{};
    bool read = GetFileSizeEx(h, &fileSize) != 0;
    size = static_cast<std::uint64_t>(fileSize.QuadPart);
    bytes.assign(kLogoHeadBytes, '\0');
    DWORD got = 0;
    read = read && ::ReadFile(h, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    bytes.resize(got);
    std::uint64_t needed = read ? LogoBytesNeeded(bytes, size) : 0;
    if (read && PictureKindOf(bytes) == PictureKind::Bmp) needed = std::min(size, kLargestBitmapFile);
    if (needed > got) {
        bytes.resize(static_cast<size_t>(needed));
        DWORD rest = 0;
        read = ::ReadFile(h, &bytes[got], static_cast<DWORD>(needed - got), &rest, nullptr);
        bytes.resize(got + rest);
    }
    CloseHandle(h);
    return read;
}

// The file's picture as a bitmap when the launcher's logo rule shows it, else
// null.
HBITMAP LoadLogoFile(const std::string& path, LogoImage& logo) {
    std::string bytes;
    std::uint64_t size = 0;
    if (!ReadLogoFile(path, bytes, size)) return nullptr;
    return win::DecodeLogo(bytes, size, logo);
}

}  // namespace

// Only a file the rule shows is handed to a decoder, each of which works from
// the bytes read once.
HBITMAP win::DecodeLogo(const std::string& bytes, std::uint64_t size, LogoImage& logo) {
    logo = InspectLogo(bytes, size);
    if (!logo.Shown()) return nullptr;
    if (logo.kind != PictureKind::Bmp) return DecodePicture(bytes, logo.picture, GetSysColor(COLOR_BTNFACE));
    // Nothing else is tried: a picture the decoder refuses is missing, never a black box.
    return DecodeBitmap(bytes);
}

bool Win32Toolkit::LoadPicture(ControlId id, const std::string& path) {
    Control& c = Ctl(id);
    LogoImage logo;
    HBITMAP bmp = LoadLogoFile(path, logo);
    if (!bmp) return false;
    BITMAP info{};
    if (!GetObjectW(bmp, sizeof info, &info)) {
        DeleteObject(bmp);
        return false;
    }
    c.bitmap.reset(bmp);
    c.picture = logo;
    c.sharperPath.clear();
    c.sharper.reset();
    // The bitmap's pixels are 96-DPI pixels, as the menu file's are.
    c.logical.right = c.logical.left + info.bmWidth;
    c.logical.bottom = c.logical.top + std::abs(info.bmHeight);
    const RECT r = Physical(c.logical, DpiOf(c));
    SetWindowPos(c.hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    c.place = PlaceOf(c.hwnd);
    if (::IsWindowVisible(c.hwnd) && DpiOf(c) == 96) {
        // Drawn at once, as a static control draws a new bitmap: left for a later
        // paint, it would be painted again with the rest of the window.
        HDC dc = GetDC(c.hwnd);
        DrawPicture(c, c.hwnd, dc);
        ReleaseDC(c.hwnd, dc);
    } else {
        // Hidden, it is painted when it shows; above 100 % its sharper copy is yet to come.
        InvalidateRect(c.hwnd, nullptr, TRUE);
    }
    return true;
}

void Win32Toolkit::ClearPicture(ControlId id) {
    Control& c = Ctl(id);
    c.bitmap.reset();
    c.picture = LogoImage{};
    c.sharperPath.clear();
    c.sharper.reset();
    Rect at = GetBounds(id);
    at.width = c.spec.at.width;
    at.height = c.spec.at.height;
    SetBounds(id, at);
    InvalidateRect(c.hwnd, nullptr, TRUE);
}

void Win32Toolkit::SetSharperPicture(ControlId id, const std::string& path) {
    Control& c = Ctl(id);
    c.sharperPath = path;
    c.sharper.reset();
    c.sharperRead = false;
    if (DpiOf(c) > 96) InvalidateRect(c.hwnd, nullptr, FALSE);
}

// Read when first drawn above 100 %, so a display at 100 % never reads it.
void Win32Toolkit::ReadSharper(Control& c) {
    c.sharperRead = true;
    if (c.sharperPath.empty()) return;
    LogoImage check;
    win::BitmapOwner twin(LoadLogoFile(c.sharperPath, check));
    if (twin && IsSharperTwin(c.picture, check)) c.sharper = std::move(twin);
}

// The picture, or the crossed-out box of a missing one, over what is already there.
void Win32Toolkit::DrawPicture(Control& c, HWND hwnd, HDC dc) {
    if (c.bitmap) {
        HBITMAP shown = c.bitmap.get();
        if (DpiOf(c) > 96) {
            if (!c.sharperRead) ReadSharper(c);
            if (c.sharper) shown = c.sharper.get();
        }
        BITMAP info{};
        GetObjectW(shown, sizeof info, &info);
        const int width = info.bmWidth, height = std::abs(info.bmHeight);
        RECT to{};
        ::GetClientRect(hwnd, &to);
        HDC mem = CreateCompatibleDC(dc);
        {
            win::Selected bmp(mem, shown);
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
    } else if (c.strike) {
        // No picture to show: the box crossed out, as a missing picture is drawn.
        RECT box{};
        ::GetClientRect(hwnd, &box);
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
        {
            win::Selected drawWith(dc, pen);
            win::Selected hollow(dc, GetStockObject(HOLLOW_BRUSH));
            Rectangle(dc, box.left, box.top, box.right, box.bottom);
            MoveToEx(dc, box.left, box.top, nullptr);
            LineTo(dc, box.right, box.bottom);
            MoveToEx(dc, box.left, box.bottom - 1, nullptr);
            LineTo(dc, box.right, box.top - 1);
        }
        DeleteObject(pen);
    }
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
    if (Control* c = CtlOrNull(ControlOfHwnd(hwnd))) DrawPicture(*c, hwnd, dc);
    EndPaint(hwnd, &ps);
}

}  // namespace lorv
