#include "menu/bitmap_header.h"

#include <cstdint>

namespace lorv {
namespace {

constexpr long long kFileHeaderBytes = 14;
constexpr long long kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;  // the compression field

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
    long long Byte(std::size_t at) const { return at < head_.size() ? static_cast<unsigned char>(head_[at]) : 0; }
    std::string_view head_;
};

bool OneOf(long long v, std::initializer_list<long long> set) {
    for (long long s : set)
        if (v == s) return true;
    return false;
}

// Masks that each pick some bits and no bit twice.
bool MasksApart(const std::uint32_t (&m)[3]) {
    return m[0] && m[1] && m[2] && !(m[0] & m[1]) && !(m[0] & m[2]) && !(m[1] & m[2]);
}

BitmapLayout Refuse(BitmapLayout b, BitmapHeader why) {
    b.verdict = why;
    return b;
}

}  // namespace

BitmapLayout ReadBitmapLayout(std::string_view head, long long fileSize) {
    BitmapLayout b;
    if (head.size() < 2 || head[0] != 'B' || head[1] != 'M') return b;
    const Fields f(head);
    if (static_cast<long long>(head.size()) < kFileHeaderBytes + 4) return Refuse(b, BitmapHeader::CutShort);
    const long long headerBytes = f.U32(14);
    if (!OneOf(headerBytes, {12, 40, 108, 124})) return Refuse(b, BitmapHeader::Unreadable);
    const long long headersEnd = kFileHeaderBytes + headerBytes;
    if (static_cast<long long>(head.size()) < headersEnd) return Refuse(b, BitmapHeader::CutShort);

    long long planes = 0, compression = kRgb, imageSize = 0, colours = 0;
    if (headerBytes == 12) {
        b.width = f.U16(18);
        b.height = f.U16(20);
        planes = f.U16(22);
        b.bits = static_cast<int>(f.U16(24));
        b.entryBytes = 3;
        if (!OneOf(b.bits, {1, 4, 8, 24})) return Refuse(b, BitmapHeader::Unreadable);
    } else {
        b.width = f.S32(18);
        const long long height = f.S32(22);
        b.topDown = height < 0;
        b.height = b.topDown ? -height : height;
        planes = f.U16(26);
        b.bits = static_cast<int>(f.U16(28));
        compression = f.U32(30);
        imageSize = f.U32(34);
        colours = f.U32(46);
    }
    if (planes != 1 || b.width <= 0 || b.height <= 0 || b.width > kMaxLogoPixels ||
        b.height > kMaxLogoPixels / b.width)
        return Refuse(b, BitmapHeader::Unreadable);

    long long masksEnd = headersEnd;
    switch (compression) {
    case kRgb:
        if (!OneOf(b.bits, {1, 4, 8, 16, 24, 32})) return Refuse(b, BitmapHeader::Unreadable);
        break;
    case kRle8:
    case kRle4:
        if (b.bits != (compression == kRle8 ? 8 : 4) || b.topDown) return Refuse(b, BitmapHeader::Unreadable);
        b.pixels = compression == kRle8 ? BitmapLayout::Pixels::RunLength8 : BitmapLayout::Pixels::RunLength4;
        break;
    case kBitFields: {
        if (!OneOf(b.bits, {16, 32})) return Refuse(b, BitmapHeader::Unreadable);
        b.pixels = BitmapLayout::Pixels::BitFields;
        // After a 40-byte header the masks follow it; the larger headers hold them.
        const long long masksAt = headerBytes == 40 ? headersEnd : kFileHeaderBytes + 40;
        if (headerBytes == 40) masksEnd += 12;
        if (fileSize < masksEnd) return Refuse(b, BitmapHeader::CutShort);
        if (static_cast<long long>(head.size()) < masksAt + 12) return Refuse(b, BitmapHeader::CutShort);
        for (int i = 0; i < 3; ++i) b.masks[i] = static_cast<std::uint32_t>(f.U32(masksAt + 4 * i));
        if (!MasksApart(b.masks)) return Refuse(b, BitmapHeader::Unreadable);
        break;
    }
    default: return Refuse(b, BitmapHeader::Unreadable);
    }

    const long long most = b.bits <= 8 ? 1LL << b.bits : 0;
    if (b.bits <= 8 && colours > most) return Refuse(b, BitmapHeader::Unreadable);
    b.tableEntries = b.bits <= 8 ? (colours ? colours : most) : colours;
    b.tableAt = masksEnd;
    const long long tableEnd = masksEnd + b.tableEntries * b.entryBytes;
    const long long offset = f.U32(10);
    if (offset && offset < tableEnd) return Refuse(b, BitmapHeader::Unreadable);
    b.pixelsAt = offset ? offset : tableEnd;
    if (fileSize < b.pixelsAt) return Refuse(b, BitmapHeader::CutShort);

    const long long room = fileSize - b.pixelsAt;
    if (b.pixels == BitmapLayout::Pixels::RunLength8 || b.pixels == BitmapLayout::Pixels::RunLength4) {
        b.pixelBytes = imageSize ? imageSize : room;
        if (b.pixelBytes == 0) return Refuse(b, BitmapHeader::CutShort);
    } else {
        const long long stride = (b.width * b.bits + 31) / 32 * 4;
        b.pixelBytes = stride * b.height;
    }
    if (b.pixelBytes > room) return Refuse(b, BitmapHeader::CutShort);
    b.verdict = BitmapHeader::Whole;
    return b;
}

}  // namespace lorv
