// The two windows as they are created, before the start-up moves anything.
#include "editor_fixture.h"

#include <algorithm>
#include <iterator>

namespace lorv {
namespace {

// Checks the windows and controls the editor creates: their kinds, texts, flags, design positions
// and creation order. The constructor starts the editor once the base fixture has written the flag
// file, so each test begins with a running editor, no menu file and no first-use notice. Tests
// then read two sources: the spec, which holds what a control was created with, and live calls
// such as GetBounds, which give where it stands after start-up. The order of ControlsOf matters as
// well, since the tab order is read from it.
class EditorForms : public EditorTest {
protected:
    EditorForms() { Start(); }
    // The spec does not follow later moves. The first preview button still has its design left of
    // 840 twips here, while start-up has already put it at 15.
    const ControlSpec& SpecOf(ControlId c) const { return tk.ControlAt(c).spec; }
};

TEST_F(EditorForms, SettingsWindow) {
    const auto& w = tk.WindowAt(form().window).spec;
    EXPECT_EQ(w.caption, "Lorvane Programmer");
    EXPECT_EQ(w.border, Border::FixedSingle);
    EXPECT_TRUE(w.minimizeBox);
    // Sizes are in twips, 15 to the pixel, so the client area is 169 x 401 pixels. Adding the 6 x
    // 25 pixel frame gives the 175 x 426 window that the start-up tests expect.
    EXPECT_EQ(w.clientWidth, 2535);
    EXPECT_EQ(w.clientHeight, 6015);
    EXPECT_EQ(w.icon, 1);
    EXPECT_EQ(tk.GetClientRect(form().window), (Rect{0, 0, 2535, 6015}));
}

// What each control is and says; where they stand is checked by the properties below.
TEST_F(EditorForms, SettingsControlsAsDesigned) {
    struct Row { ControlId id; ControlKind kind; const char* text; };
    const auto& f = form();
    using K = ControlKind;
    const Row rows[] = {
        {f.buttonCountLabel, K::Label, "No of Buttons"},
        {f.buttonCountShown, K::Label, "1"},
        {f.buttonCountScroll, K::HScrollBar, ""},
        {f.gapLabel, K::Label, "Gap between Buttons"},
        {f.gapShown, K::Label, "0"},
        {f.gapScroll, K::HScrollBar, ""},
        {f.logoNameLabel, K::Label, "Bitmap to be used*"},
        {f.moreInfoLink, K::Label, "More Info"},
        {f.logoNameBox, K::TextBox, "logo.bmp"},
        {f.logoBrowseButton, K::Button, "&Browse..."},
        {f.captionLabel, K::Label, "Form Caption"},
        {f.captionBox, K::TextBox, "Lorvane"},
        {f.exitAfterLaunch, K::CheckBox, "&Exit when any button clicked"},
        {f.menuNameLabel, K::Label, "INI File Name"},
        {f.useDefaultName, K::CheckBox, "Default"},
        {f.menuNameBox, K::TextBox, "Lorvane.ini"},
        {f.saveButton, K::DefaultButton, "&Save"},
        {f.exitButton, K::Button, "E&XIT"},
        {f.infoPanel, K::Frame, "Information"},
        {f.infoText, K::TextBox, kInformationText},
        {f.infoDoneButton, K::Button, "Thanks, I'm done..."},
        {f.readmeButton, K::Button, "View Readme File"},
    };
    EXPECT_EQ(tk.ControlsOf(f.window).size(), std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const ControlSpec& s = SpecOf(r.id);
        EXPECT_EQ(tk.ControlAt(r.id).window, form().window);
        EXPECT_EQ(s.kind, r.kind);
        EXPECT_EQ(s.text, r.text);
        const bool inPanel = r.id == f.infoText || r.id == f.infoDoneButton || r.id == f.readmeButton;
        EXPECT_EQ(s.parent, inPanel ? f.infoPanel : 0);
        EXPECT_EQ(s.visible, r.id != f.infoPanel);
    }
}

// Every control lies inside the client area, and one inside the panel inside the panel.
TEST_F(EditorForms, SettingsControlsLieInsideTheirParent) {
    const Rect client = tk.GetClientRect(form().window);
    for (ControlId c : tk.ControlsOf(form().window)) {
        SCOPED_TRACE(SpecOf(c).text);
        // A child's bounds count from its parent's corner, so only the width and height of the
        // room matter below. The panel itself is measured against the client area: at 120 with
        // width 2295 it ends at 2415, within 2535.
        const Rect room = SpecOf(c).parent ? tk.GetBounds(SpecOf(c).parent) : client;
        const Rect at = tk.GetBounds(c);
        EXPECT_GE(at.left, 0);
        EXPECT_GE(at.top, 0);
        EXPECT_LE(at.left + at.width, room.width);
        EXPECT_LE(at.top + at.height, room.height);
    }
}

// Controls that take input never lie over one another: at most one pixel row,
// where the design's rows touch. Labels may reach under their neighbours; the
// information panel lies over the whole column when it is shown.
TEST_F(EditorForms, InputControlsDoNotCoverOneAnother) {
    std::vector<ControlId> inputs;
    for (ControlId c : tk.ControlsOf(form().window)) {
        const ControlSpec& s = SpecOf(c);
        if (s.kind != ControlKind::Label && s.kind != ControlKind::Frame && s.parent == 0) inputs.push_back(c);
    }
    EXPECT_EQ(inputs.size(), 10u);
    for (size_t i = 0; i < inputs.size(); ++i)
        for (size_t j = i + 1; j < inputs.size(); ++j) {
            const Rect a = Px(tk.GetBounds(inputs[i])), b = Px(tk.GetBounds(inputs[j]));
            const double across = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
            const double down = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
            SCOPED_TRACE(SpecOf(inputs[i]).text + " / " + SpecOf(inputs[j]).text);
            EXPECT_TRUE(across <= 0 || down <= 1);
        }
}

TEST_F(EditorForms, SettingsControlDetails) {
    const auto& f = form();
    EXPECT_EQ(SpecOf(f.buttonCountShown).align, Align::Right);
    EXPECT_EQ(SpecOf(f.gapShown).align, Align::Right);

    const ControlSpec& more = SpecOf(f.moreInfoLink);
    EXPECT_EQ(more.align, Align::Right);
    // Blue is the high byte of the three, as in a Windows COLORREF. The first-use notice calls
    // this link "the blue text", so the colour and that message belong together.
    EXPECT_EQ(more.color, 0x00FF0000u);
    EXPECT_EQ(more.fontName, "MS Sans Serif");
    EXPECT_EQ(more.fontPoints, 8.25);
    EXPECT_TRUE(more.underline);

    const ControlSpec& count = SpecOf(f.buttonCountScroll);
    // The maximum equals the number of preview buttons, and the minimum of 1 means a menu cannot
    // be scrolled down to no buttons.
    EXPECT_EQ((std::vector<int>{count.min, count.max, count.smallStep, count.largeStep, count.value}),
              (std::vector<int>{1, 20, 1, 2, 1}));
    const ControlSpec& gap = SpecOf(f.gapScroll);
    EXPECT_EQ((std::vector<int>{gap.min, gap.max, gap.smallStep, gap.largeStep, gap.value}),
              (std::vector<int>{0, 20, 1, 5, 0}));

    // The caption and the logo name each fill one line of the menu file, so a line break in either
    // would shift every line after it.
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
    EXPECT_EQ(stops, (std::vector<ControlId>{f.buttonCountScroll, f.gapScroll, f.logoNameBox, f.logoBrowseButton, f.saveButton, f.exitButton,
                                             f.infoText, f.infoDoneButton, f.readmeButton, f.exitAfterLaunch, f.useDefaultName,
                                             f.menuNameBox, f.captionBox}));
    // The panel's controls need their frame to exist first.
    EXPECT_LT(f.infoPanel, f.infoText);
}

// While the panel is open, Tab goes round its own three controls only; F1 opens
// it as "More Info" does, and F6 goes to the preview and back.
TEST_F(EditorForms, KeyboardReachesThePanelThePreviewAndBack) {
    const auto& f = form();
    tk.PressF1(f.window);
    EXPECT_TRUE(tk.IsVisible(f.infoPanel));
    EXPECT_EQ(tk.Focused(), f.infoText);
    std::vector<ControlId> visited;
    for (int i = 0; i < 4; ++i) {
        tk.PressTab(f.window);
        visited.push_back(tk.Focused());
    }
    EXPECT_EQ(visited, (std::vector<ControlId>{f.infoDoneButton, f.readmeButton, f.infoText, f.infoDoneButton}));
    tk.PressAlt(f.window, 's');
    EXPECT_EQ(tk.Content(kMenuPath), "") << "Save lies under the panel";
    tk.PressEnter(f.window);  // Thanks, I'm done...
    EXPECT_FALSE(tk.IsVisible(f.infoPanel));
    EXPECT_TRUE(tk.IsVisible(f.saveButton));
    EXPECT_EQ(tk.Focused(), f.logoNameBox);

    tk.PressF6(f.window);
    EXPECT_EQ(tk.ActiveWindow(), preview().window);
    EXPECT_EQ(tk.Focused(), button(0));
    tk.PressF6(preview().window);
    EXPECT_EQ(tk.Focused(), f.logoNameBox) << "back where it was";
}

// Paragraphs apart by one empty line in CR LF, ending in CR LF; the autorun
// lines exactly as an autorun.inf holds them; and the link's name as the
// settings window shows it.
TEST_F(EditorForms, InformationTextReadsAsParagraphs) {
    const std::string text = Text(form().infoText);
    EXPECT_EQ(text, kInformationText);
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_EQ(text[at - 1], '\r') << "a bare LF at " << at;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // Three breaks in a row would be two empty lines, so paragraphs can be separated by one at
    // most.
    EXPECT_EQ(text.find("\r\n\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\n[autorun]\r\nopen=Lorvane\\Lorvane.exe\r\nicon=Lorvane\\Gen_CD.ico\r\n\r\n"),
              std::string::npos);
    // Renaming the link without editing the information text fails here.
    EXPECT_NE(text.find("\"" + Text(form().moreInfoLink) + "\""), std::string::npos);
}

// Each button is made where it shows under the logo box, with the menu's
// caption: nothing is moved or renamed before the preview first comes up.
TEST_F(EditorForms, PreviewWindowWithTwentyButtons) {
    const auto& w = tk.WindowAt(preview().window).spec;
    EXPECT_EQ(w.border, Border::FixedToolWindow);
    EXPECT_EQ(w.caption, "");
    EXPECT_FALSE(w.minimizeBox);

    const ControlSpec& pic = SpecOf(preview().logoBox);
    EXPECT_EQ(pic.kind, ControlKind::Picture);
    EXPECT_EQ(pic.at, (Rect{0, 0, 855, 375}));
    for (int i = 0; i < kMaxButtons; ++i) {
        SCOPED_TRACE(i);
        const ControlSpec& s = SpecOf(button(i));
        EXPECT_EQ(tk.ControlAt(button(i)).window, preview().window);
        EXPECT_EQ(s.kind, ControlKind::Button);
        EXPECT_EQ(s.text, "Blank Button");
        // One pixel in, the first 4 pixels under the empty box, each 25 pixels high.
        EXPECT_EQ(s.at, (Rect{15, 435.0 + i * 375, 855, 375}));
        EXPECT_EQ(s.visible, i == 0);
        EXPECT_EQ(tk.GetBounds(button(i)), s.at);
    }
    for (int i = 0; i < kMaxButtons; ++i) EXPECT_EQ(app->Menu().Height(i), "25");
}

}  // namespace
}  // namespace lorv
