#include "menu/menu_writer.h"

namespace lorv {
namespace {

// Adds a piece of the file. An LF right after a line's bare CR would join the
// two into one line end, so that CR becomes CR LF first.
void Append(std::string& out, std::string_view piece) {
    if (!out.empty() && out.back() == '\r' && !piece.empty() && piece.front() == '\n') out += '\n';
    out += piece;
}

const char* EndText(LineEnd end) {
    switch (end) {
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    default: return "\r\n";
    }
}

}  // namespace

std::string WriteMenuLines(const std::array<WrittenLine, kHeaderLines>& header,
                           const std::vector<WrittenButton>& buttons, const FileAsRead* read) {
    const char* const newline = EndText(read ? read->newline : LineEnd::CrLf);
    std::string out;
    const auto put = [&](const WrittenLine& line) {
        Append(out, line.text);
        Append(out, line.end == LineEnd::Own ? newline : EndText(line.end));
    };
    for (const WrittenLine& line : header) put(line);
    for (const WrittenButton& button : buttons)
        for (const WrittenLine& line : button) put(line);
    if (read && buttons.size() == read->entries) {
        Append(out, read->text.substr(read->endBegins));
        return out;
    }
    Append(out, newline);  // the empty caption line that ends the launcher's list
    Append(out, newline);
    if (read) Append(out, read->text.substr(read->afterEnd));
    return out;
}

std::string WriteMenuFile(const MenuFile& menu) {
    const auto line = [](const std::string& text) { return WrittenLine{text}; };
    const std::array<WrittenLine, kHeaderLines> header{line(menu.caption),   line(menu.logo),
                                                       line(std::to_string(menu.gap)), line(menu.exitFlag),
                                                       line(menu.reserved1), line(menu.reserved2)};
    std::vector<WrittenButton> buttons;
    for (const MenuButton& b : menu.buttons) buttons.push_back({line(b.caption), line(b.link), line(b.height)});
    return WriteMenuLines(header, buttons, nullptr);
}

}  // namespace lorv
