#include "menu/picture_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace lorv {
namespace {

using Bytes = std::string_view;

std::uint32_t Byte(Bytes b, std::size_t at) { return static_cast<unsigned char>(b[at]); }
std::uint32_t Be16(Bytes b, std::size_t at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
std::uint32_t Be32(Bytes b, std::size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }
std::uint32_t Le16(Bytes b, std::size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }

PictureCheck Fault(PictureKind, PictureFault fault, PictureNote detail) {
    PictureCheck c;
    c.fault = fault;
    c.detail = detail;
    return c;
}

PictureCheck Sized(PictureKind kind, long long width, long long height) {
    if (width * height > kMaxLogoPixels)
        return Fault(kind, PictureFault::TooLarge, PictureNote::TooManyPixels);
    PictureCheck c = Fault(kind, PictureFault::None, PictureNote::None);
    c.width = width;
    c.height = height;
    c.decodedWidth = static_cast<int>(width);
    c.decodedHeight = static_cast<int>(height);
    return c;
}

void Keep(std::string* out, Bytes b, std::size_t from, std::size_t to) {
    if (out) out->append(b.substr(from, to - from));
}

// --- PNG

constexpr Bytes kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// Bit by bit rather than from a table: logos are small, the programs too.
std::uint32_t Crc32(Bytes b) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : b) {
        c ^= ch;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

bool PngDepthAllowed(std::uint32_t colourType, std::uint32_t depth) {
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

constexpr std::uint32_t kIhdr = 0x49484452, kPlte = 0x504C5445, kIdat = 0x49444154, kIend = 0x49454E44;

PictureCheck CheckPng(Bytes b, std::string* out) {
    constexpr auto kind = PictureKind::Png;
    std::size_t at = kPngSignature.size();
    Keep(out, b, 0, at);
    long long width = 0, height = 0;
    std::uint32_t colourType = 0;
    bool header = false, palette = false, data = false, dataEnded = false;
    PictureNote warning = PictureNote::None;
    while (true) {
        if (b.size() - at < 8) return Fault(kind, PictureFault::CutShort, PictureNote::EndsBeforeIend);
        const std::uint32_t length = Be32(b, at);
        const std::uint32_t type = Be32(b, at + 4);
        for (char ch : b.substr(at + 4, 4))
            if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')))
                return Fault(kind, PictureFault::Damaged, PictureNote::ChunkName);
        if (length > 0x7FFFFFFFu || b.size() - at < 12 + std::size_t{length})
            return Fault(kind, PictureFault::CutShort, PictureNote::EndsInsideChunk);
        const Bytes body = b.substr(at + 8, length);
        const bool critical = !(type & 0x20000000u);
        const std::size_t start = at;
        at += 12 + length;
        if (Crc32(b.substr(start + 4, 4 + length)) != Be32(b, start + 8 + length)) {
            if (critical || !header) return Fault(kind, PictureFault::Damaged, PictureNote::ChunkCrc);
            warning = PictureNote::AncillaryChunkCrc;
            continue;
        }
        Keep(out, b, start, at);
        if (data && type != kIdat) dataEnded = true;
        if (!header) {
            if (type != kIhdr || length != 13)
                return Fault(kind, PictureFault::Damaged, PictureNote::NoIhdrFirst);
            width = Be32(body, 0);
            height = Be32(body, 4);
            colourType = Byte(body, 9);
            if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
                return Fault(kind, PictureFault::Damaged, PictureNote::SizeZero);
            if (!PngDepthAllowed(colourType, Byte(body, 8)) || Byte(body, 10) != 0 || Byte(body, 11) != 0 ||
                Byte(body, 12) > 1)
                return Fault(kind, PictureFault::Unsupported, PictureNote::IhdrFormat);
            header = true;
        } else if (type == kPlte) {
            if (data) return Fault(kind, PictureFault::Damaged, PictureNote::PaletteAfterPixels);
            palette = true;
        } else if (type == kIdat) {
            if (colourType == 3 && !palette)
                return Fault(kind, PictureFault::Damaged, PictureNote::PaletteAfterPixels);
            if (dataEnded) return Fault(kind, PictureFault::Damaged, PictureNote::ChunkBetweenIdat);
            data = true;
        } else if (type == kIend) {
            if (!data) return Fault(kind, PictureFault::Damaged, PictureNote::NoIdat);
            PictureCheck c = Sized(kind, width, height);
            c.warning = warning;
            return c;
        } else if (type == kIhdr || critical) {
            // A critical chunk a reader does not know stops it.
            return Fault(kind, PictureFault::Unsupported, PictureNote::UnknownCriticalChunk);
        }
    }
}

// --- JPEG

std::uint32_t Le32(Bytes b, std::size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

// The orientation tag of an APP1 segment's Exif picture data (TIFF's first
// directory), 1 when it has none.
int ExifOrientation(Bytes body) {
    if (body.substr(0, 6) != Bytes("Exif\0\0", 6)) return 1;
    const Bytes t = body.substr(6);
    if (t.size() < 8 || (t.substr(0, 2) != "II" && t.substr(0, 2) != "MM")) return 1;
    const bool little = t[0] == 'I';
    const auto u16 = [&](std::size_t at) { return little ? Le16(t, at) : Be16(t, at); };
    const std::uint32_t directory = little ? Le32(t, 4) : Be32(t, 4);
    if (directory > t.size() - 2) return 1;
    const std::uint32_t entries = u16(directory);
    for (std::size_t e = directory + 2, n = 0; n < entries && t.size() - e >= 12; e += 12, ++n) {
        if (u16(e) != 0x0112) continue;
        const std::uint32_t v = u16(e + 8);
        return u16(e + 2) == 3 && v >= 1 && v <= 8 ? static_cast<int>(v) : 1;
    }
    return 1;
}

// One DHT segment: each table's class and number in range, its codes fitting
// their lengths (the all-ones code kept free), a DC table's values categories.
// Sets a bit for each table defined (class * 4 + number); false when bogus.
bool ReadHuffmanTables(Bytes body, std::uint32_t& defined) {
    std::size_t p = 0;
    while (p < body.size()) {
        if (body.size() - p < 17) return false;
        const std::uint32_t tableClass = Byte(body, p) >> 4, number = Byte(body, p) & 15;
        if (tableClass > 1 || number > 3) return false;
        std::uint32_t count = 0, code = 0;
        for (std::uint32_t length = 1; length <= 16; ++length) {
            count += Byte(body, p + length);
            code += Byte(body, p + length);
            if (code >= 1u << length) return false;
            code <<= 1;
        }
        p += 17;
        if (body.size() - p < count) return false;
        for (std::uint32_t i = 0; tableClass == 0 && i < count; ++i)
            if (Byte(body, p + i) > 15) return false;
        p += count;
        defined |= 1u << (tableClass * 4 + number);
    }
    return true;
}

// Some decoders take four components with ids 1 to 4 for YCCK and ids "CMYK"
// for CMYK before they look at the Adobe segment; the rest read the segment
// alone (transform 0, or none, CMYK; any other YCCK). Ids are mere labels, so
// the copy for the decoder is given the ids that say what its segment says.
void NameInks(std::string& out, Bytes frameComponents, std::size_t frameIdsAt,
              const std::vector<std::pair<std::size_t, std::uint32_t>>& scanSelectors, bool ycck) {
    const char* ids = ycck ? "\x01\x02\x03\x04" : "CMYK";
    for (const auto& [at, n] : scanSelectors)
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t c = 0;
            while (c < 3 && Byte(frameComponents, 3 * c) != Byte(out, at + 2 * i)) ++c;
            out[at + 2 * i] = ids[c];
        }
    for (std::size_t c = 0; c < 4; ++c) out[frameIdsAt + 3 * c] = ids[c];
}

PictureCheck CheckJpeg(Bytes b, std::string* out) {
    constexpr auto kind = PictureKind::Jpeg;
    const auto cut = [&] { return Fault(kind, PictureFault::CutShort, PictureNote::EndsBeforeEoi); };
    const auto damaged = [&](PictureNote why) { return Fault(kind, PictureFault::Damaged, why); };
    std::size_t at = 2;
    Keep(out, b, 0, at);
    long long width = 0, height = 0;
    bool frame = false, scan = false, quantisation = false, progressive = false, adobe = false;
    int orientation = 1;
    std::uint32_t components = 0, defined = 0, adobeTransform = 0;
    Bytes frameComponents;
    // Where the frame's component ids and each scan's selectors stand in out.
    std::size_t frameIdsAt = 0;
    std::vector<std::pair<std::size_t, std::uint32_t>> scanSelectors;
    PictureNote warning = PictureNote::None;
    while (true) {
        if (at >= b.size()) return cut();
        if (Byte(b, at) != 0xFF) {
            while (at < b.size() && Byte(b, at) != 0xFF) ++at;
            warning = PictureNote::StrayBytes;
            continue;
        }
        const std::size_t start = at;
        while (at < b.size() && Byte(b, at) == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) return cut();
        const std::uint32_t marker = Byte(b, at++);
        if (marker == 0xD9) {
            if (!frame || !scan) return damaged(PictureNote::EndsBeforeScan);
            Keep(out, b, start, at);
            if (out && components == 4) NameInks(*out, frameComponents, frameIdsAt, scanSelectors, adobe && adobeTransform != 0);
            const bool turned = orientation >= 5;
            PictureCheck c = Sized(kind, turned ? height : width, turned ? width : height);
            if (c.fault != PictureFault::None) return c;
            c.decodedWidth = static_cast<int>(width);
            c.decodedHeight = static_cast<int>(height);
            c.orientation = orientation;
            c.cmyk = components == 4;
            c.invertedInk = adobe;
            c.warning = warning;
            return c;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            Keep(out, b, start, at);
            continue;
        }
        if (marker == 0xD8 || marker == 0x00) return damaged(PictureNote::MarkerOutOfPlace);
        if (b.size() - at < 2) return cut();
        const std::uint32_t length = Be16(b, at);
        if (length < 2) return damaged(PictureNote::SegmentLength);
        if (b.size() - at < length) return cut();
        const Bytes body = b.substr(at + 2, length - 2);
        at += length;
        Keep(out, b, start, at);
        const std::size_t bodyInOut = out ? out->size() - body.size() : 0;

        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (marker == 0xC3 || marker == 0xC7 || marker == 0xCB || marker == 0xCF)
                return Fault(kind, PictureFault::Unsupported, PictureNote::Lossless);
            if (marker >= 0xC9) return Fault(kind, PictureFault::Unsupported, PictureNote::Arithmetic);
            if (marker >= 0xC5) return Fault(kind, PictureFault::Unsupported, PictureNote::Hierarchical);
            if (frame) return damaged(PictureNote::SecondFrame);
            if (body.size() < 6) return damaged(PictureNote::FrameTooShort);
            components = Byte(body, 5);
            if (body.size() != 6 + 3 * components) return damaged(PictureNote::FrameLength);
            if (Byte(body, 0) != 8)
                return Fault(kind, PictureFault::Unsupported, PictureNote::SampleBits);
            if (components != 1 && components != 3 && components != 4)
                return Fault(kind, PictureFault::Unsupported, PictureNote::ComponentCount);
            frameComponents = body.substr(6);
            frameIdsAt = bodyInOut + 6;
            for (std::uint32_t i = 0; i < components; ++i) {
                const std::uint32_t h = Byte(frameComponents, 3 * i + 1) >> 4, v = Byte(frameComponents, 3 * i + 1) & 15;
                if (h < 1 || h > 4 || v < 1 || v > 4) return damaged(PictureNote::SamplingFactors);
            }
            height = Be16(body, 1);
            width = Be16(body, 3);
            if (width == 0 || height == 0) return Fault(kind, PictureFault::Unsupported, PictureNote::SizeZero);
            progressive = marker == 0xC2;
            frame = true;
        } else if (marker == 0xC4) {
            if (!ReadHuffmanTables(body, defined)) return damaged(PictureNote::BogusHuffmanTable);
        } else if (marker == 0xDB) {
            quantisation = true;
        } else if (marker == 0xE1) {
            if (orientation == 1) orientation = ExifOrientation(body);
        } else if (marker == 0xEE) {
            if (body.substr(0, 5) == "Adobe") {
                adobe = true;
                if (body.size() >= 12) adobeTransform = Byte(body, 11);
            }
        } else if (marker == 0xDA) {
            if (!frame) return damaged(PictureNote::ScanBeforeFrame);
            // Without one no decoder can make pixels of the scan.
            if (!quantisation) return damaged(PictureNote::ScanBeforeQuantisation);
            const std::uint32_t n = body.empty() ? 0 : Byte(body, 0);
            if (n < 1 || n > 4 || body.size() != 4 + 2 * n) return damaged(PictureNote::ScanHeaderLength);
            const std::uint32_t first = Byte(body, 1 + 2 * n), last = Byte(body, 2 + 2 * n);
            const std::uint32_t high = Byte(body, 3 + 2 * n) >> 4, low = Byte(body, 3 + 2 * n) & 15;
            if (progressive && ((first == 0 ? last != 0 : last < first || last > 63 || n != 1) ||
                                (high != 0 && low != high - 1) || low > 13))
                return damaged(PictureNote::ProgressiveScanOutOfRange);
            // The tables the scan's coding reads: sequential both, a progressive
            // DC scan the DC one at its first pass, an AC scan the AC one.
            const bool dc = !progressive || (first == 0 && high == 0), ac = !progressive || first > 0;
            std::uint32_t blocks = 0;
            for (std::uint32_t i = 0; i < n; ++i) {
                std::uint32_t c = 0;
                while (c < components && Byte(frameComponents, 3 * c) != Byte(body, 1 + 2 * i)) ++c;
                if (c == components) return damaged(PictureNote::UnknownScanComponent);
                const std::uint32_t tables = Byte(body, 2 + 2 * i), sampling = Byte(frameComponents, 3 * c + 1);
                blocks += (sampling >> 4) * (sampling & 15);
                if ((dc && ((tables >> 4) > 3 || !(defined >> (tables >> 4) & 1))) ||
                    (ac && ((tables & 15) > 3 || !(defined >> (4 + (tables & 15)) & 1))))
                    return damaged(PictureNote::UndefinedHuffmanTable);
            }
            if (n > 1 && blocks > 10) return damaged(PictureNote::SamplingFactors);
            scanSelectors.emplace_back(bodyInOut + 1, n);
            scan = true;
            // The coded data runs to the next marker that is not a stuffed 0xFF
            // byte or a restart.
            const std::size_t data = at;
            while (true) {
                if (b.size() - at < 2) return cut();
                if (Byte(b, at) == 0xFF) {
                    const std::uint32_t next = Byte(b, at + 1);
                    if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) break;
                    if (next == 0xFF) {  // a fill byte before a marker
                        ++at;
                        continue;
                    }
                }
                ++at;
            }
            Keep(out, b, data, at);
        }
    }
}

// --- GIF

// Sub-blocks up to their empty one; false when the file ends first.
bool SkipSubBlocks(Bytes b, std::size_t& at) {
    while (at < b.size()) {
        const std::size_t n = Byte(b, at);
        if (b.size() - at - 1 < n) return false;
        at += 1 + n;
        if (n == 0) return true;
    }
    return false;
}

void PutLe16(std::string& s, std::size_t at, long long v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}

PictureCheck CheckGif(Bytes b, std::string* out) {
    constexpr auto kind = PictureKind::Gif;
    const auto cut = [&] { return Fault(kind, PictureFault::CutShort, PictureNote::EndsBeforeTrailer); };
    if (b.size() < 13) return cut();
    const long long width = Le16(b, 6), height = Le16(b, 8);
    if (width == 0 || height == 0) return Fault(kind, PictureFault::Unsupported, PictureNote::ScreenSizeZero);
    std::size_t at = 13;
    const bool globalTable = Byte(b, 10) & 0x80;
    if (globalTable) at += 3u << ((Byte(b, 10) & 7) + 1);
    Keep(out, b, 0, std::min(at, b.size()));
    bool image = false;
    int left = 0, top = 0, imageWidth = 0, imageHeight = 0;
    while (true) {
        if (at >= b.size()) return cut();
        const std::size_t start = at;
        const std::uint32_t block = Byte(b, at++);
        if (block == 0x3B) {
            if (!image) return Fault(kind, PictureFault::Damaged, PictureNote::NoImage);
            if (static_cast<long long>(imageWidth) * imageHeight > kMaxLogoPixels)
                return Fault(kind, PictureFault::TooLarge, PictureNote::TooManyPixels);
            PictureCheck c = Sized(kind, width, height);
            c.decodedWidth = imageWidth;
            c.decodedHeight = imageHeight;
            c.placeX = left;
            c.placeY = top;
            if (out) {
                *out += '\x3B';
                PutLe16(*out, 6, imageWidth);
                PutLe16(*out, 8, imageHeight);
            }
            return c;
        }
        if (block == 0x21) {
            ++at;  // the extension's label
            if (at >= b.size() || !SkipSubBlocks(b, at)) return cut();
            if (!image) Keep(out, b, start, at);  // a transparent colour for the first image
        } else if (block == 0x2C) {
            if (b.size() - at < 9) return cut();
            if (Le16(b, at + 4) == 0 || Le16(b, at + 6) == 0)
                return Fault(kind, PictureFault::Damaged, PictureNote::ImageSizeZero);
            const std::uint32_t flags = Byte(b, at + 8);
            // No decoder agrees on the colours of an image without a table, and some fail on it.
            if (!image && !globalTable && !(flags & 0x80))
                return Fault(kind, PictureFault::Unsupported, PictureNote::NoColourTable);
            const std::size_t descriptor = at;
            at += 9;
            if (flags & 0x80) at += 3u << ((flags & 7) + 1);
            if (at >= b.size()) return cut();
            const std::uint32_t codeSize = Byte(b, at++);
            if (codeSize < 2 || codeSize > 8)
                return Fault(kind, PictureFault::Damaged, PictureNote::CodeSize);
            if (!SkipSubBlocks(b, at)) return cut();
            if (!image && out) {
                const std::size_t put = out->size() + 1;
                Keep(out, b, start, at);
                PutLe16(*out, put, 0);
                PutLe16(*out, put + 2, 0);
            }
            if (!image) {
                left = Le16(b, descriptor);
                top = Le16(b, descriptor + 2);
                imageWidth = Le16(b, descriptor + 4);
                imageHeight = Le16(b, descriptor + 6);
            }
            image = true;
        } else {
            return Fault(kind, PictureFault::Damaged, PictureNote::UnknownBlock);
        }
    }
}

}  // namespace

