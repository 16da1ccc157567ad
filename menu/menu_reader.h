#pragma once
// The two readers of the menu file.
//
// The file, one value per line, no keys:
//
//   Lorvane          caption of the window
//   logo.bmp         logo picture, a bare file name
//   4                gap between buttons, pixels
//   0                exit flag: 1 ends the launcher after a successful launch
//                    reserved
//                    reserved
//   &Setup           caption of button 0
//   \setup\setup.exe link of button 0 (empty: the button closes the launcher)
//   25               height of button 0, pixels
//   ...              three lines for each further button, up to 20
//                    empty caption line: the end of the button list
//                    one more empty line
//
// Line ends: CR LF, as the editor writes them. A bare LF (a file saved by a Unix
// editor) or a bare CR also ends a line. A line end at the very end of the text
// does not begin a further line; the last line may lack its line end. Values are
// taken whole: no trimming, no quoting. The readers take text already decoded
// (DecodeText: a byte-order mark, UTF-8, UTF-16 or the ANSI code page), as UTF-8.
#include "menu/menu_file.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lorv {

// The lines of a text, one at a time, as views into the text: a reader holds
// what it keeps and never the file's whole list of lines, which for a file of
// millions of line ends would not fit a 32-bit program.
class MenuLines {
public:
    explicit MenuLines(std::string_view text) : text_(text) {}
    // The next line without its line end; false once every line has been taken.
    bool Next(std::string_view& line);
    // The same, with the line end that followed it (Own at the end of the text).
    bool Next(std::string_view& line, LineEnd& end);
    bool AtEnd() const { return pos_ >= text_.size(); }
    size_t Taken() const { return taken_; }       // lines taken so far
    size_t Position() const { return pos_; }      // where the next line begins

private:
    std::string_view text_;
    size_t pos_ = 0;
    size_t taken_ = 0;
};

// Every line at once, for tests and small texts.
std::vector<std::string> SplitMenuLines(std::string_view text);

// --- The launcher's reader: strict. -----------------------------------------
//
// Stops at the first empty caption line; a 21st button is refused. Numbers are
// rounded toward minus infinity.
enum class LauncherReadStatus { Ok, Refused, Damaged };

enum class MenuDamage {
    None,
    TooShort,          // fewer than the six header lines
    GapNotNumber,      // line 3
    NoButton,          // line 7 empty or missing
    EntryCutOff,       // the file ends inside a three-line entry
    HeightNotNumber,   // a height line
    TooManyButtons,    // a 21st button, which the launcher refuses (not a Damaged result)
};

struct LauncherMenu {
    MenuFile file;               // heights as read; gap converted
    std::vector<int> heights;    // one per button, pixels, converted
    bool terminated = false;     // false: the last entry ended at the end of the file
};

struct LauncherReadResult {
    LauncherReadStatus status = LauncherReadStatus::Damaged;
    LauncherMenu menu;              // valid when status is Ok
    MenuDamage damage = MenuDamage::None;
    int line = 0;                   // 1-based line that is wrong or missing, when Damaged
    size_t linesRead = 0;           // lines the reader took before it stopped
};

// Reads no further than the end of the button list.
LauncherReadResult ReadLauncherMenu(std::string_view text);

// Every line the launcher would stop at, judged one by one as its reader judges
// the first: the gap line, each height line that is not a number, then at most
// one of a cut-off entry, a missing button, a short file or a 21st button. In
// the order the launcher meets them (a 21st button's height before the line of
// its caption, which is where the refusal is noted); the first one is what
// ReadLauncherMenu reports. Empty for a file the launcher takes.
struct MenuDamageAt {
    MenuDamage damage = MenuDamage::None;
    int line = 0;             // 1-based
    size_t linesRead = 0;     // lines the launcher's reader had taken when it met this one
};
std::vector<MenuDamageAt> FindMenuDamage(std::string_view text);

// --- The editor's reader: lenient. --------------------------------------------
//
// Works on the editor's current values and never fails: a value it cannot take
// stays as it was. It reads three-line entries, empty captions included, until
// the end of the menu: an empty caption line followed by an empty link line, the
// two empty lines the editor writes after the last button. What follows them
// (an author's notes under the menu) is no button: the editor keeps those lines
// as they are. Without such a pair it reads to the end of the file; a file that
// ends right after a whole entry with a caption ends on a button, as the launcher
// reads it. A read past the end of the file yields the last line read (empty
// before the first), as the editor always did.
struct EditorMenu {
    std::string caption = "Lorvane";
    std::string logo = "logo.bmp";
    int gap = 0;        // 0 to kMaxGap
    int exitFlag = 0;   // 0, 1 or 2 (2 shows as a greyed box and is written back)
    // Lines 3 and 4 as the file holds them; the value held, in decimal, when the
    // file has no such line.
    std::string gapLine, exitLine;
    std::string reserved1;
    std::string reserved2;
    std::array<std::string, kMaxButtons> captions;  // kBlankCaption to start with
    std::array<std::string, kMaxButtons> heights;   // height text, kDefaultHeight to start with
    ButtonLinks links;                               // empty to start with
    int count = 1;      // 1 to 20

    // Where the reading ended, as offsets into the text read.
    size_t entries = 0;     // whole entries before the end of the menu (may pass 20)
    size_t endBegins = 0;   // after the last of them: the end of the menu as written
    size_t afterEnd = 0;    // after the two empty lines that close the menu, or the text's size

    // How the file ended each header line and the lines of the first entries
    // (Own past the end of the text and for the slots after them), and its own
    // line end: the one after its first line, CR LF when it has none.
    std::array<LineEnd, kHeaderLines> headerEnds{};
    std::array<std::array<LineEnd, kLinesPerButton>, kMaxButtons> buttonEnds{};
    LineEnd newline = LineEnd::CrLf;
    EditorMenu() {
        captions.fill(kBlankCaption);
        heights.fill(kDefaultHeight);
    }
};

void ReadEditorMenu(std::string_view text, EditorMenu& menu);

}  // namespace lorv
