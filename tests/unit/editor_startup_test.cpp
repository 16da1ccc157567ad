// The editor's start-up: which file, what reaches the controls, the first-use
// notice, where the windows go, and Dirty at the end.
#include "editor_fixture.h"

#include <algorithm>

namespace lorv {
namespace {

using EditorStartup = EditorTest;

// Only the flag file exists here, so every value comes from the new menu and the design.
TEST_F(EditorStartup, NoFileGivesTheNewOneButtonMenu) {
    Start();
    EXPECT_EQ(Text(form().captionBox), "Lorvane");
    EXPECT_EQ(Text(form().logoNameBox), "logo.bmp");
    EXPECT_EQ(tk.GetValue(form().gapScroll), 0);
    EXPECT_EQ(Text(form().gapShown), "0");
    EXPECT_EQ(tk.GetValue(form().exitAfterLaunch), 0);
    EXPECT_EQ(tk.GetValue(form().buttonCountScroll), 1);
    EXPECT_EQ(Text(form().buttonCountShown), "1");
    EXPECT_EQ(Text(form().menuNameBox), "Lorvane.ini");
    EXPECT_EQ(VisibleCaptions(), std::vector<std::string>{"Blank Button"});
    EXPECT_EQ(ButtonPx(0).height, 25);
    // Strike-through marks a button with an empty link, which a fresh button has.
    EXPECT_TRUE(tk.GetStrikeThrough(button(0)));
    EXPECT_FALSE(app->Dirty());
    // There is no logo.bmp on the in-memory disk, so the logo is still waiting to be loaded. That
    // alone does not make the menu dirty.
    EXPECT_TRUE(app->LogoPending());
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_TRUE(tk.IsWindowVisible(form().window));
    EXPECT_TRUE(tk.IsWindowVisible(preview().window));
}

TEST_F(EditorStartup, PlacesBothWindows) {
    Start();
    // 2535 x 6015 twips of client area in a frame of 6 x 25 pixels: 175 x 426 pixels.
    EXPECT_EQ(app->Allowance(), 240);
    // Against the left edge and centred vertically: (600 - 426) / 2 = 87.
    EXPECT_EQ(Px(tk.GetWindowRect(form().window)), (Rect{0, 87, 175, 426}));
    // Stops the test before the indexing below if no call was recorded, and rules out a second
    // one.
    ASSERT_EQ(tk.topmostCalls.size(), 1u);
    EXPECT_EQ(tk.topmostCalls[0].window, form().window);
    EXPECT_TRUE(tk.topmostCalls[0].topmost);
    // The panel waits at the left of the column, hidden.
    EXPECT_EQ(tk.GetBounds(form().infoPanel), (Rect{120, 120, 2295, 5775}));
    EXPECT_FALSE(tk.IsVisible(form().infoPanel));

    // No logo: the column stands under the empty 57 x 25 pixel picture box.
    EXPECT_EQ(Px(tk.GetBounds(preview().logoBox)), (Rect{1, 0, 57, 25}));
    EXPECT_EQ(ButtonPx(0), (Rect{1, 29, 57, 25}));
    // 57 + 8 wide, 29 + 25 + 16 + 6 high, centred (367.5 rounds to 368).
    EXPECT_EQ(PreviewPx(), (Rect{368, 262, 65, 76}));
}

// A move to another display must end in the same places that start-up chose, and placing the
// windows again must not count as an edit.
TEST_F(EditorStartup, OtherDisplayPlacesBothWindowsAgain) {
    tk.PutBitmap("C:\\MENU\\logo.bmp", 204, 64);
    StartWith(ThreeButtonMenu());
    tk.MoveToOtherDisplay(form().window, 9000, 4500);
    EXPECT_EQ(Px(tk.GetWindowRect(form().window)), (Rect{0, 87, 175, 426}));
    tk.MoveToOtherDisplay(preview().window, 150, 150);
    // The logo's 204 pixels plus 8 make a width of 212, so the left is (800 - 212) / 2 = 294
    // pixels, or 4410 twips. The height of 178 pixels gives a top of 211, or 3165 twips.
    EXPECT_EQ(tk.GetWindowRect(preview().window), (Rect{4410, 3165, 3180, 2670}));
    EXPECT_FALSE(app->Dirty());
}

TEST_F(EditorStartup, ThreeButtonFileLaysOutLikeTheLauncher) {
    tk.PutBitmap("C:\\MENU\\logo.bmp", 204, 64);
    StartWith(ThreeButtonMenu());
    EXPECT_EQ(Text(form().captionBox), "My CD");
    EXPECT_EQ(Text(form().buttonCountShown), "3");
    EXPECT_EQ(Text(form().gapShown), "4");
    EXPECT_EQ(tk.GetValue(form().exitAfterLaunch), 1);
    EXPECT_EQ(VisibleCaptions(), (std::vector<std::string>{"&Setup", "Read me", "E&XIT"}));
    EXPECT_EQ(app->Links()[1], "%readme.txt");
    EXPECT_EQ(app->Menu().Height(2), "30");
    // The slot after the last button is a fresh one, and hidden.
    EXPECT_EQ(Text(button(3)), "Blank Button");
    EXPECT_EQ(app->Menu().Height(3), "25");
    EXPECT_EQ(app->Links()[3], "");
    EXPECT_FALSE(tk.IsVisible(button(3)));
    EXPECT_EQ((std::vector<bool>{tk.GetStrikeThrough(button(0)), tk.GetStrikeThrough(button(1)),
                                 tk.GetStrikeThrough(button(2))}),
              (std::vector<bool>{false, false, true}));

    // The shared worked example: logo 204 x 64, heights 25, 25, 30, gap 4, frame allowance 240.
    EXPECT_EQ(tk.GetBounds(preview().logoBox), (Rect{15, 0, 3060, 960}));
    EXPECT_EQ(tk.GetBounds(button(0)), (Rect{15, 1020, 3060, 375}));
    EXPECT_EQ(tk.GetBounds(button(1)), (Rect{15, 1455, 3060, 375}));
    EXPECT_EQ(tk.GetBounds(button(2)), (Rect{15, 1890, 3060, 450}));
    EXPECT_EQ(tk.GetWindowRect(preview().window), (Rect{4410, 3165, 3180, 2670}));
    EXPECT_FALSE(app->LogoPending());
    EXPECT_FALSE(app->Dirty());
}

TEST_F(EditorStartup, TwentyOneButtonsKeepTheCountAtOne) {
    MenuFile m = ThreeButtonMenu();
    m.buttons.clear();
    for (int i = 0; i < 21; ++i)
        m.buttons.push_back({"B" + std::to_string(i), "\\l" + std::to_string(i), std::to_string(20 + i)});
    StartWith(m);
    EXPECT_EQ(Text(form().buttonCountShown), "1");
    EXPECT_EQ(VisibleCaptions(), std::vector<std::string>{"B0"});
    EXPECT_EQ(Text(button(19)), "B19");
    EXPECT_EQ(app->Menu().Height(19), "39");
    EXPECT_EQ(app->Links()[20], "\\l20");
}

// Header lines the controls cannot take leave the design values.
struct HeaderCase {
    const char* name;
    // Raw text of the file's third line; exitLine is the fourth. They are strings so that a case
    // can hold something that is no number.
    const char* gapLine;
    const char* exitLine;
    int gap;
    // Expected check box value: 0 clear, 1 checked, 2 greyed.
    int check;
};
// Lets a failing case print its name; GoogleTest would otherwise dump the struct's bytes.
std::ostream& operator<<(std::ostream& os, const HeaderCase& c) { return os << c.name; }

class EditorHeader : public EditorTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(EditorHeader, ReachesTheControls) {
    const HeaderCase& c = GetParam();
    // Lines in order: caption, logo, gap, exit flag, two reserved lines, then the button's
    // caption, link and height. The case fills only the third and fourth.
    tk.PutFile(kMenuPath, std::string("Cap\r\nlogo.bmp\r\n") + c.gapLine + "\r\n" + c.exitLine +
                              "\r\n\r\n\r\nOne\r\n\\x\r\n25\r\n\r\n\r\n");
    Start();
    EXPECT_EQ(tk.GetValue(form().gapScroll), c.gap);
    EXPECT_EQ(Text(form().gapShown), std::to_string(c.gap));
    EXPECT_EQ(tk.GetValue(form().exitAfterLaunch), c.check);
    EXPECT_EQ(Text(form().buttonCountShown), "1");
}

// A value out of range is ignored, not pulled to the nearest end: a gap of 25 leaves 0, not 20,
// and an exit flag of 3 leaves the box clear.
INSTANTIATE_TEST_SUITE_P(Startup, EditorHeader, testing::Values(
    HeaderCase{"GapTwentyFiveIgnored", "25", "0", 0, 0},
    HeaderCase{"GapTwenty", "20", "1", 20, 1},
    HeaderCase{"GapRoundsDown", "7.9", "0", 7, 0},
    HeaderCase{"ExitTwoIsGreyed", "3", "2", 3, 2},
    HeaderCase{"ExitThreeIgnored", "3", "3", 3, 0},
    HeaderCase{"NotNumbers", "wide", "yes", 0, 0}));

TEST_F(EditorStartup, ArgumentNamesTheFileAndTheBox) {
    // The path contains spaces and arrives in quotes, which have to come off before the file can
    // be found.
    tk.commandLine = "\"C:\\my menus\\cd 1.ini\"";
    tk.PutFile("C:\\my menus\\cd 1.ini", WriteMenuFile(ThreeButtonMenu()));
    // A decoy at the default path: if the argument were ignored, the caption would read "Other".
    tk.PutFile(kMenuPath, "Other\r\n");
    Start();
    EXPECT_EQ(Text(form().captionBox), "My CD");
    EXPECT_EQ(Text(form().menuNameBox), "cd 1.ini");
    tk.Click(form().saveButton);
    // Saved beside the program, not where it was read from.
    EXPECT_TRUE(tk.Exists("C:\\MENU\\cd 1.ini"));
    EXPECT_EQ(tk.Content("C:\\my menus\\cd 1.ini"), WriteMenuFile(ThreeButtonMenu()));
}

// An editor opened by "Open this menu" names its file, stands 30 pixels lower
// and to the right for each editor above it, and a sub-menu not made yet takes
// the opening menu's values and a button back to it.
TEST_F(EditorStartup, SubMenuEditorStandsClearAndStartsFromItsParent) {
    const SubMenuSeed seed{"Lorvane.ini", "My CD", "logo.bmp", 4, 1};
    tk.commandLine = SubMenuArguments("C:\\MENU\\lorvmore.ini", 1, seed);
    tk.PutBitmap("C:\\MENU\\logo.bmp", 100, 40);
    Start();
    EXPECT_EQ(tk.GetWindowCaption(form().window), "lorvmore.ini - Lorvane Programmer");
    EXPECT_EQ(Text(form().menuNameBox), "lorvmore.ini");
    EXPECT_EQ(Px(tk.GetWindowRect(form().window)), (Rect{30, 87 + 30, 175, 426}));
    // Centred (800 - 108) / 2, then moved on as far.
    EXPECT_EQ(PreviewPx().left, 346 + 30);
    EXPECT_EQ(Text(form().captionBox), "My CD");
    EXPECT_EQ(Text(form().logoNameBox), "logo.bmp");
    EXPECT_EQ(tk.GetValue(form().gapScroll), 4);
    EXPECT_EQ(tk.GetValue(form().exitAfterLaunch), 1);
    EXPECT_EQ(VisibleCaptions(), std::vector<std::string>{"&Back"});
    EXPECT_EQ(app->Links()[0], "Lorvane.ini");
    EXPECT_TRUE(app->Dirty()) << "not on the disc yet: EXIT asks";
    EXPECT_TRUE(tk.messages.empty());
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.Content("C:\\MENU\\lorvmore.ini"),
              "My CD\r\nlogo.bmp\r\n4\r\n1\r\n\r\n\r\n&Back\r\nLorvane.ini\r\n25\r\n\r\n\r\n");

