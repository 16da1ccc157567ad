// After a successful Save: what the launcher would trip over, in one message.
#include "editor_fixture.h"

namespace lorv {
namespace {

// Saves a menu through the editor's own form and compares the warning that follows. The
// constructor sets up the clean folder before each test, so a finding comes from what the test
// itself changes.
class SaveCheck : public EditorTest {
protected:
    SaveCheck() { MakeFolderClean(); }
    // Saves menu m under the name in the file name box and gives the message shown, if any.
    std::string SaveAndMessage(const MenuFile& m, const std::string& name = "Lorvane.ini") {
        StartWith(m);
        tk.Paste(form().menuNameBox, name);
        // Drops whatever loading and typing brought up, so the count below is that of the save
        // alone.
        tk.messages.clear();
        tk.Click(form().saveButton);
        EXPECT_FALSE(app->Dirty());
        if (tk.messages.empty()) return "";
        EXPECT_EQ(tk.messages.size(), 1u);
        EXPECT_EQ(tk.messages[0].title, kTitle);
        EXPECT_EQ(tk.messages[0].style, BoxStyle::Exclamation);
        return tk.messages[0].text;
    }
};

// Ends in one line break, and each finding begins with another, which leaves a blank line between
// the heading and the list.
constexpr const char* kHead = "The menu is saved, but the launcher will trip over it:\r\n";

TEST_F(SaveCheck, CleanMenuSavesSilently) {
    MenuFile m = ThreeButtonMenu();
    tk.PutDirectory("C:\\MENU\\docs");
    tk.PutFile("C:\\MENU\\docs\\a.txt", "x");
    // Must be a menu that can be read, not just a file of that name: a sub-menu's content is
    // checked too.
    tk.PutFile("C:\\MENU\\lorvmore.ini", WriteMenuFile(ThreeButtonMenu()));
    m.buttons.push_back({"Docs", "%docs", "25"});            // a folder with files in it
    m.buttons.push_back({"More", "lorvmore.ini", "25"});     // a sub-menu that is there
    m.buttons.push_back({"Web", "http://example.com/", "25"});  // the shell's to find
    m.buttons.push_back({"Here", "notes.txt", "25"});
    EXPECT_EQ(SaveAndMessage(m), "");
}

TEST_F(SaveCheck, BrokenStartUpMenuListsEveryFinding) {
    MenuFile m = ThreeButtonMenu();
    m.logo = "none.bmp";
    // Buttons are numbered from 1 in menu order, after the logo's line. The last two, a file that
    // is there and an exit, add no line.
    m.buttons = {{"Gone", "%gone.txt", "25"},
                 {"Far", "\\nowhere\\x.exe", "25"},
                 {"Sub", "lorvsub.ini", "25"},
                 {"Ini", "%other.ini", "25"},
                 {"Fine", "%readme.txt", "25"},
                 {"Quit", "", "25"}};
    EXPECT_EQ(SaveAndMessage(m),
              std::string(kHead) +
                  "\r\n- The launcher stops at start-up: Logo Image \"none.bmp\" is missing, Exiting..."
                  "\r\n- Button 1 (\"Gone\") links to \"%gone.txt\", which is not in the folder"
                  "\r\n- Button 2 (\"Far\") links to \"\\nowhere\\x.exe\", which is not on the disc"
                  "\r\n- Button 3 (\"Sub\") links to \"lorvsub.ini\", a sub-menu that is not in the folder"
                  "\r\n- Button 4 (\"Ini\") links to \"%other.ini\", which looks like a menu but is opened as a "
                  "file: a sub-menu link is a bare name that begins with \"lorv\" and ends with \"ini\"");
}

TEST_F(SaveCheck, SubMenuIsCheckedAsTheSwitchToIt) {
    MenuFile sub = ThreeButtonMenu();
    // The menu is saved as a sub-menu here, so its missing logo is reported at each switch and not
    // as a stop at start-up.
    sub.logo = "sub.bmp";
    tk.PutFile("C:\\MENU\\lorvbad.ini", "not a menu");
    sub.buttons = {{"Bad", "lorvbad.ini", "25"}, {"Back", "Lorvane.ini", "25"}};
    const std::string text = SaveAndMessage(sub, "lorvsub.ini");
    // Gives the finding that begins with the text passed, without its "- ", or an empty string.
    // With the finding at 50 and the next line break at 90 it takes 36 characters from 54. The
    // search starts at + 2 to pass the finding's own break; for the last finding the length
    // becomes huge and substr stops at the end.
    const auto lineOf = [&](const std::string& start) {
        const size_t at = text.find("\r\n- " + start);
        return at == std::string::npos ? std::string() : text.substr(at + 4, text.find("\r\n", at + 2) - at - 4);
    };
    EXPECT_EQ(text.substr(0, std::string(kHead).size()), kHead);
    EXPECT_EQ(lineOf("The logo"),
              "The logo \"sub.bmp\" is not in the folder: the launcher says so at every switch to this menu");
    // The 111 characters end with the file's path. What follows is checked just for "is damaged.",
    // so the rest of the reader's wording may change without breaking this test.
    EXPECT_EQ(lineOf("Button 1").substr(0, 111),
              "Button 1 (\"Bad\") links to \"lorvbad.ini\", a sub-menu the launcher cannot read: The menu file "
              "C:\\MENU\\lorvbad.ini");
    EXPECT_NE(lineOf("Button 1").find("is damaged."), std::string::npos);
    // The start-up menu the editor read is this one, so it names the missing logo too.
    EXPECT_EQ(lineOf("Button 2"),
              "Button 2 (\"Back\") links to \"Lorvane.ini\", a sub-menu whose logo \"sub.bmp\" is not in the folder");
}

TEST_F(SaveCheck, TenLinesThenHowManyMore) {
    MenuFile m = ThreeButtonMenu();
    m.buttons.clear();
    // Thirteen links to missing files give thirteen findings, three more than are listed.
    for (int i = 1; i <= 13; ++i) m.buttons.push_back({"B" + std::to_string(i), "%gone" + std::to_string(i) + ".txt", "25"});
    const std::string text = SaveAndMessage(m);
    size_t lines = 0;
    for (size_t at = text.find("\r\n- "); at != std::string::npos; at = text.find("\r\n- ", at + 1)) ++lines;
    EXPECT_EQ(lines, 10u);
    // The tenth is listed and the eleventh is not, so the list keeps the menu's order and drops
    // its end.
    EXPECT_NE(text.find("\"%gone10.txt\""), std::string::npos);
    EXPECT_EQ(text.find("\"%gone11.txt\""), std::string::npos);
    // Two characters of line break and ten of text. This line has no "- ", so the count above
    // leaves it out.
    EXPECT_EQ(text.substr(text.size() - 12), "\r\nand 3 more");
}

TEST_F(SaveCheck, LongCaptionsAndLinksAreCut) {
    MenuFile m = ThreeButtonMenu();
    // The "%" and 59 letters make 60 characters, so the two-byte letter after them is the 61st and
    // must go as a whole.
    m.buttons = {{std::string(70, 'x'), "%" + std::string(59, 'y') + "\xD0\x96" + std::string(20, 'z'), "25"}};
    EXPECT_EQ(SaveAndMessage(m), std::string(kHead) + "\r\n- Button 1 (\"" + std::string(60, 'x') + "...\") links to \"%" +
                                     std::string(59, 'y') + "...\", which is not in the folder");
    // One letter fewer makes the two-byte letter the 60th character, and it stays although the
    // text is then 61 bytes long: the cut counts characters.
    m.buttons[0].link = "%" + std::string(58, 'y') + "\xD0\x96" + std::string(20, 'z');
    EXPECT_NE(SaveAndMessage(m).find(std::string(58, 'y') + "\xD0\x96...\""), std::string::npos);
}

// Links that leave the disc, as the folder checker words them; the disc's root
// is C:\\, the folder that holds the menu's folder.
TEST_F(SaveCheck, LinksOffTheDiscAreNamed) {
    MenuFile m = ThreeButtonMenu();
    // From C:\MENU the first ".." reaches the root and the second leaves it, while after a leading
    // backslash one ".." is enough. The last link stays on the disc and gets no line.
    m.buttons = {{"Up", "%..\\..\\x.exe", "25"},
                 {"Out", "\\..\\x.exe", "25"},
                 {"Drive", "D:\\tools\\x.exe", "25"},
                 {"Share", "\\\\server\\share\\x.exe", "25"},
                 {"Disc", "\\setup\\setup.exe", "25"}};
    EXPECT_EQ(SaveAndMessage(m),
              std::string(kHead) +
                  "\r\n- Button 1 (\"Up\") links to \"%..\\..\\x.exe\", which leads out of the disc"
                  "\r\n- Button 2 (\"Out\") links to \"\\..\\x.exe\", which leads out of the disc"
                  "\r\n- Button 3 (\"Drive\") links to \"D:\\tools\\x.exe\", on drive D:, which holds it only on a "
                  "machine set up so"
                  "\r\n- Button 4 (\"Share\") links to \"\\\\server\\share\\x.exe\", a network share, which only "
                  "machines that reach it can open");
}

// As the folder checker measures it: the window on a 1024 x 768 screen at 100 %.
TEST_F(SaveCheck, WindowLargerThanTheScreenIsNamed) {
    // Replaces the logo after the clean folder was set up. The window comes out 8 pixels wider
    // than the picture, 2000 + 8 = 2008; its height of 163 would fit, so the width alone raises
    // the finding.
    tk.PutBitmap("C:\\MENU\\logo.bmp", 2000, 40);
    EXPECT_EQ(SaveAndMessage(ThreeButtonMenu()),
              std::string(kHead) + "\r\n- The window is 2008 x 163 pixels and does not fit a 1024 x 768 screen: there it "
                                   "runs off the screen's edges, and its close box with them");
}

// The missing logo would be a finding after a successful save, but nothing was written, so it must
// not be mentioned. SaveAndMessage is not used because it expects the menu to be clean afterwards.
TEST_F(SaveCheck, FailedSaveKeepsItsOneMessage) {
    MenuFile m = ThreeButtonMenu();
    m.logo = "none.bmp";
    StartWith(m);
    tk.Paste(form().menuNameBox, "");
    tk.messages.clear();
    tk.Click(form().saveButton);
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, "Unable to write, please check filename entered and try again\r\n\r\n"
                                   "No file name is entered.");
}

}  // namespace
}  // namespace lorv
