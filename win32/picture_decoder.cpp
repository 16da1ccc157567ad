// PNG, JPEG and GIF pictures decoded by GDI+, which is loaded at the first such
// picture: a menu with a BMP logo never loads it, and nothing in the program
// imports it, so the launcher starts where GDI+ is missing. Only its flat
// functions are used, looked up by name.
#include "win32/picture_decoder.h"

#include "win32/system_library.h"

#include <objbase.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lorv::win {
namespace {

struct GdiPlusInput {
    UINT32 version = 1;
    void* debugCallback = nullptr;
    BOOL suppressBackgroundThread = FALSE;
    BOOL suppressExternalCodecs = FALSE;
};

using Startup = int(WINAPI*)(ULONG_PTR*, const GdiPlusInput*, void*);
using FromStream = int(WINAPI*)(IStream*, void**);
using ImageSide = int(WINAPI*)(void*, UINT*);
using FormatOf = int(WINAPI*)(void*, INT*);
using RotateFlip = int(WINAPI*)(void*, int);
struct LockedBits {
    UINT width, height;
    INT stride, format;
    BYTE* scan0;
    UINT_PTR reserved;
};
using LockBits = int(WINAPI*)(void*, const RECT*, UINT, INT, LockedBits*);
using UnlockBits = int(WINAPI*)(void*, LockedBits*);
using Dispose = int(WINAPI*)(void*);

constexpr INT kArgb = 0x26200A, kCmyk = 0x200F;  // PixelFormat32bppARGB, PixelFormat32bppCMYK
constexpr UINT kRead = 1;                         // ImageLockModeRead
// The turn GDI+ makes of each Exif orientation, 1 to 8.
constexpr int kTurnOf[9] = {0, 0, 4, 2, 6, 5, 1, 7, 3};

struct GdiPlus {
    FromStream fromStream = nullptr;
    ImageSide width = nullptr, height = nullptr;
    FormatOf format = nullptr;
    RotateFlip rotateFlip = nullptr;
    LockBits lock = nullptr;
    UnlockBits unlock = nullptr;
    Dispose dispose = nullptr;
    bool ready = false;
};

template <typename F>
F Find(HMODULE dll, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

// From the system folder, or where Windows XP keeps it side by side; never a
// gdiplus.dll lying beside the program.
const GdiPlus& LoadGdiPlus() {
    static GdiPlus g = [] {
        GdiPlus api;
        HMODULE dll = LoadSystemLibrary(L"gdiplus.dll");
        if (!dll) dll = LoadSideBySideGdiPlus();
        if (!dll) return api;
        const auto startup = Find<Startup>(dll, "GdiplusStartup");
        api.fromStream = Find<FromStream>(dll, "GdipCreateBitmapFromStream");
        api.width = Find<ImageSide>(dll, "GdipGetImageWidth");
        api.height = Find<ImageSide>(dll, "GdipGetImageHeight");
        api.format = Find<FormatOf>(dll, "GdipGetImagePixelFormat");
        api.rotateFlip = Find<RotateFlip>(dll, "GdipImageRotateFlip");
        api.lock = Find<LockBits>(dll, "GdipBitmapLockBits");
        api.unlock = Find<UnlockBits>(dll, "GdipBitmapUnlockBits");
        api.dispose = Find<Dispose>(dll, "GdipDisposeImage");
        ULONG_PTR token = 0;
        const GdiPlusInput input;
        // Started once for the life of the program, like the DLL itself.
        api.ready = startup && api.fromStream && api.width && api.height && api.format && api.rotateFlip &&
                    api.lock && api.unlock && api.dispose &&
                    startup(&token, &input, nullptr) == 0;
        return api;
    }();
    return g;
}

// The decoded image, turned upright, put at its place in a bitmap of the
// picture's size over the window's colour, its transparent pixels blended.
HBITMAP Draw(const GdiPlus& gdip, void* image, const PictureCheck& p, COLORREF background) {
    if (p.orientation > 1 && gdip.rotateFlip(image, kTurnOf[p.orientation]) != 0) return nullptr;
    UINT w = 0, h = 0;
    INT format = 0;
    gdip.width(image, &w);
    gdip.height(image, &h);
    gdip.format(image, &format);
    // Four inks are turned into colours here: what GDI+ makes of them differs
    // from one Windows to the next.
    const bool inks = format == kCmyk;
    const RECT all{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};  // GDI+'s Rect: x, y, width, height
    LockedBits bits{};
    if (gdip.lock(image, &all, kRead, inks ? kCmyk : kArgb, &bits) != 0) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(p.width);
    info.bmiHeader.biHeight = -static_cast<LONG>(p.height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    HBITMAP result = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (result) {
        auto* out = static_cast<std::uint32_t*>(pixels);
        const std::uint32_t window[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
        std::fill(out, out + p.width * p.height, window[2] << 16 | window[1] << 8 | window[0]);
        for (UINT y = 0; y < h && p.placeY + y < p.height; ++y) {
            for (UINT x = 0; x < w && p.placeX + x < p.width; ++x) {
                const BYTE* px = bits.scan0 + y * bits.stride + 4 * x;
                std::uint32_t rgb = 0;
                if (inks) {
                    rgb = InkToRgb(px[0], px[1], px[2], px[3], p.invertedInk);
                } else {
                    for (int c = 2; c >= 0; --c)
                        rgb = rgb << 8 | (px[c] * px[3] + window[c] * (255 - px[3]) + 127) / 255;
                }
                out[(p.placeY + y) * p.width + p.placeX + x] = rgb;
            }
        }
    }
    gdip.unlock(image, &bits);
    return result;
}

}  // namespace

HBITMAP DecodePicture(const std::string& file, const PictureCheck& picture, COLORREF background) {
    const GdiPlus& gdip = LoadGdiPlus();
    const std::string bytes = PictureToDecode(file);
    if (!gdip.ready || bytes.empty()) return nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) return nullptr;
    if (void* at = GlobalLock(memory)) {
        std::memcpy(at, bytes.data(), bytes.size());
        GlobalUnlock(memory);
    }
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return nullptr;
    }
    HBITMAP result = nullptr;
    void* image = nullptr;
    if (gdip.fromStream(stream, &image) == 0 && image) {
        UINT w = 0, h = 0;
        // The layout was made for the size the bytes give; a decoder that sees
        // another one shows another picture.
        if (gdip.width(image, &w) == 0 && gdip.height(image, &h) == 0 && static_cast<int>(w) == picture.decodedWidth &&
            static_cast<int>(h) == picture.decodedHeight)
            result = Draw(gdip, image, picture, background);
        gdip.dispose(image);
    }
    stream->Release();
    return result;
}

}  // namespace lorv::win
