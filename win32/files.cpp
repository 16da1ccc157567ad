// Files: finding, reading whole, writing, replacing in one step, removing.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

namespace lorv {
namespace {

constexpr long long kMaxReadBytes = 64LL * 1024 * 1024;

// The system's words for an error, in the user's language, without the line end
// they come with.
std::string SystemReason(DWORD error) {
    wchar_t text[256];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  sizeof text / sizeof text[0], nullptr);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' '))
        --length;
    if (length) return win::Utf8(text, length);
    char code[32];
    wsprintfA(code, "Error %lu.", error);
    return code;
}

}  // namespace

std::string Win32Toolkit::FindFile(const std::string& name) {
    if (name.empty() || name.back() == '\\' || name.back() == '/') return "";
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(win::Wide(name).c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return "";
    std::string bare;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            bare = win::Utf8(found.cFileName, wcslen(found.cFileName));
            break;
        }
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return bare;
}

bool Win32Toolkit::ReadFile(const std::string& path, std::string& bytes, std::string& why) {
    HANDLE h = CreateFileW(win::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = SystemReason(GetLastError());
        return false;
    }
    DWORD error = 0;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size)) error = GetLastError();
    bool ok = error == 0 && size.QuadPart <= kMaxReadBytes;
    std::string content;
    if (ok) {
        content.resize(static_cast<size_t>(size.QuadPart));
        size_t done = 0;
        while (ok && done < content.size()) {
            DWORD got = 0;
            if (!::ReadFile(h, &content[done], static_cast<DWORD>(content.size() - done), &got, nullptr))
                error = GetLastError();
            ok = error == 0 && got > 0;  // nothing read before the end: cut short meanwhile
            done += got;
        }
    }
    CloseHandle(h);
    if (ok)
        bytes = std::move(content);
    else if (error == 0 && size.QuadPart > kMaxReadBytes)
        why = "The file is larger than 64 MB.";
    else
        why = SystemReason(error ? error : ERROR_HANDLE_EOF);
    return ok;
}

namespace {

// The system's error as the editor words it.
FileFault FaultOf(DWORD error) {
    switch (error) {
    case ERROR_SUCCESS: return FileFault::None;
    case ERROR_ACCESS_DENIED: return FileFault::AccessDenied;
    case ERROR_WRITE_PROTECT: return FileFault::WriteProtected;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileFault::DiskFull;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return FileFault::BadName;
    case ERROR_PATH_NOT_FOUND: return FileFault::NoSuchFolder;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileFault::InUse;
    default: return FileFault::Other;
    }
}

// Windows refuses to write over, replace or delete a read-only file. Wine leaves
// that to the Unix permission bits, and run as root it truncates and replaces
// such a file, so check first: why such a target cannot be written, or None.
FileFault ReadOnlyOrDirectoryFault(const std::string& path) {
    const DWORD attrs = GetFileAttributesW(win::Wide(path).c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) return FileFault::None;
    if (attrs & FILE_ATTRIBUTE_DIRECTORY) return FileFault::IsFolder;
    return attrs & FILE_ATTRIBUTE_READONLY ? FileFault::ReadOnlyFile : FileFault::None;
}

}  // namespace

bool Win32Toolkit::FileOutcome(bool ok) { return FileOutcome(ok, ok ? FileFault::None : FaultOf(GetLastError())); }

bool Win32Toolkit::FileOutcome(bool ok, FileFault fault) {
    lastFileFault_ = ok ? FileFault::None : fault;
    return ok;
}

int Win32Toolkit::OpenForWrite(const std::string& path, DWORD disposition) {
    HANDLE h = CreateFileW(win::Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!FileOutcome(h != INVALID_HANDLE_VALUE)) return 0;
    const int id = nextFile_++;
    files_[id] = h;
    return id;
}

int Win32Toolkit::CreateFileForWrite(const std::string& path) {
    if (const FileFault f = ReadOnlyOrDirectoryFault(path); f != FileFault::None) return FileOutcome(false, f);
    return OpenForWrite(path, CREATE_ALWAYS);
}

int Win32Toolkit::CreateNewFile(const std::string& path) { return OpenForWrite(path, CREATE_NEW); }

bool Win32Toolkit::WriteToFile(int handle, const std::string& bytes) {
    auto it = files_.find(handle);
    if (it == files_.end()) return FileOutcome(false, FileFault::Other);
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        if (!::WriteFile(it->second, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &wrote,
                         nullptr))
            return FileOutcome(false);
        if (wrote == 0) return FileOutcome(false, FileFault::DiskFull);
        done += wrote;
    }
    return FileOutcome(true);
}

bool Win32Toolkit::CloseFile(int handle) {
    auto it = files_.find(handle);
    if (it == files_.end()) return FileOutcome(false, FileFault::Other);
    const bool ok = FileOutcome(CloseHandle(it->second) != FALSE);
    files_.erase(it);
    return ok;
}

bool Win32Toolkit::ReplaceFileWith(const std::string& from, const std::string& to) {
    if (const FileFault f = ReadOnlyOrDirectoryFault(to); f != FileFault::None) return FileOutcome(false, f);
    // Another program that has the target open for a moment (another editor's
    // save looking at it, a virus scanner) makes the move fail with a sharing
    // error; it goes through once that program lets go.
    constexpr int kTries = 40;
    constexpr DWORD kPauseMs = 25;
    const std::wstring wideFrom = win::Wide(from), wideTo = win::Wide(to);
    for (int i = 0;; ++i) {
        if (MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return FileOutcome(true);
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || i + 1 == kTries)
            return FileOutcome(false, FaultOf(error));
        Sleep(kPauseMs);
    }
}

bool Win32Toolkit::RemoveFile(const std::string& path) {
    if (const FileFault f = ReadOnlyOrDirectoryFault(path); f != FileFault::None) return FileOutcome(false, f);
    return FileOutcome(DeleteFileW(win::Wide(path).c_str()) != FALSE);
}

}  // namespace lorv
