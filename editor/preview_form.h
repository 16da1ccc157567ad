#pragma once
// The preview window Form1: the logo box over the column of 20 menu buttons, a
// copy of the launcher's window whose buttons the author presses to edit them.
#include "menu/menu_file.h"
#include "menu/toolkit.h"

#include <array>
#include <functional>
#include <string>

namespace lorv {

struct PreviewForm {
    WindowId window = 0;
    ControlId picture = 0;                    // Picture1
    std::array<ControlId, kMaxButtons> buttons{};  // LButton(0..19)
    // The buttons' tags: each button's height in pixels as decimal text.
    std::array<std::string, kMaxButtons> tags;

    // Creates the window hidden with Picture1 and LButton(0), then runs its Load
    // event, which adds LButton(1..19). onButton receives the pressed index.
    void Create(Toolkit& tk, WindowEvents events, std::function<void(int)> onButton);
};

}  // namespace lorv
