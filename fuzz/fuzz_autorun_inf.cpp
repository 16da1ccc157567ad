// autorun.inf from arbitrary text: each value found comes from one line of the
// text, has no line end in it, and splits into an icon location and program
// names that are pieces of it.
#include "checker/autorun_inf.h"
#include "fuzz_check.h"
#include "fuzz_menu.h"

#include <string>

using namespace lorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    const check::AutorunInf inf = check::ReadAutorunInf(text);
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++lines;
    for (const auto* value : {&inf.open, &inf.shellExecute, &inf.icon}) {
        if (!*value) continue;
        LORV_CHECK(inf.hasAutorunSection);
        const std::string& v = (*value)->text;
        LORV_CHECK(v.find_first_of("\r\n") == std::string::npos);
        LORV_CHECK((*value)->line >= 1 && (*value)->line <= lines);
        LORV_CHECK(text.find(v) != std::string::npos);
        const check::IconLocation icon = check::ParseIconLocation(v);
        LORV_CHECK(icon.file.size() <= v.size());
        const std::vector<std::string> names = check::ProgramCandidates(v);
        LORV_CHECK(!names.empty());
        for (const std::string& name : names) LORV_CHECK(v.find(name) != std::string::npos);
    }
    return 0;
}
