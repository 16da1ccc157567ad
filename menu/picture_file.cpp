#include "menu/picture_file.h"

#include <cstdint>

namespace lorv {
namespace {

using Bytes = std::string_view;

std::uint32_t Byte(Bytes b, std::size_t at) { return static_cast<unsigned char>(b[at]); }
std::uint32_t Be16(Bytes b, std::size_t at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
std::uint32_t Be32(Bytes b, std::size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }
std::uint32_t Le16(Bytes b, std::size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }

PictureCheck Fault(PictureKind, PictureFault fault, const char* detail) {
    PictureCheck c;
    c.fault = fault;
    c.detail = detail;
    return c;
}

PictureCheck Sized(PictureKind kind, long long width, long long height) {
    if (width * height > kMaxLogoPixels)
        return Fault(kind, PictureFault::TooLarge, "it has more than 16 million pixels");
    PictureCheck c = Fault(kind, PictureFault::None, "");
    c.width = width;
    c.height = height;
    return c;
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

PictureCheck CheckPng(Bytes b) {
    constexpr auto kind = PictureKind::Png;
    std::size_t at = kPngSignature.size();
    long long width = 0, height = 0;
    std::uint32_t colourType = 0;
    bool header = false, palette = false, data = false;
    while (true) {
        if (b.size() - at < 8) return Fault(kind, PictureFault::CutShort, "it ends before its IEND chunk");
        const std::uint32_t length = Be32(b, at);
        const Bytes type = b.substr(at + 4, 4);
        for (char ch : type)
            if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')))
                return Fault(kind, PictureFault::Damaged, "a chunk's name is not four letters");
        if (length > 0x7FFFFFFFu || b.size() - at < 12 + std::size_t{length})
            return Fault(kind, PictureFault::CutShort, "it ends inside a chunk");
        const Bytes body = b.substr(at + 8, length);
        if (Crc32(b.substr(at + 4, 4 + length)) != Be32(b, at + 8 + length))
            return Fault(kind, PictureFault::Damaged, "a chunk fails its CRC check");
        at += 12 + length;
        if (!header) {
            if (type != "IHDR" || length != 13)
                return Fault(kind, PictureFault::Damaged, "it does not begin with its IHDR chunk");
            width = Be32(body, 0);
            height = Be32(body, 4);
            colourType = Byte(body, 9);
            if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
                return Fault(kind, PictureFault::Damaged, "its width or height is 0");
            if (!PngDepthAllowed(colourType, Byte(body, 8)) || Byte(body, 10) != 0 || Byte(body, 11) != 0 ||
                Byte(body, 12) > 1)
                return Fault(kind, PictureFault::Unsupported, "its IHDR chunk names a format PNG does not have");
            header = true;
        } else if (type == "PLTE") {
            palette = true;
        } else if (type == "IDAT") {
            if (colourType == 3 && !palette)
                return Fault(kind, PictureFault::Damaged, "its palette (PLTE) does not come before its pixels");
            data = true;
        } else if (type == "IEND") {
            if (!data) return Fault(kind, PictureFault::Damaged, "it holds no pixels (IDAT)");
            return Sized(kind, width, height);
        } else if (type == "IHDR" || !(static_cast<unsigned char>(type[0]) & 0x20)) {
            // A critical chunk a reader does not know stops it.
            return Fault(kind, PictureFault::Unsupported, "it holds a critical chunk that the launcher cannot read");
        }
    }
}

// --- JPEG

PictureCheck CheckJpeg(Bytes b) {
    constexpr auto kind = PictureKind::Jpeg;
    const auto cut = [&] { return Fault(kind, PictureFault::CutShort, "it ends before its end marker"); };
    std::size_t at = 2;
    long long width = 0, height = 0;
    bool frame = false, scan = false, quantisation = false;
    while (true) {
        if (at >= b.size()) return cut();
        if (Byte(b, at) != 0xFF) return Fault(kind, PictureFault::Damaged, "a segment does not begin with a marker");
        while (at < b.size() && Byte(b, at) == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) return cut();
        const std::uint32_t marker = Byte(b, at++);
        if (marker == 0xD9) {
            if (!frame || !scan) return Fault(kind, PictureFault::Damaged, "it ends before its first scan");
            return Sized(kind, width, height);
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD8 || marker == 0x00) return Fault(kind, PictureFault::Damaged, "a marker is out of place");
        if (b.size() - at < 2) return cut();
        const std::uint32_t length = Be16(b, at);
        if (length < 2) return Fault(kind, PictureFault::Damaged, "a segment is shorter than its own length");
        if (b.size() - at < length) return cut();
        const Bytes body = b.substr(at + 2, length - 2);
        at += length;

        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (marker == 0xC3 || marker == 0xC7 || marker == 0xCB || marker == 0xCF)
                return Fault(kind, PictureFault::Unsupported, "it is of lossless coding, which the launcher cannot show");
            if (marker >= 0xC9) return Fault(kind, PictureFault::Unsupported, "it is of arithmetic coding, which the launcher cannot show");
            if (marker >= 0xC5) return Fault(kind, PictureFault::Unsupported, "it is of hierarchical coding, which the launcher cannot show");
            if (frame) return Fault(kind, PictureFault::Damaged, "it has a second frame header");
            if (body.size() < 6) return Fault(kind, PictureFault::Damaged, "its frame header is too short");
            const std::uint32_t components = Byte(body, 5);
            if (body.size() != 6 + 3 * components)
                return Fault(kind, PictureFault::Damaged, "its frame header's length does not fit its components");
            if (Byte(body, 0) != 8)
                return Fault(kind, PictureFault::Unsupported, "its samples are not of 8 bits");
            if (components != 1 && components != 3)
                return Fault(kind, PictureFault::Unsupported, "it is neither grey nor RGB colour (CMYK?)");
            height = Be16(body, 1);
            width = Be16(body, 3);
            if (width == 0 || height == 0) return Fault(kind, PictureFault::Unsupported, "its width or height is 0");
            frame = true;
        } else if (marker == 0xDB) {
            quantisation = true;
        } else if (marker == 0xDA) {
            if (!frame) return Fault(kind, PictureFault::Damaged, "a scan comes before its frame header");
            // Without one no decoder can make pixels of the scan.
            if (!quantisation)
                return Fault(kind, PictureFault::Damaged, "a scan comes before its quantisation table");
            scan = true;
            // The coded data runs to the next marker that is not a stuffed 0xFF
            // byte or a restart.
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

PictureCheck CheckGif(Bytes b) {
    constexpr auto kind = PictureKind::Gif;
    const auto cut = [&] { return Fault(kind, PictureFault::CutShort, "it ends before its trailer"); };
    if (b.size() < 13) return cut();
    const long long width = Le16(b, 6), height = Le16(b, 8);
    if (width == 0 || height == 0) return Fault(kind, PictureFault::Unsupported, "its screen's width or height is 0");
    std::size_t at = 13;
    if (Byte(b, 10) & 0x80) at += 3u << ((Byte(b, 10) & 7) + 1);
    bool image = false;
    while (true) {
        if (at >= b.size()) return cut();
        const std::uint32_t block = Byte(b, at++);
        if (block == 0x3B) {
            if (!image) return Fault(kind, PictureFault::Damaged, "it holds no image");
            return Sized(kind, width, height);
        }
        if (block == 0x21) {
            ++at;  // the extension's label
            if (at >= b.size() || !SkipSubBlocks(b, at)) return cut();
        } else if (block == 0x2C) {
            if (b.size() - at < 9) return cut();
            if (Le16(b, at + 4) == 0 || Le16(b, at + 6) == 0)
                return Fault(kind, PictureFault::Damaged, "an image's width or height is 0");
            // Decoders do not agree on the size of a picture whose first image leaves
            // part of the screen empty (Wine's GDI+ gives the image's), so the
            // launcher cannot lay it out.
            if (!image && (Le16(b, at) != 0 || Le16(b, at + 2) != 0 || Le16(b, at + 4) != width ||
                           Le16(b, at + 6) != height))
                return Fault(kind, PictureFault::Unsupported, "its first image does not fill its screen");
            const std::uint32_t flags = Byte(b, at + 8);
            at += 9;
            if (flags & 0x80) at += 3u << ((flags & 7) + 1);
            if (at >= b.size()) return cut();
            const std::uint32_t codeSize = Byte(b, at++);
            if (codeSize < 2 || codeSize > 8)
                return Fault(kind, PictureFault::Damaged, "an image's code size is out of range");
            if (!SkipSubBlocks(b, at)) return cut();
            image = true;
        } else {
            return Fault(kind, PictureFault::Damaged, "it holds a block GIF does not have");
        }
    }
}

}  // namespace

PictureKind PictureKindOf(std::string_view head) {
    if (head.substr(0, 2) == "BM") return PictureKind::Bmp;
    if (head.substr(0, 8) == kPngSignature) return PictureKind::Png;
    if (head.substr(0, 3) == "\xFF\xD8\xFF") return PictureKind::Jpeg;
    if (head.substr(0, 6) == "GIF87a" || head.substr(0, 6) == "GIF89a") return PictureKind::Gif;
    return PictureKind::Unknown;
}

PictureCheck CheckPicture(std::string_view bytes, long long fileSize) {
    const PictureKind kind = PictureKindOf(bytes);
    if (kind != PictureKind::Unknown && kind != PictureKind::Bmp && fileSize > kLargestPictureFile)
        return Fault(kind, PictureFault::TooLarge, "its file is larger than 32 MB");
    switch (kind) {
    case PictureKind::Png: return CheckPng(bytes);
    case PictureKind::Jpeg: return CheckJpeg(bytes);
    case PictureKind::Gif: return CheckGif(bytes);
    default: return Fault(kind, PictureFault::NotAPicture, "");
    }
}

}  // namespace lorv
