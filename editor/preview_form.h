#pragma once
// The preview window: the logo box over the column of 20 menu buttons, a copy of
// the launcher's window whose buttons the author presses to edit them.
#include "menu/menu_file.h"
#include "menu/toolkit.h"

#include <array>
#include <functional>
#include <string>

namespace lorv {

struct PreviewForm {
    WindowId window = 0;
    ControlId logoBox = 0;
    std::array<ControlId, kMaxButtons> buttons{};  // top to bottom
    // Each button's height in pixels, as the text the menu file holds.
    std::array<std::string, kMaxButtons> heights;

    // Creates the window hidden with the logo box and all 20 buttons, the first
    // one showing. onButton receives the pressed button's index.
    void Create(Toolkit& tk, WindowEvents events, std::function<void(int)> onButton);
};

}  // namespace lorv
