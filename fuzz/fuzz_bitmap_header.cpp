// The bitmap header check on any bytes, taken as a whole file.
#include "fuzz_check.h"
#include "menu/bitmap_header.h"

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
        // A whole bitmap has a size for the logo box.
        long long width = 0, height = 0;
        LORV_CHECK(BitmapSize(file, width, height) && width > 0 && height > 0);
    }
    return 0;
}
