// The checker and the launcher agree: for every folder of the checker's table and
// every logo variant, the checker reports a start-up error exactly when the
// launcher, run on the in-memory toolkit over the same files, ends before its
// window shows. Both sides go through their own code paths (the checker through
// the disc and the folder model, the launcher through its form and the toolkit),
// so a rule written in one and not the other shows up here.
#include "checker/folder_check.h"
#include "launcher/launcher_form.h"
#include "menu/logo_image.h"
#include "menu/memory_toolkit.h"
#include "tests/checker/bitmap_variants.h"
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

bool CheckerSaysStartUpEnds(const Files& files) {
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
    const bool ends = check::CheckMenuFolder(request).StartUpEnds();
    fs::remove_all(root);
    return ends;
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
        EXPECT_EQ(logo.Shown(), v.shown) << DescribeLogoFault(logo.fault);
        if (logo.Shown()) {
            EXPECT_EQ(logo.width, kVariantWidth);
            EXPECT_EQ(logo.height, kVariantHeight);
            // One byte short of its pixels, every variant is cut short.
            EXPECT_EQ(InspectLogo(file, file.size() - 1).fault, LogoFault::CutShort);
        }
    }
}

}  // namespace
}  // namespace lorv
