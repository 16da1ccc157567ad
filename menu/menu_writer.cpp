#include "menu/menu_writer.h"

namespace lorv {

std::string WriteMenuFile(const MenuFile& menu) {
    std::string out;
    const auto line = [&out](const std::string& value) {
        out += value;
        out += "\r\n";
    };
    line(menu.caption);
    line(menu.logo);
    line(std::to_string(menu.gap));
    line(menu.exitFlag);
    line(menu.reserved1);
    line(menu.reserved2);
    for (const MenuButton& b : menu.buttons) {
        line(b.caption);
        line(b.link);
        line(b.height);
    }
    line("");       // terminator
    out += "\r\n";  // closes the text
    return out;
}

}  // namespace lorv
