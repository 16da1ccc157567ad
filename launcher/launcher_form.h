#pragma once
// The launcher's one window, Form1: the logo over a column of menu buttons.
#include "menu/menu_file.h"
#include "menu/toolkit.h"

#include <string>
#include <vector>

namespace lorv {

class LauncherForm {
public:
    explicit LauncherForm(Toolkit& tk);

    // Creates the window, runs its Load event and, unless the program ended there,
    // shows it. The caller then runs the message loop.
    void Start();

    WindowId Window() const { return form_; }
    const std::vector<ControlId>& Buttons() const { return buttons_; }  // LButton(0..ButtNo)
    ControlId Picture() const { return picture_; }

private:
    Toolkit& tk_;
    WindowId form_ = 0;
    ControlId picture_ = 0;
    std::vector<ControlId> buttons_;
};

}  // namespace lorv
