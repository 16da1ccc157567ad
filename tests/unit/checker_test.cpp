/*
 * These tests run the checker's command line inside the test process, over small disc folders
 * written for each test, and compare the report, the complaints and the exit status with exact
 * text. A test first builds a Disc, whose folder the later relative paths such as "." and "Menu"
 * rely on, may then add links, pipes or permissions the file table cannot express, and last calls
 * Lorvcheck. Expected reports end in Summary, whose numbers are menus, errors, warnings and notes
 * in that order. The exit status goes from 0 for no errors through 1 for errors to 2 for bad usage
 * or something that could not be read. Permission tests take a detour through a child process, as
 * root would be refused nothing.
 */
#include "checker/command_line.h"
#include "tests/checker/folder_cases.h"
#include "tests/checker/temp_disc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>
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
    // Static because the returned Platform keeps only its address, which must stay valid after
    // this function returns.
    static const CodePage1252 westernEurope;
    p.ansi = &westernEurope;
    return p;
}

// What one run left behind. A status of -1 comes only from LorvcheckAsNobody, when the child
// delivered no usable result.
struct Outcome {
    int status;
    std::string out, err;
};

// Both texts are filled in as strings, not printed, so a test can compare them whole.
Outcome Lorvcheck(const std::vector<std::string>& args) {
    Outcome r;
    r.status = check::RunLorvcheck(args, Linux(), r.out, r.err);
    return r;
}

class FolderTable : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderTable, ReportsExactlyWhatIsWrong) {
    const FolderCase& c = GetParam();
    Disc disc(c.files);
    // With "." as the root, the table's expected names start at the disc root, as in
    // "Menu/lorvane.ini".
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    EXPECT_EQ(r.out, c.expected);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.errors);
}