    // A sub-menu that is there opens as it is.
    app.reset();
    tk.PutFile("C:\\MENU\\lorvmore.ini", WriteMenuFile(ThreeButtonMenu()));
    Start();
    EXPECT_EQ(VisibleCaptions(), (std::vector<std::string>{"&Setup", "Read me", "E&XIT"}));
    EXPECT_FALSE(app->Dirty());
}

TEST(EditorArguments, ReadBackAsWritten) {
    const SubMenuSeed odd{"Lorvane.ini", "Caf\xC3\xA9 \"&\" :\r\n", "", 0, 2};
    const EditorArguments a = ParseEditorArguments(SubMenuArguments("C:\\a b\\lorvsub.ini", 3, odd));
    EXPECT_EQ(a.menu, "C:\\a b\\lorvsub.ini");
    EXPECT_EQ(a.depth, 3);
    ASSERT_TRUE(a.seed);
    EXPECT_EQ(*a.seed, odd);
    // What an author types or drops stays a plain file name.
    for (const char* typed : {"\"C:\\my menus\\cd.ini\"", "/lorvsub:1:zz C:\\x.ini", "/lorvsub:"}) {
        const EditorArguments plain = ParseEditorArguments(typed);
        EXPECT_EQ(plain.menu, UnquoteArgument(typed)) << typed;
        EXPECT_EQ(plain.depth, 0);
        EXPECT_FALSE(plain.seed);
    }
}

// A wide logo would centre the preview over the settings window, Save under it.
TEST_F(EditorStartup, PreviewNeverCoversTheSettingsWindow) {
    tk.PutBitmap("C:\\MENU\\logo.bmp", 700, 40);
    StartWith(ThreeButtonMenu());
    const Rect settings = Px(tk.GetWindowRect(form().window));
    EXPECT_EQ(PreviewPx().left, settings.left + settings.width);
}

// Said at start-up with the file and the reason; Save asks before it puts the
// new menu shown in that file's place, and once it has, asks no more.
TEST_F(EditorStartup, UnreadableFileIsNamedAndSaveAsksBeforeWritingOverIt) {
    const std::string menu = WriteMenuFile(ThreeButtonMenu());
    tk.PutFile(kMenuPath, menu);
    tk.FindEntry(kMenuPath)->unreadable = true;
    MakeFolderClean();  // no findings after a save
    Start();
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text,
              "The menu file\r\nC:\\MENU\\Lorvane.ini\r\ncould not be read:\r\nAccess is denied.\r\n\r\n"
              "The editor shows a new menu. Save asks before it writes over the file.");
    EXPECT_EQ(tk.messages[0].title, kTitle);
    EXPECT_EQ(Text(form().captionBox), "Lorvane");
    EXPECT_EQ(VisibleCaptions(), std::vector<std::string>{"Blank Button"});
    EXPECT_TRUE(tk.IsWindowVisible(preview().window));
    EXPECT_FALSE(app->Dirty());

