// The real lorvedit.exe under Wine: the preview buttons' context menu (by mouse
// and by keyboard), their tips, Cancel in each prompt and Browse.
#include "tests/wine/editor_driver.h"
#include "tests/wine/harness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace harness;
using namespace editor_driver;

namespace {

// The menu every test starts from: three buttons of three heights, the last one blank.
Menu ThreeKinds() {
    Menu m;
    m.buttons = {{"Alpha", "\\alpha.exe", "25"}, {"Beta", "%beta.txt", "30"}, {"Gamma", "", "35"}};
    return m;
}

void Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}
void Tap(WORD vk) {
    Key(vk, false);
    Key(vk, true);
}

HWND PreviewButton(const Editor& e, size_t i) {
    const std::vector<Child> buttons = VisibleButtons(e.preview);
    return i < buttons.size() ? buttons[i].hwnd : nullptr;
}

// A right click in the middle of the button, as the mouse sends it.
void RightClick(HWND button) {
    RECT r;
    GetClientRect(button, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageA(button, WM_RBUTTONDOWN, MK_RBUTTON, at);
    PostMessageA(button, WM_RBUTTONUP, 0, at);
}

// Chooses an item of the open menu by its letter and waits until the menu has closed.
bool Choose(const Process& p, char letter) {
    Tap(static_cast<WORD>(VkKeyScanA(letter) & 0xFF));
    return WaitUntil([&] { return !VisibleOfClass(p.Id(), "#32768"); });
}

// Waits until the saved file holds exactly the menu.
void SaveAndExpect(const Process& p, const Editor& e, const Site& site, const Menu& want) {
    DeleteFileA(site.Path("Lorvane.ini").c_str());
    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    const std::string expected = MenuText(want);
    EXPECT_TRUE(WaitUntil([&] { return ReadFileText(site.Path("Lorvane.ini")) == expected; }))
        << ReadFileText(site.Path("Lorvane.ini"));
    (void)p;
}

}  // namespace

TEST(EditorButtons, ExploreContextMenu) {
    Site site;
    site.dir.Write("Lorvane.ini", MenuText(ThreeKinds()));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    RightClick(PreviewButton(e, 1));
    HWND menu = WaitPopupMenu(p);
    ASSERT_TRUE(menu);
    fprintf(stderr, "menu rect %ld %ld %ld %ld\n", WindowRect(menu).left, WindowRect(menu).top, WindowRect(menu).right, WindowRect(menu).bottom);
    ASSERT_TRUE(Choose(p, 'u'));
    Menu want = ThreeKinds();
    std::swap(want.buttons[0], want.buttons[1]);
    SaveAndExpect(p, e, site, want);
}
