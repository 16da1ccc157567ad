#pragma once
// Small encoders for the PNG, JPEG and GIF logos the tests lay out, so that no
// picture of unknown origin is kept in the tree. Header only: the native tests
// and the Windows test programs share them. Each takes a pixel function; x from
// the left, y from the top.
//
// PNG: 8-bit RGBA (colour type 6) or RGB (2), deflate's stored blocks.
// JPEG: baseline, three components without subsampling, each 8 x 8 block of one
//   colour (only the DC coefficient, quantised by 1), so a picture whose colours
//   change only at multiples of 8 decodes to its own colours.
// GIF: a global table of up to 256 colours, 8-bit codes with a clear code before
//   the code width would grow; an optional transparent index.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <tuple>
#include <map>
#include <string>
#include <vector>

namespace lorv::pictures {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator<(const Rgba& o) const {
        return std::tie(r, g, b, a) < std::tie(o.r, o.g, o.b, o.a);
    }
};
using PixelFn = std::function<Rgba(int x, int y)>;

inline void Be32(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(v >> shift & 0xFF);
}
inline void Be16(std::string& s, unsigned v) {
    s += static_cast<char>(v >> 8 & 0xFF);
    s += static_cast<char>(v & 0xFF);
}
inline void Le16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
}

// --- PNG

inline std::uint32_t Crc32(const std::string& b) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : b) {
        c ^= ch;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

inline std::string PngChunk(const std::string& type, const std::string& body) {
    std::string s;
    Be32(s, static_cast<std::uint32_t>(body.size()));
    s += type + body;
    Be32(s, Crc32(type + body));
    return s;
}

// A zlib stream of stored blocks.
inline std::string Stored(const std::string& raw) {
    std::string z = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        z += static_cast<char>(at + n == raw.size() ? 1 : 0);
        Le16(z, static_cast<unsigned>(n));
        Le16(z, static_cast<unsigned>(~n & 0xFFFF));
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    Be32(z, b << 16 | a);
    return z;
}

inline std::string Png(int width, int height, const PixelFn& pixel, bool alpha = true) {
    std::string header;
    Be32(header, static_cast<std::uint32_t>(width));
    Be32(header, static_cast<std::uint32_t>(height));
    header += std::string{8, static_cast<char>(alpha ? 6 : 2), 0, 0, 0};
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            raw += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
            if (alpha) raw += static_cast<char>(p.a);
        }
    }
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", Stored(raw)) +
           PngChunk("IEND", "");
}

// --- JPEG

// Writes bits most significant first, stuffing a 0 after every 0xFF byte.
struct BitWriter {
    std::string out;
    std::uint32_t acc = 0;
    int count = 0;
    void Put(std::uint32_t bits, int n) {
        for (int i = n - 1; i >= 0; --i) {
            acc = acc << 1 | (bits >> i & 1);
            if (++count == 8) {
                out += static_cast<char>(acc);
                if ((acc & 0xFF) == 0xFF) out += '\0';
                acc = 0;
                count = 0;
            }
        }
    }
    void Flush() {
        while (count) Put(1, 1);
    }
};

// Each component's level (0 to 255) in the 8 x 8 block whose top left pixel is x, y.
using LevelsFn = std::function<std::array<int, 4>(int x, int y)>;

inline std::string JpegSegment(unsigned char marker, const std::string& body) {
    std::string s = {'\xFF', static_cast<char>(marker)};
    Be16(s, static_cast<unsigned>(body.size() + 2));
    return s + body;
}

