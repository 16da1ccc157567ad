// The real lorvedit.exe under Wine: the preview buttons' context menu (by mouse
// and by keyboard), their tips, Cancel in each prompt and Browse.
#include "tests/wine/editor_driver.h"
#include "tests/wine/harness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace harness;
using namespace editor_driver;

namespace {

// The menu every test starts from: three buttons of three heights, the last one blank.
Menu ThreeKinds() {
    Menu m;
    m.buttons = {{"Alpha", "%alpha.exe", "25"}, {"Beta", "%beta.txt", "30"}, {"Gamma", "", "35"}};
    return m;
}

// An editor's folder with the files the tests' links name, so Save has nothing to say.
struct CleanSite : Site {
    CleanSite() {
        for (const char* name : {"alpha.exe", "beta.txt", "b.exe"}) dir.Write(name, "x");
    }
};

void Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}
void Tap(WORD vk) {
    Key(vk, false);
    Key(vk, true);
}

HWND PreviewButton(const Editor& e, size_t i) {
    const std::vector<Child> buttons = VisibleButtons(e.preview);
    return i < buttons.size() ? buttons[i].hwnd : nullptr;
}

// A right click in the middle of the button, as the mouse sends it.
void RightClick(HWND button) {
    RECT r;
    GetClientRect(button, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageA(button, WM_RBUTTONDOWN, MK_RBUTTON, at);
    PostMessageA(button, WM_RBUTTONUP, 0, at);
}

// Chooses an item of the open menu by its letter and waits until the menu has closed.
bool Choose(const Process& p, char letter) {
    Tap(static_cast<WORD>(VkKeyScanA(letter) & 0xFF));
    return WaitMenuClosed(p);
}

// Opens the context menu of preview button i with the mouse and chooses by letter.
void MouseMenu(const Process& p, const Editor& e, size_t i, char letter) {
    HWND button = PreviewButton(e, i);
    ASSERT_TRUE(button) << "no button " << i;
    RightClick(button);
    ASSERT_TRUE(WaitPopupMenu(p)) << "no menu on button " << i;
    ASSERT_TRUE(Choose(p, letter));
}

// Saves and waits until the file holds exactly the menu: captions, links and
// heights in the order the preview shows them; and until the editor is done
// with the Save, which goes on after the file is written.
void SaveAndExpect(const Editor& e, const Site& site, const Menu& want) {
    DeleteFileA(site.Path("Lorvane.ini").c_str());
    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    const std::string expected = MenuText(want);
    EXPECT_TRUE(WaitSettled(e.settings, [&] { return ReadFileText(site.Path("Lorvane.ini")) == expected; }))
        << ReadFileText(site.Path("Lorvane.ini"));
}

std::vector<std::string> Captions(const Editor& e) {
    std::vector<std::string> out;
    for (const Child& c : VisibleButtons(e.preview)) out.push_back(c.text);
    return out;
}

HWND CountLabel(HWND settings) {
    for (const Child& c : VisibleChildren(settings))
        if (ClassName(c.hwnd) == "Static" && c.rect.top == 120 / 15 && c.rect.left == 1920 / 15) return c.hwnd;
    return nullptr;
}

struct Started {
    Process p;
    Editor e;
};

const Button kBlank{"Blank Button", "", "25"};

// UnionRect wants addresses; WindowRect gives values.
const RECT& WindowRectOf(HWND w) {
    static RECT r;
    r = WindowRect(w);
    return r;
}

}  // namespace