// The test framework takes only letters, digits and underscores in a case name and wants each name
// once. Two table names that differ only in punctuation, such as "a b" and "a-b", would both
// become "a_b" and clash.
INSTANTIATE_TEST_SUITE_P(Folders, FolderTable, testing::ValuesIn(FolderCases()),
                         [](const testing::TestParamInfo<FolderCase>& info) {
                             std::string name;
                             // The cast matters for bytes above 0x7F: where char is signed they
                             // are negative, and isalnum is undefined for negative values other
                             // than EOF.
                             for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
}  // namespace lorv

namespace lorv {
namespace {

// Names Windows cannot create, so these cases cannot run in the Windows test program.
TEST(FolderNames, FlagsNamesADiscOrFatStickWillNotKeep) {
    // The name is 5 + 4 * 60 + 3 + 4 = 252 characters long, yet the warning says 253: the count is
    // one more than the printed name. No single part is longer than 64 characters, so it is the
    // whole path that is too long.
    const std::string deep = "Menu/" + std::string(60, 'd') + "/" + std::string(60, 'e') + "/" +
                             std::string(60, 'f') + "/" + std::string(60, 'g') + ".txt";
    Disc disc(With(CleanDisc(), {{"Menu/docs/what?.txt", "x"},
                                 {"Menu/docs/notes.", "x"},
                                 {"Menu/docs/aux.txt", "x"},
                                 {deep, "x"}}));
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    // Each finding is searched for by itself, so this test fixes neither their order nor the rest
    // of the report.
    EXPECT_NE(r.out.find("Menu/docs/what?.txt: warning: the name \"what?.txt\" holds \"?\", which Windows does not "
                         "allow in a name\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Menu/docs/notes.: warning: the name \"notes.\" ends in a dot, which Windows drops from a "
                         "name\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Menu/docs/aux.txt: warning: the name \"aux.txt\" is the name of a device on Windows"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find(deep + ": warning: the path from the disc root is 253 characters long"), std::string::npos)
        << r.out;
    // Warnings alone do not fail the check.
    EXPECT_EQ(r.status, 0);
}

// Windows opens the device for any of these names, whatever follows its first dot.
TEST(FolderNames, DeviceNamesAsWindowsReadsThem) {
    const struct {
        const char* name;
        bool device;
    } cases[] = {
        {"aux.txt", true},      {"con .txt", true},     {"CONIN$", true},     {"CONOUT$.txt", true},
        {"COM\xc2\xb9", true},   {"lpt\xc2\xb3.log", true}, {"com4  .x.y", true}, {"Nul", true},
        {"console.txt", false}, {"com0.txt", false},    {"conin", false},     {"lpt\xc2\xb4", false},
        {"a con.txt", false},
    };
    // A fresh disc for each name keeps the report down to at most one finding, so it can be
    // compared whole. That also proves that the names marked false draw no other finding.
    for (const auto& c : cases) {
        Disc disc(With(CleanDisc(), {{std::string("Menu/docs/") + c.name, "x"}}));
        const Outcome r = Lorvcheck({"--root", ".", "Menu"});
        // The name is quoted as it stands on the disc, spaces, letter case and non-ASCII bytes
        // included, although the comparison with device names looks past these.
        const std::string finding = std::string("Menu/docs/") + c.name + ": warning: the name \"" + c.name +
                                    "\" is the name of a device on Windows, which no file can have\n";
        EXPECT_EQ(r.out, (c.device ? finding : "") + Summary(2, 0, c.device ? 1 : 0, 0)) << c.name;
    }
}

// Every mark that turns text round is escaped, so no name prints reversed; the
// characters beside them in the code chart are text like any other.
TEST(FolderReport, EscapesTheMarksThatTurnTextRound) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"a\xe2\x80\xaetxt.exe", "a\\u202Etxt.exe"},    {"\xd8\x9c", "\\u061C"},
        {"\xe2\x80\x8e\xe2\x80\x8f", "\\u200E\\u200F"}, {"\xe2\x80\xaa\xe2\x80\xac", "\\u202A\\u202C"},
        {"\xe2\x81\xa6\xe2\x81\xa9", "\\u2066\\u2069"},
        // Their neighbours: U+061B, U+2010, U+202F, U+2065, U+2070.
        {"\xd8\x9b", "\xd8\x9b"},                        {"\xe2\x80\x90", "\xe2\x80\x90"},
        {"\xe2\x80\xaf", "\xe2\x80\xaf"},                {"\xe2\x81\xa5", "\xe2\x81\xa5"},
        {"\xe2\x81\xb0", "\xe2\x81\xb0"},
        // Cut short, it is a byte that is not UTF-8.
        {"\xe2\x80", "\\xE2\\x80"},
    };
    // Printable is called directly, without a disc, so a failure here points at the escaping and
    // not at the folder walk.
    for (const auto& c : cases) EXPECT_EQ(check::Printable(c.text), c.shown) << c.shown;
}

// The size check lays the window out for a 1024 x 768 screen: one of exactly
// that size fits, a pixel more either way does not.
TEST(FolderWindowSize, AWindowOfTheScreensSizeFits) {
    // In this one-button menu the window is 8 pixels wider and 60 higher than the logo: 1016 + 8 =
    // 1024 and 708 + 60 = 768. One more pixel of logo in either direction is one more pixel of
    // window, which passes the limit.
    const struct {
        int logoWidth, logoHeight;
        std::string report;
    } cases[] = {
        {1016, 708, Summary(1, 0, 0, 0)},
        {1017, 708, "Menu/lorvane.ini: warning: the window is 1025 x 768 pixels and does not fit a 1024 x 768 screen\n" +
                        Summary(1, 0, 1, 0)},
        {1016, 709, "Menu/lorvane.ini: warning: the window is 1024 x 769 pixels and does not fit a 1024 x 768 screen\n" +
                        Summary(1, 0, 1, 0)},
    };
    for (const auto& c : cases) {
        Disc disc(With(MenuOf({"E&xit", "", "25"}), {{"Menu/logo.bmp", Bitmap(c.logoWidth, c.logoHeight)}}));
        EXPECT_EQ(Lorvcheck({"--root", ".", "Menu"}).out, c.report) << c.logoWidth << " x " << c.logoHeight;
    }
}

TEST(FolderCommandLine, BadUsageExitsWithTwo) {
    Disc disc(CleanDisc());
    // In turn: an unknown option, a file where a folder is wanted, a folder that does not exist,
    // an option without its value, a folder outside the root, and two folders.
    EXPECT_EQ(Lorvcheck({"--frobnicate"}).status, 2);
    EXPECT_EQ(Lorvcheck({"Menu/lorvane.ini"}).status, 2);
    EXPECT_EQ(Lorvcheck({"no-such-folder"}).status, 2);
    EXPECT_EQ(Lorvcheck({"--root"}).status, 2);
    EXPECT_EQ(Lorvcheck({"--root", "Menu", "."}).status, 2) << "the folder must be inside the root";
    EXPECT_EQ(Lorvcheck({"Menu", "setup"}).status, 2);
    // The valid folder after the bad option does not rescue the run: the complaint goes to the
    // error text and no report is begun.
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

// The same files one folder down, but for autorun.inf.
Files Below(const std::string& folder, const Files& files) {
    Files out;
    // The folder is put in front as it is, so it must end in a slash: "sub/" turns "Menu/logo.bmp"
    // into "sub/Menu/logo.bmp". The autorun.inf stays at the top because it marks the disc root
    // the search must find.
    for (const auto& [path, bytes] : files) out[path == "autorun.inf" ? path : folder + path] = bytes;
    return out;
}

// Without --root, the nearest folder up that holds an autorun.inf is the disc;
// without one, the folder that holds the menu folder, so names read as on the disc.
TEST(FolderCommandLine, FindsTheDiscRootItself) {
    struct Case {
        const char* name;
        Files files;
        const char* folder;
        // Only the start of the line, enough to show which folder the name is counted from.
        const char* line;  // one line of the report
    } const cases[] = {
        {"autorun.inf two folders up", Below("sub/", Without(CleanDisc(), {"Menu/start.wav"})), "sub/Menu",
         "sub/Menu/start.wav: note:"},
        {"no autorun.inf", Without(CleanDisc(), {"autorun.inf", "Menu/start.wav"}), "Menu", "Menu/start.wav: note:"},
        {"no autorun.inf, deeper", {{"a/b/Menu/lorvane.ini", MenuText({"D", "logo.bmp", "0", "0", "", "", "E&xit", "", "25", "", ""})},
                                    {"a/b/Menu/logo.bmp", Bitmap(20, 20)}},
         "a/b/Menu", "Menu/start.wav: note:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Disc disc(c.files);
        const Outcome r = Lorvcheck({c.folder});
        // The line break put before both texts ties the match to the start of a line. Without it
        // "Menu/start.wav: note:" would also be found inside "a/b/Menu/start.wav: note:", and a
        // wrongly chosen root would pass.
        EXPECT_NE(("\n" + r.out).find(std::string("\n") + c.line), std::string::npos) << r.out;
    }
}

TEST(FolderCommandLine, DefaultsToTheCurrentDirectory) {
    Disc disc(CleanDisc());
    // This moves the whole test process into the menu folder, so the root has to be given as ".."
    // and the folder argument can be left out.
    fs::current_path("Menu");
    const Outcome r = Lorvcheck({"--root", ".."});
    EXPECT_EQ(r.out, Summary(2, 0, 0, 0));
    EXPECT_EQ(r.status, 0);
}

TEST(FolderCommandLine, JsonHoldsTheSameFindings) {
    Disc disc(With(CleanDisc(), {{"Menu/lorvmore.ini", "\xff\xfe garbage \"quoted\"\x01"},
                                 {"Menu/docs/caf\xe9.txt", "x"},
                                 {"Menu/lorvedit.exe", "MZ"}}));
    const Outcome r = Lorvcheck({"--json", "--root", ".", "Menu"});
    EXPECT_EQ(r.status, 1);
    // Every byte is printable ASCII or an escape, so any JSON reader takes it.
    for (unsigned char c : r.out) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    // The report gives full paths with links resolved, so the expected ones are resolved too; the
    // temporary folder may itself be reached through a link.
    EXPECT_EQ(doc["folder"], fs::canonical(disc.Root() / "Menu").string());
    EXPECT_EQ(doc["root"], fs::canonical(disc.Root()).string());
    EXPECT_EQ(doc["menus"], nlohmann::json::array({"Menu/lorvane.ini", "Menu/lorvmore.ini"}));
    // In this raw string the doubled backslash is a JSON escape for one, so the text compared
    // holds a literal \xE9 in four characters, not the byte. Arrays compare in order, so the order
    // of the findings is tested as well.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"file": "Menu/lorvmore.ini", "line": 2, "severity": "error",
         "message": "the menu file is damaged. The file ends after line 1, but a menu needs six lines before its first button."},
        {"file": "Menu/docs/caf\\xE9.txt", "line": 0, "severity": "warning",
         "message": "the name \"caf\\xE9.txt\" is not valid UTF-8, so the disc's names and Windows may spell it differently: rename it"},
        {"file": "Menu/lorvedit.exe", "line": 0, "severity": "note",
         "message": "lorvedit.exe is the menu editor, for the author: leave it off the disc"}
    ])");
    EXPECT_EQ(doc["findings"], expected) << doc["findings"].dump(2);
    EXPECT_EQ(doc["unreadable"], nlohmann::json::array());
    EXPECT_EQ(doc["errors"], 1);
    EXPECT_EQ(doc["warnings"], 1);
    EXPECT_EQ(doc["notes"], 1);
    // The text report says the same, one line a finding.
    const Outcome text = Lorvcheck({"--root", ".", "Menu"});
    std::string lines;
    for (const auto& f : doc["findings"])
        lines += f["file"].get<std::string>() + (f["line"] > 0 ? ":" + std::to_string(f["line"].get<int>()) : "") +
                 ": " + f["severity"].get<std::string>() + ": " + f["message"].get<std::string>() + "\n";
    EXPECT_EQ(text.out, lines + Summary(2, 1, 1, 1));
}

