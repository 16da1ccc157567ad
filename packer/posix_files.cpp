#include "packer/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lorv::pack {
namespace {

std::string Why() { return std::strerror(errno); }

void Fill(const struct stat& st, DiskEntry& e) {
    e.folder = S_ISDIR(st.st_mode);
    e.other = !e.folder && !S_ISREG(st.st_mode);
    e.size = e.folder || e.other ? 0 : std::uint64_t(st.st_size);
    e.time = std::int64_t(st.st_mtime);
}

class PosixIn : public InFile {
public:
    explicit PosixIn(int fd) : fd_(fd) {}
    ~PosixIn() override { close(fd_); }
    long long Read(char* to, std::size_t most, std::string& why) override {
        for (;;) {
            const ssize_t n = read(fd_, to, most);
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            why = Why();
            return -1;
        }
    }

private:
    int fd_;
};

class PosixOut : public OutFile {
public:
    explicit PosixOut(int fd) : fd_(fd) {}
    ~PosixOut() override {
        if (fd_ >= 0) close(fd_);
    }
    bool Write(const char* from, std::size_t n, std::string& why) override {
        while (n) {
            const ssize_t done = write(fd_, from, n);
            if (done < 0) {
                if (errno == EINTR) continue;
                why = Why();
                return false;
            }
            from += done;
            n -= std::size_t(done);
        }
        return true;
    }
    bool Close(std::string& why) override {
        const bool synced = fsync(fd_) == 0 || errno == EINVAL;
        if (!synced) why = Why();
        const bool closed = close(fd_) == 0;
        if (synced && !closed) why = Why();
        fd_ = -1;
        return synced && closed;
    }

private:
    int fd_;
};

}  // namespace

bool PosixFiles::List(const fs::path& dir, std::vector<DiskEntry>& entries, std::string& why) {
    DIR* d = opendir(dir.c_str());
    if (!d) {
        why = Why();
        return false;
    }
    errno = 0;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        DiskEntry entry;
        entry.name = name;
        struct stat st {};
        const std::string full = (dir / name).string();
        if (lstat(full.c_str(), &st) != 0) {
            why = Why();
            closedir(d);
            return false;
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat to {};
            if (stat(full.c_str(), &to) != 0) {
                entry.other = true;  // a link that leads nowhere
            } else {
                Fill(to, entry);
                entry.link = entry.folder;
            }
        } else {
            Fill(st, entry);
        }
        entries.push_back(entry);
        errno = 0;
    }
    const int error = errno;
    closedir(d);
    if (error) {
        why = std::strerror(error);
        return false;
    }
    return true;
}

bool PosixFiles::Stat(const fs::path& at, DiskEntry& entry, std::string& why) {
    struct stat st {};
    if (stat(at.c_str(), &st) != 0) {
        why = Why();
        return false;
    }
    Fill(st, entry);
    return true;
}

std::unique_ptr<InFile> PosixFiles::Open(const fs::path& file, std::string& why) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = Why();
        return nullptr;
    }
    return std::make_unique<PosixIn>(fd);
}

std::unique_ptr<OutFile> PosixFiles::Create(const fs::path& file, std::string& why) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = Why();
        return nullptr;
    }
    return std::make_unique<PosixOut>(fd);
}

bool PosixFiles::Rename(const fs::path& from, const fs::path& to, std::string& why) {
    if (rename(from.c_str(), to.c_str()) == 0) return true;
    why = Why();
    return false;
}

bool PosixFiles::Remove(const fs::path& file) { return unlink(file.c_str()) == 0; }

bool PosixFiles::MakeFolder(const fs::path& dir, std::string& why) {
    if (mkdir(dir.c_str(), 0755) == 0) return true;
    why = Why();
    return false;
}

bool PosixFiles::SetTime(const fs::path& file, std::int64_t time, std::string& why) {
    const struct timespec times[2] = {{time_t(time), 0}, {time_t(time), 0}};
    if (utimensat(AT_FDCWD, file.c_str(), times, 0) == 0) return true;
    why = Why();
    return false;
}

}  // namespace lorv::pack
