#include "menu/picture_file.h"

#include "tests/checker/sample_files.h"
#include "tests/pictures/picture_encoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lorv {
namespace {

using pictures::Rgba;

Rgba Quadrants(int x, int y) {
    return x < 16 ? (y < 8 ? Rgba{200, 30, 30} : Rgba{30, 200, 30}) : Rgba{30, 30, 200, static_cast<std::uint8_t>(y < 8 ? 0 : 128)};
}

struct WholeCase {
    const char* name;
    std::function<std::string()> bytes;
    PictureKind kind;
    long long width, height;
};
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
    const PictureCheck c = CheckPicture(file, static_cast<long long>(file.size()));
    ASSERT_TRUE(c.Whole()) << DescribePictureFault(c);
    EXPECT_EQ(c.kind, GetParam().kind);
    EXPECT_EQ(c.width, GetParam().width);
    EXPECT_EQ(c.height, GetParam().height);
    for (size_t n = 0; n < file.size(); ++n) {
        const std::string cut = file.substr(0, n);
        const PictureCheck short_ = CheckPicture(cut, static_cast<long long>(n));
        ASSERT_FALSE(short_.Whole()) << "cut at " << n;
        if (n >= 8) {
            EXPECT_EQ(short_.fault, PictureFault::CutShort) << "cut at " << n << ": " << DescribePictureFault(short_);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Picture, WholePicture, testing::ValuesIn(WholeCases()),
                         [](const testing::TestParamInfo<WholeCase>& i) { return i.param.name; });

// A PNG chunk changed after it was written, its CRC put right again.
std::string WithChunk(std::string png, const std::string& type, const std::function<void(std::string&)>& change) {
    const size_t at = png.find(type) - 4;
    const size_t length = static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
                          static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]);
    std::string body = png.substr(at + 8, length);
    change(body);
    return png.substr(0, at) + pictures::PngChunk(type, body) + png.substr(at + 12 + length);
}

std::string JpegWithMarker(unsigned char from, unsigned char to) {
    std::string j = pictures::Jpeg(16, 16, Quadrants);
    j[j.find(std::string("\xFF") + static_cast<char>(from)) + 1] = static_cast<char>(to);
    return j;
}

