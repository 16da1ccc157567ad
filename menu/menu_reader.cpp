#include "menu/menu_reader.h"

#include "menu/numbers.h"

namespace lorv {

bool MenuLines::Next(std::string_view& line) {
    const size_t n = text_.size();
    if (pos_ >= n) return false;
    size_t end = pos_;
    while (end < n && text_[end] != '\r' && text_[end] != '\n') ++end;
    line = text_.substr(pos_, end - pos_);
    if (end < n && text_[end] == '\r' && end + 1 < n && text_[end + 1] == '\n') ++end;
    pos_ = end + 1;
    ++taken_;
    return true;
}

std::vector<std::string> SplitMenuLines(std::string_view text) {
    std::vector<std::string> lines;
    MenuLines cursor(text);
    for (std::string_view line; cursor.Next(line);) lines.emplace_back(line);
    return lines;
}

namespace {

LauncherReadResult Damaged(MenuDamage what, size_t line, size_t linesRead) {
    LauncherReadResult r;
    r.status = LauncherReadStatus::Damaged;
    r.damage = what;
    r.line = static_cast<int>(line);
    r.linesRead = linesRead;
    return r;
}

}  // namespace

LauncherReadResult ReadLauncherMenu(std::string_view text) {
    constexpr size_t kHeader = 6;
    MenuLines lines(text);
    std::string_view header[kHeader];
    for (size_t k = 0; k < kHeader; ++k)
        if (!lines.Next(header[k])) return Damaged(MenuDamage::TooShort, k + 1, k);

    LauncherReadResult r;
    MenuFile& file = r.menu.file;
    file.caption = header[0];
    file.logo = header[1];
    const auto gap = ParseFloor(std::string(header[2]));
    if (!gap) return Damaged(MenuDamage::GapNotNumber, 3, lines.Taken());
    file.gap = *gap;
    file.exitFlag = header[3];
    // Lines 5 and 6 are reserved; the launcher has no use for them.

    // Each entry: caption, link, height, from line i + 1 (1-based) on.
    for (size_t i = kHeader;; i += 3) {
        std::string_view caption, link, height;
        if (!lines.Next(caption)) break;
        if (caption.empty()) {
            r.menu.terminated = true;
            break;
        }
        if (!lines.Next(link)) return Damaged(MenuDamage::EntryCutOff, i + 2, lines.Taken());
        if (!lines.Next(height)) return Damaged(MenuDamage::EntryCutOff, i + 3, lines.Taken());
        const std::string heightText(height);
        const auto px = ParseFloor(heightText);
        if (!px) return Damaged(MenuDamage::HeightNotNumber, i + 3, lines.Taken());
        file.buttons.push_back({std::string(caption), std::string(link), heightText});
        r.menu.heights.push_back(*px);
        if (file.buttons.size() > static_cast<size_t>(kMaxButtons)) {
            r.status = LauncherReadStatus::Refused;
            r.line = static_cast<int>(i + 1);
            r.linesRead = lines.Taken();
            return r;
        }
    }
    r.linesRead = lines.Taken();
    if (file.buttons.empty()) return Damaged(MenuDamage::NoButton, kHeader + 1, lines.Taken());
    r.status = LauncherReadStatus::Ok;
    return r;
}

void ReadEditorMenu(std::string_view text, EditorMenu& menu) {
    MenuLines lines(text);
    std::string_view last;  // a read past the end yields the line read before
    const auto next = [&]() -> std::string_view {
        lines.Next(last);
        return last;
    };

    menu.caption = next();
    menu.logo = next();
    if (const auto gap = ParseFloor(std::string(next())); gap && *gap >= 0 && *gap <= kMaxGap) menu.gap = *gap;
    if (const auto flag = ParseRoundEven(std::string(next())); flag && *flag >= 0 && *flag <= 2)
        menu.exitFlag = *flag;
    menu.reserved1 = next();
    menu.reserved2 = next();

    // Entries to the end of the file, empty captions included; only the first
    // ones are kept.
    size_t d = 0;
    while (!lines.AtEnd()) {
        const std::string_view caption = next();
        if (d < kMaxButtons) menu.captions[d] = caption;
        const std::string_view link = next();
        if (d <= kMaxButtons) menu.links[d] = link;
        const std::string_view height = next();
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
