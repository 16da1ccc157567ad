// The two windows as they are created, before the start-up moves anything.
#include "editor_fixture.h"

namespace lorv {
namespace {

class EditorForms : public EditorTest {
protected:
    EditorForms() { Start(); }
    const ControlSpec& SpecOf(ControlId c) const { return tk.ControlAt(c).spec; }
};

TEST_F(EditorForms, SettingsWindow) {
    const auto& w = tk.WindowAt(form().window).spec;
    EXPECT_EQ(w.caption, "Lorvane Programmer");
    EXPECT_EQ(w.border, Border::FixedSingle);
    EXPECT_TRUE(w.minimizeBox);
    EXPECT_EQ(w.clientWidth, 2535);
    EXPECT_EQ(w.clientHeight, 6015);
    EXPECT_EQ(w.icon, 1);
    EXPECT_EQ(tk.GetClientRect(form().window), (Rect{0, 0, 2535, 6015}));
}

TEST_F(EditorForms, SettingsControlsAsDesigned) {
    struct Row { ControlId id; ControlKind kind; const char* text; Rect at; };
    const auto& f = form();
    using K = ControlKind;
    const Row rows[] = {
        {f.buttonCountLabel, K::Label, "No of Buttons", {120, 120, 1815, 255}},
        {f.buttonCountShown, K::Label, "1", {1920, 120, 495, 255}},
        {f.buttonCountScroll, K::HScrollBar, "", {120, 360, 2295, 255}},
        {f.gapLabel, K::Label, "Gap between Buttons", {120, 720, 1815, 255}},
        {f.gapShown, K::Label, "0", {1920, 720, 495, 255}},
        {f.gapScroll, K::HScrollBar, "", {120, 960, 2295, 255}},
        {f.logoNameLabel, K::Label, "Bitmap to be used*", {120, 1320, 1815, 255}},
        {f.moreInfoLink, K::Label, "More Info", {1680, 1320, 735, 255}},
        {f.logoNameBox, K::TextBox, "logo.bmp", {120, 1560, 2295, 285}},
        {f.captionLabel, K::Label, "Form Caption", {120, 1920, 1815, 255}},
        {f.captionBox, K::TextBox, "Lorvane", {120, 2160, 2295, 285}},
        {f.exitAfterLaunch, K::CheckBox, "&Exit when any button clicked", {120, 2520, 2295, 375}},
        {f.menuNameLabel, K::Label, "INI File Name", {120, 4800, 1095, 255}},
        {f.useDefaultName, K::CheckBox, "Default", {1560, 4800, 855, 255}},
        {f.menuNameBox, K::TextBox, "Lorvane.ini", {120, 5040, 2295, 285}},
        {f.saveButton, K::DefaultButton, "&Save", {120, 5520, 1095, 375}},
        {f.exitButton, K::Button, "E&XIT", {1320, 5520, 1095, 375}},
        {f.infoPanel, K::Frame, "Information", {2760, 120, 2295, 5775}},
        {f.infoText, K::TextBox, kInformationText, {120, 240, 2055, 4215}},
        {f.infoDoneButton, K::Button, "Thanks, I'm done...", {120, 4560, 2055, 375}},
        {f.readmeButton, K::Button, "View Readme File", {120, 4920, 2055, 375}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const ControlSpec& s = SpecOf(r.id);
        EXPECT_EQ(tk.ControlAt(r.id).window, form().window);
        EXPECT_EQ(s.kind, r.kind);
        EXPECT_EQ(s.text, r.text);
        EXPECT_EQ(s.at, r.at);
        const bool inFrame = r.id == f.infoText || r.id == f.infoDoneButton || r.id == f.readmeButton;
        EXPECT_EQ(s.parent, inFrame ? f.infoPanel : 0);
        EXPECT_EQ(s.visible, r.id != f.infoPanel);
    }
}

TEST_F(EditorForms, SettingsControlDetails) {
    const auto& f = form();
    EXPECT_EQ(SpecOf(f.buttonCountShown).align, Align::Right);
    EXPECT_EQ(SpecOf(f.gapShown).align, Align::Right);

    const ControlSpec& more = SpecOf(f.moreInfoLink);
    EXPECT_EQ(more.align, Align::Right);
    EXPECT_EQ(more.color, 0x00FF0000u);
    EXPECT_EQ(more.fontName, "MS Sans Serif");
    EXPECT_EQ(more.fontPoints, 8.25);
    EXPECT_TRUE(more.underline);

    const ControlSpec& count = SpecOf(f.buttonCountScroll);
    EXPECT_EQ((std::vector<int>{count.min, count.max, count.smallStep, count.largeStep, count.value}),
              (std::vector<int>{1, 20, 1, 2, 1}));
    const ControlSpec& gap = SpecOf(f.gapScroll);
    EXPECT_EQ((std::vector<int>{gap.min, gap.max, gap.smallStep, gap.largeStep, gap.value}),
              (std::vector<int>{0, 20, 1, 5, 0}));

    for (ControlId one : {f.logoNameBox, f.menuNameBox, f.captionBox}) EXPECT_FALSE(SpecOf(one).multiLine);
    const ControlSpec& info = SpecOf(f.infoText);
    EXPECT_TRUE(info.multiLine && info.vScroll && info.readOnly);
    EXPECT_TRUE(SpecOf(f.useDefaultName).textLeft);
    EXPECT_EQ(SpecOf(f.exitAfterLaunch).value, 0);
    EXPECT_EQ(SpecOf(f.useDefaultName).value, 0);
    EXPECT_TRUE(SpecOf(f.infoPanel).onTop);
}

TEST_F(EditorForms, TabOrderIsCreationOrder) {
    const auto& f = form();
    std::vector<ControlId> stops;
    for (ControlId c : tk.ControlsOf(form().window)) {
        const ControlKind k = SpecOf(c).kind;
        if (k != ControlKind::Label && k != ControlKind::Frame) stops.push_back(c);
    }
    EXPECT_EQ(stops, (std::vector<ControlId>{f.buttonCountScroll, f.gapScroll, f.logoNameBox, f.saveButton, f.exitButton,
                                             f.infoText, f.infoDoneButton, f.readmeButton, f.exitAfterLaunch, f.useDefaultName,
                                             f.menuNameBox, f.captionBox}));
    // The panel's controls need their frame to exist first.
    EXPECT_LT(f.infoPanel, f.infoText);
}

TEST_F(EditorForms, InformationText) {
    const std::vector<std::string> paragraphs = {
        "Buttons with Strikethru Text have no link associated with them. The Strikethru DOES NOT "
        "appear at run time, only here in the INI editor. If they are clicked in Lorvane the "
        "program will exit. You would typically have one button named E&XIT or similar with no "
        "link to function as an exit button. (The & Designates the next character is to be used "
        "as the keyboard shortcut)",
        "You enter the button text, command and button size by clicking on the individual buttons.",
        "The \"Bitmap to be Used\" Field is for the title bitmap (or logo). You have to place all "
        "background bitmaps and INIs in the same directoy as Lorvane, therefore these fields "
        "cannot have path information in them. The program MUST be contained in a subdirectory, "
        "it WILL NOT work from a root directory.",
        "To use Autorun you must have a \"Autorun.inf\" file in the root directory of your CD. The "
        "contents of this file are in the format:",
        "[autorun]\r\nopen=Lorvane\\Lorvane.exe\r\nicon=Lorvane\\Gen_CD.ico",
        "See readme.txt for more information on the program",
        "Click on \"More Info\" to bring this up again.",
    };
    std::string expected;
    for (size_t i = 0; i < paragraphs.size(); ++i)
        expected += paragraphs[i] + (i + 1 < paragraphs.size() ? "\r\n\r\n" : "\r\n");
    EXPECT_EQ(Text(form().infoText), expected);
}

TEST_F(EditorForms, PreviewWindowWithTwentyButtons) {
    const auto& w = tk.WindowAt(preview().window).spec;
    EXPECT_EQ(w.border, Border::FixedToolWindow);
    EXPECT_EQ(w.caption, "");
    EXPECT_FALSE(w.minimizeBox);

    const ControlSpec& pic = SpecOf(preview().logoBox);
    EXPECT_EQ(pic.kind, ControlKind::Picture);
    EXPECT_EQ(pic.at, (Rect{0, 0, 855, 375}));
    const ControlSpec& first = SpecOf(button(0));
    EXPECT_EQ(first.text, "Blank Button");
    EXPECT_EQ(first.at, (Rect{840, 0, 1095, 375}));
    EXPECT_TRUE(first.visible);
    for (int i = 1; i < kMaxButtons; ++i) {
        SCOPED_TRACE(i);
        const ControlSpec& s = SpecOf(button(i));
        EXPECT_EQ(tk.ControlAt(button(i)).window, preview().window);
        EXPECT_EQ(s.kind, ControlKind::Button);
        EXPECT_EQ(s.text, "Blank Button");
        EXPECT_EQ(s.at.width, 1095);
        EXPECT_EQ(s.at.height, 375);
        EXPECT_FALSE(s.visible);
    }
    for (const std::string& height : preview().heights) EXPECT_EQ(height, "25");
}

}  // namespace
}  // namespace lorv
