/*
 * Turns names as a menu writes them into places on the disc and reads what stands there. A name
 * goes through DiscFiles::Locate, which settles the drive and the starting folder, then through
 * FolderView::Find, which walks it part by part over listings kept in the view. The system itself
 * is touched through a FileSystem, here the std::filesystem one at the end. Read failures met
 * under the launcher's rules gather in DiscFiles until TakeFailures hands them over.
 */
#include "checker/folder_view.h"

#include <fstream>
#include <system_error>

namespace lorv::check {

// A leading separator is lost too: "\a//b\" gives "a" and "b". A caller that cares whether the
// path began at the root must look before splitting, as DiscFiles::Locate does.
std::vector<std::string> SplitPath(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

fs::path FolderView::Native(const DiscPath& at) const {
    fs::path p = root_;
    for (const std::string& name : at) p /= fs::u8path(name);
    return p;
}

// The reference stays good while further folders are listed, since a std::map does not move its
// entries and the view erases none. A failed listing is kept as well, so the folder is not tried
// again.
const FolderView::Listing& FolderView::List(const DiscPath& dir) {
    auto found = listings_.find(dir);
    if (found != listings_.end()) return found->second;
    Listing& listing = listings_[dir];
    if (!system_.List(Native(dir), listing.names, listing.why)) {
        // Nothing is said about a folder that could not be listed whole.
        listing.names.clear();
        listing.readable = false;
        return listing;
    }
    // On a case-sensitive system several names can share one key; they keep the order of the
    // listing.
    for (const std::string& name : listing.names) listing.byLowerName[Lower(name)].push_back(name);
    return listing;
}

Lookup FolderView::Find(const DiscPath& base, const std::string& relative) {
    Lookup result;
    DiscPath at = base;
    const std::vector<std::string> parts = SplitPath(AsLookedUp(relative));
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part == ".") continue;
        if (part == "..") {
            // From the folder "menu", "..\..\x" empties the path at the first ".." and ends here
            // at the second.
            if (at.empty()) {
                result.state = Lookup::State::Outside;
                return result;
            }
            at.pop_back();
            continue;
        }
        const Listing& listing = List(at);
        if (!listing.readable) {
            result.state = Lookup::State::Unreadable;
            result.path = at;
            result.why = listing.why;
            return result;
        }
        const auto names = listing.byLowerName.find(Lower(part));
        if (names == listing.byLowerName.end()) {
            result.state = Lookup::State::Missing;
            return result;
        }
        // With "Logo.bmp" and "logo.bmp" both listed, "logo.bmp" gets its own file, while
        // "LOGO.bmp" gets whichever was listed first and sets otherCase. The flag stays set for
        // the rest of the walk.
        std::string actual = names->second.front();
        bool exact = false;
        for (const std::string& name : names->second) exact = exact || name == part;
        if (exact) actual = part;
        else result.otherCase = true;
        at.push_back(actual);
        // Every name but the last must be a folder to go on through.
        if (i + 1 < parts.size() && !IsFolder(at, true)) {
            result.state = Lookup::State::NotAFolder;
            return result;
        }
    }
    // An empty name or "." also arrives here, with the base folder itself as the path.
    result.state = Lookup::State::Found;
    result.directory = IsFolder(at, true);
    result.path = at;
    return result;
}

fs::path FolderView::LeavesDisc(const DiscPath& at) {
    const fs::path to = system_.LinkLeadsTo(Native(at));
    if (to.empty()) return {};
    // Names compared as Windows compares them, so "Z:\Disc" holds "z:\disc\x".
    const fs::path inside = fs::u8path(Lower(to.u8string())).lexically_relative(fs::u8path(Lower(root_.u8string())));
    // A target under the root gives a relative path such as "x", and the root itself gives ".";
    // one beside it begins with "..". An empty result means the two have no common start, so it
    // counts as leaving.
    if (!inside.empty() && *inside.begin() != "..") return {};
    return to;
}

