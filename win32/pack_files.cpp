#include "win32/pack_files.h"

#include "win32/long_path_files.h"
#include "win32/wide_text.h"

#include <windows.h>

namespace lorv::win {
namespace {

// FILETIME counts 100 ns from 1601.
constexpr long long kUnixEpochTicks = 116444736000000000LL;

std::int64_t UnixTime(const FILETIME& t) {
    const long long ticks = (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    const long long since = ticks - kUnixEpochTicks;
    return since >= 0 ? since / 10000000 : -((-since + 9999999) / 10000000);
}

void Fill(DWORD attributes, DWORD sizeHigh, DWORD sizeLow, const FILETIME& written, pack::DiskEntry& e) {
    e.folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    e.link = e.folder && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    e.other = (attributes & FILE_ATTRIBUTE_DEVICE) != 0;
    e.size = e.folder ? 0 : (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
    e.time = UnixTime(written);
}

class WideIn : public pack::InFile {
public:
    explicit WideIn(HANDLE h) : h_(h) {}
    ~WideIn() override { CloseHandle(h_); }
    long long Read(char* to, std::size_t most, std::string& why) override {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(most < (1u << 30) ? most : (1u << 30));
        if (!ReadFile(h_, to, want, &got, nullptr)) {
            why = SystemWhy(GetLastError());
            return -1;
        }
        return got;
    }

private:
    HANDLE h_;
};

class WideOut : public pack::OutFile {
public:
    explicit WideOut(HANDLE h) : h_(h) {}
    ~WideOut() override {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    bool Write(const char* from, std::size_t n, std::string& why) override {
        while (n) {
            DWORD done = 0;
            const DWORD chunk = static_cast<DWORD>(n < (1u << 30) ? n : (1u << 30));
            if (!WriteFile(h_, from, chunk, &done, nullptr)) {
                why = SystemWhy(GetLastError());
                return false;
            }
            from += done;
            n -= done;
        }
        return true;
    }
    bool Close(std::string& why) override {
        const bool flushed = FlushFileBuffers(h_) != 0;
        if (!flushed) why = SystemWhy(GetLastError());
        const bool closed = CloseHandle(h_) != 0;
        if (flushed && !closed) why = SystemWhy(GetLastError());
        h_ = INVALID_HANDLE_VALUE;
        return flushed && closed;
    }

private:
    HANDLE h_;
};

}  // namespace

bool WidePackFiles::List(const pack::fs::path& dir, std::vector<pack::DiskEntry>& entries, std::string& why) {
    return ListFolder(dir,
                      [&](const WIN32_FIND_DATAW& found) {
                          pack::DiskEntry e;
                          e.name = Utf8(found.cFileName);
                          Fill(found.dwFileAttributes, found.nFileSizeHigh, found.nFileSizeLow, found.ftLastWriteTime,
                               e);
                          entries.push_back(e);
                      },
                      why);
}

bool WidePackFiles::Stat(const pack::fs::path& at, pack::DiskEntry& entry, std::string& why) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(LongPath(at).c_str(), GetFileExInfoStandard, &data)) {
        why = SystemWhy(GetLastError());
        return false;
    }
    Fill(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime, entry);
    return true;
}

std::unique_ptr<pack::InFile> WidePackFiles::Open(const pack::fs::path& file, std::string& why) {
    HANDLE h = CreateFileW(LongPath(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = SystemWhy(GetLastError());
        return nullptr;
    }
    return std::make_unique<WideIn>(h);
}

std::unique_ptr<pack::OutFile> WidePackFiles::Create(const pack::fs::path& file, std::string& why) {
    HANDLE h = CreateFileW(LongPath(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = SystemWhy(GetLastError());
        return nullptr;
    }
    return std::make_unique<WideOut>(h);
}

bool WidePackFiles::Rename(const pack::fs::path& from, const pack::fs::path& to, std::string& why) {
    if (MoveFileExW(LongPath(from).c_str(), LongPath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    why = SystemWhy(GetLastError());
    return false;
}

bool WidePackFiles::Remove(const pack::fs::path& file) { return DeleteFileW(LongPath(file).c_str()) != 0; }

bool WidePackFiles::MakeFolder(const pack::fs::path& dir, std::string& why) {
    if (CreateDirectoryW(LongPath(dir).c_str(), nullptr)) return true;
    why = SystemWhy(GetLastError());
    return false;
}

bool WidePackFiles::SetTime(const pack::fs::path& file, std::int64_t time, std::string& why) {
    HANDLE h = CreateFileW(LongPath(file).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = SystemWhy(GetLastError());
        return false;
    }
    const long long ticks = time * 10000000LL + kUnixEpochTicks;
    FILETIME written;
    written.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
    written.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    const bool ok = SetFileTime(h, nullptr, nullptr, &written) != 0;
    if (!ok) why = SystemWhy(GetLastError());
    CloseHandle(h);
    return ok;
}

}  // namespace lorv::win
