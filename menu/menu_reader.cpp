#include "menu/menu_reader.h"

#include "menu/numbers.h"

namespace lorv {

bool MenuLines::Next(std::string_view& line, LineEnd& end) {
    const size_t n = text_.size();
    if (pos_ >= n) return false;
    size_t at = pos_;
    while (at < n && text_[at] != '\r' && text_[at] != '\n') ++at;
    line = text_.substr(pos_, at - pos_);
    end = at == n ? LineEnd::Own : text_[at] == '\n' ? LineEnd::Lf : LineEnd::Cr;
    if (end == LineEnd::Cr && at + 1 < n && text_[at + 1] == '\n') {
        end = LineEnd::CrLf;
        ++at;
    }
    pos_ = at + 1;
    ++taken_;
    return true;
}

bool MenuLines::Next(std::string_view& line) {
    LineEnd end;
    return Next(line, end);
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

    std::string_view header[kHeaderLines];
    for (int k = 0; k < kHeaderLines; ++k)
        if (!lines.Next(header[k])) {
            damaged(MenuDamage::TooShort, k + 1, true);
            return r;
        }

    MenuFile& file = r.menu.file;
    file.caption = header[kCaptionLine - 1];
    file.logo = header[kLogoLine - 1];
    const auto gap = ParseFloor(std::string(header[kGapLine - 1]));
    if (!gap && damaged(MenuDamage::GapNotNumber, kGapLine, false)) return r;
    file.gap = gap.value_or(0);
    file.exitFlag = header[kExitLine - 1];
    // The reserved lines: the launcher has no use for them.

    for (int b = 0;; ++b) {
        std::string_view caption, link, height;
        if (!lines.Next(caption)) break;
        if (caption.empty()) {
            r.menu.terminated = true;
            break;
        }
        if (!lines.Next(link)) {
            damaged(MenuDamage::EntryCutOff, LineOf(b, ButtonLine::Link), true);
            return r;
        }
        if (!lines.Next(height)) {
            damaged(MenuDamage::EntryCutOff, LineOf(b, ButtonLine::Height), true);
            return r;
        }
        const std::string heightText(height);
        const auto px = ParseFloor(heightText);
        if (!px && damaged(MenuDamage::HeightNotNumber, LineOf(b, ButtonLine::Height), false)) return r;
        file.buttons.push_back({std::string(caption), std::string(link), heightText});
        r.menu.heights.push_back(px.value_or(0));
        if (b == kMaxButtons) {
            const int line = LineOf(b, ButtonLine::Caption);
            if (all) all->push_back({MenuDamage::TooManyButtons, line, lines.Taken()});
            if (r.damage == MenuDamage::None) {
                r.status = LauncherReadStatus::Refused;
                r.line = line;
                r.linesRead = lines.Taken();
            }
            return r;
        }
    }
    if (file.buttons.empty()) {
        damaged(MenuDamage::NoButton, LineOf(0, ButtonLine::Caption), true);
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
    LineEnd end = LineEnd::Own;  // of the line just read; Own past the end
    bool pastEnd = false;
    const auto next = [&]() -> std::string_view {
        if (!lines.Next(last, end)) {
            pastEnd = true;
            end = LineEnd::Own;
        }
        return last;
    };
    const auto header = [&](int line) -> std::string_view {
        const std::string_view value = next();
        menu.headerEnds[line - 1] = end;
        return value;
    };

    menu.caption = header(kCaptionLine);
    menu.logo = header(kLogoLine);
    menu.gapLine = header(kGapLine);
    if (const auto gap = ParseFloor(menu.gapLine); gap && *gap >= 0 && *gap <= kMaxGap) menu.gap = *gap;
    if (pastEnd) menu.gapLine = std::to_string(menu.gap);
    menu.exitLine = header(kExitLine);
    if (const auto flag = ParseRoundEven(menu.exitLine); flag && *flag >= 0 && *flag <= 2) menu.exitFlag = *flag;
    if (pastEnd) menu.exitLine = std::to_string(menu.exitFlag);
    menu.reserved1 = header(kExitLine + 1);
    menu.reserved2 = header(kExitLine + 2);
    if (menu.headerEnds[kCaptionLine - 1] != LineEnd::Own) menu.newline = menu.headerEnds[kCaptionLine - 1];

    // Entries up to the two empty lines that close the menu, else to the end of
    // the file; only the first ones are kept.
    size_t d = 0;
    menu.endBegins = lines.Position() < text.size() ? lines.Position() : text.size();
    menu.afterEnd = text.size();
    bool endsOnAButton = false;  // the file ends right after a whole entry
    const auto keepEnd = [&](size_t slot, ButtonLine which) {
        if (slot < kMaxButtons) menu.buttonEnds[slot][static_cast<int>(which)] = end;
    };
    while (!lines.AtEnd()) {
        menu.endBegins = lines.Position();
        pastEnd = false;
        const std::string_view caption = next();
        if (d < kMaxButtons) menu.captions[d] = caption;
        keepEnd(d, ButtonLine::Caption);
        const bool atEnd = lines.AtEnd();
        const std::string_view link = next();
        if (d <= kMaxButtons) menu.links[d] = link;
        keepEnd(d, ButtonLine::Link);
        ++d;
        if (caption.empty() && link.empty() && !atEnd) {
            menu.afterEnd = lines.Position() < text.size() ? lines.Position() : text.size();
            endsOnAButton = false;
            break;
        }
        const std::string_view height = next();
        if (d - 1 < kMaxButtons) menu.heights[d - 1] = height;
        keepEnd(d - 1, ButtonLine::Height);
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
    // The lines that closed the menu are no button's.
    for (size_t slot = menu.entries; slot < kMaxButtons; ++slot) menu.buttonEnds[slot].fill(LineEnd::Own);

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
