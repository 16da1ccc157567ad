// The editor's file-name box text on any command-line argument, and the
// arguments one editor passes another.
#include "editor/menu_name.h"
#include "fuzz_check.h"

#include <cstdint>
#include <string>

using namespace lorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string argument(reinterpret_cast<const char*>(data), size);
    const std::string path = UnquoteArgument(argument);
    const std::string name = MenuNameFromArgument(argument);

    // At most one enclosing pair of quotes goes.
    const bool quoted = argument.size() >= 2 && argument.front() == '"' && argument.back() == '"';
    LORV_CHECK(path == (quoted ? argument.substr(1, argument.size() - 2) : argument));

    // The name is what follows the last "\" or ":" of the path, or all of it.
    LORV_CHECK(name.find_first_of("\\:") == std::string::npos);
    LORV_CHECK(name.size() <= path.size());
    const size_t start = path.size() - name.size();
    LORV_CHECK(path.compare(start, std::string::npos, name) == 0);
    if (start > 0) LORV_CHECK(path[start - 1] == '\\' || path[start - 1] == ':');

    // Whatever is typed, it names a menu; only what one editor writes for
    // another carries a seed, and any texts come through it whole.
    const EditorArguments typed = ParseEditorArguments(argument);
    if (!typed.seed) LORV_CHECK(typed.menu == path && typed.depth == 0);
    const SubMenuSeed seed{argument, name, path, static_cast<int>(size % 21), static_cast<int>(size % 3)};
    const EditorArguments passed = ParseEditorArguments(SubMenuArguments(path, 2, seed));
    LORV_CHECK(passed.seed && *passed.seed == seed);
    LORV_CHECK(passed.menu == path && passed.depth == 2);
    return 0;
}
