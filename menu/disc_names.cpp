#include "menu/disc_names.h"

#include "menu/letter_case.h"
#include "menu/text_encoding.h"

#include <map>

namespace lorv {

std::string JolietNameFault(const std::string& name) {
    if (!IsValidUtf8(name)) return "is not valid UTF-8, so a disc's Windows names cannot spell it: rename it";
    for (unsigned char c : name) {
        if (c < 0x20) return "holds a control character, which a disc's Windows names cannot hold";
        if (std::string("*/:;?\\").find(static_cast<char>(c)) != std::string::npos)
            return std::string("holds \"") + static_cast<char>(c) + "\", which a disc's Windows names cannot hold";
    }
    const std::size_t units = Utf16FromUtf8(name).size();
    if (units > kJolietNameLimit)
        return "is " + std::to_string(units) + " characters long; a disc keeps " + std::to_string(kJolietNameLimit);
    return {};
}

const char* AuthorsFile(const std::string& name, bool folder) {
    if (folder) return nullptr;
    static const std::map<std::string, const char*> files = {
        {"lorvedit.exe", "the menu editor"},
        {"lorvcheck.exe", "the folder checker"},
        {"lorvpack.exe", "the disc packer"},
        {"lorvread.txt", "the editor's readme"},
        {"lorvedit.ini", "the editor's first-use flag"},
        {"lorvpack-copy.txt", "lorvpack's record of a copy it made"},
    };
    const std::string lower = Lower(name);
    if (const auto known = files.find(lower); known != files.end()) return known->second;
    // What the editor writes first when it saves, left behind by a save cut short.
    if (lower.compare(0, 9, "~lorvedit") == 0 && lower.size() > 13 && lower.compare(lower.size() - 4, 4, ".tmp") == 0)
        return "a temporary file the editor left";
    return nullptr;
}

const char* SystemLitter(const std::string& name, bool folder) {
    static const std::map<std::string, const char*> files = {
        {"thumbs.db", "Explorer's thumbnail cache"},
        {"ehthumbs.db", "Explorer's thumbnail cache"},
        {"desktop.ini", "Explorer's folder settings"},
        {".ds_store", "the Finder's folder settings"},
    };
    static const std::map<std::string, const char*> folders = {
        {".git", "a Git folder"},
        {".svn", "a Subversion folder"},
        {"$recycle.bin", "the Recycle Bin"},
        {"system volume information", "a Windows system folder"},
    };
    const auto& table = folder ? folders : files;
    if (const auto known = table.find(Lower(name)); known != table.end()) return known->second;
    if (!folder && name.compare(0, 2, "._") == 0) return "a macOS resource fork";
    return nullptr;
}

}  // namespace lorv