// Move up, Insert above and Delete by the mouse, each seen in the saved bytes,
// the number of buttons following on the settings window.
TEST(EditorButtons, MoveInsertDeleteReachTheSavedFile) {
    CleanSite site;
    site.dir.Write("Lorvane.ini", MenuText(ThreeKinds()));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    Menu want = ThreeKinds();
    const Button alpha = want.buttons[0], beta = want.buttons[1], gamma = want.buttons[2];

    RightClick(PreviewButton(e, 1));
    HWND menu = WaitPopupMenu(p);
    ASSERT_TRUE(menu);
    // What the author sees: the menu over the preview, Move up and the rest.
    RECT shot = WindowRect(e.preview);
    UnionRect(&shot, &shot, &WindowRectOf(menu));
    SaveScreenShot(shot, "context-menu");
    ASSERT_TRUE(Choose(p, 'u'));
    want.buttons = {beta, alpha, gamma};
    SaveAndExpect(e, site, want);

    MouseMenu(p, e, 2, 'i');
    want.buttons = {beta, alpha, kBlank, gamma};
    EXPECT_TRUE(WaitSettled(e.settings, [&] { return Captions(e).size() == 4; }));
    EXPECT_EQ(EditText(CountLabel(e.settings)), "4");
    SaveAndExpect(e, site, want);

    MouseMenu(p, e, 0, 'n');
    want.buttons = {alpha, beta, kBlank, gamma};
    SaveAndExpect(e, site, want);

    MouseMenu(p, e, 1, 'd');
    want.buttons = {alpha, kBlank, gamma};
    EXPECT_TRUE(WaitSettled(e.settings, [&] { return Captions(e).size() == 3; }));
    EXPECT_EQ(EditText(CountLabel(e.settings)), "3");
    SaveAndExpect(e, site, want);
}

// A greyed item's letter does nothing (Wine closes the menu on it, Windows
// keeps it open): the saved bytes stay as they were.
void PressGreyed(const Process& p, const Editor& e, size_t i, char letter) {
    SCOPED_TRACE(std::string("letter ") + letter);
    RightClick(PreviewButton(e, i));
    HWND menu = WaitPopupMenu(p);
    ASSERT_TRUE(menu);
    SaveScreenShot(WindowRect(menu), std::string("greyed-") + letter + "-on-" + std::to_string(i));
    Tap(static_cast<WORD>(VkKeyScanA(letter) & 0xFF));
    Tap(VK_ESCAPE);
    ASSERT_TRUE(WaitMenuClosed(p));
}

// Move up on the first button, Move down on the last, Insert at 20 buttons,
// Delete, Move up and Move down with one.
TEST(EditorButtons, GreyedItemsDoNothing) {
    struct Row {
        int count;
        size_t button;
        const char* letters;
    };
    for (const Row& r : {Row{3, 0, "u"}, Row{3, 2, "n"}, Row{20, 5, "i"}, Row{1, 0, "dun"}}) {
        SCOPED_TRACE(r.count);
        CleanSite site;
        Menu m;
        for (int i = 0; i < r.count; ++i) m.buttons.push_back({"B" + std::to_string(i), "%b.exe", "20"});
        site.dir.Write("Lorvane.ini", MenuText(m));
        Process p(site.exe, "", site.dir.Dir());
        Editor e;
        ASSERT_TRUE(WaitStarted(p, &e));
        for (const char* l = r.letters; *l; ++l) PressGreyed(p, e, r.button, *l);
        EXPECT_EQ(Captions(e).size(), static_cast<size_t>(r.count));
        EXPECT_EQ(EditText(CountLabel(e.settings)), std::to_string(r.count));
        SaveAndExpect(e, site, m);
    }
}

