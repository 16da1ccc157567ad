// The real lorvedit.exe under Wine, saving where it cannot: each fault must
// bring the one failure message, leave every file of the folder as it was,
// keep the menu unsaved (EXIT still asks) and let a later Save to a good name
// through.
#include "tests/wine/hostile_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

using namespace harness;

namespace {

const char* const kTitle = "Lorvane Programmer";
const char* const kSaveFailed = "Unable to write, please check filename entered and try again";

void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = fd.cFileName, path = dir + "\\" + name;
            if (name == "." || name == "..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                WaitUntil([&] { return DeleteFileA(path.c_str()) != 0; }, 3000);
            }
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    WaitUntil([&] { return RemoveDirectoryA(dir.c_str()) != 0; }, 3000);
}

// The menu the editor opens; the test moves its gap from 4 to 5 before saving.
Menu OldMenu(size_t captionLength) {
    Menu m;
    m.caption = "Demo CD";
    m.buttons = {{"&Setup", "%setup.exe", "25"}, {"Read me", "%readme.txt", "25"}, {"E&XIT", "", "30"}};
    // Long captions make a menu larger than a write can take on a full disk.
    for (Button& b : m.buttons) b.caption += std::string(captionLength, 'x');
    return m;
}

// An editor that has been used before, in a folder of its own below 'parent'.
class Site {
public:
    Site(const std::string& parent, size_t captionLength)
        : dir_(parent + "\\save-" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(GetTickCount())),
          menu_(OldMenu(captionLength)) {
        if (!CreateDirectoryA(dir_.c_str(), nullptr)) throw std::runtime_error("mkdir " + dir_);
        exe_ = Path("lorvedit.exe");
        if (!CopyFileA(EditorExe().c_str(), exe_.c_str(), FALSE)) throw std::runtime_error("copy lorvedit");
        Write("Lorvedit.ini", "flag\r\n");
        Write("Lorvane.ini", MenuText(menu_));
        // What the menu names, so the check after Save has nothing to say.
        Write("logo.bmp", BmpBytes(20, 10, [](int, int) { return RGB(0, 0, 0); }));
        Write("setup.exe", "MZ");
        Write("readme.txt", "x");
    }
    ~Site() {
        if (immutable_) SetImmutable(dir_, false);
        RemoveTree(dir_);
    }
    Site(const Site&) = delete;
    Site& operator=(const Site&) = delete;

    const std::string& Dir() const { return dir_; }
    const std::string& Exe() const { return exe_; }
    std::string Path(const std::string& rel) const { return dir_ + "\\" + rel; }
    void Write(const std::string& rel, const std::string& bytes) const {
        HANDLE h = CreateFileA(Path(rel).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD wrote = 0;
        const bool ok = h != INVALID_HANDLE_VALUE &&
                        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) &&
                        wrote == bytes.size();
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        if (!ok) throw std::runtime_error("write " + rel);
    }
    bool Lock(bool on) {
        immutable_ = on;
        return SetImmutable(dir_, on);
    }
    // What a save of the changed menu writes.
    std::string Saved() const {
        Menu m = menu_;
        m.gap = "5";
        return MenuText(m);
    }

private:
    std::string dir_, exe_;
    Menu menu_;
    bool immutable_ = false;
};

// --- Driving the editor from outside.

// The settings window, taking input (no modal box up) and answering.
HWND WaitSettings(const Process& p) {
    HWND settings = nullptr;
    WaitUntil([&] {
        settings = nullptr;
        for (HWND w : VisibleTopWindows(p.Id())) {
            if (ClassName(w) == "#32770") return false;
            if (WindowText(w) == kTitle) settings = w;
        }
        return settings && IsWindowEnabled(settings) && Responds(settings);
    });
    return settings;
}

// Started and idle: the start-up marks the menu unchanged once its last events
// have run, so a change made before that would not count.
HWND WaitStarted(const Process& p) {
    HWND settings = WaitSettings(p);
    if (!settings) return nullptr;
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, p.Id());
    if (!h) return nullptr;
    bool idle = true;
    for (int i = 0; i < 2 && idle; ++i) {
        idle = WaitForInputIdle(h, kTimeoutMs) == 0 && Responds(settings);
        Sleep(50);
    }
    CloseHandle(h);
    return idle ? settings : nullptr;
}

