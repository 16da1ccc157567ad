// Checks the harness and this Wine set-up against probe.exe, whose windows are
// known, so a failing launcher test points at the launcher and not at the rig.
#include "tests/wine/harness.h"

#include <gtest/gtest.h>

using namespace harness;

namespace {

// The tests start probe.exe by full path from beside the test program; the argument they pass,
// "box" or "window", selects what it shows.
std::string Probe() { return ProgramFolder() + "\\probe.exe"; }

}  // namespace

TEST(Harness, ReadsAndAnswersAMessageBox) {
    Process p(Probe(), "box", ProgramFolder());
    Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Box) << Name(e.seen);
    EXPECT_EQ(e.box.title, "Probe");
    EXPECT_EQ(e.box.text, "First line\r\nsecond line");
    EXPECT_TRUE(e.box.icon);
    EXPECT_EQ(e.box.buttonIds, std::vector<int>{IDOK});
    // Press returns only once the box has gone, so the next NextEvent cannot report the same box
    // again and goes on to see the exit.
    ASSERT_TRUE(Press(e.box, IDOK));
    e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Exit) << Name(e.seen);
    EXPECT_EQ(e.exitCode, 3u);
}

TEST(Harness, ReadsGeometryFocusAndClicks) {
    Process p(Probe(), "window", ProgramFolder());
    const Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Window) << Name(e.seen);
    EXPECT_EQ(WindowText(e.window), "Probe window");
    const RECT client = ClientRectOnScreen(e.window);
    EXPECT_EQ(client.left, 100);
    EXPECT_EQ(client.top, 100);
    EXPECT_EQ(Width(client), 200);
    EXPECT_EQ(Height(client), 100);

    // Buttons come sorted top to bottom, with rectangles relative to the client area: the second
    // is at 10,40 here, which is 110,140 on the screen.
    const std::vector<Child> buttons = VisibleButtons(e.window);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].text, "&One");
    EXPECT_EQ(buttons[1].rect.left, 10);
    EXPECT_EQ(buttons[1].rect.top, 40);
    EXPECT_EQ(Width(buttons[1].rect), 80);
    EXPECT_EQ(Height(buttons[1].rect), 30);
    EXPECT_TRUE(Responds(e.window));

    // The click is posted and handled in the other process, so the focus change has to be polled
    // for. The first button is clicked last, since the program's exit follows it.
    PostMessageA(buttons[1].hwnd, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(e.window) == buttons[0].hwnd; }));
    PostMessageA(buttons[0].hwnd, BM_CLICK, 0, 0);
    DWORD code = 0;
    ASSERT_TRUE(p.WaitExit(&code));
    EXPECT_EQ(code, 5u);
}

// Idle means the messages queued before are handled too, not only the one the
// program was in when asked.
TEST(Harness, WaitIdleWaitsForWhatIsQueued) {
    Process p(Probe(), "window", ProgramFolder());
    const Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Window) << Name(e.seen);
    ASSERT_TRUE(WaitIdle(e.window));
    for (int i = 0; i < 3; ++i) PostMessageA(e.window, WM_APP, 0, 0);
    ASSERT_TRUE(WaitIdle(e.window));
    EXPECT_EQ(WindowText(e.window), "Probe window 3");
}

// Another run (another prefix, the same process id and start time) may hold the
// first names: they are skipped, not an error.
TEST(Harness, FreshFolderSkipsNamesAnotherRunTook) {
    Scratch s;
    const std::string stem = s.Path("run");
    ASSERT_TRUE(CreateDirectoryA((stem + "-1").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((stem + "-2").c_str(), nullptr));
    EXPECT_EQ(FreshDir(stem), stem + "-3");
    // The first call created "-3" as well as naming it, so the same stem now gives "-4".
    EXPECT_EQ(FreshDir(stem), stem + "-4");
}

TEST(Harness, StartsAProgramAtTheRootOfADrive) {
    const std::string drive = Env("LORV_ROOT_DRIVE");
    ASSERT_FALSE(drive.empty()) << "run under scripts/wine-run.sh";
    // Declared before the process, so it is destroyed after it: even when an assertion returns
    // early, the job is ended before the drive is emptied.
    Scratch root = Scratch::AtRoot(drive);
    const std::string exe = root.CopyIn(ProgramFolder() + "\\recorder.exe", "recorder.exe");
    // The backslash matters: "R:" alone means the current directory on that drive, while "R:\" is
    // its root.
    Process p(exe, "one two", drive + "\\");
    Record r;
    ASSERT_TRUE(WaitRecord(root.Dir(), &r));
    EXPECT_EQ(r.directory, drive + "\\");
    EXPECT_EQ(r.commandLine, "\"" + exe + "\" one two");
    DWORD code = 1;
    ASSERT_TRUE(p.WaitExit(&code));
    EXPECT_EQ(code, 0u);
}
