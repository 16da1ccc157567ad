// The real lorvane.exe under Wine in folders set against it: a menu file or a
// logo that is no such thing, sizes past what a window can take, and a sub-menu
// that links to itself, clicked until a leak would show. Each case must end in
// a clear message or a working menu: never a crash, a hang or a process that
// stays behind.
#include "tests/wine/hostile_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace harness;

namespace {

constexpr COLORREF kLogoColour = RGB(30, 90, 200);
constexpr DWORD kHangMs = 20000;

struct Site {
    Site() : exe(dir.CopyIn(LauncherExe(), "lorvane.exe")) {}
    std::string Path(const std::string& rel) const { return dir.Path(rel); }
    Scratch dir;
    std::string exe;
};

Menu Buttons(int count, const std::string& height, const std::string& gap = "4") {
    Menu m;
    m.caption = "Hostile";
    m.gap = gap;
    for (int i = 0; i < count; ++i) m.buttons.push_back({"Button &" + std::to_string(i), "", height});
    return m;
}

// Bytes of every value, CR LF among them every 37 bytes, so the file has lines
// but none that reads as a menu.
std::string Garbage(size_t n) {
    std::string s(n, '\0');
    unsigned x = 2463534242u;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s[i] = static_cast<char>(x);
        if (i % 37 == 35 && i + 1 < n) {
            s[i] = '\r';
            s[++i] = '\n';
        }
    }
    return s;
}

std::string DamagedText(const Site& s, const std::string& why) {
    return "The menu file\r\n" + s.Path("lorvane.ini") + "\r\nis damaged. " + why;
}

// What the launcher showed, from start to end.
struct Outcome {
    std::vector<std::string> messages;
    HWND menu = nullptr;       // a menu window that answered
    bool ended = false;        // ended by itself (after its messages)
    DWORD exitCode = 0;
    std::string fault;         // crash, hang, stuck
};

// Answers every box with its first button until a menu window is up or the
// process has ended.
Outcome Watch(const Process& p) {
    Outcome o;
    for (int i = 0; i < 5; ++i) {
        const Event e = NextEvent(p, kHangMs);
        switch (e.seen) {
        case Seen::Box:
            o.messages.push_back(e.box.text);
            if (e.box.buttonIds.empty() || !Press(e.box, e.box.buttonIds[0])) {
                o.fault = "a message box that cannot be answered";
                return o;
            }
            continue;
        case Seen::Window:
            if (!Responds(e.window)) {
                o.fault = "a menu window that does not answer";
                return o;
            }
            o.menu = e.window;
            return o;
        case Seen::Exit:
            o.ended = true;
            o.exitCode = e.exitCode;
            if (IsCrashCode(e.exitCode)) o.fault = "crashed";
            return o;
        case Seen::Timeout:
            o.fault = "no window, no message and no end in 20 s: hung";
            return o;
        }
    }
    o.fault = "one message box after another";
    return o;
}

// A working menu ends by its close box, at once and cleanly.
void ExpectClosesCleanly(const Process& p, HWND menu) {
    PostMessageA(menu, WM_SYSCOMMAND, SC_CLOSE, 0);
    DWORD code = 0;
    ASSERT_TRUE(p.WaitExit(&code, kHangMs)) << "still running after its close box";
    EXPECT_FALSE(IsCrashCode(code)) << std::hex << code;
}

// --- One table: the folder, and the one message or the working menu it must give.

