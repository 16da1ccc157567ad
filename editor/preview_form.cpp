#include "editor/preview_form.h"

#include "menu/numbers.h"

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
}

LayoutResult PreviewForm::Layout(const Toolkit& tk, const EditedMenu& menu, int count, int gap,
                                 FrameAllowance allowance, LayoutInput& in) const {
    const double ty = tk.TwipsPerPixelY();
    in = LayoutInputFor(tk, tk.GetBounds(logoBox));
    for (int i = 0; i < count; ++i) {
        const auto h = ParseFloor(menu.Height(i));
        // A height that is no number keeps the height the button has.
        in.heights.push_back(h ? *h : TwipsToPixels(tk.GetBounds(buttons[i]).height, ty));
    }
    in.gap = gap;
    in.frameAllowance = allowance;
    return LayoutMenuWindow(in);
}

void PreviewForm::Place(Toolkit& tk, const LayoutResult& r, int count, const ButtonLinks& links,
                        const LayoutInput& in) {
    const LayoutBatch batch(tk, window);
    PlaceFirstButton(tk, r, links);
    for (int i = 1; i < kMaxButtons; ++i) {
        if (i >= count) {
            tk.SetVisible(buttons[i], false);
            continue;
        }
        tk.SetStrikeThrough(buttons[i], links[i].empty());
        const Rect& want = r.buttons[i];
        tk.SetBounds(buttons[i], {tk.GetBounds(buttons[i - 1]).left, want.top, want.width, want.height});
        tk.SetVisible(buttons[i], true);
    }
    Centre(tk, r, in);
}

// The first button takes its size, then the logo its place, then the button its
// place; each later button's left is taken from the one above it.
void PreviewForm::PlaceFirstButton(Toolkit& tk, const LayoutResult& r, const ButtonLinks& links) {
    const ControlId first = buttons[0];
    const Rect logo = tk.GetBounds(logoBox);
    Rect at = tk.GetBounds(first);
    at.width = r.buttons[0].width;
    at.height = r.buttons[0].height;
    tk.SetBounds(first, at);
    tk.SetVisible(first, true);
    tk.SetBounds(logoBox, {r.picture.left, logo.top, logo.width, logo.height});
    at.left = r.buttons[0].left;
    at.top = r.buttons[0].top;
    tk.SetBounds(first, at);
    tk.SetStrikeThrough(first, links[0].empty());
}

// Centred on the size as the window took it.
void PreviewForm::Centre(Toolkit& tk, const LayoutResult& r, const LayoutInput& in) {
    tk.SetWindowSize(window, r.window.width, r.window.height);
    const Rect applied = tk.GetWindowRect(window);
    tk.SetWindowPosition(window, (in.screenWidth - applied.width) / 2, (in.screenHeight - applied.height) / 2);
}

void PreviewForm::HideButtons(Toolkit& tk) {
    for (ControlId b : buttons) tk.SetVisible(b, false);
}

}  // namespace lorv
