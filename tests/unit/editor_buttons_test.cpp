// The preview buttons' context menu, their tips, and Browse for a link or the logo.
#include "editor/picked_file.h"
#include "editor_fixture.h"
#include "menu/menu_reader.h"

namespace lorv {
namespace {

// Drives the whole editor through a faked toolkit, `tk`, and checks what the author would see and
// what Save writes; the last two tests call the path functions directly. The fixture starts the
// editor on a three-button menu. A test then queues answers for pop-up menus, prompts, file
// dialogs and message boxes before it makes the click that uses them up, since the editor asks
// while the click is being handled. Results are read from the controls, from the lists of popups,
// messages and dialogs that `tk` keeps, and from the menu file read back after a save.
class EditorButtons : public EditorTest {
protected:
    EditorButtons() {
        MenuFile m = ThreeButtonMenu();
        m.buttons[1].height = "30";
        m.buttons[2].link = "lorvmore.ini";
        StartWith(m);
        tk.PutBitmap("C:\\MENU\\logo.bmp", 100, 40);
        tk.messages.clear();  // the start-up's word on the logo not there yet
    }
    // The items of the menu shown last, as "text" or "(text)" when greyed.
    std::vector<std::string> Items() const {
        // Needs a menu to have been shown already: `back()` on an empty list is undefined.
        std::vector<std::string> out;
        for (const MenuItem& m : tk.popups.back().items) out.push_back(m.enabled ? m.text : "(" + m.text + ")");
        return out;
    }
    // `item` counts from 0 in the order the menu shows: 0 Edit, 1 Move up, 2 Move down, 3 Insert,
    // 4 Delete, 5 Open this menu; -1 stands for a menu closed without a choice. The choice is
    // queued first because the right click opens the menu and takes the answer at once.
    void Choose(int i, int item) {
        tk.popupChoices = {item};
        tk.RightClick(button(i));
    }
    // Height stays text, as in the menu file, so a comparison also notices a height written in
    // another form.
    struct Entry {
        std::string caption, link, height;
        bool operator==(const Entry& o) const { return caption == o.caption && link == o.link && height == o.height; }
    };
    // The buttons as Save writes them.
    std::vector<Entry> Saved() {
        // This really presses Save, so it changes the editor's state as well as reading it. Check
        // `Dirty()` before calling it: afterwards the answer is about a menu just saved.
        tk.Click(form().saveButton);
        std::vector<Entry> out;
        EditorMenu m;
        // Reading the file back, instead of asking `app`, makes the tests cover the writing too.
        // Buttons past `m.count` are left out, so one hidden below the menu's end does not show up
        // here.
        ReadEditorMenu(tk.Content(kMenuPath), m);
        for (int i = 0; i < m.count; ++i) out.push_back({m.captions[i], m.links[i], m.heights[i]});
        return out;
    }
    // The three buttons as the constructor leaves them, then the one that Insert adds. Tests
    // compare whole lists of these, so a button whose caption moved without its link or height
    // would be caught.
    const Entry setup{"&Setup", "\\setup\\setup.exe", "25"}, readme{"Read me", "%readme.txt", "30"},
        exit{"E&XIT", "lorvmore.ini", "30"}, blank{"Blank Button", "", "25"};
};

TEST_F(EditorButtons, ItemsGreyedWhereTheyCannotApply) {
    tk.RightClick(button(0));
    EXPECT_EQ(Items(), (std::vector<std::string>{"&Edit...", "(Move &up)", "Move dow&n", "&Insert button above",
                                                 "&Delete button"}));
    tk.RightClick(button(2));  // links to a sub-menu
    EXPECT_EQ(Items(), (std::vector<std::string>{"&Edit...", "Move &up", "(Move dow&n)", "&Insert button above",
                                                 "&Delete button", "&Open this menu"}));
    // Twenty is the most buttons a menu holds, so there is no room to insert another. At the other
    // end, with a single button, both moves and Delete are greyed, because a menu keeps at least
    // one.
    tk.Scroll(form().buttonCountScroll, 20);
    tk.RightClick(button(19));
    EXPECT_EQ(Items()[3], "(&Insert button above)");
    tk.Scroll(form().buttonCountScroll, 1);
    tk.RightClick(button(0));
    EXPECT_EQ(Items(), (std::vector<std::string>{"&Edit...", "(Move &up)", "(Move dow&n)", "&Insert button above",
                                                 "(&Delete button)"}));
    EXPECT_TRUE(tk.popups.back().atPointer);
}

TEST_F(EditorButtons, MoveInsertDeleteRearrangeWhatIsSaved) {
    // Button 1 trades places with button 0, giving readme, setup, exit. The focus goes along with
    // the moved button to slot 0, and so do its height of 30 and its tip.
    Choose(1, 1);  // Move up
    EXPECT_TRUE(app->Dirty());
    EXPECT_EQ(tk.Focused(), button(0));
    EXPECT_EQ(Saved(), (std::vector<Entry>{readme, setup, exit}));
    EXPECT_EQ(ButtonPx(0).height, 30);  // laid out again
    EXPECT_EQ(tk.ControlAt(button(0)).toolTip, "%readme.txt\r\nHeight: 30 pixels\r\nF6: to the settings window");

    Choose(0, 2);  // Move down
    EXPECT_EQ(Saved(), (std::vector<Entry>{setup, readme, exit}));

    // The new button takes slot 1 and pushes readme and exit down, so the count goes from 3 to 4.
    // The scroll bar and the number shown beside it are checked apart, as either could be left
    // behind.
    Choose(1, 3);  // Insert above
    EXPECT_TRUE(app->Dirty());
    EXPECT_EQ(tk.GetValue(form().buttonCountScroll), 4);
    EXPECT_EQ(Text(form().buttonCountShown), "4");
    EXPECT_EQ(VisibleCaptions(), (std::vector<std::string>{"&Setup", "Blank Button", "Read me", "E&XIT"}));
    EXPECT_TRUE(tk.GetStrikeThrough(button(1)));
    EXPECT_EQ(tk.Focused(), button(1));
    EXPECT_EQ(Saved(), (std::vector<Entry>{setup, blank, readme, exit}));

    Choose(3, 4);  // Delete the last: the focus goes to the one above
    EXPECT_EQ(Text(form().buttonCountShown), "3");
    EXPECT_EQ(tk.Focused(), button(2));
    EXPECT_EQ(Saved(), (std::vector<Entry>{setup, blank, readme}));

    // What lies hidden below the menu's end moves up with the buttons.
    tk.Scroll(form().buttonCountScroll, 2);
    // With the count at 2, setup and blank are visible and readme waits hidden in slot 2. Deleting
    // setup leaves blank in slot 0 and readme in slot 1, still hidden at a count of 1. Raising the
    // count to 2 then brings readme back instead of a fresh button.
    Choose(0, 4);
    EXPECT_EQ(Saved(), (std::vector<Entry>{blank}));
    tk.Scroll(form().buttonCountScroll, 2);
    EXPECT_EQ(Saved(), (std::vector<Entry>{blank, readme}));
}

TEST_F(EditorButtons, GreyedOrDismissedChangesNothing) {
    // Saving first gives both a list to compare with and a clean state, so a `Dirty()` that turns
    // true later can come from nothing but the two choices below.
    const std::vector<Entry> before = Saved();
    ASSERT_FALSE(app->Dirty());
    Choose(0, 1);   // Move up on the first: greyed
    Choose(1, -1);  // the menu dismissed
    EXPECT_FALSE(app->Dirty());
    EXPECT_EQ(Saved(), before);
}

TEST_F(EditorButtons, KeyboardMenuOpensUnderTheFocusedButton) {
    tk.SetFocus(button(1));
    tk.popupChoices = {0};
    // One answer for each prompt, in the order they appear: caption, link, height.
    tk.inputAnswers = {"Read &me", "%readme.txt", "28"};
    tk.PressContextMenuKey(preview().window);
    ASSERT_EQ(tk.popups.size(), 1u);
    // A menu opened by key is placed at the focused button, as the pointer may be anywhere; the
    // right click in the first test gives `atPointer` true instead.
    EXPECT_EQ(tk.popups[0].at, button(1));
    EXPECT_FALSE(tk.popups[0].atPointer);
    EXPECT_EQ(Text(button(1)), "Read &me");  // Edit... runs the three prompts
    EXPECT_EQ(tk.inputs.size(), 3u);
}

TEST_F(EditorButtons, OpenThisMenuStartsAnEditorOnTheSubMenu) {
    Choose(2, 5);
    ASSERT_EQ(tk.started.size(), 1u);
    EXPECT_EQ(tk.started[0].program, "C:\\MENU\\lorvedit.exe");
    // The arguments are read back with the parser for editor arguments, so the test holds both
    // sides to the same format without fixing the text of the command line. The link
    // "lorvmore.ini" must arrive as a full path in the menu's folder.
    const EditorArguments passed = ParseEditorArguments(tk.started[0].arguments);
    EXPECT_EQ(passed.menu, "C:\\MENU\\lorvmore.ini");
    EXPECT_EQ(passed.depth, 1);
    // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(passed.seed);
    EXPECT_EQ(*passed.seed, (SubMenuSeed{"Lorvane.ini", "My CD", "logo.bmp", 4, 1}));
    EXPECT_FALSE(app->Dirty());

    tk.failStart = true;
    Choose(2, 5);
    // A count of one also shows that the first, successful start gave no message.
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, "Unable to start another editor for C:\\MENU\\lorvmore.ini");
}

TEST_F(EditorButtons, TipsFollowTheLinkAndHeight) {
    EXPECT_EQ(tk.ControlAt(button(0)).toolTip,
              "\\setup\\setup.exe\r\nHeight: 25 pixels\r\nF6: to the settings window");
    // Caption and link get no typed answer here. The question about a blank link is then answered
    // Yes, so the tip must show the link gone together with the new height.
    tk.inputAnswers = {std::nullopt, std::nullopt, "41"};
    tk.messageAnswers = {Answer::Yes};  // the blank link
    tk.Click(button(1));
    EXPECT_EQ(tk.ControlAt(button(1)).toolTip,
              "(blank: ends the menu)\r\nHeight: 41 pixels\r\nF6: to the settings window");
}

// Browse in the link prompt fills its field; Cancel in the dialog leaves it.
TEST_F(EditorButtons, BrowseForALink) {
    const struct {
        const char* picked;
        const char* link;
        bool warned;
    } rows[] = {
        {"C:\\MENU\\docs\\Read me.txt", "%docs\\Read me.txt", false},
        {"c:\\menu\\LORVMORE.INI", "LORVMORE.INI", false},
        {"C:\\SETUP\\setup.exe", "\\SETUP\\setup.exe", false},  // no autorun.inf: C:\\ holds the menu's folder
        {"D:\\tools\\x.exe", "D:\\tools\\x.exe", true},
        {"", "D:\\tools\\x.exe", false},  // the dialog cancelled: the field as it was
    };
    // The rows run in order on the same button and its link carries over: the last row expects
    // D:\tools\x.exe because the row before it set that. Messages and dialogs are cleared for each
    // row so that the counts below are for that row alone.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.picked);
        tk.messages.clear();
        tk.fileDialogs.clear();
        tk.inputAnswers = {std::nullopt, "", "30"};
        tk.pressBrowse = {true};
        tk.fileChoices = {r.picked};
        tk.messageAnswers = {Answer::Ok, Answer::Ok};
        tk.Click(button(1));
        EXPECT_EQ(app->Links()[1], r.link);
        ASSERT_EQ(tk.fileDialogs.size(), 1u);
        EXPECT_EQ(tk.fileDialogs[0].startDirectory, "C:\\MENU");
        const bool warned = !tk.messages.empty() && tk.messages[0].style == BoxStyle::Exclamation;
        EXPECT_EQ(warned, r.warned);
        if (warned) {
            EXPECT_NE(tk.messages[0].text.find(r.link), std::string::npos);
        }
    }
}

