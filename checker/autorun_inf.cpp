#include "checker/autorun_inf.h"

// Plain char strings in, plain char strings out: the text is UTF-8 already, and
// no Windows conversion is wanted in the checker's portable code. Debian's header
// keeps the template's body behind SI_IMPLEMENTATION; this is its one user.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace lorv::check {
namespace {

// A section put in front of the text: its name shows where SimpleIni's copy of
// the text begins, so the place of each value gives its line.
constexpr char kMarkerName[] = "\x01";
constexpr char kMarker[] = "[\x01]\n";

// Windows' profile reader drops one pair of quotes around the whole value.
std::string WithoutQuotes(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Line ends as SimpleIni takes them: CR LF, a lone CR or a lone LF.
int LineAt(const std::string& text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
        } else if (text[i] == '\n') {
            ++line;
        }
    }
    return line;
}

}  // namespace

AutorunInf ReadAutorunInf(const std::string& text) {
    AutorunInf inf;
    CSimpleIniA ini(/*isUtf8=*/true, /*multiKey=*/true, /*multiLine=*/false);
    const std::string data = kMarker + text;
    if (ini.LoadData(data.data(), data.size()) < 0) return inf;

    // SimpleIni parses a copy of the text in place and hands out pointers into it.
    const char* copyStart = nullptr;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& s : sections)
        if (std::strcmp(s.pItem, kMarkerName) == 0) copyStart = s.pItem - 1;
    auto lineOf = [&](const char* value) {
        if (!copyStart || value < copyStart + sizeof kMarker - 1) return 0;
        const size_t offset = static_cast<size_t>(value - copyStart) - (sizeof kMarker - 1);
        // The value stands in the text where the copy has it, or the guess is wrong.
        if (offset > text.size() || text.compare(offset, std::strlen(value), value) != 0) return 0;
        return LineAt(text, offset);
    };

    inf.hasAutorunSection = ini.GetSectionSize("autorun") >= 0;
    auto first = [&](const char* key) -> std::optional<AutorunValue> {
        CSimpleIniA::TNamesDepend values;
        if (!ini.GetAllValues("autorun", key, values) || values.empty()) return std::nullopt;
        values.sort(CSimpleIniA::Entry::LoadOrder());
        return AutorunValue{WithoutQuotes(values.front().pItem), lineOf(values.front().pItem)};
    };
    inf.open = first("open");
    inf.shellExecute = first("shellexecute");
    inf.icon = first("icon");
    return inf;
}

IconLocation ParseIconLocation(const std::string& value) {
    IconLocation at;
    bool quoted = false;
    size_t comma = std::string::npos;
    for (size_t i = 0; i < value.size() && comma == std::string::npos; ++i) {
        if (value[i] == '"') quoted = !quoted;
        else if (value[i] == ',' && !quoted) comma = i;
    }
    std::string file = value.substr(0, comma);
    const auto first = file.find_first_not_of(" \t"), last = file.find_last_not_of(" \t");
    file = first == std::string::npos ? std::string() : file.substr(first, last - first + 1);
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
    at.file = file;
    if (comma != std::string::npos) {
        size_t i = value.find_first_not_of(" \t", comma + 1);
        bool negative = false;
        if (i != std::string::npos && value[i] == '-') {
            negative = true;
            ++i;
        }
        long long n = 0;
        for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
            n = std::min<long long>(n * 10 + (value[i] - '0'), INT_MAX);  // no index is that large
        at.index = static_cast<int>(negative ? -n : n);
    }
    return at;
}

std::vector<std::string> ProgramCandidates(const std::string& commandLine) {
    if (!commandLine.empty() && commandLine[0] == '"') {
        const auto close = commandLine.find('"', 1);
        return {commandLine.substr(1, close == std::string::npos ? std::string::npos : close - 1)};
    }
    std::vector<std::string> names;
    for (size_t at = commandLine.find_first_of(" \t"); at != std::string::npos;
         at = commandLine.find_first_of(" \t", at + 1))
        if (at > 0 && commandLine[at - 1] != ' ' && commandLine[at - 1] != '\t')
            names.push_back(commandLine.substr(0, at));
    names.push_back(commandLine);
    return names;
}

}  // namespace lorv::check
