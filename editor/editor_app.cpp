#include "editor/editor_app.h"

#include "editor/menu_name.h"
#include "editor/save_file.h"
#include "menu/layout.h"
#include "menu/menu_reader.h"
#include "menu/menu_writer.h"
#include "menu/numbers.h"

#include <algorithm>
#include <cmath>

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
constexpr const char* kDefaultHeight = "25";

constexpr const char* kSaveFailed = "Unable to write, please check filename entered and try again";
constexpr const char* kExitQuestion = "Are you sure you want to exit without Writing INI?";
constexpr const char* kPathRefused =
    "You cannot enter path information into this box\r\nSo just don't you try...\r\n\r\n";
constexpr const char* kPathRefusedEnd = "\r\ndirectory where this program is, Sorry.";
constexpr const char* kReadmeMissing =
    "Readme File is missing, please visit our site to get the latest version.";

constexpr const char* kDefaultMenu = "Lorvane.ini";
constexpr const char* kReadme = "lorvread.txt";

// A directory lookup that yields a name this long or longer counts as a file.
constexpr size_t kPresentFrom = 4;
constexpr size_t kFlagPresentFrom = 3;

}  // namespace

EditorApp::EditorApp(Toolkit& tk) : tk_(tk) {}

std::string EditorApp::InProgramDirectory(const std::string& name) const {
    std::string dir = tk_.ProgramDirectory();
    // At a drive's root the directory already ends in "\".
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir + name;
}

void EditorApp::Start() {
    loadIni_ = false;

    SettingsEvents ev;
    ev.onResize = [this] { Resize(); };
    ev.onCloseBox = [this] { Exit(); };
    ev.onScaleChanged = [this] { PlaceSettings(); };
    ev.countChanged = [this] {
        tk_.SetText(settings_.label2, std::to_string(tk_.GetValue(settings_.hscroll1)));
        RefreshPreview();
    };
    ev.gapChanged = [this] {
        tk_.SetText(settings_.label4, std::to_string(tk_.GetValue(settings_.hscroll2)));
        RefreshPreview();
    };
    ev.logoChanged = [this] { LogoChanged(); };
    ev.save = [this] { SaveMenu(); };
    ev.exit = [this] { Exit(); };
    ev.defaultClicked = [this] {
        tk_.SetEnabled(settings_.text5, tk_.GetValue(settings_.check2) == 0);
    };
    ev.moreInfo = [this] { tk_.SetVisible(settings_.frame4, true); };
    ev.infoDone = [this] { tk_.SetVisible(settings_.frame4, false); };
    ev.readme = [this] { Readme(); };
    ev.logoKey = [this](char c) { return PathFilter(c, "You have to move the image to the"); };
    ev.fileKey = [this](char c) { return PathFilter(c, "You have to save the INI file to the"); };
    settings_.Create(tk_, ev);

    // Measured first, while the window still has its design size.
    formOffS_ = static_cast<std::int16_t>(
        std::lround(tk_.GetWindowRect(settings_.window).height - SettingsForm::kLine1Y1));

    std::string menuPath;
    const std::string argument = UnquoteArgument(tk_.CommandLine());
    if (!argument.empty()) {
        menuPath = argument;
        tk_.SetText(settings_.text5, MenuNameFromArgument(argument));
    } else {
        menuPath = InProgramDirectory(kDefaultMenu);
    }

    noImage_ = true;
    // The preview and its 20 buttons live until the program ends; its close box
    // is the settings window's.
    // On a display of another DPI the preview is laid out and centred again.
    WindowEvents previewEvents{nullptr, [this] { Exit(); }, [this] {
                                   if (previewPlaced_) RelayoutPreview();
                               }};
    preview_.Create(tk_, std::move(previewEvents), [this](int i) { EditButton(i); });
    tk_.ShowWindow(preview_.window, false);

    PlaceSettings();
    Rect frame = tk_.GetBounds(settings_.frame4);
    frame.left = SettingsForm::kFrameLeftInWindow;
    tk_.SetBounds(settings_.frame4, frame);
    tk_.DoEvents();

    ReadMenu(menuPath);
    loadIni_ = true;
    ShowFirstUseNotice();

    const Rect placed = tk_.GetWindowRect(settings_.window);
    const double tx = tk_.TwipsPerPixelX(), ty = tk_.TwipsPerPixelY();
    tk_.SetZOrder(settings_.window, true, TwipsToPixels(placed.left, tx), TwipsToPixels(placed.top, ty),
                  TwipsToPixels(placed.width, tx), TwipsToPixels(placed.height, ty));

    RefreshPreview();
    tk_.DoEvents();
    // A freshly opened menu counts as unchanged, although the refresh set Dirty.
    dirty_ = false;
}

