#pragma once
// Whether a PNG, JPEG or GIF file holds a picture the launcher can show, and
// how large it is, judged from its bytes alone, as bitmap_header.h judges a BMP.
// logo_image.h asks both; the programs ask it.
//
// PNG: the signature, then chunks up to IEND, each inside the file. IHDR first:
//   width and height above 0, a bit depth its colour type allows, compression
//   and filter method 0, interlace 0 or 1. A palette picture has PLTE before its
//   first IDAT; the IDAT chunks stand one after another, at least one; no
//   critical chunk other than these four. A critical chunk must pass its CRC; an
//   ancillary one that fails it is left out, as decoders leave it, with a
//   warning. Bytes after IEND are not looked at.
// JPEG: SOI, then segments inside the file up to EOI: one frame of Huffman
//   coding (baseline, extended or progressive), 8-bit samples, grey, colour or
//   CMYK (1, 3 or 4 components, an Adobe segment telling CMYK from YCCK),
//   sampling factors 1 to 4 and no more than 10 blocks to an interleaved unit,
//   Huffman tables whose codes fit their lengths, a quantisation table, then at
//   least one scan of the frame's components, each naming tables defined before
//   it; a progressive scan's spectral selection and approximation within what
//   that coding allows. Stray bytes before a marker are skipped, as decoders
//   skip them, with a warning. An Exif orientation turns the picture before its
//   size is taken. Arithmetic, lossless and hierarchical coding and 12-bit
//   samples are refused.
// GIF: "GIF87a" or "GIF89a", the screen's width and height (the picture's
//   size), then colour tables, extensions and at least one image, each of
//   sub-blocks inside the file, up to the trailer. The first image is shown at
//   its place on the screen, the rest of the screen transparent; it needs a
//   colour table, its own or the global one.
// No picture of more than kMaxLogoPixels is shown, nor a file over
// kLargestPictureFile bytes.
#include "menu/bitmap_header.h"

#include <cstddef>
#include <cstdint>
#include <string>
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

enum class PictureNote : unsigned char {
    None,
    BogusHuffmanTable,
    ChunkCrc,
    ChunkBetweenIdat,
    ChunkName,
    MarkerOutOfPlace,
    ProgressiveScanOutOfRange,
    ScanBeforeFrame,
    ScanBeforeQuantisation,
    ScanHeaderLength,
    UndefinedHuffmanTable,
    UnknownScanComponent,
    SegmentLength,
    AncillaryChunkCrc,
    CodeSize,
    ImageSizeZero,
    NoIhdrFirst,
    EndsBeforeIend,
    EndsBeforeEoi,
    EndsBeforeScan,
    EndsBeforeTrailer,
    EndsInsideChunk,
    SecondFrame,
    TooManyPixels,
    UnknownBlock,
    UnknownCriticalChunk,
    NoImage,
    NoIdat,
    ComponentCount,
    Arithmetic,
    Hierarchical,
    Lossless,
    IhdrFormat,
    FileTooLarge,
    NoColourTable,
    FrameTooShort,
    FrameLength,
    PaletteAfterPixels,
    SampleBits,
    SamplingFactors,
    ScreenSizeZero,
    SizeZero,
    StrayBytes,
};

// "a chunk fails its CRC check": a fault or warning in a few words.
const char* PictureNoteText(PictureNote note);

struct PictureCheck {
    PictureFault fault = PictureFault::NotAPicture;
    long long width = 0, height = 0;  // pixels, when whole
    PictureNote detail = PictureNote::None;   // for a fault: what is wrong
    PictureNote warning = PictureNote::None;  // shown, but a part decoders leave out was found
    // For the decoder, when whole: the picture PictureToDecode's bytes hold is
    // decodedWidth x decodedHeight; it is turned by the Exif orientation (1 to
    // 8: 6 turns it a quarter clockwise) and put at placeX, placeY of the
    // width x height picture shown.
    int decodedWidth = 0, decodedHeight = 0, placeX = 0, placeY = 0;
    int orientation = 1;
    bool cmyk = false, invertedInk = false;  // a JPEG of four inks; Adobe's stores them inverted
};

inline constexpr long long kLargestPictureFile = 32LL << 20;

// The kind the file's first 8 bytes show.
PictureKind PictureKindOf(std::string_view head);

// bytes: the whole file; fileSize: its size.
PictureCheck CheckPicture(std::string_view bytes, long long fileSize);

// The bytes to hand the decoder for a picture CheckPicture shows: the file less
// what decoders leave out (a JPEG's stray bytes, a PNG's ancillary chunks that
// fail their CRC), a four-ink JPEG's components given the ids that tell CMYK
// from YCCK as its Adobe segment does, and of a GIF its first image alone, at
// the corner of a screen of its own size, so that every decoder sees the same
// one picture.
std::string PictureToDecode(std::string_view bytes);

// One pixel of a CMYK JPEG as red, green and blue (0xRRGGBB).
std::uint32_t InkToRgb(std::uint32_t c, std::uint32_t m, std::uint32_t y, std::uint32_t k, bool inverted);

}  // namespace lorv
