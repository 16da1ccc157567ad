#include "editor/preview_form.h"

namespace lorv {

void PreviewForm::Create(Toolkit& tk, WindowEvents events, std::function<void(int)> onButton) {
    WindowSpec ws;
    ws.border = Border::FixedToolWindow;
    // Room for the two design controls; every refresh resizes the window anyway.
    ws.clientWidth = 1935;
    ws.clientHeight = 375;
    window = tk.NewWindow(ws, std::move(events));

    ControlSpec pic;
    pic.kind = ControlKind::Picture;
    pic.at = {0, 0, 855, 375};
    picture = tk.AddControl(window, pic, {});

    auto clickOf = [onButton](int i) {
        ControlEvents e;
        e.onClick = [onButton, i] { onButton(i); };
        return e;
    };
    ControlSpec first;
    first.kind = ControlKind::Button;
    first.text = "Blank Button";
    first.at = {840, 0, 1095, 375};
    buttons[0] = tk.AddControl(window, first, clickOf(0));

    // Load: the other 19 instances start invisible, with the caption and size of
    // instance 0.
    ControlSpec more = first;
    more.text = tk.GetText(buttons[0]);
    more.at = tk.GetBounds(buttons[0]);
    more.visible = false;
    for (int i = 1; i < kMaxButtons; ++i) buttons[i] = tk.AddControl(window, more, clickOf(i));
    tags.fill("25");
}

}  // namespace lorv
