#include "win32/console_output.h"

#include "win32/wide_text.h"

#include <shellapi.h>

namespace lorv::win {

void WriteOutput(DWORD which, const std::string& text) {
    if (text.empty()) return;
    HANDLE h = GetStdHandle(which);
    DWORD done = 0, mode = 0;
    if (GetConsoleMode(h, &mode)) {
        const std::wstring w = Wide(text);
        WriteConsoleW(h, w.data(), static_cast<DWORD>(w.size()), &done, nullptr);
    } else {
        WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
    }
}

std::vector<std::string> CommandLineArguments(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Utf8(std::wstring(argv[i])));
    return args;
}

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

}  // namespace lorv::win
