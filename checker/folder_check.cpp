#include "checker/folder_check.h"

#include "checker/autorun_inf.h"
#include "checker/folder_view.h"
#include "checker/program_icons.h"
#include "menu/launcher_rules.h"
#include "menu/layout.h"
#include "menu/logo_image.h"
#include "menu/menu_damage.h"
#include "menu/menu_folder.h"
#include "menu/menu_reader.h"
#include "menu/resolve_link.h"
#include "menu/text_encoding.h"
#include "menu/wave_header.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

namespace lorv::check {
namespace {

// An autorun.inf is a few lines; Windows does not go through megabytes for them.
constexpr std::size_t kAutorunLimit = 1u << 20;
// A program's resources lie within its image; a setup program's appended data
// after them is not read.
constexpr std::size_t kProgramIconLimit = 32u << 20;
// The headers are near the front; a sound's data chunk follows its short header chunks.
constexpr std::size_t kSoundHeadLimit = 1u << 20;
// Joliet keeps 64 characters of a name; Windows wants whole paths under 260, and
// the copy of a disc into a folder needs room in front of them.
constexpr std::size_t kLongestName = 64, kLongestPath = 240;
// A drive stands in for the disc: the launcher's rules need one. No drive letter
// is spelt so, so a name on a real drive is never taken for one on the disc, and
// findings never show it.
const std::string kDiscDrive = "?:";

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

bool StartsWithDrive(const std::string& s) {
    return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

// "http:", "mailto:" ...: two or more letters before the colon, so "C:" is a drive.
std::optional<std::string> Scheme(const std::string& link) {
    const auto colon = link.find(':');
    if (colon == std::string::npos || colon < 2) return std::nullopt;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(link[i]);
        if (!(std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'))))
            return std::nullopt;
    }
    return Lower(link.substr(0, colon));
}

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

// What a caption shows once "&" marks are taken out.
std::string Shown(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        else if (caption[i] == '&') continue;
        out += caption[i];
    }
    return out;
}

bool HasExtension(const std::string& path) {
    const auto name = path.find_last_of("\\/");
    return path.find('.', name == std::string::npos ? 0 : name + 1) != std::string::npos;
}

// What an "&" does to a caption that the author may not have meant: one before
// a blank makes the blank the Alt letter and is not shown; one at the end is not
// shown either. Empty when neither.
std::string AmpersandSlip(const std::string& caption) {
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (i + 1 == caption.size()) return "the \"&\" at its end is not shown";
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        if (caption[i + 1] == ' ' || caption[i + 1] == '\t')
            return "an \"&\" before a blank is not shown, and makes the blank the Alt letter";
    }
    return {};
}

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
    const std::string stem = Lower(name.substr(0, name.find('.')));
    static const std::set<std::string> devices = {"con", "prn", "aux", "nul",
        "com1", "com2", "com3", "com4", "com5", "com6", "com7", "com8", "com9",
        "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
    if (devices.count(stem)) return {"device", "is the name of a device on Windows, which no file can have"};
    if (CharacterCount(name) > kLongestName)
        return {"long", "is " + std::to_string(CharacterCount(name)) + " characters long; a disc keeps 64"};
    return {};
}

// The files of the kit that are for the author alone, by their lower-case names.
const std::map<std::string, std::string>& AuthorsFiles() {
    static const std::map<std::string, std::string> files = {
        {"lorvedit.exe", "the menu editor"},
        {"lorvcheck.exe", "the folder checker"},
        {"lorvread.txt", "the editor's readme"},
        {"lorvedit.ini", "the editor's first-use flag"},
    };
    return files;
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

// The bytes of a menu that is UTF-8 but for a few: the line of the first broken
// byte, and the first line whose UTF-8 the code page then spoils. Empty when the
// file is not such a mix.
struct MixedUtf8 {
    int badLine = 0;
    unsigned char badByte = 0;
    int spoiltLine = 0;
};
std::optional<MixedUtf8> FindMixedUtf8(const std::string& bytes) {
    const std::vector<std::string> lines = SplitMenuLines(bytes);
    MixedUtf8 mix;
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::string& line = lines[l];
        for (size_t i = 0; i < line.size();) {
            const size_t n = Utf8CharLength(line, i);
            if (n == 0 && mix.badLine == 0) {
                mix.badLine = static_cast<int>(l) + 1;
                mix.badByte = static_cast<unsigned char>(line[i]);
            } else if (n > 1 && mix.spoiltLine == 0) {
                mix.spoiltLine = static_cast<int>(l) + 1;
            }
            i += n ? n : 1;
        }
    }
    if (mix.badLine == 0 || mix.spoiltLine == 0) return std::nullopt;
    return mix;
}

std::string Hex(unsigned char c) {
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

class Checker {
public:
    explicit Checker(const CheckRequest& r)
        : request_(r), view_(r.root, r.system ? *r.system : StandardFileSystem()), files_(view_, {}, kDiscDrive) {}

    CheckReport Run();

private:
    struct Menu {
        DiscPath file;  // on the disc
        bool startUp = false;
        MenuRead read;
        std::vector<std::string> logoSearch;
        LogoFound logo;
        bool readFailed = false;  // some file the launcher's rules read for it could not be read
    };

    std::string Show(const DiscPath& at) const;
    void Add(const std::string& file, int line, Severity s, std::string message, bool endsStartUp = false) {
        report_.findings.push_back({file, line, s, std::move(message), endsStartUp});
    }
    // False, with the failure kept for the report, when the lookup could not list a folder.
    bool Listed(const Lookup& found) {
        if (found.state != Lookup::State::Unreadable) return true;
        Unreadable(found.path, found.why);
        return false;
    }
    void Unreadable(const DiscPath& at, const std::string& why) {
        const check::Unreadable u{Show(at), why};
        for (const check::Unreadable& known : report_.unreadable)
            if (known == u) return;
        report_.unreadable.push_back(u);
    }
    // True when the launcher's rules just met a file or folder they could not
    // read; those are kept for the report.
    bool RulesFailedToRead() {
        const std::vector<DiscFiles::Failure> failures = files_.TakeFailures();
        for (const DiscFiles::Failure& f : failures) Unreadable(f.at, f.why);
        return !failures.empty();
    }
    // A fault in the names below the folder, folded into the first of its kind
    // whose folder holds it.
    void AddNameFinding(const std::string& kind, const DiscPath& at, std::string message);

    void CheckMenu(const Menu& menu);
    void CheckMixedUtf8(const Menu& menu, const std::string& shown);
    void CheckLogo(const Menu& menu, const std::string& shown);
    void CheckSharperTwin(const std::string& shown, const Menu& menu);
    void CheckWindowSize(const std::string& shown, const LauncherMenu& m, long long logoWidth, long long logoHeight);
    void CheckButtons(const std::string& shown, std::string_view text, const LauncherMenu& m);
    void CheckLink(const std::string& shown, int line, int button, const std::string& link);
    void CheckTarget(const std::string& shown, int line, const std::string& what, const Lookup& found,
                     const std::string& where);
    void CheckSound(const std::string& name, const char* when);
    void CheckAutorun();
    void CheckAutorunFile(const std::string& shown, const std::string& key, const AutorunValue& value);
    void CheckNames();
    void CheckAuthorsFiles(const DiscPath& dir);

    const CheckRequest& request_;
    FolderView view_;
    DiscFiles files_;
    DiscPath folder_;
    std::string programDirectory_;
    std::deque<Menu> queue_;
    std::set<DiscPath> seen_;
    bool anySubMenu_ = false;
    CheckReport report_;
    struct Fold {
        DiscPath folder;
        size_t finding;
        int more = 0;
    };
    std::map<std::string, std::vector<Fold>> folds_;
};

std::string Checker::Show(const DiscPath& at) const {
    std::string out;
    for (const std::string& name : at) {
        if (!out.empty()) out += request_.separator;
        out += name;
    }
    return out.empty() ? "." : out;
}

void Checker::AddNameFinding(const std::string& kind, const DiscPath& at, std::string message) {
    std::vector<Fold>& folds = folds_[kind];
    for (Fold& fold : folds)
        if (at.size() > fold.folder.size() && std::equal(fold.folder.begin(), fold.folder.end(), at.begin())) {
            ++fold.more;
            return;
        }
    folds.push_back({DiscPath(at.begin(), at.end() - 1), report_.findings.size()});
    Add(Show(at), 0, Severity::Warning, std::move(message));
}

CheckReport Checker::Run() {
    std::error_code ec;
    const fs::path rel = fs::relative(request_.folder, request_.root, ec);
    for (const fs::path& part : rel)
        if (part != ".") folder_.push_back(part.u8string());
    files_.SetFolder(folder_);

    programDirectory_ = kDiscDrive;
    for (const std::string& name : folder_) programDirectory_ += "\\" + name;

    // The launcher's own start-up, as it would run from the folder; at a root
    // it stops at once, but the menus there are still worth checking.
    const bool root = IsDriveRoot(programDirectory_);
    if (root)
        Add(".", 0, Severity::Error,
            "the folder is the root of the disc, and the launcher does not run from the root of a "
            "drive: put the menu in a folder of its own",
            true);
    StartUp startUp = LauncherStartUp(files_, *request_.ansi, root ? programDirectory_ + "\\." : programDirectory_);
    const bool failed = RulesFailedToRead();

    const std::string menuName = kStartUpMenuName;
    if (startUp.end == StartUp::End::MenuMissing) {
        DiscPath at = folder_;
        at.push_back(menuName);
        if (!failed)
            Add(Show(at), 0, Severity::Error,
                std::string("there is no menu file: the launcher stops with \"") + kMenuMissingMessage + "\"", true);
    } else {
        const Lookup found = files_.Locate(startUp.menu.path);
        queue_.push_back({found.path, true, startUp.menu, startUp.logoSearch, startUp.logo, failed});
        seen_.insert(found.path);
    }
    while (!queue_.empty()) {
        const Menu menu = queue_.front();
        queue_.pop_front();
        CheckMenu(menu);
    }

    CheckSound(kStartSound, "at start-up");
    if (anySubMenu_) CheckSound(kChangeSound, "when the menu changes");
    CheckAutorun();
    CheckNames();
    CheckAuthorsFiles(folder_);
    if (!folder_.empty()) CheckAuthorsFiles({});
    for (const auto& [kind, folds] : folds_)
        for (const Fold& fold : folds)
            if (fold.more > 0)
                report_.findings[fold.finding].message +=
                    " (and " + std::to_string(fold.more) + " more like it in " + Show(fold.folder) + ")";
    return report_;
}

void Checker::CheckMenu(const Menu& menu) {
    const std::string shown = Show(menu.file);
    report_.menus.push_back(shown);
    const MenuRead& read = menu.read;
    const bool ends = menu.startUp;
    switch (read.state) {
    case MenuRead::State::Missing:
    case MenuRead::State::Unreadable: {
        if (menu.readFailed) return;
        std::string head;
        std::uint64_t size = 0;
        const bool sized = files_.ReadHead(read.path, 0, head, size);
        if (RulesFailedToRead()) return;
        if (sized && size > kMenuFileLimit)
            Add(shown, 0, Severity::Error, "the menu file is " + std::to_string(size >> 20) + " MB: not a menu file",
                ends);
        else
            Unreadable(menu.file, "the launcher's reader could not read it");
        return;
    }
    case MenuRead::State::Refused:
        Add(shown, read.result.line, Severity::Error,
            "more than 20 buttons: the launcher stops with \"" + std::string(kTooManyButtonsMessage) + "\"", ends);
        return;
    case MenuRead::State::Damaged: {
        // The launcher stops at the first; the author mends them all at once.
        std::vector<DamagedLine> damaged = ListDamagedLines(read.text);
        if (damaged.empty())
            damaged.push_back({read.result.line, read.result.damage,
                               DescribeMenuDamage(read.result.damage, read.result.line, read.result.linesRead)});
        for (const DamagedLine& d : damaged)
            Add(shown, d.line, Severity::Error, "the menu file is damaged. " + d.words, ends);
        return;
    }
    case MenuRead::State::Read: break;
    }
    CheckMixedUtf8(menu, shown);
    if (!menu.readFailed) CheckLogo(menu, shown);
    CheckButtons(shown, read.text, read.result.menu);
}

void Checker::CheckMixedUtf8(const Menu& menu, const std::string& shown) {
    std::string bytes;
    std::uint64_t size = 0;
    const bool read = files_.ReadHead(menu.read.path, kMenuFileLimit, bytes, size);
    if (RulesFailedToRead() || !read) return;
    const DecodedText decoded = DecodeText(bytes, *request_.ansi);
    if (decoded.encoding == TextEncoding::Utf8Bom) {
        // Marked as UTF-8: each broken byte shows as the replacement character.
        const auto mix = FindMixedUtf8(bytes);
        if (!mix) return;
        Add(shown, mix->badLine, Severity::Warning,
            "line " + std::to_string(mix->badLine) + " holds the byte " + Hex(mix->badByte) +
                ", which is not UTF-8 though the file is marked as UTF-8: the launcher and the editor show " +
                Quoted(SplitMenuLines(decoded.text)[mix->badLine - 1]) + ". Save the file as UTF-8 throughout");
        return;
    }
    if (decoded.encoding != TextEncoding::Ansi) return;
    const auto mix = FindMixedUtf8(bytes);
    if (!mix) return;
    const std::string spoilt = SplitMenuLines(bytes)[mix->spoiltLine - 1];
    Add(shown, mix->badLine, Severity::Warning,
        "line " + std::to_string(mix->badLine) + " holds the byte " + Hex(mix->badByte) +
            ", which is not UTF-8, though the file's other accented text is: the launcher and the editor then "
            "read the whole file in the ANSI code page, and line " + std::to_string(mix->spoiltLine) + " shows " +
            Quoted(request_.ansi->ToUtf8(spoilt)) + " instead of " + Quoted(spoilt) +
            ". Save the file as UTF-8 throughout");
}

void Checker::CheckLogo(const Menu& menu, const std::string& shown) {
    const LauncherMenu& m = menu.read.result.menu;
    const std::string& logo = m.file.logo;
    const bool ends = menu.startUp;
    const std::string say = menu.startUp ? "the launcher stops with \"" + LogoMissingMessage(logo) + "\""
                                         : "the launcher keeps the previous picture and says the logo is missing";
    if (menu.logo.Shown()) {
        // At start-up only a bare name is also looked for beside the launcher.
        if (menu.startUp && HasDirectory(logo))
            Add(shown, 2, Severity::Warning,
                "the logo " + Quoted(logo) + " names a folder, so the launcher looks for it from its current "
                "directory only, which is its own folder only when it was started from there: put the logo "
                "beside lorvane.exe");
        CheckSharperTwin(shown, menu);
        CheckWindowSize(shown, m, menu.logo.image.width, menu.logo.image.height);
        return;
    }
    if (StartsWithDrive(logo)) {
        Add(shown, 2, Severity::Error,
            "the logo " + Quoted(logo) + " names drive " + logo.substr(0, 2) + ", not the folder" +
                (menu.startUp ? ", so it shows only on a machine set up so; elsewhere " : ": ") + say,
            ends);
        return;
    }
    if (!menu.logo.anyFile) {
        Add(shown, 2, Severity::Error, "the logo " + Quoted(logo) + " is not in the folder: " + say, ends);
        return;
    }
    Add(shown, 2, Severity::Error, "the logo " + Quoted(logo) + " " + DescribeLogoFault(menu.logo.image) + ": " + say,
        ends);
}

// The copy for displays above 100 % is used only when it is exactly twice the
// logo's size; otherwise such displays show the logo scaled up, softly.
void Checker::CheckSharperTwin(const std::string& shown, const Menu& menu) {
    const SharperTwin twin = FindSharperTwin(files_, menu.logo);
    if (RulesFailedToRead() || !twin.present) return;
    const std::string name = Quoted(SharperTwinName(menu.read.result.menu.file.logo));
    const std::string instead = ": displays above 100 % show the logo scaled up instead";
    const LogoImage& logo = menu.logo.image;
    if (!twin.read) {
        Add(shown, 2, Severity::Warning, "the logo's sharper copy " + name + " cannot be read" + instead);
    } else if (!twin.image.Shown()) {
        Add(shown, 2, Severity::Warning,
            "the logo's sharper copy " + name + " " + DescribeLogoFault(twin.image) + instead);
    } else if (!IsSharperTwin(logo, twin.image)) {
        Add(shown, 2, Severity::Warning,
            "the logo's sharper copy " + name + " is " + std::to_string(twin.image.width) + " x " +
                std::to_string(twin.image.height) + " pixels, not twice the logo's " + std::to_string(logo.width) +
                " x " + std::to_string(logo.height) + instead);
    }
}

void Checker::CheckWindowSize(const std::string& shown, const LauncherMenu& m, long long logoWidth,
                              long long logoHeight) {
    Screen screen;
    screen.width = kScreenWidth * screen.tx;
    screen.height = kScreenHeight * screen.ty;
    screen.frameAllowance = LauncherFrameAllowance(kLauncherClientHeight + kToolWindowFramePixels * screen.ty);
    const Rect window = MenuWindow(m, logoWidth, logoHeight, screen).window;
    const long width = std::lround(window.width / screen.tx), height = std::lround(window.height / screen.ty);
    if (width > kScreenWidth || height > kScreenHeight)
        Add(shown, 0, Severity::Warning,
            "the window is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels and does not fit a 1024 x 768 screen");
}

void Checker::CheckButtons(const std::string& shown, std::string_view text, const LauncherMenu& m) {
    const std::vector<MenuButton>& buttons = m.file.buttons;
    std::map<std::string, int> mnemonics;  // letter -> first button with it
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int button = static_cast<int>(i) + 1;
        const int captionLine = 7 + 3 * static_cast<int>(i);
        const MenuButton& b = buttons[i];
        if (Shown(b.caption).find_first_not_of(" \t") == std::string::npos) {
            Add(shown, captionLine, Severity::Warning, "button " + std::to_string(button) + " shows no caption");
        } else if (const std::string slip = AmpersandSlip(b.caption); !slip.empty()) {
            Add(shown, captionLine, Severity::Warning,
                "button " + std::to_string(button) + "'s caption " + Quoted(b.caption) + " shows as " +
                    Quoted(Shown(b.caption)) + ": " + slip + "; write \"&&\" to show one \"&\"");
        }
        const std::string letter = AltLetter(b.caption);
        if (!letter.empty()) {
            const auto [first, added] = mnemonics.emplace(letter, button);
            if (!added)
                Add(shown, captionLine, Severity::Warning,
                    "buttons " + std::to_string(first->second) + " and " + std::to_string(button) +
                        " share the Alt letter " + Quoted(letter) + ": Alt+" + letter +
                        " then moves between them instead of pressing one");
        }
        CheckLink(shown, captionLine + 1, button, b.link);
    }
    // The launcher's list ends at the first empty caption and reads no further:
    // an author's notes below it, or buttons, harm nothing, but never show.
    if (m.terminated) {
        const size_t end = 6 + 3 * buttons.size() + 1;
        MenuLines after(text);
        std::string_view line;
        while (after.Taken() < end && after.Next(line)) {
        }
        // The editor's menu ends at an empty caption with an empty link after it.
        bool editorEndsThere = true;
        while (after.Next(line)) {
            if (after.Taken() == end + 1) editorEndsThere = line.empty();
            if (line.empty()) continue;
            Add(shown, static_cast<int>(after.Taken()), Severity::Warning,
                "line " + std::to_string(after.Taken()) + " comes after the end of the menu (the empty caption "
                "on line " + std::to_string(end) + "): the launcher ignores it and every line after it; " +
                    (editorEndsThere ? "the editor shows no button for them and saves them as they are"
                                     : "the editor reads on, three lines to a button, and shows them as buttons"));
            break;
        }
    }
}

void Checker::CheckLink(const std::string& shown, int line, int button, const std::string& link) {
    const std::string what = "button " + std::to_string(button) + " links to " + Quoted(link);
    const ResolvedLink resolved = ResolveLink(link, programDirectory_);
    switch (resolved.kind) {
    case LinkKind::Exit: return;
    case LinkKind::SubMenu: {
        anySubMenu_ = true;
        MenuSwitch to = LauncherSwitch(files_, *request_.ansi, programDirectory_, link);
        const bool failed = RulesFailedToRead();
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
    case LinkKind::Shell: break;
    }
    // The launcher measures the target once its folder or drive is in front.
    if (ShellTargetTooLong(resolved.target)) {
        Add(shown, line, Severity::Error,
            what + ", a target of " + std::to_string(ShellTargetLength(resolved.target)) +
                " characters: the launcher opens no more than " + std::to_string(ShellTargetLimit(resolved.target)) +
                " and says \"" + kLinkTooLong + "\"");
        return;
    }

    std::string trimmed = Lower(link);
    trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
    if (trimmed.size() >= 4 && trimmed.compare(trimmed.size() - 4, 4, ".ini") == 0) {
        Add(shown, line, Severity::Error,
            what + ", which looks like a menu but is opened as a file: a sub-menu link is a bare name "
                   "that begins with \"lorv\" and ends with \"ini\"");
        return;
    }
    if (link.compare(0, 2, "\\\\") == 0) {
        Add(shown, line, Severity::Warning, what + ", a network share, which only machines that reach it can open");
        return;
    }
    if (StartsWithDrive(link)) {
        Add(shown, line, Severity::Warning,
            what + ", on drive " + link.substr(0, 2) + ", which holds it only on a machine set up so");
        return;
    }
    if (const auto scheme = Scheme(link)) {
        if ((*scheme == "http" || *scheme == "https" || *scheme == "ftp") && !WebAddressWellFormed(link, *scheme))
            Add(shown, line, Severity::Error, what + ", which is not a well-formed web address");
        else if (*scheme == "mailto" && link.find('@') == std::string::npos)
            Add(shown, line, Severity::Error, what + ", which is not a well-formed mail address");
        return;
    }
    if (link[0] == '%' || link[0] == '\\') {
        // The launcher's own expansion, on the stand-in drive: what is left is a
        // path from the disc root.
        const std::string onDisc = resolved.target.substr(kDiscDrive.size());
        const Lookup found = view_.Find({}, onDisc);
        CheckTarget(shown, line, what, found, link[0] == '%' ? "in the folder" : "on the disc");
        return;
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

void Checker::CheckSound(const std::string& name, const char* when) {
    const Lookup found = view_.Find(folder_, name);
    if (!Listed(found)) return;
    DiscPath at = folder_;
    at.push_back(name);
    if (found.state != Lookup::State::Found || found.directory) {
        Add(Show(at), 0, Severity::Note, name + " is not in the folder: the system's default sound plays " + when);
        return;
    }
    std::string head;
    std::uint64_t size = 0;
    if (const std::string why = view_.ReadHead(found.path, kSoundHeadLimit, head, size); !why.empty()) {
        Unreadable(found.path, why);
        return;
    }
    const WaveInfo wave = CheckWaveHeader(head, size);
    if (wave.problem != WaveProblem::None)
        Add(Show(found.path), 0, Severity::Warning,
            "the sound " + DescribeWaveProblem(wave) + ": the launcher cannot play it " + when);
}

void Checker::CheckAutorun() {
    const Lookup found = view_.Find({}, "autorun.inf");
    if (!Listed(found) || found.state != Lookup::State::Found) return;
    const std::string shown = Show(found.path);
    if (found.directory) {
        Add(shown, 0, Severity::Error,
            "autorun.inf is a folder, so Windows finds no autorun file on the disc and starts nothing");
        return;
    }
    std::string bytes;
    std::uint64_t size = 0;
    if (const std::string why = view_.ReadHead(found.path, kAutorunLimit, bytes, size); !why.empty()) {
        Unreadable(found.path, why);
        return;
    }
    if (size > kAutorunLimit) {
        Add(shown, 0, Severity::Error,
            "autorun.inf is " + std::to_string((size + (1u << 19)) >> 20) +
                " MB, too big for Windows to read as an autorun file, so the disc starts nothing: an "
                "autorun.inf holds a few short lines");
        return;
    }
    const AutorunInf inf = ReadAutorunInf(DecodeText(bytes, *request_.ansi).text);
    if (!inf.hasAutorunSection) {
        Add(shown, 0, Severity::Warning, "autorun.inf has no [autorun] section, so Windows ignores it");
        return;
    }
    if (inf.open) CheckAutorunFile(shown, "open", *inf.open);
    if (inf.shellExecute) CheckAutorunFile(shown, "shellexecute", *inf.shellExecute);
    if (inf.icon) CheckAutorunFile(shown, "icon", *inf.icon);
}

void Checker::CheckAutorunFile(const std::string& shown, const std::string& key, const AutorunValue& value) {
    const int line = value.line;
    std::string file;
    Lookup found;
    IconLocation icon;
    if (key == "icon") {
        icon = ParseIconLocation(value.text);
        file = icon.file;
        found = view_.Find({}, file);
    } else {
        // The first name Windows would start; when none is there, the one that
        // looks most like a program, so the finding names what was meant.
        const std::vector<std::string> names = ProgramCandidates(value.text);
        file = names.front();
        bool picked = false;
        for (const std::string& name : names) {
            // CreateProcess puts ".exe" after a name without an extension.
            std::vector<std::string> tries = {name};
            if (!HasExtension(name)) tries.push_back(name + ".exe");
            for (const std::string& tried : tries) {
                const Lookup at = view_.Find({}, tried);
                if (!Listed(at)) return;
                if (at.state == Lookup::State::Found && !at.directory) {
                    file = tried;
                    found = at;
                    picked = true;
                    break;
                }
            }
            if (picked) break;
        }
        if (!picked) {
            for (const std::string& name : names)
                if (HasExtension(name)) {
                    file = name;
                    break;
                }
            found = view_.Find({}, file);
        }
    }
    const std::string what = key + "= names " + Quoted(file);
    if (file.empty()) {
        Add(shown, line, Severity::Error, key + "= names nothing");
        return;
    }
    if (StartsWithDrive(file)) {
        Add(shown, line, Severity::Error, what + ", on a drive of its own: name it from the disc root");
        return;
    }
    if (found.state == Lookup::State::Found && found.directory) {
        Add(shown, line, Severity::Error, what + ", which is a folder");
        return;
    }
    CheckTarget(shown, line, what, found, "on the disc");
    if (key != "icon" || found.state != Lookup::State::Found) return;
    std::string ext = Lower(file);
    ext = ext.size() >= 4 ? ext.substr(ext.size() - 4) : "";
    const bool program = ext == ".exe" || ext == ".dll";
    if (ext != ".ico" && !program) return;
    std::string head;
    std::uint64_t size = 0;
    if (const std::string why = view_.ReadHead(found.path, program ? kProgramIconLimit : 4, head, size);
        !why.empty()) {
        Unreadable(found.path, why);
        return;
    }
    if (program) {
        // Resources past what was read, or no PE file at all: nothing to say.
        const auto icons = ReadProgramIcons(head);
        if (!icons) return;
        if (icons->count == 0)
            Add(shown, line, Severity::Error, what + ", which holds no icon: the disc shows no icon");
        else if (!HasIconAt(*icons, icon.index))
            Add(shown, line, Severity::Error,
                what + " with the index " + std::to_string(icon.index) + ", but it holds " +
                    (icon.index < 0 ? "no icon numbered " + std::to_string(-static_cast<long long>(icon.index))
                     : icons->count == 1
                         ? std::string("one icon, index 0")
                         : std::to_string(icons->count) + " icons, index 0 to " + std::to_string(icons->count - 1)) +
                    ": the disc shows no icon");
        return;
    }
    if (head != std::string("\0\0\1\0", 4))
        Add(shown, line, Severity::Error, what + ", which is not an icon file: the disc shows no icon");
    else if (icon.index != 0)
        Add(shown, line, Severity::Error,
            what + " with the index " + std::to_string(icon.index) +
                ", but an .ico file's one icon is index 0: the disc shows no icon. Write " +
                Quoted(file) + " alone or with \",0\"");
}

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
            if (name != first)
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
        const auto known = AuthorsFiles().find(Lower(name));
        if (known == AuthorsFiles().end()) continue;
        DiscPath at = dir;
        at.push_back(name);
        Add(Show(at), 0, Severity::Note,
            name + " is " + known->second + ", for the author: leave it off the disc");
    }
}

}  // namespace

int CheckReport::Count(Severity s) const {
    int n = 0;
    for (const Finding& f : findings) n += f.severity == s;
    return n;
}

bool CheckReport::StartUpEnds() const {
    for (const Finding& f : findings)
        if (f.endsStartUp) return true;
    return false;
}

CheckReport CheckMenuFolder(const CheckRequest& request) { return Checker(request).Run(); }

}  // namespace lorv::check
