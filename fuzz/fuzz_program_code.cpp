// A launcher's code digest from arbitrary bytes: never a read past the bytes, a
// whole SHA-256 for every program, and the same bytes read as a digest list.
#include "checker/launcher_checks.h"
#include "fuzz_check.h"
#include "fuzz_menu.h"

using namespace lorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::Bytes(data, size);
    const check::ProgramCode code = check::ReadProgramCode(bytes);
    LORV_CHECK(code.program || (!code.signed_ && code.digest.empty()));
    if (code.program) {
        LORV_CHECK(code.digest.size() == 64);
        LORV_CHECK(code.digest.find_first_not_of("0123456789abcdef") == std::string::npos);
    }
    const std::string listed = check::ListedDigest(bytes, "lorvane.exe");
    LORV_CHECK(listed.size() <= bytes.size());
    return 0;
}
