#pragma once
// What the hostile-folder and save-fault suites need beyond harness.h: running
// a Unix command from inside Wine, a folder's files as bytes, and what a process
// holds of windows and memory.
#include "tests/wine/harness.h"

#include <psapi.h>

#include <map>
#include <string>

namespace harness {

// "Z:\tmp\x" -> "/tmp/x"; only paths on Z:, which Wine maps to "/".
inline std::string UnixPath(const std::string& windowsPath) {
    std::string p = windowsPath.substr(0, 2) == "Z:" ? windowsPath.substr(2) : windowsPath;
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

// Starts a Unix program (Wine runs ELF files too). Its handle cannot be waited
// on, so the caller polls for the effect.
inline bool StartUnix(const std::string& program, const std::string& commandLine) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cmd = commandLine;
    if (!CreateProcessA(WindowsPath(program).c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

// A new file can be made in the folder (and is removed again). Every probe has a
// name of its own: chattr can take effect between its create and its delete, and
// a probe left behind that way must not fail the next check.
inline bool CanCreateIn(const std::string& dir) {
    static unsigned probes = 0;
    const std::string probe = dir + "\\~probe" + std::to_string(++probes);
    HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    DeleteFileA(probe.c_str());
    return true;
}

// chattr +i / -i on a folder: as root the Unix permission bits stop nothing, but
// an immutable folder refuses new names, renames and deletions.
inline bool SetImmutable(const std::string& dir, bool on) {
    const std::string cmd = std::string("chattr ") + (on ? "+i " : "-i ") + UnixPath(dir);
    if (!StartUnix("/usr/bin/chattr", cmd)) return false;
    if (!WaitUntil([&] { return CanCreateIn(dir) != on; }, 15000)) return false;
    if (!on) {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((dir + "\\~probe*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do DeleteFileA((dir + "\\" + fd.cFileName).c_str());
            while (FindNextFileA(h, &fd));
            FindClose(h);
        }
    }
    return true;
}

// Every file of a folder and what it holds; a sub-folder maps to "<dir>".
inline std::map<std::string, std::string> FolderBytes(const std::string& dir) {
    std::map<std::string, std::string> out;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        const std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        out[name] = fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? "<dir>"
                                                                    : ReadFileText(dir + "\\" + name);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return out;
}

// What a process holds. Wine answers GetGuiResources with 0, so windows are also
// counted one by one, and the process's private memory stands in for GDI objects
// (a bitmap or DIB section that is never freed keeps its pixels there).
struct Holdings {
    DWORD gdi = 0, user = 0;   // GetGuiResources
    int windows = 0;           // top-level windows of the thread and all their children
    SIZE_T privateBytes = 0;
};

inline BOOL CALLBACK CountOne(HWND, LPARAM lp) {
    ++*reinterpret_cast<int*>(lp);
    return TRUE;
}

inline BOOL CALLBACK CountWithChildren(HWND w, LPARAM lp) {
    ++*reinterpret_cast<int*>(lp);
    EnumChildWindows(w, CountOne, lp);
    return TRUE;
}

inline Holdings HoldingsOf(DWORD pid, HWND window) {
    Holdings h;
    if (HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid)) {
        h.gdi = GetGuiResources(p, GR_GDIOBJECTS);
        h.user = GetGuiResources(p, GR_USEROBJECTS);
        PROCESS_MEMORY_COUNTERS_EX m{};
        m.cb = sizeof m;
        if (GetProcessMemoryInfo(p, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&m), sizeof m))
            h.privateBytes = m.PrivateUsage ? m.PrivateUsage : m.PagefileUsage;
        CloseHandle(p);
    }
    EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), CountWithChildren,
                      reinterpret_cast<LPARAM>(&h.windows));
    return h;
}

}  // namespace harness