HWND SettingsControl(HWND settings, const char* cls, int topPx) {
    for (HWND c = GetWindow(settings, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (lstrcmpiA(ClassName(c).c_str(), cls) != 0) continue;
        RECT r = WindowRect(c);
        MapWindowPoints(HWND_DESKTOP, settings, reinterpret_cast<POINT*>(&r), 2);
        if (r.top == topPx && r.left == 120 / 15) return c;
    }
    return nullptr;
}

HWND ButtonWithText(HWND parent, const char* text) {
    for (const Child& c : VisibleButtons(parent))
        if (c.text == text) return c.hwnd;
    return nullptr;
}

// The menu name box, set as another program would set it; the names here hold no
// path character, so the box's filter lets them in whole.
void EnterFileName(HWND settings, const std::string& name) {
    HWND menuNameBox = SettingsControl(settings, "Edit", 5040 / 15);
    ASSERT_TRUE(menuNameBox);
    DWORD_PTR r = 0;
    ASSERT_TRUE(SendMessageTimeoutA(menuNameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()),
                                    SMTO_ABORTIFHUNG, kTimeoutMs, &r));
}

void Press(HWND settings, const char* caption) {
    HWND b = ButtonWithText(settings, caption);
    ASSERT_TRUE(b) << caption;
    PostMessageA(b, BM_CLICK, 0, 0);
}

// --- The faults

struct SaveFaultCase {
    const char* name;
    std::string fileName;                          // what the menu name box holds for the save that fails
    std::function<void(Site&)> arrange;            // the fault
    std::function<void(Site&)> repair;             // undone before the good save
    size_t captionLength = 0;
    std::string parent = "Z:\\tmp";                // where the site goes
    std::function<std::string()> missing = nullptr;  // what this machine lacks for the case
    std::string why = "";                          // what the message says after the fixed words
};
void PrintTo(const SaveFaultCase& c, std::ostream* os) { *os << c.name; }

// The disk-full case needs a small file system of its own: tests/wine/private_mounts.sh
// mounts one and names it in LORV_FULL_DIR.
const std::string kFullDisk = WindowsPath(Env("LORV_FULL_DIR"));

std::string NoFullDisk() {
    return kFullDisk.empty() ? "no small file system of its own: run through private_mounts.sh as root" : "";
}

std::string NoChattr() {
    return GetFileAttributesA("Z:\\usr\\bin\\chattr") == INVALID_FILE_ATTRIBUTES ? "no chattr" : "";
}

ULONGLONG FreeBytes(const std::string& dir) {
    ULARGE_INTEGER free{};
    GetDiskFreeSpaceExA((dir + "\\").c_str(), &free, nullptr, nullptr);
    return free.QuadPart;
}

// Leaves one page free, less than the menu needs: the write stops halfway.
void FillAllButAPage(Site& s) {
    const ULONGLONG free = FreeBytes(s.Dir());
    ASSERT_GT(free, 4096u);
    std::string filler(static_cast<size_t>(free - 4096), '\0');
    s.Write("filler", filler);
    ASSERT_EQ(FreeBytes(s.Dir()), 4096u);
}

