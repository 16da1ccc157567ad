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

}  // namespace editor_driver
