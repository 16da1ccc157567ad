// Menus in every language on every Windows: the real programs in a folder whose
// name no ANSI code page holds, with Cyrillic, Greek and Japanese captions and
// links. CTest runs this suite once for each of a Western, a Cyrillic and a
// Japanese code page, set through the Wine process's locale; LORV_CODE_PAGE
// says which one the run is for. Every text is read back with the wide calls.
#include "tests/wine/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

using namespace harness;

namespace {

constexpr int kFieldId = 1000;  // the input box's answer field
const char* const kFolder = "Jörg Меню 日本 Ελλάδα";  // outside 1252, 1251 and 932 alike

UINT ExpectedCodePage() { return static_cast<UINT>(std::atoi(Env("LORV_CODE_PAGE").c_str())); }

std::string Utf16Le(const std::wstring& text) {
    std::string out = "\xFF\xFE";
    for (wchar_t u : text) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// Both programs and their files in kFolder inside a scratch folder.
struct Site {
    Site() {
        dir.MakeDir(kFolder);
        launcher = dir.CopyIn(LauncherExe(), Rel("lorvane.exe"));
        editor = dir.CopyIn(EditorExe(), Rel("lorvedit.exe"));
        dir.Write(Rel("Lorvedit.ini"), "flag\r\n");
        dir.WriteBmp(Rel("logo.bmp"), 204, 64, RGB(30, 90, 200));
        dir.MakeDir(Rel("資料"));
        dir.CopyIn(ProgramFolder() + "\\recorder.exe", Rel("資料\\記録.exe"));
    }
    static std::string Rel(const std::string& name) { return std::string(kFolder) + "\\" + name; }
    std::string Folder() const { return dir.Path(kFolder); }
    std::string Path(const std::string& name) const { return dir.Path(Rel(name)); }
    void Write(const std::string& name, const std::string& bytes) const { dir.Write(Rel(name), bytes); }

    Scratch dir;
    std::string launcher, editor;
};

// UTF-8 without a mark, as Notepad saves it.
Menu WorldMenu() {
    Menu m;
    m.caption = "Меню Ελληνικά 日本語";
    m.buttons = {{"&Документы", "%資料\\記録.exe", "25"},
                 {"Ελληνικά", "lorvПодменю.ini", "25"},
                 {"日本語 E&xit", "", "30"}};
    return m;
}

HWND WaitMenuWindow(const Process& p) {
    const Event e = NextEvent(p);
    EXPECT_EQ(e.seen, Seen::Window) << "saw " << Name(e.seen) << (e.seen == Seen::Box ? ": " + e.box.text : "");
    return e.seen == Seen::Window ? e.window : nullptr;
}

std::vector<std::string> ButtonTexts(HWND w) {
    std::vector<std::string> out;
    for (const Child& c : VisibleButtons(w)) out.push_back(c.text);
    return out;
}

bool SameDirectory(std::string a, std::string b) {
    while (a.size() > 3 && a.back() == '\\') a.pop_back();
    while (b.size() > 3 && b.back() == '\\') b.pop_back();
    return a == b;
}

TEST(CodePage, IsTheOneTheRunIsFor) {
    ASSERT_NE(ExpectedCodePage(), 0u) << "LORV_CODE_PAGE is not set";
    EXPECT_EQ(GetACP(), ExpectedCodePage()) << "the locale for this code page is not installed";
}

TEST(UnicodeLauncher, ShowsTheCaptionsOpensPercentLinksAndSwitchesMenus) {
    Site s;
    s.Write("lorvane.ini", MenuText(WorldMenu()));
    s.Write("lorvподменю.ini", Utf16Le(L"Подменю 日本\r\nlogo.bmp\r\n4\r\n0\r\n\r\n\r\nἙλλάς\r\n\r\n25\r\n\r\n\r\n"));

    Process p(s.launcher, "", s.Folder());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);
    EXPECT_EQ(WindowText(w), "Меню Ελληνικά 日本語");
    EXPECT_EQ(ButtonTexts(w), (std::vector<std::string>{"&Документы", "Ελληνικά", "日本語 E&xit"}));

    PostMessageW(VisibleButtons(w)[0].hwnd, BM_CLICK, 0, 0);
    Record r;
    ASSERT_TRUE(WaitRecord(s.Path("資料"), &r)) << "記録.exe never ran";
    EXPECT_TRUE(SameDirectory(r.directory, s.Path("資料"))) << r.directory;
    EXPECT_NE(r.commandLine.find(s.Path("資料\\記録.exe")), std::string::npos) << r.commandLine;

    PostMessageW(VisibleButtons(w)[1].hwnd, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitSettled(w, [&] { return WindowText(w) == "Подменю 日本"; })) << WindowText(w);
    EXPECT_EQ(ButtonTexts(w), (std::vector<std::string>{"Ἑλλάς"}));
}

struct AnsiRow {
    UINT codePage;
    const char* bytes;
    const char* text;
};
const AnsiRow kAnsiRows[] = {{1252, "\xDC" "ber uns", "Über uns"},
                             {1251, "\xCC\xE5\xED\xFE", "Меню"},
                             {932, "\x93\xFA\x96\x7B\x8C\xEA", "日本語"}};

// Non-ASCII text in the machine's code page, not valid UTF-8.
std::string MachineAnsiText() {
    for (const AnsiRow& row : kAnsiRows)
        if (row.codePage == GetACP()) return row.bytes;
    throw std::runtime_error("no row for this code page");
}

// An older menu, written in the machine's own code page, reads as it always did.
TEST(UnicodeLauncher, AnsiMenuReadsInTheMachinesCodePage) {
    for (const AnsiRow& row : kAnsiRows) {
        if (row.codePage != GetACP()) continue;
        Site s;
        Menu m;
        m.caption = row.bytes;
        m.buttons = {{row.bytes, "", "25"}};
        s.Write("lorvane.ini", MenuText(m));
        Process p(s.launcher, "", s.Folder());
        HWND w = WaitMenuWindow(p);
        ASSERT_TRUE(w);
        EXPECT_EQ(WindowText(w), row.text);
        EXPECT_EQ(ButtonTexts(w), (std::vector<std::string>{row.text}));
        return;
    }
    ADD_FAILURE() << "no row for code page " << GetACP();
}

// A box that names a file quotes it as written, in any script.
TEST(UnicodeLauncher, BoxesQuoteFileNamesInAnyScript) {
    {
        Site s;
        Menu m = WorldMenu();
        m.logo = "Логотип 日本.bmp";
        s.Write("lorvane.ini", MenuText(m));
        Process p(s.launcher, "", s.Folder());
        Box box;
        ASSERT_TRUE(WaitBox(p, &box)) << "no box for the missing logo";
        EXPECT_EQ(box.text, "Logo Image \"Логотип 日本.bmp\" is missing, Exiting...");
    }
    Site s;
    Menu m = WorldMenu();
    m.buttons = {{"Нет", "%資料\\Ελλάδα 無い.exe", "25"}};
    s.Write("lorvane.ini", MenuText(m));
    Process p(s.launcher, "", s.Folder());
    HWND w = WaitMenuWindow(p);
    ASSERT_TRUE(w);
    PostMessageW(VisibleButtons(w)[0].hwnd, BM_CLICK, 0, 0);
    Box box;
    ASSERT_TRUE(WaitBox(p, &box)) << "no box for the missing file";
    EXPECT_NE(box.text.find("資料\\Ελλάδα 無い.exe"), std::string::npos) << box.text;
}

using Editor = EditorWindows;

HWND CaptionBox(HWND settings) {
    for (const Child& c : VisibleChildren(settings))
        if (c.cls == "Edit" && c.rect.top == 2160 / 15) return c.hwnd;
    return nullptr;
}

HWND ButtonWithText(HWND parent, const std::string& text) {
    for (const Child& c : VisibleButtons(parent))
        if (c.text == text) return c.hwnd;
    return nullptr;
}

void Answer(const Process& p, const char* title, const std::string& text) {
    Box box;
    ASSERT_TRUE(WaitBox(p, &box)) << "no box for " << title;
    ASSERT_EQ(box.title, title);
    SetControlText(GetDlgItem(box.hwnd, kFieldId), text);
    ASSERT_TRUE(Press(box, IDOK));
}

bool WaitFile(const std::string& path, const std::string& bytes) {
    return WaitUntil([&] { return ReadFileText(path) == bytes; });
}

// A new menu: typed into the caption box, a button edited through the input
// boxes, saved as UTF-8 without a mark, and the launcher shows what was typed.
TEST(UnicodeEditor, TypesShowsAndSavesCaptions) {
    Site s;
    Process p(s.editor, "", s.Folder());
    Editor e;
    ASSERT_TRUE(WaitEditor(p, &e));
    HWND caption = CaptionBox(e.settings);
    ASSERT_TRUE(caption);
    SendMessageW(caption, EM_SETSEL, 0, -1);
    TypeChars(caption, "Меню 日本 Ελλάδα");
    ASSERT_TRUE(WaitUntil([&] { return EditText(caption) == "Меню 日本 Ελλάδα"; })) << EditText(caption);

    PostMessageW(VisibleButtons(e.preview)[0].hwnd, BM_CLICK, 0, 0);
    Answer(p, "Button Text", "&Документы 日本");
    Answer(p, "Link Information", "%資料\\記録.exe");  // a "%" link: no note
    Answer(p, "Button Height", "25");
    ASSERT_TRUE(WaitEditor(p, &e));
    EXPECT_EQ(ButtonTexts(e.preview), (std::vector<std::string>{"&Документы 日本"}));

    PostMessageW(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    Menu saved;
    saved.caption = "Меню 日本 Ελλάδα";
    saved.gap = "0";
    saved.buttons = {{"&Документы 日本", "%資料\\記録.exe", "25"}};
    ASSERT_TRUE(WaitFile(s.Path("Lorvane.ini"), MenuText(saved))) << ReadFileText(s.Path("Lorvane.ini"));
    p.Kill();

    Process launcher(s.launcher, "", s.Folder());
    HWND w = WaitMenuWindow(launcher);
    ASSERT_TRUE(w);
    EXPECT_EQ(WindowText(w), "Меню 日本 Ελλάδα");
    EXPECT_EQ(ButtonTexts(w), (std::vector<std::string>{"&Документы 日本"}));
}

// The menu named on the command line, a full name in any script, as Explorer
// passes it: quoted.
TEST(UnicodeEditor, OpensTheMenuNamedOnItsCommandLine) {
    Site s;
    s.dir.MakeDir("Ελλάδα");
    const std::string menu = s.dir.Path("Ελλάδα\\Меню 日本.ini");
    s.dir.Write("Ελλάδα\\Меню 日本.ini", MenuText(WorldMenu()));
    Process p(s.editor, "\"" + menu + "\"", s.Folder());
    EditorWindows e;
    ASSERT_TRUE(WaitEditor(p, &e));
    EXPECT_EQ(EditText(CaptionBox(e.settings)), "Меню Ελληνικά 日本語");
    EXPECT_EQ(ButtonTexts(e.preview), (std::vector<std::string>{"&Документы", "Ελληνικά", "日本語 E&xit"}));
}

// Opened and saved without a change: the same bytes, in each encoding.
TEST(UnicodeEditor, SavesAnUnchangedMenuByteForByte) {
    const std::string utf8 = MenuText(WorldMenu());
    const std::string files[] = {utf8, "\xEF\xBB\xBF" + utf8,
                                 Utf16Le(L"Ελλάς\r\nlogo.bmp\r\n4\r\n0\r\n\r\n\r\nПодменю\r\n\r\n25\r\n\r\n\r\n"),
                                 "A" + MachineAnsiText() + "\r\nlogo.bmp\r\n4\r\n0\r\n\r\n\r\n" + MachineAnsiText() +
                                     "\r\n\r\n25\r\n\r\n\r\n"};
    for (const std::string& bytes : files) {
        Site s;
        s.Write("Lorvane.ini", bytes);
        Process p(s.editor, "", s.Folder());
        Editor e;
        ASSERT_TRUE(WaitEditor(p, &e));
        s.Write("Lorvane.ini", "");  // so the save is seen
        PostMessageW(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
        EXPECT_TRUE(WaitFile(s.Path("Lorvane.ini"), bytes)) << ReadFileText(s.Path("Lorvane.ini"));
    }
}

}  // namespace