// Shift+F10 and the menu key on the focused button, and every item by its
// letter: the menu opens under the button and the focus goes with a moved button.
TEST(EditorButtons, KeyboardReachesEveryItem) {
    CleanSite site;
    Menu m = ThreeKinds();
    site.dir.Write("Lorvane.ini", MenuText(m));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    const Button alpha = m.buttons[0], beta = m.buttons[1], gamma = m.buttons[2];
    SetForegroundWindow(e.preview);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(e.preview) == PreviewButton(e, 0); }));
    Tap(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(e.preview) == PreviewButton(e, 1); }));

    Key(VK_SHIFT, false);
    Tap(VK_F10);
    Key(VK_SHIFT, true);
    HWND menu = WaitPopupMenu(p);
    ASSERT_TRUE(menu);
    const RECT under = WindowRect(PreviewButton(e, 1));
    EXPECT_EQ(WindowRect(menu).left, under.left);
    EXPECT_EQ(WindowRect(menu).top, under.bottom);
    ASSERT_TRUE(Choose(p, 'n'));
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(e.preview) == PreviewButton(e, 2); }));
    m.buttons = {alpha, gamma, beta};
    SaveAndExpect(e, site, m);

    const auto menuKey = [&](char letter) {
        // Save took the focus to the settings window: the key waits until it is back.
        SetForegroundWindow(e.preview);
        ASSERT_TRUE(WaitUntil([&] { return GetAncestor(FocusOf(e.preview), GA_ROOT) == e.preview; }))
            << "the focus stays off the preview";
        Tap(VK_APPS);
        ASSERT_TRUE(WaitPopupMenu(p));
        ASSERT_TRUE(Choose(p, letter));
    };
    menuKey('u');
    m.buttons = {alpha, beta, gamma};
    SaveAndExpect(e, site, m);
    menuKey('i');  // above Beta, which keeps the focus at its old place
    m.buttons = {alpha, kBlank, beta, gamma};
    SaveAndExpect(e, site, m);
    menuKey('d');
    m.buttons = {alpha, beta, gamma};
    SaveAndExpect(e, site, m);
    menuKey('e');
    Answer(p, "Button Text", "Bet&a");
    Answer(p, "Link Information", "%beta.txt");  // right as it stands: no note
    Answer(p, "Button Height", "31");
    m.buttons = {alpha, {"Bet&a", "%beta.txt", "31"}, gamma};
    ASSERT_TRUE(WaitEditor(p, &e));
    SaveAndExpect(e, site, m);
}

// The top-level settings windows of editors other than p.
std::vector<HWND> OtherEditors(const Process& p) {
    struct Find {
        DWORD pid;
        std::vector<HWND> found;
    } f{p.Id(), {}};
    EnumWindows(
        [](HWND w, LPARAM lp) CALLBACK -> BOOL {
            auto* f = reinterpret_cast<Find*>(lp);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid != f->pid && IsWindowVisible(w) && WindowText(w).find("Lorvane Programmer") != std::string::npos)
                f->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// "Open this menu" only on a button that links to a sub-menu: another editor
// starts on that file, which need not exist yet, and names it in its file name box.
TEST(EditorButtons, OpenThisMenuStartsAnotherEditor) {
    CleanSite site;
    Menu m = ThreeKinds();
    m.buttons[2].link = "lorvsub.ini";
    site.dir.Write("Lorvane.ini", MenuText(m));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));

    RightClick(PreviewButton(e, 1));
    HWND plain = WaitPopupMenu(p);
    ASSERT_TRUE(plain);
    const int plainHeight = Height(WindowRect(plain));
    Tap(VK_ESCAPE);
    ASSERT_TRUE(WaitMenuClosed(p));

    RightClick(PreviewButton(e, 2));
    HWND withOpen = WaitPopupMenu(p);
    ASSERT_TRUE(withOpen);
    EXPECT_EQ(Height(WindowRect(withOpen)) - plainHeight, (plainHeight - 6) / 5 + 0) << "one item more";
    ASSERT_TRUE(Choose(p, 'o'));
    std::vector<HWND> others;
    ASSERT_TRUE(WaitUntil([&] { return !(others = OtherEditors(p)).empty(); }));
    std::string name;
    for (HWND c = GetWindow(others[0], GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (ClassName(c) == "Edit" && EditText(c) == "lorvsub.ini") name = EditText(c);
    EXPECT_EQ(name, "lorvsub.ini");
    EXPECT_EQ(WindowText(others[0]), "lorvsub.ini - Lorvane Programmer");

    // Its windows stand 30 pixels lower and to the right, so both editors show;
    // the new sub-menu starts with a button back to this menu.
    DWORD otherPid = 0;
    GetWindowThreadProcessId(others[0], &otherPid);
    HWND otherPreview = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND w : VisibleTopWindows(otherPid))
            if (w != others[0] && !VisibleButtons(w).empty()) otherPreview = w;
        return otherPreview != nullptr;
    }));
    const RECT first = WindowRect(e.settings), second = WindowRect(others[0]);
    EXPECT_EQ(second.left - first.left, 30);
    EXPECT_EQ(second.top - first.top, 30);
    EXPECT_EQ(WindowRect(otherPreview).left - WindowRect(e.preview).left, 30);
    ASSERT_EQ(VisibleButtons(otherPreview).size(), 1u);
    EXPECT_EQ(VisibleButtons(otherPreview)[0].text, "&Back");
    SaveScreenShot(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, "two-editors");
    p.Kill();  // the job ends the second editor with the first
}

