#include "win32/long_path_files.h"

#include "win32/wide_text.h"

#include <windows.h>

#include <system_error>

namespace lorv::win {

std::wstring LongPath(const std::filesystem::path& p) {
    std::wstring w = p.wstring();
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    if (w.compare(0, 4, L"\\\\?\\") == 0) return w;
    if (w.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + w.substr(2);
    return L"\\\\?\\" + w;
}

std::string SystemWhy(unsigned long error) {
    if (error == ERROR_ACCESS_DENIED) return "Permission denied";
    std::string text = std::system_category().message(static_cast<int>(error));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text.empty() ? "error " + std::to_string(error) : text;
}

namespace {

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

}  // namespace

bool ListFolder(const std::filesystem::path& dir, const std::function<void(const WIN32_FIND_DATAW&)>& each,
                std::string& why) {
    WIN32_FIND_DATAW found;
    // A "\\?\" path is taken as it stands: a doubled separator is no name.
    std::wstring pattern = LongPath(dir);
    pattern += pattern.back() == L'\\' ? L"*" : L"\\*";
    HANDLE h = FindFirstFileW(pattern.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A drive's root holds no "." to be found when it is empty.
        if (error == ERROR_FILE_NOT_FOUND) return true;
        why = SystemWhy(error);
        return false;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") each(found);
    } while (FindNextFileW(h, &found));
    const DWORD error = GetLastError();
    FindClose(h);
    if (error == ERROR_NO_MORE_FILES) return true;
    why = SystemWhy(error);
    return false;
}

bool LongPathFiles::List(const std::filesystem::path& dir, std::vector<std::string>& names, std::string& why) {
    return ListFolder(dir, [&](const WIN32_FIND_DATAW& found) { names.push_back(Utf8(found.cFileName)); }, why);
}

bool LongPathFiles::IsFolder(const std::filesystem::path& at, bool throughLinks) {
    const DWORD attributes = GetFileAttributesW(LongPath(at).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (!throughLinks && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string LongPathFiles::ReadHead(const std::filesystem::path& file, std::size_t limit, std::string& bytes,
                                    std::uint64_t& size) {
    const Handle h(CreateFileW(LongPath(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (h.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return "it is a link that leads nowhere";
        return "the system does not let it be opened";
    }
    // Only a file on a disc: a pipe or a device named like a sound would never end.
    if (GetFileType(h.get()) != FILE_TYPE_DISK) return "it is a device or a pipe, not a file";
    LARGE_INTEGER length;
    if (!GetFileSizeEx(h.get(), &length)) return SystemWhy(GetLastError());
    size = static_cast<std::uint64_t>(length.QuadPart);
    const std::size_t want = size < limit ? static_cast<std::size_t>(size) : limit;
    bytes.assign(want, '\0');
    for (std::size_t done = 0; done < want;) {
        const DWORD chunk = static_cast<DWORD>(want - done < (1u << 30) ? want - done : (1u << 30));
        DWORD got = 0;
        if (!::ReadFile(h.get(), bytes.data() + done, chunk, &got, nullptr) || got == 0) return "reading it failed";
        done += got;
    }
    return {};
}

std::filesystem::path LongPathFiles::LinkLeadsTo(const std::filesystem::path& at) {
    const DWORD attributes = GetFileAttributesW(LongPath(at).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return {};
    // The final path came with Vista; XP has junctions only, made by hand.
    using FinalPath = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);
    static const auto finalPath = reinterpret_cast<FinalPath>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW")));
    if (!finalPath) return {};
    const Handle h(CreateFileW(LongPath(at).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (h.get() == INVALID_HANDLE_VALUE) return {};
    std::wstring path(32768, L'\0');
    const DWORD n = finalPath(h.get(), &path[0], static_cast<DWORD>(path.size()), 0);
    if (n == 0 || n >= path.size()) return {};
    path.resize(n);
    if (path.compare(0, 8, L"\\\\?\\UNC\\") == 0) path = L"\\\\" + path.substr(8);
    else if (path.compare(0, 4, L"\\\\?\\") == 0) path = path.substr(4);
    return std::filesystem::path(path);
}

}  // namespace lorv::win
