// The system's Open dialog.
#include "win32/win32_toolkit.h"

#include "win32/system_library.h"
#include "win32/toolkit_classes.h"

#include <commdlg.h>

namespace lorv {

// comdlg32 comes at the first Browse, not with the program: most sessions
// never open the dialog, and every start-up would pay for loading it.
std::string Win32Toolkit::ChooseFile(const FileChoice& choice) {
    using Open = BOOL(WINAPI*)(LPOPENFILENAMEW);
    static Open open = nullptr;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        if (HMODULE comdlg32 = win::LoadSystemLibrary(L"comdlg32.dll"))
            open = reinterpret_cast<Open>(reinterpret_cast<void*>(GetProcAddress(comdlg32, "GetOpenFileNameW")));
    }
    if (!open) return std::string();

    // "Name\0patterns\0...\0\0": each kind shows as "Name (patterns)".
    std::wstring filter;
    for (const FileChoice::Kind& k : choice.kinds) {
        filter += win::Wide(k.name + " (" + k.patterns + ")");
        filter += L'\0';
        filter += win::Wide(k.patterns);
        filter += L'\0';
    }
    filter += L'\0';
    const std::wstring title = win::Wide(choice.title), start = win::Wide(choice.startDirectory);
    std::wstring file(32768, L'\0');  // room for a long path in the dialog's answer

    OPENFILENAMEW ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;  // without the Windows 2000 fields: every version takes it
    // The active window: a form or the input box the Browse button sits in.
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = choice.kinds.empty() ? nullptr : filter.c_str();
    ofn.lpstrFile = &file[0];
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    // NOCHANGEDIR: the first-use flag is looked up in the current directory.
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    const BOOL ok = open(&ofn);
    if (!ok) return std::string();
    file.resize(wcslen(file.c_str()));
    return win::Utf8(file);
}

}  // namespace lorv
