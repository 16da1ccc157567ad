#include "menu/menu_folder.h"

#include "menu/menu_damage.h"
#include "menu/toolkit.h"

#include <cmath>

namespace lorv {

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

LogoFound FindLogo(FolderFiles& files, const std::vector<std::string>& places) {
    LogoFound found;
    for (const std::string& place : places) {
        if (!FilePresent(files, place)) continue;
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
    return b;
}

Said StartUpLogoMissing(const std::string& logo) { return {LogoMissingMessage(logo), BoxStyle::Plain, ""}; }

Said SwitchLogoMissing(const std::string& logoPath) {
    return {"Logo image: \r\n" + logoPath + "\r\n is missing, background image cannot be changed...",
            BoxStyle::Plain, ""};
}

Said SubMenuMissing(const std::string& menuPath) { return {menuPath + " INI File is missing...", BoxStyle::Plain, ""}; }

StartUp LauncherStartUp(FolderFiles& files, const AnsiCodePage& ansi, const std::string& programDirectory) {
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
    for (const MenuButton& b : menu.file.buttons) s.buttons.push_back(PressOutcome(b.link, programDirectory));
    s.logoSearch = LogoSearch(menu.file.logo, programDirectory, true);
    s.logo = FindLogo(files, s.logoSearch);
    if (!s.logo.Shown()) {
        s.end = StartUp::End::LogoMissing;
        s.said = StartUpLogoMissing(menu.file.logo);
    }
    return s;
}

MenuSwitch LauncherSwitch(FolderFiles& files, const AnsiCodePage& ansi, const std::string& programDirectory,
                          const std::string& link) {
    MenuSwitch s;
    s.menu = ReadMenuAt(files, ansi, InFolder(programDirectory, link));
    if (s.menu.state == MenuRead::State::Missing)
        s.missingSaid = SubMenuMissing(s.menu.path);
    if (s.menu.state != MenuRead::State::Read) return s;
    s.logoSearch = LogoSearch(s.menu.result.menu.file.logo, programDirectory, false);
    s.logo = FindLogo(files, s.logoSearch);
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
