// A program's icon groups from arbitrary bytes: never a read past the bytes, a
// count that holds every numbered group, and indexes that agree with it.
#include "checker/program_icons.h"
#include "fuzz_check.h"
#include "fuzz_menu.h"

using namespace lorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto icons = check::ReadProgramIcons(fuzz::Bytes(data, size));
    if (!icons) return 0;
    LORV_CHECK(icons->count >= 0 && static_cast<size_t>(icons->count) >= icons->ids.size());
    LORV_CHECK(check::HasIconAt(*icons, 0) == (icons->count > 0));
    LORV_CHECK(!check::HasIconAt(*icons, icons->count));
    for (std::uint32_t id : icons->ids)
        if (id > 0 && id <= 0x7FFFFFFFu) LORV_CHECK(check::HasIconAt(*icons, -static_cast<int>(id)));
    return 0;
}
