// The launcher's reader on arbitrary bytes: no crash, and every result it gives
// agrees with the lines it was given.
#include "fuzz_check.h"
#include "fuzz_menu.h"
#include "menu/numbers.h"

using namespace lorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::vector<std::string> lines = SplitMenuLines(text);

    // No line holds a line end, so joining with CR LF splits back the same.
    std::string joined;
    for (const std::string& l : lines) {
        LORV_CHECK(l.find_first_of("\r\n") == std::string::npos);
        joined += l + "\r\n";
    }
    LORV_CHECK(SplitMenuLines(joined) == lines);

    const LauncherReadResult r = ReadLauncherMenu(text);

    // Every damaged line: the first is the one the launcher stops at; each names
    // a line that holds what it says is wrong; only a refused file has the 21st.
    const std::vector<MenuDamageAt> damage = FindMenuDamage(text);
    LORV_CHECK(damage.empty() == (r.status == LauncherReadStatus::Ok));
    if (!damage.empty() && r.status == LauncherReadStatus::Damaged)
        LORV_CHECK(damage[0].damage == r.damage && damage[0].line == r.line && damage[0].linesRead == r.linesRead);
    if (r.status == LauncherReadStatus::Refused)
        LORV_CHECK(damage.size() == 1 && damage[0].damage == MenuDamage::TooManyButtons);
    for (size_t k = 0; k < damage.size(); ++k) {
        const MenuDamageAt& d = damage[k];
        if (k > 0 && d.damage != MenuDamage::TooManyButtons) LORV_CHECK(d.line > damage[k - 1].line);
        if (d.damage == MenuDamage::GapNotNumber || d.damage == MenuDamage::HeightNotNumber)
            LORV_CHECK(!ParseFloor(lines[d.line - 1]));
        if (d.damage == MenuDamage::HeightNotNumber) LORV_CHECK(d.line >= 9 && (d.line - 9) % 3 == 0);
        if (d.damage == MenuDamage::TooManyButtons) LORV_CHECK(k + 1 == damage.size());
    }
    LORV_CHECK(r.linesRead <= lines.size());
    LORV_CHECK(r.linesRead <= 6 + 3 * (kMaxButtons + 1));
    switch (r.status) {
        case LauncherReadStatus::Damaged:
            LORV_CHECK(r.damage != MenuDamage::None);
            LORV_CHECK(r.line >= 1 && static_cast<size_t>(r.line) <= lines.size() + 3);
            LORV_CHECK((r.damage == MenuDamage::TooShort) == (lines.size() < 6));
            return 0;
        case LauncherReadStatus::Refused:
            LORV_CHECK(lines.size() >= 6 + 3 * (kMaxButtons + 1));
            for (int i = 0; i <= kMaxButtons; ++i) LORV_CHECK(!lines[6 + 3 * i].empty());
            return 0;
        case LauncherReadStatus::Ok:
            break;
    }

    const MenuFile& f = r.menu.file;
    const size_t n = f.buttons.size();
    LORV_CHECK(n >= 1 && n <= static_cast<size_t>(kMaxButtons));
    LORV_CHECK(r.menu.heights.size() == n);
    LORV_CHECK(f.caption == lines[0] && f.logo == lines[1] && f.exitFlag == lines[3]);
    LORV_CHECK(ParseFloor(lines[2]) == f.gap);
    for (size_t i = 0; i < n; ++i) {
        const MenuButton& b = f.buttons[i];
        LORV_CHECK(!b.caption.empty());
        LORV_CHECK(b.caption == lines[6 + 3 * i] && b.link == lines[7 + 3 * i] && b.height == lines[8 + 3 * i]);
        LORV_CHECK(ParseFloor(b.height) == r.menu.heights[i]);
    }
    if (r.menu.terminated)
        LORV_CHECK(lines.size() > 6 + 3 * n && lines[6 + 3 * n].empty());
    else
        LORV_CHECK(lines.size() == 6 + 3 * n);

    // What it read, written again, reads back the same (the gap now as digits).
    const LauncherReadResult again = ReadLauncherMenu(WriteMenuFile(f));
    LORV_CHECK(again.status == LauncherReadStatus::Ok && again.menu.terminated);
    LORV_CHECK(again.menu.file == f && again.menu.heights == r.menu.heights);
    return 0;
}