struct HostileCase {
    const char* name;
    std::function<void(const Site&)> prepare;
    // The message, then the end; empty: a working menu with 'buttons' buttons.
    std::function<std::string(const Site&)> message;
    bool messagePrefixOnly = false;
    size_t buttons = 0;
    bool lockIni = false;  // held open without sharing while the launcher starts
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

void WithLogo(const Site& s, const Menu& m) {
    s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
    s.dir.Write("lorvane.ini", MenuText(m));
}

std::string MissingLogo(const Site&) { return "Logo Image \"logo.bmp\" is missing, Exiting..."; }

// The largest menu file the programs read.
constexpr size_t kLargestRead = 64u << 20;

std::string GapNotANumber(const Site& s) {
    return DamagedText(s, "Line 3 should hold the gap between buttons in pixels, but it is not a usable number.");
}

// A working menu, then short lines up to 'size' bytes.
std::string MenuThenLines(size_t size) {
    std::string text = MenuText(Buttons(3, "25"));
    while (text.size() + 3 <= size) text += "x\r\n";
    text.append(size - text.size(), '\n');
    return text;
}

const std::vector<HostileCase> kCases = {
    {"IniIsADirectory",
     [](const Site& s) {
         s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
         s.dir.MakeDir("lorvane.ini");
     },
     [](const Site&) { return std::string("Initialisation File \"lorvane.ini\" is missing, Exiting..."); }},
    {"IniHeldByAnother", [](const Site& s) { WithLogo(s, Buttons(3, "25")); },
     [](const Site& s) { return "The menu file\r\n" + s.Path("lorvane.ini") + "\r\ncould not be read."; },
     false, 0, true},
    {"IniEmpty",
     [](const Site& s) {
         s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
         s.dir.Write("lorvane.ini", "");
     },
     [](const Site& s) { return DamagedText(s, "The file is empty."); }},
    // One line of 10 MB: read whole, then refused for what it is.
    {"IniTenMegabyteLine",
     [](const Site& s) {
         s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
         s.dir.Write("lorvane.ini", std::string(10 << 20, 'x'));
     },
     [](const Site& s) {
         return DamagedText(s, "The file ends after line 1, but a menu needs six lines before its first button.");
     }},
    // Millions of line ends: read in a 32-bit program without holding every line.
    {"IniTwentyMillionLineFeeds",
     [](const Site& s) {
         s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
         s.dir.Write("lorvane.ini", std::string(20000000, '\n'));
     },
     GapNotANumber},
    {"IniTwentyMillionCarriageReturns",
     [](const Site& s) {
         s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
         s.dir.Write("lorvane.ini", std::string(20000000, '\r'));
     },
     GapNotANumber},
    {"MenuThenFiftyMegabytesOfLines",
     [](const Site& s) {
         s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
         s.dir.Write("lorvane.ini", MenuThenLines(50u << 20));
     },
     nullptr, false, 3},
    {"IniOfTheLargestSizeRead",
     [](const Site& s) {
         s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
         s.dir.Write("lorvane.ini", MenuThenLines(kLargestRead));
     },
     nullptr, false, 3},
    {"IniOneByteTooLarge",
     [](const Site& s) {
         s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
         s.dir.Write("lorvane.ini", MenuThenLines(kLargestRead + 1));
     },
     [](const Site& s) { return "The menu file\r\n" + s.Path("lorvane.ini") + "\r\ncould not be read."; }},
    {"IniBinaryGarbage",
     [](const Site& s) {
         s.dir.WriteBmp("logo.bmp", 204, 64, kLogoColour);
         s.dir.Write("lorvane.ini", Garbage(64 << 10));
     },
     [](const Site& s) { return DamagedText(s, ""); }, true},
    {"LogoIsADirectory",
     [](const Site& s) {
         s.dir.Write("lorvane.ini", MenuText(Buttons(3, "25")));
         s.dir.MakeDir("logo.bmp");
     },
     MissingLogo},
    {"LogoTruncated",
     [](const Site& s) {
         // Cut to its first 4 KB: reading the 3 MB its headers promise runs far
         // past the end.
         s.dir.WriteBmp("whole.bmp", 1000, 1000, kLogoColour);
         s.dir.Write("logo.bmp", ReadFileText(s.Path("whole.bmp")).substr(0, 4096));
         s.dir.Write("lorvane.ini", MenuText(Buttons(3, "25")));
     },
     MissingLogo},
    {"LogoIsText",
     [](const Site& s) {
         s.dir.Write("logo.bmp", "This is not a picture.\r\n");
         s.dir.Write("lorvane.ini", MenuText(Buttons(3, "25")));
     },
     MissingLogo},
    {"Logo4000x4000",
     [](const Site& s) {
         s.dir.WriteBmp("logo.bmp", 4000, 4000, kLogoColour);
         s.dir.Write("lorvane.ini", MenuText(Buttons(3, "25")));
     },
     nullptr, false, 3},
    {"TwentyButtonsOf32767Pixels", [](const Site& s) { WithLogo(s, Buttons(20, "32767")); }, nullptr, false,
     20},
    {"GapOfMinus1000", [](const Site& s) { WithLogo(s, Buttons(3, "25", "-1000")); }, nullptr, false, 3},
};

class HostileFolder : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileFolder, EndsInAClearMessageOrAWorkingMenu) {
    const HostileCase& c = GetParam();
    Site s;
    c.prepare(s);

    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.lockIni) {
        held = CreateFileA(s.Path("lorvane.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    Process p(s.exe, "", s.dir.Dir());
    const Outcome o = Watch(p);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);

    ASSERT_EQ(o.fault, "") << std::hex << o.exitCode;
    if (c.message) {
        ASSERT_EQ(o.messages.size(), 1u) << (o.menu ? "a menu window came up" : "");
        const std::string want = c.message(s);
        if (c.messagePrefixOnly)
            EXPECT_EQ(o.messages[0].substr(0, want.size()), want) << o.messages[0];
        else
            EXPECT_EQ(o.messages[0], want);
        EXPECT_TRUE(o.ended) << "stayed after its message";
        return;
    }
    EXPECT_TRUE(o.messages.empty()) << o.messages[0];
    ASSERT_TRUE(o.menu);
    EXPECT_EQ(VisibleButtons(o.menu).size(), c.buttons);
    ExpectClosesCleanly(p, o.menu);
}

INSTANTIATE_TEST_SUITE_P(Launcher, HostileFolder, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& i) { return i.param.name; });

