// What the editor does with a file the launcher would stop at or that holds
// what a window cannot show: it says so once at start-up, shows what it can,
// and saves each such line back as read until the author changes its value.
#include "editor_fixture.h"
#include "menu/menu_reader.h"

#include <algorithm>

namespace lorv {
namespace {

using namespace std::string_literals;

const std::string kDamaged =
    "My CD\r\nlogo.bmp\r\nfour\r\n0\r\n\r\n\r\nOne\r\n\\1\r\n25\r\nTwo\r\n\\2\r\n25x\r\n\r\n\r\n";

// The logo the menus name is there: the notice has only their lines to name.
class EditorDamage : public EditorTest {
protected:
    EditorDamage() { tk.PutBitmap("C:\\MENU\\logo.bmp", 100, 40); }
};

TEST_F(EditorDamage, OneNoticeSaysWhichLinesAndWhatIsShown) {
    tk.PutFile(kMenuPath, kDamaged);
    Start();
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].title, kTitle);
    EXPECT_EQ(tk.messages[0].style, BoxStyle::Exclamation);
    EXPECT_EQ(tk.messages[0].text,
              "Some lines of the menu file\r\nC:\\MENU\\Lorvane.ini\r\nare not what the editor can show:\r\n\r\n"
              "Line 3 should hold the gap between buttons in pixels, but it is not a usable number. "
              "The editor shows a gap of 0 pixels.\r\n\r\n"
              "Line 12 should hold the height in pixels of button 2, but it is not a usable number. "
              "The preview shows the button 25 pixels high.\r\n\r\n"
              "Save writes each of these lines back as it is until you change its value.");
    EXPECT_EQ(Text(form().gapShown), "0");
    EXPECT_EQ(ButtonPx(1).height, 25);
    // Before the settings window is first shown, so nothing can be pressed under it.
    const auto notice = std::find(tk.log.begin(), tk.log.end(), "message:" + std::string(kTitle));
    EXPECT_LT(notice, std::find(tk.log.begin(), tk.log.end(), "topmost:1"));
}

struct NoticeCase {
    const char* name;
    std::string file;
    std::vector<std::string> says;  // each in the notice; none: no notice
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class DamageNotice : public EditorTest, public testing::WithParamInterface<NoticeCase> {};

TEST_P(DamageNotice, NamesEachLine) {
    tk.PutBitmap("C:\\MENU\\logo.bmp", 100, 40);
    tk.PutFile("C:\\MENU\\notes.png", "not a picture");
    tk.PutFile(kMenuPath, GetParam().file);
    Start();
    if (GetParam().says.empty()) {
        EXPECT_TRUE(tk.messages.empty());
        return;
    }
    ASSERT_EQ(tk.messages.size(), 1u);
    for (const std::string& s : GetParam().says) EXPECT_NE(tk.messages[0].text.find(s), std::string::npos) << s;
}

INSTANTIATE_TEST_SUITE_P(Editor, DamageNotice, testing::Values(
    NoticeCase{"Clean", WriteMenuFile(ThreeButtonMenu()), {}},
    NoticeCase{"LinesAfterTheEnd", WriteMenuFile(ThreeButtonMenu()) + "my notes\r\nmore\r\n", {}},
    NoticeCase{"GapTheEditorDoesNotOffer", "C\r\nl\r\n25\r\n0\r\n\r\n\r\nA\r\n\r\n25\r\n\r\n\r\n",
               {"Line 3 holds a gap of 25 pixels, which the launcher uses; the editor offers 0 to 20 and shows 0."}},
    NoticeCase{"CutOff", "C\r\nl\r\n0\r\n0\r\n\r\n\r\nA\r\n\r\n25\r\nB\r\n",
               {"line 11 is missing; it should hold the link of button 2.", "The editor shows 1 button."}},
    NoticeCase{"TooShort", "C\r\nl\r\n0\r\n",
               {"The file ends after line 3, but a menu needs six lines before its first button.",
                "The editor shows 1 button."}},
    NoticeCase{"TwentyOneButtons", [] {
                   MenuFile m = ThreeButtonMenu();
                   while (m.buttons.size() < 21) m.buttons.push_back({"B", "", "25"});
                   return WriteMenuFile(m);
               }(),
               {"Line 67 begins a 21st button", "The editor shows 1 button. Raise \"No of Buttons\" to show the "
                "others, up to the 20th, with their captions, links and heights. Save then writes as many buttons as "
                "\"No of Buttons\" shows, and never the 21st or any after it; until you change something, Save "
                "writes the file back as it is, and the launcher still stops."}},
    NoticeCase{"LogoMissing", "C\r\nlogo.pgn\r\n0\r\n0\r\n\r\n\r\nA\r\n\r\n25\r\n\r\n\r\n",
               {"Line 2 names the logo \"logo.pgn\", which is not in the menu's folder: the preview shows no picture, "
                "and the launcher stops at start-up."}},
    NoticeCase{"LogoNotAPicture", "C\r\nnotes.png\r\n0\r\n0\r\n\r\n\r\nA\r\n\r\n25\r\n\r\n\r\n",
               {"Line 2 names the logo \"notes.png\", which is not a picture the launcher shows: the preview "
                "shows no picture"}}),
    [](const testing::TestParamInfo<NoticeCase>& i) { return std::string(i.param.name); });

// What the notice promises: the count raised shows buttons 2 to 20 as read,
// and Save then writes that many, which the launcher takes.
TEST_F(EditorDamage, TwentyOneButtonsRaisedAndSaved) {
    MenuFile m = ThreeButtonMenu();
    while (m.buttons.size() < 21) m.buttons.push_back({"B" + std::to_string(m.buttons.size() + 1), "", "25"});
    const std::string file = WriteMenuFile(m);
    tk.PutFile(kMenuPath, file);
    Start();
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.Content(kMenuPath), file) << "unchanged, it is written back as read";
    tk.Scroll(form().buttonCountScroll, 20);
    EXPECT_EQ(Text(button(19)), "B20");
    tk.Click(form().saveButton);
    const LauncherReadResult r = ReadLauncherMenu(tk.Content(kMenuPath));
    ASSERT_EQ(r.status, LauncherReadStatus::Ok);
    ASSERT_EQ(r.menu.file.buttons.size(), 20u);
    EXPECT_EQ(r.menu.file.buttons[19].caption, "B20");
}

