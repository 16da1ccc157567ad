#pragma once
// The words the launcher uses for a menu file it cannot take. The folder checker
// reports damage with the same words, so an author reads before shipping what an
// end user would otherwise read on the disc.
#include "menu/menu_reader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lorv {

extern const char* const kTooManyButtonsMessage;
// The start-up's stop messages for a missing menu file and a missing logo.
extern const char* const kMenuMissingMessage;
std::string LogoMissingMessage(const std::string& logo);

// What line `line` (1-based) of a menu file holds: "the link of button 2".
std::string MenuLineContent(int line);

// One sentence for a damaged file of lineCount lines.
std::string DescribeMenuDamage(MenuDamage damage, int line, std::size_t lineCount);

// Every line of a menu text the launcher would stop at (see FindMenuDamage), each
// with the launcher's own words for it.
struct DamagedLine {
    int line = 0;  // 1-based
    MenuDamage damage = MenuDamage::None;
    std::string words;
};
std::vector<DamagedLine> ListDamagedLines(std::string_view text);

}  // namespace lorv
