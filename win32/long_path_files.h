#pragma once
// The checker's file calls on Windows, by paths with "\\?\" in front: a folder
// tree on a disc may go deeper than the 260 characters mingw's std::filesystem
// reaches, and what lies below that must still be read, not guessed at.
#include "checker/folder_view.h"

#include <windows.h>

#include <functional>

namespace lorv::win {

// A full path as the wide calls take it at any length; "\\server\share\..."
// becomes "\\?\UNC\server\share\...".
std::wstring LongPath(const std::filesystem::path& p);
// What the system says of an error code, in a few words.
std::string SystemWhy(unsigned long error);
// Calls `each` for every name in the folder but "." and ".."; false, with why,
// when it cannot be listed whole.
bool ListFolder(const std::filesystem::path& dir, const std::function<void(const WIN32_FIND_DATAW&)>& each,
                std::string& why);

class LongPathFiles : public check::FileSystem {
public:
    bool List(const std::filesystem::path& dir, std::vector<std::string>& names, std::string& why) override;
    bool IsFolder(const std::filesystem::path& at, bool throughLinks) override;
    std::string ReadHead(const std::filesystem::path& file, std::size_t limit, std::string& bytes,
                         std::uint64_t& size) override;
    std::filesystem::path LinkLeadsTo(const std::filesystem::path& at) override;
};

}  // namespace lorv::win
