#include "checker/command_line.h"
#include "tests/checker/folder_cases.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>

namespace lorv {
namespace {

namespace fs = std::filesystem;
using namespace samples;

check::Platform Linux() {
    check::Platform p;
    p.separator = '/';
    p.defaultRoot = [](const fs::path& folder) { return folder.root_path(); };
    static const CodePage1252 westernEurope;
    p.ansi = &westernEurope;
    return p;
}

// A disc laid out in a fresh temporary folder, which is the current directory
// while the test runs.
class Disc {
public:
    explicit Disc(const Files& files) : old_(fs::current_path()) {
        root_ = fs::temp_directory_path() / ("lorvcheck-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter_++));
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const auto& [path, bytes] : files) Write(path, bytes);
        fs::current_path(root_);
    }
    ~Disc() {
        fs::current_path(old_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& path, const std::string& bytes) const {
        const fs::path p = root_ / path;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    const fs::path& Root() const { return root_; }

private:
    static inline int counter_ = 0;
    fs::path old_, root_;
};

struct Outcome {
    int status;
    std::string out, err;
};

Outcome Lorvcheck(const std::vector<std::string>& args) {
    Outcome r;
    r.status = check::RunLorvcheck(args, Linux(), r.out, r.err);
    return r;
}

class FolderTable : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderTable, ReportsExactlyWhatIsWrong) {
    const FolderCase& c = GetParam();
    Disc disc(c.files);
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    EXPECT_EQ(r.out, c.expected);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderTable, testing::ValuesIn(FolderCases()),
                         [](const testing::TestParamInfo<FolderCase>& info) {
                             std::string name;
                             for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
}  // namespace lorv

namespace lorv {
namespace {

// Names Windows cannot create, so these cases cannot run in the Windows test program.
TEST(FolderNames, FlagsNamesADiscOrFatStickWillNotKeep) {
    const std::string deep = "Menu/" + std::string(60, 'd') + "/" + std::string(60, 'e') + "/" +
                             std::string(60, 'f') + "/" + std::string(60, 'g') + ".txt";
    Disc disc(With(CleanDisc(), {{"Menu/docs/what?.txt", "x"},
                                 {"Menu/docs/notes.", "x"},
                                 {"Menu/docs/aux.txt", "x"},
                                 {deep, "x"}}));
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    EXPECT_NE(r.out.find("Menu/docs/what?.txt: warning: the name \"what?.txt\" holds \"?\", which Windows does not "
                         "allow in a name\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Menu/docs/notes.: warning: the name \"notes.\" ends in a dot, which Windows drops from a "
                         "name\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Menu/docs/aux.txt: warning: the name \"aux.txt\" is the name of a device on Windows"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find(deep + ": warning: the path from the disc root is 253 characters long"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, 0);
}

TEST(FolderCommandLine, BadUsageExitsWithTwo) {
    Disc disc(CleanDisc());
    EXPECT_EQ(Lorvcheck({"--frobnicate"}).status, 2);
    EXPECT_EQ(Lorvcheck({"Menu/lorvane.ini"}).status, 2);
    EXPECT_EQ(Lorvcheck({"no-such-folder"}).status, 2);
    EXPECT_EQ(Lorvcheck({"--root"}).status, 2);
    EXPECT_EQ(Lorvcheck({"--root", "Menu", "."}).status, 2) << "the folder must be inside the root";
    EXPECT_EQ(Lorvcheck({"Menu", "setup"}).status, 2);
    const Outcome unknown = Lorvcheck({"-x", "Menu"});
    EXPECT_EQ(unknown.err, "lorvcheck: unknown option -x\nTry lorvcheck --help.\n");
    EXPECT_EQ(unknown.out, "");
}

TEST(FolderCommandLine, HelpNamesEveryOptionAndTheExitStatus) {
    const Outcome r = Lorvcheck({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"--root DIR", "--json", "--help", "Exit status: 0", "1 errors found", "2 bad usage",
                             "longer than the launcher opens"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST(FolderCommandLine, DefaultsToTheCurrentDirectory) {
    Disc disc(CleanDisc());
    fs::current_path("Menu");
    const Outcome r = Lorvcheck({"--root", ".."});
    EXPECT_EQ(r.out, Summary(2, 0, 0, 0));
    EXPECT_EQ(r.status, 0);
}

TEST(FolderCommandLine, JsonHoldsTheSameFindings) {
    Disc disc(With(CleanDisc(), {{"Menu/lorvmore.ini", "\xff\xfe garbage \"quoted\"\x01"}}));
    const Outcome r = Lorvcheck({"--json", "--root", ".", "Menu"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\"menus\": [\"Menu/lorvane.ini\", \"Menu/lorvmore.ini\"]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("{\"file\": \"Menu/lorvmore.ini\", \"line\": 2, \"severity\": \"error\", \"message\": "
                         "\"the menu file is damaged. The file ends after line 1, but a menu needs six lines "
                         "before its first button.\"}"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"errors\": 1,\n  \"warnings\": 0,\n  \"notes\": 0\n}\n"), std::string::npos) << r.out;
    // Every byte is printable ASCII or an escape, so any JSON reader takes it.
    for (unsigned char c : r.out) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
}

// Hostile folders end in findings or a clear complaint, quickly, never in a crash.
TEST(FolderHostile, GarbageAndHugeFilesGiveFindings) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
    Disc disc(With(CleanDisc(), {{"Menu/lorvmore.ini", garbage},
                                 {"Menu/lorvane.ini", CleanDisc()["Menu/lorvane.ini"] + std::string(10 << 20, 'x')},
                                 {"Menu/logo.bmp", Bitmap(204, 64) + std::string(10 << 20, '\0')},
                                 {"Menu/start.wav", Riff(Chunk("fmt ", Format(1, 1, 22050, 8)) +
                                                         Chunk("data", std::string(10 << 20, '\x80')))}}));
    const auto start = std::chrono::steady_clock::now();
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Menu/lorvmore.ini:"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("start.wav"), std::string::npos) << "a 10 MB sound is a sound";
}

// Enough files that work per file growing with the folder (a listing read
// again, a search through it) takes minutes; one pass takes well under a second.
TEST(FolderHostile, TwentyThousandFiles) {
    Disc disc(CleanDisc());
    fs::create_directories("Menu/many");
    for (int i = 0; i < 20000; ++i) std::ofstream("Menu/many/f" + std::to_string(i) + ".txt");
    const auto start = std::chrono::steady_clock::now();
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(r.out, Summary(2, 0, 0, 0));
}

TEST(FolderHostile, SymlinkLoopsEndInFindings) {
    Disc disc(Without(CleanDisc(), {"Menu/lorvmore.ini", "Menu/start.wav", "Menu/change.wav"}));
    fs::create_symlink("lorvmore.ini", "Menu/lorvmore.ini");  // itself
    fs::create_symlink("start.wav", "Menu/start.wav");
    fs::create_directory_symlink("b", "Menu/a");
    fs::create_directory_symlink("a", "Menu/b");
    fs::create_directory_symlink("..", "Menu/up");  // a folder that holds itself
    fs::create_symlink("fifo-would-block", "Menu/change.wav");
    const auto start = std::chrono::steady_clock::now();
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "Menu/lorvmore.ini: error: the menu file cannot be read\n"
              "Menu/start.wav: warning: the sound cannot be read\n"
              "Menu/change.wav: warning: the sound cannot be read\n" +
                  Summary(2, 1, 2, 0));
}

TEST(FolderHostile, APipeNamedLikeASoundIsNotRead) {
    Disc disc(Without(CleanDisc(), {"Menu/start.wav"}));
    ASSERT_EQ(::mkfifo("Menu/start.wav", 0600), 0);
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    EXPECT_NE(r.out.find("Menu/start.wav: warning: the sound cannot be read"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace lorv
