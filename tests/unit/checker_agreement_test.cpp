// The checker and the launcher agree: for every folder of the checker's table and
// every logo variant, the checker reports a start-up error exactly when the
// launcher, run on the in-memory toolkit over the same files, ends before its
// window shows. Both sides go through their own code paths (the checker through
// the disc and the folder model, the launcher through its form and the toolkit),
// so a rule written in one and not the other shows up here.
#include "checker/folder_check.h"
#include "editor/editor_app.h"
#include "launcher/launcher_form.h"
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

bool CheckerSaysStartUpEnds(const Files& files) { return CheckDisc(files).StartUpEnds(); }

std::string Findings(const check::CheckReport& report) {
    std::string out;
    for (const check::Finding& f : report.findings) out += f.file + ":" + std::to_string(f.line) + ": " + f.message + "\n";
    return out;
}

// The disc's files on drive C:, the launcher in C:\Menu.
bool LauncherEndsAtStartUp(const Files& files) {
    MemoryToolkit tk;
    tk.programDirectory = tk.currentDirectory = "C:\\Menu";
    for (const auto& [path, bytes] : files) {
        std::string name = "C:\\";
        for (char c : path) name += c == '/' ? '\\' : c;
        tk.PutFile(name, bytes);
    }
    LauncherForm form(tk);
    form.Start();
    return tk.ended && !tk.IsWindowVisible(form.Window());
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

TEST_P(CheckerAgreesWithLauncher, OnWhetherStartUpEnds) {
    const Agreement& c = GetParam();
    EXPECT_EQ(CheckerSaysStartUpEnds(c.files), LauncherEndsAtStartUp(c.files));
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
