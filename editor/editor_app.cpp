#include "editor/editor_app.h"

#include "editor/menu_name.h"
#include "editor/picked_file.h"
#include "editor/save_check.h"
#include "editor/save_file.h"
#include "menu/disc_root.h"
#include "menu/launcher_rules.h"
#include "menu/letter_case.h"
#include "menu/menu_folder.h"
#include "menu/resolve_link.h"
#include "menu/layout.h"
#include "menu/menu_damage.h"
#include "menu/numbers.h"
#include "menu/text_encoding.h"
#include "menu/toolkit_folder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

namespace lorv {
namespace {

constexpr const char* kFlagFile = "Lorvedit.ini";
constexpr const char* kFlagLine =
    "This file is a flag that just says you have previously used the program, delete it to "
    "bring up the first use message.\r\n";
constexpr const char* kFirstUseNotice =
    "Before begining, please read the Information screen fully,\r\n"
    "it will allow you to make full use of Lorvane in a minimum time.\r\n"
    "Scroll down to read the text fully.\r\n"
    "\r\n"
    "Remember you can click \"More Info\" (the blue text) to bring\r\n"
    "the Information Screen up again";

constexpr const char* kCaptionPrompt =
    "Type the Text for this Button\r\n\r\nMust be at least one character long\r\n"
    "Use the & Symbol to designate the keyboard shortcut";
constexpr const char* kLinkPrompt = "Enter the Link for this Button\r\nCancel will blank";
constexpr const char* kNoPathNote =
    "Just a note to say you must add a leading slash, \"/\" or \"\\\"\r\n\r\n"
    "UNLESS the button is to another INI File...\r\n"
    "an Internet Address, or a Specified Drive (C:\\dir\\doc.txt)";
constexpr const char* kBlankLinkQuestion =
    "Do you want a Blank Link?\r\n\r\nA Button with a blank link will function\r\n"
    "as an Exit Button in the program";
constexpr const char* kHeightPrompt = "Enter the height (in pixels) of the Button";
constexpr const char* kHeightRefused =
    "The height must be a whole number of pixels from 0 to 32767.";
constexpr int kMaxHeight = 32767;  // what a window system's 16-bit sizes take

constexpr const char* kSaveFailed = "Unable to write, please check filename entered and try again";
constexpr const char* kExitQuestion = "Are you sure you want to exit without Writing INI?";
constexpr const char* kPathRefused =
    "You cannot enter path information into this box\r\nSo just don't you try...\r\n\r\n";
constexpr const char* kPathRefusedEnd = "\r\ndirectory where this program is, Sorry.";
constexpr const char* kReadmeMissing =
    "Readme File is missing, please visit our site to get the latest version.";

constexpr const char* kReadme = "lorvread.txt";

// How far each editor opened from another stands from that one's windows, in pixels.
constexpr int kCascadePixels = 30;

// The note's advice, a leading "\" or "/", holds for a link the launcher hands
// to the shell as a relative path. A "%" link, a sub-menu name, an address, a
// drive or a network path is right as it stands, and a "\" in front would break it.
bool NoPathAdviceHolds(const std::string& link, const std::string& programDirectory) {
    if (link[0] == '\\' || link[0] == '/' || link[0] == '%') return false;
    if (ResolveLink(link, programDirectory).kind == LinkKind::SubMenu) return false;
    if (link.size() >= 2 && std::isalpha(static_cast<unsigned char>(link[0])) && link[1] == ':') return false;
    return ShellTargetLimit(link) != kMaxAddressTarget;  // the address limit: a scheme before a ":"
}

// What the system said of a Save that failed, in the author's words; by FileFault.
constexpr const char* kSaveFaultWords[] = {
    nullptr,
    "the file is read-only.",
    "a folder has that name.",
    "access is denied: the folder or the disc is read-only, or you may not write there.",
    "the disc or card is write-protected.",
    "the disk is full.",
    "the name is not allowed.",
    "the menu's folder is not there any more.",
    "another program is using the file.",
    nullptr,
};
static_assert(std::size(kSaveFaultWords) == static_cast<std::size_t>(FileFault::Other) + 1, "one a fault");

// Refused at the prompt: the launcher, beside this program, could not open it.
bool TooLongToOpen(const std::string& link, const std::string& programDirectory) {
    return PressOutcome(link, programDirectory).tooLong;
}

std::string LinkTooLongMessage() {
    return std::string(kLinkTooLong) + "\r\nA path can have up to " + std::to_string(kMaxPathTarget) +
           " characters, an Internet address up to " + std::to_string(kMaxAddressTarget) + ".";
}

// Two names of one file as Windows matches them: either slash, ASCII letters in
// either case.
bool SameFileName(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.empty()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) {
            return c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

}  // namespace

EditorApp::EditorApp(Toolkit& tk) : tk_(tk) {}

std::string EditorApp::InProgramDirectory(const std::string& name) const {
    return InFolder(tk_.ProgramDirectory(), name);
}

void EditorApp::Start() {
    menuRead_ = false;
    CreateSettings();
    if (!settings_.window) {
        tk_.EndProgram();  // no window to edit in
        return;
    }
    // Measured first, while the window still has its design size.
    frameAllowance_ =
        std::lround(tk_.GetWindowRect(settings_.window).height - SettingsForm::kAllowanceReference);

    // The menu before the preview, whose logo and buttons are made from it as they show.
    const std::string menuPath = MenuPathFromCommandLine();
    ReadMenu(menuPath);
    TakeSeed();
    logoPending_ = true;
    CreatePreview();
    if (!preview_.window) {
        tk_.EndProgram();
        return;
    }
    PlaceSettings();
    tk_.DoEvents();

    menuRead_ = true;
    ShowFirstUseNotice();
    ShowDamageNotice(menuPath);
    ShowUnreadableNotice();
    tk_.SetTopmost(settings_.window, true);
    // The settings window paints before the preview comes up beside it.
    tk_.DoEvents();

    RefreshPreview();
    tk_.DoEvents();
    // The tips once both windows are painted: a tip control is a window of its
    // own, and nothing shows a tip before the pointer rests on a control.
    settings_.ShowTips(tk_);
    preview_.ShowTips(tk_, menu_, settings_.ButtonCount(tk_));
    // A freshly opened menu counts as unchanged, although the refresh set Dirty;
    // a new sub-menu made from its parent's values is on no disc yet.
    dirty_ = arguments_.seed && !menu_.WasRead();
}

void EditorApp::CreateSettings() {
    SettingsEvents ev;
    ev.onResize = [this] { Resize(); };
    ev.onCloseBox = [this] { Exit(); };
    ev.onScaleChanged = [this] { PlaceSettings(); };
    ev.nextPane = [this] {
        if (tk_.IsWindowVisible(preview_.window)) tk_.ActivateWindow(preview_.window);
    };
    ev.help = [this] { ShowInfoPanel(true); };
    // Every change of the menu's values counts, however it came (the start-up's
    // own settings do not: the menu is as read until it has been shown).
    ev.countChanged = [this] {
        settings_.ShowValue(tk_, settings_.buttonCountScroll, settings_.buttonCountShown);
        menu_.SetCount(settings_.ButtonCount(tk_));
        if (menuRead_) dirty_ = true;
        RefreshPreview();
    };
    ev.gapChanged = [this] {
        settings_.ShowValue(tk_, settings_.gapScroll, settings_.gapShown);
        menu_.SetGap(settings_.Gap(tk_));
        if (menuRead_) dirty_ = true;
        RefreshPreview();
    };
    ev.logoChanged = [this] { LogoChanged(); };
    ev.captionChanged = [this] {
        if (menuRead_) dirty_ = true;
    };
    ev.exitFlagClicked = [this] {
        if (menuRead_) dirty_ = true;
    };
    ev.save = [this] { SaveMenu(); };
    ev.exit = [this] { Exit(); };
    ev.useDefaultNameClicked = [this] {
        tk_.SetEnabled(settings_.menuNameBox, tk_.GetValue(settings_.useDefaultName) == 0);
    };
    ev.moreInfo = [this] { ShowInfoPanel(true); };
    ev.infoDone = [this] { ShowInfoPanel(false); };
    ev.readme = [this] { Readme(); };
    ev.browseLogo = [this] { BrowseLogo(); };
    ev.logoTextIn = [this](const std::string& in) { return WithoutPath(in, "You have to move the image to the"); };
    ev.menuNameTextIn = [this](const std::string& in) {
        return WithoutPath(in, "You have to save the INI file to the");
    };
    settings_.Create(tk_, ev);
}

// The menu named on the command line, whose bare name goes into the menu name
// box and the title (another editor may be showing beside); else the default
// menu beside the program.
std::string EditorApp::MenuPathFromCommandLine() {
    arguments_ = ParseEditorArguments(tk_.CommandLine());
    if (arguments_.menu.empty()) return InProgramDirectory(kDefaultMenuName);
    const std::string name = MenuNameFromArgument(arguments_.menu);
    tk_.SetText(settings_.menuNameBox, name);
    // The name first: the narrow title bar shows little more.
    tk_.SetWindowCaption(settings_.window, name + " - " + kTitle);
    return arguments_.menu;
}

// A sub-menu not made yet starts as the menu that links to it, with a way back.
void EditorApp::TakeSeed() {
    if (!arguments_.seed || menu_.WasRead()) return;
    const SubMenuSeed& seed = *arguments_.seed;
    menu_.SetCaption(seed.caption);
    menu_.SetLogo(seed.logo);
    menu_.SetGap(std::clamp(seed.gap, 0, kMaxGap));
    menu_.SetExitFlag(std::clamp(seed.exitFlag, 0, 2));
    menu_.SetButtonCaption(0, "&Back");
    menu_.SetButtonLink(0, seed.parent);
    ShowMenu();
}

// The preview and its 20 buttons live until the program ends; its close box
// is the settings window's. On a display of another DPI it is laid out and
// centred again.
void EditorApp::CreatePreview() {
    WindowEvents events{nullptr, [this] { Exit(); },
                        [this] {
                            if (previewPlaced_) RelayoutPreview();
                        },
                        nullptr, [this] { tk_.ActivateWindow(settings_.window); }, nullptr};
    preview_.Create(tk_, std::move(events));
    if (!preview_.window) return;
    ShowLogo();
    preview_.AddButtons(tk_, menu_, settings_.ButtonCount(tk_), settings_.Gap(tk_), frameAllowance_,
                        [this](int i) { EditButton(i); }, [this](int i) { ButtonMenu(i); });
}

// At the left edge, centred from top to bottom, or lower and to the right for an
// editor opened from another; the information panel waits at the left of the
// column. Again on a display of another DPI, where the window has a new size.
void EditorApp::PlaceSettings() {
    const Rect outer = tk_.GetWindowRect(settings_.window);
    const double step = arguments_.depth * kCascadePixels;
    tk_.SetWindowPosition(settings_.window, step * tk_.TwipsPerPixelX(),
                          (tk_.ScreenHeight() - outer.height) / 2 + step * tk_.TwipsPerPixelY());
    Rect panel = tk_.GetBounds(settings_.infoPanel);
    panel.left = SettingsForm::kInfoPanelLeft;
    tk_.SetBounds(settings_.infoPanel, panel);
}

void EditorApp::ReadMenu(const std::string& path) {
    std::string bytes;
    // Found but unreadable: the start-up goes on with the values as they stand.
    if (FilePresent(tk_, path)) {
        if (tk_.ReadFile(path, bytes, unreadWhy_))
            menu_.Read(std::move(bytes), tk_.AnsiCodes());
        else
            unreadMenu_ = path;
    }
    ShowMenu();
}

// The model into the controls. Their change events find the values they
// already hold and change nothing.
void EditorApp::ShowMenu() {
    tk_.SetText(settings_.captionBox, TextForControl(menu_.Caption()));
    captionShown_ = tk_.GetText(settings_.captionBox);
    tk_.SetText(settings_.logoNameBox, TextForControl(menu_.Logo()));  // only marks the logo as pending
    logoShown_ = tk_.GetText(settings_.logoNameBox);
    tk_.SetValue(settings_.gapScroll, menu_.Gap());
    tk_.SetValue(settings_.exitAfterLaunch, menu_.ExitFlag());
    tk_.SetValue(settings_.buttonCountScroll, menu_.Count());
}

void EditorApp::ShowCaptions() {
    for (int k = 0; k < kMaxButtons; ++k) tk_.SetText(preview_.buttons[k], TextForControl(menu_.Button(k).caption));
}

// The settings the author types or ticks, which have no events of their own.
void EditorApp::TakeSettings() {
    if (const std::string shown = tk_.GetText(settings_.captionBox); shown != captionShown_) {
        menu_.SetCaption(shown);
        captionShown_ = shown;
    }
    if (const std::string shown = tk_.GetText(settings_.logoNameBox); shown != logoShown_) {
        menu_.SetLogo(shown);
        logoShown_ = shown;
    }
    menu_.SetExitFlag(tk_.GetValue(settings_.exitAfterLaunch));
    menu_.SetGap(settings_.Gap(tk_));
    menu_.SetCount(settings_.ButtonCount(tk_));
}

void EditorApp::ShowFirstUseNotice() {
    // Looked up by its bare name in the current directory.
    if (FilePresent(tk_, kFlagFile)) return;
    ShowInfoPanel(true);
    tk_.ShowMessage(kFirstUseNotice, BoxStyle::Information, "Please Note");
    // A flag that cannot be written only brings the notice again next time.
    if (const int h = tk_.CreateFileForWrite(kFlagFile)) {
        tk_.WriteToFile(h, kFlagLine);
        tk_.CloseFile(h);
    }
}

// Which lines of the file the launcher would stop at, or the editor cannot show
// as they are, and what the editor shows instead; those lines are saved as read
// until the author changes their values.
void EditorApp::ShowDamageNotice(const std::string& path) {
    if (!menu_.WasRead()) return;
    std::string items;
    const auto item = [&items](const std::string& text) { items += "\r\n\r\n" + text; };
    const std::string buttons =
        " The editor shows " + std::to_string(menu_.Count()) + (menu_.Count() == 1 ? " button." : " buttons.");
    bool gapDamaged = false;
    for (const DamagedLine& d : ListDamagedLines(menu_.TextRead())) {
        switch (d.damage) {
        case MenuDamage::GapNotNumber:
            gapDamaged = true;
            item(d.words + " The editor shows a gap of " + std::to_string(menu_.Gap()) + " pixels.");
            break;
        case MenuDamage::HeightNotNumber: {
            const int slot = ButtonOfLine(d.line);
            if (slot >= kMaxButtons) {  // a 21st button's: the next item says what becomes of it
                item(d.words);
                break;
            }
            const int px = TwipsToPixels(tk_.GetBounds(preview_.buttons[slot]).height, tk_.TwipsPerPixelY());
            item(d.words + " The preview shows the button " + std::to_string(px) + " pixels high.");
            break;
        }
        case MenuDamage::TooManyButtons:
            item(d.words + buttons + " Raise \"No of Buttons\" to show the others, up to the 20th, with their "
                 "captions, links and heights. Save then writes as many buttons as \"No of Buttons\" shows, and "
                 "never the 21st or any after it; until you change something, Save writes the file back as it is, "
                 "and the launcher still stops.");
            break;
        default: item(d.words + buttons); break;
        }
    }
    if (const std::string fault = LogoFault(); !fault.empty())
        item("Line 2 names the logo " + fault + ": the preview shows no picture, and " +
             (Lower(SaveName()) == kStartUpMenuName ? "the launcher stops at start-up."
                                                    : "the launcher says so at every switch to this menu."));
    if (const auto gap = ParseFloor(menu_.GapLine()); !gapDamaged && gap && *gap != menu_.Gap())
        item("Line 3 holds a gap of " + menu_.GapLine() + " pixels, which the launcher uses; the editor offers 0 to " +
             std::to_string(kMaxGap) + " and shows " + std::to_string(menu_.Gap()) + ".");
    if (items.empty()) return;
    tk_.ShowMessage("Some lines of the menu file\r\n" + path + "\r\nare not what the editor can show:" + items +
                        "\r\n\r\nSave writes each of these lines back as it is until you change its value.",
                    BoxStyle::Exclamation, kTitle);
}

// The author would otherwise take the new menu shown for the file, and Save
// would put it in the file's place.
void EditorApp::ShowUnreadableNotice() {
    if (unreadMenu_.empty()) return;
    tk_.ShowMessage("The menu file\r\n" + unreadMenu_ + "\r\ncould not be read:\r\n" + unreadWhy_ +
                        "\r\n\r\nThe editor shows a new menu. Save asks before it writes over the file.",
                    BoxStyle::Exclamation, kTitle);
}

void EditorApp::Resize() {
    if (!preview_.window) return;  // the start-up has not made the preview yet
    const WindowState state = tk_.GetWindowState(settings_.window);
    if (state == WindowState::Minimized)
        tk_.ShowWindow(preview_.window, false);
    else if (previewPlaced_)
        tk_.ShowWindow(preview_.window, true);
    // No maximise box, but the window menu can still ask for it.
    if (state == WindowState::Maximized) tk_.SetWindowState(settings_.window, WindowState::Normal);
}

// --- Preview ------------------------------------------------------------------

bool EditorApp::LogoPresent() {
    const std::string name = tk_.GetText(settings_.logoNameBox);
    // An empty name would look up the program directory itself.
    if (name.empty()) return false;
    return FilePresent(tk_, InProgramDirectory(name));
}

// By the launcher's logo rule, which the preview's picture box follows.
std::string EditorApp::LogoFault() {
    const std::string name = tk_.GetText(settings_.logoNameBox);
    const std::string quoted = "\"" + name + "\"";
    if (!LogoPresent()) return quoted + ", which is not in the menu's folder";
    if (!logoPending_) return std::string();  // the picture the box holds came from it
    ToolkitFolder files(tk_);
    LogoImage image;
    if (!InspectLogoFile(files, InProgramDirectory(name), image)) return quoted + ", which cannot be read";
    // lorvcheck says what is wrong with the file; here it is enough that nothing shows.
    return image.Shown() ? std::string() : quoted + ", which is not a picture the launcher shows";
}

// Every keystroke in the logo name box shows what the launcher would: the
// picture the name finds, or none.
void EditorApp::LogoChanged() {
    if (!menuRead_) return;
    dirty_ = true;
    logoPending_ = true;
    RefreshPreview();
}

void EditorApp::RefreshPreview() {
    if (!menuRead_) return;
    ShowLogo();
    LayOutAndShow();
}

// The picture the logo name finds, or the box crossed out.
void EditorApp::ShowLogo() {
    if (const std::string fault = LogoFault(); !fault.empty())
        ShowNoLogo("No picture: " + fault);
    else if (logoPending_ && !LoadLogo())
        ShowNoLogo("No picture: \"" + tk_.GetText(settings_.logoNameBox) + "\" could not be drawn");
}

// The empty box crossed out, and why in its tip.
void EditorApp::ShowNoLogo(const std::string& why) {
    if (logoTip_ == why) return;
    tk_.ClearPicture(preview_.logoBox);
    tk_.SetStrikeThrough(preview_.logoBox, true);
    tk_.SetToolTip(preview_.logoBox, why);
    logoTip_ = why;
    logoPending_ = true;
}

bool EditorApp::LoadLogo() {
    if (!LoadLogoPicture(tk_, preview_.logoBox, InProgramDirectory(tk_.GetText(settings_.logoNameBox)))) return false;
    if (!logoTip_.empty()) {
        tk_.SetStrikeThrough(preview_.logoBox, false);
        tk_.SetToolTip(preview_.logoBox, "");
        logoTip_.clear();
    }

    // Size the window to the new picture around the column as it stands, before
    // the layout moves the buttons: the shared geometry for one button placed
    // where the last one is now. The start-up's preview is not on the screen yet,
    // and its layout follows at once.
    if (previewPlaced_) {
        const double ty = tk_.TwipsPerPixelY();
        const Rect logo = tk_.GetBounds(preview_.logoBox);
        const Rect last = tk_.GetBounds(preview_.buttons[settings_.ButtonCount(tk_) - 1]);
        LayoutInput in = LayoutInputFor(tk_, logo);
        in.pictureTop = last.top - logo.height - 4 * ty;
        in.heights = {TwipsToPixels(last.height, ty)};
        in.frameAllowance = frameAllowance_;
        const LayoutResult r = LayoutMenuWindow(in);
        tk_.SetWindowSize(preview_.window, r.window.width, r.window.height);
    }

    // The start-up lets them run itself, once the settings window shows.
    if (previewPlaced_) tk_.DoEvents();
    logoPending_ = false;
    return true;
}

void EditorApp::LayOutAndShow() {
    RelayoutPreview();
    dirty_ = true;
    tk_.ShowWindow(preview_.window, true);
    previewPlaced_ = true;
}

// Centred as the launcher centres its window, then moved clear of the settings
// window (a wide logo would put it over Save) and of an editor this one came from.
void EditorApp::KeepClearOfSettings() {
    const Rect settings = tk_.GetWindowRect(settings_.window);
    const Rect preview = tk_.GetWindowRect(preview_.window);
    const double step = arguments_.depth * kCascadePixels;
    const double left = std::max(preview.left + step * tk_.TwipsPerPixelX(), settings.left + settings.width);
    const double top = preview.top + step * tk_.TwipsPerPixelY();
    if (left != preview.left || top != preview.top) tk_.SetWindowPosition(preview_.window, left, top);
}

void EditorApp::ShowInfoPanel(bool shown) {
    settings_.ShowInfoPanel(tk_, shown);
    tk_.SetFocus(shown ? settings_.infoText : settings_.logoNameBox);
}

void EditorApp::RelayoutPreview() {
    const int count = settings_.ButtonCount(tk_);
    LayoutInput in;
    const LayoutResult r = preview_.Layout(tk_, menu_, count, settings_.Gap(tk_), frameAllowance_, in);
    preview_.Place(tk_, r, count, menu_.Links(), in);
    KeepClearOfSettings();
    if (previewPlaced_) preview_.ShowTips(tk_, menu_, count);
}

// --- Button editing -------------------------------------------------------------

void EditorApp::EditButton(int i) {
    // First, so that even a dialogue cancelled throughout counts as a change.
    dirty_ = true;

    // An answer that is what the prompt showed leaves the value as the file holds it.
    const MenuButton was = menu_.Button(i);
    const std::string caption = TextForControl(was.caption);
    const std::string newCaption = tk_.InputBox(kCaptionPrompt, "Button Text", caption).value_or("");
    if (!newCaption.empty() && newCaption != caption) {
        menu_.SetButtonCaption(i, newCaption);
        tk_.SetText(preview_.buttons[i], TextForControl(menu_.Button(i).caption));
    }
    const std::string link = TextForControl(was.link);
    if (const std::string answer = AskLink(link); answer != link) menu_.SetButtonLink(i, answer);
    const std::string height = TextForControl(was.height);
    if (const std::string answer = AskHeight(height); answer != height) menu_.SetButtonHeight(i, answer);
    RelayoutPreview();
}

std::string EditorApp::AskLink(const std::string& old) {
    std::string field = old;
    for (;;) {
        // Cancel blanks, as the prompt says.
        const std::string answer =
            tk_.InputBox(kLinkPrompt, "Link Information", field, [this](const std::string& f) { return BrowseLink(f); })
                .value_or("");
        field = old;
        if (!answer.empty() && TooLongToOpen(answer, tk_.ProgramDirectory())) {
            tk_.ShowMessage(LinkTooLongMessage(), BoxStyle::Plain, kTitle);
            field = answer;  // back with the refused answer, to be shortened
            continue;
        }
        if (!answer.empty()) {
            if (NoPathAdviceHolds(answer, tk_.ProgramDirectory()))
                tk_.ShowMessage(kNoPathNote, BoxStyle::Question, "No Path Information!");
            return answer;
        }
        if (tk_.ShowMessage(kBlankLinkQuestion, BoxStyle::YesNoQuestion, "Blank Link Confirmation") ==
            Answer::Yes)
            return std::string();
        if (!old.empty()) return old;
        // No blank link wanted and none to go back to: ask again.
    }
}

std::string EditorApp::AskHeight(const std::string& old) {
    std::string field = old;
    for (;;) {
        const std::optional<std::string> typed = tk_.InputBox(kHeightPrompt, "Button Height", field);
        // Cancel changes nothing; an empty answer is the usual height.
        if (!typed) return old;
        const std::string& answer = *typed;
        if (answer.empty()) return kDefaultHeight;
        const auto px = ParseRoundEven(answer);
        if (px && *px >= 0 && *px <= kMaxHeight) return std::to_string(*px);
        tk_.ShowMessage(kHeightRefused, BoxStyle::Plain, kTitle);
        field = answer;  // back with the refused answer, to be corrected
    }
}

// --- Commands -------------------------------------------------------------------

void EditorApp::SaveMenu() {
    TakeSettings();
    // No extension is added, and an empty name is left for the write to refuse.
    const std::string name = SaveName(), target = InProgramDirectory(name);
    if (!MayWriteOver(target)) return;
    FileFault fault = FileFault::None;
    if (!SaveFileWhole(tk_, target, menu_.SaveBytes(tk_.AnsiCodes()), &fault)) {
        // The fixed words, then what stood in the way.
        const char* said = kSaveFaultWords[static_cast<int>(fault)];
        std::string text = kSaveFailed;
        if (name.empty())
            text += "\r\n\r\nNo file name is entered.";
        else if (said)
            text += std::string("\r\n\r\nWindows says: ") + said;
        tk_.ShowMessage(text, BoxStyle::Plain, kTitle);
        return;
    }
    if (SameFileName(target, unreadMenu_)) unreadMenu_.clear();  // it holds this menu now
    dirty_ = false;
    CheckSavedMenu(target.substr(InProgramDirectory("").size()));
}

std::string EditorApp::SaveName() const {
    return tk_.GetValue(settings_.useDefaultName) != 0 ? std::string(kDefaultMenuName)
                                                       : tk_.GetText(settings_.menuNameBox);
}

// The folder checker's rule, asked of the files around the menu's folder.
std::string EditorApp::DiscRoot() {
    const std::vector<std::string> up = FoldersUp(tk_.ProgramDirectory());
    const auto holdsAutorun = [this](const std::string& folder) {
        return FilePresent(tk_, InFolder(folder, kAutorunName));
    };
    return up[DiscRootIndex(up, holdsAutorun)];
}

// What the launcher would trip over, in one message; a clean menu says nothing.
void EditorApp::CheckSavedMenu(const std::string& name) {
    FilesFromFolder files(tk_, tk_.ProgramDirectory());
    const std::vector<std::string> findings =
        SaveCheckFindings(files, tk_.AnsiCodes(), tk_.ProgramDirectory(), DiscRoot(), name);
    if (!findings.empty()) tk_.ShowMessage(SaveCheckMessage(findings), BoxStyle::Exclamation, kTitle);
}

// Only the file the start-up could not read is asked about: its content is
// not the menu on show.
bool EditorApp::MayWriteOver(const std::string& target) {
    if (!SameFileName(target, unreadMenu_)) return true;
    return tk_.ShowMessage("The menu file\r\n" + target +
                               "\r\ncould not be read when the editor started, so what it holds is not the menu "
                               "shown here.\r\n\r\nReplace it with this menu?",
                           BoxStyle::YesNoQuestion, kTitle) == Answer::Yes;
}

void EditorApp::Exit() {
    if (dirty_ && tk_.ShowMessage(kExitQuestion, BoxStyle::YesNoQuestion, "Confirm Scrap Modifications") !=
                      Answer::Yes)
        return;
    tk_.EndProgram();
}

// The path characters are withheld, however the text comes in, with one
// message; the rest goes in. Nothing left: the box keeps its text and selection.
std::string EditorApp::WithoutPath(const std::string& in, const char* boxLine) {
    std::string kept;
    for (char c : in)
        if (c != '\\' && c != '/' && c != ':') kept += c;
    if (kept.size() != in.size())
        tk_.ShowMessage(std::string(kPathRefused) + boxLine + kPathRefusedEnd, BoxStyle::Plain, kTitle);
    return kept;
}

void EditorApp::Readme() {
    const std::string path = InProgramDirectory(kReadme);
    if (!FilePresent(tk_, path)) {
        tk_.ShowMessage(kReadmeMissing, BoxStyle::Plain, kTitle);
        return;
    }
    // The outcome is not looked at: a readme the shell cannot open is not reported.
    tk_.ShellOpen(settings_.window, path, "", ShowAs::Maximized);
}

}  // namespace lorv
