// The editor saves a menu in the encoding it read it in.
#include "editor_fixture.h"

namespace lorv {
namespace {

using namespace std::string_literals;

struct ReadFile {
    const char* name;
    std::string bytes;
};
void PrintTo(const ReadFile& c, std::ostream* os) { *os << c.name; }

class UnchangedSave : public EditorTest, public testing::WithParamInterface<ReadFile> {};

// Also bytes the text could not keep: a broken sequence, an undefined code page byte.
TEST_P(UnchangedSave, WritesTheBytesRead) {
    MakeFolderClean();
    tk.PutFile(kMenuPath, GetParam().bytes);
    Start();
    tk.Click(form().saveButton);
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_EQ(tk.Content(kMenuPath), GetParam().bytes);
}

std::string Utf16Le(const std::u16string& units) {
    std::string out = "\xFF\xFE";
    for (char16_t u : units) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Editor, UnchangedSave, testing::Values(
    ReadFile{"Ansi", "\xDC" "ber\r\nlogo.bmp\r\n0\r\n0\r\n\x81\x8D\r\n\xFF\r\nF\xFCr\r\n\r\n25\r\n\r\n\r\n"},
    ReadFile{"Utf8", "Меню\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\n日本\r\n%資料.txt\r\n25\r\n\r\n\r\n"},
    ReadFile{"Utf8MarkBroken", "\xEF\xBB\xBFMenu\r\nlogo.bmp\r\n0\r\n0\r\n\xC0\xAF\r\n\xE6\x97\r\nOne\r\n\r\n25\r\n\r\n\r\n"},
    ReadFile{"Utf16", Utf16Le(u"Меню\r\nlogo.bmp\r\n0\r\n0\r\n\xD800\r\n\r\n日本\r\n\r\n25\r\n\r\n\r\n")}),
    [](const testing::TestParamInfo<ReadFile>& i) { return std::string(i.param.name); });

// The caption box changed, then saved.
struct ChangedCase {
    const char* name;
    std::optional<std::string> read;  // nullopt: a new menu
    const char* caption;
    std::string written;
};
void PrintTo(const ChangedCase& c, std::ostream* os) { *os << c.name; }

class ChangedSave : public EditorTest, public testing::WithParamInterface<ChangedCase> {};

TEST_P(ChangedSave, KeepsTheEncodingWhileTheTextFits) {
    MakeFolderClean();
    if (GetParam().read) tk.PutFile(kMenuPath, *GetParam().read);
    Start();
    tk.Paste(form().captionBox, GetParam().caption);
    tk.Click(form().saveButton);
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_EQ(tk.Content(kMenuPath), GetParam().written);
}

const std::string kAnsiRest = "logo.bmp\r\n0\r\n0\r\n\x81\r\n\xFC\r\nOne\r\n\r\n25\r\n\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(Editor, ChangedSave, testing::Values(
    // The reserved lines keep their bytes.
    ChangedCase{"AnsiStaysAnsi", "Old\r\n" + kAnsiRest, "Ärger €", "\xC4rger \x80\r\n" + kAnsiRest},
    // The form Notepad writes; the reserved lines carry over as the characters they were.
    ChangedCase{"AnsiWithCyrillicBecomesUtf8", "Old\r\n" + kAnsiRest, "Меню",
                "Меню\r\nlogo.bmp\r\n0\r\n0\r\n\xC2\x81\r\nü\r\nOne\r\n\r\n25\r\n\r\n\r\n"},
    ChangedCase{"Utf16StaysUtf16", Utf16Le(u"Old\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\nOne\r\n\r\n25\r\n\r\n\r\n"),
                "日本", Utf16Le(u"日本\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\nOne\r\n\r\n25\r\n\r\n\r\n")},
    ChangedCase{"NewMenuWithUmlautIsUtf8", std::nullopt, "Über",
                "Über\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\nBlank Button\r\n\r\n25\r\n\r\n\r\n"}),
    [](const testing::TestParamInfo<ChangedCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace lorv
