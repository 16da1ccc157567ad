// The editor on arbitrary bytes: its reader never fails and keeps its values in
// their ranges; the menu model saves every byte it read while nothing changed,
// keeps every line the author did not change, and writes a changed value as the
// launcher reads that value.
#include "editor/edited_menu.h"
#include "fuzz_check.h"
#include "fuzz_menu.h"
#include "menu/numbers.h"

using namespace lorv;

namespace {

bool SameValues(const EditedMenu& a, const EditedMenu& b) {
    if (a.Caption() != b.Caption() || a.Logo() != b.Logo() || a.Gap() != b.Gap() || a.ExitFlag() != b.ExitFlag() ||
        a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (!(a.Button(i) == b.Button(i))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CodePage1252 western;
    const std::string bytes = fuzz::Bytes(data, size);
    const std::string text = DecodeText(bytes, western).text;
    const std::vector<std::string> lines = SplitMenuLines(text);

    // A start other than the defaults, so values the reader keeps are seen kept.
    EditorMenu start;
    start.gap = static_cast<int>(size % 21);
    start.exitFlag = static_cast<int>(size % 3);
    start.count = static_cast<int>(size % kMaxButtons) + 1;

    EditorMenu e = start;
    ReadEditorMenu(text, e);
    LORV_CHECK(e.gap >= 0 && e.gap <= 20);
    LORV_CHECK(e.exitFlag >= 0 && e.exitFlag <= 2);
    LORV_CHECK(e.count >= 1 && e.count <= kMaxButtons);
    LORV_CHECK(e.endBegins <= e.afterEnd && e.afterEnd <= text.size());
    // No pass after an entry, and none ending the file on a button.
    if (lines.size() <= 8 || (lines.size() == 9 && lines[6].empty())) LORV_CHECK(e.count == start.count);
    // Ending on a button is the launcher's unterminated menu.
    if (e.afterEnd == text.size() && e.endBegins == text.size() && e.entries >= 1 && e.entries <= 20) {
        const LauncherReadResult l = ReadLauncherMenu(text);
        if (l.status == LauncherReadStatus::Ok && !l.menu.terminated)
            LORV_CHECK(static_cast<size_t>(e.count) == l.menu.file.buttons.size());
    }
    if (!lines.empty()) LORV_CHECK(e.caption == lines[0]);

    EditedMenu menu;
    menu.Read(bytes, western);
    LORV_CHECK(menu.SaveBytes(western) == bytes);

    // What it saves reads back to the same values.
    EditedMenu back;
    back.Read(menu.SaveBytes(western), western);
    LORV_CHECK(SameValues(menu, back));

    // The title changed: every other line as read, while the file has the six
    // header lines and the buttons the editor counted.
    const bool shaped = lines.size() >= 6 && static_cast<size_t>(menu.Count()) == e.entries;
    EditedMenu titled = menu;
    titled.SetCaption("Changed\r\ntitle");
    const std::vector<std::string> saved = SplitMenuLines(titled.SaveText());
    LORV_CHECK(!saved.empty() && saved[0] == "Changed title");
    if (shaped) {
        LORV_CHECK(saved.size() == lines.size());
        for (size_t i = 1; i < lines.size() && i < saved.size(); ++i) LORV_CHECK(saved[i] == lines[i]);
    }

    // Changed numbers are what the launcher reads; the changes mend the lines
    // they replace.
    EditedMenu changed = menu;
    changed.SetGap((menu.Gap() + 1) % (kMaxGap + 1));
    changed.SetButtonHeight(0, "31");
    changed.SetButtonCaption(0, "One");
    const std::string changedText = changed.SaveText();
    const LauncherReadResult l = ReadLauncherMenu(changedText);
    for (const MenuDamageAt& d : FindMenuDamage(changedText))
        LORV_CHECK(d.line != 3 && d.line != 9 && d.line != 7);
    if (l.status == LauncherReadStatus::Ok) {
        LORV_CHECK(l.menu.file.gap == changed.Gap());
        LORV_CHECK(l.menu.file.buttons[0].caption == "One" && l.menu.heights[0] == 31);
    }
    EditedMenu changedBack;
    changedBack.Read(changed.SaveBytes(western), western);
    LORV_CHECK(SameValues(changed, changedBack));
    return 0;
}
