// The modal message box.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

namespace lorv {
namespace {

UINT BoxStyleFlags(BoxStyle style) {
    switch (style) {
    case BoxStyle::Plain: return MB_OK;
    case BoxStyle::Stop: return MB_OK | MB_ICONSTOP;
    case BoxStyle::Question: return MB_OK | MB_ICONQUESTION;
    case BoxStyle::YesNoQuestion: return MB_YESNO | MB_ICONQUESTION;
    case BoxStyle::Exclamation: return MB_OK | MB_ICONEXCLAMATION;
    case BoxStyle::Information: return MB_OK | MB_ICONINFORMATION;
    }
    return MB_OK;
}

}  // namespace

Answer Win32Toolkit::ShowMessage(const std::string& text, BoxStyle style, const std::string& title) {
    // No owner and task-modal: every window of the program is disabled while it is up.
    const std::string& shown = title.empty() ? programTitle_ : title;
    HWND active = GetActiveWindow();
    const int answer = MessageBoxW(nullptr, win::Wide(text).c_str(), win::Wide(shown).c_str(),
                                   BoxStyleFlags(style) | MB_TASKMODAL);
    // An ownerless box gives the activation to no one when it closes; hand it
    // back, so the focused control takes keys again.
    if (WindowOfHwnd(active) && IsWindow(active) && ::IsWindowVisible(active) && GetActiveWindow() != active)
        SetActiveWindow(active);
    return answer == IDYES ? Answer::Yes : answer == IDNO ? Answer::No : Answer::Ok;
}

}  // namespace lorv