// --- A sub-menu that links to itself. Each click rebuilds the window from the
// same file: buttons destroyed and made again, the logo loaded again. The one
// clicked is the last, so it is destroyed inside its own click.

HWND LastButton(HWND w) {
    const std::vector<Child> b = VisibleButtons(w);
    return b.empty() ? nullptr : b.back().hwnd;
}

// Posts the click, as the mouse would, and returns once the switch it starts has
// run to its end: the clicked button is the last, which every switch takes away
// at once, and the launcher is idle only once the click and all it queued are done.
bool ClickAndWait(HWND window, HWND button) {
    PostMessageA(button, BM_CLICK, 0, 0);
    // Polled closer than WaitUntil does: 200 of these in a row.
    const DWORD start = GetTickCount();
    while (IsWindow(button) && IsWindowVisible(button)) {
        if (GetTickCount() - start >= kHangMs) return false;
        Sleep(2);
    }
    return WaitIdle(window, kHangMs);
}

TEST(SelfLink, TwoHundredSwitchesHoldNoMoreThanTen) {
    Site s;
    // A large logo, so that a bitmap kept per switch shows in memory at once.
    s.dir.WriteBmp("logo.bmp", 400, 300, kLogoColour);
    Menu m = Buttons(3, "25");
    m.buttons[2] = {"&Again", "lorvane.ini", "30"};
    s.dir.Write("lorvane.ini", MenuText(m));

    Process p(s.exe, "", s.dir.Dir());
    const Outcome first = Watch(p);
    ASSERT_EQ(first.fault, "");
    ASSERT_TRUE(first.messages.empty()) << first.messages[0];
    ASSERT_TRUE(first.menu);
    HWND w = first.menu;

    Holdings after10;
    for (int click = 1; click <= 200; ++click) {
        HWND again = LastButton(w);
        ASSERT_TRUE(again) << "click " << click;
        ASSERT_TRUE(ClickAndWait(w, again)) << "click " << click << " did not come back";
        if (click == 10) after10 = HoldingsOf(p.Id(), w);
    }
    ASSERT_TRUE(Responds(w));
    const Holdings after200 = HoldingsOf(p.Id(), w);

    EXPECT_EQ(NextEvent(p, 0, w).seen, Seen::Timeout) << "a message box or another window came up";
    EXPECT_EQ(VisibleButtons(w).size(), 3u);
    EXPECT_EQ(WindowText(w), "Hostile");
    EXPECT_EQ(after200.windows, after10.windows);
    EXPECT_LE(after200.gdi, after10.gdi + 5);
    EXPECT_LE(after200.user, after10.user + 5);
    // 190 logos of 400 x 300 would be 68 MB.
    EXPECT_LE(after200.privateBytes, after10.privateBytes + (8u << 20));
    RecordProperty("gdi_after_10", static_cast<int>(after10.gdi));
    RecordProperty("gdi_after_200", static_cast<int>(after200.gdi));
    RecordProperty("windows_after_200", after200.windows);
    RecordProperty("private_kb_after_10", static_cast<int>(after10.privateBytes >> 10));
    RecordProperty("private_kb_after_200", static_cast<int>(after200.privateBytes >> 10));
    ExpectClosesCleanly(p, w);
}

}  // namespace
