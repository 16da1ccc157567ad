// DLLs put beside the programs under the names of system DLLs, as anyone who
// can write to a stick, a share or a downloads folder could. Each program is
// taken along its main paths with a copy of tests/wine/planted_dll.cpp under
// every name; none may run. Windows looks in the program's folder first for a
// DLL loaded by bare name that is not one of its known DLLs; Wine does so only
// when told to, which the per-program DllOverrides "native,builtin" does here.
#include "tests/wine/harness.h"

#include "tests/checker/sample_files.h"
#include "tests/pictures/picture_encoders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace harness;

// What system DLLs, and the code they run, load by name on Windows or on Wine:
// image codecs and the property system under GDI+, the shell's helpers, the
// printing pieces of the Open dialog, the sound drivers and their helpers, the
// visual styles, text and input services, networking and security pieces the
// shell may touch. comctl32 comes side by side through the manifest, which
// Wine follows too.
const char* const kPlanted[] = {
    "shcore.dll",   "propsys.dll",  "compstui.dll", "version.dll", "uxtheme.dll",  "windowscodecs.dll",
    "msimg32.dll",  "msacm32.dll",  "winspool.drv", "dwmapi.dll",  "gdiplus.dll",  "winmm.dll",
    "comdlg32.dll", "shell32.dll",  "comctl32.dll", "oleaut32.dll", "shlwapi.dll", "imm32.dll",
    "msacm32.drv",  "wdmaud.drv",   "mpr.dll",      "netapi32.dll", "userenv.dll", "wtsapi32.dll",
    "secur32.dll",  "bcrypt.dll",   "crypt32.dll",  "urlmon.dll",  "wininet.dll",  "iertutil.dll",
    "setupapi.dll", "cfgmgr32.dll", "dbghelp.dll",  "msctf.dll",   "oleacc.dll",   "riched20.dll",
    "usp10.dll",    "dwrite.dll",   "d2d1.dll",     "dxgi.dll",    "mlang.dll",    "actxprxy.dll",
    "winhttp.dll",  "dnsapi.dll",   "iphlpapi.dll", "powrprof.dll", "hid.dll",     "mscms.dll",
    "ntdsapi.dll",  "sspicli.dll",  "wldap32.dll",  "msvfw32.dll", "avifil32.dll", "winealsa.drv",
    "winepulse.drv", "mmdevapi.dll", "dsound.dll",  "xinput1_3.dll", "explorerframe.dll", "ieframe.dll"};

// Wine's own user32 imports version and imm32, and loads uxtheme by name, as
// it starts, before the program's first line runs. Windows' user32 is a known
// DLL: what it imports comes from the system folder whatever the program's
// folder holds, and the visual styles are loaded by full path. So for these
// three Wine keeps its own order here; they stay planted all the same.
bool LoadedWithWineUser32(const std::string& dll) {
    return dll == "version.dll" || dll == "imm32.dll" || dll == "uxtheme.dll";
}

// Wine's load order for the planted names in one program, for the life of the object.
class PreferPlanted {
public:
    explicit PreferPlanted(const std::string& exe) {
        const std::string key = "Software\\Wine\\AppDefaults\\" + exe + "\\DllOverrides";
        RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE | DELETE, nullptr, &key_,
                        nullptr);
        for (const char* dll : kPlanted) {
            std::string name = dll;
            if (LoadedWithWineUser32(name)) continue;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0) name.resize(name.size() - 4);
            RegSetValueExA(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("native,builtin"), 15);
        }
    }
    ~PreferPlanted() {
        for (const char* dll : kPlanted) {
            std::string name = dll;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0) name.resize(name.size() - 4);
            RegDeleteValueA(key_, name.c_str());
        }
        RegCloseKey(key_);
    }
    PreferPlanted(const PreferPlanted&) = delete;
    PreferPlanted& operator=(const PreferPlanted&) = delete;

private:
    HKEY key_ = nullptr;
};

// A program's folder with a planted copy under every name.
struct PlantedSite {
    explicit PlantedSite(const std::string& program, const std::string& exeName)
        : exe(dir.CopyIn(program, exeName)), order(exeName) {
        const std::string planted = Env("LORV_PLANTED_DLL");
        EXPECT_FALSE(planted.empty()) << "LORV_PLANTED_DLL names the planted DLL";
        for (const char* dll : kPlanted) dir.CopyIn(WindowsPath(planted), dll);
        dir.Write("logo.png", lorv::pictures::Png(120, 40, [](int x, int) { return lorv::pictures::Rgba{static_cast<std::uint8_t>(x), 90, 200, 255}; }));
        dir.Write("start.wav", lorv::samples::Sound());
        dir.Write("change.wav", lorv::samples::Sound());
        dir.Write("doc.txt", "a document\r\n");
    }
    // The planted DLLs that ran.
    std::vector<std::string> Ran() const {
        std::vector<std::string> ran;
        for (const char* dll : kPlanted)
            if (!Matching(dir.Path(std::string(dll) + ".loaded")).empty()) ran.push_back(dll);
        return ran;
    }

    Scratch dir;
    std::string exe;
    PreferPlanted order;
};

std::string Joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

