#include "menu/bitmap_header.h"
#include "menu/logo_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace lorv {
namespace {

void Put(std::string& s, size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

struct Header {
    std::uint32_t infoSize = 40;
    std::int32_t width = 2, height = 2;
    int bits = 24;
    std::uint32_t compression = 0, imageSize = 0, colours = 0, pixelOffset = 0;
    std::uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};  // bit fields: red, green, blue
};

// The first bytes of a bitmap file with these headers.
std::string Head(const Header& h) {
    std::string s(kBitmapHeadBytes, '\0');
    s[0] = 'B', s[1] = 'M';
    Put(s, 10, h.pixelOffset, 4);
    Put(s, 14, h.infoSize, 4);
    if (h.infoSize == 12) {
        Put(s, 18, static_cast<std::uint32_t>(h.width), 2);
        Put(s, 20, static_cast<std::uint32_t>(h.height), 2);
        Put(s, 22, 1, 2);
        Put(s, 24, static_cast<std::uint32_t>(h.bits), 2);
        return s;
    }
    Put(s, 18, static_cast<std::uint32_t>(h.width), 4);
    Put(s, 22, static_cast<std::uint32_t>(h.height), 4);
    Put(s, 26, 1, 2);
    Put(s, 28, static_cast<std::uint32_t>(h.bits), 2);
    Put(s, 30, h.compression, 4);
    Put(s, 34, h.imageSize, 4);
    Put(s, 46, h.colours, 4);
    // A 40-byte header's masks follow it; the larger headers hold them.
    if (h.compression == 3 && h.infoSize >= 40)
        for (int i = 0; i < 3; ++i) Put(s, 54 + 4 * i, h.masks[i], 4);
    return s;
}

struct WholeCase {
    const char* name;
    Header header;
    long long smallestWhole;  // the file size that just holds every pixel
};

class WholeBitmap : public testing::TestWithParam<WholeCase> {};

// A file of exactly the size the headers need is whole; one byte less is cut short.
TEST_P(WholeBitmap, NeedsEveryByteItsHeadersPromise) {
    const WholeCase& c = GetParam();
    const std::string head = Head(c.header);
    EXPECT_EQ(CheckBitmapHeader(head, c.smallestWhole), BitmapHeader::Whole);
    EXPECT_EQ(CheckBitmapHeader(head, c.smallestWhole + 1000), BitmapHeader::Whole);
    EXPECT_EQ(CheckBitmapHeader(head, c.smallestWhole - 1), BitmapHeader::CutShort);
}

INSTANTIATE_TEST_SUITE_P(Bitmap, WholeBitmap, testing::Values(
    // Rows of 2 * 3 bytes padded to 8.
    WholeCase{"TrueColour", {}, 54 + 16},
    WholeCase{"TopDown", {40, 2, -2, 24}, 54 + 16},
    // A full table of 256 entries of 4 bytes, then 4-byte rows.
    WholeCase{"EightBitFullTable", {40, 3, 2, 8}, 54 + 1024 + 8},
    WholeCase{"EightBitCountedTable", {40, 3, 2, 8, 0, 0, 2}, 54 + 8 + 8},
    // Core header: table entries of 3 bytes.
    WholeCase{"CoreOneBit", {12, 8, 8, 1}, 14 + 12 + 6 + 32},
    WholeCase{"BitFieldsMasksAfterHeader", {40, 2, 2, 32, 3}, 54 + 12 + 16},
    // A version 4 header holds its masks itself.
    WholeCase{"BitFieldsMasksInHeader", {108, 2, 2, 32, 3}, 14 + 108 + 16},
    WholeCase{"PixelsAtFurtherOffset", {40, 2, 2, 24, 0, 0, 0, 200}, 200 + 16},
    WholeCase{"RunLengthEight", {40, 100, 100, 8, 1, 500, 0}, 54 + 1024 + 500},
    WholeCase{"RunLengthFour", {40, 100, 100, 4, 2, 300, 0}, 54 + 64 + 300}),
    [](const testing::TestParamInfo<WholeCase>& i) { return std::string(i.param.name); });

struct RefusedCase {
    const char* name;
    std::string head;
    long long fileSize;
    BitmapHeader verdict;
};

class RefusedBitmap : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedBitmap, SaysWhy) {
    const RefusedCase& c = GetParam();
    EXPECT_EQ(CheckBitmapHeader(c.head, c.fileSize), c.verdict);
}

constexpr long long kPlenty = 1LL << 40;

