// The bitmap header check on any bytes, taken as a whole file.
#include "fuzz_check.h"
#include "menu/bitmap_header.h"
#include "menu/logo_image.h"

#include <cstdint>
#include <string_view>

using namespace lorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const long long fileSize = static_cast<long long>(size);
    const BitmapHeader verdict = CheckBitmapHeader(file, fileSize);

    // Only the headers are read.
    LORV_CHECK(CheckBitmapHeader(file.substr(0, kBitmapHeadBytes), fileSize) == verdict);
    if (file.substr(0, 2) != "BM") LORV_CHECK(verdict == BitmapHeader::NotABitmap);
    // More bytes after the pixels never cut a file short, nor make it unreadable.
    if (verdict == BitmapHeader::Whole) {
        LORV_CHECK(CheckBitmapHeader(file, fileSize + 1) == BitmapHeader::Whole);
        LORV_CHECK(CheckBitmapHeader(file, fileSize + (1LL << 40)) == BitmapHeader::Whole);
        // A whole bitmap has a size for the logo box, and its pixels lie inside the file.
        const BitmapLayout b = ReadBitmapLayout(file, fileSize);
        LORV_CHECK(b.width > 0 && b.height > 0 && b.width * b.height <= kMaxLogoPixels);
        LORV_CHECK(b.pixelsAt >= b.tableAt + b.tableEntries * b.entryBytes);
        LORV_CHECK(b.pixelBytes > 0 && b.pixelsAt + b.pixelBytes <= fileSize);
        const LogoImage logo = InspectLogo(file, size);
        LORV_CHECK(logo.Shown() && logo.width == b.width && logo.height == b.height);
    }
    return 0;
}
