// lorvcheck.exe under Wine: the checker's table gives the same report as on
// Linux (with "\" between names), a double click shows it in a window, and the
// release folder checks clean.
#include "tests/checker/bitmap_variants.h"
#include "tests/checker/picture_variants.h"
#include "tests/checker/folder_cases.h"
#include "tests/wine/harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>

namespace {

using namespace harness;
using namespace lorv::samples;

std::string Lorvcheck() { return WindowsPath(Env("LORV_LORVCHECK")); }

std::wstring Wide(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

// Names are UTF-8, so the files are made through the wide calls, with "\\?\" in
// front for a tree deeper than 260 characters.
void WriteFiles(const Scratch& disc, const Files& files) {
    for (const auto& [path, bytes] : files) {
        std::string rel;
        for (char c : path) rel += c == '/' ? '\\' : c;
        const auto full = [&](const std::string& r) { return Wide("\\\\?\\" + disc.Path(r)); };
        for (size_t at = rel.find('\\'); at != std::string::npos; at = rel.find('\\', at + 1))
            CreateDirectoryW(full(rel.substr(0, at)).c_str(), nullptr);
        HANDLE h = CreateFileW(full(rel).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << rel;
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
    }
}

// The report as Windows prints it: "/" between names becomes "\"; the "/" of a
// web address, which has no name character on both sides, stays.
std::string WithBackslashes(const std::string& text) {
    auto name = [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return std::isalnum(u) || u >= 0x80 || c == '.' || c == '_' || c == '-';
    };
    std::string out = text;
    for (size_t i = 1; i + 1 < out.size(); ++i)
        if (out[i] == '/' && name(out[i - 1]) && name(out[i + 1])) out[i] = '\\';
    return out;
}

struct Captured {
    DWORD status = 0;
    std::string out;
    bool ended = false;
};

// Runs the checker with its output on a pipe, as a script or CI would.
Captured RunCaptured(const std::string& args, const std::string& dir) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, &inherit, 0);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    std::string line = "\"" + Lorvcheck() + "\" " + args;
    Captured c;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, dir.c_str(), &si, &pi)) {
        CloseHandle(readEnd);
        CloseHandle(writeEnd);
        return c;
    }
    CloseHandle(writeEnd);
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) c.out.append(buffer, got);
    CloseHandle(readEnd);
    c.ended = WaitForSingleObject(pi.hProcess, kTimeoutMs) == WAIT_OBJECT_0;
    if (!c.ended) TerminateProcess(pi.hProcess, 1);
    GetExitCodeProcess(pi.hProcess, &c.status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return c;
}

class WineFolderTable : public testing::TestWithParam<FolderCase> {};

TEST_P(WineFolderTable, PrintsWhatLinuxPrints) {
    const FolderCase& c = GetParam();
    Scratch disc;
    WriteFiles(disc, c.files);
    const Captured r = RunCaptured("--root . Menu", disc.Dir());
    ASSERT_TRUE(r.ended);
    // The report on standard output, then what could not be read on standard error.
    EXPECT_EQ(r.out, WithBackslashes(c.expected + c.errors));
    EXPECT_EQ(r.status, static_cast<DWORD>(c.status));
}

