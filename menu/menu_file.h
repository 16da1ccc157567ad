#pragma once
// One menu file as both programs see it. Text only: no windows, no files.
#include <array>
#include <string>
#include <vector>

namespace lorv {

constexpr int kMaxButtons = 20;
constexpr int kMaxGap = 20;  // pixels; the editor offers 0 to this

// What the editor gives a button that the menu file does not describe.
constexpr const char* kBlankCaption = "Blank Button";
constexpr const char* kDefaultHeight = "25";  // pixels

// How a line of the file ends. Own: as the file's first line, CR LF in a new
// file; also a last line that has no line end, should a line follow it.
enum class LineEnd : unsigned char { Own, CrLf, Lf, Cr };

// Where a value stands in the file, as 1-based line numbers: the six header
// lines, then three lines for each button, buttons counted from 0.
constexpr int kCaptionLine = 1, kLogoLine = 2, kGapLine = 3, kExitLine = 4;
constexpr int kHeaderLines = 6;  // with the two reserved lines
constexpr int kLinesPerButton = 3;
enum class ButtonLine { Caption, Link, Height };
constexpr int LineOf(int button, ButtonLine which) {
    return kHeaderLines + 1 + kLinesPerButton * button + static_cast<int>(which);
}
// The empty line that ends a list of this many buttons.
constexpr int EndLineAfter(int buttons) { return LineOf(buttons, ButtonLine::Caption); }
// The button a line after the header belongs to, and which of its lines it is.
constexpr int ButtonOfLine(int line) { return (line - LineOf(0, ButtonLine::Caption)) / kLinesPerButton; }
constexpr ButtonLine ButtonLineOf(int line) {
    return static_cast<ButtonLine>((line - LineOf(0, ButtonLine::Caption)) % kLinesPerButton);
}

// One button entry: three lines of the file.
struct MenuButton {
    std::string caption;  // never empty in a file the editor writes; "&" marks the mnemonic
    std::string link;     // empty: the launcher ends when the button is pressed
    std::string height;   // pixels, as decimal text; written back exactly as held
    bool operator==(const MenuButton& o) const {
        return caption == o.caption && link == o.link && height == o.height;
    }
};

struct MenuFile {
    std::string caption;
    std::string logo;          // bare file name of the picture
    int gap = 0;               // pixels between neighbouring buttons
    std::string exitFlag = "0";  // "1": the launcher ends after a successful launch
    std::string reserved1;
    std::string reserved2;
    std::vector<MenuButton> buttons;  // 1 to 20
    bool operator==(const MenuFile& o) const {
        return caption == o.caption && logo == o.logo && gap == o.gap && exitFlag == o.exitFlag &&
               reserved1 == o.reserved1 && reserved2 == o.reserved2 && buttons == o.buttons;
    }
};

// Links kept beside the buttons: one per possible button, plus entry 20, which only
// ever receives the link line a reader meets after a 20th button.
using ButtonLinks = std::array<std::string, kMaxButtons + 1>;

}  // namespace lorv
