// Encodings of the menu file: what each byte pattern reads as through both
// readers, and what the writer gives back.
#include "menu/menu_reader.h"
#include "menu/menu_writer.h"
#include "menu/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lorv {
namespace {

using namespace std::string_literals;

// The tests hand the code page in with each call, so a byte such as 0x80 stands for the same
// character, "€", whatever code page the machine uses.
const CodePage1252 kWestern;

// A one-button menu whose caption line holds `caption`, CR LF as the editor writes.
std::string MenuWithCaption(const std::string& caption) {
    // The caption is the first line, so bytes put in front of the result join it unless they form
    // a whole mark: "\xEF\xBB" before a caption of "C" reads as "ï»C".
    return caption + "\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\nOne\r\n\r\n25\r\n\r\n\r\n";
}

// UTF-16 bytes written out by hand, so the tables do not lean on the encoder.
std::string Utf16(const std::u16string& units, bool bigEndian) {
    // Adds no mark; callers put one in front. The unit 0x041C becomes 1C 04 in little-endian order
    // and 04 1C in big-endian order.
    std::string out;
    for (char16_t u : units) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}
// Must hold the same lines as MenuWithCaption, since the test expects one button called "One"
// whatever the encoding.
std::u16string Menu16(const std::u16string& caption) {
    return caption + u"\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\nOne\r\n\r\n25\r\n\r\n\r\n";
}

// The marks hold no zero byte, so plain literals will do. Bytes with a zero among them need the s
// suffix, or the string would end at the first zero.
const std::string kBom8 = "\xEF\xBB\xBF";
const std::string kBom16Le = "\xFF\xFE";
const std::string kBom16Be = "\xFE\xFF";

// The caption is what both readers must give, in UTF-8, whatever the encoding of the bytes.
struct ByteCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::optional<std::string> caption;  // nullopt: the file holds no menu
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ByteCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

class MenuBytes : public testing::TestWithParam<ByteCase> {};

TEST_P(MenuBytes, ReadTheSameByBothReaders) {
    const ByteCase& c = GetParam();
    const DecodedText decoded = DecodeText(c.bytes, kWestern);
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_TRUE(IsValidUtf8(decoded.text)) << "the programs only ever hold valid UTF-8";
    const LauncherReadResult launcher = ReadLauncherMenu(decoded.text);
    EditorMenu editor;
    ReadEditorMenu(decoded.text, editor);
    // Tests whether a caption is expected at all, not whether it is empty.
    if (c.caption) {
        ASSERT_EQ(launcher.status, LauncherReadStatus::Ok);
        EXPECT_EQ(launcher.menu.file.caption, *c.caption);
        EXPECT_EQ(launcher.menu.file.buttons.size(), 1u);
        EXPECT_EQ(editor.caption, *c.caption);
        EXPECT_EQ(editor.captions[0], "One");
        EXPECT_EQ(editor.count, 1);
    } else {
        // Here the readers part ways: the launcher refuses the file as too short, while the editor
        // offers one blank button. The editor's count is 1 in both branches, so only the button's
        // caption tells them apart.
        EXPECT_EQ(launcher.status, LauncherReadStatus::Damaged);
        EXPECT_EQ(launcher.damage, MenuDamage::TooShort);
        EXPECT_EQ(editor.count, 1);
        EXPECT_EQ(editor.captions[0], "Blank Button");
    }
}

// Without a mark, one broken sequence sends the whole file to the code page: the D1 in "Men\xD1"
// would start a two-byte character, but CR follows, so it reads as "Ñ". After a mark the encoding
// is settled and only the broken piece is replaced: E6 97 is the start of a real character and
// gives one U+FFFD, while C0 can start nothing, so C0 AF gives two. Literals are split after an
// escape, as in "\xDC" "ber", because "b" and "e" would otherwise be read as more hex digits.
INSTANTIATE_TEST_SUITE_P(Encoding, MenuBytes, testing::Values(
    ByteCase{"Ascii", MenuWithCaption("Lorvane"), TextEncoding::Ansi, "Lorvane"},
    ByteCase{"Utf8Mark", kBom8 + MenuWithCaption("Меню 日本"), TextEncoding::Utf8Bom, "Меню 日本"},
    ByteCase{"Utf8NoMark", MenuWithCaption("Über uns"), TextEncoding::Utf8, "Über uns"},
    ByteCase{"Utf8NoMarkFourBytes", MenuWithCaption("😀 Ελληνικά"), TextEncoding::Utf8, "😀 Ελληνικά"},
    ByteCase{"Utf16Le", kBom16Le + Utf16(Menu16(u"Меню 日本"), false), TextEncoding::Utf16Le, "Меню 日本"},
    ByteCase{"Utf16Be", kBom16Be + Utf16(Menu16(u"Меню 日本"), true), TextEncoding::Utf16Be, "Меню 日本"},
    ByteCase{"Utf16SurrogatePair", kBom16Le + Utf16(Menu16(u"a\xD83D\xDE00"), false),
             TextEncoding::Utf16Le, "a😀"},
    // Not UTF-8: read in the code page, as before.
    ByteCase{"Ansi1252", MenuWithCaption("\xDC" "ber \x80 5"), TextEncoding::Ansi, "Über € 5"},
    ByteCase{"AnsiHighBytes", MenuWithCaption("\x80\x81\x8D\x9F\xA0\xC3\xFF"), TextEncoding::Ansi,
             "€\u0081\u008DŸ\u00A0Ãÿ"},
    ByteCase{"TruncatedUtf8IsAnsi", MenuWithCaption("Men\xD1"), TextEncoding::Ansi, "MenÑ"},
    ByteCase{"TruncatedUtf8AtEndIsAnsi", "Menu\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\nOne\r\n\r\n25\r\n\r\n\xE6\x97",
             TextEncoding::Ansi, "Menu"},
    ByteCase{"OverlongUtf8IsAnsi", MenuWithCaption("\xC0\xAF"), TextEncoding::Ansi, "À¯"},
    ByteCase{"EncodedSurrogateIsAnsi", MenuWithCaption("\xED\xA0\x80"), TextEncoding::Ansi, "í\u00A0€"},
    ByteCase{"AboveUnicodeIsAnsi", MenuWithCaption("\xF4\x90\x80\x80"), TextEncoding::Ansi,
             "ô\u0090€€"},
    ByteCase{"PartialMarkIsAnsi", "\xEF\xBB" + MenuWithCaption("C"), TextEncoding::Ansi, "ï»C"},
    // Broken after a mark: U+FFFD for each broken piece, the rest as it stands.
    ByteCase{"Utf8MarkTruncated", kBom8 + MenuWithCaption("a\xE6\x97" "b"), TextEncoding::Utf8Bom,
             "a\uFFFDb"},
    ByteCase{"Utf8MarkOverlong", kBom8 + MenuWithCaption("\xC0\xAF" "b"), TextEncoding::Utf8Bom,
             "\uFFFD\uFFFDb"},
    ByteCase{"Utf8MarkStrayContinuation", kBom8 + MenuWithCaption("\x80z"), TextEncoding::Utf8Bom,
             "\uFFFDz"},
    ByteCase{"Utf16UnpairedHigh", kBom16Le + Utf16(Menu16(u"a\xD800" u"b"), false), TextEncoding::Utf16Le,
             "a\uFFFDb"},
    ByteCase{"Utf16UnpairedLow", kBom16Be + Utf16(Menu16(u"\xDC00"), true), TextEncoding::Utf16Be,
             "\uFFFD"},
    // The odd byte is a line of its own after the menu.
    ByteCase{"Utf16OddByteCount", kBom16Le + Utf16(Menu16(u"Menu"), false) + "x", TextEncoding::Utf16Le,
             "Menu"},
    ByteCase{"LoneUtf8Mark", kBom8, TextEncoding::Utf8Bom, std::nullopt},
    ByteCase{"LoneUtf16Mark", kBom16Le, TextEncoding::Utf16Le, std::nullopt},
    ByteCase{"Utf16MarkAndOneByte", kBom16Be + "\0"s, TextEncoding::Utf16Be, std::nullopt},
    ByteCase{"MarkThenEmptyLines", kBom8 + "\r\n\r\n", TextEncoding::Utf8Bom, std::nullopt}),
    [](const testing::TestParamInfo<ByteCase>& i) { return std::string(i.param.name); });

// Three faults give three replacements: a low surrogate with no high one before it, a high one
// with no unit after it, and the odd byte "x", which is not joined to the surrogate before it.
TEST(MenuBytes, UnpairedSurrogateAndOddByteBecomeReplacementCharacters) {
    EXPECT_EQ(DecodeText(kBom16Le + Utf16(u"a\xDC00\xD800", false) + "x", kWestern).text,
              "a\uFFFD\uFFFD\uFFFD");
}

TEST(MenuBytes, LineEndsReadAlikeInEveryEncoding) {
    for (const char16_t* end : {u"\r\n", u"\n", u"\r"}) {
        const std::u16string text = std::u16string(u"Меню") + end + u"b" + end;
        // Two items are expected although the text closes with a line end, so a final end opens no
        // empty line. CR LF must count as one end, or an empty line would stand between the two.
        EXPECT_EQ(SplitMenuLines(DecodeText(kBom16Be + Utf16(text, true), kWestern).text),
                  (std::vector<std::string>{"Меню", "b"}));
    }
}

// A menu with a character of each kind the encoding holds.
MenuFile MenuHolding(const std::string& text) {
    // Puts the text at the start, middle and end of lines and beside "&", "%" and ".", so its
    // bytes meet both line ends and ASCII neighbours.
    MenuFile m;
    m.caption = text;
    m.logo = "logo.bmp";
    m.reserved1 = text + " r";
    m.buttons = {{"&" + text, "%" + text + ".txt", "25"}, {"lorv" + text + ".ini", "", "30"}};
    return m;
}

struct RoundTrip {
    TextEncoding encoding;
    const char* text;
};

class MenuRoundTrip : public testing::TestWithParam<RoundTrip> {};

// DecodeText is not told the encoding, so the bytes alone must lead it back to the one used.
// Encoding the result again must give the very same bytes.
TEST_P(MenuRoundTrip, WriterBytesReadBackAndWriteAgainUnchanged) {
    const std::string text = WriteMenuFile(MenuHolding(GetParam().text));
    const std::optional<std::string> bytes = EncodeText(text, GetParam().encoding, kWestern);
    ASSERT_TRUE(bytes);
    const DecodedText back = DecodeText(*bytes, kWestern);
    EXPECT_EQ(back.encoding, GetParam().encoding);
    EXPECT_EQ(back.text, text);
    EXPECT_EQ(EncodeText(back.text, back.encoding, kWestern), bytes);
}

// Each text needs a character outside ASCII: an ASCII file without a mark reads as Ansi, so the
// Utf8 row would come back under the wrong encoding. The Ansi row keeps to characters of code page
// 1252.
INSTANTIATE_TEST_SUITE_P(Encoding, MenuRoundTrip, testing::Values(
    RoundTrip{TextEncoding::Ansi, "Ärger für 5 €"},
    RoundTrip{TextEncoding::Utf8, "Меню 日本 Ελλάδα 😀"},
    RoundTrip{TextEncoding::Utf8Bom, "Меню 日本 Ελλάδα 😀"},
    RoundTrip{TextEncoding::Utf16Le, "Меню 日本 Ελλάδα 😀"},
    RoundTrip{TextEncoding::Utf16Be, "Меню 日本 Ελλάδα 😀"}));

TEST(MenuRoundTrip, EveryAnsiByteComesBackUnchanged) {
    std::string all;
    // Leaves out zero and the two line-end bytes, which would split the caption; 253 bytes remain.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') all += static_cast<char>(b);
    const DecodedText read = DecodeText(MenuWithCaption(all), kWestern);
    // The run cannot pass for UTF-8, as 0x80 follows 0x7F with no lead byte before it. Bytes
    // without a character in the code page, such as 0x81, must survive too.
    ASSERT_EQ(read.encoding, TextEncoding::Ansi);
    EXPECT_EQ(EncodeText(read.text, TextEncoding::Ansi, kWestern), MenuWithCaption(all));
}

// The expected bytes are written by hand, which catches an error that encoder and decoder share
// and a round trip would hide. "Я" is U+042F, so 2F 04 in little-endian order; "😀" is the pair
// D83D DE00, so 3D D8 00 DE.
TEST(MenuRoundTrip, Utf16BytesAreExact) {
    EXPECT_EQ(EncodeText("Я\r\n😀", TextEncoding::Utf16Le, kWestern),
              "\xFF\xFE" "\x2F\x04" "\r\0\n\0"s "\x3D\xD8\x00\xDE"s);
    EXPECT_EQ(EncodeText("Я\r\n", TextEncoding::Utf16Be, kWestern), "\xFE\xFF" "\x04\x2F" "\0\r\0\n"s);
    EXPECT_EQ(EncodeText("Я", TextEncoding::Utf8Bom, kWestern), "\xEF\xBB\xBF\xD0\xAF");
}

// No value in read stands for a new menu, which has no earlier encoding to keep.
struct SaveCase {
    const char* name;
    std::optional<TextEncoding> read;
    const char* text;
    TextEncoding written;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveEncoding : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveEncoding, KeepsTheEncodingReadWhileItHoldsTheText) {
    const EncodedText saved = EncodeForSave(GetParam().text, GetParam().read, kWestern);
    EXPECT_EQ(saved.encoding, GetParam().written);
    // Compares the text only: "plain" saved as Utf8 has the same bytes as Ansi and would be read
    // back as Ansi.
    EXPECT_EQ(DecodeText(saved.bytes, kWestern).text, GetParam().text);
}

// An encoding is left when its bytes would read back as something else. "ÿþA" in the code page is
// FF FE 41, which opens like a UTF-16 file. A leading U+FEFF in unmarked UTF-8 is EF BB BF, which
// would be taken for the mark and lost; with a real mark in front, only the first is removed.
// UTF-16 is written with a mark already, so there it can stay.
INSTANTIATE_TEST_SUITE_P(Encoding, SaveEncoding, testing::Values(
    SaveCase{"AnsiStaysAnsi", TextEncoding::Ansi, "Ärger €", TextEncoding::Ansi},
    SaveCase{"AnsiWithCyrillicBecomesUtf8", TextEncoding::Ansi, "Ärger Я", TextEncoding::Utf8},
    SaveCase{"AnsiWithReplacementBecomesUtf8", TextEncoding::Ansi, "a\uFFFD", TextEncoding::Utf8},
    // "Ã©" in code page 1252 is the UTF-8 of "é".
    SaveCase{"AnsiThatWouldReadAsUtf8BecomesUtf8", TextEncoding::Ansi, "Ã©", TextEncoding::Utf8},
    SaveCase{"AnsiThatWouldReadAsUtf16BecomesUtf8", TextEncoding::Ansi, "ÿþA", TextEncoding::Utf8},
    SaveCase{"LeadingNoBreakSpaceTakesTheMark", TextEncoding::Utf8, "\uFEFFA", TextEncoding::Utf8Bom},
    SaveCase{"LeadingNoBreakSpaceStaysUtf16", TextEncoding::Utf16Le, "\uFEFFA", TextEncoding::Utf16Le},
    SaveCase{"Utf16StaysUtf16", TextEncoding::Utf16Be, "plain", TextEncoding::Utf16Be},
    SaveCase{"MarkStaysMark", TextEncoding::Utf8Bom, "Я", TextEncoding::Utf8Bom},
    SaveCase{"Utf8StaysUtf8WhenAscii", TextEncoding::Utf8, "plain", TextEncoding::Utf8},
    SaveCase{"NewAsciiMenuIsAnsi", std::nullopt, "plain", TextEncoding::Ansi},
    SaveCase{"NewMenuWithUmlautIsUtf8", std::nullopt, "Über", TextEncoding::Utf8}),
    [](const testing::TestParamInfo<SaveCase>& i) { return std::string(i.param.name); });

TEST(Utf16Text, ConvertsBothWaysAndRepairsBrokenInput) {
    EXPECT_EQ(Utf16FromUtf8("Я😀"), u"Я\xD83D\xDE00");
    EXPECT_EQ(Utf8FromUtf16(u"Я\xD83D\xDE00"), "Я😀");
    EXPECT_EQ(Utf16FromUtf8("a\xFF" "b\xE6\x97"), u"a\xFFFD" u"b\xFFFD");
    // Both halves of a pair are present but in the wrong order, so neither finds its partner and
    // each is replaced.
    EXPECT_EQ(Utf8FromUtf16(u"\xDE00\xD83D"), "\uFFFD\uFFFD");
    // Counts characters, not bytes: "日.a" is five bytes long. The cut-off E6 97 below counts as
    // one, just as it becomes one U+FFFD.
    EXPECT_EQ(CharacterCount("日.a"), 3u);
    EXPECT_EQ(CharacterCount("a\xE6\x97"), 2u);
}

}  // namespace
}  // namespace lorv
