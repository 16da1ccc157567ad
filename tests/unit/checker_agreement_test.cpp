// The checker and the launcher agree: for every folder of the checker's table and
// every logo variant, the answers the checker's findings rest on (its start-up,
// each button's outcome and each sub-menu switch, worked out over the disc) are
// what the launcher, run on the in-memory toolkit over the same files, does:
// whether and with what words start-up ends, the window and its logo, what each
// button hands the shell or says, and the window and logo each switch leaves.
// The checker reads the disc through its folder view, the launcher through its
// form and the toolkit, so a rule or a file lookup that drifts shows up here.
#include "checker/folder_check.h"
#include "editor/editor_app.h"
#include "launcher/launcher_form.h"
#include "menu/launcher_rules.h"
#include "menu/logo_image.h"
#include "tests/memory_toolkit/memory_toolkit.h"
#include "tests/checker/bitmap_variants.h"
#include "tests/checker/picture_variants.h"
#include "tests/checker/folder_cases.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace lorv {
namespace {

namespace fs = std::filesystem;
using namespace samples;

struct Agreement {
    std::string name;
    Files files;
};

check::CheckReport CheckDisc(const Files& files) {
    static int counter = 0;
    const fs::path root = fs::temp_directory_path() /
                          ("lorv-agree-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root);
    for (const auto& [path, bytes] : files) {
        const fs::path p = root / fs::u8path(path);
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    fs::create_directories(root / "Menu");
    static const CodePage1252 westernEurope;
    check::CheckRequest request;
    request.folder = root / "Menu";
    request.root = root;
    request.ansi = &westernEurope;
    request.separator = '/';
    check::CheckReport report = check::CheckMenuFolder(request);
    fs::remove_all(root);
    return report;
}

std::string Findings(const check::CheckReport& report) {
    std::string out;
    for (const check::Finding& f : report.findings) out += f.file + ":" + std::to_string(f.line) + ": " + f.message + "\n";
    return out;
}

// The disc's files on drive C:, the launcher in C:\Menu.
void PutDisc(MemoryToolkit& tk, const Files& files) {
    tk.programDirectory = tk.currentDirectory = "C:\\Menu";
    for (const auto& [path, bytes] : files) {
        std::string name = "C:\\";
        for (char c : path) name += c == '/' ? '\\' : c;
        tk.PutFile(name, bytes);
    }
}

// The checker's answers name the disc's drive "?:"; the launcher's is C:.
std::string OnC(std::string text) {
    for (size_t at = text.find("?:"); at != std::string::npos; at = text.find("?:", at)) text.replace(at, 2, "C:");
    return text;
}

// What was said, in order: text and style.
std::vector<std::string> Said(const MemoryToolkit& tk) {
    std::vector<std::string> out;
    for (const MemoryToolkit::Message& m : tk.messages)
        out.push_back(m.text + " /" + std::to_string(static_cast<int>(m.style)));
    return out;
}
std::vector<std::string> Said(std::initializer_list<const lorv::Said*> said) {
    std::vector<std::string> out;
    for (const lorv::Said* s : said)
        if (!s->text.empty()) out.push_back(OnC(s->text) + " /" + std::to_string(static_cast<int>(s->style)));
    return out;
}

// The window the model lays out for a menu and a logo, in the toolkit's pixels.
Rect ModelWindow(const MemoryToolkit& tk, const LauncherMenu& menu, const LogoImage& logo) {
    Screen screen;
    screen.tx = tk.tx;
    screen.ty = tk.ty;
    screen.width = tk.ScreenWidth();
    screen.height = tk.ScreenHeight();
    screen.frameAllowance = LauncherFrameAllowance(kLauncherClientHeight + tk.toolFrameHeightPx * tk.ty);
    const Rect w = MenuWindow(menu, logo.width, logo.height, screen).window;
    return {double(TwipsToPixels(w.left, tk.tx)), double(TwipsToPixels(w.top, tk.ty)),
            double(TwipsToPixels(w.width, tk.tx)), double(TwipsToPixels(w.height, tk.ty))};
}
Rect ShownWindow(const MemoryToolkit& tk, WindowId id) {
    const Rect w = tk.GetWindowRect(id);
    return {w.left / tk.tx, w.top / tk.ty, w.width / tk.tx, w.height / tk.ty};
}

void ExpectSameWindow(const Rect& model, const Rect& shown) {
    EXPECT_EQ(model.left, shown.left);
    EXPECT_EQ(model.top, shown.top);
    EXPECT_EQ(model.width, shown.width);
    EXPECT_EQ(model.height, shown.height);
}

// The launcher's start-up on the files: what it said, its window and its logo.
void ExpectSameStartUp(const StartUp& model, const Files& files) {
    MemoryToolkit tk;
    PutDisc(tk, files);
    LauncherForm form(tk);
    form.Start();
    EXPECT_EQ(Said(tk), Said({&model.said}));
    EXPECT_EQ(tk.ended && !tk.IsWindowVisible(form.Window()), model.Ends());
    if (model.Ends()) return;
    EXPECT_EQ(form.State().logoPath, OnC(model.logo.path));
    ExpectSameWindow(ModelWindow(tk, model.menu.result.menu, model.logo.image), ShownWindow(tk, form.Window()));
}

// Button i pressed in a fresh launcher: what it hands the shell or says, or the
// switch it makes, with the window and the logo that switch leaves.
void ExpectSamePress(const check::CheckReport& report, size_t i, const Files& files) {
    SCOPED_TRACE("button " + std::to_string(i + 1));
    const ButtonOutcome& model = report.startUp.buttons[i];
    MemoryToolkit tk;
    PutDisc(tk, files);
    LauncherForm form(tk);
    form.Start();
    tk.messages.clear();
    tk.Click(form.Buttons().at(i));
    switch (model.link.kind) {
    case LinkKind::Exit:
        EXPECT_TRUE(tk.ended);
        return;
    case LinkKind::Shell:
        if (model.Refused()) {
            EXPECT_TRUE(tk.shellCalls.empty());
            EXPECT_EQ(Said(tk), Said({&model.refused}));
            return;
        }
        ASSERT_EQ(tk.shellCalls.size(), 1u);
        EXPECT_EQ(tk.shellCalls[0].file, OnC(model.link.target));
        EXPECT_EQ(tk.shellCalls[0].directory, OnC(model.link.directory));
        return;
    case LinkKind::SubMenu: break;
    }
    EXPECT_TRUE(tk.shellCalls.empty());
    const auto to = report.switches.find(model.link.target);
    ASSERT_NE(to, report.switches.end()) << model.link.target;
    const MenuSwitch& sw = to->second;
    EXPECT_EQ(Said(tk), Said({&sw.MenuSaid(), &sw.logoSaid}));
    EXPECT_EQ(tk.ended, sw.Ends());
    if (sw.menu.state != MenuRead::State::Read) return;
    EXPECT_EQ(tk.GetWindowCaption(form.Window()), TextForControl(sw.menu.result.menu.file.caption));
    // A logo that does not show leaves the start-up menu's picture.
    const LogoFound& logo = sw.logo.Shown() ? sw.logo : report.startUp.logo;
    EXPECT_EQ(form.State().logoPath, OnC(sw.logo.Shown() ? sw.logo.path : sw.logoSearch.front()));
    ExpectSameWindow(ModelWindow(tk, sw.menu.result.menu, logo.image), ShownWindow(tk, form.Window()));
}

std::vector<Agreement> Cases() {
    std::vector<Agreement> cases;
    for (const FolderCase& c : FolderCases()) cases.push_back({"folder " + c.name, c.files});
    for (const BitmapVariant& v : BitmapVariants())
        cases.push_back({"logo " + v.name, With(CleanDisc(), {{"Menu/logo.bmp", BitmapFile(v)}})});
    for (const samples::PictureVariant& v : samples::PictureVariants())
        cases.push_back({"logo " + v.name, With(CleanDisc(), {{"Menu/logo.bmp", v.bytes}})});
    return cases;
}

class CheckerAgreesWithLauncher : public testing::TestWithParam<Agreement> {};

TEST_P(CheckerAgreesWithLauncher, OnStartUpEveryPressAndEverySwitch) {
    const Agreement& c = GetParam();
    const check::CheckReport report = CheckDisc(c.files);
    EXPECT_EQ(report.StartUpEnds(), report.startUp.Ends()) << "the findings say what the answers say";
    ExpectSameStartUp(report.startUp, c.files);
    if (report.startUp.Ends()) return;
    for (size_t i = 0; i < report.startUp.buttons.size(); ++i) ExpectSamePress(report, i, c.files);
}

INSTANTIATE_TEST_SUITE_P(Everything, CheckerAgreesWithLauncher, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Agreement>& info) {
                             std::string name;
                             for (char ch : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// The table says which variants the launcher shows; the logo rule must say the same.
TEST(LogoVariants, TheLogoRuleShowsExactlyTheVariantsTheLoaderShows) {
    for (const BitmapVariant& v : BitmapVariants()) {
        SCOPED_TRACE(v.name);
        const std::string file = BitmapFile(v);
        const LogoImage logo = InspectLogo(file.substr(0, kLogoHeadBytes), file.size());
        EXPECT_EQ(logo.Shown(), v.shown) << DescribeLogoFault(logo);
        if (logo.Shown()) {
            EXPECT_EQ(logo.width, kVariantWidth);
            EXPECT_EQ(logo.height, kVariantHeight);
            // One byte short of its pixels, every variant is cut short.
            EXPECT_EQ(InspectLogo(file, file.size() - 1).fault, LogoFault::CutShort);
        }
    }
}

// What the editor saves with its defaults, with the logo and the sound beside
// it and a sub-menu whose Back link is written as the readme tells authors to
// ("lorvane.ini"), is a clean menu: no finding at all.
TEST(CheckerOnEditorMenus, TheEditorsDefaultMenuHasNoFinding) {
    const std::string kLabelOnly = "[autorun]\r\nlabel=Demo\r\n";
    MemoryToolkit tk;
    tk.PutFile("C:\\MENU\\Lorvedit.ini", "flag\r\n");
    EditorApp editor(tk);
    editor.Start();
    tk.Click(editor.Settings().saveButton);
    const std::string saved = tk.Content("C:\\MENU\\Lorvane.ini");
    ASSERT_FALSE(saved.empty()) << "the editor saved Lorvane.ini";
    const check::CheckReport alone = CheckDisc({{"autorun.inf", kLabelOnly},
                                                {"Menu/Lorvane.ini", saved},
                                                {"Menu/logo.bmp", Bitmap(204, 64)},
                                                {"Menu/start.wav", Sound()}});
    EXPECT_EQ(Findings(alone), "");

    std::string withSubMenu = saved;
    const std::string exitLine = "Blank Button\r\n\r\n25\r\n";
    ASSERT_NE(withSubMenu.find(exitLine), std::string::npos);
    withSubMenu.replace(withSubMenu.find(exitLine), exitLine.size(), "&More\r\nlorvmore.ini\r\n25\r\n");
    const check::CheckReport both = CheckDisc({{"autorun.inf", kLabelOnly},
                                               {"Menu/Lorvane.ini", withSubMenu},
                                               {"Menu/lorvmore.ini", MenuText({"More", "logo.bmp", "0", "0", "", "",
                                                                               "&Back", "lorvane.ini", "25", "", ""})},
                                               {"Menu/logo.bmp", Bitmap(204, 64)},
                                               {"Menu/start.wav", Sound()},
                                               {"Menu/change.wav", Sound()}});
    EXPECT_EQ(Findings(both), "");
}

// The checker's words for lines after the end of a menu say what the editor does:
// under an empty caption and an empty link they show as no button and are saved
// as they were; under an empty caption with a link the editor reads on.
TEST(CheckerOnEditorMenus, LinesAfterTheEndAreWhatTheEditorShows) {
    struct Row {
        const char* name;
        int buttonsShown;
        const char* editorWords;
    } rows[] = {{"notes after the end", 1, "the editor shows no button for them and saves them as they are"},
                {"a link under an empty caption", 2, "the editor reads on, three lines to a button, and shows them as buttons"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Files files;
        for (const FolderCase& c : FolderCases())
            if (c.name == row.name) files = c.files;
        ASSERT_FALSE(files.empty());
        EXPECT_NE(Findings(CheckDisc(files)).find(row.editorWords), std::string::npos);

        MemoryToolkit tk;
        tk.PutFile("C:\\MENU\\Lorvedit.ini", "flag\r\n");
        const std::string menu = files.at("Menu/lorvmore.ini");
        tk.PutFile("C:\\MENU\\lorvmore.ini", menu);
        tk.commandLine = "C:\\MENU\\lorvmore.ini";
        EditorApp editor(tk);
        editor.Start();
        int shown = 0;
        for (ControlId b : editor.Preview().buttons) shown += tk.IsVisible(b);
        EXPECT_EQ(shown, row.buttonsShown);
        if (row.buttonsShown == 1) {
            tk.Click(editor.Settings().saveButton);
            const std::string saved = tk.Content("C:\\MENU\\lorvmore.ini");
            EXPECT_NE(saved.find("Notes: made for the spring fair\r\nAsk before changing the logo"), std::string::npos)
                << saved;
        }
    }
}

// Windows finds a name in any letter case; two names that differ in nothing else
// are one name to it, and a disc or a FAT stick keeps only one.
TEST(CheckerOnNames, NamesDifferingOnlyInLetterCaseAreOneWarning) {
    const check::CheckReport r = CheckDisc(With(CleanDisc(), {{"Menu/Logo.BMP", Bitmap(10, 10)}}));
    EXPECT_EQ(Findings(r),
              "Menu/logo.bmp:0: the name \"logo.bmp\" differs from \"Logo.BMP\" beside it only in letter case: "
              "Windows takes them for one name, so a disc or a FAT stick keeps only one of them, and links to "
              "either open that one\n");
}

}  // namespace
}  // namespace lorv
