#pragma once
// A menu folder seen as Windows sees it: names match without regard to letter
// case, "\" and "/" both separate, and nothing below the disc root is reached
// through "..". Directory listings are read once and kept, so a folder of many
// thousand files costs one pass however often it is asked about.
#include "menu/letter_case.h"
#include "menu/menu_folder.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace lorv::check {

namespace fs = std::filesystem;

// A place on the disc: the names from the disc root down, as they are spelt there.
using DiscPath = std::vector<std::string>;

struct Lookup {
    enum class State { Found, Missing, Outside, NotAFolder };
    State state = State::Missing;
    DiscPath path;           // Found: the names as the disc spells them
    bool otherCase = false;  // Found only with other letter case somewhere on the way
    bool directory = false;  // Found: a folder rather than a file
};

class FolderView {
public:
    explicit FolderView(fs::path root) : root_(std::move(root)) {}

    // `relative` (names split at "\" or "/", "." and ".." as Windows takes them)
    // from the folder `base`.
    Lookup Find(const DiscPath& base, const std::string& relative);

    fs::path Native(const DiscPath& at) const;

private:
    struct Listing {
        std::unordered_map<std::string, std::vector<std::string>> byLowerName;
    };
    const Listing& List(const DiscPath& dir);

    fs::path root_;
    std::map<DiscPath, Listing> listings_;
};

// Splits at "\" and "/"; empty parts (a doubled separator) are dropped, as Windows does.
std::vector<std::string> SplitPath(const std::string& text);

// The disc as the launcher's rules reach it, from a launcher in `folder`: the
// drive `drive` stands for the disc, "\" begins at its root, a name without
// either is taken from the launcher's folder (its current directory when it is
// started from there), and every other drive holds nothing.
class DiscFiles : public FolderFiles {
public:
    DiscFiles(FolderView& view, DiscPath folder, std::string drive)
        : view_(view), folder_(std::move(folder)), drive_(std::move(drive)) {}
    void SetFolder(DiscPath folder) { folder_ = std::move(folder); }
    Lookup Locate(const std::string& name);
    std::string FindFile(const std::string& name) override;
    bool ReadHead(const std::string& name, std::size_t limit, std::string& bytes, std::uint64_t& size) override;

private:
    FolderView& view_;
    DiscPath folder_;
    std::string drive_;
};

// The first bytes of a regular file (at most `limit`) and its size. False for a
// folder, a device, a pipe, a broken link or a file that cannot be read.
bool ReadHead(const fs::path& file, std::size_t limit, std::string& bytes, std::uint64_t& size);

}  // namespace lorv::check
