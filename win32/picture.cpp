// The picture class: a picture loaded from a file, painted at the top left at
// the window's scale, from its copy at twice the size above 100 % when it has one.
#include "win32/win32_toolkit.h"

#include "menu/bitmap_header.h"
#include "menu/logo_image.h"
#include "win32/picture_decoder.h"
#include "win32/toolkit_classes.h"

#include <cstdlib>
#include <cstring>

namespace lorv {
namespace {

// What the logo rule needs: the first bytes and, for a PNG, JPEG or GIF, the
// whole file. False when the file cannot be opened or read.
// A top-down BMP is read whole (wholeBmp).
bool ReadLogoFile(const std::string& path, std::string& bytes, std::uint64_t& size, bool wholeBmp = false) {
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
    const std::uint64_t needed = !read ? 0 : wholeBmp ? size : LogoBytesNeeded(bytes, size);
    if (needed > got) {
        bytes.resize(static_cast<size_t>(needed));
        DWORD rest = 0;
        read = ::ReadFile(h, &bytes[got], static_cast<DWORD>(needed - got), &rest, nullptr);
        bytes.resize(got + rest);
    }
    CloseHandle(h);
    return read;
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

// The file's picture as a bitmap when the launcher's logo rule shows it, else
// null. Only such a file is handed to a loader: Wine's LoadImage reads past the
// end of a file cut shorter than its headers say, and turns some kinds it cannot
// decode into a black picture instead of failing.
HBITMAP LoadLogoFile(const std::string& path, LogoImage& logo) {
    std::string bytes;
    std::uint64_t size = 0;
    if (!ReadLogoFile(path, bytes, size)) return nullptr;
    logo = InspectLogo(bytes, size);
    if (!logo.Shown()) return nullptr;
    if (logo.kind != PictureKind::Bmp)
        return win::DecodePicture(bytes, logo.width, logo.height, GetSysColor(COLOR_BTNFACE));
    if (ReadBitmapLayout(bytes, static_cast<long long>(size)).topDown) {
        std::string whole;
        if (!ReadLogoFile(path, whole, size, true)) return nullptr;
        return LoadTopDown(whole);
    }
    // A DIB section keeps large logos cheap. Nothing else is tried: a picture
    // the loader refuses is missing, never a black box.
    return static_cast<HBITMAP>(
        LoadImageW(nullptr, win::Wide(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

}  // namespace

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
    InvalidateRect(c.hwnd, nullptr, TRUE);
    return true;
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
    Control* c = CtlOrNull(ControlOfHwnd(hwnd));
    if (c && c->bitmap) {
        HBITMAP shown = c->bitmap.get();
        if (DpiOf(*c) > 96) {
            if (!c->sharperRead) ReadSharper(*c);
            if (c->sharper) shown = c->sharper.get();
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
    }
    EndPaint(hwnd, &ps);
}

}  // namespace lorv
