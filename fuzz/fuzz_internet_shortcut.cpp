// An Internet shortcut's address from arbitrary text: one line's value with no
// line end and no blanks around it, found in the text; a section of another name
// in front changes nothing, nor does anything after the line that gave it.
#include "fuzz_check.h"
#include "fuzz_menu.h"
#include "menu/shell_view.h"

#include <string>

using namespace lorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::string address = InternetShortcutAddress(text);
    LORV_CHECK(InternetShortcutAddress("[Other]\r\nURL=https://other.example/\r\n" + text) == address);
    if (address.empty()) return 0;
    LORV_CHECK(address.find_first_of("\r\n") == std::string::npos);
    LORV_CHECK(address.front() != ' ' && address.front() != '\t' && address.back() != ' ' && address.back() != '\t');
    LORV_CHECK(text.find(address) != std::string::npos);
    LORV_CHECK(InternetShortcutAddress(text + "\r\nURL=https://later.example/\r\n") == address);
    return 0;
}
