#include "checker/command_line.h"

#include "checker/folder_view.h"
#include "menu/disc_root.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace lorv::check {

namespace fs = std::filesystem;

const char* const kHelpText =
    "Usage: lorvcheck [--json] [--root DIR] [FOLDER]\n"
    "\n"
    "Checks a menu folder before it goes onto a disc or a stick: FOLDER (the current\n"
    "directory when none is given) as the launcher lorvane.exe will see it from there,\n"
    "and every sub-menu it reaches.\n"
    "\n"
    "  --root DIR   the folder that becomes the root of the disc or stick; links that\n"
    "               begin with \"\\\" and autorun.inf are looked for there. Without it\n"
    "               the root is the nearest folder at or above FOLDER that holds an\n"
    "               autorun.inf, else the folder that holds FOLDER (the menu sits in\n"
    "               a folder of its own on the disc).\n"
    "  --json       print the findings as one JSON document instead of lines\n"
    "  --help       print this text\n"
    "\n"
    "What is checked:\n"
    "  - lorvane.ini is there (letter case does not matter, as on Windows), the launcher\n"
    "    reads it without damage and it has no more than 20 buttons;\n"
    "  - the logo is there and is a picture the launcher shows (BMP, PNG, JPEG or GIF,\n"
    "    by the launcher's own rule for each), and the window fits a 1024 x 768\n"
    "    screen;\n"
    "  - every button: sub-menus are there and have names the launcher takes as\n"
    "    sub-menus (\"lorv...ini\", no folder); \"%\" links (from the launcher's folder)\n"
    "    and \"\\\" links (from the disc root) lead to files on the disc; links to a drive\n"
    "    letter or a network share, bare names and malformed web addresses; file:\n"
    "    addresses and \"\\\\?\\\" paths named for what they open; a program with\n"
    "    arguments, which the launcher does not pass; a \"..\" that climbs off the\n"
    "    disc; scripts and screensavers, which another program runs; what a shortcut\n"
    "    (.lnk) opens and an Internet shortcut's (.url) address, checked as links;\n"
    "    links longer than the launcher opens (259 characters for a path once \"%\" or \"\\\"\n"
    "    is filled in, 900 for an address); two buttons with the same Alt letter;\n"
    "    captions that show nothing; lines after the end of the menu, which the\n"
    "    launcher ignores; a sub-menu with no button back to the menu that opens it;\n"
    "  - two names in one folder that differ only in letter case, which Windows takes\n"
    "    for one (a name found in another letter case is fine, as on Windows);\n"
    "  - names a disc or a FAT stick will not keep: characters Windows forbids,\n"
    "    trailing dots or blanks, device names (CON, \"con .txt\", CONIN$, COM1 and\n"
    "    COM with a superscript digit), names over 64 characters or with a \";\" (a\n"
    "    disc's Windows names cannot hold them), paths over\n"
    "    240 characters from the disc root, names that are not UTF-8; many alike\n"
    "    in one folder come as one finding with a count;\n"
    "  - start.wav and change.wav: RIFF WAVE files the system can play;\n"
    "  - web addresses without \"https://\" or with a slip (\"https//\"), and an \"&\"\n"
    "    that hides itself (before a blank, at the end; \"&&\" shows one \"&\");\n"
    "  - a menu that is UTF-8 but for a few bytes, which both programs then read in\n"
    "    the ANSI code page;\n"
    "  - autorun.inf at the disc root (none is a note), read as Windows reads it: its\n"
    "    open= and icon= name files that are there, an icon index the .ico, .exe or\n"
    "    .dll holds; not a folder, not over 1 MB;\n"
    "  - symbolic links that lead out of the disc, which no disc keeps;\n"
    "  - lorvane.exe: signed, and its code the kit's own build (the digest\n"
    "    lorvdigests.txt beside it lists);\n"
    "  - the author's files (lorvedit.exe, lorvcheck.exe, lorvpack.exe, lorvread.txt,\n"
    "    Lorvedit.ini) left in the folder that goes onto the disc.\n"
    "\n"
    "Each finding is one line, FILE:LINE: error|warning|note: text, FILE named from\n"
    "the disc root; control characters and the marks that turn text round are\n"
    "written as \\t, \\x01, \\u202E. An error breaks a button or the start-up; a\n"
    "warning may break on other machines or discs; a note is for information. The\n"
    "last line counts them.\n"
    "\n"
    "Exit status: 0 no errors, 1 errors found, 2 bad usage (an unknown option, or\n"
    "FOLDER is not a folder) or a file or folder the check needs cannot be read\n"
    "(named on standard error; no finding is made of it).\n";

