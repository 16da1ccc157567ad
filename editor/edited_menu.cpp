/*
 * Holds a menu as two copies of its values, now_ and start_, so that a change is found by
 * comparing them and an edit taken back no longer counts. The constructor fills both with
 * defaults; Read lays a file's values over now_, copies the result to start_ and keeps the file's
 * bytes, decoded text and line structure in read_. Setters and slot moves touch now_ alone. Saving
 * builds the lines from now_ and, after a Read, from read_ too, and encodes them unless the bytes
 * read can go back as they are.
 */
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
            // CR LF is one break and gives one blank: "a\r\nb" becomes "a b".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// Compares every field of Values; one left out would hide its edits from Changed(), and SaveBytes
// would return the old bytes.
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
    Values& v = now_;

    // The reader starts from the values held: a field copied in here that it leaves alone comes
    // back out unchanged.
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
    ReadEditorMenu(r.decoded.text, m);

    // The lines as the file has them: the gap and exit flag lines as written,
    // and each line's own end. Past the header and the 20 slots nothing is kept.
    const auto line = [](const std::string& text, LineEnd end) { return Line{text, end}; };
    v.caption = line(m.caption, m.headerEnds[kCaptionLine - 1]);
    v.logo = line(m.logo, m.headerEnds[kLogoLine - 1]);
    v.gap = m.gap;
    v.gapLine = line(m.gapLine, m.headerEnds[kGapLine - 1]);
    v.exitFlag = m.exitFlag;
    v.exitLine = line(m.exitLine, m.headerEnds[kExitLine - 1]);
    // The header constants count lines from 1 and headerEnds from 0, so kExitLine without the - 1
    // is the line after the exit flag.
    v.reserved1 = line(m.reserved1, m.headerEnds[kExitLine]);
    v.reserved2 = line(m.reserved2, m.headerEnds[kExitLine + 1]);
    for (int k = 0; k < kMaxButtons; ++k) {
        const auto& ends = m.buttonEnds[k];
        v.slots[k] = {line(m.captions[k], ends[0]), line(m.links[k], ends[1]), line(m.heights[k], ends[2])};
    }
    v.extraLink = {m.links[kMaxButtons]};
    v.count = m.count;
    r.lines = {{}, m.entries, m.endBegins, m.afterEnd, m.newline};
    read_ = std::move(r);
    // Last, so that what was just read counts as unchanged.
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

// Replaces the text only; the line keeps the end it was read with.
void EditedMenu::Set(Line& line, const std::string& text) { line.text = OneLine(text); }

void EditedMenu::SetCaption(const std::string& caption) { Set(now_.caption, caption); }
void EditedMenu::SetLogo(const std::string& logo) { Set(now_.logo, logo); }

void EditedMenu::SetGap(int gap) {
    gap = std::clamp(gap, 0, kMaxGap);
    // Saving sets the shown gap again each time; without this return a line reading "four" would
    // be rewritten in digits.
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

// Slots past the count stay untouched: going from 5 to 3 and back to 5 brings buttons 4 and 5
// back.
void EditedMenu::SetCount(int count) { now_.count = std::clamp(count, 1, kMaxButtons); }

void EditedMenu::SetButtonCaption(int slot, const std::string& caption) { Set(now_.slots[slot].caption, caption); }
void EditedMenu::SetButtonLink(int slot, const std::string& link) { Set(now_.slots[slot].link, link); }
void EditedMenu::SetButtonHeight(int slot, const std::string& height) { Set(now_.slots[slot].height, height); }

void EditedMenu::MoveButton(int from, int to) {
    auto& slots = now_.slots;
    const int n = now_.count;
    if (from == to || from < 0 || to < 0 || from >= n || to >= n) return;
    // The slots between shift by one: in A B C D, 0 to 2 gives B C A D, and 2 to 0 gives C A B D.
    if (from < to)
        std::rotate(slots.begin() + from, slots.begin() + from + 1, slots.begin() + to + 1);
    else
        std::rotate(slots.begin() + to, slots.begin() + from, slots.begin() + from + 1);
}

void EditedMenu::InsertButton(int at) {
    auto& slots = now_.slots;
    if (at < 0 || at > now_.count || now_.count >= kMaxButtons) return;
    // The last slot of the array comes round to `at` and is overwritten. The count is below
    // kMaxButtons here, so that slot held no counted button.
    std::rotate(slots.begin() + at, slots.end() - 1, slots.end());
    slots[at] = FreshSlot();
    ++now_.count;
}

void EditedMenu::DeleteButton(int at) {
    auto& slots = now_.slots;
    if (at < 0 || at >= now_.count || now_.count <= 1) return;
    // Rotates to the array's end, not the count's, so uncounted slots move up too: with 3 buttons,
    // deleting slot 1 brings slot 3 to 2, still the first uncounted one.
    std::rotate(slots.begin() + at, slots.begin() + at + 1, slots.end());
    slots.back() = FreshSlot();
    --now_.count;
}

std::string EditedMenu::SaveText() const {
    const Values& v = now_;
    const std::array<Line, kHeaderLines> header{v.caption, v.logo, v.gapLine, v.exitLine, v.reserved1, v.reserved2};
    std::vector<WrittenButton> buttons;
    for (int k = 0; k < v.count; ++k) buttons.push_back({v.slots[k].caption, v.slots[k].link, v.slots[k].height});
    if (!read_) return WriteMenuLines(header, buttons, nullptr);
    // A copy, since the text is filled in for this save only.
    FileAsRead file = read_->lines;
    file.text = read_->decoded.text;
    return WriteMenuLines(header, buttons, &file);
}

std::string EditedMenu::SaveBytes(const AnsiCodePage& ansi) const {
    if (read_ && !Changed()) return read_->bytes;
    const std::string text = SaveText();
    // The same text by other values: the bytes read, with whatever the decoding
    // could not represent (a broken sequence, a code page's second spelling).
    if (read_ && text == read_->decoded.text) return read_->bytes;
    // A new menu has no encoding to keep, so EncodeForSave is given none.
    const auto encoding = read_ ? std::optional(read_->decoded.encoding) : std::nullopt;
    return EncodeForSave(text, encoding, ansi).bytes;
}

}  // namespace lorv
