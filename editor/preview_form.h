#pragma once
// The preview window: the logo box over the column of 20 menu buttons, a copy of
// the launcher's window whose buttons the author presses to edit them.
#include "editor/edited_menu.h"
#include "menu/layout.h"
#include "menu/menu_file.h"
#include "menu/toolkit.h"

#include <array>
#include <functional>
#include <string>

namespace lorv {

struct PreviewForm {
    WindowId window = 0;
    ControlId logoBox = 0;
    std::array<ControlId, kMaxButtons> buttons{};  // top to bottom

    // Creates the window hidden with the logo box, which takes the logo before
    // the buttons are made under it.
    void Create(Toolkit& tk, WindowEvents events);
    // All 20 buttons from menu, laid out under the logo as it stands, the first
    // count showing. onButton receives the pressed button's index, onMenu that of
    // the button whose context menu is asked for.
    void AddButtons(Toolkit& tk, const EditedMenu& menu, int count, int gap, FrameAllowance allowance,
                    std::function<void(int)> onButton, std::function<void(int)> onMenu);

    // The shared geometry for the first count buttons of menu around the logo
    // as it stands; in receives the layout's inputs.
    LayoutResult Layout(const Toolkit& tk, const EditedMenu& menu, int count, int gap, FrameAllowance allowance,
                        LayoutInput& in) const;
    // Puts the logo, the first count buttons (struck through where links has no
    // link) and the window where r says, centred on the screen in in; hides the rest.
    void Place(Toolkit& tk, const LayoutResult& r, int count, const ButtonLinks& links, const LayoutInput& in);
    // Each of the first count buttons' tip: its link (or what a blank one does) and its height.
    void ShowTips(Toolkit& tk, const EditedMenu& menu, int count);

private:
    static constexpr double kMadeHeight = 375;  // twips: a button's height before the menu gives one
    std::array<std::string, kMaxButtons> tips_;  // as last given to the toolkit
};

}  // namespace lorv