INSTANTIATE_TEST_SUITE_P(Bitmap, RefusedBitmap, testing::Values(
    RefusedCase{"Empty", "", 0, BitmapHeader::NotABitmap},
    RefusedCase{"Text", "This is not a picture.\r\n", 24, BitmapHeader::NotABitmap},
    RefusedCase{"OnlyTheMagic", "BM", 2, BitmapHeader::CutShort},
    RefusedCase{"InfoHeaderCutOff", Head({}).substr(0, 40), 40, BitmapHeader::CutShort},
    RefusedCase{"UnknownHeaderSize", Head({20}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"NoWidth", Head({40, 0, 2}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"NoHeight", Head({40, 2, 0}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"NoBits", Head({40, 2, 2, 0}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"ThirtyThreeBits", Head({40, 2, 2, 33}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"CompressedAsJpeg", Head({40, 2, 2, 24, 4, 100}), kPlenty, BitmapHeader::Unreadable},
    // Without an image size, run-length pixels take the rest of the file, of which there is none.
    RefusedCase{"RunLengthWithoutPixels", Head({40, 2, 2, 8, 1, 0}), 54 + 1024, BitmapHeader::CutShort},
    // Kinds Windows' own loader turns down or shows wrong.
    RefusedCase{"TwoBits", Head({40, 2, 2, 2}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"VersionTwoHeader", Head({52, 2, 2, 24}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"VersionThreeHeader", Head({56, 2, 2, 24}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"OS2Header", Head({64, 2, 2, 24}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"OS2Huffman", Head({64, 8, 2, 1, 3}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"TopDownRunLength", Head({40, 2, -2, 8, 1, 100}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"RunLengthEightOfFourBits", Head({40, 2, 2, 4, 1, 100}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"BitFieldsOfTwentyFourBits", Head({40, 2, 2, 24, 3}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"PixelsInsideTheTable", Head({40, 2, 2, 8, 0, 0, 0, 60}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"OverlappingMasks", [] { Header h{40, 2, 2, 16, 3}; h.masks[1] = 0xFFFF; return Head(h); }(),
                kPlenty, BitmapHeader::Unreadable},
    // Cut to its first 4 KB, a 1000 x 1000 logo promises 3 MB of pixels.
    RefusedCase{"LargeLogoCutOff", Head({40, 1000, 1000}), 4096, BitmapHeader::CutShort},
    RefusedCase{"TableBeyondTheEnd", Head({40, 2, 2, 8, 0, 0, 256}), 54 + 1000, BitmapHeader::CutShort},
    RefusedCase{"MoreColoursThanBits", Head({40, 2, 2, 8, 0, 0, 0xFFFFFFFFu}), kPlenty, BitmapHeader::Unreadable},
    // Products past 32 bits must not wrap into a small size.
    RefusedCase{"LargestDimensions", Head({40, 0x7FFFFFFF, -0x7FFFFFFF - 1, 32}), kPlenty, BitmapHeader::Unreadable},
    RefusedCase{"MorePixelsThanALogoHolds", Head({40, 4097, 4096, 24}), kPlenty, BitmapHeader::Unreadable}),
    [](const testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.name); });

// Bytes past the two headers never change the verdict.
TEST(BitmapHeaderInput, ReadsNoFurtherThanTheHeaders) {
    std::string head = Head({40, 3, 2, 8});
    const BitmapHeader shortHead = CheckBitmapHeader(head, 54 + 1024 + 8);
    head += std::string(1000, '\xFF');
    EXPECT_EQ(CheckBitmapHeader(head, 54 + 1024 + 8), shortHead);
}

}  // namespace
}  // namespace lorv

namespace lorv {
namespace {

// The size the logo box takes: a top-down bitmap's negative height counts as its size.
TEST(LogoSize, ReadsCoreAndInfoHeadersOfEitherDirection) {
    Header core;
    core.infoSize = 12;
    core.width = 300;
    core.height = 40;
    core.bits = 24;
    LogoImage logo = InspectLogo(Head(core), 1 << 20);
    ASSERT_TRUE(logo.Shown());
    EXPECT_EQ(logo.width, 300);
    EXPECT_EQ(logo.height, 40);
    Header topDown;
    topDown.width = 204;
    topDown.height = -64;
    logo = InspectLogo(Head(topDown), 1 << 20);
    ASSERT_TRUE(logo.Shown());
    EXPECT_EQ(logo.width, 204);
    EXPECT_EQ(logo.height, 64);
    EXPECT_EQ(InspectLogo("BM", 2).fault, LogoFault::CutShort);
    EXPECT_EQ(InspectLogo("Not a picture." + std::string(60, '\0'), 74).fault, LogoFault::NotAPicture);
}

}  // namespace
}  // namespace lorv
