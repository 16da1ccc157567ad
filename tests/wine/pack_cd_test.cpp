// The demo disc packed by lorvpack.exe, read back from its image by an
// independent reader and given a CD-ROM drive letter (tests/wine/cd_drive.sh
// does all that first): the launcher runs from the drive as from a CD.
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

}  // namespace