HWND ButtonWithText(HWND parent, const char* text) {
    for (const Child& c : VisibleButtons(parent))
        if (c.text == text) return c.hwnd;
    return nullptr;
}

// The launcher: a PNG logo through GDI+, the start-up sound, a sub-menu with its
// sound, and a document opened through the shell.
TEST(PlantedDll, NoneRunsInTheLauncher) {
    PlantedSite site(LauncherExe(), "lorvane.exe");
    Menu top;
    top.logo = "logo.png";
    top.buttons = {{"&More", "lorvmore.ini"}, {"E&xit", ""}};
    site.dir.Write("lorvane.ini", MenuText(top));
    Menu more = top;
    more.buttons = {{"&Document", "%doc.txt"}, {"E&xit", ""}};
    site.dir.Write("lorvmore.ini", MenuText(more));

    Process p(site.exe, "", site.dir.Dir());
    const Event e = NextEvent(p);
    ASSERT_EQ(e.seen, Seen::Window) << Name(e.seen) << " " << e.box.text;
    EXPECT_TRUE(WaitUntil([&] { return HasModule(p.Id(), "gdiplus.dll") && HasModule(p.Id(), "winmm.dll"); }));
    PostMessageA(ButtonWithText(e.window, "&More"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitSettled(e.window, [&] { return ButtonWithText(e.window, "&Document") != nullptr; }));
    PostMessageA(ButtonWithText(e.window, "&Document"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return HasModule(p.Id(), "shell32.dll"); })) << "the document is opened by the shell";
    EXPECT_TRUE(WaitIdle(e.window));
    EXPECT_TRUE(p.Running());
    EXPECT_EQ(Joined(site.Ran()), "");
}

// The editor: the menu it opens with a PNG logo in the preview, the Open dialog
// of Browse, Save, and the readme opened through the shell.
TEST(PlantedDll, NoneRunsInTheEditor) {
    PlantedSite site(EditorExe(), "lorvedit.exe");
    site.dir.Write("Lorvedit.ini", "flag\r\n");
    site.dir.Write("lorvread.txt", "readme\r\n");
    Menu m;
    m.logo = "logo.png";
    m.buttons = {{"&Document", "%doc.txt"}, {"E&xit", ""}};
    site.dir.Write("Lorvane.ini", MenuText(m));

    Process p(site.exe, "", site.dir.Dir());
    EditorWindows e;
    ASSERT_TRUE(WaitEditor(p, &e));
    EXPECT_TRUE(WaitUntil([&] { return HasModule(p.Id(), "gdiplus.dll"); })) << "the preview's logo is a PNG";

    PostMessageA(ButtonWithText(e.settings, "&Browse..."), BM_CLICK, 0, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND w : VisibleTopWindows(p.Id()))
            if (ClassName(w) == "#32770" && WindowText(w) == "Choose the logo bitmap") return (dialog = w) != nullptr;
        return false;
    })) << "no Open dialog";
    EXPECT_TRUE(WaitIdle(dialog));
    PostMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    ASSERT_TRUE(WaitEditor(p, &e));

    DeleteFileA(site.dir.Path("Lorvane.ini").c_str());
    PostMessageA(ButtonWithText(e.settings, "&Save"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitSettled(e.settings, [&] { return ReadFileText(site.dir.Path("Lorvane.ini")) == MenuText(m); }));

    PostMessageA(ButtonWithText(e.settings, "View Readme File"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return HasModule(p.Id(), "shell32.dll"); })) << "the readme is opened by the shell";
    EXPECT_TRUE(WaitIdle(e.settings));
    EXPECT_TRUE(p.Running());
    EXPECT_EQ(Joined(site.Ran()), "");
}

// The checker: a check of the folder, as text and as JSON, and double-clicked,
// when it shows the report in a window of its own.
TEST(PlantedDll, NoneRunsInTheChecker) {
    PlantedSite site(WindowsPath(Env("LORV_LORVCHECK")), "lorvcheck.exe");
    Menu m;
    m.logo = "logo.png";
    m.buttons = {{"&Document", "%doc.txt"}};
    site.dir.Write("lorvane.ini", MenuText(m));
    for (const char* args : {"", "--json"}) {
        SCOPED_TRACE(args);
        Process p(site.exe, std::string(args) + " \"" + site.dir.Dir() + "\"", site.dir.Dir());
        DWORD code = 99;
        ASSERT_TRUE(p.WaitExit(&code));
        EXPECT_LE(code, 1u) << "the check ran to its end";
    }
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = "\"" + site.exe + "\"";
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                               site.dir.Dir().c_str(), &si, &pi));
    HWND window = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        for (HWND w : VisibleTopWindows(pi.dwProcessId))
            if (WindowText(w) == "lorvcheck") window = w;
        return window != nullptr;
    })) << "no report window";
    if (window) {
        EXPECT_TRUE(WaitIdle(window));
        PostMessageA(FindWindowExA(window, nullptr, "Button", "Close"), BM_CLICK, 0, 0);
    }
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, kTimeoutMs), static_cast<DWORD>(WAIT_OBJECT_0));
    TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(Joined(site.Ran()), "");
}

}  // namespace
