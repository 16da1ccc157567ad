// lorvpack.exe: the disc packer as a Windows console program. Double-clicked
// in the menu folder, where the editor lives, it packs the disc root (the
// menu folder's parent), asks where the image goes with the system's Save
// dialog, and shows the check, the progress and the result in a window.
#include "checker/report_window.h"
#include "packer/pack_command.h"
#include "win32/ansi_code_page.h"
#include "win32/console_output.h"
#include "win32/long_path_files.h"
#include "win32/pack_files.h"
#include "win32/system_library.h"
#include "win32/wide_text.h"
#include "win32/win32_toolkit.h"

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

namespace {

std::wstring ModuleFolder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring Parent(const std::wstring& folder) {
    const size_t cut = folder.find_last_of(L'\\');
    return cut == std::wstring::npos ? folder : folder.substr(0, cut < 3 ? 3 : cut);
}

// The system's Save dialog for the image; "" when cancelled. comdlg32 is
// loaded only here, by its full name.
std::string AskImageName(const std::wstring& folder, const std::string& suggested) {
    using Save = BOOL(WINAPI*)(LPOPENFILENAMEW);
    HMODULE comdlg32 = lorv::win::LoadSystemLibrary(L"comdlg32.dll");
    auto save = comdlg32 ? reinterpret_cast<Save>(reinterpret_cast<void*>(GetProcAddress(comdlg32, "GetSaveFileNameW")))
                         : nullptr;
    if (!save) return {};
    std::wstring file = lorv::win::Wide(suggested);
    for (wchar_t& c : file)
        if (wcschr(L"\\/:*?\"<>|", c) || c < 32) c = L'_';
    file.resize(32768, L'\0');
    static const wchar_t filter[] = L"Disc images (*.iso)\0*.iso\0All files (*.*)\0*.*\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = &file[0];
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrTitle = L"Save the disc image";
    ofn.lpstrDefExt = L"iso";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!save(&ofn)) return {};
    file.resize(wcslen(file.c_str()));
    return lorv::win::Utf8(file);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    lorv::win::RestrictDllSearch();
    const std::vector<std::string> args = lorv::win::CommandLineArguments(argc, argv);

    lorv::pack::Platform platform;
    platform.separator = '\\';
    const lorv::SystemCodePage codePage;
    platform.ansi = &codePage;
    lorv::win::LongPathFiles checkFiles;
    platform.checkFiles = &checkFiles;
    lorv::win::WidePackFiles files;
    platform.files = &files;
    wchar_t epoch[64];
    const DWORD n = GetEnvironmentVariableW(L"SOURCE_DATE_EPOCH", epoch, 64);
    if (n > 0 && n < 64) platform.sourceDateEpoch = lorv::win::Utf8(epoch, n);
    std::string out, err;

    if (args.empty() && lorv::win::ConsoleOfItsOwn()) {
        FreeConsole();
        const std::wstring root = Parent(ModuleFolder());
        lorv::Win32Toolkit tk(GetModuleHandleW(nullptr), "lorvpack");
        bool done = false, closeAsked = false;
        int status = lorv::pack::kFailed;
        // The window stays until the image is whole: a close while it is written
        // ends the program once the temporary file is renamed or removed.
        const lorv::check::ReportWindow window = lorv::check::ShowReportWindow(
            tk, "Checking " + lorv::win::Utf8(root) + " ...\n",
            [&] {
                if (done) PostQuitMessage(status);
                else closeAsked = true;
            },
            "lorvpack");
        tk.DoEvents();
        std::string shown;
        platform.chooseImage = [&](const std::string& report, const std::string& suggested) {
            shown = report;
            lorv::check::SetReportText(tk, window, shown + "\nWhere should the image go?\n");
            const std::string chosen = AskImageName(Parent(root), suggested);
            if (!chosen.empty()) lorv::check::SetReportText(tk, window, shown + "\nWriting " + chosen + " ...\n");
            return chosen;
        };
        platform.progress = [&](const std::string& line) {
            const std::string text = line.substr(line.find_first_not_of('\r') == std::string::npos
                                                     ? line.size()
                                                     : line.find_first_not_of('\r'));
            if (text.empty() || text == "\n") return;
            lorv::check::SetReportText(tk, window, shown + "\n" + text + "\n");
            tk.DoEvents();
        };
        status = lorv::pack::RunLorvpack({lorv::win::Utf8(root)}, platform, out, err);
        done = true;
        if (closeAsked) return status;
        lorv::check::SetReportText(tk, window, out + (err.empty() ? "" : "\n" + err));
        return tk.RunMessageLoop();
    }

    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode))
        platform.progress = [](const std::string& line) { lorv::win::WriteOutput(STD_ERROR_HANDLE, line); };
    const int status = lorv::pack::RunLorvpack(args, platform, out, err);
    lorv::win::WriteOutput(STD_OUTPUT_HANDLE, out);
    lorv::win::WriteOutput(STD_ERROR_HANDLE, err);
    return status;
}
