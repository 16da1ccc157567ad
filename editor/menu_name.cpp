#include "editor/menu_name.h"

namespace lorv {

std::string UnquoteArgument(const std::string& argument) {
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        return argument.substr(1, argument.size() - 2);
    return argument;
}

std::string MenuNameFromArgument(const std::string& argument) {
    const std::string path = UnquoteArgument(argument);
    const auto cut = path.find_last_of("\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace lorv
