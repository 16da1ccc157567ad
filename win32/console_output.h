#pragma once
// The console programs' output: a console shows UTF-16, a pipe or a file gets
// the UTF-8 bytes as they are; and whether the program was double-clicked.
#include <windows.h>

#include <string>
#include <vector>

namespace lorv::win {

void WriteOutput(DWORD which, const std::string& text);

// The arguments after the program's name, as UTF-8. They come from wmain: the
// C runtime splits the command line, so shell32 (and what it loads by name)
// stays out of the process.
std::vector<std::string> CommandLineArguments(int argc, wchar_t** argv);

// True when this process is the only one on its console, which Windows made for
// it: started by a double click rather than from a command prompt.
bool ConsoleOfItsOwn();

}  // namespace lorv::win