// components 1 (grey), 3 (YCbCr) or 4 (CMYK or YCCK, as the Adobe segment among
// 'segments' says); 'segments' are written straight after SOI. Progressive: a
// first scan of the DC coefficients of all components, then one scan of each
// component's AC coefficients, every block of them at its end.
inline std::string JpegOf(int width, int height, int components, const LevelsFn& levels,
                          const std::string& segments = "", bool progressive = false) {
    std::string s = "\xFF\xD8" + segments;
    // One quantisation table of ones.
    s += JpegSegment(0xDB, '\0' + std::string(64, '\x01'));
    std::string frame = "\x08";
    Be16(frame, static_cast<unsigned>(height));
    Be16(frame, static_cast<unsigned>(width));
    frame += static_cast<char>(components);
    for (int id = 1; id <= components; ++id) frame += {static_cast<char>(id), '\x11', '\0'};
    s += JpegSegment(progressive ? 0xC2 : 0xC0, frame);
    // DC table: categories 0 to 11, each a 4-bit code (the code is the category).
    std::string dc(1, '\0');
    for (int len = 1; len <= 16; ++len) dc += static_cast<char>(len == 4 ? 12 : 0);
    for (int cat = 0; cat < 12; ++cat) dc += static_cast<char>(cat);
    s += JpegSegment(0xC4, dc);
    // AC table: end of block alone, code 0 of one bit.
    std::string ac = "\x10";
    for (int len = 1; len <= 16; ++len) ac += static_cast<char>(len == 1 ? 1 : 0);
    s += JpegSegment(0xC4, ac + '\0');
    std::string scan = {static_cast<char>(components)};
    for (int id = 1; id <= components; ++id) scan += {static_cast<char>(id), '\0'};
    s += JpegSegment(0xDA, scan + (progressive ? std::string(3, '\0') : std::string("\x00\x3F\x00", 3)));

    BitWriter bits;
    int previous[4] = {0, 0, 0, 0};
    for (int by = 0; by < (height + 7) / 8; ++by) {
        for (int bx = 0; bx < (width + 7) / 8; ++bx) {
            const std::array<int, 4> level = levels(std::min(bx * 8, width - 1), std::min(by * 8, height - 1));
            for (int c = 0; c < components; ++c) {
                // A flat block's DC is 8 times its level around 128.
                const int dcValue = 8 * (level[c] - 128);
                const int diff = dcValue - previous[c];
                previous[c] = dcValue;
                const int magnitude = diff < 0 ? -diff : diff;
                int category = 0;
                while ((1 << category) <= magnitude) ++category;
                bits.Put(static_cast<std::uint32_t>(category), 4);
                if (category)
                    bits.Put(static_cast<std::uint32_t>(diff < 0 ? diff + (1 << category) - 1 : diff), category);
                if (!progressive) bits.Put(0, 1);  // end of block
            }
        }
    }
    bits.Flush();
    s += bits.out;
    for (int c = 0; progressive && c < components; ++c) {
        s += JpegSegment(0xDA, std::string{'\x01', static_cast<char>(c + 1), '\0', '\x01', '\x3F', '\0'});
        BitWriter ends;
        for (int n = 0; n < ((width + 7) / 8) * ((height + 7) / 8); ++n) ends.Put(0, 1);
        ends.Flush();
        s += ends.out;
    }
    return s + "\xFF\xD9";
}

inline std::array<int, 4> YCbCr(const Rgba& p) {
    const double r = p.r, g = p.g, b = p.b;
    return {static_cast<int>(0.299 * r + 0.587 * g + 0.114 * b + 0.5),
            static_cast<int>(128 - 0.168736 * r - 0.331264 * g + 0.5 * b + 0.5),
            static_cast<int>(128 + 0.5 * r - 0.418688 * g - 0.081312 * b + 0.5), 0};
}

inline std::string Jpeg(int width, int height, const PixelFn& pixel) {
    return JpegOf(width, height, 3, [&](int x, int y) { return YCbCr(pixel(x, y)); });
}

