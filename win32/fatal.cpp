#include "win32/fatal.h"

#include <windows.h>

#include <cstdlib>

namespace lorv::win {

void Fatal(const char* what) {
    OutputDebugStringA(what);
    std::abort();
}

}  // namespace lorv::win