INSTANTIATE_TEST_SUITE_P(Folders, WineFolderTable, testing::ValuesIn(FolderCases()),
                         [](const testing::TestParamInfo<FolderCase>& info) {
                             std::string name;
                             for (char ch : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(WineLorvcheck, BadUsageExitsWithTwo) {
    Scratch disc;
    const Captured r = RunCaptured("--frobnicate", disc.Dir());
    EXPECT_EQ(r.status, 2u);
    EXPECT_EQ(r.out, "lorvcheck: unknown option --frobnicate\nTry lorvcheck --help.\n");
    EXPECT_EQ(RunCaptured("Z:\\no\\such\\folder", disc.Dir()).status, 2u);
}

// Given by its full path, with the disc root found from autorun.inf, the folder's
// files are still named from the disc root.
TEST(WineLorvcheck, NamesFilesFromTheDiscRoot) {
    Scratch disc;
    WriteFiles(disc, Without(CleanDisc(), {"Menu/docs/readme.txt", "Menu/change.wav"}));
    const Captured r = RunCaptured("\"" + disc.Path("Menu") + "\"", disc.Dir());
    EXPECT_EQ(r.out,
              "Menu\\lorvane.ini:8: error: button 1 links to \"%docs\\readme.txt\", which is not in the folder\n"
              "Menu\\change.wav: note: change.wav is not in the folder: the system's default sound plays when the menu changes\n" +
                  Summary(2, 1, 0, 1));
    EXPECT_EQ(r.status, 1u);
}

// --json gives the findings the text report gives, as a JSON reader takes them.
TEST(WineLorvcheck, JsonHoldsTheSameFindings) {
    Scratch disc;
    WriteFiles(disc, With(CleanDisc(), {{"Menu/lorvedit.exe", "MZ"},
                                        {"Menu/lorvmore.ini", MenuText({"More", "more.bmp", "4", "0", "", "",
                                                                        "&Back \"here\"", "lorvane.ini", "25", "", ""})}}));
    const Captured r = RunCaptured("--json --root . Menu", disc.Dir());
    EXPECT_EQ(r.status, 1u);
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["menus"], nlohmann::json::array({"Menu\\lorvane.ini", "Menu\\lorvmore.ini"}));
    EXPECT_EQ(doc["findings"], nlohmann::json::parse(R"([
        {"file": "Menu\\lorvmore.ini", "line": 2, "severity": "error",
         "message": "the logo \"more.bmp\" is not in the folder: the launcher keeps the previous picture and says the logo is missing"},
        {"file": "Menu\\lorvedit.exe", "line": 0, "severity": "note",
         "message": "lorvedit.exe is the menu editor, for the author: leave it off the disc"}
    ])")) << r.out;
    EXPECT_EQ(doc["errors"], 1);
    EXPECT_EQ(doc["notes"], 1);
    EXPECT_EQ(doc["unreadable"], nlohmann::json::array());
}

// A file another program holds open without sharing cannot be read: no finding
// is made of it, and the check says so and fails.
TEST(WineLorvcheck, AFileThatCannotBeReadExitsWithTwo) {
    Scratch disc;
    WriteFiles(disc, CleanDisc());
    HANDLE held = CreateFileW(Wide(disc.Path("Menu\\lorvmore.ini")).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const Captured r = RunCaptured("--root . Menu", disc.Dir());
    CloseHandle(held);
    EXPECT_EQ(r.out, Summary(2, 0, 0, 0) +
                         "lorvcheck: cannot read Menu\\lorvmore.ini: the system does not let it be opened\n");
    EXPECT_EQ(r.status, 2u);
}

// Explorer starts a console program with a console of its own, which would close
// with the report: the report comes up in a window until Close is pressed.
TEST(WineLorvcheck, ADoubleClickShowsTheReportInAWindow) {
    Scratch disc;
    WriteFiles(disc, Without(CleanDisc(), {"Menu/lorvmore.ini"}));
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = "\"" + Lorvcheck() + "\" --root . Menu";
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                               disc.Dir().c_str(), &si, &pi));
    HWND window = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        for (HWND w : VisibleTopWindows(pi.dwProcessId))
            if (WindowText(w) == "lorvcheck") window = w;
        return window != nullptr;
    }));
    HWND text = FindWindowExA(window, nullptr, "Edit", nullptr);
    HWND close = FindWindowExA(window, nullptr, "Button", "Close");
    ASSERT_TRUE(text && close);
    EXPECT_EQ(EditText(text),
              "Menu\\lorvane.ini:17: error: button 4 links to \"lorvmore.ini\", a sub-menu that is not in the "
              "folder\r\nlorvcheck: 1 menu checked: 1 error, 0 warnings, 0 notes\r\n");
    EXPECT_TRUE(GetWindowLongA(text, GWL_STYLE) & ES_READONLY);
    PostMessageA(close, BM_CLICK, 0, 0);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, kTimeoutMs), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD status = 0;
    GetExitCodeProcess(pi.hProcess, &status);
    EXPECT_EQ(status, 1u);
    TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

// The release folder as built, checked from its Lorvane folder with no argument:
// autorun.inf above it makes that the disc root. The author's four files are
// there until the author takes them out, and the launcher is not yet signed;
// its code is the one lorvdigests.txt lists.
TEST(WineLorvcheck, TheReleaseFolderChecksClean) {
    const std::string release = WindowsPath(Env("LORV_RELEASE"));
    const Captured r = RunCaptured("", release + "\\Lorvane");
    EXPECT_EQ(r.out,
              "Lorvane\\lorvane.exe: note: lorvane.exe is not signed: started from a download or a share, Windows "
              "names no publisher and SmartScreen may hold it back; sign it with your code-signing certificate "
              "before it goes onto the disc\n"
              "Lorvane\\lorvcheck.exe: note: lorvcheck.exe is the folder checker, for the author: leave it off the disc\n"
              "Lorvane\\lorvedit.exe: note: lorvedit.exe is the menu editor, for the author: leave it off the disc\n"
              "Lorvane\\lorvpack.exe: note: lorvpack.exe is the disc packer, for the author: leave it off the disc\n"
              "Lorvane\\lorvread.txt: note: lorvread.txt is the editor's readme, for the author: leave it off the disc\n" +
                  Summary(2, 0, 0, 5));
    EXPECT_EQ(r.status, 0u);
}

