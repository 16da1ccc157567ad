// Decoded from the fields ReadBitmapLayout read, so the loader shows exactly
// what the logo rule passes: Wine's LoadImage turns top-down rows over or shows
// some kinds black, and reads past the end of a file cut short.
#include "win32/bitmap_decoder.h"

#include "menu/bitmap_header.h"

#include <cstring>

namespace lorv::win {

HBITMAP DecodeBitmap(const std::string& bytes) {
    const BitmapLayout b = ReadBitmapLayout(bytes, static_cast<long long>(bytes.size()));
    if (b.verdict != BitmapHeader::Whole) return nullptr;
    const bool runLength =
        b.pixels == BitmapLayout::Pixels::RunLength8 || b.pixels == BitmapLayout::Pixels::RunLength4;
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
        // A core header's entries are 3 bytes, blue, green, red; RGBQUAD adds one.
        info.header.biClrUsed = static_cast<DWORD>(b.tableEntries);
        for (long long i = 0; i < b.tableEntries; ++i)
            std::memcpy(&info.colours[i], bytes.data() + b.tableAt + i * b.entryBytes, 3);
    }
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp || !bits) {
        if (bmp) DeleteObject(bmp);
        return nullptr;
    }
    const char* from = bytes.data() + b.pixelsAt;
    if (runLength) {
        // GDI expands the runs into the section.
        info.header.biCompression = b.pixels == BitmapLayout::Pixels::RunLength8 ? BI_RLE8 : BI_RLE4;
        info.header.biSizeImage = static_cast<DWORD>(b.pixelBytes);
        HDC screen = GetDC(nullptr);
        const int rows = SetDIBits(screen, bmp, 0, static_cast<UINT>(b.height), from,
                                   reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        if (rows <= 0) {
            DeleteObject(bmp);
            return nullptr;
        }
        return bmp;
    }
    const size_t stride = static_cast<size_t>((b.width * b.bits + 31) / 32 * 4);
    for (long long row = 0; row < b.height; ++row) {
        const long long to = b.topDown ? b.height - 1 - row : row;
        std::memcpy(static_cast<char*>(bits) + to * stride, from + row * stride, stride);
    }
    return bmp;
}

}  // namespace lorv::win