// The tip over a preview button: its link, or what a blank one does, and its height.
TEST(EditorButtons, TipShowsLinkAndHeight) {
    CleanSite site;
    site.dir.Write("Lorvane.ini", MenuText(ThreeKinds()));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    const auto hover = [&](size_t i) {
        const RECT r = WindowRect(PreviewButton(e, i));
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = ((r.left + r.right) / 2) * 65536 / GetSystemMetrics(SM_CXSCREEN);
        in.mi.dy = ((r.top + r.bottom) / 2) * 65536 / GetSystemMetrics(SM_CYSCREEN);
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &in, sizeof in);
        in.mi.dx += 65536 / GetSystemMetrics(SM_CXSCREEN);  // a small move more, as a hand makes
        SendInput(1, &in, sizeof in);
    };
    std::string tip;
    hover(1);
    EXPECT_TRUE(WaitUntil([&] {
        return WaitTip(p, &tip, 500) && tip == "%beta.txt\r\nHeight: 30 pixels\r\nF6: to the settings window";
    })) << tip;
    if (HWND shown = VisibleOfClass(p.Id(), "tooltips_class32")) {
        RECT shot = WindowRect(e.preview);
        UnionRect(&shot, &shot, &WindowRectOf(shown));
        SaveScreenShot(shot, "tip");
    }
    hover(2);
    EXPECT_TRUE(WaitUntil([&] {
        return WaitTip(p, &tip, 500) &&
               tip == "(blank: ends the menu)\r\nHeight: 35 pixels\r\nF6: to the settings window";
    }))
        << tip;
}

// Cancel keeps the caption and the height; in the link prompt it asks about a
// blank link, whose No keeps the link and Yes blanks it.
TEST(EditorButtons, CancelInEachPrompt) {
    CleanSite site;
    Menu m = ThreeKinds();
    site.dir.Write("Lorvane.ini", MenuText(m));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    for (const int answer : {IDNO, IDYES}) {
        PostMessageA(PreviewButton(e, 1), BM_CLICK, 0, 0);
        for (const char* title : {"Button Text", "Link Information"}) {
            Box box;
            ASSERT_TRUE(WaitBox(p, &box));
            ASSERT_EQ(box.title, title);
            ASSERT_TRUE(Press(box, IDCANCEL));
        }
        Box question;
        ASSERT_TRUE(WaitBox(p, &question));
        ASSERT_EQ(question.title, "Blank Link Confirmation");
        ASSERT_TRUE(Press(question, answer));
        Box height;
        ASSERT_TRUE(WaitBox(p, &height));
        ASSERT_EQ(height.title, "Button Height");
        ASSERT_TRUE(Press(height, IDCANCEL));
        ASSERT_TRUE(WaitEditor(p, &e));
        if (answer == IDYES) m.buttons[1].link = "";
        SaveAndExpect(e, site, m);
    }
}

// Browse in the link prompt: the dialog starts in the menu's folder (a bare
// name is found there), a file in the folder becomes "%name", a sub-menu its bare
// name, a file beside the menu's folder "\path" from the folder above it, the
// disc's root when no autorun.inf says otherwise. None of them brings the note.
TEST(EditorButtons, BrowseWritesTheLinkForWhereTheFileIs) {
    CleanSite site;
    site.dir.Write("Lorvane.ini", MenuText(ThreeKinds()));
    site.dir.MakeDir("docs");
    site.dir.Write("docs\\read me.txt", "x");
    site.dir.Write("lorvsub.ini", MenuText(ThreeKinds()));
    Scratch elsewhere;
    elsewhere.Write("setup.exe", "x");
    const std::string outside = elsewhere.Path("setup.exe");
    const std::string root = site.dir.Dir().substr(0, site.dir.Dir().rfind('\\'));
    ASSERT_EQ(outside.substr(0, root.size() + 1), root + "\\") << "beside the site";
    struct Row {
        std::string typed, link;
    } rows[] = {{"docs\\read me.txt", "%docs\\read me.txt"},
                {"lorvsub.ini", "lorvsub.ini"},
                {outside, outside.substr(root.size())}};

    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        PostMessageA(PreviewButton(e, 0), BM_CLICK, 0, 0);
        Box caption;
        ASSERT_TRUE(WaitBox(p, &caption));
        ASSERT_TRUE(Press(caption, IDOK));
        BrowseForLink(p, r.typed, r.link);
        Answer(p, "Button Height", "25");
        ASSERT_TRUE(WaitEditor(p, &e));
        Menu want = ThreeKinds();
        want.buttons[0].link = r.link;
        SaveAndExpect(e, site, want);
    }
}