// Hostile folders end in findings or a clear complaint, quickly, never in a crash.
TEST(FolderHostile, GarbageAndHugeFilesGiveFindings) {
    std::string garbage;
    // 7919 is odd, so the lowest byte runs through all 256 values before it repeats, 16 times in
    // 4096 bytes. The garbage is the same on every run, and the largest product, about 32 million,
    // fits an int.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
    // Each of the other three files is made about 10 MB larger. The menu and the logo get their
    // extra bytes after their proper end, while the sound has them inside its data chunk and so
    // remains a well-formed sound.
    Disc disc(With(CleanDisc(), {{"Menu/lorvmore.ini", garbage},
                                 {"Menu/lorvane.ini", CleanDisc()["Menu/lorvane.ini"] + std::string(10 << 20, 'x')},
                                 {"Menu/logo.bmp", Bitmap(204, 64) + std::string(10 << 20, '\0')},
                                 {"Menu/start.wav", Riff(Chunk("fmt ", Format(1, 1, 22050, 8)) +
                                                         Chunk("data", std::string(10 << 20, '\x80')))}}));
    // The steady clock is not moved by changes to the system time, which could otherwise fail or
    // pass the limit by accident.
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
    // Each stream is a temporary that closes at the end of its statement, so 20000 empty files are
    // made without running out of open files.
    for (int i = 0; i < 20000; ++i) std::ofstream("Menu/many/f" + std::to_string(i) + ".txt");
    const auto start = std::chrono::steady_clock::now();
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(r.out, Summary(2, 0, 0, 0));
}

