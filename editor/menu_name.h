#pragma once
// The editor's one command-line argument: the menu file to open.
#include <string>

namespace lorv {

// Windows quotes a path that holds blanks; the quotes are not part of the name.
std::string UnquoteArgument(const std::string& argument);

// The bare name the file-name box shows: the part of the (unquoted) argument after
// its last "\" or ":". "/" is an ordinary character here. An argument with neither
// is the name itself.
std::string MenuNameFromArgument(const std::string& argument);

}  // namespace lorv
