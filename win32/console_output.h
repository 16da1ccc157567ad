#pragma once
// The console programs' output: a console shows UTF-16, a pipe or a file gets
// the UTF-8 bytes as they are; and whether the program was double-clicked.
#include <windows.h>

#include <string>

namespace lorv::win {

void WriteOutput(DWORD which, const std::string& text);

// True when this process is the only one on its console, which Windows made for
// it: started by a double click rather than from a command prompt.
bool ConsoleOfItsOwn();

}  // namespace lorv::win