const std::vector<SaveFaultCase> kFaults = {
    {"ReadOnlyTarget", "Lorvane.ini",
     [](Site& s) { ASSERT_TRUE(SetFileAttributesA(s.Path("Lorvane.ini").c_str(), FILE_ATTRIBUTE_READONLY)); },
     nullptr, 0, "Z:\\tmp", nullptr, "Windows says: the file is read-only."},
    {"DirectoryTarget", "menus.ini",
     [](Site& s) { ASSERT_TRUE(CreateDirectoryA(s.Path("menus.ini").c_str(), nullptr)); }, nullptr, 0, "Z:\\tmp",
     nullptr, "Windows says: a folder has that name."},
    {"InvalidName", "a|b.ini", nullptr, nullptr, 0, "Z:\\tmp", nullptr,
     "Windows says: the name is not allowed."},
    {"EmptyName", "", nullptr, nullptr, 0, "Z:\\tmp", nullptr, "No file name is entered."},
    {"ReadOnlyFolder", "Lorvane.ini",
     [](Site& s) {
         if (!s.Lock(true)) GTEST_SKIP() << "chattr +i does not take here (not root, or not ext4)";
     },
     [](Site& s) { ASSERT_TRUE(s.Lock(false)); }, 0, "Z:\\tmp", NoChattr,
     "Windows says: access is denied: the folder or the disc is read-only, or you may not write there."},
    {"WriteFailsHalfway", "Lorvane.ini", FillAllButAPage,
     [](Site& s) { ASSERT_TRUE(DeleteFileA(s.Path("filler").c_str())); }, 3000, kFullDisk, NoFullDisk,
     "Windows says: the disk is full."},
};

class SaveFault : public testing::TestWithParam<SaveFaultCase> {};

TEST_P(SaveFault, ReportedNothingLostAndAGoodSaveAfter) {
    const SaveFaultCase& c = GetParam();
    if (c.missing && !c.missing().empty()) GTEST_SKIP() << c.missing();
    Site s(c.parent, c.captionLength);
    if (c.arrange) c.arrange(s);
    if (IsSkipped() || HasFatalFailure()) return;

    Process p(s.Exe(), "", s.Dir());
    HWND settings = WaitStarted(p);
    ASSERT_TRUE(settings);
    HWND gap = SettingsControl(settings, "ScrollBar", 960 / 15);
    ASSERT_TRUE(gap);
    PostMessageA(settings, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(gap));
    EnterFileName(settings, c.fileName);
    const std::map<std::string, std::string> before = FolderBytes(s.Dir());

    Press(settings, "&Save");
    Box box;
    ASSERT_TRUE(WaitBox(p, &box)) << "no message";
    EXPECT_EQ(box.title, kTitle);
    // The fixed words, and what stood in the way.
    EXPECT_EQ(box.text, std::string(kSaveFailed) + "\r\n\r\n" + c.why);
    ASSERT_TRUE(harness::Press(box, IDOK));
    ASSERT_TRUE(settings = WaitSettings(p));
    EXPECT_EQ(FolderBytes(s.Dir()), before) << "a file changed, went or was left behind";

    // Still unsaved: EXIT asks, and No keeps the editor.
    Press(settings, "E&XIT");
    ASSERT_TRUE(WaitBox(p, &box));
    EXPECT_EQ(box.title, "Confirm Scrap Modifications");
    EXPECT_EQ(box.text, "Are you sure you want to exit without Writing INI?");
    ASSERT_TRUE(harness::Press(box, IDNO));
    ASSERT_TRUE(settings = WaitSettings(p));

    if (c.repair) c.repair(s);
    if (HasFatalFailure()) return;
    EnterFileName(settings, "good.ini");
    Press(settings, "&Save");
    ASSERT_TRUE(WaitSettled(settings, [&] { return ReadFileText(s.Path("good.ini")) == s.Saved(); }))
        << ReadFileText(s.Path("good.ini"));
    ASSERT_TRUE(settings = WaitSettings(p)) << "a message after the good save";
    EXPECT_EQ(Matching(s.Path("~lorvedit*")), std::vector<std::string>{});

    // Saved: EXIT ends the editor without a question.
    Press(settings, "E&XIT");
    DWORD code = 0;
    ASSERT_TRUE(p.WaitExit(&code)) << "EXIT asked again after the good save";
    EXPECT_FALSE(IsCrashCode(code)) << std::hex << code;
}

INSTANTIATE_TEST_SUITE_P(Editor, SaveFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<SaveFaultCase>& i) { return i.param.name; });

}  // namespace

// --- Temporary files of their own

