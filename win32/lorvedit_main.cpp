// The editor: its settings and preview forms on the Win32 toolkit.
#include "editor/editor_app.h"
#include "win32/system_library.h"
#include "win32/win32_toolkit.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    lorv::win::RestrictDllSearch();
    lorv::Win32Toolkit tk(instance, "LORVEDIT");
    lorv::EditorApp app(tk);
    app.Start();
    return tk.RunMessageLoop();
}
