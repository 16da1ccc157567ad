#pragma once
// lorvcheck's command line, its two report forms and its exit status; the
// programs' main()s only supply what differs between Linux and Windows.
#include "checker/folder_check.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lorv::check {

// 2 also when a file or folder the check needs cannot be read: the check is not whole.
enum ExitStatus { kClean = 0, kErrorsFound = 1, kBadUsage = 2, kUnreadable = 2 };

struct Platform {
    char separator = '/';
    // The disc root that holds a folder when no --root is given.
    std::function<std::filesystem::path(const std::filesystem::path&)> defaultRoot;
    // The code page menu files without a mark are in, as the launcher reads them there.
    const AnsiCodePage* ansi = nullptr;
    FileSystem* system = nullptr;  // the file calls; null: std::filesystem
};

extern const char* const kHelpText;

// Control characters and bytes that are not UTF-8 written as \t, \x01 ..., so a
// file's odd bytes never reach the terminal or the report window as they are.
std::string Printable(const std::string& text);

// program: the name the line of totals begins with.
std::string FormatText(const CheckReport& report, const std::string& program = "lorvcheck");
std::string FormatJson(const CheckReport& report, const std::string& folder, const std::string& root);

// args: the arguments after the program's name. Writes the report or the help to
// out and complaints to err; returns the exit status.
int RunLorvcheck(const std::vector<std::string>& args, const Platform& platform, std::string& out,
                 std::string& err);

}  // namespace lorv::check
