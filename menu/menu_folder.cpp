#include "menu/menu_folder.h"

#include "menu/menu_damage.h"
#include "menu/numbers.h"
#include "menu/shell_view.h"

#include <cmath>

namespace lorv {
namespace {

// The start of a target too long to show whole in a message box, which would
// grow wider than the screen; cut between characters, never inside one.
std::string Beginning(const std::string& target) {
    constexpr size_t kShown = 100;
    if (target.size() <= kShown) return target;
    size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(target[cut]) & 0xC0) == 0x80) --cut;
    return target.substr(0, cut) + "...";
}

// Plain words for a failed launch; a missing file and a missing program have
// messages of their own.
std::string ShellFailureWords(const ShellResult& result) {
    switch (result.outcome) {
    case ShellOutcome::OutOfResources: return "Out of memory or resources";
    case ShellOutcome::PathNotFound: return "Path not found";
    case ShellOutcome::AccessDenied: return "Access denied";
    case ShellOutcome::OutOfMemory: return "Out of memory";
    case ShellOutcome::NotAProgram: return "Not a valid program";
    case ShellOutcome::SharingViolation: return "Sharing violation";
    case ShellOutcome::AssociationIncomplete: return "Association incomplete";
    case ShellOutcome::TimedOut: return "Timed out";
    case ShellOutcome::DdeFailed: return "DDE failed";
    case ShellOutcome::Busy: return "Busy";
    case ShellOutcome::DllNotFound: return "DLL not found";
    default: return "Error " + std::to_string(result.code);
    }
}

std::vector<ButtonOutcome> PressOutcomes(FolderFiles& files, const AnsiCodePage& ansi, const LauncherMenu& menu,
                                         const std::string& programDirectory) {
    std::vector<ButtonOutcome> out;
    for (const MenuButton& b : menu.file.buttons) out.push_back(PressOutcome(files, ansi, b.link, programDirectory));
    return out;
}

}  // namespace

bool FilePresent(FolderFiles& files, const std::string& name) {
    return CharacterCount(files.FindFile(name)) >= kPresentFrom;
}

MenuRead ReadMenuAt(FolderFiles& files, const AnsiCodePage& ansi, const std::string& path) {
    MenuRead m;
    m.path = path;
    if (!FilePresent(files, path)) return m;
    std::string bytes;
    std::uint64_t size = 0;
    if (!files.ReadHead(path, kMenuFileLimit, bytes, size) || size > kMenuFileLimit) {
        m.state = MenuRead::State::Unreadable;
        m.said = {"The menu file\r\n" + path + "\r\ncould not be read.", BoxStyle::Stop, ""};
        return m;
    }
    m.text = DecodeText(bytes, ansi).text;
    m.result = ReadLauncherMenu(m.text);
    switch (m.result.status) {
    case LauncherReadStatus::Ok: m.state = MenuRead::State::Read; break;
    case LauncherReadStatus::Refused:
        m.state = MenuRead::State::Refused;
        m.said = {kTooManyButtonsMessage, BoxStyle::Plain, ""};
        break;
    case LauncherReadStatus::Damaged:
        m.state = MenuRead::State::Damaged;
        m.said = {"The menu file\r\n" + path + "\r\nis damaged. " +
                      DescribeMenuDamage(m.result.damage, m.result.line, m.result.linesRead),
                  BoxStyle::Stop, ""};
        break;
    }
    return m;
}

LogoFound FindLogo(FolderFiles& files, const std::vector<std::string>& places, const PictureLoader& load) {
    LogoFound found;
    for (const std::string& place : places) {
        if (!FilePresent(files, place)) continue;
        if (load) {
            found.anyFile = true;
            if (load(place)) {
                found.path = place;
                return found;
            }
            continue;
        }
        LogoImage image;
        if (!InspectLogoFile(files, place, image)) image.fault = LogoFault::NotAPicture;
        if (!found.anyFile || image.Shown()) found.image = image;
        found.anyFile = true;
        if (image.Shown()) {
            found.path = place;
            return found;
        }
    }
    return found;
}

