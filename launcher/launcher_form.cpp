#include "launcher/launcher_form.h"

#include "launcher/resolve_link.h"
#include "menu/layout.h"
#include "menu/numbers.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace lorv {
namespace {

// Design of Form1; LButton(0) stands 60 twips below the client area, which the
// frame allowance takes into account.
constexpr double kClientWidth = 2625, kClientHeight = 1275;
constexpr Rect kButton0{360, 960, 1095, 375};
constexpr int kIcon = 1;

const char* const kTooManyButtons = "No more than 20 buttons allowed. Please define fewer and restart";

// What a line of the menu file holds, for the damage message.
std::string LineContent(int line) {
    switch (line) {
    case 1: return "the window caption";
    case 2: return "the logo file name";
    case 3: return "the gap between buttons in pixels";
    case 4: return "the exit flag";
    case 5:
    case 6: return "a reserved line";
    default: break;
    }
    const int button = (line - 7) / 3 + 1;
    const char* const what[] = {"the caption", "the link", "the height in pixels"};
    return std::string(what[(line - 7) % 3]) + " of button " + std::to_string(button);
}

std::string DescribeDamage(MenuDamage damage, int line, size_t lineCount) {
    const std::string at = "Line " + std::to_string(line);
    switch (damage) {
    case MenuDamage::TooShort:
        if (lineCount == 0) return "The file is empty.";
        return "The file ends after line " + std::to_string(lineCount) +
               ", but a menu needs six lines before its first button.";
    case MenuDamage::NoButton:
        if (static_cast<size_t>(line) > lineCount)
            return "There is no button: the file ends before line " + std::to_string(line) +
                   ", which should hold " + LineContent(line) + ".";
        return "There is no button: line " + std::to_string(line) + ", which should hold " +
               LineContent(line) + ", is empty.";
    case MenuDamage::EntryCutOff:
        return "The file ends in the middle of a button: line " + std::to_string(line) +
               " is missing; it should hold " + LineContent(line) + ".";
    case MenuDamage::GapNotNumber:
    case MenuDamage::HeightNotNumber:
        return at + " should hold " + LineContent(line) + ", but it is not a usable number.";
    case MenuDamage::None: break;
    }
    return at + " is wrong.";
}

// Plain words for the shell's failure values; 2 and 31 have messages of their own.
std::string ShellFailure(int result) {
    switch (result) {
    case 0: return "Out of memory or resources";
    case 3: return "Path not found";
    case 5: return "Access denied";
    case 8: return "Out of memory";
    case 11: return "Not a valid program";
    case 26: return "Sharing violation";
    case 27: return "Association incomplete";
    case 28: return "Timed out";
    case 29: return "DDE failed";
    case 30: return "Busy";
    case 32: return "DLL not found";
    default: return "Error " + std::to_string(result);
    }
}

ControlEvents Clicked(std::function<void()> handler) {
    ControlEvents events;
    events.onClick = std::move(handler);
    return events;
}

bool HasDirectory(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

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
        if (tk_.IsWindowVisible(form_)) Layout();
    };
    form_ = tk_.NewWindow(spec, std::move(events));

    ControlSpec picture;
    picture.kind = ControlKind::Picture;
    picture_ = tk_.AddControl(form_, picture, {});

    ControlSpec button;
    button.kind = ControlKind::Button;
    button.text = "No. 0";
    button.at = kButton0;
    buttons_.push_back(tk_.AddControl(form_, button, Clicked([this] { Click(0); })));

    if (Load()) tk_.ShowWindow(form_, true);
}

bool LauncherForm::Present(const std::string& name) { return tk_.FindFile(name).size() >= 4; }

