#include "editor/menu_name.h"

#include <algorithm>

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

// The fields between ":" marks, one at a time: text written by Hex, or a small
// whole number. False when the field is not such.
class Fields {
public:
    explicit Fields(const std::string& text) : text_(text) {}
    bool Text(std::string& out) {
        const std::string field = Next();
        out.clear();
        if (field.size() % 2 != 0) return false;
        for (size_t i = 0; i < field.size(); i += 2) {
            const int high = HexDigit(field[i]), low = HexDigit(field[i + 1]);
            if (high < 0 || low < 0) return false;
            out += static_cast<char>(high * 16 + low);
        }
        return true;
    }
    bool Number(int& out) {
        const std::string field = Next();
        out = 0;
        if (field.empty() || field.size() > 4) return false;
        for (char c : field) {
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return true;
    }
    bool AtEnd() const { return at_ > text_.size(); }

private:
    std::string Next() {
        if (at_ > text_.size()) return std::string(1, 'x');  // past the end: no field
        const size_t cut = std::min(text_.find(':', at_), text_.size());
        std::string field = text_.substr(at_, cut - at_);
        at_ = cut + 1;
        return field;
    }
    const std::string& text_;
    size_t at_ = 0;
};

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
        const std::string values = commandLine.substr(sw.size(), blank - sw.size());
        Fields fields(values);
        SubMenuSeed seed;
        int depth = 0;
        if (fields.Number(depth) && fields.Text(seed.parent) && fields.Text(seed.caption) &&
            fields.Text(seed.logo) && fields.Number(seed.gap) && fields.Number(seed.exitFlag) && fields.AtEnd()) {
            args.depth = depth;
            args.seed = seed;
            args.menu = UnquoteArgument(commandLine.substr(blank + 1));
            return args;
        }
    }
    args.menu = UnquoteArgument(commandLine);
    return args;
}

}  // namespace lorv
