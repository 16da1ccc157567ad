#include "editor/edited_menu.h"

#include "menu/menu_reader.h"

#include <algorithm>

namespace lorv {
namespace {

// A value the author sets stays one line of the file.
std::string OneLine(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

// Adds a piece of the file. An LF right after a line's bare CR would join the
// two into one line end, so that CR becomes CR LF first.
void Append(std::string& out, const std::string& piece) {
    if (!out.empty() && out.back() == '\r' && !piece.empty() && piece.front() == '\n') out += '\n';
    out += piece;
}

}  // namespace

bool EditedMenu::Values::operator==(const Values& o) const {
    return caption == o.caption && logo == o.logo && gapLine == o.gapLine && exitLine == o.exitLine &&
           reserved1 == o.reserved1 && reserved2 == o.reserved2 && gap == o.gap && exitFlag == o.exitFlag &&
           count == o.count && slots == o.slots && extraLink == o.extraLink;
}

EditedMenu::EditedMenu() {
    now_.caption.text = "Lorvane";
    now_.logo.text = "logo.bmp";
    now_.gapLine.text = "0";
    now_.exitLine.text = "0";
    now_.slots.fill(FreshSlot());
    start_ = now_;
}

EditedMenu::Slot EditedMenu::FreshSlot() {
    Slot s;
    s.caption.text = kBlankCaption;
    s.height.text = kDefaultHeight;
    return s;
}

void EditedMenu::Read(std::string bytes, const AnsiCodePage& ansi) {
    AsRead r;
    r.decoded = DecodeText(bytes, ansi);
    r.bytes = std::move(bytes);
    const std::string& text = r.decoded.text;
    Values& v = now_;

    EditorMenu m;
    m.caption = v.caption.text;
    m.logo = v.logo.text;
    m.gap = v.gap;
    m.exitFlag = v.exitFlag;
    m.reserved1 = v.reserved1.text;
    m.reserved2 = v.reserved2.text;
    for (int k = 0; k < kMaxButtons; ++k) {
        m.captions[k] = v.slots[k].caption.text;
        m.links[k] = v.slots[k].link.text;
        m.heights[k] = v.slots[k].height.text;
    }
    m.links[kMaxButtons] = v.extraLink.text;
    m.count = v.count;
    ReadEditorMenu(text, m);

    // The lines as the file has them: the gap and exit flag lines as written,
    // and each line's own end. Past the header and the 20 slots nothing is kept.
    v.caption = {m.caption, ""};
    v.logo = {m.logo, ""};
    v.gap = m.gap;
    v.gapLine = {std::to_string(m.gap), ""};
    v.exitFlag = m.exitFlag;
    v.exitLine = {std::to_string(m.exitFlag), ""};
    v.reserved1 = {m.reserved1, ""};
    v.reserved2 = {m.reserved2, ""};
    for (int k = 0; k < kMaxButtons; ++k) v.slots[k] = {{m.captions[k], ""}, {m.links[k], ""}, {m.heights[k], ""}};
    v.extraLink = {m.links[kMaxButtons], ""};
    v.count = m.count;
    r.entries = m.entries;
    r.endBegins = m.endBegins;
    r.afterEnd = m.afterEnd;

    Line* const header[] = {&v.caption, &v.logo, &v.gapLine, &v.exitLine, &v.reserved1, &v.reserved2};
    const size_t entryLines = 3 * std::min<size_t>(r.entries, kMaxButtons);
    MenuLines lines(text);
    for (std::string_view line; lines.Taken() < 6 + entryLines && lines.Next(line);) {
        const size_t i = lines.Taken() - 1;
        const size_t endAt = static_cast<size_t>(line.data() + line.size() - text.data());
        const std::string end = text.substr(endAt, std::min(lines.Position(), text.size()) - endAt);
        if (i == 0) newline_ = end.empty() ? "\r\n" : end;
        if (i == 2 || i == 3) header[i]->text = std::string(line);
        if (i < 6) {
            header[i]->end = end;
        } else {
            Slot& s = v.slots[(i - 6) / 3];
            Line* const fields[] = {&s.caption, &s.link, &s.height};
            fields[(i - 6) % 3]->end = end;
        }
    }
    read_ = std::move(r);
    start_ = now_;
}

const std::string& EditedMenu::TextRead() const {
    static const std::string kNone;
    return read_ ? read_->decoded.text : kNone;
}

MenuButton EditedMenu::Button(int slot) const {
    const Slot& s = now_.slots[slot];
    return {s.caption.text, s.link.text, s.height.text};
}

ButtonLinks EditedMenu::Links() const {
    ButtonLinks links;
    for (int k = 0; k < kMaxButtons; ++k) links[k] = now_.slots[k].link.text;
    links[kMaxButtons] = now_.extraLink.text;
    return links;
}

void EditedMenu::Set(Line& line, const std::string& text) { line.text = OneLine(text); }

void EditedMenu::SetCaption(const std::string& caption) { Set(now_.caption, caption); }
void EditedMenu::SetLogo(const std::string& logo) { Set(now_.logo, logo); }

void EditedMenu::SetGap(int gap) {
    gap = std::clamp(gap, 0, kMaxGap);
    if (gap == now_.gap) return;
    now_.gap = gap;
    Set(now_.gapLine, std::to_string(gap));
}

void EditedMenu::SetExitFlag(int flag) {
    flag = std::clamp(flag, 0, 2);
    if (flag == now_.exitFlag) return;
    now_.exitFlag = flag;
    Set(now_.exitLine, std::to_string(flag));
}

void EditedMenu::SetCount(int count) { now_.count = std::clamp(count, 1, kMaxButtons); }

void EditedMenu::SetButtonCaption(int slot, const std::string& caption) { Set(now_.slots[slot].caption, caption); }
void EditedMenu::SetButtonLink(int slot, const std::string& link) { Set(now_.slots[slot].link, link); }
void EditedMenu::SetButtonHeight(int slot, const std::string& height) { Set(now_.slots[slot].height, height); }

void EditedMenu::MoveButton(int from, int to) {
    auto& slots = now_.slots;
    const int n = now_.count;
    if (from == to || from < 0 || to < 0 || from >= n || to >= n) return;
    if (from < to)
        std::rotate(slots.begin() + from, slots.begin() + from + 1, slots.begin() + to + 1);
    else
        std::rotate(slots.begin() + to, slots.begin() + from, slots.begin() + from + 1);
}

void EditedMenu::InsertButton(int at) {
    auto& slots = now_.slots;
    if (at < 0 || at > now_.count || now_.count >= kMaxButtons) return;
    std::rotate(slots.begin() + at, slots.end() - 1, slots.end());
    slots[at] = FreshSlot();
    ++now_.count;
}

void EditedMenu::DeleteButton(int at) {
    auto& slots = now_.slots;
    if (at < 0 || at >= now_.count || now_.count <= 1) return;
    std::rotate(slots.begin() + at, slots.begin() + at + 1, slots.end());
    slots.back() = FreshSlot();
    --now_.count;
}

void EditedMenu::Put(std::string& out, const Line& line) const {
    Append(out, line.text);
    Append(out, line.end.empty() ? newline_ : line.end);
}

std::string EditedMenu::SaveText() const {
    const Values& v = now_;
    std::string out;
    for (const Line* l : {&v.caption, &v.logo, &v.gapLine, &v.exitLine, &v.reserved1, &v.reserved2}) Put(out, *l);
    for (int k = 0; k < v.count; ++k) {
        Put(out, v.slots[k].caption);
        Put(out, v.slots[k].link);
        Put(out, v.slots[k].height);
    }
    if (read_ && static_cast<size_t>(v.count) == read_->entries) {
        Append(out, read_->decoded.text.substr(read_->endBegins));
    } else {
        Append(out, newline_);  // the empty caption line that ends the launcher's list
        Append(out, newline_);
        if (read_) Append(out, read_->decoded.text.substr(read_->afterEnd));
    }
    return out;
}

std::string EditedMenu::SaveBytes(const AnsiCodePage& ansi) const {
    if (read_ && !Changed()) return read_->bytes;
    const std::string text = SaveText();
    // The same text by other values: the bytes read, with whatever the decoding
    // could not represent (a broken sequence, a code page's second spelling).
    if (read_ && text == read_->decoded.text) return read_->bytes;
    const auto encoding = read_ ? std::optional(read_->decoded.encoding) : std::nullopt;
    return EncodeForSave(text, encoding, ansi).bytes;
}

}  // namespace lorv
