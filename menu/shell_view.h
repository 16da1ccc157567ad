#pragma once
// What the shell makes of a target the launcher hands it, beyond where the file
// lies: which program runs a script, what a file: address or a "\\?\" path
// opens, whether the text is a program with arguments, what an Internet
// shortcut holds. Text only, so the launcher and the folder checker ask the same.
#include "menu/menu_folder.h"

#include <cstddef>
#include <optional>
#include <string>

namespace lorv {

// A file the shell gives to another program to run, by the extension of its
// last name (any letter case): what it is and what runs it.
//   .bat .cmd   Command Prompt         .vbs .js   Windows Script Host
//   .ps1        Notepad (not run)      .hta       the HTML application host
//   .scr        itself, as a program
struct ScriptKind {
    const char* kind;    // "a batch file"
    const char* runner;  // "Command Prompt (cmd.exe) runs it in a console window"
};
std::optional<ScriptKind> ScriptOf(const std::string& target);

// The last name's extension is this one (".lnk"), in any letter case.
bool HasExtensionOf(const std::string& target, const char* extension);

// A file: address as the path it opens, "/" made "\" and "%20" decoded:
//   file:///C:/a%20b/x.exe   C:\a b\x.exe       file://srv/share/x   \\srv\share\x
//   file:C:/x.exe            C:\x.exe           file://localhost/C:/x   C:\x
// Nothing when the link is no file: address.
std::optional<std::string> FileAddressPath(const std::string& link);

// "\\?\" and "\\.\" in front hand the rest to the system untidied:
//   \\?\C:\x\y.exe   C:\x\y.exe      \\?\UNC\srv\share\x   \\srv\share\x
//   \\.\PhysicalDrive0, \\?\Volume{...}\x: kept as given (a device or a volume)
// Nothing when the link has neither prefix.
std::optional<std::string> NamespacedPath(const std::string& link);

// A program and what follows it, as someone writes a command line: the quoted
// part then the rest ("\"C:\My Setup\setup.exe\" /S"), or the text up to the
// first blank after a program's extension (.exe .com .bat .cmd .scr .pif .msi
// .vbs .js .ps1 .hta .lnk) with more after the blanks ("setup.exe /S"). The
// launcher passes no arguments, so the shell looks for a file of the whole name.
// Nothing when the link has no arguments in either form.
struct CommandLine {
    std::string program, arguments;
};
std::optional<CommandLine> SplitCommandLine(const std::string& link);

// The address an Internet shortcut (.url, an INI file) opens: the first URL= of
// its first [InternetShortcut] section, names in any letter case, blanks around
// the value dropped. Empty when it holds none: opening it then does nothing.
std::string InternetShortcutAddress(const std::string& text);

// The Internet shortcut a target names, read as the launcher reaches it: its
// address, empty when it holds none; nothing when the target is no .url or
// cannot be read (the shell then says what it says).
std::optional<std::string> InternetShortcutAt(FolderFiles& files, const AnsiCodePage& ansi,
                                              const std::string& target);
// An .url holds a line or two; a larger file is not read as one.
inline constexpr std::size_t kInternetShortcutLimit = 64u << 10;

// The launcher's words for an Internet shortcut that holds no address, which
// the shell would open without a word and without doing anything.
inline constexpr char kNoAddress[] = "The Internet shortcut holds no address.";

}  // namespace lorv
