/*
 * Judges a bitmap from its leading bytes in two steps that share one Pixels record. ReadHeader
 * turns the raw fields into dimensions, depth, compression and a pixel start, then PixelsFit
 * weighs these against the file size. CheckBitmapHeader runs both, while BitmapSize stops after
 * the first, so it can give a size for a file whose pixels are cut short.
 */
#include "menu/bitmap_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace lorv {
namespace {

constexpr long long kFileHeaderBytes = 14, kCoreHeaderBytes = 12, kInfoHeaderBytes = 40;
constexpr long long kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;  // the compression field

// What the headers say about the pixels.
struct Pixels {
    long long width = 0, height = 0, bits = 0;
    long long compression = kRgb, imageSize = 0;
    long long startsAt = 0;  // the furthest place a reader may take them from
};

// Little-endian fields of the head.
class Fields {
public:
    // No accessor checks bounds, so a caller must know the head is long enough: 26 bytes cover the
    // core header fields, 54 the info header ones.
    explicit Fields(std::string_view head) : head_(head) {}
    long long U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    long long U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    long long S32(std::size_t at) const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(U32(at))); }

private:
    long long Byte(std::size_t at) const { return static_cast<unsigned char>(head_[at]); }
    std::string_view head_;
};

// Reads the info or core header; Whole when it is one this check knows.
BitmapHeader ReadHeader(std::string_view head, Pixels& px) {
    const Fields f(head);
    const long long infoSize = f.U32(14);
    long long colours = 0, entryBytes = 4;
    if (infoSize == kCoreHeaderBytes) {
        px.width = f.U16(18);
        px.height = f.U16(20);
        px.bits = f.U16(24);
        entryBytes = 3;
    } else if (infoSize >= kInfoHeaderBytes) {
        if (head.size() < static_cast<std::size_t>(kFileHeaderBytes + kInfoHeaderBytes)) return BitmapHeader::CutShort;
        px.width = f.S32(18);
        // Widened before the sign is dropped, so even -2147483648 has a positive counterpart.
        px.height = std::llabs(f.S32(22));
        px.bits = f.U16(28);
        px.compression = f.U32(30);
        px.imageSize = f.U32(34);
        colours = f.U32(46);
    } else {
        return BitmapHeader::Unreadable;
    }
    if (px.width <= 0 || px.height <= 0 || px.bits <= 0 || px.bits > 32) return BitmapHeader::Unreadable;

    // With no count given, 8 bits a pixel means 256 entries; after a 40-byte header the pixels
    // then start at 14 + 40 + 256 * 4 = 1078.
    const long long tableEntries = colours ? colours : px.bits <= 8 ? 1LL << px.bits : 0;
    px.startsAt = kFileHeaderBytes + infoSize + tableEntries * entryBytes;
    if (px.compression == kBitFields && infoSize == kInfoHeaderBytes) px.startsAt += 12;
    px.startsAt = std::max(px.startsAt, f.U32(10));
    return BitmapHeader::Whole;
}

// Whether the bytes after the pixels' start hold all the pixels.
BitmapHeader PixelsFit(const Pixels& px, long long fileSize) {
    // Tested first so that room below is never negative.
    if (px.startsAt > fileSize) return BitmapHeader::CutShort;
    const long long room = fileSize - px.startsAt;
    if (px.compression == kRle8 || px.compression == kRle4) {
        if (px.imageSize == 0) return BitmapHeader::Unreadable;
        return px.imageSize <= room ? BitmapHeader::Whole : BitmapHeader::CutShort;
    }
    if (px.compression != kRgb && px.compression != kBitFields) return BitmapHeader::Unreadable;
    // Three pixels of 24 bits are 72 bits, which round up to 12 bytes a row.
    const long long stride = (px.width * px.bits + 31) / 32 * 4;
    // Dividing room avoids stride * height, which can overflow 64 bits at the largest dimensions;
    // stride is at least 4 here, as width and bits are positive.
    return stride <= room && px.height <= room / stride ? BitmapHeader::Whole : BitmapHeader::CutShort;
}

}  // namespace

BitmapHeader CheckBitmapHeader(std::string_view head, long long fileSize) {
    if (head.size() < 2 || head[0] != 'B' || head[1] != 'M') return BitmapHeader::NotABitmap;
    if (head.size() < static_cast<std::size_t>(kFileHeaderBytes + kCoreHeaderBytes)) return BitmapHeader::CutShort;
    Pixels px;
    const BitmapHeader header = ReadHeader(head, px);
    return header == BitmapHeader::Whole ? PixelsFit(px, fileSize) : header;
}

// On false, width and height keep the caller's values.
bool BitmapSize(std::string_view head, long long& width, long long& height) {
    if (head.size() < static_cast<std::size_t>(kFileHeaderBytes + kCoreHeaderBytes) || head[0] != 'B' ||
        head[1] != 'M')
        return false;
    Pixels px;
    if (ReadHeader(head, px) != BitmapHeader::Whole) return false;
    width = px.width;
    height = px.height;
    return true;
}

}  // namespace lorv
