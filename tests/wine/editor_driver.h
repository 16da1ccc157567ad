#pragma once
// Driving the real lorvedit.exe under Wine as a user would: a folder of its own,
// the wait until it takes input, and the answers to its input boxes.
#include "tests/wine/harness.h"

#include <gtest/gtest.h>

#include <string>

namespace editor_driver {

using harness::Scratch;

constexpr COLORREF kSiteLogoColour = RGB(30, 90, 200);
constexpr int kFieldId = 1000;   // the input box's answer field
constexpr int kBrowseId = 1002;  // its Browse button, where it has one

// An editor in a folder of its own that has been used there before (the flag
// file is in the folder it starts in), with logo.bmp 204 x 64.
struct Site {
    explicit Site(bool usedBefore = true) : exe(dir.CopyIn(harness::EditorExe(), "lorvedit.exe")) {
        if (usedBefore) dir.Write("Lorvedit.ini", "flag\r\n");
        dir.WriteBmp("logo.bmp", 204, 64, kSiteLogoColour);
    }
    std::string Path(const std::string& rel) const { return dir.Path(rel); }

    Scratch dir;
    std::string exe;
};

using Editor = harness::EditorWindows;

// The start-up lets events run once more after showing both windows and then
// marks the menu unchanged, so a change made in that moment would not count.
// Waits for both windows and then until the editor has gone idle in its message
// loop, twice over, 50 ms apart.
inline bool WaitStarted(const harness::Process& p, Editor* e) {
    if (!harness::WaitEditor(p, e)) return false;
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, p.Id());
    if (!h) return false;
    bool idle = true;
    for (int i = 0; i < 2 && idle; ++i) {
        idle = WaitForInputIdle(h, harness::kTimeoutMs) == 0 && harness::Responds(e->settings);
        Sleep(50);
    }
    CloseHandle(h);
    return idle;
}

inline HWND ButtonWithText(HWND parent, const char* text) {
    for (const harness::Child& c : harness::VisibleButtons(parent))
        if (c.text == text) return c.hwnd;
    return nullptr;
}

// Answers the next input box: its title is checked, the answer goes into its
// field, OK is pressed.
inline void Answer(const harness::Process& p, const char* title, const std::string& text) {
    harness::Box box;
    ASSERT_TRUE(harness::WaitBox(p, &box)) << "no box for " << title;
    ASSERT_EQ(box.title, title);
    SetDlgItemTextA(box.hwnd, kFieldId, text.c_str());
    ASSERT_TRUE(harness::Press(box, IDOK));
}

// The system's Open dialog of the process, by its title.
inline bool WaitOpenDialog(const harness::Process& p, const char* title, HWND* dialog) {
    return harness::WaitUntil([&] {
        for (HWND w : harness::VisibleTopWindows(p.Id()))
            if (harness::ClassName(w) == "#32770" && harness::WindowText(w) == title) return (*dialog = w) != nullptr;
        return false;
    });
}

// The open dialog is a "#32770" box too: wait past it for the box with this title.
inline bool WaitBoxTitled(const harness::Process& p, const char* title, harness::Box* box) {
    return harness::WaitUntil([&] { return harness::WaitBox(p, box, 200) && box->title == title; });
}

// Types a name into the Open dialog's file name field and presses Open.
inline void PickInDialog(HWND dialog, const std::string& name) {
    HWND field = GetDlgItem(dialog, 0x47C);  // cmb13, the explorer style's name box
    if (!field) field = GetDlgItem(dialog, 0x480);  // edt1
    ASSERT_TRUE(field);
    harness::SetControlText(field, name);
    PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
}

// In the open link prompt, Browse for the file named and OK the link the
// field then holds, which must be `link`.
inline void BrowseForLink(const harness::Process& p, const std::string& name, const std::string& link) {
    harness::Box prompt;
    ASSERT_TRUE(harness::WaitBox(p, &prompt));
    ASSERT_EQ(prompt.title, "Link Information");
    PostMessageA(GetDlgItem(prompt.hwnd, kBrowseId), BM_CLICK, 0, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitOpenDialog(p, "Choose the file for this button", &dialog));
    PickInDialog(dialog, name);
    HWND field = GetDlgItem(prompt.hwnd, kFieldId);
    EXPECT_TRUE(harness::WaitUntil([&] { return harness::EditText(field) == link; })) << harness::EditText(field);
    ASSERT_TRUE(harness::Press(prompt, IDOK));
}

// A control of the settings window by its class and its place in pixels.
inline HWND SettingsControl(HWND settings, const char* cls, int topPx, int leftPx = 120 / 15) {
    for (HWND c = GetWindow(settings, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (lstrcmpiA(harness::ClassName(c).c_str(), cls) != 0) continue;
        RECT r = harness::WindowRect(c);
        MapWindowPoints(HWND_DESKTOP, settings, reinterpret_cast<POINT*>(&r), 2);
        if (r.top == topPx && r.left == leftPx) return c;
    }
    return nullptr;
}

}  // namespace editor_driver
