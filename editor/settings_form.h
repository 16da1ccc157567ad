#pragma once
// The settings window Form2: one narrow column of menu-wide settings, Save and
// EXIT, and the Information panel that lies over the column when shown.
#include "menu/toolkit.h"

#include <array>
#include <functional>
#include <string>

namespace lorv {

// What the editor does on the window's events; the form only wires them up.
struct SettingsEvents {
    std::function<void()> onResize, onCloseBox, onScaleChanged;
    std::function<void()> countChanged, gapChanged, logoChanged;  // HScroll1, HScroll2, Text1
    std::function<void()> save, exit, defaultClicked;             // Command2, Command1, Check2
    std::function<void()> moreInfo, infoDone, readme;             // Label8, Command4, Command6
    std::function<bool(char)> logoKey, fileKey;                   // KeyPress of Text1, Text5
};

struct SettingsForm {
    static constexpr double kClientWidth = 2535, kClientHeight = 6015;
    // Y1 of Line1, the invisible line below the client area that FormOffS is
    // measured from. It is no control: only this number of it is ever used.
    static constexpr double kLine1Y1 = 6150;
    static constexpr double kFrameLeftInWindow = 120;  // where the start-up moves Frame4

    WindowId window = 0;
    ControlId label1 = 0, label2 = 0, hscroll1 = 0;
    ControlId label3 = 0, label4 = 0, hscroll2 = 0;
    std::array<ControlId, 2> label7{};  // "Bitmap to be used*", "Form Caption"
    ControlId label8 = 0, text1 = 0, text6 = 0, check1 = 0;
    ControlId label13 = 0, check2 = 0, text5 = 0;
    ControlId command2 = 0, command1 = 0;
    ControlId frame4 = 0, text4 = 0, command4 = 0, command6 = 0;

    void Create(Toolkit& tk, const SettingsEvents& events);
};

// The text of the Information panel (Text4).
extern const char* const kInformationText;

}  // namespace lorv
