#pragma once
// Puts a menu window's logo, buttons and frame where the shared geometry says:
// the launcher's window and the editor's preview are placed by this one routine.
#include "menu/layout.h"
#include "menu/toolkit.h"

#include <vector>

namespace lorv {

// The logo keeps its size and goes to r.picture; button i goes under it at
// r.buttons[i]'s top and height, as wide as the logo as applied and at its left;
// the window takes r's size and is centred on the screen of in by the size it
// really took. One layout batch.
void PlaceMenuWindow(Toolkit& tk, WindowId window, ControlId logoBox, const std::vector<ControlId>& buttons,
                     const LayoutResult& r, const LayoutInput& in);

}  // namespace lorv
