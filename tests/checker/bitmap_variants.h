#pragma once
// BMP files of every header size, bit count, compression and row order, made
// here byte by byte, with whether the launcher shows each. The native tests ask
// the logo rule and the in-memory launcher; the Windows tests hand each file to
// the real launcher and read its pixels back.
//
// Every variant is the same 8 x 4 picture: the top row blue, below it the left
// half red and the right half blue. A loader that turns the rows over shows red
// at the top left; one that fails to decode shows black.
#include <cstdint>
#include <string>
#include <vector>

namespace lorv::samples {

constexpr int kVariantWidth = 8, kVariantHeight = 4;
constexpr std::uint32_t kVariantRed = 0xFF0000, kVariantBlue = 0x0000FF;  // 0xRRGGBB

// 0: red, 1: blue; x from the left, y from the top.
inline int VariantIndex(int x, int y) { return y == 0 || x >= kVariantWidth / 2 ? 1 : 0; }

struct BitmapVariant {
    std::string name;
    int headerBytes = 40;
    int bits = 24;
    int compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields (Huffman in a 64-byte header), 4 JPEG, 5 PNG, 6 alpha bit fields
    bool topDown = false;
    long colours = 0;          // the header's colour count
    long pixelOffset = -1;     // -1: where the pixels really are; else written as given
    bool shown = false;        // the launcher shows it, the right way up
};

namespace variant_detail {

inline void Put(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
}

inline std::uint32_t Channel(std::uint32_t rgb, int shift) { return rgb >> shift & 0xFF; }

// The pixel rows as stored, bottom row first unless top-down.
inline std::string Rows(const BitmapVariant& v) {
    std::string out;
    for (int r = 0; r < kVariantHeight; ++r) {
        const int y = v.topDown ? r : kVariantHeight - 1 - r;
        if (v.compression == 1 || v.compression == 2) {
            // Two runs a row, then the end of the line.
            const int left = VariantIndex(0, y), right = VariantIndex(kVariantWidth - 1, y);
            const int twice = v.compression == 2 ? 0x11 : 1;
            out += static_cast<char>(kVariantWidth / 2);
            out += static_cast<char>(left * twice);
            out += static_cast<char>(kVariantWidth / 2);
            out += static_cast<char>(right * twice);
            out += std::string("\0\0", 2);
            continue;
        }
        std::string row;
        unsigned acc = 0;
        int filled = 0;
        for (int x = 0; x < kVariantWidth; ++x) {
            const int i = VariantIndex(x, y);
            const std::uint32_t rgb = i ? kVariantBlue : kVariantRed;
            switch (v.bits) {
            case 16:
                if (v.compression == 3) Put(row, (Channel(rgb, 16) >> 3) << 11 | (Channel(rgb, 8) >> 2) << 5 | Channel(rgb, 0) >> 3, 2);
                else Put(row, (Channel(rgb, 16) >> 3) << 10 | (Channel(rgb, 8) >> 3) << 5 | Channel(rgb, 0) >> 3, 2);
                break;
            case 24: Put(row, rgb, 3); break;
            case 32: Put(row, rgb, 4); break;
            default:
                acc = acc << v.bits | static_cast<unsigned>(i);
                filled += v.bits;
                if (filled == 8) {
                    row += static_cast<char>(acc);
                    acc = 0;
                    filled = 0;
                }
            }
        }
        if (filled) row += static_cast<char>(acc << (8 - filled));
        while (row.size() % 4) row += '\0';
        out += row;
    }
    if (v.compression == 1 || v.compression == 2) out += std::string("\0\1", 2);
    return out;
}

}  // namespace variant_detail

// The whole file.
inline std::string BitmapFile(const BitmapVariant& v) {
    using variant_detail::Put;
    const bool core = v.headerBytes == 12;
    const std::string rows = variant_detail::Rows(v);
    const bool indexed = v.bits <= 8;
    const long entries = indexed ? (v.colours ? v.colours : 1L << v.bits) : v.colours;
    std::string table;
    for (long i = 0; i < entries; ++i) {
        const std::uint32_t rgb = i == 0 ? kVariantRed : i == 1 ? kVariantBlue : 0x00FF00;
        Put(table, rgb, core ? 3 : 4);
    }
    const bool fields = v.compression == 3 || v.compression == 6;
    const std::uint32_t masks[4] = {v.bits == 16 ? 0xF800u : 0xFF0000u, v.bits == 16 ? 0x07E0u : 0xFF00u,
                                    v.bits == 16 ? 0x001Fu : 0xFFu, 0};

    std::string header;
    Put(header, static_cast<std::uint32_t>(v.headerBytes), 4);
    const std::uint32_t height = static_cast<std::uint32_t>(v.topDown ? -kVariantHeight : kVariantHeight);
    if (core) {
        Put(header, kVariantWidth, 2);
        Put(header, height, 2);
        Put(header, 1, 2);
        Put(header, static_cast<std::uint32_t>(v.bits), 2);
    } else {
        Put(header, kVariantWidth, 4);
        Put(header, height, 4);
        Put(header, 1, 2);
        Put(header, static_cast<std::uint32_t>(v.bits), 2);
        if (v.headerBytes >= 40) {
            Put(header, static_cast<std::uint32_t>(v.compression), 4);
            Put(header, static_cast<std::uint32_t>(rows.size()), 4);
            Put(header, 2835, 4);
            Put(header, 2835, 4);
            Put(header, static_cast<std::uint32_t>(v.colours), 4);
            Put(header, 0, 4);
        }
        // V2 (52), V3 (56), V4 (108) and V5 (124) go on with the masks; the
        // 64-byte OS/2 header with its own fields, left 0.
        if (v.headerBytes != 64)
            for (int i = 0; i < 4 && static_cast<int>(header.size()) + 4 <= v.headerBytes; ++i)
                Put(header, fields || v.headerBytes >= 108 ? masks[i] : 0, 4);
        if (v.headerBytes >= 108) {
            header.resize(56, '\0');
            Put(header, 0x73524742, 4);  // "sRGB"
        }
        header.resize(static_cast<size_t>(v.headerBytes), '\0');
        if (v.headerBytes == 124) header[108] = 4;  // rendering intent: pictures
    }
    std::string afterHeader;
    if (v.headerBytes == 40 && fields)
        for (int i = 0; i < 3; ++i) Put(afterHeader, masks[i], 4);

    const std::uint32_t pixelsAt =
        static_cast<std::uint32_t>(14 + header.size() + afterHeader.size() + table.size());
    std::string file = "BM";
    Put(file, static_cast<std::uint32_t>(pixelsAt + rows.size()), 4);
    Put(file, 0, 4);
    Put(file, v.pixelOffset < 0 ? pixelsAt : static_cast<std::uint32_t>(v.pixelOffset), 4);
    return file + header + afterHeader + table + rows;
}

inline std::vector<BitmapVariant> BitmapVariants() {
    std::vector<BitmapVariant> out;
    auto add = [&](std::string name, int header, int bits, int compression, bool topDown, bool shown) {
        BitmapVariant v;
        v.name = std::move(name);
        v.headerBytes = header;
        v.bits = bits;
        v.compression = compression;
        v.topDown = topDown;
        v.shown = shown;
        out.push_back(v);
        return &out.back();
    };
    // Uncompressed, every header size and bit count, both row orders where the
    // header has a sign.
    for (int header : {12, 16, 40, 52, 56, 64, 108, 124}) {
        const bool known = header == 12 || header == 40 || header == 108 || header == 124;
        for (int bits : {1, 2, 4, 8, 16, 24, 32}) {
            const bool bitsShown = bits != 2 && (header != 12 || (bits != 16 && bits != 32));
            for (bool topDown : {false, true}) {
                if (topDown && header == 12) continue;
                add("h" + std::to_string(header) + "_" + std::to_string(bits) + "bit" + (topDown ? "_topdown" : ""),
                    header, bits, 0, topDown, known && bitsShown);
            }
        }
    }
    for (int header : {40, 108, 124}) {
        const std::string h = "h" + std::to_string(header) + "_";
        add(h + "rle8", header, 8, 1, false, true);
        add(h + "rle4", header, 4, 2, false, true);
        add(h + "rle8_topdown", header, 8, 1, true, false);
        add(h + "rle4_topdown", header, 4, 2, true, false);
        add(h + "fields16", header, 16, 3, false, true);
        add(h + "fields32", header, 32, 3, false, true);
        add(h + "fields16_topdown", header, 16, 3, true, true);
        add(h + "fields32_topdown", header, 32, 3, true, true);
        add(h + "fields24", header, 24, 3, false, false);
        add(h + "rle8_of_4bit", header, 4, 1, false, false);
        add(h + "jpeg", header, 24, 4, false, false);
        add(h + "png", header, 24, 5, false, false);
    }
    add("h56_alphafields32", 56, 32, 6, false, false);
    add("h40_alphafields32", 40, 32, 6, false, false);
    add("h64_huffman", 64, 1, 3, false, false);
    add("h64_rle24", 64, 24, 4, false, false);
    add("h40_8bit_two_colours", 40, 8, 0, false, true)->colours = 2;
    add("h40_8bit_too_many_colours", 40, 8, 0, false, false)->colours = 300;
    add("h40_4bit_table_over_offset", 40, 4, 0, false, false)->pixelOffset = 54;
    add("h40_24bit_offset_zero", 40, 24, 0, false, true)->pixelOffset = 0;
    return out;
}

}  // namespace lorv::samples
