#pragma once
// Checks a menu folder as the launcher would see it on the disc: the start-up
// menu and every sub-menu it reaches, their logos, links and sounds, the names
// of the files, and the disc's autorun.inf. The rules are the launcher's own:
// its reader, its layout and its link resolution.
#include "menu/menu_folder.h"
#include "menu/text_encoding.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lorv::check {

enum class Severity { Error, Warning, Note };

struct Finding {
    std::string file;  // from the disc root; "." for the root itself
    int line = 0;      // 1-based; 0 when the finding is about the whole file
    Severity severity = Severity::Error;
    std::string message;
    bool endsStartUp = false;  // the launcher ends at start-up for this reason
    bool operator==(const Finding& o) const {
        return file == o.file && line == o.line && severity == o.severity && message == o.message;
    }
};

class FileSystem;

struct CheckRequest {
    std::filesystem::path folder;  // the menu folder, where lorvane.exe will stand
    std::filesystem::path root;    // the disc root; holds folder
    char separator = '/';          // between the names in findings
    const AnsiCodePage* ansi = nullptr;  // how menu files without a mark are read
    FileSystem* system = nullptr;        // the file calls; null: std::filesystem
};

// A file or folder the check needed and could not read: nothing is said about
// it or about what it holds, and the check as a whole has failed.
struct Unreadable {
    std::string file;  // from the disc root, as a finding's
    std::string why;
    bool operator==(const Unreadable& o) const { return file == o.file && why == o.why; }
};

// A file that a button's link or autorun.inf reaches on the disc.
struct LinkedFile {
    std::vector<std::string> target;  // the names from the disc root, as the disc spells them
    std::string file;                 // the menu file or autorun.inf, as a finding names it
    int line = 0;
    std::string link;                 // "button 2 links to ..."
};

struct CheckReport {
    std::vector<Finding> findings;
    std::vector<LinkedFile> linked;
    std::vector<std::string> menus;  // the menu files read, start-up menu first
    std::vector<Unreadable> unreadable;
    // The launcher's answers the findings rest on, with "?:" for the disc's
    // drive: its start-up, and the switch each sub-menu link makes, by the link.
    StartUp startUp;
    std::map<std::string, MenuSwitch> switches;
    int Count(Severity s) const;
    // Whether a finding says the launcher would end before its window shows.
    bool StartUpEnds() const;
};

CheckReport CheckMenuFolder(const CheckRequest& request);

}  // namespace lorv::check
