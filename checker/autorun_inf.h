#pragma once
// autorun.inf as Windows reads it: an INI file (the parsing is SimpleIni's) with
// the rules of Windows' profile reader on top:
//
//   [AutoRun]                  sections and keys match without regard to case;
//   open=Menu\lorvane.exe      blanks around a key and its value are dropped;
//   icon="Menu\Disc icon.ico"  a value wholly inside one pair of "..." or '...'
//   ; a comment                loses the pair; a line that begins with ";" or
//   label=Demo CD              "#" is a comment, one without "=" holds nothing.
//
// Where a key is written twice, the first line counts. Reading never fails: text
// that is no INI at all has no [autorun] section, which Windows ignores.
#include <optional>
#include <string>
#include <vector>

namespace lorv::check {

struct AutorunValue {
    std::string text;  // without the quotes Windows drops
    int line = 0;      // 1-based
};

struct AutorunInf {
    bool hasAutorunSection = false;
    std::optional<AutorunValue> open, shellExecute, icon;
};

// text: UTF-8, as the file's encoding was read.
AutorunInf ReadAutorunInf(const std::string& text);

// icon=FILE[,INDEX] as the shell splits it: at the first comma outside quotes,
// the quotes then dropped from FILE; INDEX read as the shell reads a number
// (an optional "-", the digits up to the first other character; none: 0).
struct IconLocation {
    std::string file;
    int index = 0;
};
IconLocation ParseIconLocation(const std::string& value);

// The names open= may start, in the order Windows tries them: the quoted part
// when the command line begins with a quote; else the text up to each blank in
// turn, then the whole, as CreateProcess looks for a program in an unquoted
// command line.
std::vector<std::string> ProgramCandidates(const std::string& commandLine);

}  // namespace lorv::check