namespace {

// Moves the gap on and names the file, as the fault cases do.
void ChangeAndName(HWND settings, const std::string& fileName) {
    HWND gap = SettingsControl(settings, "ScrollBar", 960 / 15);
    ASSERT_TRUE(gap);
    PostMessageA(settings, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(gap));
    EnterFileName(settings, fileName);
}

// Presses Save and returns once the click has been handled; false when that
// takes longer than a save (a message box holds it up).
DWORD WINAPI ClickSave(void* button) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(static_cast<HWND>(button), BM_CLICK, 0, 0, SMTO_NORMAL, 3000, &r) != 0;
}

// Something under a temporary file's name, of any kind, does not stop a save and
// is left as it is: it may be another editor's save under way.
TEST(SaveTemporary, NamesTakenDoNotBlockASave) {
    Site s("Z:\\tmp", 0);
    ASSERT_TRUE(CreateDirectoryA(s.Path("~lorvedit.tmp").c_str(), nullptr));
    s.Write("~lorvedit0.tmp", "half a me");
    ASSERT_TRUE(SetFileAttributesA(s.Path("~lorvedit0.tmp").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CreateDirectoryA(s.Path("~lorvedit1.tmp").c_str(), nullptr));
    s.Write("~lorvedit2.tmp", "half a me");

    Process p(s.Exe(), "", s.Dir());
    HWND settings = WaitStarted(p);
    ASSERT_TRUE(settings);
    ChangeAndName(settings, "Lorvane.ini");
    Press(settings, "&Save");
    ASSERT_TRUE(WaitSettled(settings, [&] { return ReadFileText(s.Path("Lorvane.ini")) == s.Saved(); }))
        << ReadFileText(s.Path("Lorvane.ini"));
    Box box;
    EXPECT_FALSE(WaitBox(p, &box, 500)) << box.text;
    EXPECT_EQ(Matching(s.Path("~lorvedit*")),
              (std::vector<std::string>{"~lorvedit.tmp", "~lorvedit0.tmp", "~lorvedit1.tmp", "~lorvedit2.tmp"}));
    EXPECT_EQ(ReadFileText(s.Path("~lorvedit0.tmp")), "half a me");
}

// Two editors in one folder press Save at the same moment, again and again: each
// save goes through, the last one wins, and nothing is left behind.
TEST(SaveTemporary, TwoEditorsSavingAtOnceBothSucceed) {
    Site s("Z:\\tmp", 3000);
    Process a(s.Exe(), "", s.Dir());
    HWND settingsA = WaitStarted(a);
    ASSERT_TRUE(settingsA);
    Process b(s.Exe(), "", s.Dir());
    HWND settingsB = WaitStarted(b);
    ASSERT_TRUE(settingsB);
    ChangeAndName(settingsA, "Lorvane.ini");
    ChangeAndName(settingsB, "Lorvane.ini");
    HWND saves[] = {ButtonWithText(settingsA, "&Save"), ButtonWithText(settingsB, "&Save")};
    ASSERT_TRUE(saves[0] && saves[1]);

    constexpr int kRounds = 25;
    for (int round = 0; round < kRounds; ++round) {
        HANDLE threads[2];
        for (int k = 0; k < 2; ++k) threads[k] = CreateThread(nullptr, 0, ClickSave, saves[k], 0, nullptr);
        WaitForMultipleObjects(2, threads, TRUE, INFINITE);
        for (int k = 0; k < 2; ++k) {
            DWORD handled = 0;
            GetExitCodeThread(threads[k], &handled);
            CloseHandle(threads[k]);
            Box box;
            if (!handled && WaitBox(k == 0 ? a : b, &box, 1000)) {
                ADD_FAILURE() << "round " << round << ", editor " << k << ": " << box.text;
                harness::Press(box, IDOK);
            } else {
                EXPECT_TRUE(handled) << "round " << round << ", editor " << k << ": Save never returned";
            }
        }
        if (HasFailure()) break;
    }
    EXPECT_EQ(ReadFileText(s.Path("Lorvane.ini")), s.Saved());
    EXPECT_EQ(Matching(s.Path("~lorvedit*")), std::vector<std::string>{});
}

}  // namespace
