// A shortcut (.lnk) from arbitrary bytes: never a read past the bytes, a damaged
// shortcut gives a reason and nothing else, a read one gives UTF-8 text, and
// bytes after a shortcut that reads change nothing of it (extra blocks are not
// read).
#include "fuzz_check.h"
#include "fuzz_menu.h"
#include "menu/shell_link.h"

using namespace lorv;

namespace {

bool Same(const ShellLink& a, const ShellLink& b) {
    return a.read == b.read && a.why == b.why && a.path == b.path && a.relativePath == b.relativePath &&
           a.workingFolder == b.workingFolder && a.arguments == b.arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CodePage1252 western;
    const std::string bytes = fuzz::Bytes(data, size);
    const ShellLink link = ReadShellLink(bytes, western);
    if (!link.read) {
        LORV_CHECK(!link.why.empty());
        LORV_CHECK(link.path.empty() && link.relativePath.empty() && link.workingFolder.empty() &&
                   link.arguments.empty());
        return 0;
    }
    LORV_CHECK(link.why.empty());
    for (const std::string* text : {&link.path, &link.relativePath, &link.workingFolder, &link.arguments})
        LORV_CHECK(IsValidUtf8(*text));
    LORV_CHECK(Same(ReadShellLink(bytes + std::string(64, '\xFF'), western), link));
    return 0;
}
