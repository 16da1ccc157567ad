// Any menu the writer accepts comes back whole from both readers, and the editor
// saves exactly the bytes it read, or with one value changed only that line.
//
// The input is read as a menu file would be, in the encoding its bytes show, so a
// real menu is a seed that decodes to itself; whatever the writer could not take is replaced by a valid value:
//   line 1, 2, 5, 6     caption, logo, reserved lines, as they are
//   line 3              the gap when it is a whole number in range, else a small one
//   line 4              exit flag "1" or "2" when it says so, else "0"
//   from line 7         entries of caption, link, height, up to the first empty
//                       caption and at most 20; a height that is not a number
//                       becomes one
#include "editor/edited_menu.h"
#include "fuzz_check.h"
#include "fuzz_menu.h"
#include "menu/numbers.h"

using namespace lorv;

namespace {

constexpr int kGapRange = 1000000;

MenuFile Decode(const std::string& input) {
    const std::vector<std::string> lines = SplitMenuLines(input);
    const auto at = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };

    MenuFile m;
    m.caption = at(0);
    m.logo = at(1);
    const auto gap = ParseNumber(at(2));
    m.gap = gap && *gap == static_cast<int>(*gap) && *gap >= -kGapRange && *gap <= kGapRange
                ? static_cast<int>(*gap)
                : static_cast<int>(fuzz::Small(at(2)) % 21);
    m.exitFlag = at(3) == "1" || at(3) == "2" ? at(3) : "0";
    m.reserved1 = at(4);
    m.reserved2 = at(5);
    for (size_t i = 6; i < lines.size() && m.buttons.size() < kMaxButtons; i += 3) {
        if (lines[i].empty()) break;
        MenuButton b{lines[i], at(i + 1), at(i + 2)};
        if (!ParseFloor(b.height)) b.height = std::to_string(fuzz::Small(b.height) % 100);
        m.buttons.push_back(b);
    }
    if (m.buttons.empty()) m.buttons.push_back({"Blank Button", "", "25"});
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MenuFile m = Decode(fuzz::Text(data, size));
    const size_t n = m.buttons.size();
    const std::string text = WriteMenuFile(m);
    const std::vector<std::string> lines = SplitMenuLines(text);
    LORV_CHECK(lines.size() == 6 + 3 * n + 2);

    // The launcher: everything but the reserved lines, which it does not keep.
    const LauncherReadResult l = ReadLauncherMenu(text);
    LORV_CHECK(l.status == LauncherReadStatus::Ok);
    LORV_CHECK(l.menu.terminated);
    MenuFile seen = l.menu.file;
    seen.reserved1 = m.reserved1;
    seen.reserved2 = m.reserved2;
    LORV_CHECK(seen == m);
    LORV_CHECK(l.menu.heights.size() == n);
    for (size_t i = 0; i < n; ++i) LORV_CHECK(ParseFloor(m.buttons[i].height) == l.menu.heights[i]);

    // The editor, from its start-up values. A gap it does not offer stays 0.
    const bool editorGap = m.gap >= 0 && m.gap <= 20;
    EditorMenu e;
    ReadEditorMenu(text, e);
    LORV_CHECK(e.caption == m.caption && e.logo == m.logo);
    LORV_CHECK(e.gap == (editorGap ? m.gap : 0));
    LORV_CHECK(std::to_string(e.exitFlag) == m.exitFlag);
    LORV_CHECK(e.reserved1 == m.reserved1 && e.reserved2 == m.reserved2);
    LORV_CHECK(e.count == static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
        LORV_CHECK(e.captions[i] == m.buttons[i].caption);
        LORV_CHECK(e.links[i] == m.buttons[i].link);
        LORV_CHECK(e.heights[i] == m.buttons[i].height);
    }
    for (size_t i = n; i < kMaxButtons; ++i)  // the slot after the last and the untouched ones
        LORV_CHECK(e.captions[i] == "Blank Button" && e.heights[i] == "25" && e.links[i].empty());
    LORV_CHECK(e.links[kMaxButtons].empty());

    // The editor's model saves the text it read, its gap line included when the
    // editor cannot show that gap; with the gap changed, only that line differs.
    const CodePage1252 western;
    if (DecodeText(text, western).text == text) {
        EditedMenu edited;
        edited.Read(text, western);
        LORV_CHECK(edited.Gap() == (editorGap ? m.gap : 0));
        LORV_CHECK(edited.SaveBytes(western) == text);
        edited.SetGap(edited.Gap() == 5 ? 6 : 5);
        std::vector<std::string> want = lines;
        want[2] = std::to_string(edited.Gap());
        LORV_CHECK(SplitMenuLines(edited.SaveText()) == want);
    }

    // Saved in whatever encoding the editor had read, the file reads back as the text.
    const std::optional<TextEncoding> kRead[] = {std::nullopt,          TextEncoding::Ansi,
                                                 TextEncoding::Utf8,    TextEncoding::Utf8Bom,
                                                 TextEncoding::Utf16Le, TextEncoding::Utf16Be};
    const auto read = kRead[fuzz::Small(text) % 6];
    const EncodedText saved = EncodeForSave(text, read, western);
    LORV_CHECK(DecodeText(saved.bytes, western).text == text);
    if (read) LORV_CHECK(saved.encoding == *read || saved.encoding == TextEncoding::Utf8 ||
                         saved.encoding == TextEncoding::Utf8Bom);
    return 0;
}