Lookup DiscFiles::Locate(const std::string& name) {
    std::string rest = name;
    if (rest.size() >= 2 && rest[1] == ':') {
        // The default Lookup says Missing, so another drive looks like one that holds nothing.
        if (Lower(rest.substr(0, 2)) != Lower(drive_)) return {};
        rest = rest.substr(2);
    }
    // Two backslashes name another machine.
    if (rest.compare(0, 2, "\\\\") == 0) return {};
    // Tested after the drive is cut off: "\x" then starts at the root, and a plain "x" in the
    // launcher's folder.
    const bool fromRoot = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    const Lookup found = view_.Find(fromRoot ? DiscPath{} : folder_, rest);
    if (found.state == Lookup::State::Unreadable) failures_.push_back({found.path, found.why});
    return found;
}

std::string DiscFiles::FindFile(const std::string& name) {
    const Lookup found = Locate(name);
    // The empty path is the disc root, which has no last name to return.
    if (found.state != Lookup::State::Found || found.directory || found.path.empty()) return "";
    return found.path.back();
}

bool DiscFiles::ReadHead(const std::string& name, std::size_t limit, std::string& bytes, std::uint64_t& size) {
    const Lookup found = Locate(name);
    // False without a recorded failure means there is no such file; a file that is there but
    // cannot be read adds a failure as well.
    if (found.state != Lookup::State::Found || found.directory) return false;
    const std::string why = view_.ReadHead(found.path, limit, bytes, size);
    if (!why.empty()) failures_.push_back({found.path, why});
    return why.empty();
}

namespace {

class Standard : public FileSystem {
public:
    bool List(const fs::path& dir, std::vector<std::string>& names, std::string& why) override {
        std::error_code ec;
        fs::directory_iterator it(dir, ec), end;
        // An error part way leaves the names read so far in the list; FolderView::List throws them
        // away.
        for (; !ec && it != end; it.increment(ec)) names.push_back(it->path().filename().u8string());
        if (ec) why = ec.message();
        return !ec;
    }
    bool IsFolder(const fs::path& at, bool throughLinks) override {
        std::error_code ec;
        return (throughLinks ? fs::status(at, ec) : fs::symlink_status(at, ec)).type() == fs::file_type::directory;
    }
    std::string ReadHead(const fs::path& file, std::size_t limit, std::string& bytes, std::uint64_t& size) override;
    fs::path LinkLeadsTo(const fs::path& at) override {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return {};
        // Link by link, since a link to nowhere still leads somewhere; a loop
        // leads nowhere and stays where it is.
        fs::path to = at;
        for (int hops = 0; fs::is_symlink(fs::symlink_status(to, ec)); ++hops) {
            const fs::path next = fs::read_symlink(to, ec);
            // A loop such as a to b to a never runs out of links, so the count ends it.
            if (ec || hops == 40) return {};
            to = next.is_absolute() ? next : to.parent_path() / next;
            // Only the parent is resolved, so the last name can still be seen to be a link and
            // counted as the next hop.
            to = fs::weakly_canonical(to.parent_path(), ec) / to.filename();
            if (ec) return {};
        }
        to = fs::weakly_canonical(to, ec);
        return ec ? fs::path() : to;
    }
};

std::string Standard::ReadHead(const fs::path& file, std::size_t limit, std::string& bytes, std::uint64_t& size) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Asked before the error code, which may be set for a missing target too and would give a less
    // telling message.
    if (status.type() == fs::file_type::not_found) return "it is a link that leads nowhere";
    if (ec) return ec.message();
    // Only a regular file: a pipe or a device named like a sound would never end.
    if (status.type() != fs::file_type::regular) return "it is a device or a pipe, not a file";
    size = fs::file_size(file, ec);
    if (ec) return ec.message();
    std::ifstream in(file, std::ios::binary);
    if (!in) return "the system does not let it be opened";
    // `size` stays the full size even when fewer bytes are read, so a caller can tell that the
    // file was cut at the limit.
    const std::size_t want = size < limit ? static_cast<std::size_t>(size) : limit;
    bytes.assign(want, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(want));
    // A file that shrank after it was measured gives fewer bytes than wanted and counts as failed.
    if (in.bad() || static_cast<std::size_t>(in.gcount()) != want) return "reading it failed";
    return {};
}

}  // namespace

FileSystem& StandardFileSystem() {
    static Standard standard;
    return standard;
}

}  // namespace lorv::check
