#pragma once
// The settings window: one narrow column of menu-wide settings, Save and EXIT,
// and the information panel that lies over the column when shown.
#include "menu/launcher_rules.h"
#include "menu/toolkit.h"

#include <functional>
#include <string>

namespace lorv {

// What the editor does on the window's events; the form only wires them up.
struct SettingsEvents {
    std::function<void()> onResize, onCloseBox, onScaleChanged, nextPane, help;
    std::function<void()> countChanged, gapChanged, logoChanged, captionChanged, exitFlagClicked;
    std::function<void()> save, exit, useDefaultNameClicked;
    std::function<void()> moreInfo, infoDone, readme, browseLogo;
    // Text coming into the box (typed, pasted, set by another program); returns what goes in.
    std::function<std::string(const std::string&)> logoTextIn, menuNameTextIn;
};

struct SettingsForm {
    static constexpr double kClientWidth = 2535, kClientHeight = 6015;
    // The frame allowance is measured from this height in the design, 135 twips
    // below the client area; nothing is drawn there.
    static constexpr double kAllowanceReference = 6150;
    static constexpr double kInfoPanelLeft = 120;  // where the start-up moves the panel

    WindowId window = 0;
    ControlId buttonCountLabel = 0, buttonCountShown = 0, buttonCountScroll = 0;
    ControlId gapLabel = 0, gapShown = 0, gapScroll = 0;
    ControlId logoNameLabel = 0, moreInfoLink = 0, logoNameBox = 0, logoBrowseButton = 0;
    ControlId captionLabel = 0, captionBox = 0;
    ControlId exitAfterLaunch = 0;
    ControlId menuNameLabel = 0, useDefaultName = 0, menuNameBox = 0;
    ControlId saveButton = 0, exitButton = 0;
    ControlId infoPanel = 0, infoText = 0, infoDoneButton = 0, readmeButton = 0;

    void Create(Toolkit& tk, const SettingsEvents& events);

    // The information panel over the column, or the column again. The controls
    // it covers go out of sight meanwhile, so no key reaches them.
    void ShowInfoPanel(Toolkit& tk, bool shown) const;

    // The scroll bar's value, written beside it.
    void ShowTips(Toolkit& tk) const;
    void ShowValue(Toolkit& tk, ControlId scroll, ControlId shown) const;
    // As the labels beside the scroll bars show them, which a change has already set.
    int ButtonCount(const Toolkit& tk) const;  // 1 to kMaxButtons
    int Gap(const Toolkit& tk) const;
};

// The menu file the editor reads and saves unless told another.
inline constexpr const char* kDefaultMenuName = kEditorMenuName;

// The text of the information panel.
extern const char* const kInformationText;

}  // namespace lorv