// With autorun.inf in C:\\work\\disc, "\\" is that folder on the disc; a file
// outside it is off the disc, which Browse and the check after Save both say.
TEST_F(EditorTest, BrowseWritesLinksFromTheDiscRoot) {
    // Folders and files must be in place before `Start()`. This test builds on `EditorTest` itself
    // because the `EditorButtons` constructor would already have started the editor in C:\MENU.
    tk.programDirectory = tk.currentDirectory = "C:\\work\\disc\\Menu";
    tk.programFile = "C:\\work\\disc\\Menu\\lorvedit.exe";
    tk.PutFile("C:\\work\\disc\\Menu\\Lorvedit.ini", "flag\r\n");
    tk.PutFile("C:\\work\\disc\\autorun.inf", "[autorun]\r\n");
    tk.PutFile("C:\\work\\disc\\setup\\setup.exe", "MZ");
    tk.PutFile("C:\\work\\other\\a.exe", "MZ");
    tk.PutBitmap("C:\\work\\disc\\Menu\\logo.bmp", 100, 40);
    tk.commandLine = "";
    Start();
    tk.Scroll(form().buttonCountScroll, 2);
    for (const auto& [button, picked] : {std::pair{0, "C:\\work\\disc\\setup\\setup.exe"},
                                         std::pair{1, "C:\\work\\other\\a.exe"}}) {
        tk.inputAnswers = {std::nullopt, "", "25"};
        tk.pressBrowse = {true};
        tk.fileChoices = {picked};
        tk.messageAnswers = {Answer::Ok, Answer::Ok};
        // The loop variable `button` hides the fixture's method of that name, hence `this->`.
        tk.Click(this->button(button));
    }
    EXPECT_EQ(app->Links()[0], "\\setup\\setup.exe");
    EXPECT_EQ(app->Links()[1], "C:\\work\\other\\a.exe");
    ASSERT_EQ(tk.messages.size(), 1u) << "the file on the disc needs no word";
    EXPECT_NE(tk.messages[0].text.find("not on the disc"), std::string::npos);
    // The line break is part of the search on purpose: without it, the menu's own folder
    // C:\work\disc\Menu would match as well.
    EXPECT_NE(tk.messages[0].text.find("C:\\work\\disc\r\n"), std::string::npos) << "names the disc's root";
    tk.messages.clear();
    tk.Click(form().saveButton);
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text,
              "The menu is saved, but the launcher will trip over it:\r\n\r\n- Button 2 (\"Blank Button\") links to "
              "\"C:\\work\\other\\a.exe\", on drive C:, which holds it only on a machine set up so");
}

