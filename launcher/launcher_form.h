#pragma once
// The launcher's one window, Form1: the logo over a column of menu buttons.
// Start() runs the Load event; a button's click opens its link, switches to a
// sub-menu file or ends the program. The menu lives in the controls and in the
// form-level state below; there is no other copy.
#include "menu/menu_file.h"
#include "menu/menu_reader.h"
#include "menu/toolkit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lorv {

// The form-level variables, named as the rest of the code base knows them.
struct LauncherState {
    float FormOffS = 0;           // frame allowance, twips; measured once at start-up
    std::string DriveLoc;         // program directory and "\"
    double ButtonGap = 0;         // gap between buttons, twips
    std::string ExitIt;           // exit flag line as read; "1" ends after a launch
    std::int16_t ButtNo = 0;      // index of the last button
    std::string NewINI;           // sub-menu: the link, then its full name
    std::string NewLogo;          // logo file as tested and loaded
    std::string ActionStr;        // link of the button pressed last
    lorv::ButtonLinks ButtonLinks{};
};

class LauncherForm {
public:
    explicit LauncherForm(Toolkit& tk);
    LauncherForm(const LauncherForm&) = delete;
    LauncherForm& operator=(const LauncherForm&) = delete;

    // Creates the window, runs its Load event and, unless the program ended there,
    // shows it. The caller then runs the message loop.
    void Start();

    // Loads the sub-menu file named by State().NewINI into the window.
    void SwitchMenu();

    WindowId Window() const { return form_; }
    const std::vector<ControlId>& Buttons() const { return buttons_; }  // LButton(0..ButtNo)
    ControlId Picture() const { return picture_; }
    const LauncherState& State() const { return s_; }

private:
    enum class Read { Ok, Missing, Failed, Ended };

    bool Load();
    Read ReadMenu(const std::string& path, LauncherMenu& menu);
    void ApplyMenu(const LauncherMenu& menu);
    void AddButtons(const LauncherMenu& menu);
    bool LoadStartUpLogo();
    void Layout();
    void Click(int index);
    void Resize();
    bool Present(const std::string& name);
    void ShowDamage(const std::string& path, const LauncherReadResult& result);

    Toolkit& tk_;
    WindowId form_ = 0;
    ControlId picture_ = 0;
    std::vector<ControlId> buttons_;
    LauncherState s_;
};

}  // namespace lorv
