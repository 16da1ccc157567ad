#pragma once
// The modal message box: its look and buttons, and the button the user chose.

namespace lorv {

enum class BoxStyle {
    Plain,          // OK only, no icon
    Stop,           // OK, stop icon
    Question,       // OK, question icon
    YesNoQuestion,  // Yes and No, question icon
    Exclamation,    // OK, exclamation icon
    Information,    // OK, information icon
};

enum class Answer { Ok, Yes, No };

}  // namespace lorv
