#include "launcher/launcher_form.h"

#include "menu/launcher_rules.h"
#include "menu/layout.h"
#include "menu/menu_folder.h"
#include "menu/menu_placement.h"
#include "menu/resolve_link.h"
#include "menu/text_encoding.h"
#include "menu/toolkit_folder.h"

#include <cmath>
#include <optional>

namespace lorv {
namespace {

constexpr int kIcon = 1;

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

// Reads the menu beside the program into the window, as the start-up's answers
// say. False when the program has ended.
bool LauncherForm::ShowStartUpMenu() {
    const std::string programDirectory = tk_.ProgramDirectory();
    MeasureFrameAllowance();
    s_.programFolder = programDirectory + "\\";
    ToolkitFolder files(tk_);
    const StartUp startUp = LauncherStartUp(files, tk_.AnsiCodes(), programDirectory, Loader());
    switch (startUp.end) {
    case StartUp::End::None:
    case StartUp::End::LogoMissing: break;
    default:
        Say(startUp.said);
        tk_.EndProgram();
        return false;
    }
    const LauncherMenu& menu = startUp.menu.result.menu;
    ApplyMenu(menu);
    const Column column = AddButtons(menu);
    KeepLogo(startUp.logo, startUp.logoSearch);
    if (startUp.Ends()) {
        Say(startUp.said);
        tk_.ShowWindow(window_, false);
        tk_.EndProgram();
        return false;
    }
    Place(column);
    return true;
}

void LauncherForm::Say(const Said& said) {
    if (!said.text.empty()) tk_.ShowMessage(said.text, said.style, said.title);
}

// Measured before the menu changes the first button's height.
void LauncherForm::MeasureFrameAllowance() {
    s_.frameAllowance = LauncherFrameAllowance(tk_.GetWindowRect(window_).height);
}

PictureLoader LauncherForm::Loader() {
    return [this](const std::string& path) { return LoadLogoPicture(tk_, logoBox_, path); };
}

// The logo as tested and loaded: where it shows, else the first place searched.
void LauncherForm::KeepLogo(const LogoFound& logo, const std::vector<std::string>& search) {
    if (logo.Shown())
        s_.logoPath = logo.path;
    else if (!search.empty())
        s_.logoPath = search.front();
}

// The menu-wide values; the logo is the caller's, as start-up and a switch
// look for it in different places.
void LauncherForm::ApplyMenu(const LauncherMenu& menu) {
    tk_.SetWindowCaption(window_, TextForControl(menu.file.caption));
    s_.buttonGap = menu.file.gap * tk_.TwipsPerPixelY();
    s_.exitAfterLaunch = EndsAfterLaunch(menu);
}

// The column the layout makes of the menu under the logo as it stands.
LauncherForm::Column LauncherForm::ColumnFor(const LauncherMenu& menu) const {
    Column c;
    c.in = LayoutInputFor(tk_, tk_.GetBounds(logoBox_));
    for (int h : menu.heights) c.in.heights.push_back(ShownButtonHeight(h));
    c.in.gap = menu.file.gap;
    c.in.frameAllowance = s_.frameAllowance;
    c.placed = LayoutMenuWindow(c.in);
    return c;
}

// Each button is made where the layout keeps it, with its caption and height:
// nothing is painted at a place it leaves again. The logo is loaded first. The
// column is the one the window is then placed around.
LauncherForm::Column LauncherForm::AddButtons(const LauncherMenu& menu) {
    const Column made = ColumnFor(menu);
    const LayoutResult& column = made.placed;
    const Rect logo = tk_.GetBounds(logoBox_);
    const int count = static_cast<int>(menu.file.buttons.size());
    for (int i = 0; i < count; ++i) {
        const Rect at{column.picture.left, column.buttons[i].top, logo.width, column.buttons[i].height};
        if (i == 0) {
            const ControlId first = buttons_[0];
            tk_.SetText(first, TextForControl(menu.file.buttons[0].caption));
            tk_.SetBounds(first, at);
            tk_.SetVisible(first, true);
        } else {
            ControlSpec spec = {};
            spec.kind = ControlKind::Button;
            spec.text = TextForControl(menu.file.buttons[i].caption);
            spec.at = at;
            buttons_.push_back(tk_.AddControl(window_, spec, OnClick([this, i] { Click(i); })));
        }
        s_.links[i] = menu.file.buttons[i].link;
    }
    s_.buttonCount = count;
    return made;
}

// The switch's two steps as the model gives them: the menu file, then the logo.
void LauncherForm::SwitchMenu(const std::string& link) {
    ToolkitFolder files(tk_);
    MenuSwitch to = SwitchMenuFile(files, tk_.AnsiCodes(), tk_.ProgramDirectory(), link, s_.logoPath);
    s_.subMenuPath = to.menu.path;
    Say(to.MenuSaid());
    if (to.Ends()) {
        tk_.EndProgram();
        return;
    }
    // The logo before the buttons, which are made where they stay under it.
    FindSwitchLogo(files, to, Loader());
    KeepLogo(to.logo, to.logoSearch);
    std::optional<Column> column;
    if (to.menu.state == MenuRead::State::Read) {
        // The old buttons go and the new ones come unseen; the window is drawn
        // once, whole, after. It takes its new size and place shown, so that
        // Windows draws again what it leaves.
        tk_.HoldPaint(window_, true);
        ApplyMenu(to.menu.result.menu);
        tk_.DestroyControls({buttons_.begin() + 1, buttons_.end()});
        buttons_.resize(1);
        column = AddButtons(to.menu.result.menu);
        tk_.HoldPaint(window_, false);
    }
    // While a message is up the screen may change; then the layout is made again.
    if (!to.logoSaid.text.empty()) column.reset();
    Say(to.logoSaid);
    tk_.PlaySoundAsync(s_.programFolder + kChangeSound);
    if (column)
        Place(*column);
    else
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
    Place({in, LayoutMenuWindow(in)});
}

// The logo, the shown buttons and the window, where the column puts them.
void LauncherForm::Place(const Column& column) {
    const std::vector<ControlId> shown(buttons_.begin(), buttons_.begin() + s_.buttonCount);
    PlaceMenuWindow(tk_, window_, logoBox_, shown, column.placed, column.in);
}

void LauncherForm::Click(int index) {
    s_.lastLink = s_.links[index];
    ToolkitFolder files(tk_);
    const ButtonOutcome pressed = PressOutcome(files, tk_.AnsiCodes(), s_.lastLink, tk_.ProgramDirectory());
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
    if (pressed.Refused()) {
        Say(pressed.refused);
        return;
    }
    const Said failed = ShellFailureSaid(tk_.ShellOpen(window_, link.target, link.directory, ShowAs::Normal),
                                         link.target);
    if (!failed.text.empty()) {
        Say(failed);  // the menu stays as it is
        return;
    }
    if (s_.exitAfterLaunch) {
        tk_.EndProgram();
        return;
    }
    // Stay open, but behind whatever was just started.
    tk_.SetTopmost(window_, false);
}

void LauncherForm::Resize() {
    // The menu window cannot be minimised or maximised.
    if (tk_.GetWindowState(window_) != WindowState::Normal) tk_.SetWindowState(window_, WindowState::Normal);
}

}  // namespace lorv
