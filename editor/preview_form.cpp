#include "editor/preview_form.h"

namespace lorv {

void PreviewForm::Create(Toolkit& tk, WindowEvents events, std::function<void(int)> onButton) {
    WindowSpec ws;
    ws.border = Border::FixedToolWindow;
    // Room for the logo box and the first button; every refresh resizes the window anyway.
    ws.clientWidth = 1935;
    ws.clientHeight = 375;
    window = tk.NewWindow(ws, std::move(events));
    if (!window) return;

    ControlSpec logo;
    logo.kind = ControlKind::Picture;
    logo.at = {0, 0, 855, 375};
    logoBox = tk.AddControl(window, logo, {});

    ControlSpec button;
    button.kind = ControlKind::Button;
    button.text = kBlankCaption;
    button.at = {840, 0, 1095, 375};
    for (int i = 0; i < kMaxButtons; ++i) {
        buttons[i] = tk.AddControl(window, button, OnClick([onButton, i] { onButton(i); }));
        // The others wait hidden, with the first one's caption and size.
        button.text = tk.GetText(buttons[0]);
        button.at = tk.GetBounds(buttons[0]);
        button.visible = false;
    }
    heights.fill(kDefaultHeight);
}

}  // namespace lorv
