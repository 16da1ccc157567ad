#pragma once
// ShellExecute's result in the toolkit's words. Kept free of <windows.h> so the
// table is checked in the native unit tests as well.
#include "menu/toolkit_shell.h"

namespace lorv::win {

// ShellExecute reports success as a value above 32 and failure as the value
// itself: 0, one of the ERROR_ codes 2, 3, 5, 8, 11, or an SE_ERR_ code 26 to 32.
ShellResult ShellResultOf(long long code);

}  // namespace lorv::win
