/*
 * Drives the functions that sort out a menu link's text: script kinds, shell paths, command lines
 * and Internet shortcuts. Each test walks a table of inputs and prints the input of a row that
 * fails, and the checks are non-fatal, so the later rows still run. The tests share no state.
 */
#include "menu/shell_view.h"

#include <gtest/gtest.h>

namespace lorv {
namespace {

TEST(ScriptOf, NamesWhatRunsEachKind) {
    // The ending counts in either case, but only after a dot in the last name of the path:
    // "dir.bat\readme" and a bare "bat" are no scripts.
    const struct {
        const char* target;
        const char* kind;  // nullptr: not a script
    } cases[] = {
        {"E:\\MENU\\setup.bat", "a batch file"}, {"run.CMD", "a command script"},
        {"x\\a.vbs", "a VBScript file"},         {"a.Js", "a JScript file"},
        {"tool.ps1", "a PowerShell script"},     {"app.hta", "an HTML application"},
        {"fish.scr", "a screensaver"},           {"setup.exe", nullptr},
        {"readme.txt", nullptr},                 {"dir.bat\\readme", nullptr},
        {"bat", nullptr},                        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto script = ScriptOf(c.target);
        // Both sides turn "no script" into an empty string, since comparing a string with nullptr
        // is undefined.
        EXPECT_EQ(std::string(script ? script->kind : ""), c.kind ? c.kind : "") << c.target;
    }
}

// The path the shell opens for a file: address and for a "\\?\" or "\\.\" path.
TEST(ShellPath, GivesThePathTheShellOpens) {
    using Reader = std::optional<std::string> (*)(const std::string&);
    // A plain function pointer lets one table serve both readers. Escapes are decoded once, so
    // "100%25.txt" gives "100%.txt", and one that is not hexadecimal stays as written. A host
    // other than localhost becomes the server of a share path.
    const struct {
        Reader read;
        const char* link;
        const char* path;  // nullptr: not of the reader's kind
    } cases[] = {
        {FileAddressPath, "file:///C:/a%20b/x.exe", "C:\\a b\\x.exe"},
        {FileAddressPath, "FILE:///z:/tmp/x.exe", "z:\\tmp\\x.exe"},
        {FileAddressPath, "file://localhost/C:/x.txt", "C:\\x.txt"},
        {FileAddressPath, "file:///C|/x.txt", "C:\\x.txt"},
        {FileAddressPath, "file://srv/share/x.doc", "\\\\srv\\share\\x.doc"},
        {FileAddressPath, "file:C:/x.exe", "C:\\x.exe"},
        {FileAddressPath, "file:///C:/100%25.txt", "C:\\100%.txt"},
        {FileAddressPath, "file:///C:/bad%zz", "C:\\bad%zz"},
        {FileAddressPath, "file:", ""},
        {FileAddressPath, "https://example.com/", nullptr},
        {FileAddressPath, "files.txt", nullptr},
        {NamespacedPath, "\\\\?\\Z:\\tmp\\x.exe", "Z:\\tmp\\x.exe"},
        {NamespacedPath, "\\\\.\\C:\\x.exe", "C:\\x.exe"},
        {NamespacedPath, "\\\\?\\UNC\\srv\\share\\x", "\\\\srv\\share\\x"},
        {NamespacedPath, "\\\\.\\PhysicalDrive0", "PhysicalDrive0"},
        {NamespacedPath, "\\\\server\\share", nullptr},
        {NamespacedPath, "\\\\?x", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read(c.link).value_or("(none)"), c.path ? c.path : "(none)") << c.link;
}

TEST(SplitCommandLine, FindsAProgramWithArguments) {
    // The split cannot simply fall at the first space: "%tools\My Setup.EXE  -q -x " keeps the
    // space in its program and loses those around its arguments. Trailing spaces alone make no
    // arguments.
    const struct {
        const char* link;
        const char* program;  // nullptr: no arguments
        const char* arguments;
    } cases[] = {
        {"setup.exe /S", "setup.exe", "/S"},
        {"%tools\\My Setup.EXE  -q -x ", "%tools\\My Setup.EXE", "-q -x"},
        {"\"C:\\My Tools\\x.exe\" /a", "C:\\My Tools\\x.exe", "/a"},
        {"run.bat\tfast", "run.bat", "fast"},
        {"my file.txt", nullptr, nullptr},
        {"setup.exe", nullptr, nullptr},
        {"setup.exe  ", nullptr, nullptr},
        {"\"C:\\x.exe\"", nullptr, nullptr},
        {"\"unclosed.exe /S", nullptr, nullptr},
        {"https://example.com/a b", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto split = SplitCommandLine(c.link);
        EXPECT_EQ(split.has_value(), c.program != nullptr) << c.link;
        // A mismatch was reported just above without ending the test, so this keeps an empty
        // result or a null expectation from being used.
        if (split && c.program) {
            EXPECT_EQ(split->program, c.program) << c.link;
            EXPECT_EQ(split->arguments, c.arguments) << c.link;
        }
    }
}

TEST(InternetShortcutAddress, ReadsAsWindowsReadsAnIni) {
    // Section and key match in any case, spaces around key and value are dropped, and the first
    // URL wins. A missing section, key or value all give the same empty address.
    const struct {
        const char* text;
        const char* address;
    } cases[] = {
        {"[InternetShortcut]\r\nURL=https://example.com/\r\n", "https://example.com/"},
        {"[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n[internetshortcut]\r\n  url = file:///C:/x.exe \r\n",
         "file:///C:/x.exe"},
        {"[InternetShortcut]\nIconIndex=0\nURL=a\nURL=b\n", "a"},
        {"[InternetShortcut]\r\nIconFile=x.ico\r\n", ""},
        {"[Other]\r\nURL=https://example.com/\r\n", ""},
        {"URL=https://example.com/\r\n", ""},
        {"[InternetShortcut]\r\nURL=\r\n", ""},
        // Only the first section of the name is read.
        {"[InternetShortcut]\r\n[InternetShortcut]\r\nURL=https://example.com/\r\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(InternetShortcutAddress(c.text), c.address) << c.text;
}

}  // namespace
}  // namespace lorv
