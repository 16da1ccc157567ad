#pragma once
// The file calls lorvpack makes: listing the disc root, reading each file as a
// stream, and writing the image or the copy under a temporary name. The Linux
// program gives POSIX calls; the Windows one wide calls by "\\?\" paths, since a
// disc's folders may go deeper than the 260 characters the others reach.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lorv::pack {

namespace fs = std::filesystem;

struct DiskEntry {
    std::string name;  // UTF-8 on Windows; the bytes as they are on Linux
    bool folder = false;
    bool link = false;   // a symbolic link or other reparse point to a folder
    bool other = false;  // neither a file nor a folder: a device, a pipe, a socket
    std::uint64_t size = 0;
    std::int64_t time = 0;  // last written, seconds since 1970 UTC
};

class InFile {
public:
    virtual ~InFile() = default;
    // Bytes read (0 at the end); -1 with why on a failure.
    virtual long long Read(char* to, std::size_t most, std::string& why) = 0;
};

class OutFile {
public:
    virtual ~OutFile() = default;
    virtual bool Write(const char* from, std::size_t n, std::string& why) = 0;
    // Flushed to the device and closed; a disk that fills up may only say so here.
    virtual bool Close(std::string& why) = 0;
};

class PackFiles {
public:
    virtual ~PackFiles() = default;
    virtual bool List(const fs::path& dir, std::vector<DiskEntry>& entries, std::string& why) = 0;
    // A file or folder, links followed; false with why when it is not there.
    virtual bool Stat(const fs::path& at, DiskEntry& entry, std::string& why) = 0;
    virtual std::unique_ptr<InFile> Open(const fs::path& file, std::string& why) = 0;
    // A new file; fails when something of that name is there.
    virtual std::unique_ptr<OutFile> Create(const fs::path& file, std::string& why) = 0;
    // Moves from over to in one step, replacing a file there.
    virtual bool Rename(const fs::path& from, const fs::path& to, std::string& why) = 0;
    virtual bool Remove(const fs::path& file) = 0;
    virtual bool MakeFolder(const fs::path& dir, std::string& why) = 0;
    virtual bool SetTime(const fs::path& file, std::int64_t time, std::string& why) = 0;
};

}  // namespace lorv::pack
