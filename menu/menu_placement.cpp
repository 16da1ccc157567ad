#include "menu/menu_placement.h"

namespace lorv {

void PlaceMenuWindow(Toolkit& tk, WindowId window, ControlId logoBox, const std::vector<ControlId>& buttons,
                     const LayoutResult& r, const LayoutInput& in) {
    const LayoutBatch batch(tk, window);
    const Rect logo = tk.GetBounds(logoBox);
    tk.SetBounds(logoBox, {r.picture.left, r.picture.top, logo.width, logo.height});
    // The buttons line up with the logo as the toolkit placed it, whole pixels.
    const Rect placed = tk.GetBounds(logoBox);
    for (size_t i = 0; i < buttons.size() && i < r.buttons.size(); ++i)
        tk.SetBounds(buttons[i], {placed.left, r.buttons[i].top, placed.width, r.buttons[i].height});
    tk.SetWindowSize(window, r.window.width, r.window.height);
    const Rect applied = tk.GetWindowRect(window);
    tk.SetWindowPosition(window, (in.screenWidth - applied.width) / 2, (in.screenHeight - applied.height) / 2);
}

}  // namespace lorv
