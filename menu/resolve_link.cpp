#include "menu/resolve_link.h"

#include "menu/letter_case.h"
#include "menu/text_encoding.h"


namespace lorv {
namespace {

// What a leading "\" stands for: the drive ("E:"), or on a network share the
// share itself ("\\srv\cd"), which is the root Windows gives such a path.
std::string RootOf(const std::string& programDirectory) {
    if (programDirectory.compare(0, 2, "\\\\") != 0) return programDirectory.substr(0, 2);
    const auto server = programDirectory.find('\\', 2);
    if (server == std::string::npos) return programDirectory;
    return programDirectory.substr(0, programDirectory.find('\\', server + 1));
}

// The first two characters, or fewer when there are not two.
std::string Head2(const std::string& s) { return s.substr(0, 2); }

bool StartsWith(const std::string& s, const char* head) { return s.compare(0, std::char_traits<char>::length(head), head) == 0; }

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

// How a shell link is written, from the link as stored.
LinkForm ShellForm(const std::string& link) {
    if (link[0] == '%') return LinkForm::ProgramFolder;
    if (StartsWith(link, "\\\\")) return LinkForm::Network;
    if (link[0] == '\\') return LinkForm::ProgramDrive;
    if (link.size() >= 2 && std::isalpha(static_cast<unsigned char>(link[0])) && link[1] == ':') return LinkForm::Drive;
    if (IsAddress(link)) return LinkForm::Address;
    return LinkForm::Other;
}

}  // namespace

size_t ShellTargetLimit(const std::string& target) {
    return IsAddress(target) ? kMaxAddressTarget : kMaxPathTarget;
}

size_t ShellTargetLength(const std::string& target) { return Utf16FromUtf8(target).size(); }

bool ShellTargetTooLong(const std::string& target) {
    return ShellTargetLength(target) > ShellTargetLimit(target);
}

std::string OffDiscWords(const std::string& path, const std::string& via) {
    if (path.empty()) return {};
    switch (ShellForm(path)) {
    case LinkForm::Network:
        return (via.empty() ? "a network share" : via + "on a network share") +
               ", which only machines that reach it can open";
    case LinkForm::Drive: return via + "on drive " + Head2(path) + ", which holds it only on a machine set up so";
    default: return {};
    }
}

std::string AddressScheme(const std::string& target) {
    return IsAddress(target) ? Lower(target.substr(0, target.find(':'))) : std::string();
}

bool OpensMenuAsFile(const ResolvedLink& link) {
    if (link.kind != LinkKind::Shell || link.form == LinkForm::Address) return false;
    const std::string name = Lower(AsLookedUp(link.target));
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".ini") == 0;
}

ResolvedLink ResolveLink(const std::string& link, const std::string& programDirectory) {
    if (link.empty()) return {LinkKind::Exit, LinkForm::EndsMenu, "", ""};
    // "%" stands for the program directory, whatever it begins with: a drive or
    // the two backslashes of a network share.
    const LinkForm form = ShellForm(link);
    std::string path = form == LinkForm::ProgramFolder ? programDirectory + "\\" + link.substr(1) : link;

    // A sub-menu is read from the launcher's own folder: a name with a folder in
    // it ("lorvx\..\..\x.ini") would reach any file above it, so it goes to the
    // shell as any other file does.
    const std::string lower = Lower(path);
    if (lower.size() >= 7 && lower.compare(0, 4, "lorv") == 0 &&
        lower.compare(lower.size() - 3, 3, "ini") == 0 && lower.find_first_of("\\/") == std::string::npos)
        return {LinkKind::SubMenu, LinkForm::SubMenu, link, ""};

    const auto slash = path.find_last_of("\\/");
    std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);

    if (form == LinkForm::ProgramDrive) {
        const std::string drive = RootOf(programDirectory);
        path = drive + path;
        directory = drive + directory;
    }
    return {LinkKind::Shell, form, path, directory};
}

}  // namespace lorv
