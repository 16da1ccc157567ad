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
    enum class State { Found, Missing, Outside, NotAFolder, Unreadable };
    State state = State::Missing;
    DiscPath path;           // Found: the names as the disc spells them; Unreadable: the folder
    std::string why;         // Unreadable: what the system said
    bool otherCase = false;  // Found only with other letter case somewhere on the way
    bool directory = false;  // Found: a folder rather than a file
};

// The file calls the view makes. std::filesystem serves on Linux; the Windows
// program gives its own, since mingw's stops at paths of 260 characters and a
// deep folder tree on a disc goes further.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The names in a folder; false, with why not, when it cannot be listed whole.
    virtual bool List(const fs::path& dir, std::vector<std::string>& names, std::string& why) = 0;
    // A folder, or with throughLinks a link that leads to one.
    virtual bool IsFolder(const fs::path& at, bool throughLinks) = 0;
    // The first bytes of a regular file (at most `limit`) and its size. Empty when
    // read; else why not, in a few words: a device, a pipe, a link that leads
    // nowhere or a file the system will not open is never read.
    virtual std::string ReadHead(const fs::path& file, std::size_t limit, std::string& bytes,
                                 std::uint64_t& size) = 0;
    // Where a symbolic link (or a junction) finally leads, as a full path, every
    // link on the way followed; empty when `at` is no link or goes round in a loop.
    virtual fs::path LinkLeadsTo(const fs::path& at) = 0;
};
FileSystem& StandardFileSystem();

class FolderView {
public:
    FolderView(fs::path root, FileSystem& system) : root_(std::move(root)), system_(system) {}

    // `relative` (names split at "\" or "/", "." and ".." as Windows takes them)
    // from the folder `base`.
    Lookup Find(const DiscPath& base, const std::string& relative);

    fs::path Native(const DiscPath& at) const;

    struct Listing {
        std::unordered_map<std::string, std::vector<std::string>> byLowerName;
        std::vector<std::string> names;  // as listed
        bool readable = true;
        std::string why;  // when not readable
    };
    const Listing& List(const DiscPath& dir);

    // Through the view's file calls; `at` from the disc root.
    bool IsFolder(const DiscPath& at, bool throughLinks) { return system_.IsFolder(Native(at), throughLinks); }
    std::string ReadHead(const DiscPath& at, std::size_t limit, std::string& bytes, std::uint64_t& size) {
        return system_.ReadHead(Native(at), limit, bytes, size);
    }
    // Where the name at `at` leads when it is a link that leaves the disc root;
    // empty when it is no link or stays on the disc.
    fs::path LeavesDisc(const DiscPath& at);

private:
    fs::path root_;
    FileSystem& system_;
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

    // What could not be read while the launcher's rules looked: a folder that
    // could not be listed, a file that could not be opened. The checker takes
    // them after each question and then says nothing of what the rules made of it.
    struct Failure {
        DiscPath at;
        std::string why;
    };
    std::vector<Failure> TakeFailures() { return std::move(failures_); }

private:
    FolderView& view_;
    DiscPath folder_;
    std::string drive_;
    std::vector<Failure> failures_;
};

}  // namespace lorv::check
