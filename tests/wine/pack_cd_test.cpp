// The demo disc packed by lorvpack.exe, read back from its image by an
// independent reader and given a CD-ROM drive letter (tests/wine/cd_drive.sh
// does all that first): the launcher runs from the drive as from a CD. And
// lorvpack.exe double-clicked in a copy of the release folder.
#include "tests/wine/harness.h"

#include <gtest/gtest.h>

using namespace harness;

namespace {

std::string Drive() { return Env("LORV_CD_DRIVE"); }

HWND NthButton(HWND w, size_t i) {
    const std::vector<Child> buttons = VisibleButtons(w);
    return i < buttons.size() ? buttons[i].hwnd : nullptr;
}

// What recorder.exe wrote beside itself: the folder it ran in and its command line.
bool WaitRecord(const std::string& folder, std::string* text) {
    return WaitUntil([&] {
        *text = ReadFileText(folder + "\\recorded.txt");
        return !text->empty();
    });
}

TEST(FromTheImage, TheDriveIsACdRom) {
    ASSERT_FALSE(Drive().empty()) << "run by cd_drive.sh";
    EXPECT_EQ(GetDriveTypeA((Drive() + "\\").c_str()), static_cast<UINT>(DRIVE_CDROM));
    // What lorvpack left out is not on the disc; what it wrote is.
    EXPECT_EQ(GetFileAttributesA((Drive() + "\\Lorvane\\lorvedit.exe").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((Drive() + "\\Lorvane\\lorvpack.exe").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(ReadFileText(Drive() + "\\autorun.inf").find("open=Lorvane\\lorvane.exe"), std::string::npos);
}

struct LinkCase {
    const char* name;
    size_t button;
    std::string folder;  // from the drive's root: where the program it opens lies
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class FromTheDrive : public testing::TestWithParam<LinkCase> {};

TEST_P(FromTheDrive, ALinkOpensTheFileOnTheDrive) {
    const std::string menu = Drive() + "\\Lorvane";
    Process p(menu + "\\lorvane.exe", "", menu);
    const Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Window) << "saw " << Name(e.seen) << ": " << e.box.text;
    EXPECT_EQ(WindowText(e.window), "CD test menu");
    PostMessageA(NthButton(e.window, GetParam().button), BM_CLICK, 0, 0);
    std::string record;
    ASSERT_TRUE(WaitRecord(Drive() + GetParam().folder, &record)) << "recorder.exe never ran";
    EXPECT_EQ(lstrcmpiA(record.substr(0, record.find('\r')).c_str(), (Drive() + GetParam().folder).c_str()), 0)
        << record;
    DeleteFileA((Drive() + GetParam().folder + "\\recorded.txt").c_str());
}

INSTANTIATE_TEST_SUITE_P(Links, FromTheDrive,
                         testing::Values(LinkCase{"Percent", 0, "\\Lorvane\\tools"},
                                         LinkCase{"Backslash", 1, "\\setup"}));

TEST(FromTheImage, ASubMenuSwitches) {
    const std::string menu = Drive() + "\\Lorvane";
    Process p(menu + "\\lorvane.exe", "", menu);
    const Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Window) << "saw " << Name(e.seen) << ": " << e.box.text;
    PostMessageA(NthButton(e.window, 2), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitSettled(e.window, [&] { return WindowText(e.window) == "Harbour Lights - More"; }))
        << WindowText(e.window);
}

// lorvpack.exe --to onto an empty folder copies the disc with its dates and
// says the stick is ready; onto one with a stranger's file it copies nothing.
TEST(CopyTo, AnEmptyFolderThenOneWithAStrangersFile) {
    const std::string disc = Env("LORV_GUI_DISC");
    ASSERT_FALSE(disc.empty()) << "run by cd_drive.sh";
    const std::string lorvpack = WindowsPath(Env("LORV_LORVPACK"));
    Scratch stick;
    DWORD code = 9;
    {
        Process p(lorvpack, "\"" + disc + "\" --to \"" + stick.Dir() + "\"", stick.Dir());
        ASSERT_TRUE(p.WaitExit(&code));
    }
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(ReadFileText(stick.Path("Lorvane\\lorvane.ini")), ReadFileText(disc + "\\Lorvane\\lorvane.ini"));
    EXPECT_EQ(GetFileAttributesA(stick.Path("Lorvane\\lorvedit.exe").c_str()), INVALID_FILE_ATTRIBUTES);
    WIN32_FILE_ATTRIBUTE_DATA copied{}, original{};
    ASSERT_TRUE(GetFileAttributesExA(stick.Path("Lorvane\\logo.bmp").c_str(), GetFileExInfoStandard, &copied));
    ASSERT_TRUE(GetFileAttributesExA((disc + "\\Lorvane\\logo.bmp").c_str(), GetFileExInfoStandard, &original));
    auto seconds = [](const FILETIME& t) {
        return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000000;
    };
    EXPECT_EQ(seconds(copied.ftLastWriteTime), seconds(original.ftLastWriteTime)) << "the date is kept to the second";

    Scratch other;
    other.Write("holiday.jpg", "JFIF");
    {
        Process p(lorvpack, "\"" + disc + "\" --to \"" + other.Dir() + "\"", other.Dir());
        ASSERT_TRUE(p.WaitExit(&code));
    }
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(ReadFileText(other.Path("holiday.jpg")), "JFIF");
    EXPECT_EQ(GetFileAttributesA(other.Path("Lorvane").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A file another program holds open without sharing cannot be read: no image,
// no temporary file, and the exit status 2.
TEST(PackFailure, AFileThatCannotBeReadLeavesNothing) {
    const std::string disc = Env("LORV_GUI_DISC");
    ASSERT_FALSE(disc.empty()) << "run by cd_drive.sh";
    HANDLE held = CreateFileA((disc + "\\Lorvane\\docs\\readme.txt").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Scratch out;
    DWORD code = 9;
    {
        Process p(WindowsPath(Env("LORV_LORVPACK")), "\"" + disc + "\" --iso \"" + out.Path("disc.iso") + "\"",
                  out.Dir());
        EXPECT_TRUE(p.WaitExit(&code));
    }
    CloseHandle(held);
    EXPECT_EQ(code, 2u);
    EXPECT_EQ(Matching(out.Path("*")), std::vector<std::string>{}) << "left behind";
}

BOOL CALLBACK FirstVisibleEdit(HWND child, LPARAM found) {
    if (ClassName(child) != "Edit" || !IsWindowVisible(child)) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// Explorer starts lorvpack.exe with a console of its own: it packs the disc
// root above its folder, asks with the Save dialog where the image goes, and
// shows the result in a window until Close is pressed.
TEST(PackWindow, ADoubleClickAsksWhereAndShowsTheResult) {
    const std::string disc = Env("LORV_GUI_DISC"), image = Env("LORV_GUI_IMAGE");
    ASSERT_FALSE(disc.empty()) << "run by cd_drive.sh";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = "\"" + disc + "\\Lorvane\\lorvpack.exe\"";
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                               (disc + "\\Lorvane").c_str(), &si, &pi));
    HWND dialog = nullptr, report = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        for (HWND w : VisibleTopWindows(pi.dwProcessId)) {
            if (WindowText(w) == "Save the disc image") dialog = w;
            if (WindowText(w) == "lorvpack") report = w;
        }
        return dialog && report;
    }));
    ASSERT_TRUE(dialog && report);
    HWND text = FindWindowExA(report, nullptr, "Edit", nullptr);
    EXPECT_NE(EditText(text).find("lorvpack: 2 menus checked: 0 errors"), std::string::npos) << EditText(text);
    // The file name box: the dialog's one edit control (in a combo box in the
    // Explorer-style dialog), once the dialog has made its controls.
    HWND name = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        EnumChildWindows(dialog, FirstVisibleEdit, reinterpret_cast<LPARAM>(&name));
        return name != nullptr;
    }));
    ASSERT_TRUE(name);
    SetControlText(name, image);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    EXPECT_TRUE(WaitUntil([&] { return EditText(text).find("lorvpack: wrote") != std::string::npos; }))
        << EditText(text);
    EXPECT_NE(EditText(text).find("lorvpack: left out Lorvane\\lorvpack.exe (the disc packer)"), std::string::npos);
    EXPECT_NE(GetFileAttributesA(image.c_str()), INVALID_FILE_ATTRIBUTES);
    PostMessageA(FindWindowExA(report, nullptr, "Button", "Close"), BM_CLICK, 0, 0);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, kTimeoutMs), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD status = 9;
    GetExitCodeProcess(pi.hProcess, &status);
    EXPECT_EQ(status, 0u);
    TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

}  // namespace