// Four inks of a colour, with no black ink where a colour ink will do: as
// stored plainly (ink), or as Adobe's programs store them (the light left).
// YCCK stores the inverted cyan, magenta and yellow as YCbCr.
enum class Inks { Plain, Adobe, Ycck };
inline std::string CmykJpeg(int width, int height, const PixelFn& pixel, Inks inks) {
    std::string adobe = "Adobe";
    adobe += std::string("\x00\x64\x00\x00\x00\x00", 6) + static_cast<char>(inks == Inks::Ycck ? 2 : 0);
    return JpegOf(width, height, 4, [&](int x, int y) {
        const Rgba p = pixel(x, y);
        if (inks == Inks::Plain) return std::array<int, 4>{255 - p.r, 255 - p.g, 255 - p.b, 0};
        if (inks == Inks::Adobe) return std::array<int, 4>{p.r, p.g, p.b, 255};
        std::array<int, 4> l = YCbCr(Rgba{static_cast<std::uint8_t>(255 - p.r), static_cast<std::uint8_t>(255 - p.g),
                                          static_cast<std::uint8_t>(255 - p.b)});
        l[3] = 255;
        return l;
    }, inks == Inks::Plain ? "" : JpegSegment(0xEE, adobe));
}

// An APP1 segment of Exif data as a phone writes it: the maker's name, then the
// orientation, in the first directory.
inline std::string ExifOrientation(int orientation, bool littleEndian = false) {
    std::string tiff = littleEndian ? std::string("II\x2A\x00\x08\x00\x00\x00", 8) : std::string("MM\x00\x2A\x00\x00\x00\x08", 8);
    const auto put16 = [&](unsigned v) { littleEndian ? Le16(tiff, v) : Be16(tiff, v); };
    const auto put32 = [&](unsigned v) { littleEndian ? (put16(v & 0xFFFF), put16(v >> 16)) : (put16(v >> 16), put16(v & 0xFFFF)); };
    put16(2);  // entries
    put16(0x010F), put16(2), put32(6), put32(8 + 2 + 2 * 12 + 4);  // Make, ASCII, at the end
    put16(0x0112), put16(3), put32(1), put16(static_cast<unsigned>(orientation)), put16(0);  // SHORT, in its field
    put32(0);  // no next directory
    tiff += std::string("Phone\0", 6);
    return JpegSegment(0xE1, std::string("Exif\0\0", 6) + tiff);
}

// --- GIF

// transparent: the colour whose pixels are left out, if any (its index becomes
// the transparent one).
inline std::string Gif(int width, int height, const PixelFn& pixel, const Rgba* transparent = nullptr) {
    std::map<Rgba, int> index;
    std::vector<Rgba> table;
    std::vector<int> codes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            auto it = index.find(p);
            if (it == index.end()) {
                it = index.emplace(p, static_cast<int>(table.size())).first;
                table.push_back(p);
            }
            codes.push_back(it->second);
        }
    table.resize(256);
    std::string s = "GIF89a";
    Le16(s, static_cast<unsigned>(width));
    Le16(s, static_cast<unsigned>(height));
    s += std::string("\xF7\x00\x00", 3);  // a global table of 256
    for (const Rgba& c : table) s += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    if (transparent) {
        s += std::string("\x21\xF9\x04\x01\x00\x00", 6);
        s += static_cast<char>(index.count(*transparent) ? index.at(*transparent) : 0);
        s += '\0';
    }
    s += '\x2C';
    Le16(s, 0);
    Le16(s, 0);
    Le16(s, static_cast<unsigned>(width));
    Le16(s, static_cast<unsigned>(height));
    s += '\0';
    s += '\x08';
    // 9-bit codes: a clear code (256) every 254 pixels keeps the table from
    // growing, so every code is a pixel's own index.
    std::string data;
    std::uint32_t acc = 0;
    int count = 0;
    const auto put = [&](int code) {
        acc |= static_cast<std::uint32_t>(code) << count;
        count += 9;
        while (count >= 8) {
            data += static_cast<char>(acc & 0xFF);
            acc >>= 8;
            count -= 8;
        }
    };
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i % 254 == 0) put(256);
        put(codes[i]);
    }
    put(257);
    if (count) data += static_cast<char>(acc & 0xFF);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        s += static_cast<char>(n);
        s.append(data, at, n);
    }
    return s + '\0' + '\x3B';
}

}  // namespace lorv::pictures
