// The preview buttons' context menu: edit, move, insert and delete a button,
// open the sub-menu it links to; and Browse for a link or the logo.
#include "editor/editor_app.h"

#include "editor/picked_file.h"
#include "menu/resolve_link.h"

#include <utility>

namespace lorv {
namespace {

enum Item { kEdit, kMoveUp, kMoveDown, kInsert, kDelete, kOpen };

constexpr const char* kOffDisc =
    "This file is not on the disc. The disc's root is the folder that holds autorun.inf, or\r\n"
    "else the one that holds the menu's folder:\r\n";
constexpr const char* kOffDiscLink =
    "\r\nThe link names the file by its full name, which only this machine finds. Copy it onto\r\n"
    "the disc and pick it there. The link:\r\n";
constexpr const char* kLogoOutside =
    "The logo must lie in the menu's folder, beside the launcher.\r\n"
    "Copy it into this folder and pick it there:\r\n";
constexpr const char* kCannotStart = "Unable to start another editor for ";

}  // namespace

void EditorApp::ButtonMenu(int i) {
    const int count = menu_.Count();
    if (i >= count) return;
    std::vector<MenuItem> items{{"&Edit...", true},
                                {"Move &up", i > 0},
                                {"Move dow&n", i < count - 1},
                                {"&Insert button above", count < kMaxButtons},
                                {"&Delete button", count > 1}};
    const std::string link = menu_.Button(i).link;
    if (ResolveLink(link, tk_.ProgramDirectory()).kind == LinkKind::SubMenu) items.push_back({"&Open this menu", true});
    switch (tk_.PopupMenu(preview_.buttons[i], items)) {
    case kEdit: EditButton(i); break;
    case kMoveUp: MoveButton(i, i - 1); break;
    case kMoveDown: MoveButton(i, i + 1); break;
    case kInsert: InsertButton(i); break;
    case kDelete: DeleteButton(i); break;
    case kOpen: OpenSubMenu(link); break;
    default: break;
    }
}

// The focus goes along with the moved button.
void EditorApp::MoveButton(int from, int to) {
    menu_.MoveButton(from, to);
    ShowCaptions();
    dirty_ = true;
    RelayoutPreview();
    tk_.SetFocus(preview_.buttons[to]);
}

// A fresh button at i; the scroll bar's change lays the preview out, as moving it does.
void EditorApp::InsertButton(int i) {
    menu_.InsertButton(i);
    ShowCaptions();
    dirty_ = true;
    tk_.SetValue(settings_.buttonCountScroll, menu_.Count());
    tk_.SetFocus(preview_.buttons[i]);
}

void EditorApp::DeleteButton(int i) {
    menu_.DeleteButton(i);
    ShowCaptions();
    dirty_ = true;
    const int count = menu_.Count();
    tk_.SetValue(settings_.buttonCountScroll, count);
    tk_.SetFocus(preview_.buttons[i < count ? i : count - 1]);
}

// Another editor on the sub-menu's file, which the launcher finds beside itself,
// its windows clear of these. A file not made yet opens under its name with this
// menu's logo, caption, gap and exit flag, and a button back here.
void EditorApp::OpenSubMenu(const std::string& link) {
    const std::string path = InProgramDirectory(link);
    SubMenuSeed seed;
    // Back to this menu, when the launcher can switch to it by its name.
    const std::string here = SaveName();
    seed.parent = ResolveLink(here, tk_.ProgramDirectory()).kind == LinkKind::SubMenu ? here : kDefaultMenuName;
    seed.caption = tk_.GetText(settings_.captionBox);
    seed.logo = tk_.GetText(settings_.logoNameBox);
    seed.gap = settings_.Gap(tk_);
    seed.exitFlag = tk_.GetValue(settings_.exitAfterLaunch);
    if (!tk_.StartProgram(tk_.ProgramFile(), SubMenuArguments(path, arguments_.depth + 1, seed)))
        tk_.ShowMessage(kCannotStart + path, BoxStyle::Plain, kTitle);
}

std::string EditorApp::BrowseLink(const std::string& field) {
    FileChoice choice;
    choice.title = "Choose the file for this button";
    choice.startDirectory = tk_.ProgramDirectory();
    choice.kinds = {{"All files", "*.*"}};
    const std::string picked = tk_.ChooseFile(choice);
    if (picked.empty()) return field;
    const std::string root = DiscRoot();
    const PickedLink link = LinkForPickedFile(picked, tk_.ProgramDirectory(), root);
    if (link.place == PickedPlace::OffDisc)
        tk_.ShowMessage(kOffDisc + root + kOffDiscLink + link.link, BoxStyle::Exclamation, kTitle);
    return link.link;
}

void EditorApp::BrowseLogo() {
    FileChoice choice;
    choice.title = "Choose the logo bitmap";
    choice.startDirectory = tk_.ProgramDirectory();
    choice.kinds = {{"Pictures", "*.bmp;*.dib;*.png;*.jpg;*.jpeg;*.gif"}, {"All files", "*.*"}};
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