// The Load event. False when the program has ended.
bool LauncherForm::Load() {
    const std::string programDirectory = tk_.ProgramDirectory();
    if (programDirectory.size() < 4) {
        tk_.ShowMessage(
            "This Software is not designed to run from the Root Directory\r"
            "Please place the program and its files in a subdirectory and try again",
            kMbStop, "Current Directory Sensed as: " + programDirectory);
        tk_.EndProgram();
        return false;
    }

    // Measured before the menu changes LButton(0)'s height.
    const Rect outer = tk_.GetWindowRect(form_);
    const Rect b0 = tk_.GetBounds(buttons_[0]);
    s_.FormOffS = static_cast<float>(outer.height - (b0.top + b0.height));

    s_.DriveLoc = programDirectory + "\\";

    LauncherMenu menu;
    switch (ReadMenu(s_.DriveLoc + "lorvane.ini", menu)) {
    case Read::Ok: break;
    case Read::Missing:
        tk_.ShowMessage("Initialisation File \"lorvane.ini\" is missing, Exiting...", kMbOk, "");
        [[fallthrough]];
    case Read::Failed:
        tk_.EndProgram();
        [[fallthrough]];
    case Read::Ended: return false;
    }

    ApplyMenu(menu);
    s_.NewLogo = menu.file.logo;
    AddButtons(menu);

    if (!LoadStartUpLogo()) {
        tk_.ShowMessage("Logo Image \"" + menu.file.logo + "\" is missing, Exiting...", kMbOk, "");
        tk_.ShowWindow(form_, false);
        tk_.EndProgram();
        return false;
    }

    tk_.PlaySoundAsync(s_.DriveLoc + "start.wav");
    Layout();
    return true;
}

// A bare name is looked for in the current directory and then beside the
// program; a logo that is there but will not load counts as missing.
bool LauncherForm::LoadStartUpLogo() {
    const std::string name = s_.NewLogo;
    std::vector<std::string> candidates{name};
    if (!HasDirectory(name)) candidates.push_back(s_.DriveLoc + name);
    for (const std::string& candidate : candidates) {
        if (Present(candidate) && tk_.LoadPicture(picture_, candidate)) {
            s_.NewLogo = candidate;
            return true;
        }
    }
    return false;
}

// Reads and checks one menu file. Missing: absent, nothing said yet. Failed:
// unusable, and the user has been told. Ended: the program has ended.
LauncherForm::Read LauncherForm::ReadMenu(const std::string& path, LauncherMenu& menu) {
    if (!Present(path)) return Read::Missing;
    std::string bytes;
    if (!tk_.ReadFile(path, bytes)) {
        tk_.ShowMessage("The menu file\r\n" + path + "\r\ncould not be read.", kMbStop, "");
        return Read::Failed;
    }
    const std::vector<std::string> lines = SplitMenuLines(DecodeText(bytes, tk_.AnsiCodes()).text);
    LauncherReadResult result = ReadLauncherMenu(lines);
    switch (result.status) {
    case LauncherReadStatus::Ok:
        menu = std::move(result.menu);
        return Read::Ok;
    case LauncherReadStatus::Refused:
        tk_.ShowMessage(kTooManyButtons, kMbOk, "");
        tk_.EndProgram();
        return Read::Ended;
    case LauncherReadStatus::Damaged: break;
    }
    ShowDamage(path, result, lines);
    return Read::Failed;
}

void LauncherForm::ShowDamage(const std::string& path, const LauncherReadResult& result,
                              const std::vector<std::string>& lines) {
    tk_.ShowMessage("The menu file\r\n" + path + "\r\nis damaged. " +
                        DescribeDamage(result.damage, result.line, lines.size()),
                    kMbStop, "");
}

// The menu-wide values; the logo name is the caller's, as start-up and a switch
// look for it in different places.
void LauncherForm::ApplyMenu(const LauncherMenu& menu) {
    tk_.SetWindowCaption(form_, menu.file.caption);
    s_.ButtonGap = menu.file.gap * tk_.TwipsPerPixelY();
    s_.ExitIt = menu.file.exitFlag;
}

void LauncherForm::AddButtons(const LauncherMenu& menu) {
    const double ty = tk_.TwipsPerPixelY();
    const int count = static_cast<int>(menu.file.buttons.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // A new instance copies LButton(0) and starts hidden.
            ControlSpec spec = {};
            spec.kind = ControlKind::Button;
            spec.at = tk_.GetBounds(buttons_[0]);
            spec.visible = false;
            buttons_.push_back(tk_.AddControl(form_, spec, Clicked([this, i] { Click(i); })));
        }
        const ControlId b = buttons_[i];
        tk_.SetText(b, menu.file.buttons[i].caption);
        Rect at = tk_.GetBounds(b);
        // A button cannot be shorter than nothing.
        at.height = std::max(0, menu.heights[i]) * ty;
        tk_.SetBounds(b, at);
        s_.ButtonLinks[i] = menu.file.buttons[i].link;
        tk_.SetVisible(b, true);
    }
    s_.ButtNo = static_cast<std::int16_t>(count - 1);
}

