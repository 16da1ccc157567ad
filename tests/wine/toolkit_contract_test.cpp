// The toolkit's contract on the Win32 toolkit: real windows in this process,
// real keystrokes through SendInput, and real files in a scratch folder.
#include "tests/contract/toolkit_contract.h"
#include "tests/wine/harness.h"
#include "win32/win32_toolkit.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace lorv::contract {
namespace {

class Win32Driver : public Driver {
public:
    Win32Driver() : tk_(GetModuleHandleA(nullptr), "Contract") {}

    Toolkit& Tk() override { return tk_; }

    // A user cannot click what is hidden or disabled. Buttons and check boxes
    // take BM_CLICK; a label reports a click only from the mouse.
    void Click(ControlId c) override {
        HWND h = tk_.ControlHandle(c);
        if (!IsWindowVisible(h) || !IsWindowEnabled(h)) return;
        if (harness::ClassName(h) == "Button") {
            SendMessageA(h, BM_CLICK, 0, 0);
        } else {
            SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
            SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        }
        Settle();
    }
    void PressTab(WindowId w, bool shift) override {
        Activate(w);
        if (shift) Key(VK_SHIFT, false);
        Tap(VK_TAB);
        if (shift) Key(VK_SHIFT, true);
        Settle();
    }
    void PressEnter(WindowId w) override {
        Activate(w);
        Tap(VK_RETURN);
        Settle();
    }
    void PressAlt(WindowId w, char letter) override {
        Activate(w);
        Key(VK_MENU, false);
        Tap(static_cast<WORD>(VkKeyScanA(letter) & 0xFF));
        Key(VK_MENU, true);
        Settle();
    }
    void PressMenuKey(WindowId w, MenuKey key) override {
        static const WORD keys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END};
        Activate(w);
        Tap(keys[static_cast<int>(key)], true);
        Settle();
    }
    void PressEscape(WindowId w) override {
        Activate(w);
        Tap(VK_ESCAPE);
        Settle();
    }
    // The button's own handling turns the click into WM_CONTEXTMENU.
    void RightClick(ControlId c) override {
        HWND h = tk_.ControlHandle(c);
        if (!IsWindowVisible(h)) return;
        SendMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2));
        SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
        Settle();
    }
    void PressContextMenuKey(WindowId w) override {
        Activate(w);
        Key(VK_SHIFT, false);
        Tap(VK_F10);
        Key(VK_SHIFT, true);
        Settle();
    }
    // Typed at the end of the box's text, as after a click there.
    void Type(ControlId box, const std::string& chars) override {
        HWND h = tk_.ControlHandle(box);
        Activate(tk_.WindowOfHwnd(h));
        tk_.SetFocus(box);
        const int end = GetWindowTextLengthW(h);
        SendMessageW(h, EM_SETSEL, end, end);
        // One UTF-16 unit a key, as an input method sends them.
        for (char16_t unit : Utf16FromUtf8(chars)) {
            INPUT in[2] = {};
            for (INPUT& i : in) {
                i.type = INPUT_KEYBOARD;
                i.ki.wScan = static_cast<WORD>(unit);
                i.ki.dwFlags = KEYEVENTF_UNICODE;
            }
            in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
            SendInput(2, in, sizeof(INPUT));
            Settle();
        }
    }
    // Ctrl+A, then the clipboard's text put over it, as the edit's paste does.
    void Paste(ControlId box, const std::string& text) override {
        HWND h = tk_.ControlHandle(box);
        if (!harness::PutOnClipboard(text)) throw std::runtime_error("clipboard");
        SendMessageA(h, EM_SETSEL, 0, -1);
        SendMessageA(h, WM_PASTE, 0, 0);
        Settle();
    }
    ControlId Focused() override { return tk_.ControlOfHwnd(GetFocus()); }
    // The misuse runs again in a child process of this test, which must end.
    void ExpectFault(const std::function<void()>& misuse) override { EXPECT_DEATH(misuse(), ""); }

    std::string Dir() override { return scratch_.Dir(); }
    void PutFile(const std::string& path, const std::string& bytes) override { scratch_.Write(Rel(path), bytes); }
    void PutBitmap(const std::string& path, int widthPx, int heightPx) override {
        scratch_.WriteBmp(Rel(path), widthPx, heightPx, RGB(200, 30, 30));
    }
    void PutDirectory(const std::string& path) override { scratch_.MakeDir(Rel(path)); }
    void MakeReadOnly(const std::string& path) override {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    }

