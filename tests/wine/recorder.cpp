// Fixture program: writes the directory it was started in and its command line
// into recorded.txt beside itself, so a test can prove what the shell ran and
// where. Written under another name and moved, so a reader never sees half a file.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char buf[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    std::string folder(buf, n);
    folder.erase(folder.find_last_of('\\'));

    const DWORD len = GetCurrentDirectoryA(MAX_PATH, buf);
    const std::string text = std::string(buf, len) + "\r\n" + GetCommandLineA() + "\r\n";

    const std::string tmp = folder + "\\recorded.tmp";
    HANDLE h = CreateFileA(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);
    return MoveFileExA(tmp.c_str(), (folder + "\\recorded.txt").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
