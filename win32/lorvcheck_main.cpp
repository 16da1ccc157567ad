// lorvcheck.exe: the menu folder checker as a Windows console program. Started
// from a console it prints there; started from Explorer, where Windows makes a
// console for it alone that would vanish with the report, it shows the report
// in a window instead.
#include "checker/command_line.h"
#include "checker/report_window.h"
#include "win32/ansi_code_page.h"
#include "win32/console_output.h"
#include "win32/long_path_files.h"
#include "win32/system_library.h"
#include "win32/wide_text.h"
#include "win32/win32_toolkit.h"

#include <windows.h>

#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    lorv::win::RestrictDllSearch();
    const std::vector<std::string> args = lorv::win::CommandLineArguments(argc, argv);

    lorv::check::Platform platform;
    platform.separator = '\\';
    platform.defaultRoot = [](const std::filesystem::path& folder) { return folder.root_path(); };
    const lorv::SystemCodePage codePage;
    platform.ansi = &codePage;
    lorv::win::LongPathFiles files;
    platform.system = &files;
    std::string out, err;
    const int status = lorv::check::RunLorvcheck(args, platform, out, err);

    if (lorv::win::ConsoleOfItsOwn()) {
        FreeConsole();
        lorv::Win32Toolkit tk(GetModuleHandleW(nullptr), "lorvcheck");
        lorv::check::ShowReportWindow(tk, err + out, [status] { PostQuitMessage(status); });
        return tk.RunMessageLoop();
    }
    lorv::win::WriteOutput(STD_OUTPUT_HANDLE, out);
    lorv::win::WriteOutput(STD_ERROR_HANDLE, err);
    return status;
}
