#include "checker/checker_state.h"

#include "menu/disc_names.h"
#include "menu/launcher_rules.h"
#include "menu/text_encoding.h"

#include <algorithm>

namespace lorv::check {
namespace {

// What the name has that a disc or a FAT stick will not keep, and its kind
// (for folding the same fault in many names); empty when nothing.
struct NameFault {
    std::string kind, text;
};
NameFault FaultOfName(const std::string& name) {
    if (!IsValidUtf8(name))
        return {"utf8", "is not valid UTF-8, so the disc's names and Windows may spell it differently: rename it"};
    for (unsigned char c : name) {
        if (c < 0x20) return {"control", "holds a control character, which Windows does not allow in a name"};
        if (std::string("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string::npos)
            return {"forbidden", std::string("holds \"") + static_cast<char>(c) + "\", which Windows does not allow in a name"};
    }
    if (name.back() == '.' || name.back() == ' ')
        return {"trailing", std::string("ends in a ") + (name.back() == '.' ? "dot" : "blank") +
                                ", which Windows drops from a name"};
    // Windows takes the name before its first dot, blanks at its end dropped, for
    // the device: "con .txt" is CON too. The superscript digits count as digits.
    std::string stem = Lower(name.substr(0, name.find('.')));
    stem.erase(stem.find_last_not_of(' ') + 1);
    static const std::set<std::string> devices = {"con", "prn", "aux", "nul", "conin$", "conout$",
        "com1", "com2", "com3", "com4", "com5", "com6", "com7", "com8", "com9",
        "com\xc2\xb9", "com\xc2\xb2", "com\xc2\xb3",
        "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9",
        "lpt\xc2\xb9", "lpt\xc2\xb2", "lpt\xc2\xb3"};
    if (devices.count(stem)) return {"device", "is the name of a device on Windows, which no file can have"};
    if (std::string joliet = JolietNameFault(name); !joliet.empty()) return {"joliet", std::move(joliet)};
    return {};
}

}  // namespace

void Checker::CheckNames() {
    // Folder by folder, each listed once; links are listed, not followed, since a
    // link to a folder above would go round forever.
    std::vector<DiscPath> folders = {folder_};
    while (!folders.empty()) {
        const DiscPath dir = folders.back();
        folders.pop_back();
        const FolderView::Listing& listing = view_.List(dir);
        if (!listing.readable) {
            Unreadable(dir, listing.why);
            continue;
        }
        std::vector<std::string> names = listing.names;
        std::sort(names.begin(), names.end());
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            DiscPath at = dir;
            at.push_back(*name);
            if (view_.IsFolder(at, false)) folders.push_back(at);
        }
        for (const std::string& name : names) {
            DiscPath at = dir;
            at.push_back(name);
            std::string onDisc = "\\";
            for (const std::string& part : at) onDisc += part + "\\";
            onDisc.pop_back();
            // Windows finds a name in any letter case, so only two names that differ
            // in nothing else are a problem: a disc or a FAT stick keeps one of them.
            const std::vector<std::string>& alike = listing.byLowerName.at(Lower(name));
            const std::string first = *std::min_element(alike.begin(), alike.end());
            const NameFault fault = FaultOfName(name);
            if (const fs::path to = view_.LeavesDisc(at); !to.empty())
                Add(Show(at), 0, Severity::Error,
                    "the name " + Quoted(name) + " is a symbolic link that leads out of the disc, to " +
                        Quoted(to.u8string()) +
                        ": no disc keeps links, so it is either left off or the file it leads to is copied "
                        "onto the disc");
            else if (name != first)
                AddNameFinding("case", at,
                               "the name " + Quoted(name) + " differs from " + Quoted(first) +
                                   " beside it only in letter case: Windows takes them for one name, so a disc "
                                   "or a FAT stick keeps only one of them, and links to either open that one");
            else if (!fault.text.empty())
                AddNameFinding(fault.kind, at, "the name " + Quoted(name) + " " + fault.text);
            else if (CharacterCount(onDisc) > kLongestPath)
                AddNameFinding("path", at,
                               "the path from the disc root is " + std::to_string(CharacterCount(onDisc)) +
                                   " characters long; keep it under 240 so the files can be copied and opened");
        }
    }
}

void Checker::CheckAuthorsFiles(const DiscPath& dir) {
    const FolderView::Listing& listing = view_.List(dir);
    std::vector<std::string> names = listing.names;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        DiscPath at = dir;
        at.push_back(name);
        const char* what = AuthorsFile(name, view_.IsFolder(at, false));
        if (!what) continue;
        Add(Show(at), 0, Severity::Note, name + " is " + what + ", for the author: leave it off the disc");
    }
}

}  // namespace lorv::check