    tk.FindEntry(kMenuPath)->unreadable = false;  // whatever held it has let go
    MakeDirty();
    tk.messageAnswers = {Answer::No};
    tk.Click(form().saveButton);
    ASSERT_EQ(tk.messages.size(), 2u);
    EXPECT_EQ(tk.messages[1].style, BoxStyle::YesNoQuestion);
    EXPECT_EQ(tk.messages[1].text,
              "The menu file\r\nC:\\MENU\\Lorvane.ini\r\ncould not be read when the editor started, so what it "
              "holds is not the menu shown here.\r\n\r\nReplace it with this menu?");
    EXPECT_EQ(tk.Content(kMenuPath), menu);
    EXPECT_TRUE(app->Dirty());

    // Another name is no question; the file's own name, answered Yes, is written.
    tk.Paste(form().menuNameBox, "other.ini");
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.messages.size(), 2u);
    EXPECT_TRUE(tk.Exists("C:\\MENU\\other.ini"));
    tk.Paste(form().menuNameBox, "LORVANE.INI");
    tk.messageAnswers = {Answer::Yes};
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.messages.size(), 3u);
    EXPECT_EQ(tk.Content(kMenuPath), tk.Content("C:\\MENU\\other.ini"));
    tk.Click(form().saveButton);
    EXPECT_EQ(tk.messages.size(), 3u);
}