void LauncherForm::SwitchMenu() {
    const std::string programDirectory = tk_.ProgramDirectory();
    s_.NewINI = programDirectory + "\\" + s_.NewINI;

    LauncherMenu menu;
    switch (ReadMenu(s_.NewINI, menu)) {
    case Read::Ok:
        ApplyMenu(menu);
        s_.NewLogo = programDirectory + "\\" + menu.file.logo;
        for (size_t i = 1; i < buttons_.size(); ++i) tk_.DestroyControl(buttons_[i]);
        buttons_.resize(1);
        AddButtons(menu);
        break;
    case Read::Missing:
        tk_.ShowMessage(s_.NewINI + " INI File is missing...", kMbOk, "");
        break;
    case Read::Failed: break;  // the user has been told; the current menu stays
    case Read::Ended: return;
    }

    if (!Present(s_.NewLogo) || !tk_.LoadPicture(picture_, s_.NewLogo))
        tk_.ShowMessage("Logo image: \r\n" + s_.NewLogo +
                            "\r\n is missing, background image cannot be changed...",
                        kMbOk, "");
    tk_.PlaySoundAsync(s_.DriveLoc + "change.wav");
    Layout();
    tk_.SetFocus(buttons_[0]);
}

// Places the logo, the buttons and the window, each from values as already applied.
void LauncherForm::Layout() {
    const double ty = tk_.TwipsPerPixelY();
    const Rect picture = tk_.GetBounds(picture_);

    LayoutInput in = LayoutInputFor(tk_, picture);
    for (int i = 0; i <= s_.ButtNo; ++i)
        in.heights.push_back(static_cast<int>(std::lround(tk_.GetBounds(buttons_[i]).height / ty)));
    in.gap = static_cast<int>(std::lround(s_.ButtonGap / ty));
    in.formOffS = s_.FormOffS;
    const LayoutResult out = LayoutMenuWindow(in);

    tk_.SetBounds(picture_, {out.picture.left, out.picture.top, picture.width, picture.height});
    const Rect placed = tk_.GetBounds(picture_);
    for (int i = 0; i <= s_.ButtNo; ++i) {
        const ControlId b = buttons_[i];
        const double height = tk_.GetBounds(b).height;
        tk_.SetBounds(b, {placed.left, out.buttons[i].top, placed.width, height});
    }

    tk_.SetWindowSize(form_, out.window.width, out.window.height);
    const Rect applied = tk_.GetWindowRect(form_);
    tk_.SetWindowPosition(form_, (in.screenWidth - applied.width) / 2,
                          (in.screenHeight - applied.height) / 2);
}

void LauncherForm::Click(int index) {
    s_.ActionStr = s_.ButtonLinks[index];
    const ResolvedLink link = ResolveLink(s_.ActionStr, tk_.ProgramDirectory());
    switch (link.kind) {
    case LinkKind::Exit:
        tk_.EndProgram();
        return;
    case LinkKind::SubMenu:
        s_.NewINI = s_.ActionStr;
        SwitchMenu();
        return;
    case LinkKind::Shell: break;
    }

    const int result = tk_.ShellOpen(form_, link.target, link.directory, kShowNormal);
    if (result == 2) {
        tk_.ShowMessage("Lorvane cannot find the specified file:\r\n" + link.target, kMbStop, "Lorvane");
        return;
    }
    if (result == 31) {
        tk_.ShowMessage("You do not appear to have a program able to open the file:\r\n" + link.target,
                        kMbExclamation, "Lorvane");
        return;
    }
    // The shell reports failure as a value of 32 or less; the menu stays as it is.
    if (result >= 0 && result <= 32) {
        tk_.ShowMessage("Lorvane could not open:\r\n" + link.target + "\r\n" + ShellFailure(result),
                        kMbStop, "Lorvane");
        return;
    }

    const auto exitFlag = ParseNumber(s_.ExitIt);
    if (exitFlag && *exitFlag == 1) {
        tk_.EndProgram();
        return;
    }
    // Stay open, but behind whatever was just started.
    const Rect r = tk_.GetWindowRect(form_);
    tk_.SetZOrder(form_, false, TwipsToPixels(r.left, tk_.TwipsPerPixelX()),
                  TwipsToPixels(r.top, tk_.TwipsPerPixelY()),
                  TwipsToPixels(r.width, tk_.TwipsPerPixelX()),
                  TwipsToPixels(r.height, tk_.TwipsPerPixelY()));
}

void LauncherForm::Resize() {
    // The menu window cannot be minimised or maximised.
    if (tk_.GetWindowState(form_) != WindowState::Normal) tk_.SetWindowState(form_, WindowState::Normal);
}

}  // namespace lorv
