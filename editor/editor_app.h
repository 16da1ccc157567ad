#pragma once
// The editor: the settings window Form2 and the preview window Form1.
//
// The menu lives in the controls, not in a copy: captions on the preview's
// buttons, heights in their tags, links in ButtonLinks, the menu-wide values in
// the settings window's controls. A MenuFile exists only between the reader and
// the controls, or between the controls and the writer.
#include "editor/preview_form.h"
#include "editor/settings_form.h"
#include "menu/menu_file.h"
#include "menu/toolkit.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lorv {

class EditorApp {
public:
    explicit EditorApp(Toolkit& tk);
    // Creates both windows and runs the start-up; the caller then runs the message loop.
    void Start();

    // The title of every box the editor shows without one of its own.
    static constexpr const char* kTitle = "Lorvane Programmer";

    // For the tests and the Win32 layer: what the windows hold.
    const SettingsForm& Settings() const { return settings_; }
    const PreviewForm& Preview() const { return preview_; }
    const ButtonLinks& Links() const { return links_; }
    bool Dirty() const { return dirty_; }
    bool NoImage() const { return noImage_; }
    int FormOffS() const { return formOffS_; }

private:
    void PlaceSettings();
    void Resize();
    void CloseBox();
    void ReadMenu(const std::string& path);
    void ShowFirstUseNotice();
    void RefreshPreview();
    void RelayoutPreview();
    void LoadLogo();
    void LayOut();
    void HideAll();
    bool LogoPresent();
    void LogoChanged();
    void EditButton(int i);
    std::string AskLink(const std::string& old);
    std::string AskHeight(const std::string& old);
    void SaveMenu();
    std::string MenuBytes(const std::string& text) const;
    void Exit();
    void Readme();
    bool PathFilter(char c, const char* boxLine);
    int ButtonCount() const;
    int Gap() const;
    std::string InProgramDirectory(const std::string& name) const;

    Toolkit& tk_;
    SettingsForm settings_;
    PreviewForm preview_;
    ButtonLinks links_;
    std::string reserved1_, reserved2_;  // lines 5 and 6, written back as read
    struct MenuAsRead {
        TextEncoding encoding;
        std::string bytes;
        std::string text;
    };
    std::optional<MenuAsRead> asRead_;  // the file read at start-up, if any
    bool loadIni_ = false;
    bool noImage_ = false;
    bool dirty_ = false;
    bool previewPlaced_ = false;  // the preview has been laid out and shown once
    std::int16_t formOffS_ = 0;
};

}  // namespace lorv