private:
    std::string Rel(const std::string& path) const { return path.substr(scratch_.Dir().size() + 1); }

    // Keys go to the foreground window, as a user's do.
    void Activate(WindowId w) {
        if (!w) return;
        HWND h = tk_.WindowHandle(w);
        if (GetForegroundWindow() != h) SetForegroundWindow(h);
        Settle();
    }
    // The arrows, Home and End are extended keys: not those of the number pad.
    static void Key(WORD vk, bool up, bool extended = false) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
        SendInput(1, &in, sizeof in);
    }
    static void Tap(WORD vk, bool extended = false) {
        Key(vk, false, extended);
        Key(vk, true, extended);
    }
    // Runs the toolkit's message loop until no input has come for a while: what
    // SendInput queued reaches the thread a little later.
    void Settle() {
        for (int quiet = 0; quiet < 3;) {
            tk_.DoEvents();
            quiet = MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT) == WAIT_TIMEOUT ? quiet + 1 : 0;
        }
    }

    harness::Scratch scratch_;
    Win32Toolkit tk_;
};

LORV_TOOLKIT_CONTRACT(Win32, Win32Driver);

// --- What only the Win32 toolkit can meet: the system refusing a window.

WindowId HiddenWindow(Toolkit& tk) {
    WindowSpec spec;
    spec.clientWidth = spec.clientHeight = 3000;
    return tk.NewWindow(spec, {});
}

// A control whose window the system will not make is no control, not a live id.
TEST(Win32Toolkit, AControlTheSystemRefusesIsNoControl) {
    Win32Toolkit tk(GetModuleHandleA(nullptr), "Contract");
    const WindowId w = HiddenWindow(tk);
    ASSERT_NE(w, 0);
    DestroyWindow(tk.WindowHandle(w));  // no parent to create it in
    ControlSpec spec;
    spec.kind = ControlKind::Button;
    EXPECT_EQ(tk.AddControl(w, spec, {}), 0);
}

// A later control is in front of every earlier one it overlaps, so that a label
// laid over a control shows its text, in a window on the screen or not yet shown.
TEST(Win32Toolkit, ALaterControlIsInFrontOfWhatItOverlaps) {
    Win32Toolkit tk(GetModuleHandleA(nullptr), "Contract");
    for (const bool shown : {false, true}) {
        const WindowId w = HiddenWindow(tk);
        ASSERT_NE(w, 0);
        if (shown) tk.ShowWindow(w, true);
        const auto add = [&](ControlKind kind, double left, double top) {
            ControlSpec spec;
            spec.kind = kind;
            spec.text = "x";
            spec.at = {left, top, 600, 300};
            return tk.ControlHandle(tk.AddControl(w, spec, {}));
        };
        const HWND first = add(ControlKind::Button, 0, 0);
        const HWND apart = add(ControlKind::Button, 0, 1500);
        const HWND over = add(ControlKind::Label, 300, 150);
        const HWND overBoth = add(ControlKind::Label, 150, 0);
        std::vector<HWND> front;  // front to back
        for (HWND h = GetWindow(tk.WindowHandle(w), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) front.push_back(h);
        const auto rank = [&](HWND h) { return std::find(front.begin(), front.end(), h) - front.begin(); };
        ASSERT_EQ(front.size(), 4u);
        EXPECT_LT(rank(over), rank(first)) << shown;
        EXPECT_LT(rank(overBoth), rank(over)) << shown;
        EXPECT_LT(rank(overBoth), rank(first)) << shown;
        EXPECT_EQ(IsWindowVisible(apart) != FALSE, shown);
        tk.ShowWindow(w, false);
    }
}

}  // namespace
}  // namespace lorv::contract