TEST_F(EditorStartup, FirstUseNoticeOnceAndItsFlagFile) {
    // The fixture's constructor wrote this flag, so it has to go before Start for the notice to
    // appear.
    tk.RemoveFile(kFlagPath);
    tk.currentDirectory = "C:\\WORK";  // the flag lives in the current directory
    Start();
    EXPECT_TRUE(tk.IsVisible(form().infoPanel));
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text,
              "Before begining, please read the Information screen fully,\r\n"
              "it will allow you to make full use of Lorvane in a minimum time.\r\n"
              "Scroll down to read the text fully.\r\n"
              "\r\n"
              "Remember you can click \"More Info\" (the blue text) to bring\r\n"
              "the Information Screen up again");
    EXPECT_EQ(tk.messages[0].style, BoxStyle::Information);
    EXPECT_EQ(tk.messages[0].title, "Please Note");
    EXPECT_EQ(tk.Content("C:\\WORK\\Lorvedit.ini"),
              "This file is a flag that just says you have previously used the program, delete it "
              "to bring up the first use message.\r\n");
    // The program's own directory gets no flag, since the current directory is a different one
    // here.
    EXPECT_FALSE(tk.Exists(kFlagPath));
    // Before the settings window is first shown.
    const auto notice = std::find(tk.log.begin(), tk.log.end(), "message:Please Note");
    EXPECT_LT(notice, std::find(tk.log.begin(), tk.log.end(), "topmost:1"));

    // A second editor on the same toolkit sees the flag file the first one left, so the message
    // count stays at 1 and its panel stays hidden.
    EditorApp again(tk);
    again.Start();
    EXPECT_EQ(tk.messages.size(), 1u);
    EXPECT_FALSE(tk.IsVisible(again.Settings().infoPanel));
}

