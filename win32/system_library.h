#pragma once
// System DLLs the programs load when first needed (shell32, winmm, comdlg32,
// GDI+). Loaded by name, a DLL is looked for in the program's own folder first,
// so one of the same name put beside the menu, on a stick or in a downloads
// folder, would run; these take the system's copy only.
#include <windows.h>

namespace lorv::win {

// The first call of every program's main: DLLs loaded by name from then on,
// and the DLLs they bring, come from the system folder only, never from the
// program's folder or the current directory. Where Windows cannot be told so
// (XP, Vista, 7 without its update) the current directory is still left out,
// and LoadSystemLibrary loads by full path, first, what each system DLL would
// load by name.
void RestrictDllSearch();

// name: "winmm.dll". The copy in the system folder; null when there is none.
HMODULE LoadSystemLibrary(const wchar_t* name);

// GDI+ where the system folder has none (Windows XP keeps it side by side
// only): through an activation context that names the system's assembly, so
// the loader takes it from there. Null when the system has none.
HMODULE LoadSideBySideGdiPlus();

}  // namespace lorv::win
