// PNG, JPEG and GIF pictures decoded by GDI+, which is loaded at the first such
// picture: a menu with a BMP logo never loads it, and nothing in the program
// imports it, so the launcher starts where GDI+ is missing. Only its flat
// functions are used, looked up by name.
#include "win32/picture_decoder.h"

#include "win32/system_library.h"

#include <objbase.h>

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
using ToHbitmap = int(WINAPI*)(void*, HBITMAP*, DWORD);
using Dispose = int(WINAPI*)(void*);

struct GdiPlus {
    FromStream fromStream = nullptr;
    ImageSide width = nullptr, height = nullptr;
    ToHbitmap toHbitmap = nullptr;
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
        api.toHbitmap = Find<ToHbitmap>(dll, "GdipCreateHBITMAPFromBitmap");
        api.dispose = Find<Dispose>(dll, "GdipDisposeImage");
        ULONG_PTR token = 0;
        const GdiPlusInput input;
        // Started once for the life of the program, like the DLL itself.
        api.ready = startup && api.fromStream && api.width && api.height && api.toHbitmap && api.dispose &&
                    startup(&token, &input, nullptr) == 0;
        return api;
    }();
    return g;
}

}  // namespace

HBITMAP DecodePicture(const std::string& bytes, long long width, long long height, COLORREF background) {
    const GdiPlus& gdip = LoadGdiPlus();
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
        if (gdip.width(image, &w) == 0 && gdip.height(image, &h) == 0 && w == width && h == height) {
            // Transparent pixels come out in the window's colour.
            const DWORD argb = 0xFF000000u | GetRValue(background) << 16 | GetGValue(background) << 8 |
                               GetBValue(background);
            if (gdip.toHbitmap(image, &result, argb) != 0) result = nullptr;
        }
        gdip.dispose(image);
    }
    stream->Release();
    return result;
}

}  // namespace lorv::win
