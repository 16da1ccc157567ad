#include "checker/folder_check.h"

#include "checker/folder_view.h"
#include "launcher/resolve_link.h"
#include "menu/picture_file.h"
#include "menu/layout.h"
#include "menu/menu_damage.h"
#include "menu/menu_reader.h"
#include "menu/text_encoding.h"
#include "menu/wave_header.h"

#include <cctype>
#include <cmath>
#include <deque>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

namespace lorv::check {
namespace {

// The launcher reads a menu whole; nothing this large is a menu.
constexpr std::size_t kMenuLimit = 64u << 20;
// The headers are near the front; a sound's data chunk follows its short header chunks.
constexpr std::size_t kSoundHeadLimit = 1u << 20;
// Joliet keeps 64 characters of a name; Windows wants whole paths under 260, and
// the copy of a disc into a folder needs room in front of them.
constexpr std::size_t kLongestName = 64, kLongestPath = 240;
// A drive letter stands in for the disc: the launcher's link rules need one, and
// findings never show it.
const std::string kDiscDrive = "E:";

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

// The letter Alt presses: the character after the first "&" that is not "&&".
std::optional<std::string> Mnemonic(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        size_t len = 1;
        while (i + 1 + len < caption.size() && (static_cast<unsigned char>(caption[i + 1 + len]) & 0xC0) == 0x80)
            ++len;
        return Lower(caption.substr(i + 1, len));
    }
    return std::nullopt;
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

// What the name has that a disc or a FAT stick will not keep; empty when nothing.
std::string NameFault(const std::string& name) {
    for (unsigned char c : name) {
        if (c < 0x20) return "holds a control character, which Windows does not allow in a name";
        if (std::string("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string::npos)
            return std::string("holds \"") + static_cast<char>(c) + "\", which Windows does not allow in a name";
    }
    if (name.back() == '.' || name.back() == ' ')
        return std::string("ends in a ") + (name.back() == '.' ? "dot" : "blank") +
               ", which Windows drops from a name";
    const std::string stem = Lower(name.substr(0, name.find('.')));
    static const std::set<std::string> devices = {"con", "prn", "aux", "nul",
        "com1", "com2", "com3", "com4", "com5", "com6", "com7", "com8", "com9",
        "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
    if (devices.count(stem)) return "is the name of a device on Windows, which no file can have";
    if (CharacterCount(name) > kLongestName)
        return "is " + std::to_string(CharacterCount(name)) + " characters long; a disc keeps 64";
    return {};
}

class Checker {
public:
    explicit Checker(const CheckRequest& r) : request_(r), view_(r.root) {}

    CheckReport Run();

private:
    struct Menu {
        DiscPath file;  // on the disc
        bool startUp = false;
    };

    std::string Show(const DiscPath& at) const;
    void Add(const std::string& file, int line, Severity s, std::string message) {
        report_.findings.push_back({file, line, s, std::move(message)});
    }

    void CheckMenu(const Menu& menu);
    void CheckLogo(const Menu& menu, const std::string& shown, const LauncherMenu& m);
    bool ReadPicture(const DiscPath& path, PictureCheck& picture);
    void CheckSharperTwin(const std::string& shown, const std::string& twin, const PictureCheck& logo);
    void CheckWindowSize(const std::string& shown, const LauncherMenu& m, long long logoWidth, long long logoHeight);
    void CheckButtons(const std::string& shown, std::string_view text, const LauncherMenu& m);
    void CheckLink(const std::string& shown, int line, int button, const std::string& link);
    void CheckTarget(const std::string& shown, int line, const std::string& what, const Lookup& found,
                     const std::string& where);
    void CheckSound(const std::string& name, const char* when);
    void CheckAutorun();
    void CheckNames();

    const CheckRequest& request_;
    FolderView view_;
    DiscPath folder_;
    std::string programDirectory_;
    std::deque<Menu> queue_;
    std::set<DiscPath> seen_;
    bool anySubMenu_ = false;
    CheckReport report_;
};

std::string Checker::Show(const DiscPath& at) const {
    // Below the folder: from the folder as given; elsewhere from the root as given.
    const bool inFolder = at.size() >= folder_.size() && std::equal(folder_.begin(), folder_.end(), at.begin());
    std::string out = inFolder ? request_.shownFolder : request_.shownRoot;
    for (size_t i = inFolder ? folder_.size() : 0; i < at.size(); ++i) {
        if (!out.empty() && out.back() != request_.separator) out += request_.separator;
        out += at[i];
    }
    return out;
}

CheckReport Checker::Run() {
    std::error_code ec;
    const fs::path rel = fs::relative(request_.folder, request_.root, ec);
    for (const fs::path& part : rel)
        if (part != ".") folder_.push_back(part.u8string());

    programDirectory_ = kDiscDrive;
    for (const std::string& name : folder_) programDirectory_ += "\\" + name;

    const std::string menuName = "lorvane.ini";
    if (folder_.empty())
        Add(request_.shownFolder.empty() ? "." : request_.shownFolder, 0, Severity::Error,
            "the folder is the root of the disc, and the launcher does not run from the root of a "
            "drive: put the menu in a folder of its own");

    const Lookup startUp = view_.Find(folder_, menuName);
    if (startUp.state != Lookup::State::Found || startUp.directory) {
        Add(Show(folder_) .empty() ? menuName : Show(folder_) + request_.separator + menuName, 0, Severity::Error,
            std::string("there is no menu file: the launcher stops with \"") + kMenuMissingMessage + "\"");
    } else {
        if (startUp.otherCase)
            Add(Show(startUp.path), 0, Severity::Warning,
                "the menu file is found as " + Quoted(menuName) + " only without regard to letter case");
        queue_.push_back({startUp.path, true});
        seen_.insert(startUp.path);
    }
    while (!queue_.empty()) {
        const Menu menu = queue_.front();
        queue_.pop_front();
        CheckMenu(menu);
    }

    CheckSound("start.wav", "at start-up");
    if (anySubMenu_) CheckSound("change.wav", "when the menu changes");
    CheckAutorun();
    CheckNames();
    return report_;
}

void Checker::CheckMenu(const Menu& menu) {
    const std::string shown = Show(menu.file);
    report_.menus.push_back(shown);
    std::string bytes;
    std::uint64_t size = 0;
    if (!ReadHead(view_.Native(menu.file), kMenuLimit, bytes, size)) {
        Add(shown, 0, Severity::Error, "the menu file cannot be read");
        return;
    }
    if (size > kMenuLimit) {
        Add(shown, 0, Severity::Error, "the menu file is " + std::to_string(size >> 20) + " MB: not a menu file");
        return;
    }
    const std::string text = DecodeText(bytes, *request_.ansi).text;
    const LauncherReadResult read = ReadLauncherMenu(text);
    switch (read.status) {
    case LauncherReadStatus::Refused:
        Add(shown, read.line, Severity::Error,
            "more than 20 buttons: the launcher stops with \"" + std::string(kTooManyButtonsMessage) + "\"");
        return;
    case LauncherReadStatus::Damaged:
        Add(shown, read.line, Severity::Error,
            "the menu file is damaged. " + DescribeMenuDamage(read.damage, read.line, read.linesRead));
        return;
    case LauncherReadStatus::Ok: break;
    }
    CheckLogo(menu, shown, read.menu);
    CheckButtons(shown, text, read.menu);
}

void Checker::CheckLogo(const Menu& menu, const std::string& shown, const LauncherMenu& m) {
    const std::string& logo = m.file.logo;
    const std::string say = menu.startUp ? "the launcher stops with \"" + LogoMissingMessage(logo) + "\""
                                         : "the launcher keeps the previous picture and says the logo is missing";
    // At start-up a name with a drive is taken as it stands; a sub-menu's logo is
    // always looked for in the launcher's folder.
    if (StartsWithDrive(logo)) {
        if (menu.startUp)
            Add(shown, 2, Severity::Warning,
                "the logo " + Quoted(logo) + " names drive " + logo.substr(0, 2) +
                    ", which holds it only on a machine set up so; put the logo in the folder");
        else
            Add(shown, 2, Severity::Error, "the logo " + Quoted(logo) + " has a drive, but a sub-menu's logo is "
                                           "looked for in the launcher's folder: " + say);
        return;
    }
    // At start-up only a bare name is also looked for beside the launcher.
    if (menu.startUp && HasDirectory(logo))
        Add(shown, 2, Severity::Warning,
            "the logo " + Quoted(logo) + " names a folder, so the launcher looks for it from its current "
            "directory only, which is its own folder only when it was started from there: put the logo "
            "beside lorvane.exe");
    const Lookup found = view_.Find(folder_, logo);
    if (logo.empty() || found.state != Lookup::State::Found || found.directory) {
        Add(shown, 2, Severity::Error, "the logo " + Quoted(logo) + " is not in the folder: " + say);
        return;
    }
    if (found.otherCase)
        Add(shown, 2, Severity::Warning, "the logo " + Quoted(logo) + " is there only as " +
                                             Quoted(Show(found.path)) + ", with other letter case");
    PictureCheck picture;
    if (!ReadPicture(found.path, picture)) {
        Add(shown, 2, Severity::Error, "the logo " + Quoted(logo) + " cannot be read: " + say);
        return;
    }
    if (!picture.Whole()) {
        Add(shown, 2, Severity::Error, "the logo " + Quoted(logo) + " " + DescribePictureFault(picture) + ": " + say);
        return;
    }
    CheckSharperTwin(shown, SharperTwinName(logo), picture);
    CheckWindowSize(shown, m, picture.width, picture.height);
}

bool Checker::ReadPicture(const DiscPath& path, PictureCheck& picture) {
    std::string bytes;
    std::uint64_t size = 0;
    if (!ReadHead(view_.Native(path), static_cast<std::size_t>(kLargestPictureFile), bytes, size)) return false;
    picture = CheckPicture(bytes, static_cast<long long>(size));
    return true;
}

// The copy for displays above 100 % is used only when it is exactly twice the
// logo's size; otherwise such displays show the logo scaled up, softly.
void Checker::CheckSharperTwin(const std::string& shown, const std::string& twin, const PictureCheck& logo) {
    const Lookup found = view_.Find(folder_, twin);
    if (found.state != Lookup::State::Found || found.directory) return;
    const std::string instead = ": displays above 100 % show the logo scaled up instead";
    PictureCheck picture;
    if (!ReadPicture(found.path, picture)) {
        Add(shown, 2, Severity::Warning, "the logo's sharper copy " + Quoted(twin) + " cannot be read" + instead);
    } else if (!picture.Whole()) {
        Add(shown, 2, Severity::Warning,
            "the logo's sharper copy " + Quoted(twin) + " " + DescribePictureFault(picture) + instead);
    } else if (!IsSharperTwin(logo, picture)) {
        Add(shown, 2, Severity::Warning,
            "the logo's sharper copy " + Quoted(twin) + " is " + std::to_string(picture.width) + " x " +
                std::to_string(picture.height) + " pixels, not twice the logo's " + std::to_string(logo.width) +
                " x " + std::to_string(logo.height) + instead);
    }
}

void Checker::CheckWindowSize(const std::string& shown, const LauncherMenu& m, long long logoWidth,
                              long long logoHeight) {
    constexpr double kTwips = 15;
    LayoutInput in;
    in.tx = in.ty = kTwips;
    in.screenWidth = kScreenWidth * kTwips;
    in.screenHeight = kScreenHeight * kTwips;
    in.pictureWidth = static_cast<double>(logoWidth) * kTwips;
    in.pictureHeight = static_cast<double>(logoHeight) * kTwips;
    // The launcher draws a button no shorter than nothing.
    for (int h : m.heights) in.heights.push_back(h < 0 ? 0 : h);
    in.gap = m.file.gap;
    // The launcher's allowance: its frame less the 4 pixels its first button
    // stands below its design client area.
    in.frameAllowance = (kToolWindowFramePixels - 4) * kTwips;
    const Rect window = LayoutMenuWindow(in).window;
    const long width = std::lround(window.width / kTwips), height = std::lround(window.height / kTwips);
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
        if (Shown(b.caption).find_first_not_of(" \t") == std::string::npos)
            Add(shown, captionLine, Severity::Warning, "button " + std::to_string(button) + " shows no caption");
        if (const auto letter = Mnemonic(b.caption)) {
            const auto [first, added] = mnemonics.emplace(*letter, button);
            if (!added)
                Add(shown, captionLine, Severity::Warning,
                    "buttons " + std::to_string(first->second) + " and " + std::to_string(button) +
                        " share the Alt letter " + Quoted(*letter) + ": Alt+" + *letter +
                        " then moves between them instead of pressing one");
        }
        CheckLink(shown, captionLine + 1, button, b.link);
    }
    // The launcher's list ends at the first empty caption; buttons written after
    // one never show.
    if (m.terminated) {
        const size_t end = 6 + 3 * buttons.size();
        MenuLines after(text);
        std::string_view line;
        while (after.Taken() <= end && after.Next(line)) {
        }
        while (after.Next(line)) {
            if (line.empty()) continue;
            Add(shown, static_cast<int>(end) + 1, Severity::Error,
                "button " + std::to_string(buttons.size() + 1) +
                    " has an empty caption: the launcher ends the menu there and shows none of the lines "
                    "after it");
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
        const Lookup found = view_.Find(folder_, link);
        if (found.state != Lookup::State::Found || found.directory) {
            Add(shown, line, Severity::Error, what + ", a sub-menu that is not in the folder");
            return;
        }
        if (found.otherCase)
            Add(shown, line, Severity::Warning, what + ", which is there only as " + Quoted(Show(found.path)) +
                                                    ", with other letter case");
        if (seen_.insert(found.path).second) queue_.push_back({found.path, false});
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
    if (found.state == Lookup::State::Found)
        Add(shown, line, Severity::Warning,
            what + ", found from the launcher's current directory only: write " + Quoted("%" + link) +
                " to open it from the launcher's folder");
    else
        Add(shown, line, Severity::Warning,
            what + ", which is not in the folder: it opens only if Windows finds it elsewhere");
}

void Checker::CheckTarget(const std::string& shown, int line, const std::string& what, const Lookup& found,
                          const std::string& where) {
    switch (found.state) {
    case Lookup::State::Found:
        if (found.otherCase)
            Add(shown, line, Severity::Warning, what + ", which is there only as " + Quoted(Show(found.path)) +
                                                    ", with other letter case");
        return;
    case Lookup::State::Outside:
        Add(shown, line, Severity::Error, what + ", which leads out of the disc");
        return;
    case Lookup::State::Missing:
    case Lookup::State::NotAFolder: break;
    }
    Add(shown, line, Severity::Error, what + ", which is not " + where);
}

void Checker::CheckSound(const std::string& name, const char* when) {
    const Lookup found = view_.Find(folder_, name);
    DiscPath at = folder_;
    at.push_back(name);
    if (found.state != Lookup::State::Found || found.directory) {
        Add(Show(at), 0, Severity::Note, name + " is not in the folder: the system's default sound plays " + when);
        return;
    }
    if (found.otherCase)
        Add(Show(found.path), 0, Severity::Warning, "found as " + Quoted(name) + " only without regard to letter case");
    std::string head;
    std::uint64_t size = 0;
    if (!ReadHead(view_.Native(found.path), kSoundHeadLimit, head, size)) {
        Add(Show(found.path), 0, Severity::Warning, "the sound cannot be read");
        return;
    }
    const WaveInfo wave = CheckWaveHeader(head, size);
    if (wave.problem != WaveProblem::None)
        Add(Show(found.path), 0, Severity::Warning,
            "the sound " + DescribeWaveProblem(wave) + ": the launcher cannot play it " + when);
}

void Checker::CheckAutorun() {
    const Lookup found = view_.Find({}, "autorun.inf");
    if (found.state != Lookup::State::Found || found.directory) return;
    const std::string shown = Show(found.path);
    std::string bytes;
    std::uint64_t size = 0;
    if (!ReadHead(view_.Native(found.path), 1u << 16, bytes, size)) {
        Add(shown, 0, Severity::Warning, "autorun.inf cannot be read");
        return;
    }
    const std::vector<std::string> lines = SplitMenuLines(DecodeText(bytes, *request_.ansi).text);
    bool inAutorun = false, sawSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string text = lines[i];
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == ';') continue;
        text = text.substr(first);
        if (text[0] == '[') {
            inAutorun = Lower(text.substr(0, text.find(']') + 1)) == "[autorun]";
            sawSection = sawSection || inAutorun;
            continue;
        }
        const auto eq = text.find('=');
        if (!inAutorun || eq == std::string::npos) continue;
        std::string key = Lower(text.substr(0, eq));
        key.erase(key.find_last_not_of(" \t") + 1);
        std::string value = text.substr(eq + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t") + 1);
        std::string file;
        if (key == "open" || key == "shellexecute") {
            // A command line: the program is the quoted part or the first word.
            if (!value.empty() && value[0] == '"') file = value.substr(1, value.find('"', 1) - 1);
            else file = value.substr(0, value.find(' '));
        } else if (key == "icon") {
            file = value.substr(0, value.rfind(',') == std::string::npos ? value.size() : value.rfind(','));
        } else {
            continue;
        }
        const int line = static_cast<int>(i) + 1;
        const std::string what = key + "= names " + Quoted(file);
        if (file.empty()) {
            Add(shown, line, Severity::Error, key + "= names nothing");
            continue;
        }
        if (StartsWithDrive(file)) {
            Add(shown, line, Severity::Error, what + ", on a drive of its own: name it from the disc root");
            continue;
        }
        CheckTarget(shown, line, what, view_.Find({}, file), "on the disc");
    }
    if (!sawSection) Add(shown, 0, Severity::Warning, "autorun.inf has no [autorun] section, so Windows ignores it");
}

void Checker::CheckNames() {
    const fs::path top = view_.Native(folder_);
    std::error_code ec;
    // Links are listed, not followed: a link to a folder above would go round forever.
    fs::recursive_directory_iterator it(top, fs::directory_options::skip_permission_denied, ec), end;
    const std::string rootShown = "\\" + [&] {
        std::string s;
        for (const std::string& n : folder_) s += n + "\\";
        return s;
    }();
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(top);
        DiscPath at = folder_;
        std::string onDisc = rootShown;
        for (const fs::path& part : relative) {
            at.push_back(part.u8string());
            onDisc += part.u8string() + "\\";
        }
        onDisc.pop_back();
        const std::string name = at.back();
        const std::string fault = NameFault(name);
        if (!fault.empty())
            Add(Show(at), 0, Severity::Warning, "the name " + Quoted(name) + " " + fault);
        else if (CharacterCount(onDisc) > kLongestPath)
            Add(Show(at), 0, Severity::Warning,
                "the path from the disc root is " + std::to_string(CharacterCount(onDisc)) +
                    " characters long; keep it under 240 so the files can be copied and opened");
    }
}

}  // namespace

int CheckReport::Count(Severity s) const {
    int n = 0;
    for (const Finding& f : findings) n += f.severity == s;
    return n;
}

CheckReport CheckMenuFolder(const CheckRequest& request) { return Checker(request).Run(); }

}  // namespace lorv::check
