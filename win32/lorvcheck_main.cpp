// lorvcheck.exe: the menu folder checker as a Windows console program. Started
// from a console it prints there; started from Explorer, where Windows makes a
// console for it alone that would vanish with the report, it shows the report
// in a window instead.
#include "checker/command_line.h"
#include "checker/report_window.h"
#include "win32/ansi_code_page.h"
#include "win32/long_path_files.h"
#include "win32/system_library.h"
#include "win32/wide_text.h"
#include "win32/win32_toolkit.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// A console shows UTF-16; a pipe or a file gets the UTF-8 bytes as they are.
void Write(DWORD which, const std::string& text) {
    if (text.empty()) return;
    HANDLE h = GetStdHandle(which);
    DWORD done = 0, mode = 0;
    if (GetConsoleMode(h, &mode)) {
        const std::wstring w = lorv::win::Wide(text);
        WriteConsoleW(h, w.data(), static_cast<DWORD>(w.size()), &done, nullptr);
    } else {
        WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
    }
}

// True when this process is the only one on its console, which Windows made for
// it: started by a double click rather than from a command prompt.
bool ConsoleOfItsOwn() {
    DWORD mode = 0;
    if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return false;  // output redirected
    using ProcessList = DWORD(WINAPI*)(LPDWORD, DWORD);
    // Looked up, as Windows before XP lacks it.
    auto list = reinterpret_cast<ProcessList>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetConsoleProcessList")));
    DWORD ids[2];
    return list && list(ids, 2) == 1;
}

}  // namespace

// wmain: the C runtime splits the command line, so shell32 (and what it loads
// by name) stays out of the process.
int wmain(int argc, wchar_t** argv) {
    lorv::win::RestrictDllSearch();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(lorv::win::Utf8(std::wstring(argv[i])));

    lorv::check::Platform platform;
    platform.separator = '\\';
    platform.defaultRoot = [](const std::filesystem::path& folder) { return folder.root_path(); };
    const lorv::SystemCodePage codePage;
    platform.ansi = &codePage;
    lorv::win::LongPathFiles files;
    platform.system = &files;
    std::string out, err;
    const int status = lorv::check::RunLorvcheck(args, platform, out, err);

    if (ConsoleOfItsOwn()) {
        FreeConsole();
        lorv::Win32Toolkit tk(GetModuleHandleW(nullptr), "lorvcheck");
        lorv::check::ShowReportWindow(tk, err + out, [status] { PostQuitMessage(status); });
        return tk.RunMessageLoop();
    }
    Write(STD_OUTPUT_HANDLE, out);
    Write(STD_ERROR_HANDLE, err);
    return status;
}
