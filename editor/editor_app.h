#pragma once
// The editor: the settings window Form2 and the preview window Form1.
#include "menu/toolkit.h"

namespace lorv {

class EditorApp {
public:
    explicit EditorApp(Toolkit& tk);
    // Creates both windows and runs the start-up; the caller then runs the message loop.
    void Start();
};

}  // namespace lorv
