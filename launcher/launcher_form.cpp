#include "launcher/launcher_form.h"

#include "menu/launcher_rules.h"
#include "menu/layout.h"
#include "menu/menu_damage.h"
#include "menu/menu_folder.h"
#include "menu/menu_placement.h"
#include "menu/numbers.h"
#include "menu/resolve_link.h"
#include "menu/shell_view.h"
#include "menu/text_encoding.h"
#include "menu/toolkit_folder.h"

#include <algorithm>
#include <cmath>

namespace lorv {
namespace {

constexpr int kIcon = 1;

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
std::string ShellFailure(const ShellResult& result) {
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

}  // namespace

LauncherForm::LauncherForm(Toolkit& tk) : tk_(tk) {}

void LauncherForm::Start() {
    WindowSpec spec;
    spec.caption = "Lorvane";
    spec.border = Border::FixedToolWindow;
    spec.minimizeBox = false;
    spec.clientWidth = kLauncherClientWidth;
    spec.clientHeight = kLauncherClientHeight;
    spec.icon = kIcon;
    spec.menuKeys = true;
    WindowEvents events;
    events.onResize = [this] { Resize(); };
    // The launcher has no other window, so closing it ends the program; Esc
    // closes it as in any menu.
    events.onCloseBox = [this] { tk_.EndProgram(); };
    events.onEscape = events.onCloseBox;
    // On a display of another DPI the window is laid out and centred again; before
    // it is shown, the start-up's own layout does that.
    events.onScaleChanged = [this] {
        if (tk_.IsWindowVisible(window_)) Layout();
    };
    window_ = tk_.NewWindow(spec, std::move(events));
    if (!window_) {
        tk_.EndProgram();  // no window to show a menu in
        return;
    }

    ControlSpec logo;
    logo.kind = ControlKind::Picture;
    logoBox_ = tk_.AddControl(window_, logo, {});

    ControlSpec button;
    button.kind = ControlKind::Button;
    button.text = "No. 0";
    button.at = kLauncherFirstButton;
    buttons_.push_back(tk_.AddControl(window_, button, OnClick([this] { Click(0); })));

    if (!ShowStartUpMenu()) return;
    tk_.ShowWindow(window_, true);
    // start.wav is read once the menu is on the screen: from a CD its seek and
    // its bytes would otherwise come before the window.
    tk_.PlaySoundAsync(s_.programFolder + kStartSound);
}

// Reads the menu beside the program into the window. False when the program has ended.
bool LauncherForm::ShowStartUpMenu() {
    const std::string programDirectory = tk_.ProgramDirectory();
    if (IsDriveRoot(programDirectory)) {
        Say({kDriveRootMessage, BoxStyle::Stop, DriveRootTitle(programDirectory)});
        tk_.EndProgram();
        return false;
    }
    MeasureFrameAllowance();
    s_.programFolder = programDirectory + "\\";

    ToolkitFolder files(tk_);
    const MenuRead read = ReadMenuAt(files, tk_.AnsiCodes(), s_.programFolder + kStartUpMenuName);
    switch (read.state) {
    case MenuRead::State::Read: break;
    case MenuRead::State::Missing:
        Say({kMenuMissingMessage, BoxStyle::Plain, ""});
        tk_.EndProgram();
        return false;
    default:
        Say(read.said);
        tk_.EndProgram();
        return false;
    }
    const LauncherMenu& menu = read.result.menu;
    ApplyMenu(menu);
    AddButtons(menu);

    if (!LoadLogo(LogoSearch(menu.file.logo, programDirectory, true))) {
        Say(StartUpLogoMissing(menu.file.logo));
        tk_.ShowWindow(window_, false);
        tk_.EndProgram();
        return false;
    }

    Layout();
    return true;
}

void LauncherForm::Say(const Said& said) {
    if (!said.text.empty()) tk_.ShowMessage(said.text, said.style, said.title);
}

// Measured before the menu changes the first button's height.
void LauncherForm::MeasureFrameAllowance() {
    s_.frameAllowance = LauncherFrameAllowance(tk_.GetWindowRect(window_).height);
}

// The first place of the search whose file shows; a logo that is there but will
// not load counts as missing.
bool LauncherForm::LoadLogo(const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        if (tk_.FileExists(place) && LoadLogoPicture(tk_, logoBox_, place)) {
            s_.logoPath = place;
            return true;
        }
    }
    if (!places.empty()) s_.logoPath = places.front();
    return false;
}

// The menu-wide values; the logo name is the caller's, as start-up and a switch
// look for it in different places.
void LauncherForm::ApplyMenu(const LauncherMenu& menu) {
    tk_.SetWindowCaption(window_, TextForControl(menu.file.caption));
    s_.buttonGap = menu.file.gap * tk_.TwipsPerPixelY();
    const auto exitFlag = ParseNumber(menu.file.exitFlag);
    s_.exitAfterLaunch = exitFlag && *exitFlag == 1;
}

void LauncherForm::AddButtons(const LauncherMenu& menu) {
    const double ty = tk_.TwipsPerPixelY();
    const int count = static_cast<int>(menu.file.buttons.size());
    for (int i = 0; i < count; ++i) {
        // A button cannot be shorter than nothing.
        const double height = ShownButtonHeight(menu.heights[i]) * ty;
        if (i == 0) {
            const ControlId first = buttons_[0];
            tk_.SetText(first, TextForControl(menu.file.buttons[0].caption));
            Rect at = tk_.GetBounds(first);
            at.height = height;
            tk_.SetBounds(first, at);
            tk_.SetVisible(first, true);
        } else {
            // A further button takes the first one's place, with its own caption
            // and height, shown: made so at once rather than set step by step.
            ControlSpec spec = {};
            spec.kind = ControlKind::Button;
            spec.text = TextForControl(menu.file.buttons[i].caption);
            spec.at = tk_.GetBounds(buttons_[0]);
            spec.at.height = height;
            buttons_.push_back(tk_.AddControl(window_, spec, OnClick([this, i] { Click(i); })));
        }
        s_.links[i] = menu.file.buttons[i].link;
    }
    s_.buttonCount = count;
}

void LauncherForm::SwitchMenu(const std::string& link) {
    const std::string programDirectory = tk_.ProgramDirectory();
    ToolkitFolder files(tk_);
    const MenuRead read = ReadMenuAt(files, tk_.AnsiCodes(), InFolder(programDirectory, link));
    s_.subMenuPath = read.path;
    std::vector<std::string> logoSearch{s_.logoPath};  // a menu that does not come keeps its logo
    switch (read.state) {
    case MenuRead::State::Read:
        ApplyMenu(read.result.menu);
        logoSearch = LogoSearch(read.result.menu.file.logo, programDirectory, false);
        for (size_t i = 1; i < buttons_.size(); ++i) tk_.DestroyControl(buttons_[i]);
        buttons_.resize(1);
        AddButtons(read.result.menu);
        break;
    case MenuRead::State::Missing:
        Say(SubMenuMissing(read.path));
        break;
    case MenuRead::State::Refused:
        Say(read.said);
        tk_.EndProgram();
        return;
    default: Say(read.said); break;  // the current menu stays
    }

    if (!LoadLogo(logoSearch)) Say(SwitchLogoMissing(s_.logoPath));
    tk_.PlaySoundAsync(s_.programFolder + kChangeSound);
    Layout();
    tk_.SetFocus(buttons_[0]);
}

// Places the logo, the buttons and the window, each from values as already applied.
void LauncherForm::Layout() {
    const double ty = tk_.TwipsPerPixelY();
    LayoutInput in = LayoutInputFor(tk_, tk_.GetBounds(logoBox_));
    for (int i = 0; i < s_.buttonCount; ++i)
        in.heights.push_back(static_cast<int>(std::lround(tk_.GetBounds(buttons_[i]).height / ty)));
    in.gap = static_cast<int>(std::lround(s_.buttonGap / ty));
    in.frameAllowance = s_.frameAllowance;
    const std::vector<ControlId> shown(buttons_.begin(), buttons_.begin() + s_.buttonCount);
    PlaceMenuWindow(tk_, window_, logoBox_, shown, LayoutMenuWindow(in), in);
}

void LauncherForm::Click(int index) {
    s_.lastLink = s_.links[index];
    const ButtonOutcome pressed = PressOutcome(s_.lastLink, tk_.ProgramDirectory());
    const ResolvedLink& link = pressed.link;
    switch (link.kind) {
    case LinkKind::Exit:
        tk_.EndProgram();
        return;
    case LinkKind::SubMenu:
        SwitchMenu(s_.lastLink);
        return;
    case LinkKind::Shell: break;
    }

    if (pressed.tooLong) {
        tk_.ShowMessage("Lorvane could not open:\r\n" + Beginning(link.target) + "\r\n" + kLinkTooLong,
                        BoxStyle::Stop, "Lorvane");
        return;
    }
    // The shell opens an Internet shortcut without an address without a word,
    // and nothing happens: say so instead.
    ToolkitFolder files(tk_);
    if (const auto address = InternetShortcutAt(files, tk_.AnsiCodes(), link.target); address && address->empty()) {
        tk_.ShowMessage("Lorvane could not open:\r\n" + link.target + "\r\n" + kNoAddress, BoxStyle::Stop, "Lorvane");
        return;
    }
    const ShellResult opened = tk_.ShellOpen(window_, link.target, link.directory, ShowAs::Normal);
    if (ReportShellFailure(opened, link.target)) return;  // the menu stays as it is
    if (s_.exitAfterLaunch) {
        tk_.EndProgram();
        return;
    }
    // Stay open, but behind whatever was just started.
    tk_.SetTopmost(window_, false);
}

// Tells the user what kept the link from opening; false when it opened.
bool LauncherForm::ReportShellFailure(const ShellResult& result, const std::string& target) {
    switch (result.outcome) {
    case ShellOutcome::Opened: return false;
    case ShellOutcome::FileNotFound:
        tk_.ShowMessage("Lorvane cannot find the specified file:\r\n" + target, BoxStyle::Stop, "Lorvane");
        return true;
    case ShellOutcome::NoProgram:
        tk_.ShowMessage("You do not appear to have a program able to open the file:\r\n" + target,
                        BoxStyle::Exclamation, "Lorvane");
        return true;
    default:
        tk_.ShowMessage("Lorvane could not open:\r\n" + target + "\r\n" + ShellFailure(result), BoxStyle::Stop,
                        "Lorvane");
        return true;
    }
}

void LauncherForm::Resize() {
    // The menu window cannot be minimised or maximised.
    if (tk_.GetWindowState(window_) != WindowState::Normal) tk_.SetWindowState(window_, WindowState::Normal);
}

}  // namespace lorv
