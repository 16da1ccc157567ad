#pragma once
// Which BMP files the launcher shows, judged from the file's first bytes and its
// size, and where their pixels are. The Windows picture loading decodes exactly
// what this accepts, from the fields it reads, and refuses everything else; the
// folder checker asks the same question (through logo_image.h), so the two cannot
// disagree about a logo.
//
// Input: the file's first bytes (kBitmapHeadBytes of them, or the whole file when
// it is shorter) and the file's size in bytes.
//
// Shown:
//   "BM", then a header of 12 bytes (core: 16-bit width and height), 40 (info),
//   108 (V4) or 124 (V5), one plane, width and height above 0 (an info header's
//   height may be negative: rows from the top down), no more than kMaxLogoPixels;
//   - uncompressed: 1, 4, 8, 24 bits a pixel, and in an info header also 16 and 32;
//   - run-length: 8 bits (RLE8) or 4 bits (RLE4), rows from the bottom up;
//   - bit fields: 16 or 32 bits, red, green and blue masks not 0 and apart; in a
//     40-byte header the three masks follow it, in V4 and V5 they are inside it.
//   The colour table (up to 8 bits a pixel: the header's count, else 2^bits; at
//   most 2^bits; 3 bytes an entry after a core header, 4 otherwise) follows.
//   The pixels start at the file header's offset, or straight after the table
//   when that offset is 0; an offset inside the headers or the table is refused.
//   Uncompressed and bit-field pixels take (width * bits rounded up to 4 bytes) *
//   height bytes; run-length pixels take the header's image size, or the rest of
//   the file when it gives none.
// NotABitmap: the file does not start with "BM".
// Unreadable: a header size, bit count, compression, plane count, dimension or
//   layout outside the above (2-bit pixels, OS/2 and V2/V3 headers, Huffman,
//   top-down run-length, embedded JPEG or PNG, ...).
// CutShort: the file ends before its headers or before the pixels they promise.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lorv {

// The file header (14 bytes) and the largest header this reads (V5, 124 bytes).
inline constexpr std::size_t kBitmapHeadBytes = 14 + 124;
// Width times height; the launcher holds the picture at 4 bytes a pixel.
inline constexpr long long kMaxLogoPixels = 16LL << 20;

enum class BitmapHeader { Whole, NotABitmap, Unreadable, CutShort };

// What a decoder needs, all read from the head.
struct BitmapLayout {
    BitmapHeader verdict = BitmapHeader::NotABitmap;
    long long width = 0, height = 0;  // pixels; height above 0
    bool topDown = false;             // the first row in the file is the top one
    int bits = 0;
    enum class Pixels { Plain, RunLength8, RunLength4, BitFields } pixels = Pixels::Plain;
    std::uint32_t masks[3] = {};      // BitFields: red, green, blue
    long long tableAt = 0, tableEntries = 0, entryBytes = 4;  // colour table
    long long pixelsAt = 0, pixelBytes = 0;                   // where the pixels are
};

BitmapLayout ReadBitmapLayout(std::string_view head, long long fileSize);

inline BitmapHeader CheckBitmapHeader(std::string_view head, long long fileSize) {
    return ReadBitmapLayout(head, fileSize).verdict;
}

}  // namespace lorv
