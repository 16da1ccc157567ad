/*
 * Judges what a button's link would do when the launcher opens it, and adds findings for links
 * that fail or depend on something off the disc. CheckLink resolves the link and branches on its
 * form: sub-menus are queued for their own check, addresses and other drives go to CheckOffDisc,
 * and paths on the disc are looked up and go to CheckTarget. A file found there goes on to
 * CheckFileKind, which looks inside shortcuts and may send their targets through the same checks
 * once more. The menu file, the line and a growing description of the link travel along, so each
 * finding points back at the button.
 */
#include "checker/checker_state.h"

#include "menu/launcher_rules.h"
#include "menu/resolve_link.h"
#include "menu/shell_link.h"
#include "menu/shell_view.h"
#include "menu/text_encoding.h"

#include <cctype>

namespace lorv::check {
namespace {

// A web address as a browser takes it: scheme://host[:port][/...], no blanks.
bool WebAddressWellFormed(const std::string& link, const std::string& scheme) {
    if (link.find_first_of(" \t\"<>") != std::string::npos) return false;
    // The link must begin with the scheme and its colon, as AddressScheme found it; the cut leaves
    // "//host/x".
    const std::string rest = link.substr(scheme.size() + 1);
    if (rest.compare(0, 2, "//") != 0) return false;
    // With no "/", "?" or "#" after the host, the search gives npos, and the count is still large
    // enough to take all that is left.
    const std::string authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    // What stands before the last "@" is a user name: "user@host:80" leaves "host:80", then "host"
    // once the port is checked.
    std::string host = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    const auto port = host.find(':');
    if (port != std::string::npos) {
        const std::string digits = host.substr(port + 1);
        // A colon with nothing after it is refused, as is a port with anything but digits.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        host.resize(port);
    }
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.find("..") != std::string::npos)
        return false;
    // Bytes from 0x80 up pass, so host names with letters beyond ASCII are accepted in UTF-8. The
    // unsigned type matters, since std::isalnum is undefined for negative values.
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

// The order of the tests matters: the general faults (too long, a menu opened as a file, a program
// with arguments) come before the look at the disc, and each ends the check, so a link gets one
// such finding rather than several for the same cause.
void Checker::CheckLink(const std::string& shown, int line, int button, const std::string& link) {
    const std::string what = "button " + std::to_string(button) + " links to " + Quoted(link);
    const ResolvedLink resolved = ResolveLink(link, programDirectory_);
    switch (resolved.form) {
    case LinkForm::EndsMenu: return;
    case LinkForm::SubMenu: {
        anySubMenu_ = true;
        MenuSwitch to = LauncherSwitch(files_, *request_.ansi, programDirectory_, link);
        // Asked straight after the launcher's rules have run, so that the answer belongs to this
        // link. A menu that seems missing only because something could not be read is then not
        // reported as missing.
        const bool failed = RulesFailedToRead();
        // Stores a copy, which is why it comes before the moves into the queue below. When several
        // buttons carry the same link, the first answer is kept.
        report_.switches.emplace(link, to);
        if (to.menu.state == MenuRead::State::Missing) {
            if (!failed) Add(shown, line, Severity::Error, what + ", a sub-menu that is not in the folder");
            return;
        }
        const Lookup found = files_.Locate(to.menu.path);
        // The key is the path as the disc spells it, so "lorvA.ini" and "LORVa.ini" count as one
        // menu when they reach the same file. This also ends the walk when menus link back to each
        // other.
        if (seen_.insert(found.path).second)
            queue_.push_back(
                {found.path, false, std::move(to.menu), std::move(to.logoSearch), std::move(to.logo), failed, checking_});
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
    // A file whose own name looks like a command line is a good link, so the finding is held back
    // when the whole target is found on the disc.
    if (const auto command = SplitCommandLine(link); command && files_.Locate(resolved.target).state != Lookup::State::Found) {
        Add(shown, line, Severity::Error,
            what + ", a program with arguments: the launcher passes none, so Windows looks for a file named " +
                Quoted(link) + ". To start " + Quoted(command->program) + " with " + Quoted(command->arguments) +
                ", link to a shortcut (.lnk) or a batch file (.bat) that does");
        return;
    }
    // The form is asked a second time because the tests above hold for all the forms that are
    // left, whereas sub-menus and links that end the menu had to be out of the way before them.
    switch (resolved.form) {
    case LinkForm::Network:
    case LinkForm::Drive:
    case LinkForm::Address:
        // What the shell takes as it stands: a share, a drive, a "\\?\" path, an address.
        CheckOffDisc(shown, line, what, link);
        return;
    case LinkForm::ProgramFolder:
    case LinkForm::ProgramDrive: {
        // The launcher's own expansion, on the stand-in drive: what is left is a
        // path from the disc root.
        const std::string onDisc = resolved.target.substr(kDiscDrive.size());
        // The base is empty, so the walk starts at the disc root, and a leading separator makes no
        // difference because Find drops it.
        const Lookup found = view_.Find({}, onDisc);
        CheckTarget(shown, line, what, found,
                    resolved.form == LinkForm::ProgramFolder ? "in the folder" : "on the disc");
        // A folder is a proper target but has no kind to look into.
        if (found.state == Lookup::State::Found && !found.directory) CheckFileKind(shown, line, what, found.path, false);
        return;
    }
    default: break;
    }
    // A bare name is opened from the launcher's current directory, which is its
    // folder only when it was started from there.
    const Lookup found = view_.Find(folder_, link);
    // A folder that could not be read must stop the check here; otherwise it would fall through to
    // the last branch and be reported as a missing file.
    if (!Listed(found)) return;
    if (found.state == Lookup::State::Outside)
        Add(shown, line, Severity::Error, what + ", which leads out of the disc from the launcher's folder");
    else if (found.state == Lookup::State::Found)
        Add(shown, line, Severity::Warning,
            what + ", found from the launcher's current directory only: write " + Quoted("%" + link) +
                " to open it from the launcher's folder");
    else if (const Typo typo = AddressTypo(link); !typo.text.empty())
        Add(shown, line, typo.severity, what + ", " + typo.text);
    else
        Add(shown, line, Severity::Warning,
            what + ", which is not in the folder: it opens only if Windows finds it elsewhere");
}

// Returns true when the target is a drive, a share, a namespaced path or has a scheme, even if
// nothing was wrong with it. False means none of these and that no finding was added, which leaves
// the caller to say something.
bool Checker::CheckOffDisc(const std::string& shown, int line, const std::string& what, const std::string& target) {
    // Empty words mean that the path names no drive or share; nothing is added then, and the
    // caller picks its own wording.
    const auto offDisc = [&](const std::string& path, const std::string& form) {
        const std::string words = OffDiscWords(path, form);
        if (words.empty()) return false;
        Add(shown, line, Severity::Warning, what + ", " + words);
        return true;
    };
    // "\\?\" and "\\.\" hand the path to the system as it stands.
    if (const auto inner = NamespacedPath(target)) {
        // For "\\?\C:\x" the first four characters are the prefix and the inner path is "C:\x".
        // The blank at the end joins the form to the words that follow.
        const std::string form = "a " + target.substr(0, 4) + " path to " + Quoted(*inner) + " ";
        if (!offDisc(*inner, form))
            Add(shown, line, Severity::Warning, what + ", " + form + "(a device or a volume of the machine, not a file on the disc)");
        return true;
    }
    if (offDisc(target, "")) return true;
    const std::string scheme = AddressScheme(target);
    if (scheme.empty()) return false;
    if (scheme == "file") {
        // Relies on FileAddressPath giving a path whenever the scheme is "file"; the result is
        // used without a test.
        const std::string path = *FileAddressPath(target);
        const std::string form = "a file: address of " + Quoted(path) + " ";
        if (!offDisc(path, form))
            Add(shown, line, Severity::Warning, what + ", " + form + "(no drive or share: Windows cannot place it)");
    } else if ((scheme == "http" || scheme == "https" || scheme == "ftp") && !WebAddressWellFormed(target, scheme)) {
        Add(shown, line, Severity::Error, what + ", which is not a well-formed web address");
    } else if (scheme == "mailto" && target.find('@') == std::string::npos) {
        Add(shown, line, Severity::Error, what + ", which is not a well-formed mail address");
    }
    // A well-formed address, or one with a scheme not tested above, ends here without a finding.
    return true;
}

// What the shell does with a file on the disc, by its kind: a script runs in a
// program of its own, a shortcut opens what it points at, an Internet shortcut
// its address. `nested`: met through a shortcut, which is not followed again.
void Checker::CheckFileKind(const std::string& shown, int line, const std::string& what, const DiscPath& at,
                            bool nested) {
    // `at` must not be empty. The callers hold to this by passing only places that were found and
    // are not folders, which leaves out the disc root.
    const std::string& name = at.back();
    // Comes before the test of `nested`, so a shortcut that leads to a batch file still gets the
    // warning about scripts.
    if (const auto script = ScriptOf(name)) {
        Add(shown, line, Severity::Warning,
            what + ", " + script->kind + ": " + script->runner +
                ". Antivirus programs and locked-down machines may stop it from a disc or stick; a program (.exe) is surer");
        return;
    }
    // Ends the recursion after one step: a shortcut to another shortcut, or to itself, is not
    // opened again.
    if (nested) return;
    std::string bytes;
    std::uint64_t size = 0;
    if (HasExtensionOf(name, ".url")) {
        if (const std::string why = view_.ReadHead(at, kInternetShortcutLimit, bytes, size); !why.empty()) {
            Unreadable(at, why);
            return;
        }
        const std::string address = InternetShortcutAddress(DecodeText(bytes, *request_.ansi).text);
        if (address.empty())
            Add(shown, line, Severity::Error,
                what + ", an Internet shortcut that holds no address: the shell opens it and nothing happens, so "
                       "the launcher says \"" + kNoAddress + "\"");
        else
            CheckOffDisc(shown, line, what + ", an Internet shortcut to " + Quoted(address), address);
        // The result of CheckOffDisc is not needed, since an address it does not recognise gets no
        // finding here.
        return;
    }
    if (!HasExtensionOf(name, ".lnk")) return;
    if (const std::string why = view_.ReadHead(at, kShellLinkLimit, bytes, size); !why.empty()) {
        Unreadable(at, why);
        return;
    }
    const ShellLink shortcut = ReadShellLink(bytes, *request_.ansi);
    if (!shortcut.read) {
        Add(shown, line, Severity::Error, what + ", a shortcut that is damaged (" + shortcut.why + "): Windows cannot open it");
        return;
    }
    // On a disc the relative path is the one that can hold: the full one names
    // the author's machine.
    const std::string target = shortcut.relativePath.empty() ? shortcut.path : shortcut.relativePath;
    // Both paths are empty here, because the full path is taken only when there is no relative
    // one.
    if (target.empty()) {
        Add(shown, line, Severity::Warning,
            what + ", a shortcut that names no file (a shortcut to a shell folder, say), so nothing can tell what it opens");
        return;
    }
    const std::string to = what + ", a shortcut to " + Quoted(target) +
                           (shortcut.arguments.empty() ? "" : " with the arguments " + Quoted(shortcut.arguments));
    // With only a full path, the target lies on some drive or share rather than at a place known
    // on this disc, so it is judged like an off-disc link.
    if (shortcut.relativePath.empty()) {
        if (!CheckOffDisc(shown, line, to, target))
            Add(shown, line, Severity::Warning, to + ", which Windows cannot place");
        return;
    }
    // The relative path counts from the shortcut's own folder, so its last name is dropped first.
    // For "docs\go.lnk" and "..\tools\a.exe", the walk starts in "docs" and ends at "tools\a.exe".
    const Lookup found = view_.Find(DiscPath(at.begin(), at.end() - 1), shortcut.relativePath);
    CheckTarget(shown, line, to, found, "on the disc");
    // Passing true lets the target be tested as a script but not followed any further.
    if (found.state == Lookup::State::Found && !found.directory) CheckFileKind(shown, line, to, found.path, true);
}

void Checker::CheckTarget(const std::string& shown, int line, const std::string& what, const Lookup& found,
                          const std::string& where) {
    switch (found.state) {
    // Folders are recorded as well as files, with the full description, which for a shortcut names
    // both the button's link and the shortcut's target.
    case Lookup::State::Found: report_.linked.push_back({found.path, shown, line, what}); return;
    case Lookup::State::Outside:
        Add(shown, line, Severity::Error, what + ", which leads out of the disc");
        return;
    case Lookup::State::Unreadable:
        // Called for what it reports about the folder; its answer is not needed, since nothing
        // further is said about the target.
        Listed(found);
        return;
    case Lookup::State::Missing:
    case Lookup::State::NotAFolder: break;
    }
    // A missing name and a path that runs through a file get the same words, because either way
    // nothing is there to open.
    Add(shown, line, Severity::Error, what + ", which is not " + where);
}

}  // namespace lorv::check
