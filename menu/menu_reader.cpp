#include "menu/menu_reader.h"

#include "menu/numbers.h"

namespace lorv {

std::vector<std::string> SplitMenuLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text, start, i - start);
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.emplace_back(text, start, n - start);
    return lines;
}

namespace {

LauncherReadResult Damaged(MenuDamage what, size_t line) {
    LauncherReadResult r;
    r.status = LauncherReadStatus::Damaged;
    r.damage = what;
    r.line = static_cast<int>(line);
    return r;
}

}  // namespace

LauncherReadResult ReadLauncherMenu(const std::vector<std::string>& lines) {
    constexpr size_t kHeader = 6;
    if (lines.size() < kHeader) return Damaged(MenuDamage::TooShort, lines.size() + 1);

    LauncherReadResult r;
    MenuFile& file = r.menu.file;
    file.caption = lines[0];
    file.logo = lines[1];
    const auto gap = ParseFloor(lines[2]);
    if (!gap) return Damaged(MenuDamage::GapNotNumber, 3);
    file.gap = *gap;
    file.exitFlag = lines[3];
    // Lines 5 and 6 are reserved; the launcher has no use for them.

    size_t i = kHeader;  // index of the next caption line
    while (i < lines.size()) {
        if (lines[i].empty()) {
            r.menu.terminated = true;
            break;
        }
        if (i + 1 >= lines.size()) return Damaged(MenuDamage::EntryCutOff, i + 2);
        if (i + 2 >= lines.size()) return Damaged(MenuDamage::EntryCutOff, i + 3);
        const auto height = ParseFloor(lines[i + 2]);
        if (!height) return Damaged(MenuDamage::HeightNotNumber, i + 3);
        file.buttons.push_back({lines[i], lines[i + 1], lines[i + 2]});
        r.menu.heights.push_back(*height);
        if (file.buttons.size() > static_cast<size_t>(kMaxButtons)) {
            r.status = LauncherReadStatus::Refused;
            r.line = static_cast<int>(i + 1);
            return r;
        }
        i += 3;
    }
    if (file.buttons.empty()) return Damaged(MenuDamage::NoButton, kHeader + 1);
    r.status = LauncherReadStatus::Ok;
    return r;
}

void ReadEditorMenu(const std::vector<std::string>& lines, EditorMenu& menu) {
    size_t pos = 0;
    std::string last;  // a read past the end yields the line read before
    const auto next = [&]() -> const std::string& {
        if (pos < lines.size()) last = lines[pos++];
        return last;
    };

    menu.caption = next();
    menu.logo = next();
    if (const auto gap = ParseFloor(next()); gap && *gap >= 0 && *gap <= kMaxGap) menu.gap = *gap;
    if (const auto flag = ParseRoundEven(next()); flag && *flag >= 0 && *flag <= 2)
        menu.exitFlag = *flag;
    menu.reserved1 = next();
    menu.reserved2 = next();

    // Entries to the end of the file, empty captions included.
    size_t d = 0;
    while (pos < lines.size()) {
        const std::string caption = next();
        if (d < kMaxButtons) menu.captions[d] = caption;
        const std::string link = next();
        if (d <= kMaxButtons) menu.links[d] = link;
        const std::string height = next();
        if (d < kMaxButtons) menu.heights[d] = height;
        ++d;
    }

    // The pass that met the two closing empty lines filled the slot after the last
    // button; that slot goes back to a fresh button, and the count excludes it.
    const long slot = static_cast<long>(d) - 1;
    if (slot >= 0 && slot < kMaxButtons) {
        menu.captions[slot] = kBlankCaption;
        menu.heights[slot] = kDefaultHeight;
    }
    if (slot >= 1 && slot <= kMaxButtons) menu.count = static_cast<int>(slot);
}

}  // namespace lorv
