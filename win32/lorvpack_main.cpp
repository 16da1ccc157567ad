// lorvpack.exe: the disc packer as a Windows console program.
#include "packer/pack_command.h"
#include "win32/ansi_code_page.h"
#include "win32/long_path_files.h"
#include "win32/pack_files.h"
#include "win32/wide_text.h"

#include <windows.h>
#include <shellapi.h>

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

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 1; argv && i < argc; ++i) args.push_back(lorv::win::Utf8(std::wstring(argv[i])));
    if (argv) LocalFree(argv);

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
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode))
        platform.progress = [](const std::string& line) { Write(STD_ERROR_HANDLE, line); };
    std::string out, err;
    const int status = lorv::pack::RunLorvpack(args, platform, out, err);
    Write(STD_OUTPUT_HANDLE, out);
    Write(STD_ERROR_HANDLE, err);
    return status;
}
