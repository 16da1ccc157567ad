#pragma once
// Whether a PNG, JPEG or GIF file holds a picture the launcher can show, and
// how large it is, judged from its bytes alone, as bitmap_header.h judges a BMP.
// logo_image.h asks both; the programs ask it.
//
// PNG: the signature, then chunks up to IEND, each inside the file with a right
//   CRC. IHDR first: width and height above 0, a bit depth its colour type
//   allows, compression and filter method 0, interlace 0 or 1. A palette picture
//   has PLTE before its first IDAT; there is at least one IDAT; no critical chunk
//   other than these four. Bytes after IEND are not looked at.
// JPEG: SOI, then segments inside the file up to EOI: one frame of Huffman
//   coding (baseline, extended or progressive), 8-bit samples, grey or colour
//   (1 or 3 components), a quantisation table, then at least one scan. Arithmetic, lossless and
//   hierarchical coding, 12-bit samples and CMYK pictures are refused.
// GIF: "GIF87a" or "GIF89a", the screen's width and height (the picture's
//   size), then colour tables, extensions and at least one image, each of
//   sub-blocks inside the file, up to the trailer. The first image fills the
//   screen: at 0,0 and of the screen's size.
// No picture of more than kMaxLogoPixels is shown, nor a file over
// kLargestPictureFile bytes.
#include "menu/bitmap_header.h"

#include <cstddef>
#include <string_view>

namespace lorv {

enum class PictureKind { Unknown, Bmp, Png, Jpeg, Gif };

enum class PictureFault {
    None,
    NotAPicture,  // not a PNG, JPEG or GIF
    Unsupported,  // a kind of PNG, JPEG or GIF that is not shown
    CutShort,     // the file ends before what its headers promise
    Damaged,      // a check sum or a structure that is wrong
    TooLarge,     // past the limits above
};

struct PictureCheck {
    PictureFault fault = PictureFault::NotAPicture;
    long long width = 0, height = 0;  // pixels, when whole
    const char* detail = "";          // for a fault: what is wrong, in a few words
};

inline constexpr long long kLargestPictureFile = 32LL << 20;

// The kind the file's first 8 bytes show.
PictureKind PictureKindOf(std::string_view head);

// bytes: the whole file; fileSize: its size.
PictureCheck CheckPicture(std::string_view bytes, long long fileSize);

}  // namespace lorv