void EditorApp::ReadMenu(const std::string& path) {
    if (tk_.FindFile(path).size() < kPresentFrom) return;
    std::string bytes;
    // Found but unreadable: the start-up goes on with the values as they stand.
    if (!tk_.ReadFile(path, bytes)) return;

    EditorMenu menu;
    menu.caption = tk_.GetText(settings_.text6);
    menu.logo = tk_.GetText(settings_.text1);
    menu.gap = tk_.GetValue(settings_.hscroll2);
    menu.exitFlag = tk_.GetValue(settings_.check1);
    menu.reserved1 = reserved1_;
    menu.reserved2 = reserved2_;
    for (int k = 0; k < kMaxButtons; ++k) menu.captions[k] = tk_.GetText(preview_.buttons[k]);
    menu.heights = preview_.tags;
    menu.links = links_;
    menu.count = tk_.GetValue(settings_.hscroll1);
    DecodedText decoded = DecodeText(bytes, tk_.AnsiCodes());
    ReadEditorMenu(SplitMenuLines(decoded.text), menu);
    asRead_ = MenuAsRead{decoded.encoding, std::move(bytes), std::move(decoded.text)};

    tk_.SetText(settings_.text6, menu.caption);
    tk_.SetText(settings_.text1, menu.logo);  // its Change only marks the logo as not loaded yet
    tk_.SetValue(settings_.hscroll2, menu.gap);
    tk_.SetValue(settings_.check1, menu.exitFlag);
    reserved1_ = menu.reserved1;
    reserved2_ = menu.reserved2;
    for (int k = 0; k < kMaxButtons; ++k) tk_.SetText(preview_.buttons[k], menu.captions[k]);
    links_ = menu.links;
    preview_.tags = menu.heights;
    tk_.SetValue(settings_.hscroll1, menu.count);
}

void EditorApp::ShowFirstUseNotice() {
    // Looked up by its bare name in the current directory.
    if (tk_.FindFile(kFlagFile).size() >= kFlagPresentFrom) return;
    tk_.SetVisible(settings_.frame4, true);
    tk_.ShowMessage(kFirstUseNotice, kMbInformation, "Please Note");
    // A flag that cannot be written only brings the notice again next time.
    if (const int h = tk_.CreateFileForWrite(kFlagFile)) {
        tk_.WriteToFile(h, kFlagLine);
        tk_.CloseFile(h);
    }
}

