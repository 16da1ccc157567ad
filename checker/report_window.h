#pragma once
// The report in a window of its own, for lorvcheck.exe started from Explorer:
// there is no console to read it in, and one made for the program would close
// with it. A read-only text box with the report and a Close button.
#include "menu/toolkit.h"

#include <functional>
#include <string>

namespace lorv::check {

struct ReportWindow {
    WindowId window = 0;
    ControlId text = 0;
    ControlId close = 0;
};

// Creates and shows the window; Close (or Enter) and the close box run onClose,
// which ends the program with the checker's exit status.
ReportWindow ShowReportWindow(Toolkit& tk, const std::string& report, std::function<void()> onClose,
                              const std::string& caption = "lorvcheck");
// Replaces the report the window shows (lorvpack's progress, then its result).
void SetReportText(Toolkit& tk, const ReportWindow& window, const std::string& report);

}  // namespace lorv::check
