// The preview buttons' context menu: edit, move, insert and delete a button,
// open the sub-menu it links to; and Browse for a link or the logo.
#include "editor/editor_app.h"

#include "editor/picked_file.h"
#include "menu/resolve_link.h"

#include <utility>

namespace lorv {
namespace {

enum Item { kEdit, kMoveUp, kMoveDown, kInsert, kDelete, kOpen };

constexpr const char* kNotOnDisc =
    "This file is not in the menu's folder, so it will not be on the disc with the menu.\r\n"
    "The link names it on the drive the menu runs from:\r\n";
constexpr const char* kOtherDrive =
    "This file is not on the menu's drive. The link names it by its full name, which only a\r\n"
    "machine with the same drive and folders will find:\r\n";
constexpr const char* kLogoOutside =
    "The logo must lie in the menu's folder, beside the launcher.\r\n"
    "Copy it into this folder and pick it there:\r\n";
constexpr const char* kCannotStart = "Unable to start another editor for ";

}  // namespace

void EditorApp::ButtonMenu(int i) {
    const int count = settings_.ButtonCount(tk_);
    if (i >= count) return;
    std::vector<MenuItem> items{{"&Edit...", true},
                                {"Move &up", i > 0},
                                {"Move dow&n", i < count - 1},
                                {"&Insert button above", count < kMaxButtons},
                                {"&Delete button", count > 1}};
    const bool subMenu = ResolveLink(links_[i], tk_.ProgramDirectory()).kind == LinkKind::SubMenu;
    if (subMenu) items.push_back({"&Open this menu", true});
    switch (tk_.PopupMenu(preview_.buttons[i], items)) {
    case kEdit: EditButton(i); break;
    case kMoveUp: MoveButton(i, i - 1); break;
    case kMoveDown: MoveButton(i, i + 1); break;
    case kInsert: InsertButton(i); break;
    case kDelete: DeleteButton(i); break;
    case kOpen: OpenSubMenu(links_[i]); break;
    default: break;
    }
}

// Buttons trade caption, link and height; the focus goes along with the moved one.
void EditorApp::MoveButton(int from, int to) {
    const ControlId a = preview_.buttons[from], b = preview_.buttons[to];
    const std::string caption = tk_.GetText(a);
    tk_.SetText(a, tk_.GetText(b));
    tk_.SetText(b, caption);
    std::swap(links_[from], links_[to]);
    std::swap(preview_.heights[from], preview_.heights[to]);
    dirty_ = true;
    RelayoutPreview();
    tk_.SetFocus(b);
}

// Every button from i down moves one place; the last of the 20, hidden below
// the menu's end, makes the room.
void EditorApp::InsertButton(int i) {
    for (int k = kMaxButtons - 1; k > i; --k) {
        tk_.SetText(preview_.buttons[k], tk_.GetText(preview_.buttons[k - 1]));
        links_[k] = links_[k - 1];
        preview_.heights[k] = preview_.heights[k - 1];
    }
    tk_.SetText(preview_.buttons[i], kBlankCaption);
    links_[i].clear();
    preview_.heights[i] = kDefaultHeight;
    dirty_ = true;
    // The scroll bar's change lays the preview out, as moving it does.
    tk_.SetValue(settings_.buttonCountScroll, settings_.ButtonCount(tk_) + 1);
    tk_.SetFocus(preview_.buttons[i]);
}

// The buttons below move up one place; a blank one comes in at the end of the 20.
void EditorApp::DeleteButton(int i) {
    for (int k = i; k < kMaxButtons - 1; ++k) {
        tk_.SetText(preview_.buttons[k], tk_.GetText(preview_.buttons[k + 1]));
        links_[k] = links_[k + 1];
        preview_.heights[k] = preview_.heights[k + 1];
    }
    tk_.SetText(preview_.buttons[kMaxButtons - 1], kBlankCaption);
    links_[kMaxButtons - 1].clear();
    preview_.heights[kMaxButtons - 1] = kDefaultHeight;
    dirty_ = true;
    const int count = settings_.ButtonCount(tk_) - 1;
    tk_.SetValue(settings_.buttonCountScroll, count);
    tk_.SetFocus(preview_.buttons[i < count ? i : count - 1]);
}

// Another editor on the sub-menu's file, which the launcher finds beside itself;
// a file not made yet opens empty, under its name.
void EditorApp::OpenSubMenu(const std::string& link) {
    const std::string path = InProgramDirectory(link);
    if (!tk_.StartProgram(tk_.ProgramFile(), "\"" + path + "\""))
        tk_.ShowMessage(kCannotStart + path, BoxStyle::Plain, kTitle);
}

std::string EditorApp::BrowseLink(const std::string& field) {
    FileChoice choice;
    choice.title = "Choose the file for this button";
    choice.startDirectory = tk_.ProgramDirectory();
    choice.kinds = {{"All files", "*.*"}};
    const std::string picked = tk_.ChooseFile(choice);
    if (picked.empty()) return field;
    const PickedLink link = LinkForPickedFile(picked, tk_.ProgramDirectory());
    if (link.place == PickedPlace::SameDrive)
        tk_.ShowMessage(kNotOnDisc + link.link, BoxStyle::Exclamation, kTitle);
    else if (link.place == PickedPlace::OtherDrive)
        tk_.ShowMessage(kOtherDrive + link.link, BoxStyle::Exclamation, kTitle);
    return link.link;
}

void EditorApp::BrowseLogo() {
    FileChoice choice;
    choice.title = "Choose the logo bitmap";
    choice.startDirectory = tk_.ProgramDirectory();
    choice.kinds = {{"Bitmaps", "*.bmp;*.dib"}, {"All files", "*.*"}};
    const std::string picked = tk_.ChooseFile(choice);
    if (picked.empty()) return;
    const std::string name = NameInFolder(picked, tk_.ProgramDirectory());
    if (name.empty()) {
        tk_.ShowMessage(kLogoOutside + tk_.ProgramDirectory(), BoxStyle::Exclamation, kTitle);
        return;
    }
    // Set from code, past the path filter: the name is the folder's own.
    tk_.SetText(settings_.logoNameBox, name);
}

}  // namespace lorv
