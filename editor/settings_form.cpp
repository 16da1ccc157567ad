#include "editor/settings_form.h"

#include "menu/menu_file.h"
#include "menu/numbers.h"

#include <algorithm>

namespace lorv {

const char* const kInformationText =
    "Buttons with Strikethru Text have no link associated with them. The Strikethru DOES NOT "
    "appear at run time, only here in the INI editor. If they are clicked in Lorvane the program "
    "will exit. You would typically have one button named E&XIT or similar with no link to "
    "function as an exit button. (The & Designates the next character is to be used as the "
    "keyboard shortcut)\r\n"
    "\r\n"
    "You enter the button text, command and button size by clicking on the individual buttons.\r\n"
    "\r\n"
    "The \"Bitmap to be Used\" Field is for the title bitmap (or logo). You have to place all "
    "background bitmaps and INIs in the same directoy as Lorvane, therefore these fields cannot "
    "have path information in them. The program MUST be contained in a subdirectory, it WILL NOT "
    "work from a root directory.\r\n"
    "\r\n"
    "To use Autorun you must have a \"Autorun.inf\" file in the root directory of your CD. The "
    "contents of this file are in the format:\r\n"
    "\r\n"
    "[autorun]\r\n"
    "open=Lorvane\\Lorvane.exe\r\n"
    "icon=Lorvane\\Gen_CD.ico\r\n"
    "\r\n"
    "See readme.txt for more information on the program\r\n"
    "\r\n"
    "Click on \"More Info\" to bring this up again.\r\n";

namespace {

ControlSpec Spec(ControlKind kind, const std::string& text, double left, double top, double width,
                 double height) {
    ControlSpec s;
    s.kind = kind;
    s.text = text;
    s.at = {left, top, width, height};
    return s;
}

ControlSpec Label(const std::string& text, double left, double top, double width,
                  Align align = Align::Left) {
    ControlSpec s = Spec(ControlKind::Label, text, left, top, width, 255);
    s.align = align;
    return s;
}

ControlSpec ScrollBar(double top, int min, int max, int largeStep) {
    ControlSpec s = Spec(ControlKind::HScrollBar, "", 120, top, 2295, 255);
    s.min = min;
    s.max = max;
    s.smallStep = 1;
    s.largeStep = largeStep;
    s.value = min;
    return s;
}

}  // namespace

void SettingsForm::Create(Toolkit& tk, const SettingsEvents& ev) {
    WindowSpec ws;
    ws.caption = "Lorvane Programmer";
    ws.border = Border::FixedSingle;
    ws.minimizeBox = true;
    ws.clientWidth = kClientWidth;
    ws.clientHeight = kClientHeight;
    ws.icon = 1;
    window = tk.NewWindow(ws, WindowEvents{ev.onResize, ev.onCloseBox, ev.onScaleChanged, nullptr, ev.nextPane, ev.help});
    if (!window) return;

    // The toolkit makes creation order the Tab order: the two scroll bars, the
    // logo name and its Browse, Save, EXIT, the panel's controls, the two check boxes, the menu
    // name and the caption. Labels take no focus and go beside what they name.
    buttonCountLabel = tk.AddControl(window, Label("No of Buttons", 120, 120, 1815), {});
    buttonCountShown = tk.AddControl(window, Label("1", 1920, 120, 495, Align::Right), {});
    buttonCountScroll = tk.AddControl(window, ScrollBar(360, 1, kMaxButtons, 2), OnChange(ev.countChanged));

    gapLabel = tk.AddControl(window, Label("Gap between Buttons", 120, 720, 1815), {});
    gapShown = tk.AddControl(window, Label("0", 1920, 720, 495, Align::Right), {});
    gapScroll = tk.AddControl(window, ScrollBar(960, 0, kMaxGap, 5), OnChange(ev.gapChanged));

    logoNameLabel = tk.AddControl(window, Label("Bitmap to be used*", 120, 1320, 1815), {});
    ControlSpec more = Label("More Info", 1680, 1320, 735, Align::Right);
    more.color = 0x00FF0000;  // blue, as 0x00BBGGRR
    more.fontName = "MS Sans Serif";
    more.fontPoints = 8.25;
    more.underline = true;
    moreInfoLink = tk.AddControl(window, more, OnClick(ev.moreInfo));

    ControlEvents logo = OnChange(ev.logoChanged);
    logo.onTextIn = ev.logoTextIn;
    logoNameBox = tk.AddControl(window, Spec(ControlKind::TextBox, "logo.bmp", 120, 1560, 2295, 285), logo);
    // The column is full beside the box, so Browse waits in the free band below
    // the check box; it follows the box in the Tab order.
    logoBrowseButton = tk.AddControl(window, Spec(ControlKind::Button, "&Browse...", 1320, 3000, 1095, 375),
                                     OnClick(ev.browseLogo));

    saveButton = tk.AddControl(window, Spec(ControlKind::DefaultButton, "&Save", 120, 5520, 1095, 375),
                               OnClick(ev.save));
    exitButton = tk.AddControl(window, Spec(ControlKind::Button, "E&XIT", 1320, 5520, 1095, 375),
                               OnClick(ev.exit));

    ControlSpec panel = Spec(ControlKind::Frame, "Information", 2760, 120, 2295, 5775);
    panel.visible = false;
    panel.onTop = true;
    infoPanel = tk.AddControl(window, panel, {});
    ControlSpec info = Spec(ControlKind::TextBox, kInformationText, 120, 240, 2055, 4215);
    info.parent = infoPanel;
    info.multiLine = true;
    info.vScroll = true;
    info.readOnly = true;
    infoText = tk.AddControl(window, info, {});
    ControlSpec done = Spec(ControlKind::Button, "Thanks, I'm done...", 120, 4560, 2055, 375);
    done.parent = infoPanel;
    infoDoneButton = tk.AddControl(window, done, OnClick(ev.infoDone));
    ControlSpec readme = Spec(ControlKind::Button, "View Readme File", 120, 4920, 2055, 375);
    readme.parent = infoPanel;
    readmeButton = tk.AddControl(window, readme, OnClick(ev.readme));

    exitAfterLaunch = tk.AddControl(
        window, Spec(ControlKind::CheckBox, "&Exit when any button clicked", 120, 2520, 2295, 375),
        OnClick(ev.exitFlagClicked));

    menuNameLabel = tk.AddControl(window, Label("INI File Name", 120, 4800, 1095), {});
    ControlSpec useDefault = Spec(ControlKind::CheckBox, "Default", 1560, 4800, 855, 255);
    useDefault.textLeft = true;
    useDefaultName = tk.AddControl(window, useDefault, OnClick(ev.useDefaultNameClicked));

    ControlEvents menuName;
    menuName.onTextIn = ev.menuNameTextIn;
    menuNameBox =
        tk.AddControl(window, Spec(ControlKind::TextBox, kDefaultMenuName, 120, 5040, 2295, 285), menuName);

    captionLabel = tk.AddControl(window, Label("Form Caption", 120, 1920, 1815), {});
    captionBox =
        tk.AddControl(window, Spec(ControlKind::TextBox, "Lorvane", 120, 2160, 2295, 285), OnChange(ev.captionChanged));
}

void SettingsForm::ShowInfoPanel(Toolkit& tk, bool shown) const {
    // What comes into sight first, so the focus never passes through what goes.
    if (shown) tk.SetVisible(infoPanel, true);
    for (ControlId c : {buttonCountLabel, buttonCountShown, buttonCountScroll, gapLabel, gapShown, gapScroll,
                        logoNameLabel, moreInfoLink, logoNameBox, logoBrowseButton, captionLabel, captionBox,
                        exitAfterLaunch, menuNameLabel, useDefaultName, menuNameBox, saveButton, exitButton})
        tk.SetVisible(c, !shown);
    if (!shown) tk.SetVisible(infoPanel, false);
}

// Given once the windows are on the screen: a tip shows only when the pointer
// rests, and its tip control would only delay the windows.
void SettingsForm::ShowTips(Toolkit& tk) const {
    tk.SetToolTip(moreInfoLink, "The information panel (F1)\r\nF6 moves between this window and the preview");
    tk.SetToolTip(logoBrowseButton, "Pick the logo bitmap from the menu's folder");
}

void SettingsForm::ShowValue(Toolkit& tk, ControlId scroll, ControlId shown) const {
    tk.SetText(shown, std::to_string(tk.GetValue(scroll)));
}

int SettingsForm::ButtonCount(const Toolkit& tk) const {
    const auto n = ParseFloor(tk.GetText(buttonCountShown));
    return std::clamp(n ? *n : tk.GetValue(buttonCountScroll), 1, kMaxButtons);
}

int SettingsForm::Gap(const Toolkit& tk) const {
    const auto g = ParseFloor(tk.GetText(gapShown));
    return g ? *g : tk.GetValue(gapScroll);
}

}  // namespace lorv
