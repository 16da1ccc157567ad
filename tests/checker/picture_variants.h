#pragma once
// PNG, JPEG and GIF logos made here byte by byte, each with what the launcher
// shows of it: the size and a few pixels, or nothing (the missing-logo
// message). The native tests ask the logo rule and the checker; the Windows
// tests hand each file to the real launcher, the editor's preview and
// lorvcheck.exe.
//
// Most are one 16 x 8 picture, the left half red and the right half blue,
// changed where the variant says.
#include "tests/pictures/picture_encoders.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lorv::samples {

// A spot of the picture shown; kWindowColour stands for the window's own colour
// (a transparent pixel, or one outside a GIF's first image).
struct PictureSpot {
    int x, y;
    std::uint32_t rgb;  // 0xRRGGBB
};
constexpr std::uint32_t kWindowColour = 0xFFFFFFFF;

struct PictureVariant {
    std::string name;
    std::string bytes;
    bool shown = false;
    int width = 0, height = 0;        // as shown
    std::vector<PictureSpot> spots;   // when shown
    bool warned = false;              // lorvcheck warns of a part decoders leave out
};

namespace picture_detail {

using pictures::Rgba;
constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

inline Rgba Halves(int x, int y, int width) {
    (void)y;
    return x < width / 2 ? Rgba{255, 0, 0} : Rgba{0, 0, 255};
}
inline pictures::PixelFn HalvesOf(int width) {
    return [width](int x, int y) { return Halves(x, y, width); };
}
inline const std::vector<PictureSpot>& HalvesSpots() {
    static const std::vector<PictureSpot> spots = {{0, 0, kRed}, {7, 7, kRed}, {8, 0, kBlue}, {15, 7, kBlue}};
    return spots;
}

inline std::size_t Find(const std::string& s, const std::string& what, std::size_t from = 0) {
    return s.find(what, from);
}

// The PNG with its one IDAT chunk split in two, 'between' standing between them.
inline std::string SplitIdat(const std::string& png, const std::string& between) {
    const std::size_t at = Find(png, "IDAT") - 4;
    const std::size_t length = static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]);
    const std::string data = png.substr(at + 8, length);
    return png.substr(0, at) + pictures::PngChunk("IDAT", data.substr(0, length / 2)) + between +
           pictures::PngChunk("IDAT", data.substr(length / 2)) + png.substr(at + 12 + length);
}

inline std::string BeforeIdat(std::string png, const std::string& chunk) {
    return png.insert(Find(png, "IDAT") - 4, chunk);
}

inline std::string WithBadCrc(std::string chunk) {
    chunk.back() = static_cast<char>(chunk.back() ^ 0x55);
    return chunk;
}

inline std::string Changed(std::string s, std::size_t at, char to) {
    s[at] = to;
    return s;
}

// The JPEG with its frame's four components, and its one scan's, named ids.
inline std::string WithComponentIds(std::string jpeg, const char* ids) {
    const std::size_t frame = Find(jpeg, "\xFF\xC0"), scan = Find(jpeg, "\xFF\xDA");
    for (int c = 0; c < 4; ++c) jpeg[frame + 10 + 3 * c] = jpeg[scan + 5 + 2 * c] = ids[c];
    return jpeg;
}

// A GIF's image block, from its descriptor to the end of its data.
inline std::string ImageBlock(const std::string& gif) {
    const std::size_t at = gif.find('\x2C', 13 + 768);
    return gif.substr(at, gif.size() - 1 - at);
}

inline std::string PlacedOnScreen(const std::string& gif, unsigned screenWidth, unsigned screenHeight, unsigned left,
                                  unsigned top) {
    std::string g = gif;
    g[6] = static_cast<char>(screenWidth), g[7] = static_cast<char>(screenWidth >> 8);
    g[8] = static_cast<char>(screenHeight), g[9] = static_cast<char>(screenHeight >> 8);
    const std::size_t at = g.find('\x2C', 13 + 768);
    g[at + 1] = static_cast<char>(left), g[at + 3] = static_cast<char>(top);
    return g;
}

// The GIF with its global colour table taken out, and so no table at all.
inline std::string WithoutColourTable(std::string gif, const char* version) {
    gif.replace(0, 6, version);
    gif[10] = 0;
    return gif.erase(13, 768);
}

}  // namespace picture_detail

