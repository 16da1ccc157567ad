// Link classification on any link and program directory.
//
// The input's first line is the program directory, everything after its LF the
// link (which may itself hold line ends; the function must not care).
#include "fuzz_check.h"
#include "menu/resolve_link.h"

#include <cstdint>
#include <string>

using namespace lorv;

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool StartsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\n');
    const std::string dir = input.substr(0, cut);
    const std::string link = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    const ResolvedLink r = ResolveLink(link, dir);

    LORV_CHECK((r.kind == LinkKind::Exit) == link.empty());  // "%" alone is not blank
    LORV_CHECK((r.kind == LinkKind::Exit) == (r.form == LinkForm::EndsMenu));
    LORV_CHECK((r.kind == LinkKind::SubMenu) == (r.form == LinkForm::SubMenu));
    if (r.kind == LinkKind::Exit) {
        LORV_CHECK(r.target.empty() && r.directory.empty());
        return 0;
    }

    // The link after the "%" expansion, on which the remaining tests are made.
    const std::string expanded = link[0] == '%' ? dir + "\\" + link.substr(1) : link;
    const std::string lower = Lower(expanded);
    const bool subMenuName = lower.size() >= 7 && StartsWith(lower, "lorv") &&
                             lower.compare(lower.size() - 3, 3, "ini") == 0 &&
                             lower.find_first_of("\\/") == std::string::npos;
    const bool driveDir = dir.size() >= 3 && dir[1] == ':' && dir[2] == '\\';

    if (r.kind == LinkKind::SubMenu) {
        LORV_CHECK(subMenuName);
        LORV_CHECK(r.target == link && r.directory.empty());
        // On a drive the expansion starts with its letter, so a "%" link never names a sub-menu.
        LORV_CHECK(!(driveDir && link[0] == '%'));
        return 0;
    }

    LORV_CHECK(!subMenuName);
    // The drive goes in front of a leading "\", but not of the two of a network path.
    const bool drive = link[0] == '\\' && !StartsWith(link, "\\\\");
    LORV_CHECK((r.form == LinkForm::ProgramDrive) == drive);
    LORV_CHECK((r.form == LinkForm::ProgramFolder) == (link[0] == '%'));
    // The drive, or on a share "\\server\share", goes in front.
    std::string root = dir.substr(0, 2);
    if (StartsWith(dir, "\\\\")) {
        const auto server = dir.find('\\', 2);
        root = server == std::string::npos ? dir : dir.substr(0, dir.find('\\', server + 1));
    }
    LORV_CHECK(r.target == (drive ? root + expanded : expanded));
    // The working directory is the target up to its last "\" or "/".
    LORV_CHECK(StartsWith(r.target, r.directory));
    LORV_CHECK(r.directory.empty() || r.directory.back() == '\\' || r.directory.back() == '/');
    LORV_CHECK(r.target.find_first_of("\\/", r.directory.size()) == std::string::npos);
    return 0;
}