TEST_F(EditorButtons, BrowseForTheLogo) {
    tk.PutBitmap("C:\\MENU\\pictures\\title.bmp", 120, 50);
    // One choice for each of the three clicks below: a file outside the menu's folder, which is
    // refused and leaves the name alone; one in a subfolder, which is stored relative to the
    // menu's folder; and a cancelled dialog.
    tk.fileChoices = {"C:\\OTHER\\far.bmp", "C:\\MENU\\pictures\\title.bmp", ""};
    tk.Click(form().logoBrowseButton);
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text,
              "The logo must lie in the menu's folder, beside the launcher.\r\n"
              "Copy it into this folder and pick it there:\r\nC:\\MENU");
    EXPECT_EQ(Text(form().logoNameBox), "logo.bmp");
    tk.Click(form().logoBrowseButton);
    EXPECT_EQ(Text(form().logoNameBox), "pictures\\title.bmp");
    EXPECT_EQ(PreviewPx().width, 120 + 2 + 6);  // the new logo is in the preview
    tk.Click(form().logoBrowseButton);  // cancelled
    EXPECT_EQ(Text(form().logoNameBox), "pictures\\title.bmp");
}

TEST(PickedFile, LinkForWhereItLies) {
    const struct {
        const char *picked, *folder, *root, *link;
        PickedPlace place;
    } rows[] = {
        {"C:\\MENU\\a.exe", "C:\\MENU", "C:\\", "%a.exe", PickedPlace::InFolder},
        {"C:\\Menu\\Sub\\b.txt", "C:\\MENU", "C:\\", "%Sub\\b.txt", PickedPlace::InFolder},
        {"C:\\MENU\\lorvsub.ini", "C:\\MENU", "C:\\", "lorvsub.ini", PickedPlace::InFolder},
        {"C:\\MENU\\other.ini", "C:\\MENU", "C:\\", "%other.ini", PickedPlace::InFolder},
        {"C:\\MENU2\\a.exe", "C:\\MENU", "C:\\", "\\MENU2\\a.exe", PickedPlace::OnDisc},
        {"C:\\a.exe", "C:\\MENU", "C:\\", "\\a.exe", PickedPlace::OnDisc},
        {"E:\\a.exe", "E:\\", "E:\\", "%a.exe", PickedPlace::InFolder},
        // The disc is a folder on the author's drive: "\\" is its root.
        {"C:\\work\\disc\\setup\\setup.exe", "C:\\work\\disc\\Menu", "C:\\work\\disc", "\\setup\\setup.exe",
         PickedPlace::OnDisc},
        {"C:\\work\\other\\a.exe", "C:\\work\\disc\\Menu", "C:\\work\\disc", "C:\\work\\other\\a.exe",
         PickedPlace::OffDisc},
        {"C:\\work\\discs\\a.exe", "C:\\work\\disc\\Menu", "C:\\work\\disc", "C:\\work\\discs\\a.exe",
         PickedPlace::OffDisc},
        {"d:\\a.exe", "C:\\MENU", "C:\\", "d:\\a.exe", PickedPlace::OffDisc},
        {"\\\\server\\share\\a.exe", "C:\\MENU", "C:\\", "\\\\server\\share\\a.exe", PickedPlace::OffDisc},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.picked);
        const PickedLink got = LinkForPickedFile(r.picked, r.folder, r.root);
        EXPECT_EQ(got.link, r.link);
        EXPECT_EQ(got.place, r.place);
    }
    // An empty name means "not in this folder", and the folder itself counts as that too.
    EXPECT_EQ(NameInFolder("C:\\MENU", "C:\\MENU"), "");
    EXPECT_EQ(NameInFolder("C:\\MENUS\\a.bmp", "C:\\MENU"), "");
}

TEST(PickedFile, FoldersUpToTheTop) {
    using Up = std::vector<std::string>;
    // The list runs from the folder itself outwards. A drive's root keeps its backslash, other
    // folders lose a trailing one, and a network path stops at the share, since a server name
    // alone is no folder.
    EXPECT_EQ(FoldersUp("C:\\work\\disc\\Menu"), (Up{"C:\\work\\disc\\Menu", "C:\\work\\disc", "C:\\work", "C:\\"}));
    EXPECT_EQ(FoldersUp("C:\\MENU\\"), (Up{"C:\\MENU", "C:\\"}));
    EXPECT_EQ(FoldersUp("E:\\"), (Up{"E:\\"}));
    EXPECT_EQ(FoldersUp("\\\\server\\share\\cd\\Menu"),
              (Up{"\\\\server\\share\\cd\\Menu", "\\\\server\\share\\cd", "\\\\server\\share"}));
}

}  // namespace
}  // namespace lorv