TEST(FolderHostile, SymlinkLoopsEndInFindings) {
    // The three names are left out first because create_symlink throws when the name already
    // exists.
    Disc disc(Without(CleanDisc(), {"Menu/lorvmore.ini", "Menu/start.wav", "Menu/change.wav"}));
    fs::create_symlink("lorvmore.ini", "Menu/lorvmore.ini");  // itself
    fs::create_symlink("start.wav", "Menu/start.wav");
    // These two folders lead to each other, so neither ever resolves; the expected texts below do
    // not mention them.
    fs::create_directory_symlink("b", "Menu/a");
    fs::create_directory_symlink("a", "Menu/b");
    // It leads to the disc root, so a walk that followed it would go on through Menu/up/Menu/up
    // without end.
    fs::create_directory_symlink("..", "Menu/up");  // a folder that holds itself
    // Nothing by that name exists, so this link is broken rather than looping and gets a different
    // complaint.
    fs::create_symlink("fifo-would-block", "Menu/change.wav");
    const auto start = std::chrono::steady_clock::now();
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    // Nothing is said about files that could not be read, and the check fails.
    EXPECT_EQ(r.status, 2);
    // The menu that could not be read still counts among the two, and its failure appears only in
    // the error text.
    EXPECT_EQ(r.out, Summary(2, 0, 0, 0));
    // The looping links are explained in the system's own words for the error, the broken one in
    // the checker's.
    EXPECT_EQ(r.err,
              "lorvcheck: cannot read Menu/lorvmore.ini: Too many levels of symbolic links\n"
              "lorvcheck: cannot read Menu/start.wav: Too many levels of symbolic links\n"
              "lorvcheck: cannot read Menu/change.wav: it is a link that leads nowhere\n");
    // The JSON report lists them too.
    const Outcome json = Lorvcheck({"--json", "--root", ".", "Menu"});
    EXPECT_EQ(json.status, 2);
    EXPECT_EQ(nlohmann::json::parse(json.out)["unreadable"], nlohmann::json::parse(R"([
        {"file": "Menu/lorvmore.ini", "why": "Too many levels of symbolic links"},
        {"file": "Menu/start.wav", "why": "Too many levels of symbolic links"},
        {"file": "Menu/change.wav", "why": "it is a link that leads nowhere"}
    ])"));
}

