#pragma once
// The keyboard's way through a window, the same in every toolkit. The tab
// stops are the shown, enabled controls that take the focus, in creation order.
#include "menu/toolkit_windows.h"

#include <algorithm>
#include <vector>

namespace lorv {

// Where Tab (or Shift+Tab) goes from focused; from outside the stops, to the
// first (or last). 0 when there is no stop.
inline ControlId NextTabStop(const std::vector<ControlId>& stops, ControlId focused, bool backwards) {
    if (stops.empty()) return 0;
    const auto at = std::find(stops.begin(), stops.end(), focused);
    if (at == stops.end()) return backwards ? stops.back() : stops.front();
    const size_t i = static_cast<size_t>(at - stops.begin());
    return stops[backwards ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size()];
}

// The first stop created after id, as when id is tabbed past; ids grow with
// creation. Past the last stop: the first when wrapping, else 0.
inline ControlId StopAfter(const std::vector<ControlId>& stops, ControlId id, bool wrap) {
    const auto next = std::find_if(stops.begin(), stops.end(), [&](ControlId s) { return s > id; });
    if (next != stops.end()) return *next;
    return wrap && !stops.empty() ? stops.front() : 0;
}

// The keys that move the focus in a menu window (WindowSpec::menuKeys).
enum class MenuKey { Up, Down, Home, End };

// Where a menu key takes the focus among the window's shown, enabled push
// buttons, top to bottom. Up and Down go round from the last to the first, as in
// the menus of Windows itself; from outside the buttons Down goes to the first
// and Up to the last. 0 when there is no button.
inline ControlId MenuKeyTarget(const std::vector<ControlId>& buttons, ControlId focused, MenuKey key) {
    if (buttons.empty()) return 0;
    switch (key) {
    case MenuKey::Home: return buttons.front();
    case MenuKey::End: return buttons.back();
    case MenuKey::Up: return NextTabStop(buttons, focused, true);
    case MenuKey::Down: break;
    }
    return NextTabStop(buttons, focused, false);
}

}  // namespace lorv