namespace {

const char* SeverityName(Severity s) {
    switch (s) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
    }
    return "error";
}

std::string Counted(int n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// The folder named on the command line, made whole; else the complaint: one
// that is not there or not a folder, or one the system will not let be reached.
std::string FolderFault(const std::string& given, fs::path& folder) {
    std::error_code ec;
    folder = fs::canonical(fs::u8path(given), ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        return "lorvcheck: cannot read " + Printable(given) + ": " + ec.message() + "\n";
    if (ec || !fs::is_directory(folder, ec)) return "lorvcheck: " + Printable(given) + " is not a folder\n";
    return {};
}

// The disc root when none is given, by the rule the editor's Browse follows
// too (menu/disc_root.h): the folders from the menu folder up to the drive or
// mounted file system that holds it.
fs::path DiscRoot(const fs::path& folder, const fs::path& top) {
    std::vector<fs::path> up;
    for (fs::path at = folder;; at = at.parent_path()) {
        up.push_back(at);
        if (at == top || !at.has_relative_path() || at.parent_path() == at) break;
    }
    const auto holdsAutorun = [](const fs::path& at) {
        std::error_code ec;
        for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec))
            if (Lower(it->path().filename().u8string()) == kAutorunName) return true;
        return false;
    };
    return up[DiscRootIndex(up, holdsAutorun)];
}

// U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069, as UTF-8.
bool IsBidiControl(const std::string& text, size_t i, size_t n) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    if (n == 2) return byte(0) == 0xD8 && byte(1) == 0x9C;
    if (n != 3 || byte(0) != 0xE2) return false;
    const unsigned mid = byte(1), last = byte(2);
    return (mid == 0x80 && (last == 0x8E || last == 0x8F || (last >= 0xAA && last <= 0xAE))) ||
           (mid == 0x81 && last >= 0xA6 && last <= 0xA9);
}

}  // namespace

