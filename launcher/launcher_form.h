#pragma once
// The launcher's one window: the logo over a column of menu buttons. Start()
// reads the menu beside the program and shows the window; a button's click
// opens its link, switches to a sub-menu file or ends the program. What each
// step does is the folder model's answer (menu_folder.h); the form shows it and
// does it. The menu lives in the controls and in the state below; there is no
// other copy.
#include "menu/layout.h"
#include "menu/menu_file.h"
#include "menu/menu_folder.h"
#include "menu/menu_reader.h"
#include "menu/toolkit.h"

#include <string>
#include <vector>

namespace lorv {

struct LauncherState {
    FrameAllowance frameAllowance = 0;  // measured once at start-up
    std::string programFolder;          // the program directory and "\"
    double buttonGap = 0;               // between neighbouring buttons, twips
    bool exitAfterLaunch = false;       // the menu's exit line reads as 1
    int buttonCount = 0;
    std::string subMenuPath;            // full name of the sub-menu switched to last
    std::string logoPath;               // logo file as tested and loaded
    std::string lastLink;               // link of the button pressed last
    ButtonLinks links{};
};

class LauncherForm {
public:
    explicit LauncherForm(Toolkit& tk);
    LauncherForm(const LauncherForm&) = delete;
    LauncherForm& operator=(const LauncherForm&) = delete;

    // Creates the window, reads the menu into it and, unless the program ended
    // there, shows it. The caller then runs the message loop.
    void Start();

    // Loads the sub-menu file that link names, in the program directory.
    void SwitchMenu(const std::string& link);

    WindowId Window() const { return window_; }
    const std::vector<ControlId>& Buttons() const { return buttons_; }  // top to bottom
    ControlId LogoBox() const { return logoBox_; }
    const LauncherState& State() const { return s_; }

private:
    bool ShowStartUpMenu();
    void Say(const Said& said);
    void MeasureFrameAllowance();
    void ApplyMenu(const LauncherMenu& menu);
    // The layout's input and what it made of it.
    struct Column {
        LayoutInput in;
        LayoutResult placed;
    };
    Column ColumnFor(const LauncherMenu& menu) const;
    Column AddButtons(const LauncherMenu& menu);
    PictureLoader Loader();
    void KeepLogo(const LogoFound& logo, const std::vector<std::string>& search);
    void Layout();
    void Place(const Column& column);
    void Click(int index);
    void Resize();

    Toolkit& tk_;
    WindowId window_ = 0;
    ControlId logoBox_ = 0;
    std::vector<ControlId> buttons_;
    LauncherState s_;
};

}  // namespace lorv