// The attack's cases, saved with and without a change elsewhere.
TEST_F(EditorDamage, LeftAloneIsSavedAsRead) {
    const std::string notes = "Notes under the menu\r\n\r\nlast line";
    tk.PutFile(kMenuPath, kDamaged + notes);
    Start();
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.Content(kMenuPath), kDamaged + notes);

    tk.Paste(form().captionBox, "Disc");
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.Content(kMenuPath), "Disc" + kDamaged.substr(5) + notes);
}

TEST_F(EditorDamage, ChangedIsSavedAsTheLauncherReadsIt) {
    tk.PutFile(kMenuPath, kDamaged);
    Start();
    tk.Scroll(form().gapScroll, 2);
    tk.inputAnswers = {"Two", "\\2", "30"};
    tk.Click(button(1));
    tk.Click(form().saveButton);
    const LauncherReadResult r = ReadLauncherMenu(tk.Content(kMenuPath));
    ASSERT_EQ(r.status, LauncherReadStatus::Ok);
    EXPECT_EQ(r.menu.file.gap, 2);
    EXPECT_EQ(r.menu.heights, (std::vector<int>{25, 30}));
}

// Windows ends a control's text at a NUL: the controls show the rest, the menu
// keeps the NUL, and an answer that is what the prompt showed changes nothing.
TEST_F(EditorDamage, NulIsShownAndKept) {
    const std::string file = "My\0CD\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\n&Pic\0tures\r\n\\p\0q\r\n25\r\n\r\n\r\n"s;
    tk.PutFile(kMenuPath, file);
    Start();
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_EQ(Text(form().captionBox), "My\xEF\xBF\xBD" "CD");
    EXPECT_EQ(Text(button(0)), "&Pic\xEF\xBF\xBDtures");

    tk.Click(button(0));  // every prompt answered with what it showed
    ASSERT_EQ(tk.inputs.size(), 3u);
    EXPECT_EQ(tk.inputs[0].defaultText, "&Pic\xEF\xBF\xBDtures");
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.Content(kMenuPath), file);

    tk.Paste(form().captionBox, "Disc");
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.Content(kMenuPath), "Disc" + file.substr(5));
}

}  // namespace
}  // namespace lorv
