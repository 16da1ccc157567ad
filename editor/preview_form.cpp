#include "editor/preview_form.h"

#include "menu/menu_placement.h"
#include "menu/numbers.h"

#include <vector>

namespace lorv {
namespace {

// The one way back by keyboard, said where the author looks.
constexpr const char* kSettingsKeyTip = "\r\nF6: to the settings window";

}  // namespace

void PreviewForm::Create(Toolkit& tk, WindowEvents events, std::function<void(int)> onButton,
                         std::function<void(int)> onMenu) {
    WindowSpec ws;
    ws.border = Border::FixedToolWindow;
    ws.menuKeys = true;  // the launcher's keys, without its Esc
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
        ControlEvents ev = OnClick([onButton, i] { onButton(i); });
        ev.onContextMenu = [onMenu, i] { onMenu(i); };
        buttons[i] = tk.AddControl(window, button, std::move(ev));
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
    const std::vector<ControlId> shown(buttons.begin(), buttons.begin() + count);
    PlaceMenuWindow(tk, window, logoBox, shown, r, in);
    for (int i = 0; i < kMaxButtons; ++i) {
        if (i >= count) {
            tk.SetVisible(buttons[i], false);
            continue;
        }
        tk.SetStrikeThrough(buttons[i], links[i].empty());
        tk.SetVisible(buttons[i], true);
    }
}

void PreviewForm::ShowTips(Toolkit& tk, const EditedMenu& menu, int count) {
    for (int i = 0; i < count; ++i) {
        const MenuButton b = menu.Button(i);
        const std::string tip = (b.link.empty() ? std::string("(blank: ends the menu)") : TextForControl(b.link)) +
                                "\r\nHeight: " + TextForControl(b.height) + " pixels" + kSettingsKeyTip;
        // Only what changed goes to the toolkit: a layout runs at every edit.
        if (tip == tips_[i]) continue;
        tk.SetToolTip(buttons[i], tip);
        tips_[i] = tip;
    }
}

void PreviewForm::HideButtons(Toolkit& tk) {
    for (ControlId b : buttons) tk.SetVisible(b, false);
}

}  // namespace lorv
