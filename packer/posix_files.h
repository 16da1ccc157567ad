#pragma once
// lorvpack's file calls on Linux and other POSIX systems.
#include "packer/pack_files.h"

namespace lorv::pack {

class PosixFiles : public PackFiles {
public:
    bool List(const fs::path& dir, std::vector<DiskEntry>& entries, std::string& why) override;
    bool Stat(const fs::path& at, DiskEntry& entry, std::string& why) override;
    std::unique_ptr<InFile> Open(const fs::path& file, std::string& why) override;
    std::unique_ptr<OutFile> Create(const fs::path& file, std::string& why) override;
    bool Rename(const fs::path& from, const fs::path& to, std::string& why) override;
    bool Remove(const fs::path& file) override;
    bool MakeFolder(const fs::path& dir, std::string& why) override;
    bool SetTime(const fs::path& file, std::int64_t time, std::string& why) override;
};

}  // namespace lorv::pack