std::string Printable(const std::string& text) {
    static const char* const digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8CharLength(text, i);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F: the C1 controls, two bytes C2 80 to C2 9F.
        const bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        // The marks and overrides that turn text round: a name with U+202E in it
        // would print reversed and pass for another, so they show as "\u202E".
        if (n > 1 && IsBidiControl(text, i, n)) {
            char32_t code = static_cast<unsigned char>(text[i]) & (n == 2 ? 0x1F : 0x0F);
            for (size_t k = 1; k < n; ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += digits[code >> shift & 15];
            i += n;
            continue;
        }
        if (n > 1 && !c1) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        const unsigned char shown = c1 ? static_cast<unsigned char>(text[i + 1]) : c;
        if (n == 1 && c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += std::string(c1 ? "\\u00" : "\\x") + digits[shown >> 4] + digits[shown & 15];
        i += n ? n : 1;
    }
    return out;
}

std::string FormatText(const CheckReport& report, const std::string& program) {
    std::string out;
    for (const Finding& f : report.findings) {
        out += Printable(f.file);
        if (f.line > 0) out += ":" + std::to_string(f.line);
        out += ": ";
        out += SeverityName(f.severity);
        out += ": " + Printable(f.message) + "\n";
    }
    out += program + ": " + Counted(static_cast<int>(report.menus.size()), "menu") + " checked: " +
           Counted(report.Count(Severity::Error), "error") + ", " +
           Counted(report.Count(Severity::Warning), "warning") + ", " +
           Counted(report.Count(Severity::Note), "note") + "\n";
    return out;
}

std::string FormatJson(const CheckReport& report, const std::string& folder, const std::string& root) {
    // Bytes that are not UTF-8 (a name on Linux) as the text report shows them;
    // the rest goes through as it stands, escaped to ASCII by the writer.
    auto text = [](const std::string& s) { return IsValidUtf8(s) ? s : Printable(s); };
    nlohmann::ordered_json doc;
    doc["folder"] = text(folder);
    doc["root"] = text(root);
    doc["menus"] = nlohmann::ordered_json::array();
    for (const std::string& m : report.menus) doc["menus"].push_back(text(m));
    doc["findings"] = nlohmann::ordered_json::array();
    for (const Finding& f : report.findings)
        doc["findings"].push_back({{"file", text(f.file)},
                                   {"line", f.line},
                                   {"severity", SeverityName(f.severity)},
                                   {"message", text(f.message)}});
    doc["unreadable"] = nlohmann::ordered_json::array();
    for (const Unreadable& u : report.unreadable)
        doc["unreadable"].push_back({{"file", text(u.file)}, {"why", text(u.why)}});
    doc["errors"] = report.Count(Severity::Error);
    doc["warnings"] = report.Count(Severity::Warning);
    doc["notes"] = report.Count(Severity::Note);
    return doc.dump(2, ' ', /*ensure_ascii=*/true) + "\n";
}

int RunLorvcheck(const std::vector<std::string>& args, const Platform& platform, std::string& out,
                 std::string& err) {
    bool json = false, haveFolder = false, haveRoot = false;
    std::string folderText, rootText;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h" || a == "/?") {
            out = kHelpText;
            return kClean;
        }
        if (a == "--json") {
            json = true;
        } else if (a == "--root" || a.compare(0, 7, "--root=") == 0) {
            if (a == "--root" && i + 1 >= args.size()) {
                err = "lorvcheck: --root needs a folder\nTry lorvcheck --help.\n";
                return kBadUsage;
            }
            rootText = a == "--root" ? args[++i] : a.substr(7);
            haveRoot = true;
        } else if (a.size() > 1 && a[0] == '-' && a != "--") {
            err = "lorvcheck: unknown option " + a + "\nTry lorvcheck --help.\n";
            return kBadUsage;
        } else if (haveFolder) {
            err = "lorvcheck: one folder at a time (" + folderText + " and " + a + ")\nTry lorvcheck --help.\n";
            return kBadUsage;
        } else if (a != "--") {
            folderText = a;
            haveFolder = true;
        }
    }

    std::error_code ec;
    fs::path folder, root;
    if (const std::string fault = FolderFault(haveFolder ? folderText : ".", folder); !fault.empty()) {
        err = fault;
        return kBadUsage;
    }
    if (haveRoot) {
        if (const std::string fault = FolderFault(rootText, root); !fault.empty()) {
            err = fault;
            return kBadUsage;
        }
        const fs::path rel = folder.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") {
            err = "lorvcheck: " + (haveFolder ? folderText : std::string(".")) + " is not inside " + rootText + "\n";
            return kBadUsage;
        }
    } else {
        root = DiscRoot(folder, platform.defaultRoot(folder));
    }

    CheckRequest request;
    request.folder = folder;
    request.root = root;
    request.separator = platform.separator;
    request.ansi = platform.ansi;
    request.system = platform.system;
    const CheckReport report = CheckMenuFolder(request);
    out = json ? FormatJson(report, folder.u8string(), root.u8string()) : FormatText(report);
    for (const Unreadable& u : report.unreadable)
        err += "lorvcheck: cannot read " + Printable(u.file) + ": " + Printable(u.why) + "\n";
    if (!report.unreadable.empty()) return kUnreadable;
    return report.Count(Severity::Error) > 0 ? kErrorsFound : kClean;
}

}  // namespace lorv::check
