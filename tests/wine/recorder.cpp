// Fixture program: writes the directory it was started in and its command line
// into recorded.txt beside itself, in UTF-8, so a test can prove what the shell
// ran and where, whatever the names' characters. Written under another name and
// moved, so a reader never sees half a file.
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* text, int n) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, n, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, n, &out[0], size, nullptr, nullptr);
    return out;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t buf[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
    std::wstring folder(buf, n);
    folder.erase(folder.find_last_of(L'\\'));

    const DWORD len = GetCurrentDirectoryW(MAX_PATH, buf);
    const wchar_t* line = GetCommandLineW();
    const std::string text = Utf8(buf, static_cast<int>(len)) + "\r\n" +
                             Utf8(line, static_cast<int>(lstrlenW(line))) + "\r\n";

    const std::wstring tmp = folder + L"\\recorded.tmp";
    HANDLE h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);
    return MoveFileExW(tmp.c_str(), (folder + L"\\recorded.txt").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