bool InspectLogoFile(FolderFiles& files, const std::string& name, LogoImage& image) {
    std::string bytes;
    std::uint64_t size = 0;
    if (!files.ReadHead(name, kLogoHeadBytes, bytes, size)) return false;
    const std::uint64_t needed = LogoBytesNeeded(bytes, size);
    if (needed > bytes.size() && !files.ReadHead(name, static_cast<std::size_t>(needed), bytes, size)) return false;
    image = InspectLogo(bytes, size);
    return true;
}

SharperTwin FindSharperTwin(FolderFiles& files, const LogoFound& logo) {
    SharperTwin twin;
    if (!logo.Shown()) return twin;
    twin.path = SharperTwinName(logo.path);
    twin.present = FilePresent(files, twin.path);
    twin.read = twin.present && InspectLogoFile(files, twin.path, twin.image);
    return twin;
}

ButtonOutcome PressOutcome(const std::string& link, const std::string& programDirectory) {
    ButtonOutcome b;
    b.link = ResolveLink(link, programDirectory);
    b.tooLong = b.link.kind == LinkKind::Shell && ShellTargetTooLong(b.link.target);
    if (b.tooLong)
        b.refused = {"Lorvane could not open:\r\n" + Beginning(b.link.target) + "\r\n" + kLinkTooLong, BoxStyle::Stop,
                     "Lorvane"};
    return b;
}

ButtonOutcome PressOutcome(FolderFiles& files, const AnsiCodePage& ansi, const std::string& link,
                           const std::string& programDirectory) {
    ButtonOutcome b = PressOutcome(link, programDirectory);
    if (b.link.kind != LinkKind::Shell || b.tooLong) return b;
    // The shell opens an Internet shortcut without an address without a word,
    // and nothing happens: the launcher says so instead.
    if (const auto address = InternetShortcutAt(files, ansi, b.link.target); address && address->empty()) {
        b.noAddress = true;
        b.refused = {"Lorvane could not open:\r\n" + b.link.target + "\r\n" + kNoAddress, BoxStyle::Stop, "Lorvane"};
    }
    return b;
}

Said ShellFailureSaid(const ShellResult& result, const std::string& target) {
    switch (result.outcome) {
    case ShellOutcome::Opened: return {};
    case ShellOutcome::FileNotFound:
        return {"Lorvane cannot find the specified file:\r\n" + target, BoxStyle::Stop, "Lorvane"};
    case ShellOutcome::NoProgram:
        return {"You do not appear to have a program able to open the file:\r\n" + target, BoxStyle::Exclamation,
                "Lorvane"};
    default:
        return {"Lorvane could not open:\r\n" + target + "\r\n" + ShellFailureWords(result), BoxStyle::Stop,
                "Lorvane"};
    }
}

bool EndsAfterLaunch(const LauncherMenu& menu) {
    const auto flag = ParseNumber(menu.file.exitFlag);
    return flag && *flag == 1;
}

Said StartUpLogoMissing(const std::string& logo) { return {LogoMissingMessage(logo), BoxStyle::Plain, ""}; }

Said SwitchLogoMissing(const std::string& logoPath) {
    return {"Logo image: \r\n" + logoPath + "\r\n is missing, background image cannot be changed...",
            BoxStyle::Plain, ""};
}

Said SubMenuMissing(const std::string& menuPath) { return {menuPath + " INI File is missing...", BoxStyle::Plain, ""}; }

