#pragma once
// lorvpack's file calls on Windows: wide calls by "\\?\" paths, so a disc
// tree deeper than 260 characters is packed whole.
#include "packer/pack_files.h"

namespace lorv::win {

class WidePackFiles : public pack::PackFiles {
public:
    bool List(const pack::fs::path& dir, std::vector<pack::DiskEntry>& entries, std::string& why) override;
    bool Stat(const pack::fs::path& at, pack::DiskEntry& entry, std::string& why) override;
    std::unique_ptr<pack::InFile> Open(const pack::fs::path& file, std::string& why) override;
    std::unique_ptr<pack::OutFile> Create(const pack::fs::path& file, std::string& why) override;
    bool Rename(const pack::fs::path& from, const pack::fs::path& to, std::string& why) override;
    bool Remove(const pack::fs::path& file) override;
    bool MakeFolder(const pack::fs::path& dir, std::string& why) override;
    bool SetTime(const pack::fs::path& file, std::int64_t time, std::string& why) override;
};

}  // namespace lorv::win
