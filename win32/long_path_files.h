#pragma once
// The checker's file calls on Windows, by paths with "\\?\" in front: a folder
// tree on a disc may go deeper than the 260 characters mingw's std::filesystem
// reaches, and what lies below that must still be read, not guessed at.
#include "checker/folder_view.h"

namespace lorv::win {

class LongPathFiles : public check::FileSystem {
public:
    bool List(const std::filesystem::path& dir, std::vector<std::string>& names, std::string& why) override;
    bool IsFolder(const std::filesystem::path& at, bool throughLinks) override;
    std::string ReadHead(const std::filesystem::path& file, std::size_t limit, std::string& bytes,
                         std::uint64_t& size) override;
    std::filesystem::path LinkLeadsTo(const std::filesystem::path& at) override;
};

}  // namespace lorv::win
