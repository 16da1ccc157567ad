#pragma once
// The modal message box: its look and buttons, and the button the user chose.

#include <string>
#include <vector>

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

// One line of a pop-up menu. "&" marks the item's letter, as in captions.
struct MenuItem {
    std::string text;
    bool enabled = true;
};

// What the Open dialog offers: its title, the folder it starts in, and the
// kinds of file, each a name and its patterns ("*.bmp;*.dib").
struct FileChoice {
    std::string title;
    std::string startDirectory;
    struct Kind {
        std::string name, patterns;
    };
    std::vector<Kind> kinds;
};

}  // namespace lorv