TEST_F(EditorStartup, FlagThatCannotBeWrittenBringsTheNoticeAgain) {
    tk.RemoveFile(kFlagPath);
    tk.PutDirectory("C:\\MENU");
    // A read-only directory makes writing the flag fail, so the next start again finds none.
    tk.FindEntry("C:\\MENU")->readOnly = true;
    Start();
    EditorApp again(tk);
    again.Start();
    // One notice for each start, and no extra message about the failed write.
    EXPECT_EQ(tk.messages.size(), 2u);
    EXPECT_FALSE(tk.Exists(kFlagPath));
}

TEST_F(EditorStartup, StepsInOrder) {
    // What each let-events-run point sees.
    std::vector<std::string> seen;
    tk.onDoEvents = [&] {
        if (!app) return;
        seen.push_back(std::string(tk.IsWindowVisible(app->Preview().window) ? "preview " : "") +
                       (tk.IsWindowVisible(app->Settings().window) ? "settings" : "none"));
    };
    tk.PutFile(kMenuPath, WriteMenuFile(ThreeButtonMenu()));
    app.emplace(tk);
    app->Start();
    // The settings window is painted before the preview comes up beside it.
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "settings", "preview settings"}));

    std::vector<std::string> effects;
    for (const std::string& e : tk.log)
        if (e == "doevents" || e.rfind("topmost", 0) == 0 || e.rfind("show", 0) == 0) effects.push_back(e);
    EXPECT_EQ(effects, (std::vector<std::string>{"doevents", "topmost:1", "show:Lorvane Programmer", "doevents",
                                                 "show:", "doevents"}));
}

TEST_F(EditorStartup, ChangeDuringTheLastEventsStillEndsClean) {
    int calls = 0;
    tk.onDoEvents = [&] {
        // Without a logo file start-up lets events run twice, so the second call is the final one.
        // A scroll normally sets Dirty; here the new count must stay while Dirty still ends false.
        if (++calls == 2) tk.Scroll(app->Settings().buttonCountScroll, 2);
    };
    Start();
    EXPECT_EQ(Text(form().buttonCountShown), "2");
    EXPECT_EQ(VisibleCaptions().size(), 2u);
    EXPECT_FALSE(app->Dirty());
}

TEST_F(EditorStartup, PreviewFollowsTheSettingsWindowState) {
    Start();
    tk.ChangeState(form().window, WindowState::Minimized);
    EXPECT_FALSE(tk.IsWindowVisible(preview().window));
    tk.ChangeState(form().window, WindowState::Normal);
    EXPECT_TRUE(tk.IsWindowVisible(preview().window));
    tk.ChangeState(form().window, WindowState::Minimized);
    // Maximizing from the minimized state must end as Normal, and the preview hidden by the
    // minimize must come back with it.
    tk.ChangeState(form().window, WindowState::Maximized);
    EXPECT_EQ(tk.GetWindowState(form().window), WindowState::Normal);
    EXPECT_TRUE(tk.IsWindowVisible(preview().window));
}

}  // namespace
}  // namespace lorv
