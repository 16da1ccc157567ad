#include "menu/resolve_link.h"

#include "menu/letter_case.h"
#include "menu/text_encoding.h"


namespace lorv {
namespace {

// The first two characters, or fewer when there are not two.
std::string Head2(const std::string& s) { return s.substr(0, 2); }
std::string After2(const std::string& s) { return s.size() > 2 ? s.substr(2) : std::string(); }

bool IsAddress(const std::string& target) {
    const auto colon = target.find(':');
    if (colon == std::string::npos || colon < 2) return false;  // "C:" is a drive
    if (!std::isalpha(static_cast<unsigned char>(target[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(target[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

size_t ShellTargetLimit(const std::string& target) {
    return IsAddress(target) ? kMaxAddressTarget : kMaxPathTarget;
}

size_t ShellTargetLength(const std::string& target) { return Utf16FromUtf8(target).size(); }

bool ShellTargetTooLong(const std::string& target) {
    return ShellTargetLength(target) > ShellTargetLimit(target);
}

ResolvedLink ResolveLink(const std::string& link, const std::string& programDirectory) {
    std::string path = link;
    // "%" stands for the program directory. Its drive is dropped here and given
    // back below with the leading "\", so both spellings end up the same.
    if (!path.empty() && path[0] == '%') path = After2(programDirectory) + "\\" + path.substr(1);

    if (path.empty()) return {LinkKind::Exit, "", ""};

    // A sub-menu is read from the launcher's own folder: a name with a folder in
    // it ("lorvx\..\..\x.ini") would reach any file above it, so it goes to the
    // shell as any other file does.
    const std::string lower = Lower(path);
    if (lower.size() >= 7 && lower.compare(0, 4, "lorv") == 0 &&
        lower.compare(lower.size() - 3, 3, "ini") == 0 && lower.find_first_of("\\/") == std::string::npos)
        return {LinkKind::SubMenu, link, ""};

    const auto slash = path.find_last_of("\\/");
    std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);

    // Two backslashes begin a network path, which names its own server. A "%"
    // link stays below the program directory whatever follows the "%".
    const bool networkPath = link.compare(0, 2, "\\\\") == 0;
    if (path[0] == '\\' && !networkPath) {
        const std::string drive = Head2(programDirectory);
        path = drive + path;
        directory = drive + directory;
    }
    return {LinkKind::Shell, path, directory};
}

}  // namespace lorv
