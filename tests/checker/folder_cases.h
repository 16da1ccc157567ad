#pragma once
// The checker's table: menu folders laid out by the tests themselves, each with
// the exact report `lorvcheck --root . Menu` gives for it from the disc root.
// Shared by the native tests and the Windows program's tests under Wine, which
// must print the same (with "\" between the names of a finding's file).
#include "tests/checker/sample_files.h"
#include "tests/pictures/picture_encoders.h"

#include <map>
#include <string>
#include <vector>

namespace lorv::samples {

using Files = std::map<std::string, std::string>;  // path from the disc root (UTF-8) -> bytes

struct FolderCase {
    std::string name;
    Files files;
    std::string expected;  // the whole report
    int status = 0;
    std::string errors = {};  // what it says of files it cannot read, after the report
};

// A clean disc: a start-up menu and a sub-menu that leads back to it, a logo,
// both sounds, a document, a picture folder, a setup program at the disc root,
// and an autorun.inf.
inline Files CleanDisc() {
    return {
        {"autorun.inf", "[autorun]\r\nopen=Menu\\lorvane.exe\r\nicon=Menu\\Gen_CD.ico\r\n"},
        {"Menu/lorvane.exe", "MZ"},
        {"Menu/Gen_CD.ico", std::string("\0\0\1\0", 4)},
        {"Menu/logo.bmp", Bitmap(204, 64)},
        {"Menu/start.wav", Sound()},
        {"Menu/change.wav", Sound()},
        {"Menu/docs/readme.txt", "Read me.\r\n"},
        {"Menu/pictures/sunrise.bmp", Bitmap(8, 8)},
        {"setup/setup.exe", "MZ"},
        {"Menu/lorvane.ini", MenuText({"Demo", "logo.bmp", "4", "0", "", "",
                                       "&Read me", "%docs\\readme.txt", "25",
                                       "&Pictures", "%pictures", "25",
                                       "&Setup", "\\setup\\setup.exe", "25",
                                       "&More", "lorvmore.ini", "25",
                                       "&Web site", "https://www.example.com/docs/", "25",
                                       "E&xit", "", "30", "", ""})},
        {"Menu/lorvmore.ini", MenuText({"More", "logo.bmp", "4", "0", "", "",
                                        "&Sunrise", "%pictures\\sunrise.bmp", "25",
                                        "&Back", "lorvane.ini", "25", "", ""})},
    };
}

inline Files With(Files files, const Files& changes) {
    for (const auto& [path, bytes] : changes) files[path] = bytes;
    return files;
}

inline Files Without(Files files, const std::vector<std::string>& paths) {
    for (const std::string& p : paths) files.erase(p);
    return files;
}

// A start-up menu of the given button lines (three a button) and the clean disc around it.
inline Files MenuOf(const std::vector<std::string>& buttons, const std::string& logo = "logo.bmp") {
    std::vector<std::string> lines = {"Demo", logo, "4", "0", "", ""};
    lines.insert(lines.end(), buttons.begin(), buttons.end());
    lines.push_back("");
    lines.push_back("");
    return With(CleanDisc(), {{"Menu/lorvane.ini", MenuText(lines)}});
}

inline std::string Summary(int menus, int errors, int warnings, int notes) {
    auto counted = [](int n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    return "lorvcheck: " + counted(menus, "menu") + " checked: " + counted(errors, "error") + ", " +
           counted(warnings, "warning") + ", " + counted(notes, "note") + "\n";
}

// lorvane.exe as a program without a signature.
inline const std::string kUnsignedLauncher =
    "Menu/lorvane.exe: note: lorvane.exe is not signed: started from a download or a share, Windows names no "
    "publisher and SmartScreen may hold it back; sign it with your code-signing certificate before it goes onto "
    "the disc\n";

// The program with a certificate table after it, as a signer leaves it: padded
// to 8 bytes, the table's place and size in the header's security entry.
inline std::string Signed(std::string program) {
    program.resize((program.size() + 7) / 8 * 8, '\0');
    const std::uint32_t at = static_cast<std::uint32_t>(program.size()), size = 16;
    std::string table(size, '\x5A');
    for (int i = 0; i < 4; ++i) table[i] = static_cast<char>(size >> (8 * i));
    table[4] = 0;
    table[5] = 2;  // revision 2.0
    table[6] = 2;  // PKCS#7
    table[7] = 0;
    for (int i = 0; i < 4; ++i) {
        program[0x58 + 96 + 4 * 8 + i] = static_cast<char>(at >> (8 * i));
        program[0x58 + 96 + 4 * 8 + 4 + i] = static_cast<char>(size >> (8 * i));
    }
    return program + table;
}

inline std::vector<FolderCase> FolderCases() {
    std::vector<FolderCase> cases;
    cases.push_back({"clean disc with a sub-menu loop", CleanDisc(), Summary(2, 0, 0, 0), 0});
    cases.push_back({"no menu file", Without(CleanDisc(), {"Menu/lorvane.ini"}),
        "Menu/lorvane.ini: error: there is no menu file: the launcher stops with \"Initialisation File \"lorvane.ini\" is missing, Exiting...\"\n"
        "lorvcheck: 0 menus checked: 1 error, 0 warnings, 0 notes\n",
        1});
    cases.push_back({"menu file in capitals", With(Without(CleanDisc(), {"Menu/lorvane.ini"}),
                                                   {{"Menu/LORVANE.INI", CleanDisc()["Menu/lorvane.ini"]}}),
        Summary(2, 0, 0, 0), 0});
    cases.push_back({"empty menu file", With(CleanDisc(), {{"Menu/lorvane.ini", ""}}),
        "Menu/lorvane.ini:1: error: the menu file is damaged. The file is empty.\n"
        "lorvcheck: 1 menu checked: 1 error, 0 warnings, 0 notes\n",
        1});
    cases.push_back({"gap not a number", With(CleanDisc(), {{"Menu/lorvane.ini",
        MenuText({"Demo", "logo.bmp", "four", "0", "", "", "&Go", "", "25", "", ""})}}),
        "Menu/lorvane.ini:3: error: the menu file is damaged. Line 3 should hold the gap between buttons in pixels, but it is not a usable number.\n"
        "lorvcheck: 1 menu checked: 1 error, 0 warnings, 0 notes\n",
        1});
    // Every damaged line is named, not only the one the launcher stops at.
    cases.push_back({"damaged on several lines", With(CleanDisc(), {{"Menu/lorvmore.ini",
        MenuText({"More", "logo.bmp", "four", "0", "", "", "&Back", "lorvane.ini", "25x", "&Up", "lorvane.ini", "tall",
                  "&Cut", "lorvane.ini"})}}),
        "Menu/lorvmore.ini:3: error: the menu file is damaged. Line 3 should hold the gap between buttons in pixels, but it is not a usable number.\n"
        "Menu/lorvmore.ini:9: error: the menu file is damaged. Line 9 should hold the height in pixels of button 1, but it is not a usable number.\n"
        "Menu/lorvmore.ini:12: error: the menu file is damaged. Line 12 should hold the height in pixels of button 2, but it is not a usable number.\n"
        "Menu/lorvmore.ini:15: error: the menu file is damaged. The file ends in the middle of a button: line 15 is missing; it should hold the height in pixels of button 3.\n" +
            Summary(2, 4, 0, 0), 1});
    cases.push_back({"entry cut off", With(CleanDisc(), {{"Menu/lorvmore.ini",
        MenuText({"More", "logo.bmp", "4", "0", "", "", "&Back", "lorvane.ini"})}}),
        "Menu/lorvmore.ini:9: error: the menu file is damaged. The file ends in the middle of a button: line 9 is missing; it should hold the height in pixels of button 1.\n"
        "lorvcheck: 2 menus checked: 1 error, 0 warnings, 0 notes\n",
        1});
    {
        std::vector<std::string> buttons;
        for (int i = 1; i <= 21; ++i) {
            buttons.push_back("Button " + std::to_string(i));
            buttons.push_back("");
            buttons.push_back("20");
        }
        cases.push_back({"21 buttons", MenuOf(buttons),
        "Menu/lorvane.ini:67: error: more than 20 buttons: the launcher stops with \"No more than 20 buttons allowed. Please define fewer and restart\"\n"
        "lorvcheck: 1 menu checked: 1 error, 0 warnings, 0 notes\n",
        1});
    }
    cases.push_back({"logo missing", MenuOf({"E&xit", "", "25"}, "logo2.bmp"),
        "Menu/lorvane.ini:2: error: the logo \"logo2.bmp\" is not in the folder: the launcher stops with \"Logo Image \"logo2.bmp\" is missing, Exiting...\"\n"
        "lorvcheck: 1 menu checked: 1 error, 0 warnings, 0 notes\n",
        1});
    // A lookup finds a file when it yields a name of four characters or more.
    cases.push_back({"logo names of four and three characters", With(CleanDisc(), {
        {"Menu/l.bm", Bitmap(204, 64)}, {"Menu/l.b", Bitmap(204, 64)},
        {"Menu/lorvane.ini", MenuText({"Demo", "l.bm", "4", "0", "", "", "&More", "lorvmore.ini", "25", "", ""})},
        {"Menu/lorvmore.ini", MenuText({"More", "l.b", "4", "0", "", "", "&Back", "lorvane.ini", "25", "", ""})}}),
        "Menu/lorvmore.ini:2: error: the logo \"l.b\" is not in the folder: the launcher keeps the previous picture and says the logo is missing\n" +
            Summary(2, 1, 0, 0), 1});
    cases.push_back({"logo not a picture", With(CleanDisc(), {{"Menu/logo.bmp", "Not a picture.\r\n"}}),
        "Menu/lorvane.ini:2: error: the logo \"logo.bmp\" is not a picture the launcher shows (BMP, PNG, JPEG or GIF): the launcher stops with \"Logo Image \"logo.bmp\" is missing, Exiting...\"\n"
        "Menu/lorvmore.ini:2: error: the logo \"logo.bmp\" is not a picture the launcher shows (BMP, PNG, JPEG or GIF): the launcher keeps the previous picture and says the logo is missing\n"
        "lorvcheck: 2 menus checked: 2 errors, 0 warnings, 0 notes\n",
        1});
    cases.push_back({"logo a damaged PNG", With(CleanDisc(), {{"Menu/logo.bmp", "\x89PNG\r\n\x1a\n" + std::string(100, 0)}}),
        "Menu/lorvane.ini:2: error: the logo \"logo.bmp\" is a PNG picture that is damaged: a chunk's name is not four letters: the launcher stops with \"Logo Image \"logo.bmp\" is missing, Exiting...\"\n"
        "Menu/lorvmore.ini:2: error: the logo \"logo.bmp\" is a PNG picture that is damaged: a chunk's name is not four letters: the launcher keeps the previous picture and says the logo is missing\n"
        "lorvcheck: 2 menus checked: 2 errors, 0 warnings, 0 notes\n",
        1});
    {
        const auto logoIn = [](const std::string& name) {
            return MenuText({"Demo", name, "4", "0", "", "", "E&xit", "", "30", "", ""});
        };
        const auto png = [](int w, int h) { return pictures::Png(w, h, [](int, int) { return pictures::Rgba{40, 80, 160}; }); };
        cases.push_back({"PNG logo with a sharper copy", With(CleanDisc(), {{"Menu/lorvane.ini", logoIn("logo.png")},
                                                                          {"Menu/logo.png", png(100, 40)},
                                                                          {"Menu/logo@2x.png", png(200, 80)}}),
            Summary(1, 0, 0, 0), 0});
        cases.push_back({"sharper copy not twice the size", With(CleanDisc(), {{"Menu/lorvane.ini", logoIn("logo.png")},
                                                                             {"Menu/logo.png", png(100, 40)},
                                                                             {"Menu/logo@2x.png", png(200, 81)}}),
            "Menu/lorvane.ini:2: warning: the logo's sharper copy \"logo@2x.png\" is 200 x 81 pixels, not twice the logo's 100 x 40: displays above 100 % show the logo scaled up instead\n" +
                Summary(1, 0, 1, 0), 0});
        cases.push_back({"sharper copy of another kind", With(CleanDisc(), {{"Menu/logo@2x.png", png(816, 256)}}),
            "Menu/lorvane.ini:2: note: \"logo@2x.png\" is not used: the logo's sharper copy is \"logo@2x.bmp\", of the logo's own kind\n"
            "Menu/lorvmore.ini:2: note: \"logo@2x.png\" is not used: the logo's sharper copy is \"logo@2x.bmp\", of the logo's own kind\n" +
                Summary(2, 0, 0, 2), 0});
        cases.push_back({"PNG logo with a chunk decoders leave out",
            With(CleanDisc(), {{"Menu/lorvane.ini", logoIn("logo.png")},
                               {"Menu/logo.png", [&] {
                                    std::string p = png(100, 40);
                                    std::string chunk = pictures::PngChunk("iCCP", "x");
                                    chunk.back() ^= 1;
                                    return p.insert(33, chunk);
                                }()}}),
            "Menu/lorvane.ini:2: warning: the logo \"logo.png\" shows, but an ancillary chunk fails its CRC check and is left out, as decoders leave it; another program may refuse the picture\n" +
                Summary(1, 0, 1, 0), 0});
        cases.push_back({"sharper copy cut short", With(CleanDisc(), {{"Menu/logo@2x.bmp", Bitmap(408, 128).substr(0, 900)}}),
            "Menu/lorvane.ini:2: warning: the logo's sharper copy \"logo@2x.bmp\" is cut short: it ends before the pixels its header promises: displays above 100 % show the logo scaled up instead\n"
            "Menu/lorvmore.ini:2: warning: the logo's sharper copy \"logo@2x.bmp\" is cut short: it ends before the pixels its header promises: displays above 100 % show the logo scaled up instead\n" +
                Summary(2, 0, 2, 0), 0});
    }
    cases.push_back({"logo cut short", With(CleanDisc(), {{"Menu/logo.bmp", Bitmap(204, 64).substr(0, 4000)}}),
        "Menu/lorvane.ini:2: error: the logo \"logo.bmp\" is cut short: it ends before the pixels its header promises: the launcher stops with \"Logo Image \"logo.bmp\" is missing, Exiting...\"\n"
        "Menu/lorvmore.ini:2: error: the logo \"logo.bmp\" is cut short: it ends before the pixels its header promises: the launcher keeps the previous picture and says the logo is missing\n"
        "lorvcheck: 2 menus checked: 2 errors, 0 warnings, 0 notes\n",
        1});
    // A sub-menu's logo is always looked for in the launcher's folder, so only
    // the start-up menu's logo may not name a folder.
    cases.push_back({"logo in a folder", With(MenuOf({"&More", "lorvmore.ini", "25"}, "pictures\\sunrise.bmp"),
                                              {{"Menu/lorvmore.ini", MenuText({"More", "pictures\\sunrise.bmp", "4", "0", "", "",
                                                                              "&Back", "lorvane.ini", "25", "", ""})}}),
        "Menu/lorvane.ini:2: warning: the logo \"pictures\\sunrise.bmp\" names a folder, so the launcher looks for it from its current directory only, which is its own folder only when it was started from there: put the logo beside lorvane.exe\n" +
            Summary(2, 0, 1, 0), 0});
    cases.push_back({"sub-menu logo missing", With(CleanDisc(), {{"Menu/lorvmore.ini",
        MenuText({"More", "more.bmp", "4", "0", "", "", "&Back", "lorvane.ini", "25", "", ""})}}),
        "Menu/lorvmore.ini:2: error: the logo \"more.bmp\" is not in the folder: the launcher keeps the previous picture and says the logo is missing\n"
        "lorvcheck: 2 menus checked: 1 error, 0 warnings, 0 notes\n",
        1});
    cases.push_back({"window too large", With(CleanDisc(), {{"Menu/logo.bmp", Bitmap(1100, 700)}}),
        "Menu/lorvane.ini: warning: the window is 1108 x 910 pixels and does not fit a 1024 x 768 screen\n"
        "Menu/lorvmore.ini: warning: the window is 1108 x 789 pixels and does not fit a 1024 x 768 screen\n"
        "lorvcheck: 2 menus checked: 0 errors, 2 warnings, 0 notes\n",
        0});
    cases.push_back({"links that break", MenuOf({
        "&Extras", "extras.ini", "25",
        "&Sub", "lorvsub.ini", "25",
        "&Folder sub", "%lorvmore.ini", "25",
        "&Docs", "%docs\\manual.pdf", "25",
        "&Install", "\\install\\setup.exe", "25",
        "&Up", "%..\\..\\x.txt", "25",
        "&Web", "http://exa mple.com/", "25",
        "&Mail", "mailto:nobody", "25",
        "&Notes", "extras.ini ", "25",
        "E&xit", "", "25"}),
        "Menu/lorvane.ini:8: error: button 1 links to \"extras.ini\", which looks like a menu but is opened as a file: a sub-menu link is a bare name that begins with \"lorv\" and ends with \"ini\"\n"
        "Menu/lorvane.ini:11: error: button 2 links to \"lorvsub.ini\", a sub-menu that is not in the folder\n"
        "Menu/lorvane.ini:14: error: button 3 links to \"%lorvmore.ini\", which looks like a menu but is opened as a file: a sub-menu link is a bare name that begins with \"lorv\" and ends with \"ini\"\n"
        "Menu/lorvane.ini:17: error: button 4 links to \"%docs\\manual.pdf\", which is not in the folder\n"
        "Menu/lorvane.ini:20: error: button 5 links to \"\\install\\setup.exe\", which is not on the disc\n"
        "Menu/lorvane.ini:23: error: button 6 links to \"%..\\..\\x.txt\", which leads out of the disc\n"
        "Menu/lorvane.ini:26: error: button 7 links to \"http://exa mple.com/\", which is not a well-formed web address\n"
        "Menu/lorvane.ini:29: error: button 8 links to \"mailto:nobody\", which is not a well-formed mail address\n"
        "Menu/lorvane.ini:32: error: button 9 links to \"extras.ini \", which looks like a menu but is opened as a file: a sub-menu link is a bare name that begins with \"lorv\" and ends with \"ini\"\n"
        "lorvcheck: 1 menu checked: 9 errors, 0 warnings, 0 notes\n",
        1});
    {
        // The launcher's limits, measured on the target with "E:\\Menu\\" in front
        // of a "%" link: 259 characters for a path, 900 for an address.
        const std::string path259 = "%docs\\" + std::string(246, 'p'), path260 = path259 + "p";
        const std::string web900 = "https://www.example.com/?q=" + std::string(873, 'q'), web901 = web900 + "q";
        cases.push_back({"links too long for the shell", MenuOf({
            "&Path", path259, "25",
            "&Long path", path260, "25",
            "&Drive", "C:\\" + std::string(257, 'd'), "25",
            "&Web", web900, "25",
            "&Address", web901, "25",
            "E&xit", "", "25"}),
            "Menu/lorvane.ini:8: error: button 1 links to \"" + path259 + "\", which is not in the folder\n"
            "Menu/lorvane.ini:11: error: button 2 links to \"" + path260 + "\", a target of 260 characters: the launcher opens no more than 259 and says \"The link is too long.\"\n"
            "Menu/lorvane.ini:14: error: button 3 links to \"C:\\" + std::string(257, 'd') + "\", a target of 260 characters: the launcher opens no more than 259 and says \"The link is too long.\"\n"
            "Menu/lorvane.ini:20: error: button 5 links to \"" + web901 + "\", a target of 901 characters: the launcher opens no more than 900 and says \"The link is too long.\"\n" +
                Summary(1, 4, 0, 0),
            1});
    }
    cases.push_back({"links that work only here", MenuOf({
        "&Drive", "C:\\Tools\\tool.exe", "25",
        "&Share", "\\\\server\\share\\a.doc", "25",
        "&Bare", "docs\\readme.txt", "25",
        "&Notepad", "notepad.exe", "25",
        "E&xit", "", "25"}),
        "Menu/lorvane.ini:8: warning: button 1 links to \"C:\\Tools\\tool.exe\", on drive C:, which holds it only on a machine set up so\n"
        "Menu/lorvane.ini:11: warning: button 2 links to \"\\\\server\\share\\a.doc\", a network share, which only machines that reach it can open\n"
        "Menu/lorvane.ini:14: warning: button 3 links to \"docs\\readme.txt\", found from the launcher's current directory only: write \"%docs\\readme.txt\" to open it from the launcher's folder\n"
        "Menu/lorvane.ini:17: warning: button 4 links to \"notepad.exe\", which is not in the folder: it opens only if Windows finds it elsewhere\n"
        "lorvcheck: 1 menu checked: 0 errors, 4 warnings, 0 notes\n",
        0});
    cases.push_back({"links the shell opens elsewhere", MenuOf({
        "&File", "file:///C:/x.exe", "25",
        "&Long", "\\\\?\\Z:\\tmp\\x.exe", "25",
        "&Share", "\\\\?\\UNC\\srv\\share\\x.exe", "25",
        "&Up", "..\\..\\outside.exe", "25",
        "&Near", "..\\setup\\setup.exe", "25",
        "&Quiet", "setup.exe /S", "25",
        "&Root", "\\setup\\setup.exe /S", "25",
        "&Menu", "lorvx\\..\\..\\..\\outside.ini", "25",
        "&Turned", "%docs\\\xe2\x80\xaetxt.exe", "25",
        "E&xit", "", "25"}),
        "Menu/lorvane.ini:8: warning: button 1 links to \"file:///C:/x.exe\", a file: address of \"C:\\x.exe\" on drive C:, which holds it only on a machine set up so\n"
        "Menu/lorvane.ini:11: warning: button 2 links to \"\\\\?\\Z:\\tmp\\x.exe\", a \\\\?\\ path to \"Z:\\tmp\\x.exe\" on drive Z:, which holds it only on a machine set up so\n"
        "Menu/lorvane.ini:14: warning: button 3 links to \"\\\\?\\UNC\\srv\\share\\x.exe\", a \\\\?\\ path to \"\\\\srv\\share\\x.exe\" on a network share, which only machines that reach it can open\n"
        "Menu/lorvane.ini:17: error: button 4 links to \"..\\..\\outside.exe\", which leads out of the disc from the launcher's folder\n"
        "Menu/lorvane.ini:20: warning: button 5 links to \"..\\setup\\setup.exe\", found from the launcher's current directory only: write \"%..\\setup\\setup.exe\" to open it from the launcher's folder\n"
        "Menu/lorvane.ini:23: error: button 6 links to \"setup.exe /S\", a program with arguments: the launcher passes none, so Windows looks for a file named \"setup.exe /S\". To start \"setup.exe\" with \"/S\", link to a shortcut (.lnk) or a batch file (.bat) that does\n"
        "Menu/lorvane.ini:26: error: button 7 links to \"\\setup\\setup.exe /S\", a program with arguments: the launcher passes none, so Windows looks for a file named \"\\setup\\setup.exe /S\". To start \"\\setup\\setup.exe\" with \"/S\", link to a shortcut (.lnk) or a batch file (.bat) that does\n"
        "Menu/lorvane.ini:29: error: button 8 links to \"lorvx\\..\\..\\..\\outside.ini\", which looks like a menu but is opened as a file: a sub-menu link is a bare name that begins with \"lorv\" and ends with \"ini\"\n"
        "Menu/lorvane.ini:32: error: button 9 links to \"%docs\\\\u202Etxt.exe\", which is not in the folder\n" +
            Summary(1, 5, 4, 0), 1});
    cases.push_back({"scripts and screensavers", With(MenuOf({
        "&Batch", "%run.bat", "25",
        "&Command", "%run.cmd", "25",
        "&VBScript", "%run.vbs", "25",
        "&JScript", "%run.js", "25",
        "&PowerShell", "%run.ps1", "25",
        "&HTML", "%run.hta", "25",
        "&Saver", "%fish.scr", "25",
        "E&xit", "", "25"}),
        {{"Menu/run.bat", "@echo off\r\n"}, {"Menu/run.cmd", "@echo off\r\n"}, {"Menu/run.vbs", "x"},
         {"Menu/run.js", "x"}, {"Menu/run.ps1", "x"}, {"Menu/run.hta", "x"}, {"Menu/fish.scr", "MZ"}}),
        "Menu/lorvane.ini:8: warning: button 1 links to \"%run.bat\", a batch file: Command Prompt (cmd.exe) runs it in a console window. Antivirus programs and locked-down machines may stop it from a disc or stick; a program (.exe) is surer\n"
        "Menu/lorvane.ini:11: warning: button 2 links to \"%run.cmd\", a command script: Command Prompt (cmd.exe) runs it in a console window. Antivirus programs and locked-down machines may stop it from a disc or stick; a program (.exe) is surer\n"
        "Menu/lorvane.ini:14: warning: button 3 links to \"%run.vbs\", a VBScript file: Windows Script Host (wscript.exe) runs it, where VBScript is still installed. Antivirus programs and locked-down machines may stop it from a disc or stick; a program (.exe) is surer\n"
        "Menu/lorvane.ini:17: warning: button 4 links to \"%run.js\", a JScript file: Windows Script Host (wscript.exe) runs it, unless another program took .js files. Antivirus programs and locked-down machines may stop it from a disc or stick; a program (.exe) is surer\n"
        "Menu/lorvane.ini:20: warning: button 5 links to \"%run.ps1\", a PowerShell script: Windows opens it in Notepad rather than running it. Antivirus programs and locked-down machines may stop it from a disc or stick; a program (.exe) is surer\n"
        "Menu/lorvane.ini:23: warning: button 6 links to \"%run.hta\", an HTML application: the HTML application host (mshta.exe) runs it. Antivirus programs and locked-down machines may stop it from a disc or stick; a program (.exe) is surer\n"
        "Menu/lorvane.ini:26: warning: button 7 links to \"%fish.scr\", a screensaver: Windows runs it as a program, full screen. Antivirus programs and locked-down machines may stop it from a disc or stick; a program (.exe) is surer\n" +
            Summary(1, 0, 7, 0), 0});
    cases.push_back({"shortcuts and Internet shortcuts", With(MenuOf({
        "&Console", "%cmd.lnk", "25",
        "&Out", "%out.lnk", "25",
        "&Setup", "%setup.lnk", "25",
        "&Batch", "%batch.lnk", "25",
        "&Gone", "%gone.lnk", "25",
        "&Damaged", "%broken.lnk", "25",
        "&Folder", "%folder.lnk", "25",
        "&Empty", "%empty.url", "25",
        "C&alc", "%calc.url", "25",
        "&Web site", "%site.url", "25",
        "E&xit", "", "25"}),
        {{"Menu/cmd.lnk", Shortcut({"C:\\Windows\\System32\\cmd.exe", "", "", "", "/c del *.*", true})},
         {"Menu/out.lnk", Shortcut({"E:\\outside.exe", "", "..\\..\\outside.exe", "", "", true})},
         {"Menu/setup.lnk", Shortcut({"E:\\work\\setup\\setup.exe", "", "..\\setup\\setup.exe", "", "/S", true})},
         {"Menu/batch.lnk", Shortcut({"", "", "run.bat", "", "", false})},
         {"Menu/run.bat", "@echo off\r\n"},
         {"Menu/gone.lnk", Shortcut({"", "", "docs\\gone.txt", "", "", true})},
         {"Menu/broken.lnk", Shortcut({"C:\\x.exe", "", "", "", "", true}).substr(0, 90)},
         {"Menu/folder.lnk", Shortcut({})},
         {"Menu/empty.url", "[InternetShortcut]\r\nIconIndex=0\r\n"},
         // The file: addresses here name no folder: the Wine suite takes a "/" between two names for "\\".
         {"Menu/calc.url", "[InternetShortcut]\r\nURL=file:///C:/calc.exe\r\n"},
         {"Menu/site.url", "[InternetShortcut]\r\nURL=https://www.example.com/\r\n"}}),
        "Menu/lorvane.ini:8: warning: button 1 links to \"%cmd.lnk\", a shortcut to \"C:\\Windows\\System32\\cmd.exe\" with the arguments \"/c del *.*\", on drive C:, which holds it only on a machine set up so\n"
        "Menu/lorvane.ini:11: error: button 2 links to \"%out.lnk\", a shortcut to \"..\\..\\outside.exe\", which leads out of the disc\n"
        "Menu/lorvane.ini:17: warning: button 4 links to \"%batch.lnk\", a shortcut to \"run.bat\", a batch file: Command Prompt (cmd.exe) runs it in a console window. Antivirus programs and locked-down machines may stop it from a disc or stick; a program (.exe) is surer\n"
        "Menu/lorvane.ini:20: error: button 5 links to \"%gone.lnk\", a shortcut to \"docs\\gone.txt\", which is not on the disc\n"
        "Menu/lorvane.ini:23: error: button 6 links to \"%broken.lnk\", a shortcut that is damaged (its link information runs past its end): Windows cannot open it\n"
        "Menu/lorvane.ini:26: warning: button 7 links to \"%folder.lnk\", a shortcut that names no file (a shortcut to a shell folder, say), so nothing can tell what it opens\n"
        "Menu/lorvane.ini:29: error: button 8 links to \"%empty.url\", an Internet shortcut that holds no address: the shell opens it and nothing happens, so the launcher says \"The Internet shortcut holds no address.\"\n"
        "Menu/lorvane.ini:32: warning: button 9 links to \"%calc.url\", an Internet shortcut to \"file:///C:/calc.exe\", a file: address of \"C:\\calc.exe\" on drive C:, which holds it only on a machine set up so\n" +
            Summary(1, 4, 4, 0), 1});
    cases.push_back({"letter case only", MenuOf({
        "&Read me", "%Docs\\ReadMe.txt", "25",
        "&More", "LORVMORE.INI", "25",
        "E&xit", "", "25"}, "LOGO.BMP"),
        Summary(2, 0, 0, 0), 0});
    cases.push_back({"captions", MenuOf({
        "&Read me", "%docs\\readme.txt", "25",
        "&Run", "", "25",
        "Save && &run", "", "25",
        "&", "", "25",
        "   ", "", "25"}),
        "Menu/lorvane.ini:10: warning: buttons 1 and 2 share the Alt letter \"r\": Alt+r then moves between them instead of pressing one\n"
        "Menu/lorvane.ini:13: warning: buttons 1 and 3 share the Alt letter \"r\": Alt+r then moves between them instead of pressing one\n"
        "Menu/lorvane.ini:16: warning: button 4 shows no caption\n"
        "Menu/lorvane.ini:19: warning: button 5 shows no caption\n"
        "lorvcheck: 1 menu checked: 0 errors, 4 warnings, 0 notes\n",
        0});
    cases.push_back({"buttons after an empty caption", With(CleanDisc(), {{"Menu/lorvmore.ini",
        MenuText({"More", "logo.bmp", "4", "0", "", "", "&Back", "lorvane.ini", "25",
                  "", "", "25", "&Lost", "", "25", "", ""})}}),
        "Menu/lorvmore.ini:12: warning: line 12 comes after the end of the menu (the empty caption on line 10): the launcher ignores it and every line after it; the editor shows no button for them and saves them as they are\n" +
            Summary(2, 0, 1, 0), 0});
    // Windows drops the dots and blanks at the end of the name it looks up, so the
    // launcher finds these as they are spelt on the disc.
    cases.push_back({"names with a dot or a blank at their end", With(CleanDisc(), {
        {"Menu/lorvane.ini", MenuText({"Demo", "logo.bmp. ", "4", "0", "", "", "&Read me", "%docs.\\readme.txt ", "25",
                                       "&More", "lorvmore.ini", "25", "E&xit", "", "30", "", ""})},
        {"Menu/lorvmore.ini", MenuText({"More", "LOGO.BMP.", "4", "0", "", "", "&Back", "lorvane.ini", "25", "", ""})}}),
        Summary(2, 0, 0, 0), 0});
    // An author's notes under the menu, as the launcher and the editor leave them.
    cases.push_back({"notes after the end", With(CleanDisc(), {{"Menu/lorvmore.ini",
        MenuText({"More", "logo.bmp", "4", "0", "", "", "&Back", "lorvane.ini", "25", "", "",
                  "Notes: made for the spring fair", "Ask before changing the logo"})}}),
        "Menu/lorvmore.ini:12: warning: line 12 comes after the end of the menu (the empty caption on line 10): the launcher ignores it and every line after it; the editor shows no button for them and saves them as they are\n" +
            Summary(2, 0, 1, 0), 0});
    cases.push_back({"a link under an empty caption", With(CleanDisc(), {{"Menu/lorvmore.ini",
        MenuText({"More", "logo.bmp", "4", "0", "", "", "&Back", "lorvane.ini", "25", "", "%docs\\readme.txt", "25", "", ""})}}),
        "Menu/lorvmore.ini:11: warning: line 11 comes after the end of the menu (the empty caption on line 10): the launcher ignores it and every line after it; the editor reads on, three lines to a button, and shows them as buttons\n" +
            Summary(2, 0, 1, 0), 0});
    cases.push_back({"long names", With(CleanDisc(), {{"Menu/docs/" + std::string(70, 'n') + ".txt", "x"}}),
        "Menu/docs/nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.txt: warning: the name \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.txt\" is 74 characters long; a disc keeps 64\n"
        "lorvcheck: 2 menus checked: 0 errors, 1 warning, 0 notes\n",
        0});
    cases.push_back({"sounds", With(Without(CleanDisc(), {"Menu/change.wav"}), {{"Menu/start.wav", "RIFF"}}),
        "Menu/start.wav: warning: the sound is not a RIFF WAVE file: the launcher cannot play it at start-up\n"
        "Menu/change.wav: note: change.wav is not in the folder: the system's default sound plays when the menu changes\n"
        "lorvcheck: 2 menus checked: 0 errors, 1 warning, 1 note\n",
        0});
    cases.push_back({"no sub-menu, no change sound", Without(MenuOf({"E&xit", "", "25"}), {"Menu/change.wav", "Menu/start.wav"}),
        "Menu/start.wav: note: start.wav is not in the folder: the system's default sound plays at start-up\n"
        "lorvcheck: 1 menu checked: 0 errors, 0 warnings, 1 note\n",
        0});
    cases.push_back({"autorun names missing files", With(CleanDisc(), {{"autorun.inf",
        "[AutoRun]\r\nlabel=Demo\r\nopen=Lorvane\\lorvane.exe\r\nicon=Menu\\Gen_CD.ico,0\r\naction=Start the menu\r\n"}}),
        "autorun.inf:3: error: open= names \"Lorvane\\lorvane.exe\", which is not on the disc\n"
        "lorvcheck: 2 menus checked: 1 error, 0 warnings, 0 notes\n",
        1});
    cases.push_back({"autorun without its section", With(CleanDisc(), {{"autorun.inf", "open=Menu\\lorvane.exe\r\n"}}),
        "autorun.inf: warning: autorun.inf has no [autorun] section, so Windows ignores it\n"
        "lorvcheck: 2 menus checked: 0 errors, 1 warning, 0 notes\n",
        0});
    // A link with an accent finds its file whether the menu is UTF-8 or in the
    // ANSI code page (1252 here) the launcher reads it in.
    cases.push_back({"accented link in UTF-8", With(MenuOf({"&Caf\xc3\xa9", "%docs\\caf\xc3\xa9.txt", "25", "E&xit", "", "25"}),
                                                    {{"Menu/docs/caf\xc3\xa9.txt", "x"}}),
        Summary(1, 0, 0, 0), 0});
    cases.push_back({"accented link in ANSI", With(MenuOf({"&Caf\xe9", "%docs\\caf\xe9.txt", "25", "E&xit", "", "25"}),
                                                   {{"Menu/docs/caf\xc3\xa9.txt", "x"}}),
        Summary(1, 0, 0, 0), 0});
    // Windows matches names and Alt letters without regard to case beyond ASCII too.
    cases.push_back({"accented capitals", With(MenuOf({"&\xc3\x89" "cole", "%docs\\\xc3\x89" "COLE.txt", "25",
                                                        "&\xc3\xa9t\xc3\xa9", "%docs\\\xce\x9c\xd0\x96.txt", "25",
                                                        "E&xit", "", "25"}),
                                               {{"Menu/docs/\xc3\xa9" "cole.txt", "x"}, {"Menu/docs/\xce\xbc\xd0\xb6.txt", "x"}}),
        "Menu/lorvane.ini:10: warning: buttons 1 and 2 share the Alt letter \"\xc3\xa9\": Alt+\xc3\xa9 then moves between them instead of pressing one\n" +
            Summary(1, 0, 1, 0), 0});
    cases.push_back({"accented link missing", MenuOf({"&Caf\xe9", "%docs\\caf\xe9s.txt", "25", "E&xit", "", "25"}),
        "Menu/lorvane.ini:8: error: button 1 links to \"%docs\\caf\xc3\xa9s.txt\", which is not in the folder\n" +
            Summary(1, 1, 0, 0), 1});
    cases.push_back({"autorun as Windows reads it", With(CleanDisc(), {{"autorun.inf",
        "; made by hand\r\n[AutoRun]\r\n  OPEN = \"Menu\\lorvane.exe\"  \r\nopen=never\\read.exe\r\n"
        "icon=\"Menu\\Disc icon.ico\",0\r\n[AutoRun.Amd64]\r\nopen=x64\\missing.exe\r\n"},
                                                          {"Menu/Disc icon.ico", std::string("\0\0\1\0", 4)}}),
        Summary(2, 0, 0, 0), 0});
    cases.push_back({"autorun program with arguments", With(CleanDisc(), {{"autorun.inf",
        "[autorun]\nopen=Menu\\lorvane /start\nicon='Menu\\Gen_CD.ico'\nshellexecute=setup\\install.exe /quiet\n"}}),
        "autorun.inf:4: error: shellexecute= names \"setup\\install.exe\", which is not on the disc\n" + Summary(2, 1, 0, 0), 1});
    {
        // Windows reads an autorun.inf in UTF-16 as well.
        std::string utf16 = "\xFF\xFE";
        for (char c : std::string("[autorun]\r\nlabel=Demo\r\nopen=Menu\\lorvane.exe\r\nicon=Menu\\Disc.ico\r\n")) {
            utf16 += c;
            utf16 += '\0';
        }
        cases.push_back({"autorun in UTF-16", With(CleanDisc(), {{"autorun.inf", utf16}}),
            "autorun.inf:4: error: icon= names \"Menu\\Disc.ico\", which is not on the disc\n" + Summary(2, 1, 0, 0), 1});
    }
    cases.push_back({"autorun icon index and kind", With(CleanDisc(), {{"autorun.inf",
        "[autorun]\r\nopen=Menu\\lorvane.exe\r\nicon=Menu\\Gen_CD.ico,1\r\n"}}),
        "autorun.inf:3: error: icon= names \"Menu\\Gen_CD.ico\" with the index 1, but an .ico file's one icon is index 0: the disc shows no icon. Write \"Menu\\Gen_CD.ico\" alone or with \",0\"\n" +
            Summary(2, 1, 0, 0), 1});
    // A program's icons count from 0; a negative index asks for the icon of that number.
    cases.push_back({"autorun icon in a program", With(CleanDisc(), {{"autorun.inf",
        "[autorun]\r\nopen=Menu\\lorvane.exe\r\nicon=Menu\\lorvane.exe,1\r\n"},
                                                                     {"Menu/lorvane.exe", ProgramWithIcons(1)}}),
        "autorun.inf:3: error: icon= names \"Menu\\lorvane.exe\" with the index 1, but it holds one icon, index 0: the disc shows no icon\n" +
            kUnsignedLauncher + Summary(2, 1, 0, 1), 1});
    cases.push_back({"autorun icon numbered in a program", With(CleanDisc(), {{"autorun.inf",
        "[autorun]\r\nopen=Menu\\lorvane.exe\r\nicon=Menu\\lorvane.exe,-3\r\n"},
                                                                     {"Menu/lorvane.exe", ProgramWithIcons(2)}}),
        "autorun.inf:3: error: icon= names \"Menu\\lorvane.exe\" with the index -3, but it holds no icon numbered 3: the disc shows no icon\n" +
            kUnsignedLauncher + Summary(2, 1, 0, 1), 1});
    cases.push_back({"autorun icons a program holds", With(CleanDisc(), {{"autorun.inf",
        "[autorun]\r\nopen=Menu\\lorvane.exe\r\nicon=Menu\\lorvane.exe,1\r\nshellexecute=Menu\\lorvane.exe\r\n"},
                                                                 {"Menu/lorvane.exe", ProgramWithIcons(2)}}),
        kUnsignedLauncher + Summary(2, 0, 0, 1), 0});
    cases.push_back({"autorun icon not an icon", With(CleanDisc(), {{"Menu/Gen_CD.ico", Bitmap(16, 16)}}),
        "autorun.inf:3: error: icon= names \"Menu\\Gen_CD.ico\", which is not an icon file: the disc shows no icon\n" +
            Summary(2, 1, 0, 0), 1});
    {
        // Read whole: the line that matters comes after 2 MB of comment.
        std::string big = "[autorun]\r\n";
        while (big.size() < (2u << 20)) big += "; " + std::string(1000, 'c') + "\r\n";
        big += "open=Menu\\missing.exe\r\n";
        cases.push_back({"autorun too big", With(CleanDisc(), {{"autorun.inf", big}}),
            "autorun.inf: error: autorun.inf is 2 MB, too big for Windows to read as an autorun file, so the disc starts nothing: an autorun.inf holds a few short lines\n" +
                Summary(2, 1, 0, 0), 1});
    }
    cases.push_back({"no autorun", Without(CleanDisc(), {"autorun.inf"}),
        "autorun.inf: note: there is no autorun.inf at the disc root: a CD or DVD then offers no AutoPlay entry that starts the menu and shows no icon or name of its own, so users start Menu/lorvane.exe themselves; a USB stick never starts the menu by itself (Windows ignores open= there) and only lacks its icon and name\n" +
            Summary(2, 0, 0, 1), 0});
    // The way back is asked of the menu that first led there; lorvthird.ini is
    // reached from lorvmore.ini and leads back to lorvane.ini only.
    cases.push_back({"sub-menus without a way back", With(CleanDisc(), {
        {"Menu/lorvmore.ini", MenuText({"More", "logo.bmp", "4", "0", "", "",
                                        "&Third", "lorvthird.ini", "25", "E&xit", "", "25", "", ""})},
        {"Menu/lorvthird.ini", MenuText({"Third", "logo.bmp", "4", "0", "", "",
                                         "&Home", "LORVANE.INI", "25", "", ""})}}),
        "Menu/lorvmore.ini: warning: no button leads back to \"lorvane.ini\", which opens this menu: the end user can only close the menu here; give it a button that links to \"lorvane.ini\"\n"
        "Menu/lorvthird.ini: warning: no button leads back to \"lorvmore.ini\", which opens this menu: the end user can only close the menu here; give it a button that links to \"lorvmore.ini\"\n" +
            Summary(3, 0, 2, 0), 0});
    cases.push_back({"autorun a folder", With(Without(CleanDisc(), {"autorun.inf"}), {{"autorun.inf/readme.txt", "x"}}),
        "autorun.inf: error: autorun.inf is a folder, so Windows finds no autorun file on the disc and starts nothing\n" +
            Summary(2, 1, 0, 0), 1});
    // One stray ANSI byte turns a UTF-8 menu to ANSI in both programs.
    cases.push_back({"menu almost UTF-8", With(MenuOf({"&Caf\xc3\xa9", "%docs\\readme.txt", "25", "C&r\xe8me", "", "25"}),
                                               {}),
        "Menu/lorvane.ini:10: warning: line 10 holds the byte 0xE8, which is not UTF-8, though the file's other accented text is: the launcher and the editor then read the whole file in the ANSI code page, and line 7 shows \"&Caf\xc3\x83\xc2\xa9\" instead of \"&Caf\xc3\xa9\". Save the file as UTF-8 throughout\n" +
            Summary(1, 0, 1, 0), 0});
    cases.push_back({"menu marked UTF-8 with a stray byte", With(CleanDisc(), {{"Menu/lorvmore.ini",
        "\xEF\xBB\xBF" + MenuText({"More", "logo.bmp", "4", "0", "", "", "&Caf\xe9", "lorvane.ini", "25", "", ""})}}),
        "Menu/lorvmore.ini:7: warning: line 7 holds the byte 0xE9, which is not UTF-8 though the file is marked as UTF-8: the launcher and the editor show \"&Caf\xEF\xBF\xBD\". Save the file as UTF-8 throughout\n" +
            Summary(2, 0, 1, 0), 0});
    cases.push_back({"address typos", MenuOf({
        "&Web", "https//www.example.com", "25",
        "&Home", "www.example.com", "25",
        "&Old", "HTTP//example.com", "25",
        "E&xit", "", "25"}),
        "Menu/lorvane.ini:8: error: button 1 links to \"https//www.example.com\", which is missing \":\" after \"https\": write \"https://www.example.com\"\n"
        "Menu/lorvane.ini:11: warning: button 2 links to \"www.example.com\", which looks like a web address: add \"https://\" in front (\"https://www.example.com\")\n"
        "Menu/lorvane.ini:14: error: button 3 links to \"HTTP//example.com\", which is missing \":\" after \"HTTP\": write \"HTTP://example.com\"\n" +
            Summary(1, 2, 1, 0), 1});
    cases.push_back({"ampersands that hide", MenuOf({
        "Terms & Conditions", "", "25",
        "Save &", "", "25",
        "Fish && &Chips", "", "25",
        "Rock &&", "", "25"}),
        "Menu/lorvane.ini:7: warning: button 1's caption \"Terms & Conditions\" shows as \"Terms  Conditions\": an \"&\" before a blank is not shown, and makes the blank the Alt letter; write \"&&\" to show one \"&\"\n"
        "Menu/lorvane.ini:10: warning: button 2's caption \"Save &\" shows as \"Save \": the \"&\" at its end is not shown; write \"&&\" to show one \"&\"\n" +
            Summary(1, 0, 2, 0), 0});
    cases.push_back({"author's files in the folder", With(CleanDisc(), {{"Menu/lorvedit.exe", "MZ"}, {"Menu/LORVCHECK.EXE", "MZ"},
                                                                        {"Menu/lorvread.txt", "x"}, {"Menu/Lorvedit.ini", "x"},
                                                                        {"lorvread.txt", "x"}}),
        "Menu/LORVCHECK.EXE: note: LORVCHECK.EXE is the folder checker, for the author: leave it off the disc\n"
        "Menu/Lorvedit.ini: note: Lorvedit.ini is the editor's first-use flag, for the author: leave it off the disc\n"
        "Menu/lorvedit.exe: note: lorvedit.exe is the menu editor, for the author: leave it off the disc\n"
        "Menu/lorvread.txt: note: lorvread.txt is the editor's readme, for the author: leave it off the disc\n"
        "lorvread.txt: note: lorvread.txt is the editor's readme, for the author: leave it off the disc\n" +
            Summary(2, 0, 0, 5), 0});
    cases.push_back({"control bytes shown escaped", MenuOf({"&Bad\x01" "bell\x07", "%docs\\\x1b[2Jgone\ttab.txt", "25", "E&xit", "", "25"}),
        "Menu/lorvane.ini:8: error: button 1 links to \"%docs\\\\x1B[2Jgone\\ttab.txt\", which is not in the folder\n" +
            Summary(1, 1, 0, 0), 1});
    {
        // Names of one kind of fault in one folder come as one finding.
        const std::string a(70, 'a'), b(70, 'b'), c(70, 'c');
        cases.push_back({"long names folded", With(CleanDisc(), {{"Menu/docs/" + a + ".txt", "x"}, {"Menu/docs/" + b + ".txt", "x"},
                                                                 {"Menu/docs/sub/" + c + ".txt", "x"}, {"Menu/pictures/" + c + ".bmp", "x"}}),
            "Menu/docs/" + a + ".txt: warning: the name \"" + a + ".txt\" is 74 characters long; a disc keeps 64 (and 2 more like it in Menu/docs)\n"
            "Menu/pictures/" + c + ".bmp: warning: the name \"" + c + ".bmp\" is 74 characters long; a disc keeps 64\n" +
                Summary(2, 0, 2, 0), 0});
    }
    {
        // A tree deeper than the 260 characters Windows' plain paths reach is read
        // whole, and its too-long paths are one finding. No deeper than that needs:
        // under Wine the Unix path, the prefix's folder in front, must stay below
        // Linux's 4096 bytes wherever the build tree lies.
        const int depth = 40;
        std::string deep = "Menu";
        for (int i = 0; i < depth; ++i) deep += "/folder" + std::string(i < 10 ? "00" : "0") + std::to_string(i);
        const std::string first = deep.substr(0, 4 + 24 * 10);
        // Too long: folder023 onwards and the file, the first named, the rest counted.
        const std::string more = std::to_string(depth - 23);
        cases.push_back({"folder tree 40 deep", With(CleanDisc(), {{deep + "/leaf.txt", "x"}}),
            first + ": warning: the path from the disc root is 245 characters long; keep it under 240 so the files can be copied and opened (and " + more + " more like it in " +
                first.substr(0, first.rfind('/')) + ")\n" + Summary(2, 0, 1, 0), 0});
    }
    // The launcher's signature and code: lorvdigests.txt, which the release writes
    // beside it, gives the digest of the kit's own build, which a signature leaves as it is.
    {
        const std::string list = "b2029ff8a881564eee4905fec0c2ce694f7fd91f679f193328c58c1f92b3c4e9  lorvane.exe\n"
                                 "0000000000000000000000000000000000000000000000000000000000000000  lorvedit.exe\n";
        std::string changed = ProgramWithIcons(1);
        changed[0x2F0] = 'x';
        const std::string foreign =
            "Menu/lorvane.exe: note: lorvane.exe is not the kit's own build: the digest of its code is not the one "
            "lorvdigests.txt lists, so it was changed or built elsewhere\n";
        cases.push_back({"launcher of the kit signed", With(CleanDisc(), {{"Menu/lorvane.exe", Signed(ProgramWithIcons(1))},
                                                                         {"Menu/lorvdigests.txt", list}}),
            Summary(2, 0, 0, 0)});
        cases.push_back({"launcher of the kit unsigned", With(CleanDisc(), {{"Menu/lorvane.exe", ProgramWithIcons(1)},
                                                                           {"Menu/lorvdigests.txt", list}}),
            kUnsignedLauncher + Summary(2, 0, 0, 1)});
        cases.push_back({"launcher changed and signed", With(CleanDisc(), {{"Menu/lorvane.exe", Signed(changed)},
                                                                          {"Menu/lorvdigests.txt", list}}),
            foreign + Summary(2, 0, 0, 1)});
        cases.push_back({"launcher another build", With(CleanDisc(), {{"Menu/lorvane.exe", ProgramWithIcons(2)},
                                                                     {"Menu/LORVDIGESTS.TXT", list}}),
            kUnsignedLauncher + foreign + Summary(2, 0, 0, 2)});
    }
    return cases;
}

}  // namespace lorv::samples