// Browse beside the logo box: a bitmap in a folder of the menu's folder gives
// its name from there; one outside the folder is refused and the box keeps its name.
TEST(EditorButtons, BrowseForTheLogo) {
    CleanSite site;
    site.dir.MakeDir("pictures");
    site.dir.WriteBmp("pictures\\title.bmp", 100, 40, RGB(200, 30, 30));
    Scratch elsewhere;
    elsewhere.WriteBmp("far.bmp", 10, 10, RGB(0, 0, 0));
    site.dir.Write("Lorvane.ini", MenuText(ThreeKinds()));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    HWND logoBox = nullptr;
    for (const Child& c : VisibleChildren(e.settings))
        if (ClassName(c.hwnd) == "Edit" && c.rect.top == 1560 / 15) logoBox = c.hwnd;
    ASSERT_TRUE(logoBox);

    PostMessageA(ButtonWithText(e.settings, "&Browse..."), BM_CLICK, 0, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitOpenDialog(p, "Choose the logo bitmap", &dialog));
    PickInDialog(dialog, elsewhere.Path("far.bmp"));
    Box refused;
    ASSERT_TRUE(WaitBoxTitled(p, "Lorvane Programmer", &refused));
    EXPECT_NE(refused.text.find("must lie in the menu's folder"), std::string::npos) << refused.text;
    ASSERT_TRUE(Press(refused, IDOK));
    EXPECT_EQ(EditText(logoBox), "logo.bmp");

    PostMessageA(ButtonWithText(e.settings, "&Browse..."), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitOpenDialog(p, "Choose the logo bitmap", &dialog));
    PickInDialog(dialog, "pictures\\title.bmp");
    EXPECT_TRUE(WaitUntil([&] { return EditText(logoBox) == "pictures\\title.bmp"; })) << EditText(logoBox);
    // The preview takes the new logo's width.
    EXPECT_TRUE(WaitUntil([&] { return Width(ClientRectOnScreen(e.preview)) == 100 + 2; }));
}

// --- The check after Save

// A broken menu brings one message that lists what the launcher would trip
// over; saved all the same. A clean one saves without a word.
TEST(EditorSaveCheck, BrokenMenuIsNamedCleanMenuSavesSilently) {
    Site site;
    Menu m = ThreeKinds();
    m.logo = "gone.bmp";
    // From the disc's root: without an autorun.inf, the folder that holds the site.
    m.buttons[0].link = site.dir.Path("alpha.exe").substr(site.dir.Dir().rfind('\\'));
    m.buttons[1].link = "%missing.txt";
    m.buttons.push_back({"Sub", "lorvsub.ini", "25"});
    site.dir.Write("Lorvane.ini", MenuText(m));
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    Box box;  // the start-up names the missing logo
    ASSERT_TRUE(WaitBox(p, &box));
    EXPECT_NE(box.text.find("Line 2 names the logo \"gone.bmp\", which is not in the menu's folder"),
              std::string::npos) << box.text;
    ASSERT_TRUE(Press(box, IDOK));
    ASSERT_TRUE(WaitStarted(p, &e));

    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitBox(p, &box));
    SaveScreenShot(WindowRect(box.hwnd), "save-check");
    EXPECT_EQ(box.title, "Lorvane Programmer");
    EXPECT_EQ(box.text,
              "The menu is saved, but the launcher will trip over it:\r\n"
              "\r\n- The launcher stops at start-up: Logo Image \"gone.bmp\" is missing, Exiting..."
              "\r\n- Button 1 (\"Alpha\") links to \"" + m.buttons[0].link + "\", which is not on the disc"
              "\r\n- Button 2 (\"Beta\") links to \"%missing.txt\", which is not in the folder"
              "\r\n- Button 4 (\"Sub\") links to \"lorvsub.ini\", a sub-menu that is not in the folder");
    EXPECT_TRUE(box.icon);
    EXPECT_EQ(ReadFileText(site.Path("Lorvane.ini")), MenuText(m));
    ASSERT_TRUE(Press(box, IDOK));

    // Mended: the logo, the files and the sub-menu put in the folder.
    site.dir.WriteBmp("gone.bmp", 50, 20, RGB(0, 0, 0));
    site.dir.Write("missing.txt", "x");
    site.dir.Write("lorvsub.ini", MenuText(ThreeKinds()));
    site.dir.Write("alpha.exe", "MZ");
    ASSERT_TRUE(WaitEditor(p, &e));
    SaveAndExpect(e, site, m);
    // The file is written before the check; the check's box would come at once.
    Box none;
    EXPECT_FALSE(WaitBox(p, &none, 1000)) << none.text;
}

