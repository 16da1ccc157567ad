/*
 * Feeds pictures built in memory to the logo check and compares its verdict, size, fault and
 * wording with what each case expects. The cases sit in tables, and a parameterised test runs once
 * per entry. Valid files are also cut at every shorter length, while faulty ones are mainly made
 * by changing a few bytes of a valid file at offsets its format fixes. For picture variants the
 * bytes meant for the decoder are checked a second time and must agree with the first check.
 * Separate tests cover ink colours, the file size limit and the sharper twin of a logo.
 */
#include "menu/logo_image.h"

#include "tests/checker/picture_variants.h"
#include "tests/checker/sample_files.h"
#include "tests/pictures/picture_encoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lorv {
namespace {

using pictures::Rgba;

// Gives the colour of one pixel: red above green for x below 16, blue from 16 on. Alpha differs
// from opaque in the blue part alone, 0 in rows 0 to 7 and 128 below, so a picture needs more than
// 16 columns to hold a transparent pixel.
Rgba Quadrants(int x, int y) {
    return x < 16 ? (y < 8 ? Rgba{200, 30, 30} : Rgba{30, 200, 30}) : Rgba{30, 30, 200, static_cast<std::uint8_t>(y < 8 ? 0 : 128)};
}

struct WholeCase {
    const char* name;
    // A function and not the bytes, so the picture is built when its test asks for it.
    std::function<std::string()> bytes;
    PictureKind kind;
    long long width, height;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }

std::vector<WholeCase> WholeCases() {
    return {
        {"PngWithAlpha", [] { return pictures::Png(37, 21, Quadrants); }, PictureKind::Png, 37, 21},
        {"PngOpaque", [] { return pictures::Png(3, 300, Quadrants, false); }, PictureKind::Png, 3, 300},
        {"Jpeg", [] { return pictures::Jpeg(40, 24, Quadrants); }, PictureKind::Jpeg, 40, 24},
        {"JpegOddSize", [] { return pictures::Jpeg(13, 3, Quadrants); }, PictureKind::Jpeg, 13, 3},
        {"Gif", [] { return pictures::Gif(33, 17, Quadrants); }, PictureKind::Gif, 33, 17},
        {"GifTransparent",
         [] {
             // Equals what Quadrants gives for x from 16 on in rows 0 to 7. The picture is 2 rows
             // high, so its columns 16 to 299 all have this colour.
             const Rgba see{30, 30, 200, 0};
             return pictures::Gif(300, 2, Quadrants, &see);
         },
         PictureKind::Gif, 300, 2},
        {"Bmp", [] { return samples::Bitmap(7, 5); }, PictureKind::Bmp, 7, 5},
    };
}

class WholePicture : public testing::TestWithParam<WholeCase> {};

// Each kind is told by its bytes and takes its own size; no shorter copy of the
// file is whole, wherever it is cut.
TEST_P(WholePicture, HasItsSizeAndNoCutCopyIsWhole) {
    const std::string file = GetParam().bytes();
    // The size is passed apart from the bytes because a caller may hold no more than the start of
    // a file.
    const LogoImage c = InspectLogo(file, file.size());
    ASSERT_TRUE(c.Shown()) << DescribeLogoFault(c);
    // A BMP is judged from its head alone, while the other kinds must be read to their last byte
    // to be found whole.
    EXPECT_EQ(LogoBytesNeeded(file, file.size()), c.kind == PictureKind::Bmp ? kLogoHeadBytes : file.size());
    EXPECT_EQ(c.kind, GetParam().kind);
    EXPECT_EQ(c.width, GetParam().width);
    EXPECT_EQ(c.height, GetParam().height);
    for (size_t n = 0; n < file.size(); ++n) {
        const std::string cut = file.substr(0, n);
        // Passing n as the size too makes the cut copy look like a complete file of n bytes, not
        // like a file read in part.
        const LogoImage short_ = InspectLogo(cut, n);
        ASSERT_FALSE(short_.Shown()) << "cut at " << n;
        // Below 8 bytes, the length of the PNG signature, the fault may be another one; it is
        // enough that the picture is refused. From 8 bytes on it must be CutShort.
        if (n >= 8) {
            EXPECT_EQ(short_.fault, LogoFault::CutShort) << "cut at " << n << ": " << DescribeLogoFault(short_);
        }
    }
}

// The name generator puts the case's name into the test's name, so names must be unique and hold
// letters, digits or underscores alone.
INSTANTIATE_TEST_SUITE_P(Picture, WholePicture, testing::ValuesIn(WholeCases()),
                         [](const testing::TestParamInfo<WholeCase>& i) { return i.param.name; });

// A PNG chunk changed after it was written, its CRC put right again.
std::string WithChunk(std::string png, const std::string& type, const std::function<void(std::string&)>& change) {
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so the chunk starts 4
    // bytes before its type. The type must occur in the file: find's result is used unchecked. For
    // IHDR, found at 12 after the 8-byte signature, this gives 8.
    const size_t at = png.find(type) - 4;
    // The length is big-endian. The casts keep a byte of 0x80 or more from turning negative where
    // char is signed.
    const size_t length = static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
                          static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]);
    // In IHDR the data holds the width in bytes 0 to 3, the height in 4 to 7, then bit depth at 8,
    // colour type at 9 and interlace method at 12. Setting bytes 1 and 5 to 1 thus turns 4 x 4
    // into 65540 x 65540.
    std::string body = png.substr(at + 8, length);
    change(body);
    // The old chunk takes 12 bytes beside its data. With IHDR at 8 and 13 bytes of data, the rest
    // of the file resumes at 33.
    return png.substr(0, at) + pictures::PngChunk(type, body) + png.substr(at + 12 + length);
}