inline std::vector<PictureVariant> PictureVariants() {
    using namespace picture_detail;
    using pictures::Inks;
    const std::string png = pictures::Png(16, 8, HalvesOf(16));
    const std::string jpeg = pictures::Jpeg(16, 8, HalvesOf(16));
    const std::string gif = pictures::Gif(16, 8, HalvesOf(16));
    const std::size_t frame = Find(jpeg, "\xFF\xC0"), dht = Find(jpeg, "\xFF\xC4"), scan = Find(jpeg, "\xFF\xDA");
    const auto shown = [](std::string name, std::string bytes, int w = 16, int h = 8,
                          std::vector<PictureSpot> spots = HalvesSpots(), bool warned = false) {
        return PictureVariant{std::move(name), std::move(bytes), true, w, h, std::move(spots), warned};
    };
    const auto refused = [](std::string name, std::string bytes) {
        return PictureVariant{std::move(name), std::move(bytes), false, 0, 0, {}, false};
    };
    const Rgba blue{0, 0, 255};
    return {
        shown("Png", png),
        refused("PngAncillaryChunkBetweenIdatChunks", SplitIdat(png, pictures::PngChunk("tEXt", "Note\0x"))),
        shown("PngIccpFailsItsCrc", BeforeIdat(png, WithBadCrc(pictures::PngChunk("iCCP", "profile\0\0x"))), 16, 8,
              HalvesSpots(), true),
        shown("PngClliFailsItsCrc", BeforeIdat(png, WithBadCrc(pictures::PngChunk("cLLI", std::string(8, '\1')))), 16,
              8, HalvesSpots(), true),
        refused("PngIdatFailsItsCrc", WithBadCrc(png.substr(0, Find(png, "IEND") - 4)) + png.substr(Find(png, "IEND") - 4)),
        shown("Jpeg", jpeg),
        shown("JpegProgressive", pictures::JpegOf(16, 8, 3, [](int x, int y) { return pictures::YCbCr(Halves(x, y, 16)); },
                                                  "", true)),
        // Progressive, its one scan of all coefficients at once.
        refused("JpegProgressiveScanOutOfRange", Changed(jpeg, frame + 1, '\xC2')),
        // Three codes of one bit.
        refused("JpegBogusHuffmanTable", Changed(jpeg, dht + 5, 3)),
        refused("JpegScanNamesAnUndefinedHuffmanTable", Changed(jpeg, scan + 6, '\x11')),
        refused("JpegSampling14x5", Changed(jpeg, frame + 11, '\xE5')),
        // The encoder's component ids are 1 to 4, which some decoders take for
        // YCCK whatever the Adobe segment says; "CMYK" they take for CMYK.
        shown("JpegCmyk", pictures::CmykJpeg(16, 8, HalvesOf(16), Inks::Plain)),
        shown("JpegAdobeCmyk", pictures::CmykJpeg(16, 8, HalvesOf(16), Inks::Adobe)),
        shown("JpegYcck", pictures::CmykJpeg(16, 8, HalvesOf(16), Inks::Ycck)),
        shown("JpegYcckWithCmykIds", WithComponentIds(pictures::CmykJpeg(16, 8, HalvesOf(16), Inks::Ycck), "CMYK")),
        shown("JpegStrayBytesBeforeAMarker", std::string(jpeg).insert(dht, "\x00\x12\x34", 3), 16, 8, HalvesSpots(),
              true),
        // A phone's portrait photo, stored on its side: turned a quarter clockwise.
        shown("JpegExifOrientation6", std::string(jpeg).insert(2, pictures::ExifOrientation(6)), 8, 16,
              {{0, 0, kRed}, {7, 7, kRed}, {0, 8, kBlue}, {7, 15, kBlue}}),
        shown("JpegExifOrientation3LittleEndian", std::string(jpeg).insert(2, pictures::ExifOrientation(3, true)), 16,
              8, {{0, 0, kBlue}, {7, 7, kBlue}, {8, 0, kRed}, {15, 7, kRed}}),
        shown("Gif", gif),
        // What an image program's animation optimiser writes: a first image of 1 x 1.
        shown("GifAnimationFirstImageOnePixel",
              [] {
                  const std::string one = pictures::Gif(1, 1, [](int, int) { return Rgba{255, 0, 0}; });
                  const std::string g = PlacedOnScreen(one, 40, 40, 0, 0);
                  std::string second = ImageBlock(one);
                  second[1] = second[3] = 39;  // at the far corner
                  return g.substr(0, g.size() - 1) + second + '\x3B';
              }(),
              40, 40, {{0, 0, kRed}, {1, 1, kWindowColour}, {39, 39, kWindowColour}}),
        shown("GifFirstImageInsideItsScreen", PlacedOnScreen(pictures::Gif(8, 4, HalvesOf(8)), 16, 8, 4, 2), 16, 8,
              {{0, 0, kWindowColour}, {4, 2, kRed}, {7, 5, kRed}, {8, 2, kBlue}, {11, 5, kBlue}, {15, 7, kWindowColour},
               {12, 2, kWindowColour}}),
        shown("GifTransparentHalf", pictures::Gif(16, 8, HalvesOf(16), &blue), 16, 8,
              {{0, 0, kRed}, {7, 7, kRed}, {8, 0, kWindowColour}, {15, 7, kWindowColour}}),
        refused("Gif87aWithoutColourTable1x1",
                WithoutColourTable(pictures::Gif(1, 1, [](int, int) { return Rgba{}; }), "GIF87a")),
        refused("GifWithoutColourTable2x2", WithoutColourTable(pictures::Gif(2, 2, HalvesOf(2)), "GIF89a")),
    };
}

}  // namespace lorv::samples
