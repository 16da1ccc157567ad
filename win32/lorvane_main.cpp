// The launcher: its one form on the Win32 toolkit.
#include "launcher/launcher_form.h"
#include "win32/system_library.h"
#include "win32/win32_toolkit.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    lorv::win::RestrictDllSearch();
    lorv::Win32Toolkit tk(instance, "LORVANE");
    lorv::LauncherForm form(tk);
    form.Start();
    return tk.RunMessageLoop();
}