// A disc keeps no links: one that leads out of it is an error, one within it is fine.
// The links lead only into a scratch folder of the test's own beside the disc.
TEST(FolderHostile, SymlinksOffTheDiscAreErrors) {
    Disc disc(CleanDisc());
    // It lies beside the disc root, not in it, so anything reached there is off the disc.
    const fs::path outside = disc.Root().string() + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "x";
    fs::create_symlink(outside / "secret.txt", "Menu/docs/secret.txt");
    // A relative link is read from the folder that holds it: from Menu the first ".." is the disc
    // root and the second the folder around it, where the outside folder lies.
    fs::create_directory_symlink("../../" + outside.filename().string(), "Menu/up");
    // The target is never made. A broken link that leads out of the disc is an error with status
    // 1, unlike a broken link within it, which counts as unreadable with status 2.
    fs::create_symlink(outside / "gone.txt", "Menu/gone.txt");
    fs::create_symlink("readme.txt", "Menu/docs/alias.txt");
    fs::create_directory_symlink("../pictures", "Menu/docs/pictures");
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    const std::string to = fs::canonical(outside).string();
    const auto leaves = [](const std::string& at, const std::string& name, const std::string& to) {
        return at + ": error: the name \"" + name + "\" is a symbolic link that leads out of the disc, to \"" + to +
               "\": no disc keeps links, so it is either left off or the file it leads to is copied onto the disc\n";
    };
    // The two links directly in Menu come before the one in its subfolder docs. The alias and the
    // pictures link stay inside the disc and add nothing.
    EXPECT_EQ(r.out, leaves("Menu/gone.txt", "gone.txt", to + "/gone.txt") + leaves("Menu/up", "up", to) +
                         leaves("Menu/docs/secret.txt", "secret.txt", to + "/secret.txt") + Summary(2, 3, 0, 0));
    EXPECT_EQ(r.status, 1);
    // The links go with the disc, themselves, never followed.
    fs::remove_all(outside);
}