// --- An author's session

// A menu of six buttons with a sub-menu, built from nothing: the buttons put in
// and filled in from the context menu, the check after Save naming the sub-menu
// not made yet, the sub-menu opened in a second editor and saved there, and the
// menu then saved without a word. Nothing is typed twice.
TEST(EditorSession, SixButtonsAndASubMenuFromNothing) {
    CleanSite site;
    site.dir.Write("setup.exe", "MZ");
    site.dir.Write("readme.txt", "x");
    Process p(site.exe, "", site.dir.Dir());
    Editor e;
    ASSERT_TRUE(WaitStarted(p, &e));
    ASSERT_EQ(Captions(e), (std::vector<std::string>{"Blank Button"}));
    for (int k = 0; k < 5; ++k) MouseMenu(p, e, 0, 'i');
    ASSERT_TRUE(WaitUntil([&] { return Captions(e).size() == 6; }));

    Menu want;
    want.caption = "Lorvane";
    want.gap = "0";
    want.buttons = {{"&Setup", "%setup.exe", "25"},        {"&Read me", "%readme.txt", "25"},
                    {"&More", "lorvsub.ini", "25"},        {"&Web site", "http://example.com/", "25"},
                    {"&Alpha", "%alpha.exe", "25"},        {"E&XIT", "", "30"}};
    for (size_t i = 0; i < want.buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const Button& b = want.buttons[i];
        MouseMenu(p, e, i, 'e');
        Answer(p, "Button Text", b.caption);
        Answer(p, "Link Information", b.link);
        // "%", a sub-menu and an address are right as they stand: no note; a
        // blank link is asked about.
        if (b.link.empty()) {
            Box box;
            ASSERT_TRUE(WaitBox(p, &box));
            ASSERT_EQ(box.title, "Blank Link Confirmation");
            ASSERT_TRUE(Press(box, IDYES));
        }
        Answer(p, "Button Height", b.height);
        ASSERT_TRUE(WaitEditor(p, &e));
    }

    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    Box check;
    ASSERT_TRUE(WaitBox(p, &check));
    EXPECT_NE(check.text.find("\"lorvsub.ini\", a sub-menu that is not in the folder"), std::string::npos)
        << check.text;
    ASSERT_TRUE(Press(check, IDOK));
    EXPECT_EQ(ReadFileText(site.Path("Lorvane.ini")), MenuText(want));

    MouseMenu(p, e, 2, 'o');
    std::vector<HWND> others;
    ASSERT_TRUE(WaitUntil([&] { return !(others = OtherEditors(p)).empty(); }));
    HWND subSave = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (subSave = ButtonWithText(others[0], "&Save")) != nullptr; }));
    PostMessageA(subSave, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !ReadFileText(site.Path("lorvsub.ini")).empty(); }));

    ASSERT_TRUE(WaitEditor(p, &e));
    SaveAndExpect(e, site, want);
    Box none;
    EXPECT_FALSE(WaitBox(p, &none, 1000)) << none.text;
    p.Kill();
}
