#pragma once
// Whether a logo file holds a picture the launcher can show, of which kind and
// how large, judged from its bytes alone. The launcher, the editor's preview and
// the checker all take this answer before a picture is decoded, so a file that
// one of them refuses the others refuse too. The kind is told by the bytes, not
// by the name: a PNG picture saved as logo.bmp shows.
//
// BMP: the header check of bitmap_header.h. The first kPictureHeadBytes of the
//   file and its size are enough.
// PNG: the signature, then chunks up to IEND, each inside the file with a right
//   CRC. IHDR first: width and height above 0, a bit depth its colour type
//   allows, compression and filter method 0, interlace 0 or 1. A palette picture
//   has PLTE before its first IDAT; there is at least one IDAT; no critical chunk
//   other than these four. Bytes after IEND are not looked at.
// JPEG: SOI, then segments inside the file up to EOI: one frame of Huffman
//   coding (baseline, extended or progressive), 8-bit samples, grey or colour
//   (1 or 3 components), then at least one scan. Arithmetic, lossless and
//   hierarchical coding, 12-bit samples and CMYK pictures are refused.
// GIF: "GIF87a" or "GIF89a", the screen's width and height (the picture's
//   size), then colour tables, extensions and at least one image, each of
//   sub-blocks inside the file, up to the trailer.
// PNG, JPEG and GIF pictures are at most kLargestPictureSide pixels on a side and
// kLargestPicturePixels in all, and their files at most kLargestPictureFile bytes.
#include "menu/bitmap_header.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lorv {

enum class PictureKind { Unknown, Bmp, Png, Jpeg, Gif };

enum class PictureFault {
    None,
    NotAPicture,  // none of the four kinds
    Unsupported,  // a kind of BMP, PNG, JPEG or GIF that is not shown
    CutShort,     // the file ends before what its headers promise
    Damaged,      // a check sum or a structure that is wrong
    TooLarge,     // past the limits above
};

struct PictureCheck {
    PictureKind kind = PictureKind::Unknown;
    PictureFault fault = PictureFault::NotAPicture;
    long long width = 0, height = 0;  // pixels; 0 unless whole or too large
    const char* detail = "";          // for a fault of PNG, JPEG or GIF: what is wrong, in a few words
    bool Whole() const { return fault == PictureFault::None; }
};

// Enough of the start of a file to tell its kind, and all that a BMP needs.
inline constexpr std::size_t kPictureHeadBytes = kBitmapHeadBytes;
inline constexpr long long kLargestPictureSide = 16384;
inline constexpr long long kLargestPicturePixels = 16LL << 20;
inline constexpr long long kLargestPictureFile = 32LL << 20;

PictureKind PictureKindOf(std::string_view head);

// bytes: the whole file; for a BMP its first kPictureHeadBytes are enough.
// fileSize: the file's size in bytes.
PictureCheck CheckPicture(std::string_view bytes, long long fileSize);

// What is wrong with a picture that is not whole, to follow its file name:
// "is not a picture the launcher shows (...)", "is a PNG picture cut short: ...".
std::string DescribePictureFault(const PictureCheck& check);

// The sharper copy of a logo for displays above 100 %: "logo@2x.png" beside
// "logo.png", "@2x" put before the extension of the name.
std::string SharperTwinName(const std::string& logoPath);

// A sharper copy is used only when both pictures are whole and it is exactly
// twice the logo's width and height.
bool IsSharperTwin(const PictureCheck& logo, const PictureCheck& twin);

}  // namespace lorv