// Explorer picks the disc icon's image by size: 16 to 48 pixels in lists and
// views, 256 on large tiles. AutoPlay names the disc and the action from autorun.inf.
TEST(WineLorvcheck, TheReleaseFolderHasTheDiscIconAndAutoPlayLines) {
    const std::string release = WindowsPath(Env("LORV_RELEASE"));
    const std::string icon = ReadFileText(release + "\\Lorvane\\Gen_CD.ico");
    ASSERT_GE(icon.size(), 6u);
    auto u16 = [&](size_t at) { return static_cast<unsigned char>(icon[at]) | static_cast<unsigned char>(icon[at + 1]) << 8; };
    std::vector<int> sizes;
    for (int i = 0; i < u16(4) && 6 + 16 * i + 16 <= static_cast<int>(icon.size()); ++i) {
        const int width = static_cast<unsigned char>(icon[6 + 16 * i]);
        sizes.push_back(width == 0 ? 256 : width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 256}));
    HICON large = static_cast<HICON>(LoadImageA(nullptr, (release + "\\Lorvane\\Gen_CD.ico").c_str(), IMAGE_ICON,
                                                48, 48, LR_LOADFROMFILE));
    EXPECT_NE(large, nullptr);
    if (large) DestroyIcon(large);
    const std::string autorun = ReadFileText(release + "\\autorun.inf");
    EXPECT_NE(autorun.find("\r\nlabel=Harbour Lights Demo CD\r\n"), std::string::npos) << autorun;
    EXPECT_NE(autorun.find("\r\naction=Open the Harbour Lights menu\r\n"), std::string::npos) << autorun;
}

}  // namespace

namespace {

using lorv::samples::BitmapVariant;

class WineLogoVariant : public testing::TestWithParam<BitmapVariant> {};

// lorvcheck.exe passes exactly the logos the launcher shows (the launcher's suite
// runs the same variants); an error for the others names the launcher's stop.
TEST_P(WineLogoVariant, IsAnErrorExactlyWhenTheLauncherCannotShowIt) {
    const BitmapVariant& v = GetParam();
    Scratch disc;
    WriteFiles(disc, With(CleanDisc(), {{"Menu/logo.bmp", lorv::samples::BitmapFile(v)}}));
    const Captured r = RunCaptured("--root . Menu", disc.Dir());
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.status, v.shown ? 0u : 1u) << r.out;
    EXPECT_EQ(r.out.find("Logo Image \"logo.bmp\" is missing") != std::string::npos, !v.shown) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Logos, WineLogoVariant, testing::ValuesIn(lorv::samples::BitmapVariants()),
                         [](const testing::TestParamInfo<BitmapVariant>& info) { return info.param.name; });

class WinePictureVariant : public testing::TestWithParam<lorv::samples::PictureVariant> {};

// The same for PNG, JPEG and GIF logos; one that shows with a part decoders
// leave out is a warning.
TEST_P(WinePictureVariant, IsAnErrorExactlyWhenTheLauncherCannotShowIt) {
    const lorv::samples::PictureVariant& v = GetParam();
    Scratch disc;
    WriteFiles(disc, With(CleanDisc(), {{"Menu/logo.bmp", v.bytes}}));
    const Captured r = RunCaptured("--root . Menu", disc.Dir());
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.status, v.shown ? 0u : 1u) << r.out;
    EXPECT_EQ(r.out.find("Logo Image \"logo.bmp\" is missing") != std::string::npos, !v.shown) << r.out;
    EXPECT_EQ(r.out.find("\" shows, but ") != std::string::npos, v.warned) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Logos, WinePictureVariant, testing::ValuesIn(lorv::samples::PictureVariants()),
                         [](const testing::TestParamInfo<lorv::samples::PictureVariant>& info) { return info.param.name; });

}  // namespace
