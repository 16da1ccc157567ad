#pragma once
// Whether a bitmap file holds all the pixels its headers promise, judged from
// its first bytes and its size alone.
//
// Some readers (Wine's LoadImage among them) believe a bitmap's headers and read
// past the end of a file that is shorter than they say: a copy cut off, a CD read
// short. A file that fails this check is one that does not load.
//
// Input: the file's first bytes (kBitmapHeadBytes of them, or the whole file when
// it is shorter) and the file's size in bytes.
//
// Whole: "BM", then a core header (12 bytes: 16-bit width and height) or an info
//   header (40 bytes or more: 32-bit width and height, height of either sign);
//   width and height above 0, 1 to 32 bits a pixel; then the colour table (as
//   many entries as the header counts, else 2^bits up to 8 bits a pixel; 3 bytes
//   an entry in a core header, 4 in an info header) and, for bit fields in a
//   40-byte header, the three masks. The pixels start after all that, or at the
//   file header's pixel offset when that is further on: a reader may take them
//   from either place. Uncompressed and bit-field pixels need (width * bits
//   rounded up to 4 bytes) * height bytes from there; run-length pixels need the
//   header's image size, which must not be 0.
// NotABitmap: the file does not start with "BM".
// Unreadable: a header size, dimension, bit depth or compression this check does
//   not know.
// CutShort: the file ends before its headers or before the pixels they promise.
#include <cstddef>
#include <string_view>

namespace lorv {

// The file header (14 bytes) and a 40-byte info header.
inline constexpr std::size_t kBitmapHeadBytes = 14 + 40;

enum class BitmapHeader { Whole, NotABitmap, Unreadable, CutShort };

BitmapHeader CheckBitmapHeader(std::string_view head, long long fileSize);

// The picture's width and height in pixels, from a head whose headers this check
// knows; false otherwise. The size the picture box takes when the bitmap loads.
bool BitmapSize(std::string_view head, long long& width, long long& height);

}  // namespace lorv