StartUp LauncherStartUp(FolderFiles& files, const AnsiCodePage& ansi, const std::string& programDirectory,
                        const PictureLoader& load) {
    StartUp s;
    if (IsDriveRoot(programDirectory)) {
        s.end = StartUp::End::DriveRoot;
        s.said = {kDriveRootMessage, BoxStyle::Stop, DriveRootTitle(programDirectory)};
        return s;
    }
    s.menu = ReadMenuAt(files, ansi, InFolder(programDirectory, kStartUpMenuName));
    switch (s.menu.state) {
    case MenuRead::State::Read: break;
    case MenuRead::State::Missing:
        s.end = StartUp::End::MenuMissing;
        s.said = {kMenuMissingMessage, BoxStyle::Plain, ""};
        return s;
    default:
        s.end = StartUp::End::MenuRefused;
        s.said = s.menu.said;
        return s;
    }
    const LauncherMenu& menu = s.menu.result.menu;
    s.buttons = PressOutcomes(files, ansi, menu, programDirectory);
    s.logoSearch = LogoSearch(menu.file.logo, programDirectory, true);
    s.logo = FindLogo(files, s.logoSearch, load);
    if (!s.logo.Shown()) {
        s.end = StartUp::End::LogoMissing;
        s.said = StartUpLogoMissing(menu.file.logo);
    }
    return s;
}

MenuSwitch SwitchMenuFile(FolderFiles& files, const AnsiCodePage& ansi, const std::string& programDirectory,
                          const std::string& link, const std::string& logoShown) {
    MenuSwitch s;
    s.menu = ReadMenuAt(files, ansi, InFolder(programDirectory, link));
    if (s.menu.state == MenuRead::State::Missing) s.missingSaid = SubMenuMissing(s.menu.path);
    if (s.menu.state == MenuRead::State::Read) {
        s.logoSearch = LogoSearch(s.menu.result.menu.file.logo, programDirectory, false);
        s.buttons = PressOutcomes(files, ansi, s.menu.result.menu, programDirectory);
    } else if (!s.Ends() && !logoShown.empty()) {
        s.logoSearch = {logoShown};
    }
    return s;
}

void FindSwitchLogo(FolderFiles& files, MenuSwitch& to, const PictureLoader& load) {
    if (to.logoSearch.empty()) return;
    to.logo = FindLogo(files, to.logoSearch, load);
    if (!to.logo.Shown()) to.logoSaid = SwitchLogoMissing(to.logoSearch.front());
}

MenuSwitch LauncherSwitch(FolderFiles& files, const AnsiCodePage& ansi, const std::string& programDirectory,
                          const std::string& link) {
    MenuSwitch s = SwitchMenuFile(files, ansi, programDirectory, link, "");
    FindSwitchLogo(files, s, {});
    return s;
}

LayoutResult MenuWindow(const LauncherMenu& menu, long long logoWidth, long long logoHeight, const Screen& screen) {
    LayoutInput in;
    in.tx = screen.tx;
    in.ty = screen.ty;
    in.screenWidth = screen.width;
    in.screenHeight = screen.height;
    in.pictureWidth = static_cast<double>(logoWidth) * screen.tx;
    in.pictureHeight = static_cast<double>(logoHeight) * screen.ty;
    in.heights = menu.heights;
    in.gap = menu.file.gap;
    in.frameAllowance = screen.frameAllowance;
    return LayoutMenuWindow(in);
}

WindowFit FitOnSmallestScreen(const LauncherMenu& menu, long long logoWidth, long long logoHeight) {
    Screen screen;
    screen.width = kSmallestScreenWidth * screen.tx;
    screen.height = kSmallestScreenHeight * screen.ty;
    screen.frameAllowance = LauncherFrameAllowance(kLauncherClientHeight + kToolWindowFramePixels * screen.ty);
    const Rect window = MenuWindow(menu, logoWidth, logoHeight, screen).window;
    WindowFit fit;
    fit.width = static_cast<int>(std::lround(window.width / screen.tx));
    fit.height = static_cast<int>(std::lround(window.height / screen.ty));
    fit.fits = fit.width <= kSmallestScreenWidth && fit.height <= kSmallestScreenHeight;
    return fit;
}

}  // namespace lorv
