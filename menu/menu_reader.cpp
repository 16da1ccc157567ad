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

// The launcher's reading. Without `all` it stops at the first damage, as the
// launcher does; with it, it notes each damaged line and goes on wherever the
// rest of the file can still be judged line by line.
LauncherReadResult WalkLauncherMenu(std::string_view text, std::vector<MenuDamageAt>* all) {
    LauncherReadResult r;
    MenuLines lines(text);
    // True: stop here.
    const auto damaged = [&](MenuDamage what, size_t line, bool fatal) {
        if (r.damage == MenuDamage::None) {
            r.status = LauncherReadStatus::Damaged;
            r.damage = what;
            r.line = static_cast<int>(line);
            r.linesRead = lines.Taken();
        }
        if (all) all->push_back({what, static_cast<int>(line), lines.Taken()});
        return fatal || !all;
    };

    constexpr size_t kHeader = 6;
    std::string_view header[kHeader];
    for (size_t k = 0; k < kHeader; ++k)
        if (!lines.Next(header[k])) {
            damaged(MenuDamage::TooShort, k + 1, true);
            return r;
        }

    MenuFile& file = r.menu.file;
    file.caption = header[0];
    file.logo = header[1];
    const auto gap = ParseFloor(std::string(header[2]));
    if (!gap && damaged(MenuDamage::GapNotNumber, 3, false)) return r;
    file.gap = gap.value_or(0);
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
        if (!lines.Next(link)) {
            damaged(MenuDamage::EntryCutOff, i + 2, true);
            return r;
        }
        if (!lines.Next(height)) {
            damaged(MenuDamage::EntryCutOff, i + 3, true);
            return r;
        }
        const std::string heightText(height);
        const auto px = ParseFloor(heightText);
        if (!px && damaged(MenuDamage::HeightNotNumber, i + 3, false)) return r;
        file.buttons.push_back({std::string(caption), std::string(link), heightText});
        r.menu.heights.push_back(px.value_or(0));
        if (file.buttons.size() > static_cast<size_t>(kMaxButtons)) {
            if (all) all->push_back({MenuDamage::TooManyButtons, static_cast<int>(i + 1), lines.Taken()});
            if (r.damage == MenuDamage::None) {
                r.status = LauncherReadStatus::Refused;
                r.line = static_cast<int>(i + 1);
                r.linesRead = lines.Taken();
            }
            return r;
        }
    }
    if (file.buttons.empty()) {
        damaged(MenuDamage::NoButton, kHeader + 1, true);
        return r;
    }
    if (r.damage == MenuDamage::None) {
        r.status = LauncherReadStatus::Ok;
        r.linesRead = lines.Taken();
    }
    return r;
}

}  // namespace

LauncherReadResult ReadLauncherMenu(std::string_view text) { return WalkLauncherMenu(text, nullptr); }

std::vector<MenuDamageAt> FindMenuDamage(std::string_view text) {
    std::vector<MenuDamageAt> all;
    WalkLauncherMenu(text, &all);
    return all;
}

void ReadEditorMenu(std::string_view text, EditorMenu& menu) {
    MenuLines lines(text);
    std::string_view last;  // a read past the end yields the line read before
    bool pastEnd = false;
    const auto next = [&]() -> std::string_view {
        if (!lines.Next(last)) pastEnd = true;
        return last;
    };

    menu.caption = next();
    menu.logo = next();
    if (const auto gap = ParseFloor(std::string(next())); gap && *gap >= 0 && *gap <= kMaxGap) menu.gap = *gap;
    if (const auto flag = ParseRoundEven(std::string(next())); flag && *flag >= 0 && *flag <= 2)
        menu.exitFlag = *flag;
    menu.reserved1 = next();
    menu.reserved2 = next();

    // Entries up to the two empty lines that close the menu, else to the end of
    // the file; only the first ones are kept.
    size_t d = 0;
    menu.endBegins = lines.Position() < text.size() ? lines.Position() : text.size();
    menu.afterEnd = text.size();
    bool endsOnAButton = false;  // the file ends right after a whole entry
    while (!lines.AtEnd()) {
        menu.endBegins = lines.Position();
        pastEnd = false;
        const std::string_view caption = next();
        if (d < kMaxButtons) menu.captions[d] = caption;
        const bool atEnd = lines.AtEnd();
        const std::string_view link = next();
        if (d <= kMaxButtons) menu.links[d] = link;
        ++d;
        if (caption.empty() && link.empty() && !atEnd) {
            menu.afterEnd = lines.Position() < text.size() ? lines.Position() : text.size();
            endsOnAButton = false;
            break;
        }
        const std::string_view height = next();
        if (d - 1 < kMaxButtons) menu.heights[d - 1] = height;
        endsOnAButton = !pastEnd && !caption.empty();
    }

    // Without the closing empty lines the last whole entry is a button, as the
    // launcher takes it.
    if (endsOnAButton) {
        menu.entries = d;
        menu.endBegins = text.size();
        if (d <= static_cast<size_t>(kMaxButtons)) menu.count = static_cast<int>(d);
        return;
    }
    menu.entries = d > 0 ? d - 1 : 0;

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
