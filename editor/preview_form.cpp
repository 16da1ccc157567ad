#include "editor/preview_form.h"

#include "menu/menu_placement.h"
#include "menu/numbers.h"

#include <vector>

namespace lorv {
namespace {

// The one way back by keyboard, said where the author looks.
constexpr const char* kSettingsKeyTip = "\r\nF6: to the settings window";

}  // namespace

void PreviewForm::Create(Toolkit& tk, WindowEvents events) {
    WindowSpec ws;
    ws.border = Border::FixedToolWindow;
    ws.menuKeys = true;  // the launcher's keys, without its Esc
    // Room for the logo box and the first button; the layout sizes the window anyway.
    ws.clientWidth = 1935;
    ws.clientHeight = 375;
    window = tk.NewWindow(ws, std::move(events));
    if (!window) return;

    ControlSpec logo;
    logo.kind = ControlKind::Picture;
    logo.at = {0, 0, 855, 375};
    logoBox = tk.AddControl(window, logo, {});
}

// Each button is made as it will show: its caption, its place under the logo,
// struck through when it has no link. Those past count wait hidden where a
// longer column would put them.
void PreviewForm::AddButtons(Toolkit& tk, const EditedMenu& menu, int count, int gap, FrameAllowance allowance,
                             std::function<void(int)> onButton, std::function<void(int)> onMenu) {
    LayoutInput in;
    const LayoutResult column = Layout(tk, menu, kMaxButtons, gap, allowance, in);
    const ButtonLinks links = menu.Links();
    for (int i = 0; i < kMaxButtons; ++i) {
        ControlSpec button;
        button.kind = ControlKind::Button;
        button.text = TextForControl(menu.Button(i).caption);
        button.at = {column.picture.left, column.buttons[i].top, in.pictureWidth, column.buttons[i].height};
        button.visible = i < count;
        ControlEvents ev = OnClick([onButton, i] { onButton(i); });
        ev.onContextMenu = [onMenu, i] { onMenu(i); };
        buttons[i] = tk.AddControl(window, button, std::move(ev));
        if (links[i].empty()) tk.SetStrikeThrough(buttons[i], true);
    }
}

LayoutResult PreviewForm::Layout(const Toolkit& tk, const EditedMenu& menu, int count, int gap,
                                 FrameAllowance allowance, LayoutInput& in) const {
    const double ty = tk.TwipsPerPixelY();
    in = LayoutInputFor(tk, tk.GetBounds(logoBox));
    for (int i = 0; i < count; ++i) {
        const auto h = ParseFloor(menu.Height(i));
        // A height that is no number keeps the height the button has, or is made with.
        const double had = buttons[i] ? tk.GetBounds(buttons[i]).height : kMadeHeight;
        in.heights.push_back(h ? *h : TwipsToPixels(had, ty));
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

}  // namespace lorv