struct FaultCase {
    const char* name;
    std::function<std::string()> bytes;
    PictureFault fault;
    std::string described;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

std::vector<FaultCase> FaultCases() {
    const auto png = [] { return pictures::Png(4, 4, Quadrants); };
    return {
        {"Text", [] { return std::string("This is not a picture.\r\n"); }, PictureFault::NotAPicture,
         "is not a picture the launcher shows (BMP, PNG, JPEG or GIF)"},
        {"PngByteChanged",
         [&] {
             std::string p = png();
             p[p.find("IDAT") + 8] ^= 1;
             return p;
         },
         PictureFault::Damaged, "is a PNG picture that is damaged: a chunk fails its CRC check"},
        {"PngSixteenBitPalette", [&] { return WithChunk(png(), "IHDR", [](std::string& b) { b[8] = 16, b[9] = 3; }); },
         PictureFault::Unsupported,
         "is a PNG picture of a kind the launcher cannot show: its IHDR chunk names a format PNG does not have"},
        {"PngPaletteWithoutPlte", [&] { return WithChunk(png(), "IHDR", [](std::string& b) { b[8] = 8, b[9] = 3; }); },
         PictureFault::Damaged, "is a PNG picture that is damaged: its palette (PLTE) does not come before its pixels"},
        {"PngUnknownCriticalChunk",
         [&] {
             std::string p = png();
             return p.insert(p.find("IEND") - 4, pictures::PngChunk("ZZZZ", "x"));
         },
         PictureFault::Unsupported,
         "is a PNG picture of a kind the launcher cannot show: it holds a critical chunk that the launcher cannot read"},
        {"PngUnknownAncillaryChunkIsRead",
         [&] {
             std::string p = png();
             return p.insert(p.find("IEND") - 4, pictures::PngChunk("zzZz", "x"));
         },
         PictureFault::None, ""},
        {"PngTooWide", [&] { return WithChunk(png(), "IHDR", [](std::string& b) { b[1] = 1; }); },
         PictureFault::TooLarge, "is a PNG picture too large to show: 65540 x 4 pixels is more than the launcher shows"},
        {"JpegArithmetic", [] { return JpegWithMarker(0xC0, 0xC9); }, PictureFault::Unsupported,
         "is a JPEG picture of a kind the launcher cannot show: it is of arithmetic coding, which the launcher cannot show"},
        {"JpegLossless", [] { return JpegWithMarker(0xC0, 0xC3); }, PictureFault::Unsupported,
         "is a JPEG picture of a kind the launcher cannot show: it is of lossless coding, which the launcher cannot show"},
        {"JpegTwelveBit",
         [] {
             std::string j = pictures::Jpeg(16, 16, Quadrants);
             j[j.find("\xFF\xC0") + 4] = 12;
             return j;
         },
         PictureFault::Unsupported,
         "is a JPEG picture of a kind the launcher cannot show: its samples are not of 8 bits"},
        {"JpegScanBeforeFrame",
         [] {
             std::string j = pictures::Jpeg(16, 16, Quadrants);
             j[j.find("\xFF\xC0") + 1] = '\xE1';  // the frame header made an application segment
             return j;
         },
         PictureFault::Damaged, "is a JPEG picture that is damaged: a scan comes before its frame header"},
        {"GifCodeSizeOne",
         [] {
             std::string g = pictures::Gif(4, 4, Quadrants);
             g[g.find('\x2C') + 10] = 1;
             return g;
         },
         PictureFault::Damaged, "is a GIF picture that is damaged: an image's code size is out of range"},
        {"GifNoImage", [] { return pictures::Gif(4, 4, Quadrants).substr(0, 13 + 768) + "\x3B"; },
         PictureFault::Damaged, "is a GIF picture that is damaged: it holds no image"},
        {"BmpCut", [] { return samples::Bitmap(30, 30).substr(0, 500); }, PictureFault::CutShort,
         "is cut short: it ends before the pixels its header promises"},
    };
}

class PictureFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(PictureFaults, NameTheirCause) {
    const std::string file = GetParam().bytes();
    const PictureCheck c = CheckPicture(file, static_cast<long long>(file.size()));
    EXPECT_EQ(c.fault, GetParam().fault);
    EXPECT_EQ(DescribePictureFault(c), GetParam().described);
    if (!c.Whole() && c.fault != PictureFault::TooLarge) {
        EXPECT_EQ(c.width + c.height, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Picture, PictureFaults, testing::ValuesIn(FaultCases()),
                         [](const testing::TestParamInfo<FaultCase>& i) { return i.param.name; });

TEST(Picture, FileLargerThanTheLimitIsTooLarge) {
    const std::string png = pictures::Png(4, 4, Quadrants);
    EXPECT_EQ(CheckPicture(png, kLargestPictureFile + 1).fault, PictureFault::TooLarge);
    EXPECT_TRUE(CheckPicture(png, static_cast<long long>(png.size())).Whole());
}

TEST(SharperTwin, NameAndSize) {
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
        return CheckPicture(png, static_cast<long long>(png.size()));
    };
    EXPECT_TRUE(IsSharperTwin(sized(10, 5), sized(20, 10)));
    EXPECT_FALSE(IsSharperTwin(sized(10, 5), sized(21, 10)));
    EXPECT_FALSE(IsSharperTwin(sized(10, 5), sized(20, 11)));
    EXPECT_FALSE(IsSharperTwin(sized(10, 5), sized(10, 5)));
    EXPECT_FALSE(IsSharperTwin(sized(10, 5), CheckPicture("text", 4)));
}

}  // namespace
}  // namespace lorv