// At the left edge of the screen, centred from top to bottom; again on a display
// of another DPI, where the window has a new size.
void EditorApp::PlaceSettings() {
    const Rect outer = tk_.GetWindowRect(settings_.window);
    tk_.SetWindowPosition(settings_.window, 0, (tk_.ScreenHeight() - outer.height) / 2);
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

int EditorApp::ButtonCount() const {
    const auto n = ParseFloor(tk_.GetText(settings_.label2));
    return std::clamp(n ? *n : tk_.GetValue(settings_.hscroll1), 1, kMaxButtons);
}

int EditorApp::Gap() const {
    const auto g = ParseFloor(tk_.GetText(settings_.label4));
    return g ? *g : tk_.GetValue(settings_.hscroll2);
}

bool EditorApp::LogoPresent() {
    const std::string name = tk_.GetText(settings_.text1);
    // An empty name would look up the program directory itself.
    if (name.empty()) return false;
    return tk_.FindFile(InProgramDirectory(name)).size() >= kPresentFrom;
}

void EditorApp::LogoChanged() {
    if (!LogoPresent()) return;
    noImage_ = true;
    RefreshPreview();
}

void EditorApp::RefreshPreview() {
    if (!loadIni_) return;
    const bool present = LogoPresent();
    if (present && noImage_) {
        LoadLogo();
        LayOut();
    } else if (present || noImage_) {
        LayOut();
    } else {
        HideAll();
    }
}

void EditorApp::LoadLogo() {
    tk_.LoadPicture(preview_.picture, InProgramDirectory(tk_.GetText(settings_.text1)));

    // Size the window to the new picture around the column as it stands, before
    // the layout moves the buttons: the shared geometry for one button placed
    // where the last one is now.
    const double ty = tk_.TwipsPerPixelY();
    const Rect pic = tk_.GetBounds(preview_.picture);
    const Rect last = tk_.GetBounds(preview_.buttons[ButtonCount() - 1]);
    LayoutInput in = LayoutInputFor(tk_, pic);
    in.pictureTop = last.top - pic.height - 4 * ty;
    in.heights = {TwipsToPixels(last.height, ty)};
    in.formOffS = formOffS_;
    const LayoutResult r = LayoutMenuWindow(in);
    tk_.SetWindowSize(preview_.window, r.window.width, r.window.height);

    tk_.DoEvents();
    // Even a file that would not load is not tried again until Text1 names one.
    noImage_ = false;
}

void EditorApp::LayOut() {
    RelayoutPreview();
    dirty_ = true;
    tk_.ShowWindow(preview_.window, true);
    previewPlaced_ = true;
}

void EditorApp::HideAll() {
    tk_.DoEvents();
    for (ControlId b : preview_.buttons) tk_.SetVisible(b, false);
    noImage_ = true;
}

void EditorApp::RelayoutPreview() {
    const double ty = tk_.TwipsPerPixelY();
    const int n = ButtonCount();
    const auto& buttons = preview_.buttons;
    const Rect pic = tk_.GetBounds(preview_.picture);

    LayoutInput in = LayoutInputFor(tk_, pic);
    for (int i = 0; i < n; ++i) {
        const auto h = ParseFloor(preview_.tags[i]);
        // A tag without a number keeps the height the button has.
        in.heights.push_back(h ? *h : TwipsToPixels(tk_.GetBounds(buttons[i]).height, ty));
    }
    in.gap = Gap();
    in.formOffS = formOffS_;
    const LayoutResult r = LayoutMenuWindow(in);

    // Applied top-down: each button's height before the next top is taken from it.
    Rect b0 = tk_.GetBounds(buttons[0]);
    b0.width = r.buttons[0].width;
    b0.height = r.buttons[0].height;
    tk_.SetBounds(buttons[0], b0);
    tk_.SetVisible(buttons[0], true);
    tk_.SetBounds(preview_.picture, {r.picture.left, pic.top, pic.width, pic.height});
    b0.left = r.buttons[0].left;
    b0.top = r.buttons[0].top;
    tk_.SetBounds(buttons[0], b0);
    tk_.SetStrikeThrough(buttons[0], links_[0].empty());

    for (int i = 1; i < kMaxButtons; ++i) {
        if (i >= n) {
            tk_.SetVisible(buttons[i], false);
            continue;
        }
        tk_.SetStrikeThrough(buttons[i], links_[i].empty());
        const Rect& want = r.buttons[i];
        tk_.SetBounds(buttons[i], {tk_.GetBounds(buttons[i - 1]).left, want.top, want.width, want.height});
        tk_.SetVisible(buttons[i], true);
    }

    tk_.SetWindowSize(preview_.window, r.window.width, r.window.height);
    // Centred on the size as the window took it.
    const Rect applied = tk_.GetWindowRect(preview_.window);
    tk_.SetWindowPosition(preview_.window, (in.screenWidth - applied.width) / 2,
                          (in.screenHeight - applied.height) / 2);
}

// --- Button editing -------------------------------------------------------------

void EditorApp::EditButton(int i) {
    // First, so that even a dialogue cancelled throughout counts as a change.
    dirty_ = true;

    const ControlId button = preview_.buttons[i];
    const std::string caption = tk_.InputBox(kCaptionPrompt, "Button Text", tk_.GetText(button));
    if (!caption.empty()) tk_.SetText(button, caption);

    links_[i] = AskLink(links_[i]);
    preview_.tags[i] = AskHeight(preview_.tags[i]);
    RelayoutPreview();
}

std::string EditorApp::AskLink(const std::string& old) {
    for (;;) {
        const std::string answer = tk_.InputBox(kLinkPrompt, "Link Information", old);
        if (!answer.empty()) {
            if (answer[0] != '\\' && answer[0] != '/')
                tk_.ShowMessage(kNoPathNote, kMbQuestion, "No Path Information!");
            return answer;
        }
        if (tk_.ShowMessage(kBlankLinkQuestion, kMbYesNoQuestion, "Blank Link Confirmation") ==
            kAnswerYes)
            return std::string();
        if (!old.empty()) return old;
        // No blank link wanted and none to go back to: ask again.
    }
}

std::string EditorApp::AskHeight(const std::string& old) {
    std::string field = old;
    for (;;) {
        const std::string answer = tk_.InputBox(kHeightPrompt, "Button Height", field);
        if (answer.empty()) return kDefaultHeight;
        const auto px = ParseRoundEven(answer);
        if (px && *px >= 0 && *px <= kMaxHeight) return std::to_string(*px);
        tk_.ShowMessage(kHeightRefused, kMbOk, kTitle);
        field = answer;  // back with the refused answer, to be corrected
    }
}

// --- Commands -------------------------------------------------------------------

void EditorApp::SaveMenu() {
    MenuFile menu;
    menu.caption = tk_.GetText(settings_.text6);
    menu.logo = tk_.GetText(settings_.text1);
    menu.gap = Gap();
    menu.exitFlag = std::to_string(tk_.GetValue(settings_.check1));
    menu.reserved1 = reserved1_;
    menu.reserved2 = reserved2_;
    const int n = ButtonCount();
    for (int i = 0; i < n; ++i)
        menu.buttons.push_back({tk_.GetText(preview_.buttons[i]), links_[i], preview_.tags[i]});

    // No extension is added, and an empty name is left for the write to refuse.
    const std::string target = tk_.GetValue(settings_.check2) != 0
                                   ? InProgramDirectory(kDefaultMenu)
                                   : InProgramDirectory(tk_.GetText(settings_.text5));
    if (!SaveFileWhole(tk_, target, MenuBytes(WriteMenuFile(menu)))) {
        tk_.ShowMessage(kSaveFailed, kMbOk, kTitle);
        return;
    }
    dirty_ = false;
}

// The menu in the encoding it was read in, unless a character does not fit there.
// Unchanged text gives back the bytes read, so nothing the decoding could not
// represent (a broken sequence, a code page's second spelling of a character) is lost.
std::string EditorApp::MenuBytes(const std::string& text) const {
    if (asRead_ && text == asRead_->text) return asRead_->bytes;
    const auto read = asRead_ ? std::optional(asRead_->encoding) : std::nullopt;
    return EncodeForSave(text, read, tk_.AnsiCodes()).bytes;
}

void EditorApp::Exit() {
    if (dirty_ && tk_.ShowMessage(kExitQuestion, kMbYesNoQuestion, "Confirm Scrap Modifications") !=
                      kAnswerYes)
        return;
    tk_.EndProgram();
}

bool EditorApp::PathFilter(char c, const char* boxLine) {
    if (c != '\\' && c != '/' && c != ':') return true;
    tk_.ShowMessage(std::string(kPathRefused) + boxLine + kPathRefusedEnd, kMbOk, kTitle);
    return false;  // withheld: the box keeps its text and selection
}

void EditorApp::Readme() {
    const std::string path = InProgramDirectory(kReadme);
    if (tk_.FindFile(path).size() < kPresentFrom) {
        tk_.ShowMessage(kReadmeMissing, kMbOk, kTitle);
        return;
    }
    // The shell's result is not looked at: a readme it cannot open is not reported.
    tk_.ShellOpen(settings_.window, path, "", kShowMaximized);
}

}  // namespace lorv