PictureKind PictureKindOf(std::string_view head) {
    const auto starts = [head](const char* with, std::size_t n) {
        return head.size() >= n && std::memcmp(head.data(), with, n) == 0;
    };
    if (starts("BM", 2)) return PictureKind::Bmp;
    if (starts(kPngSignature.data(), 8)) return PictureKind::Png;
    if (starts("\xFF\xD8\xFF", 3)) return PictureKind::Jpeg;
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return PictureKind::Gif;
    return PictureKind::Unknown;
}

namespace {

PictureCheck Walk(std::string_view bytes, std::string* out) {
    switch (PictureKindOf(bytes)) {
    case PictureKind::Png: return CheckPng(bytes, out);
    case PictureKind::Jpeg: return CheckJpeg(bytes, out);
    case PictureKind::Gif: return CheckGif(bytes, out);
    default: return Fault(PictureKind::Unknown, PictureFault::NotAPicture, PictureNote::None);
    }
}

}  // namespace

PictureCheck CheckPicture(std::string_view bytes, long long fileSize) {
    const PictureKind kind = PictureKindOf(bytes);
    if (kind != PictureKind::Unknown && kind != PictureKind::Bmp && fileSize > kLargestPictureFile)
        return Fault(kind, PictureFault::TooLarge, PictureNote::FileTooLarge);
    return Walk(bytes, nullptr);
}

std::string PictureToDecode(std::string_view bytes) {
    std::string out;
    Walk(bytes, &out);
    return out;
}

std::uint32_t InkToRgb(std::uint32_t c, std::uint32_t m, std::uint32_t y, std::uint32_t k, bool inverted) {
    // Each as the light left, 255 for no ink.
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    const auto light = [k](std::uint32_t v) { return (v * k + 127) / 255; };
    return light(c) << 16 | light(m) << 8 | light(y);
}

}  // namespace lorv
