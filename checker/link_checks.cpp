#include "checker/checker_state.h"

#include "menu/launcher_rules.h"
#include "menu/resolve_link.h"
#include "menu/text_encoding.h"

#include <cctype>

namespace lorv::check {
namespace {

// A web address as a browser takes it: scheme://host[:port][/...], no blanks.
bool WebAddressWellFormed(const std::string& link, const std::string& scheme) {
    if (link.find_first_of(" \t\"<>") != std::string::npos) return false;
    const std::string rest = link.substr(scheme.size() + 1);
    if (rest.compare(0, 2, "//") != 0) return false;
    const std::string authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    std::string host = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    const auto port = host.find(':');
    if (port != std::string::npos) {
        const std::string digits = host.substr(port + 1);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        host.resize(port);
    }
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.find("..") != std::string::npos)
        return false;
    for (unsigned char c : host)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c >= 0x80)) return false;
    return true;
}

// A web address written without its scheme or with a slip in it: what is wrong
// and how to mend it; empty when the link shows none of these slips. A missing
// colon never opens; a bare "www." opens only where Windows guesses the scheme.
struct Typo {
    Severity severity = Severity::Error;
    std::string text;
};
Typo AddressTypo(const std::string& link) {
    const std::string lower = Lower(link);
    for (const char* scheme : {"https", "http", "ftp"}) {
        const std::string name = scheme;
        if (lower.compare(0, name.size() + 2, name + "//") == 0)
            return {Severity::Error, "which is missing \":\" after \"" + link.substr(0, name.size()) + "\": write " +
                                         Quoted(link.substr(0, name.size()) + ":" + link.substr(name.size()))};
    }
    if (lower.compare(0, 4, "www.") == 0 && lower.size() > 4)
        return {Severity::Warning,
                "which looks like a web address: add \"https://\" in front (" + Quoted("https://" + link) + ")"};
    return {};
}

}  // namespace

void Checker::CheckLink(const std::string& shown, int line, int button, const std::string& link) {
    const std::string what = "button " + std::to_string(button) + " links to " + Quoted(link);
    const ResolvedLink resolved = ResolveLink(link, programDirectory_);
    switch (resolved.form) {
    case LinkForm::EndsMenu: return;
    case LinkForm::SubMenu: {
        anySubMenu_ = true;
        MenuSwitch to = LauncherSwitch(files_, *request_.ansi, programDirectory_, link);
        const bool failed = RulesFailedToRead();
        report_.switches.emplace(link, to);
        if (to.menu.state == MenuRead::State::Missing) {
            if (!failed) Add(shown, line, Severity::Error, what + ", a sub-menu that is not in the folder");
            return;
        }
        const Lookup found = files_.Locate(to.menu.path);
        if (seen_.insert(found.path).second)
            queue_.push_back(
                {found.path, false, std::move(to.menu), std::move(to.logoSearch), std::move(to.logo), failed});
        return;
    }
    default: break;
    }
    // The launcher measures the target once its folder or drive is in front.
    if (ShellTargetTooLong(resolved.target)) {
        Add(shown, line, Severity::Error,
            what + ", a target of " + std::to_string(ShellTargetLength(resolved.target)) +
                " characters: the launcher opens no more than " + std::to_string(ShellTargetLimit(resolved.target)) +
                " and says \"" + kLinkTooLong + "\"");
        return;
    }
    if (OpensMenuAsFile(resolved)) {
        Add(shown, line, Severity::Error,
            what + ", which looks like a menu but is opened as a file: a sub-menu link is a bare name "
                   "that begins with \"lorv\" and ends with \"ini\"");
        return;
    }
    switch (resolved.form) {
    case LinkForm::Network:
        Add(shown, line, Severity::Warning, what + ", a network share, which only machines that reach it can open");
        return;
    case LinkForm::Drive:
        Add(shown, line, Severity::Warning,
            what + ", on drive " + link.substr(0, 2) + ", which holds it only on a machine set up so");
        return;
    case LinkForm::Address: {
        const std::string scheme = AddressScheme(resolved.target);
        if ((scheme == "http" || scheme == "https" || scheme == "ftp") && !WebAddressWellFormed(link, scheme))
            Add(shown, line, Severity::Error, what + ", which is not a well-formed web address");
        else if (scheme == "mailto" && link.find('@') == std::string::npos)
            Add(shown, line, Severity::Error, what + ", which is not a well-formed mail address");
        return;
    }
    case LinkForm::ProgramFolder:
    case LinkForm::ProgramDrive: {
        // The launcher's own expansion, on the stand-in drive: what is left is a
        // path from the disc root.
        const std::string onDisc = resolved.target.substr(kDiscDrive.size());
        const Lookup found = view_.Find({}, onDisc);
        CheckTarget(shown, line, what, found,
                    resolved.form == LinkForm::ProgramFolder ? "in the folder" : "on the disc");
        return;
    }
    default: break;
    }
    // A bare name is opened from the launcher's current directory, which is its
    // folder only when it was started from there.
    const Lookup found = view_.Find(folder_, link);
    if (!Listed(found)) return;
    if (found.state == Lookup::State::Found)
        Add(shown, line, Severity::Warning,
            what + ", found from the launcher's current directory only: write " + Quoted("%" + link) +
                " to open it from the launcher's folder");
    else if (const Typo typo = AddressTypo(link); !typo.text.empty())
        Add(shown, line, typo.severity, what + ", " + typo.text);
    else
        Add(shown, line, Severity::Warning,
            what + ", which is not in the folder: it opens only if Windows finds it elsewhere");
}

void Checker::CheckTarget(const std::string& shown, int line, const std::string& what, const Lookup& found,
                          const std::string& where) {
    switch (found.state) {
    case Lookup::State::Found: return;
    case Lookup::State::Outside:
        Add(shown, line, Severity::Error, what + ", which leads out of the disc");
        return;
    case Lookup::State::Unreadable:
        Listed(found);
        return;
    case Lookup::State::Missing:
    case Lookup::State::NotAFolder: break;
    }
    Add(shown, line, Severity::Error, what + ", which is not " + where);
}

}  // namespace lorv::check
