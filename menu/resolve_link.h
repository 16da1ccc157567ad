#pragma once
// What a menu button's link means: end the launcher, show a sub-menu file, or
// open something through the shell. Text only: no window, no file is touched.
//
//   ""                 exit
//   "lorv*ini"         sub-menu (any letter case, the whole link, no "\" or "/"
//                      in it: read from the program directory only), target as stored
//   "%rest"            the program directory, "\", rest; then as below
//   "\\rest"           a network path: shell, unchanged
//   "\rest"            the program's drive goes in front of target and directory
//   anything else      shell, unchanged; the directory is everything up to the
//                      last "\" or "/", or empty
#include <cstddef>
#include <string>

namespace lorv {

enum class LinkKind { Exit, SubMenu, Shell };

// How the link is written, which says where its target is. Everything but
// EndsMenu and SubMenu goes to the shell.
enum class LinkForm {
    EndsMenu,       // ""
    SubMenu,        // "lorv*ini"
    ProgramFolder,  // "%...": below the launcher's folder
    ProgramDrive,   // "\...": on the launcher's drive (the disc)
    Network,        // "\\server\...": on a network share
    Drive,          // "C:...": on a drive named in the link
    Address,        // "https://...", "mailto:...": a scheme of two or more letters, then ":"
    Other,          // a bare name or relative path, found from the current directory
};

struct ResolvedLink {
    LinkKind kind = LinkKind::Exit;
    LinkForm form = LinkForm::EndsMenu;
    std::string target;     // SubMenu: the link as stored; Shell: what to open
    std::string directory;  // Shell: working directory, may be empty
    bool operator==(const ResolvedLink& o) const {
        return kind == o.kind && form == o.form && target == o.target && directory == o.directory;
    }
};

// programDirectory: the launcher's directory without a trailing "\".
ResolvedLink ResolveLink(const std::string& link, const std::string& programDirectory);

// Why a path opens only on some machines: "a network share, which only machines
// that reach it can open" or "on drive C:, which holds it only on a machine set
// up so", with `via` ("a file: address of ... ") in front; empty for a path on
// the disc or a bare name. The words lorvcheck and the editor's Save check give.
std::string OffDiscWords(const std::string& path, const std::string& via = "");

// The scheme of an Address target, lower-cased ("https"); empty for any other.
std::string AddressScheme(const std::string& target);

// A link the shell opens whose name ends in ".ini" (blanks after it included,
// which Windows drops): meant as a sub-menu, but opened as a file (Notepad).
bool OpensMenuAsFile(const ResolvedLink& link);

// The longest shell target, in characters. A path: MAX_PATH less its end mark.
// An address (a scheme of two or more letters, then ":"): Windows takes 2,083
// characters, but Wine's shell breaks on any target of about 980 and more
// (measured), so addresses stop well below that.
constexpr size_t kMaxPathTarget = 259;
constexpr size_t kMaxAddressTarget = 900;

// The most characters the shell takes for this target.
size_t ShellTargetLimit(const std::string& target);

// The target's length as the shell counts it: UTF-16 units, not UTF-8 bytes.
size_t ShellTargetLength(const std::string& target);

// Past its limit the shell fails or, under Wine, breaks the program, so the
// launcher refuses such a target with these words.
bool ShellTargetTooLong(const std::string& target);
inline constexpr char kLinkTooLong[] = "The link is too long.";

}  // namespace lorv
