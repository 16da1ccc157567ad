// Opening files and addresses through the shell, and playing sounds.
#include "win32/win32_toolkit.h"

#include "win32/shell_outcome.h"
#include "win32/system_library.h"
#include "win32/toolkit_classes.h"

#include <mmsystem.h>
#include <objbase.h>
#include <shellapi.h>

namespace lorv {

// shell32 and the COM apartment come at the first link opened, not with the
// program: under Wine shell32 alone adds 0.8 MB to every start-up's working set,
// and entering the apartment a few milliseconds, for menus that may never open
// anything.
ShellResult Win32Toolkit::ShellOpen(WindowId owner, const std::string& file, const std::string& directory,
                                    ShowAs show) {
    using Execute = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static Execute execute = nullptr;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        // Some shell handlers behind ShellExecute expect an apartment on the thread.
        // Paired with CoUninitialize only when it succeeded (S_FALSE too: already initialised).
        comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
        if (HMODULE shell32 = win::LoadSystemLibrary(L"shell32.dll"))
            execute = reinterpret_cast<Execute>(reinterpret_cast<void*>(GetProcAddress(shell32, "ShellExecuteW")));
    }
    // Without shell32 nothing opens: the shell's own answer for "out of resources".
    if (!execute) return win::ShellResultOf(0);
    HWND ownerHwnd = owner > 0 && owner < static_cast<WindowId>(windows_.size()) ? Win(owner).hwnd : nullptr;
    const std::wstring wideFile = win::Wide(file), wideDirectory = win::Wide(directory);
    const HINSTANCE r = execute(ownerHwnd, nullptr, wideFile.c_str(), nullptr,
                                directory.empty() ? nullptr : wideDirectory.c_str(),
                                show == ShowAs::Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    return win::ShellResultOf(reinterpret_cast<INT_PTR>(r));
}

// winmm is loaded at the first sound, not with the program: the editor never
// plays one, and under Wine winmm costs every start-up half a megabyte.
void Win32Toolkit::PlaySoundAsync(const std::string& path) {
    using Play = BOOL(WINAPI*)(LPCWSTR, UINT);
    static Play play = nullptr;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        if (HMODULE winmm = win::LoadSystemLibrary(L"winmm.dll"))
            play = reinterpret_cast<Play>(reinterpret_cast<void*>(GetProcAddress(winmm, "sndPlaySoundW")));
    }
    if (play) play(win::Wide(path).c_str(), SND_ASYNC);
}

// The new program runs on its own: its handles are let go at once.
bool Win32Toolkit::StartProgram(const std::string& program, const std::string& arguments) {
    std::wstring line = L"\"" + win::Wide(program) + L"\"";
    if (!arguments.empty()) line += L" " + win::Wide(arguments);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const std::wstring path = win::Wide(program);
    if (!CreateProcessW(path.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

}  // namespace lorv