// Renames the first segment with the marker given and leaves its length and content as they are,
// so the marker is all that differs from a valid file.
std::string JpegWithMarker(unsigned char from, unsigned char to) {
    std::string j = pictures::Jpeg(16, 16, Quadrants);
    j[j.find(std::string("\xFF") + static_cast<char>(from)) + 1] = static_cast<char>(to);
    return j;
}

struct FaultCase {
    const char* name;
    std::function<std::string()> bytes;
    LogoFault fault;
    // The whole sentence shown for the fault, compared word for word; empty where the picture is
    // accepted.
    std::string described;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

std::vector<FaultCase> FaultCases() {
    const auto png = [] { return pictures::Png(4, 4, Quadrants); };
    return {
        {"Text", [] { return std::string("This is not a picture.\r\n"); }, LogoFault::NotAPicture,
         "is not a picture the launcher shows (BMP, PNG, JPEG or GIF)"},
        {"PngByteChanged",
         [&] {
             std::string p = png();
             // Four bytes of type and four of data lie before the changed byte. The CRC is left
             // alone, so it no longer fits; WithChunk would have renewed it.
             p[p.find("IDAT") + 8] ^= 1;
             return p;
         },
         LogoFault::Damaged, "is a PNG picture that is damaged: a chunk fails its CRC check"},
        {"PngSixteenBitPalette", [&] { return WithChunk(png(), "IHDR", [](std::string& b) { b[8] = 16, b[9] = 3; }); },
         LogoFault::NotShown,
         "is a PNG picture of a kind the launcher cannot show: its IHDR chunk names a format PNG does not have"},
        // Adam7 (1) is the last interlace method PNG has.
        {"PngInterlaceAdam7IsRead", [&] { return WithChunk(png(), "IHDR", [](std::string& b) { b[12] = 1; }); },
         LogoFault::None, ""},
        {"PngInterlaceMethodTwo", [&] { return WithChunk(png(), "IHDR", [](std::string& b) { b[12] = 2; }); },
         LogoFault::NotShown,
         "is a PNG picture of a kind the launcher cannot show: its IHDR chunk names a format PNG does not have"},
        {"PngPaletteWithoutPlte", [&] { return WithChunk(png(), "IHDR", [](std::string& b) { b[8] = 8, b[9] = 3; }); },
         LogoFault::Damaged, "is a PNG picture that is damaged: its palette (PLTE) does not come before its pixels"},
        {"PngUnknownCriticalChunk",
         [&] {
             // A capital first letter marks a chunk as critical: a reader that does not know it
             // must not show the picture. The 4 taken off puts the new chunk before IEND's length
             // field, not between length and type.
             std::string p = png();
             return p.insert(p.find("IEND") - 4, pictures::PngChunk("ZZZZ", "x"));
         },
         LogoFault::NotShown,
         "is a PNG picture of a kind the launcher cannot show: it holds a critical chunk that the launcher cannot read"},
        {"PngUnknownAncillaryChunkIsRead",
         [&] {
             // The small first letter makes this chunk ancillary, so a reader may pass over it.
             // Apart from the type it is the same insertion as above.
             std::string p = png();
             return p.insert(p.find("IEND") - 4, pictures::PngChunk("zzZz", "x"));
         },
         LogoFault::None, ""},
        {"PngTooLarge", [&] { return WithChunk(png(), "IHDR", [](std::string& b) { b[1] = 1, b[5] = 1; }); },
         LogoFault::NotShown, "is a PNG picture of a kind the launcher cannot show: it has more than 16 million pixels"},
        {"JpegArithmetic", [] { return JpegWithMarker(0xC0, 0xC9); }, LogoFault::NotShown,
         "is a JPEG picture of a kind the launcher cannot show: it is of arithmetic coding, which the launcher cannot show"},
        {"JpegLossless", [] { return JpegWithMarker(0xC0, 0xC3); }, LogoFault::NotShown,
         "is a JPEG picture of a kind the launcher cannot show: it is of lossless coding, which the launcher cannot show"},
        {"JpegTwelveBit",
         [] {
             std::string j = pictures::Jpeg(16, 16, Quadrants);
             // The sample precision follows the 2-byte marker and the 2-byte segment length, hence
             // offset 4.
             j[j.find("\xFF\xC0") + 4] = 12;
             return j;
         },
         LogoFault::NotShown,
         "is a JPEG picture of a kind the launcher cannot show: its samples are not of 8 bits"},
        {"JpegScanBeforeFrame",
         [] {
             std::string j = pictures::Jpeg(16, 16, Quadrants);
             // The segment keeps its length, so a reader can step over it as it does over other
             // application data and then meets the scan with no frame known.
             j[j.find("\xFF\xC0") + 1] = '\xE1';  // the frame header made an application segment
             return j;
         },
         LogoFault::Damaged, "is a JPEG picture that is damaged: a scan comes before its frame header"},
        {"JpegWithoutQuantisationTable",
         [] {
             std::string j = pictures::Jpeg(16, 16, Quadrants);
             j[j.find("\xFF\xDB") + 1] = '\xE2';  // the table made an application segment
             return j;
         },
         LogoFault::Damaged, "is a JPEG picture that is damaged: a scan comes before its quantisation table"},
        {"GifCodeSizeOne",
         [] {
             std::string g = pictures::Gif(4, 4, Quadrants);
             // An image descriptor takes 10 bytes from its 0x2C, and with no local colour table
             // the code size comes next. The search relies on no earlier byte, in the header or
             // the colour table, being 0x2C.
             g[g.find('\x2C') + 10] = 1;
             return g;
         },
         LogoFault::Damaged, "is a GIF picture that is damaged: an image's code size is out of range"},
        {"GifNoImage", [] { return pictures::Gif(4, 4, Quadrants).substr(0, 13 + 768) + "\x3B"; },
         LogoFault::Damaged, "is a GIF picture that is damaged: it holds no image"},
        {"BmpCut", [] { return samples::Bitmap(30, 30).substr(0, 500); }, LogoFault::CutShort,
         "is cut short: it ends before the pixels its header promises"},
    };
}

class PictureFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(PictureFaults, NameTheirCause) {
    const std::string file = GetParam().bytes();
    const LogoImage c = InspectLogo(file, file.size());
    EXPECT_EQ(c.fault, GetParam().fault);
    EXPECT_EQ(DescribeLogoFault(c), GetParam().described);
    if (!c.Shown()) {
        // A refused picture must carry no size, so a caller cannot lay out a window by it.
        EXPECT_EQ(c.width + c.height, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Picture, PictureFaults, testing::ValuesIn(FaultCases()),
                         [](const testing::TestParamInfo<FaultCase>& i) { return i.param.name; });

class Variant : public testing::TestWithParam<samples::PictureVariant> {};

// The rule shows each variant at the size it is shown at, or refuses it; what it
// hands the decoder of one it shows is a picture of the decoded size, with
// nothing left in it to skip, and in the same place of the picture shown.
TEST_P(Variant, IsShownAtItsSizeOrRefused) {
    const samples::PictureVariant& v = GetParam();
    const LogoImage logo = InspectLogo(v.bytes, v.bytes.size());
    // Stops here on a wrong verdict, since the checks below differ for shown and refused variants.
    ASSERT_EQ(logo.Shown(), v.shown) << DescribeLogoFault(logo);
    if (!v.shown) {
        EXPECT_NE(DescribeLogoFault(logo), "");
        return;
    }
    EXPECT_EQ(logo.width, v.width);
    EXPECT_EQ(logo.height, v.height);
    EXPECT_EQ(logo.picture.warning != PictureNote::None, v.warned) << PictureNoteText(logo.picture.warning);
    const PictureCheck& p = logo.picture;
    // Orientations 5 to 8 swap the sides: a 40 x 24 picture is shown 24 wide and 40 high. Place
    // and logo size are measured as shown, the decoded size as stored, so the two must be swapped
    // before they are compared.
    const bool turned = p.orientation >= 5;
    EXPECT_LE(p.placeX + (turned ? p.decodedHeight : p.decodedWidth), logo.width);
    EXPECT_LE(p.placeY + (turned ? p.decodedWidth : p.decodedHeight), logo.height);
    const std::string decoded = PictureToDecode(v.bytes);
    const PictureCheck again = CheckPicture(decoded, decoded.size());
    ASSERT_EQ(again.fault, PictureFault::None) << PictureNoteText(again.detail);
    EXPECT_EQ(again.warning, PictureNote::None);
    // The width as shown again follows the turn, so the bytes to decode must still carry the
    // orientation.
    EXPECT_EQ(again.width, turned ? p.decodedHeight : p.decodedWidth);
    EXPECT_EQ(again.decodedWidth, p.decodedWidth);
    EXPECT_EQ(again.decodedHeight, p.decodedHeight);
    // What lay before the decoded part is gone from these bytes, so nothing is left to offset.
    EXPECT_EQ(again.placeX + again.placeY, 0);
    // The ink flags must survive as well, or the same samples would be turned into other colours.
    EXPECT_EQ(again.cmyk, p.cmyk);
    EXPECT_EQ(again.invertedInk, p.invertedInk);
}

INSTANTIATE_TEST_SUITE_P(Picture, Variant, testing::ValuesIn(samples::PictureVariants()),
                         [](const testing::TestParamInfo<samples::PictureVariant>& i) { return i.param.name; });

TEST(Picture, OnlyTheFirstImageOfAGifIsDecoded) {
    std::string g;  // two images on a 40 x 40 screen
    // Looked up by name in the variant table; if no entry has that name, g stays empty.
    for (const samples::PictureVariant& v : samples::PictureVariants())
        if (v.name == "GifAnimationFirstImageOnePixel") g = v.bytes;
    ASSERT_EQ(InspectLogo(g, g.size()).picture.decodedWidth, 1);
    const std::string decoded = PictureToDecode(g);
    // Comes to the position of the last 0x2C plus 1: all that precedes the second image, and one
    // byte for the trailer. With 100 bytes and the last 0x2C at 60 that is 100 - 39 = 61. It needs
    // the second image's data to hold no 0x2C.
    EXPECT_EQ(decoded.size(), g.size() - (g.size() - 1 - g.rfind('\x2C')));
    // Bytes 6 to 9 are the screen's width and height, low byte first, so the 40 x 40 screen has
    // become 1 x 1. The explicit length keeps the zero bytes in the string.
    EXPECT_EQ(decoded.substr(6, 4), std::string("\1\0\1\0", 4));
}

TEST(Picture, InksMakeTheirColours) {
    // With inverted set, 255 means no ink and 0 full ink. Black at 128, not inverted, leaves 255 -
    // 128 = 127, or 0x7F, in each channel; inverted cyan at 128 leaves red at 0x80.
    struct Ink { std::uint32_t c, m, y, k; bool inverted; std::uint32_t rgb; } inks[] = {
        {0, 0, 0, 0, false, 0xFFFFFF},     {0, 255, 255, 0, false, 0xFF0000}, {0, 0, 0, 255, false, 0x000000},
        {0, 0, 0, 128, false, 0x7F7F7F},   {255, 0, 0, 255, true, 0xFF0000},  {255, 255, 255, 0, true, 0x000000},
        {128, 255, 255, 255, true, 0x80FFFF},
    };
    for (const Ink& i : inks) EXPECT_EQ(InkToRgb(i.c, i.m, i.y, i.k, i.inverted), i.rgb) << std::hex << i.rgb;
}

TEST(Picture, FileLargerThanTheLimitIsNotShown) {
    const std::string png = pictures::Png(4, 4, Quadrants);
    // The bytes are those of a small valid picture and the size alone is over the limit; the last
    // check shows the same bytes with their true size.
    EXPECT_EQ(InspectLogo(png, kLargestPictureFile + 1).fault, LogoFault::NotShown);
    EXPECT_EQ(LogoBytesNeeded(png, kLargestPictureFile + 1), kLogoHeadBytes) << "nothing past the head is read";
    EXPECT_TRUE(InspectLogo(png, png.size()).Shown());
}

TEST(SharperTwin, NameAndSize) {
    // The mark goes before the last dot of the file name, or at the end if there is none. A dot in
    // a folder's name, as in "art.v2", does not count.
    const std::pair<const char*, const char*> names[] = {
        {"logo.png", "logo@2x.png"},
        {"C:\\MENU\\logo.bmp", "C:\\MENU\\logo@2x.bmp"},
        {"logo", "logo@2x"},
        {"art.v2\\logo", "art.v2\\logo@2x"},
        {"logo.big.jpg", "logo.big@2x.jpg"},
    };
    for (const auto& [logo, twin] : names) EXPECT_EQ(SharperTwinName(logo), twin);

    const auto sized = [](long long w, long long h) {
        const std::string png = pictures::Png(static_cast<int>(w), static_cast<int>(h), Quadrants);
        return InspectLogo(png, png.size());
    };
    // A twin must be exactly twice as wide and twice as high. One pixel more on either side, the
    // same size, or a file that is no picture rules it out.
    EXPECT_TRUE(IsSharperTwin(sized(10, 5), sized(20, 10)));
    EXPECT_FALSE(IsSharperTwin(sized(10, 5), sized(21, 10)));
    EXPECT_FALSE(IsSharperTwin(sized(10, 5), sized(20, 11)));
    EXPECT_FALSE(IsSharperTwin(sized(10, 5), sized(10, 5)));
    EXPECT_FALSE(IsSharperTwin(sized(10, 5), InspectLogo("text", 4)));
}

}  // namespace
}  // namespace lorv
