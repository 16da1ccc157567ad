#pragma once
// The one writer of the menu file: what the editor's Save writes, for a new menu
// and for a file read and changed.
#include "menu/menu_file.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lorv {

// One line to write: its text and the line end the file read gave it.
struct WrittenLine {
    std::string text;
    LineEnd end = LineEnd::Own;
    bool operator==(const WrittenLine& o) const { return text == o.text && end == o.end; }
};
using WrittenButton = std::array<WrittenLine, kLinesPerButton>;  // caption, link, height

// What the writer keeps of the file the menu was read from (ReadEditorMenu says
// where its menu ends).
struct FileAsRead {
    std::string_view text;
    size_t entries = 0;    // whole entries before the end of the menu
    size_t endBegins = 0;  // where the end of the menu begins
    size_t afterEnd = 0;   // where the lines after the end begin
    LineEnd newline = LineEnd::CrLf;  // the file's own line end
};

// The header lines and the buttons, each line with its own end or the file's.
// The end of the menu and the lines after it: with as many buttons as the file
// had entries, as read; with another number, two empty lines and then the lines
// that stood after the end. Without a file read (nullptr): a new file in CR LF,
// six header lines, three lines per button and two empty lines.
std::string WriteMenuLines(const std::array<WrittenLine, kHeaderLines>& header,
                           const std::vector<WrittenButton>& buttons, const FileAsRead* read);

// A new file of these values, each written unchanged.
std::string WriteMenuFile(const MenuFile& menu);

}  // namespace lorv
