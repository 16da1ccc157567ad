// The modal message box.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

namespace lorv {

int Win32Toolkit::ShowMessage(const std::string& text, int style, const std::string& title) {
    // No owner and task-modal: every window of the program is disabled while it is up.
    const std::string& shown = title.empty() ? programTitle_ : title;
    HWND active = GetActiveWindow();
    const int answer = MessageBoxW(nullptr, win::Wide(text).c_str(), win::Wide(shown).c_str(),
                                   static_cast<UINT>(style) | MB_TASKMODAL);
    // An ownerless box gives the activation to no one when it closes; hand it
    // back, so the focused control takes keys again.
    if (WindowOfHwnd(active) && IsWindow(active) && ::IsWindowVisible(active) && GetActiveWindow() != active)
        SetActiveWindow(active);
    ThrowPending();  // from a handler that ran while the box was up
    return answer;
}

}  // namespace lorv
