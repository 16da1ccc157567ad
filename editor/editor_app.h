#pragma once
// The editor: the settings window and the preview window.
//
// The menu lives in one model, Menu(): the windows show it and the author's
// changes go into it; Save writes the model's bytes. The menu-wide boxes the
// author types in reach the model when they are read: at Save.
#include "editor/edited_menu.h"
#include "editor/menu_name.h"
#include "editor/preview_form.h"
#include "editor/settings_form.h"
#include "menu/layout.h"
#include "menu/menu_file.h"
#include "menu/toolkit.h"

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
    const EditedMenu& Menu() const { return menu_; }
    ButtonLinks Links() const { return menu_.Links(); }
    bool Dirty() const { return dirty_; }  // changed since it was read or saved
    bool LogoPending() const { return logoPending_; }
    FrameAllowance Allowance() const { return frameAllowance_; }

private:
    void CreateSettings();
    std::string MenuPathFromCommandLine();
    void TakeSeed();
    void CreatePreview();
    void PlaceSettings();
    void Resize();
    void ReadMenu(const std::string& path);
    void ShowMenu();
    void ShowCaptions();  // the model's captions on all 20 preview buttons once they are made
    void TakeSettings();
    void ShowFirstUseNotice();
    void ShowDamageNotice(const std::string& path);
    void ShowUnreadableNotice();
    bool MayWriteOver(const std::string& target);
    void RefreshPreview();
    void ShowLogo();
    void RelayoutPreview();
    bool LoadLogo();
    void LayOutAndShow();
    bool LogoPresent();
    void LogoChanged();
    void ShowNoLogo(const std::string& why);
    std::string LogoFault();  // why the named logo shows no picture; "" when it shows
    void KeepClearOfSettings();
    void ShowInfoPanel(bool shown);
    void EditButton(int i);
    // The preview button's context menu and its commands (button_commands.cpp).
    void ButtonMenu(int i);
    void MoveButton(int from, int to);
    void InsertButton(int i);
    void DeleteButton(int i);
    void OpenSubMenu(const std::string& link);
    std::string BrowseLink(const std::string& field);
    void BrowseLogo();
    std::string AskLink(const std::string& old);
    std::string AskHeight(const std::string& old);
    void SaveMenu();
    void CheckSavedMenu(const std::string& name);
    std::string SaveName() const;  // the bare name Save writes
    std::string DiscRoot();
    void Exit();
    void Readme();
    std::string WithoutPath(const std::string& in, const char* boxLine);
    std::string InProgramDirectory(const std::string& name) const;

    Toolkit& tk_;
    SettingsForm settings_;
    PreviewForm preview_;
    EditedMenu menu_;
    // What the caption and logo name boxes showed of the model: a box that still
    // shows it leaves the model's value alone (a NUL in it, say).
    std::string captionShown_, logoShown_;
    bool menuRead_ = false;     // the start-up has read the menu: refreshes may run
    // The logo box has yet to get the picture from the file the logo name box names.
    bool logoPending_ = false;
    bool dirty_ = false;
    bool previewPlaced_ = false;  // the preview has been laid out and shown once
    EditorArguments arguments_;
    std::string logoTip_;  // what the logo box's tip says, as last given
    FrameAllowance frameAllowance_ = 0;  // whole twips
    // The menu file the start-up found but could not read, and the system's
    // reason; empty once a Save has written over it.
    std::string unreadMenu_, unreadWhy_;
};

}  // namespace lorv
