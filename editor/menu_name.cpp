#include "editor/menu_name.h"

#include <vector>

namespace lorv {
namespace {

// Marks the arguments one editor passes another; no file name begins so.
constexpr const char* kSubMenuSwitch = "/lorvsub:";

std::string Hex(const std::string& text) {
    static const char* const digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unhex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t cut; (cut = text.find(at, from)) != std::string::npos; from = cut + 1)
        parts.push_back(text.substr(from, cut - from));
    parts.push_back(text.substr(from));
    return parts;
}

std::optional<int> Whole(const std::string& text) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

}  // namespace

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

std::string SubMenuArguments(const std::string& menuPath, int depth, const SubMenuSeed& seed) {
    const std::string values = Hex(seed.parent) + ":" + Hex(seed.caption) + ":" + Hex(seed.logo) + ":" +
                               std::to_string(seed.gap) + ":" + std::to_string(seed.exitFlag);
    return kSubMenuSwitch + std::to_string(depth) + ":" + values + " \"" + menuPath + "\"";
}

EditorArguments ParseEditorArguments(const std::string& commandLine) {
    EditorArguments args;
    const std::string sw = kSubMenuSwitch;
    const size_t blank = commandLine.find(' ');
    if (commandLine.compare(0, sw.size(), sw) == 0 && blank != std::string::npos) {
        const std::vector<std::string> parts = Split(commandLine.substr(sw.size(), blank - sw.size()), ':');
        if (parts.size() == 6) {
            const auto depth = Whole(parts[0]), gap = Whole(parts[4]), exitFlag = Whole(parts[5]);
            const auto parent = Unhex(parts[1]), caption = Unhex(parts[2]), logo = Unhex(parts[3]);
            if (depth && gap && exitFlag && parent && caption && logo) {
                args.depth = *depth;
                args.seed = SubMenuSeed{*parent, *caption, *logo, *gap, *exitFlag};
                args.menu = UnquoteArgument(commandLine.substr(blank + 1));
                return args;
            }
        }
    }
    args.menu = UnquoteArgument(commandLine);
    return args;
}

}  // namespace lorv
