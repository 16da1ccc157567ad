#include "menu/menu_damage.h"

namespace lorv {

const char* const kTooManyButtonsMessage = "No more than 20 buttons allowed. Please define fewer and restart";
const char* const kMenuMissingMessage = "Initialisation File \"lorvane.ini\" is missing, Exiting...";

std::string LogoMissingMessage(const std::string& logo) {
    return "Logo Image \"" + logo + "\" is missing, Exiting...";
}

std::string MenuLineContent(int line) {
    switch (line) {
    case kCaptionLine: return "the window caption";
    case kLogoLine: return "the logo file name";
    case kGapLine: return "the gap between buttons in pixels";
    case kExitLine: return "the exit flag";
    default: break;
    }
    if (line <= kHeaderLines) return "a reserved line";
    const char* const what[] = {"the caption", "the link", "the height in pixels"};
    return std::string(what[static_cast<int>(ButtonLineOf(line))]) + " of button " +
           std::to_string(ButtonOfLine(line) + 1);
}

std::string DescribeMenuDamage(MenuDamage damage, int line, std::size_t lineCount) {
    const std::string at = "Line " + std::to_string(line);
    switch (damage) {
    case MenuDamage::TooShort:
        if (lineCount == 0) return "The file is empty.";
        return "The file ends after line " + std::to_string(lineCount) +
               ", but a menu needs six lines before its first button.";
    case MenuDamage::NoButton:
        if (static_cast<std::size_t>(line) > lineCount)
            return "There is no button: the file ends before line " + std::to_string(line) +
                   ", which should hold " + MenuLineContent(line) + ".";
        return "There is no button: line " + std::to_string(line) + ", which should hold " +
               MenuLineContent(line) + ", is empty.";
    case MenuDamage::EntryCutOff:
        return "The file ends in the middle of a button: line " + std::to_string(line) +
               " is missing; it should hold " + MenuLineContent(line) + ".";
    case MenuDamage::GapNotNumber:
    case MenuDamage::HeightNotNumber:
        return at + " should hold " + MenuLineContent(line) + ", but it is not a usable number.";
    case MenuDamage::TooManyButtons:
        return at + " begins a 21st button; the launcher stops with \"" + kTooManyButtonsMessage + "\"";
    case MenuDamage::None: break;
    }
    return at + " is wrong.";
}

std::vector<DamagedLine> ListDamagedLines(std::string_view text) {
    std::vector<DamagedLine> out;
    for (const MenuDamageAt& d : FindMenuDamage(text))
        out.push_back({d.line, d.damage, DescribeMenuDamage(d.damage, d.line, d.linesRead)});
    return out;
}

}  // namespace lorv
