#include "launcher/launcher_form.h"

#include "launcher/resolve_link.h"
#include "menu/layout.h"
#include "menu/menu_damage.h"
#include "menu/numbers.h"
#include "menu/text_encoding.h"

#include <algorithm>
#include <cmath>

namespace lorv {
namespace {

// The window as designed, before a menu is read. The first button reaches 60
// twips below the client area, which the frame allowance takes into account.
constexpr double kClientWidth = 2625, kClientHeight = 1275;
constexpr Rect kFirstButton{360, 960, 1095, 375};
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
    spec.clientWidth = kClientWidth;
    spec.clientHeight = kClientHeight;
    spec.icon = kIcon;
    WindowEvents events;
    events.onResize = [this] { Resize(); };
    // The launcher has no other window, so closing it ends the program.
    events.onCloseBox = [this] { tk_.EndProgram(); };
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
    button.at = kFirstButton;
    buttons_.push_back(tk_.AddControl(window_, button, OnClick([this] { Click(0); })));

    if (ShowStartUpMenu()) tk_.ShowWindow(window_, true);
}

// Reads the menu beside the program into the window. False when the program has ended.
bool LauncherForm::ShowStartUpMenu() {
    const std::string programDirectory = tk_.ProgramDirectory();
    if (RefuseRootDirectory(programDirectory)) return false;
    MeasureFrameAllowance();
    s_.programFolder = programDirectory + "\\";

    LauncherMenu menu;
    switch (ReadMenu(s_.programFolder + "lorvane.ini", menu)) {
    case Read::Ok: break;
    case Read::Missing:
        tk_.ShowMessage(kMenuMissingMessage, BoxStyle::Plain, "");
        [[fallthrough]];
    case Read::Failed:
        tk_.EndProgram();
        [[fallthrough]];
    case Read::Ended: return false;
    }

    ApplyMenu(menu);
    s_.logoPath = menu.file.logo;
    AddButtons(menu);

    if (!LoadStartUpLogo()) {
        tk_.ShowMessage(LogoMissingMessage(menu.file.logo), BoxStyle::Plain, "");
        tk_.ShowWindow(window_, false);
        tk_.EndProgram();
        return false;
    }

    tk_.PlaySoundAsync(s_.programFolder + "start.wav");
    Layout();
    return true;
}

// A program at the root of a drive would look for its files all over the disc.
bool LauncherForm::RefuseRootDirectory(const std::string& programDirectory) {
    if (programDirectory.size() >= 4) return false;
    tk_.ShowMessage(
        "This Software is not designed to run from the Root Directory\r"
        "Please place the program and its files in a subdirectory and try again",
        BoxStyle::Stop, "Current Directory Sensed as: " + programDirectory);
    tk_.EndProgram();
    return true;
}

// Measured before the menu changes the first button's height.
void LauncherForm::MeasureFrameAllowance() {
    const Rect outer = tk_.GetWindowRect(window_);
    const Rect first = tk_.GetBounds(buttons_[0]);
    s_.frameAllowance = outer.height - (first.top + first.height);
}

// A bare name is looked for in the current directory and then beside the
// program; a logo that is there but will not load counts as missing.
bool LauncherForm::LoadStartUpLogo() {
    const std::string name = s_.logoPath;
    std::vector<std::string> candidates{name};
    if (!HasDirectory(name)) candidates.push_back(s_.programFolder + name);
    for (const std::string& candidate : candidates) {
        if (tk_.FileExists(candidate) && tk_.LoadPicture(logoBox_, candidate)) {
            s_.logoPath = candidate;
            return true;
        }
    }
    return false;
}

// Reads and checks one menu file. Missing: absent, nothing said yet. Failed:
// unusable, and the user has been told. Ended: the program has ended.
LauncherForm::Read LauncherForm::ReadMenu(const std::string& path, LauncherMenu& menu) {
    if (!tk_.FileExists(path)) return Read::Missing;
    std::string bytes;
    if (!tk_.ReadFile(path, bytes)) {
        tk_.ShowMessage("The menu file\r\n" + path + "\r\ncould not be read.", BoxStyle::Stop, "");
        return Read::Failed;
    }
    LauncherReadResult result = ReadLauncherMenu(DecodeText(bytes, tk_.AnsiCodes()).text);
    switch (result.status) {
    case LauncherReadStatus::Ok:
        menu = std::move(result.menu);
        return Read::Ok;
    case LauncherReadStatus::Refused:
        tk_.ShowMessage(kTooManyButtonsMessage, BoxStyle::Plain, "");
        tk_.EndProgram();
        return Read::Ended;
    case LauncherReadStatus::Damaged: break;
    }
    ShowDamage(path, result);
    return Read::Failed;
}

void LauncherForm::ShowDamage(const std::string& path, const LauncherReadResult& result) {
    tk_.ShowMessage("The menu file\r\n" + path + "\r\nis damaged. " +
                        DescribeMenuDamage(result.damage, result.line, result.linesRead),
                    BoxStyle::Stop, "");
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
        const double height = std::max(0, menu.heights[i]) * ty;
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
    s_.subMenuPath = programDirectory + "\\" + link;

    LauncherMenu menu;
    switch (ReadMenu(s_.subMenuPath, menu)) {
    case Read::Ok:
        ApplyMenu(menu);
        s_.logoPath = programDirectory + "\\" + menu.file.logo;
        for (size_t i = 1; i < buttons_.size(); ++i) tk_.DestroyControl(buttons_[i]);
        buttons_.resize(1);
        AddButtons(menu);
        break;
    case Read::Missing:
        tk_.ShowMessage(s_.subMenuPath + " INI File is missing...", BoxStyle::Plain, "");
        break;
    case Read::Failed: break;  // the user has been told; the current menu stays
    case Read::Ended: return;
    }

    if (!tk_.FileExists(s_.logoPath) || !tk_.LoadPicture(logoBox_, s_.logoPath))
        tk_.ShowMessage("Logo image: \r\n" + s_.logoPath +
                            "\r\n is missing, background image cannot be changed...",
                        BoxStyle::Plain, "");
    tk_.PlaySoundAsync(s_.programFolder + "change.wav");
    Layout();
    tk_.SetFocus(buttons_[0]);
}

// Places the logo, the buttons and the window, each from values as already applied.
void LauncherForm::Layout() {
    const double ty = tk_.TwipsPerPixelY();
    const Rect logo = tk_.GetBounds(logoBox_);

    LayoutInput in = LayoutInputFor(tk_, logo);
    for (int i = 0; i < s_.buttonCount; ++i)
        in.heights.push_back(static_cast<int>(std::lround(tk_.GetBounds(buttons_[i]).height / ty)));
    in.gap = static_cast<int>(std::lround(s_.buttonGap / ty));
    in.frameAllowance = s_.frameAllowance;
    const LayoutResult out = LayoutMenuWindow(in);

    const LayoutBatch batch(tk_, window_);
    tk_.SetBounds(logoBox_, {out.picture.left, out.picture.top, logo.width, logo.height});
    const Rect placed = tk_.GetBounds(logoBox_);
    for (int i = 0; i < s_.buttonCount; ++i) {
        const ControlId b = buttons_[i];
        const double height = tk_.GetBounds(b).height;
        tk_.SetBounds(b, {placed.left, out.buttons[i].top, placed.width, height});
    }

    tk_.SetWindowSize(window_, out.window.width, out.window.height);
    const Rect applied = tk_.GetWindowRect(window_);
    tk_.SetWindowPosition(window_, (in.screenWidth - applied.width) / 2,
                          (in.screenHeight - applied.height) / 2);
}

void LauncherForm::Click(int index) {
    s_.lastLink = s_.links[index];
    const ResolvedLink link = ResolveLink(s_.lastLink, tk_.ProgramDirectory());
    switch (link.kind) {
    case LinkKind::Exit:
        tk_.EndProgram();
        return;
    case LinkKind::SubMenu:
        SwitchMenu(s_.lastLink);
        return;
    case LinkKind::Shell: break;
    }

    if (ShellTargetTooLong(link.target)) {
        tk_.ShowMessage("Lorvane could not open:\r\n" + Beginning(link.target) + "\r\n" + kLinkTooLong,
                        BoxStyle::Stop, "Lorvane");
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
