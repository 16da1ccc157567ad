#include "menu/shell_view.h"

#include "menu/letter_case.h"

#include <cctype>
#include <cstdint>

namespace lorv {
namespace {

std::string Extension(const std::string& target) {
    const auto name = target.find_last_of("\\/");
    const auto dot = target.rfind('.');
    if (dot == std::string::npos || (name != std::string::npos && dot < name)) return {};
    return Lower(target.substr(dot));
}

bool StartsWithLower(const std::string& text, const char* head) {
    return Lower(text.substr(0, std::char_traits<char>::length(head))) == head;
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDrive(const std::string& s) {
    return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && (s[1] == ':' || s[1] == '|');
}

}  // namespace

bool HasExtensionOf(const std::string& target, const char* extension) { return Extension(target) == extension; }

std::optional<ScriptKind> ScriptOf(const std::string& target) {
    static const struct {
        const char* extension;
        ScriptKind kind;
    } kinds[] = {
        {".bat", {"a batch file", "Command Prompt (cmd.exe) runs it in a console window"}},
        {".cmd", {"a command script", "Command Prompt (cmd.exe) runs it in a console window"}},
        {".vbs", {"a VBScript file", "Windows Script Host (wscript.exe) runs it, where VBScript is still installed"}},
        {".js", {"a JScript file", "Windows Script Host (wscript.exe) runs it, unless another program took .js files"}},
        {".ps1", {"a PowerShell script", "Windows opens it in Notepad rather than running it"}},
        {".hta", {"an HTML application", "the HTML application host (mshta.exe) runs it"}},
        {".scr", {"a screensaver", "Windows runs it as a program, full screen"}},
    };
    const std::string extension = Extension(target);
    for (const auto& k : kinds)
        if (extension == k.extension) return k.kind;
    return std::nullopt;
}

std::optional<std::string> FileAddressPath(const std::string& link) {
    if (!StartsWithLower(link, "file:")) return std::nullopt;
    std::string rest = link.substr(5);
    std::string server;
    if (rest.compare(0, 2, "//") == 0) {
        const auto end = rest.find('/', 2);
        server = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        rest = end == std::string::npos ? std::string() : rest.substr(end);
        if (Lower(server) == "localhost") server.clear();
    }
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(rest[i + 2]) : -1;
        if (rest[i] == '%' && low >= 0) {
            path += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            path += rest[i] == '/' ? '\\' : rest[i];
        }
    }
    if (!server.empty()) return "\\\\" + server + path;
    // "/C:/x" and "/C|/x" are a drive; the slash in front goes.
    if (path.size() >= 3 && path[0] == '\\' && IsDrive(path.substr(1))) path.erase(0, 1);
    if (IsDrive(path)) path[1] = ':';
    return path;
}

std::optional<std::string> NamespacedPath(const std::string& link) {
    if (link.size() < 4 || link.compare(0, 2, "\\\\") != 0 || (link[2] != '?' && link[2] != '.') || link[3] != '\\')
        return std::nullopt;
    const std::string rest = link.substr(4);
    if (StartsWithLower(rest, "unc\\")) return "\\\\" + rest.substr(4);
    return rest;
}

std::optional<CommandLine> SplitCommandLine(const std::string& link) {
    if (!link.empty() && link[0] == '"') {
        const auto close = link.find('"', 1);
        if (close == std::string::npos) return std::nullopt;
        const std::string arguments = Trimmed(link.substr(close + 1));
        if (arguments.empty()) return std::nullopt;
        return CommandLine{link.substr(1, close - 1), arguments};
    }
    static const char* const programs[] = {".exe", ".com", ".bat", ".cmd", ".scr", ".pif", ".msi",
                                           ".vbs", ".js",  ".ps1", ".hta", ".lnk"};
    for (size_t blank = link.find_first_of(" \t"); blank != std::string::npos;
         blank = link.find_first_of(" \t", blank + 1)) {
        const std::string program = link.substr(0, blank);
        const std::string arguments = Trimmed(link.substr(blank));
        if (arguments.empty()) return std::nullopt;
        for (const char* extension : programs)
            if (HasExtensionOf(program, extension)) return CommandLine{program, arguments};
    }
    return std::nullopt;
}

std::string InternetShortcutAddress(const std::string& text) {
    bool inSection = false;
    size_t at = 0;
    while (at <= text.size()) {
        const auto end = text.find_first_of("\r\n", at);
        const std::string line = Trimmed(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() + 1 : end + 1;
        if (!line.empty() && line[0] == '[') {
            const auto close = line.find(']');
            const bool ours = close != std::string::npos && Lower(Trimmed(line.substr(1, close - 1))) == "internetshortcut";
            // Windows reads the first section of a name only.
            if (inSection) return {};
            inSection = ours;
            continue;
        }
        const auto equals = line.find('=');
        if (!inSection || equals == std::string::npos) continue;
        if (Lower(Trimmed(line.substr(0, equals))) == "url") return Trimmed(line.substr(equals + 1));
    }
    return {};
}

std::optional<std::string> InternetShortcutAt(FolderFiles& files, const AnsiCodePage& ansi,
                                              const std::string& target) {
    if (!HasExtensionOf(target, ".url")) return std::nullopt;
    std::string bytes;
    std::uint64_t size = 0;
    if (!files.ReadHead(target, kInternetShortcutLimit, bytes, size)) return std::nullopt;
    return InternetShortcutAddress(DecodeText(bytes, ansi).text);
}

}  // namespace lorv
