#pragma once
#include "menu/menu_file.h"

#include <string>

namespace lorv {

// The complete text of the file: six header lines, three lines per button, an
// empty terminator line and a final CR LF. Every value is written unchanged.
std::string WriteMenuFile(const MenuFile& menu);

}  // namespace lorv