// Root reads every file, so the check runs in a child that is nobody.
Outcome LorvcheckAsNobody(const std::vector<std::string>& args) {
    // The child sends its result back through this pipe as the status, the length of the report,
    // the report and then the complaints. Nothing it changes in its own memory reaches the parent.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {-1, "", "no pipe"};
    const pid_t child = ::fork();
    // The child must leave through _exit: a normal return would carry on with the test in two
    // processes and clean up the disc the parent still uses.
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The group goes first, because once the user is no longer root the group may not be
        // changed. If either call fails the child ends with nothing written, which the parent
        // turns into status -1. A run that is not root keeps its user.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        const Outcome r = Lorvcheck(args);
        // The length is needed because the report holds line breaks itself, so no separator could
        // mark where it ends.
        const std::string all = std::to_string(r.status) + "\n" + std::to_string(r.out.size()) + "\n" + r.out + r.err;
        // A pipe may take only part of the text at once, so writing resumes where the last call
        // stopped.
        for (size_t done = 0; done < all.size();) {
            const ssize_t n = ::write(pipeEnds[1], all.data() + done, all.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string all;
    char buffer[4096];
    // The end of the data comes only when every writing end is closed, which is why the parent has
    // closed its own. Reading must come before the wait: a child with more text than the pipe
    // holds would block in write while the parent waited for it to end.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int waited = 0;
    ::waitpid(child, &waited, 0);
    // Until both header lines are found the result stands as failed, with whatever arrived as its
    // error text, so a broken child shows up in the comparison.
    Outcome r{-1, "", all};
    const size_t a = all.find('\n'), b = all.find('\n', a + 1);
    if (a == std::string::npos || b == std::string::npos) return r;
    r.status = std::stoi(all.substr(0, a));
    // For "2\n3\nab\ne" the line breaks are at 1 and 3, the length is 3, the report is "ab\n" from
    // position 4 and the complaint is "e" from position 7.
    const size_t outSize = std::stoul(all.substr(a + 1, b - a - 1));
    r.out = all.substr(b + 1, outSize);
    r.err = all.substr(b + 1 + outSize);
    return r;
}

TEST(FolderHostile, AFolderThatCannotBeReadIsNoFinding) {
    Disc disc(CleanDisc());
    // The child may run as another user and must be able to enter the disc root, or every case
    // would fail there and not at the folder under test.
    fs::permissions(disc.Root(), fs::perms::all);
    // With no rights at all even the owner is refused, so the test also works when it is not run
    // as root.
    fs::permissions("Menu/docs", fs::perms::none);
    const Outcome docs = LorvcheckAsNobody({"--root", ".", "Menu"});
    EXPECT_EQ(docs.out, Summary(2, 0, 0, 0)) << "no finding about the link into it";
    EXPECT_EQ(docs.err, "lorvcheck: cannot read Menu/docs: Permission denied\n");
    EXPECT_EQ(docs.status, 2);

    fs::permissions("Menu/docs", fs::perms::owner_all);
    // With only the execute right, files inside can still be opened by a known name, but the
    // folder cannot be listed. The checker must then say nothing about what it holds, hence zero
    // menus.
    fs::permissions("Menu", fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    const Outcome menu = LorvcheckAsNobody({"--root", ".", "Menu"});
    EXPECT_EQ(menu.out, Summary(0, 0, 0, 0)) << "not \"there is no menu file\"";
    EXPECT_EQ(menu.err, "lorvcheck: cannot read Menu: Permission denied\n");
    EXPECT_EQ(menu.status, 2);
    // The rights are given back so that the folder can be used and removed again.
    fs::permissions("Menu", fs::perms::owner_all);

    // A folder that cannot even be reached is named so, not "not a folder".
    fs::create_directories("locked/Menu");
    // Without the execute right on the outer folder even asking whether Menu exists fails. The run
    // stops before any report, so not even a summary is printed.
    fs::permissions("locked", fs::perms::none);
    const Outcome locked = LorvcheckAsNobody({"locked/Menu"});
    EXPECT_EQ(locked.err, "lorvcheck: cannot read locked/Menu: Permission denied\n");
    EXPECT_EQ(locked.status, 2);
    EXPECT_EQ(locked.out, "");
    fs::permissions("locked", fs::perms::owner_all);
}

// A tree 400 folders deep is one path-length warning, not one per folder.
TEST(FolderHostile, ADeepTreeIsOneFinding) {
    Disc disc(CleanDisc());
    std::string deep = "Menu";
    for (int i = 0; i < 400; ++i) deep += "/d";
    fs::create_directories(deep);
    std::ofstream(deep + "/leaf.txt") << "x";
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    std::string first = "Menu";
    // Each level adds two characters. At 117 levels the counted length is 4 + 234 + 1 = 239, still
    // under 240; at 118 it is 241, the first to be reported.
    for (int i = 0; i < 118; ++i) first += "/d";
    // The 283 others are the 282 deeper folders and the leaf file. The folder named at the end is
    // the parent of the first one, got by cutting off its last "/d".
    EXPECT_EQ(r.out, first + ": warning: the path from the disc root is 241 characters long; keep it under 240 so "
                             "the files can be copied and opened (and 283 more like it in " + first.substr(0, first.size() - 2) + ")\n" +
                         Summary(2, 0, 1, 0));
}

// Every file is named from the disc root, however the folder was given.
TEST(FolderCommandLine, NamesFilesFromTheDiscRoot) {
    Disc disc(Without(CleanDisc(), {"Menu/docs/readme.txt", "Menu/change.wav"}));
    // The folder is given as a full path and no root is named, so the root has to be found by way
    // of the autorun.inf above Menu.
    const Outcome r = Lorvcheck({(disc.Root() / "Menu").string()});
    EXPECT_EQ(r.out,
              "Menu/lorvane.ini:8: error: button 1 links to \"%docs\\readme.txt\", which is not in the folder\n"
              "Menu/change.wav: note: change.wav is not in the folder: the system's default sound plays when the menu changes\n" +
                  Summary(2, 1, 0, 1));
}

TEST(FolderHostile, APipeNamedLikeASoundIsNotRead) {
    Disc disc(Without(CleanDisc(), {"Menu/start.wav"}));
    // Opening a pipe for reading waits until someone writes to it, and nobody does here. A checker
    // that opened it would hang, so it has to look at the kind of file first.
    ASSERT_EQ(::mkfifo("Menu/start.wav", 0600), 0);
    const Outcome r = Lorvcheck({"--root", ".", "Menu"});
    EXPECT_EQ(r.err, "lorvcheck: cannot read Menu/start.wav: it is a device or a pipe, not a file\n");
    EXPECT_EQ(r.status, 2);
}

}  // namespace
}  // namespace lorv
