/*
 * Turns a folder into a disc image or a checked copy on a stick, and refuses before writing when
 * the menu check finds errors. RunLorvpack drives it: it parses the arguments, finds the launcher,
 * has the checker look at the menu folder around it, then lets Run::Walk build an ImageEntry tree
 * and collect findings, left-out files and totals. That one tree feeds both outputs, IsoImage or
 * the file-by-file copy. Both write through WriteWhole, which fills a temporary file and renames
 * it. A copy keeps a manifest at its root, by which Strangers tells lorvpack's files from others.
 */
#include "packer/pack_command.h"

#include "checker/autorun_inf.h"
#include "checker/command_line.h"
#include "checker/folder_view.h"
#include "menu/disc_names.h"
#include "menu/letter_case.h"
#include "menu/menu_reader.h"
#include "menu/text_encoding.h"
#include "packer/iso_image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace lorv::pack {

using check::DiscPath;
using check::Finding;
using check::Severity;

const char* const kPackHelpText =
    "Usage: lorvpack DISC_ROOT --iso OUT.iso [--label TEXT] [--json]\n"
    "       lorvpack DISC_ROOT --to FOLDER [--label TEXT] [--json]\n"
    "\n"
    "Makes the disc, or the stick, from DISC_ROOT: the folder that becomes the root\n"
    "of the disc, with autorun.inf and the menu folder (the folder of lorvane.exe)\n"
    "in it.\n"
    "\n"
    "  --iso OUT.iso   write a disc image: ISO 9660 with Joliet names for Windows and\n"
    "                  Rock Ridge names for Linux and macOS\n"
    "  --to FOLDER     copy the same files to FOLDER (a stick's root), each read back;\n"
    "                  FOLDER is empty or holds lorvpack's own earlier copy\n"
    "  --label TEXT    the volume label; without it the menu's caption\n"
    "  --json          print the check's findings and the result as one JSON document\n"
    "  --help          print this text\n"
    "\n"
    "First the menu folder is checked as lorvcheck checks it; any error stops\n"
    "lorvpack before anything is written. Names a disc cannot hold for Windows\n"
    "(over 64 characters, or holding * / : ; ? \\ or a control character) are\n"
    "errors too, with every menu link that uses them.\n"
    "\n"
    "Left out: the author's files in the menu folder and at the root (lorvedit.exe,\n"
    "lorvcheck.exe, lorvpack.exe, lorvread.txt, Lorvedit.ini, the editor's temporary\n"
    "files) and system files anywhere (Thumbs.db, desktop.ini, .DS_Store, .git,\n"
    "...). The report names each. Without an autorun.inf at the root, lorvpack\n"
    "writes one. The same tree gives the same image bytes: file dates are kept, and\n"
    "SOURCE_DATE_EPOCH (else the newest file's date) dates the volume.\n"
    "\n"
    "Exit status: 0 written, 1 refused because of the check's errors (or FOLDER\n"
    "holds files lorvpack did not write), 2 bad usage or a file that could not be\n"
    "read or written (named on standard error; nothing is left half written).\n";

namespace {

namespace fs = std::filesystem;

// lorvpack's own record of a copy, at the copy's root.
const char* const kManifestName = "lorvpack-copy.txt";
// Compared byte for byte with the start of the file before a manifest is believed, so changing
// this text makes earlier copies count as foreign files. Its one line break, at the end, is where
// ParseManifest starts reading.
const char* const kManifestHead = "lorvpack copy: lorvpack wrote these files and replaces or removes only these\n";
// WriteWhole puts this at the end of its temporary names, and Strangers knows what an interrupted
// run left behind by the same ending.
const char* const kTemporarySuffix = ".lorvpack.tmp";

// The empty path is the disc root and shows as "."; {"docs", "a.pdf"} with '/' gives "docs/a.pdf".
std::string Join(const DiscPath& at, char separator) {
    std::string out;
    for (const std::string& part : at) {
        if (!out.empty()) out += separator;
        out += part;
    }
    return out.empty() ? "." : out;
}

// The parts are UTF-8, hence u8path: a plain std::string would be read in the system's code page
// on Windows. An empty `at` gives `base` itself.
fs::path Native(const fs::path& base, const DiscPath& at) {
    fs::path p = base;
    for (const std::string& part : at) p /= fs::u8path(part);
    return p;
}

// Decimal units, as discs and sticks are sold: 1,500,000 bytes give "1.5 MB". There is no unit
// below KB, so 0 bytes show as "0.0 KB".
std::string Size(std::uint64_t bytes) {
    char text[64];
    if (bytes >= 1000000000ull) std::snprintf(text, sizeof text, "%.2f GB", bytes / 1e9);
    else if (bytes >= 1000000ull) std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    else std::snprintf(text, sizeof text, "%.1f KB", bytes / 1e3);
    return text;
}

// The smallest disc that holds the image, by the sectors each kind holds.
std::string Fits(std::uint64_t bytes) {
    // The sectors are kSectorSize (2048) bytes each. The count is 64 bits wide because the product
    // passes 32 bits for the larger discs: 12219392 * 2048 is about 25 billion.
    struct Medium {
        std::uint64_t sectors;
        const char* name;
    };
    // Must stay in rising order, since the first medium that is big enough wins. An image of
    // 700,000,000 bytes is over 333000 * 2048 = 681,984,000 but under 360000 * 2048 = 737,280,000,
    // so it "fits a CD of 700 MB".
    static const Medium media[] = {{333000, "a CD of 650 MB"}, {360000, "a CD of 700 MB"},
                                   {2295104, "a DVD of 4.7 GB"}, {4173824, "a dual-layer DVD of 8.5 GB"},
                                   {12219392, "a BD of 25 GB"}};
    for (const Medium& m : media)
        if (bytes <= m.sectors * kSectorSize) return "fits " + std::string(m.name);
    return "too big for a BD of 25 GB";
}

struct LeftOut {
    std::string file, why;
};

// What one run gathers about the source tree. Walk fills it, and RunLorvpack reads it for the
// report, the dates and the totals. It keeps a reference to the platform, which must outlive it.
struct Run {
    explicit Run(const Platform& p) : platform(p) {}
    const Platform& platform;
    fs::path root;
    std::vector<Finding> findings;  // lorvpack's own, before the check's
    std::vector<LeftOut> leftOut;
    std::vector<check::Unreadable> unreadable;
    std::size_t shippedFiles = 0;
    std::uint64_t shippedBytes = 0;
    // INT64_MIN means that no file has been seen yet; RunLorvpack then takes a fixed date. Folder
    // dates are not counted.
    std::int64_t newest = INT64_MIN;

    std::string Show(const DiscPath& at) const { return Join(at, platform.separator); }

    void Error(const DiscPath& at, std::string message) {
        findings.push_back({Show(at), 0, Severity::Error, std::move(message)});
    }

    // The files that go onto the disc, below `at`; false when a folder could not be listed.
    void Walk(const DiscPath& at, const DiscPath& menuFolder, const check::CheckReport& report, ImageEntry& into) {
        std::vector<DiskEntry> entries;
        std::string why;
        // A folder that cannot be listed does not stop the walk, so one run reports all such
        // folders together. RunLorvpack ends with kFailed when the list is not empty, so the
        // incomplete tree is not written.
        if (!platform.files->List(Native(root, at), entries, why)) {
            unreadable.push_back({Show(at), why});
            return;
        }
        // Listing order differs between file systems. Sorting by the bytes of the name keeps the
        // tree, and the order of the findings, the same everywhere.
        std::sort(entries.begin(), entries.end(), [](const DiskEntry& a, const DiskEntry& b) { return a.name < b.name; });
        // AuthorsFile is asked only at the root and in the menu folder, so a file of such a name
        // in another folder still ships. SystemLitter is asked in each folder.
        const bool kitFolder = at.empty() || at == menuFolder;
        for (const DiskEntry& e : entries) {
            DiscPath here = at;
            here.push_back(e.name);
            const char* author = kitFolder ? AuthorsFile(e.name, e.folder) : nullptr;
            const char* litter = SystemLitter(e.name, e.folder);
            // This comes before the tests for links and names, so something that stays behind
            // anyway raises no error. A folder left out here is not entered, and only the folder
            // itself is reported.
            if (author || litter) {
                leftOut.push_back({Show(here), author ? author : litter});
                continue;
            }
            // Not descending also keeps the walk finite when a link points back to a folder above
            // it.
            if (e.link) {
                Error(here, "is a link to a folder, which lorvpack does not follow: put the folder itself here");
                continue;
            }
            if (e.other) {
                Error(here, "is neither a file nor a folder, so it cannot go onto the disc");
                continue;
            }
            if (std::string fault = JolietNameFault(e.name); !fault.empty()) {
                std::string message = "the name " + std::string("\"") + e.name + "\" " + fault +
                                      ": the disc cannot hold it for Windows, so rename it";
                // The menu links that would break with this name. `here` has only to be the
                // beginning of the link's target, so a bad folder name also lists links to files
                // inside it: {"a:b"} matches the target {"a:b", "x.pdf"}.
                std::string users;
                for (const check::LinkedFile& l : report.linked)
                    if (l.target.size() >= here.size() && std::equal(here.begin(), here.end(), l.target.begin()))
                        users += "; " + l.file + (l.line ? ":" + std::to_string(l.line) : "") + " " + l.link;
                if (!users.empty()) message += " and what uses it" + users;
                Error(here, message);
                continue;
            }
            ImageEntry child;
            child.name = e.name;
            child.folder = e.folder;
            child.size = e.size;
            child.time = e.time;
            // Set for each entry that comes from disk. The copy step takes an empty source to mean
            // that the bytes are in `generated`.
            child.source = Native(root, here);
            if (e.folder) {
                Walk(here, menuFolder, report, child);
            } else {
                ++shippedFiles;
                shippedBytes += e.size;
                newest = std::max(newest, e.time);
            }
            // Added only after the recursion has filled it, because the entry is moved into the
            // parent here.
            into.children.push_back(std::move(child));
        }
    }
};

// The bytes of a small file: autorun.inf or a menu.
bool ReadSmall(PackFiles& files, const fs::path& file, std::size_t limit, std::string& bytes, std::string& why) {
    // The bytes are appended to what `bytes` already holds, so callers pass an empty string.
    std::unique_ptr<InFile> in = files.Open(file, why);
    if (!in) return false;
    char chunk[65536];
    // The limit is where reading stops, not an exact cap: it is tested before each chunk, so the
    // result can run past it by less than one chunk. A longer file is cut there and still counts
    // as read.
    while (bytes.size() < limit) {
        const long long n = in->Read(chunk, sizeof chunk, why);
        if (n < 0) return false;
        if (n == 0) break;
        bytes.append(chunk, std::size_t(n));
    }
    return true;
}

// "Lorvane\lorvane.exe" as a command line takes it: quoted when it holds a blank.
std::string CommandPath(const DiscPath& at) {
    // Joined with a backslash whatever the platform's separator is, because Windows reads the
    // result from autorun.inf. {"My Menu", "lorvane.exe"} becomes "My Menu\lorvane.exe" with the
    // quotes, while a path without a blank gets none.
    const std::string path = Join(at, '\\');
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

// Shows one status line that overwrites itself. Show may be called as often as data moves, and End
// closes the line before other text goes to the same terminal.
class Progress {
public:
    explicit Progress(const Platform& p) : platform_(p) {}
    void Show(std::size_t files, std::size_t filesTotal, std::uint64_t bytes, std::uint64_t bytesTotal) {
        if (!platform_.progress) return;
        const auto now = std::chrono::steady_clock::now();
        // At most four updates a second, with two exceptions: the first call, and calls made once
        // all files are done, so that the last state is not swallowed.
        if (shown_ && now - last_ < std::chrono::milliseconds(250) && files < filesTotal) return;
        last_ = now;
        shown_ = true;
        // Cut down to whole percents, so 999 of 1000 bytes show 99. A tree without any bytes
        // counts as complete, which also avoids dividing by zero.
        const int percent = bytesTotal ? int(bytes * 100 / bytesTotal) : 100;
        // The carriage return goes back to the start of the line, and the blanks at the end cover
        // what is left of a longer line before it, as when "999.9 KB" turns into "1.0 MB".
        platform_.progress("\rlorvpack: " + std::to_string(files) + "/" + std::to_string(filesTotal) + " files, " +
                           Size(bytes) + " of " + Size(bytesTotal) + ", " + std::to_string(percent) + " %   ");
    }
    // Without a line shown there is nothing to close, so a quiet run gets no stray line break.
    void End() {
        if (shown_ && platform_.progress) platform_.progress("\n");
    }

private:
    const Platform& platform_;
    // Has a meaning only once shown_ is true; Show tests that first.
    std::chrono::steady_clock::time_point last_;
    bool shown_ = false;
};

// Writes `bytes`, or the file `source`, to a new file under a temporary name
// beside `target`, then moves it there; nothing is left on a failure.
bool WriteWhole(PackFiles& files, const fs::path& target, const std::function<bool(OutFile&, std::string&)>& fill,
                std::string& why) {
    fs::path temporary;
    std::unique_ptr<OutFile> out;
    // The number in the name goes up until a free one is found. Only a taken name leads to another
    // try; a failing Create ends the attempt at once, with its reason in `why`.
    for (int n = 0; n < 1000 && !out; ++n) {
        // For "disc.iso" the first try is "~0.disc.iso.lorvpack.tmp". It lies in the target's own
        // folder so that the final rename stays within one file system and need not copy the data.
        temporary = target.parent_path() / fs::u8path("~" + std::to_string(n) + "." + target.filename().u8string() +
                                                      kTemporarySuffix);
        DiskEntry there;
        std::string ignored;
        if (files.Stat(temporary, there, ignored)) continue;
        out = files.Create(temporary, why);
        if (!out) return false;
    }
    if (!out) {
        why = "no free temporary name beside it";
        return false;
    }
    // The file is closed before it is removed because Windows does not normally delete an open
    // file. The result of closing goes to `ignored`, so that `why` still holds the reason the
    // filling failed.
    if (!fill(*out, why)) {
        std::string ignored;
        out->Close(ignored);
        files.Remove(temporary);
        return false;
    }
    // Closing can be the first moment a write error shows, so its result counts. The rename is not
    // tried after a failed close, and the target's name is not touched until the new content is
    // whole.
    if (!out->Close(why) || !files.Rename(temporary, target, why)) {
        files.Remove(temporary);
        return false;
    }
    return true;
}

// Copies until a read returns 0, taking short reads as they come. Closing and removing a partly
// written `out` is left to the caller, WriteWhole.
bool CopyStream(PackFiles& files, const fs::path& source, OutFile& out, std::string& why) {
    std::unique_ptr<InFile> in = files.Open(source, why);
    if (!in) return false;
    // On the heap, since an array of 1 MiB would fill the default stack of a Windows program.
    std::vector<char> chunk(1u << 20);
    for (;;) {
        const long long n = in->Read(chunk.data(), chunk.size(), why);
        if (n < 0) return false;
        if (n == 0) return true;
        if (!out.Write(chunk.data(), std::size_t(n), why)) return false;
    }
}

// Whether the two files hold the same bytes, each read from its device again.
bool SameBytes(PackFiles& files, const fs::path& a, const fs::path& b, std::string& why) {
    // The second file is opened only when the first one was, so `why` keeps the reason of the
    // first failure.
    std::unique_ptr<InFile> x = files.Open(a, why), y = x ? files.Open(b, why) : nullptr;
    if (!x || !y) return false;
    std::vector<char> bx(1u << 20), by(1u << 20);
    for (;;) {
        long long nx = x->Read(bx.data(), bx.size(), why);
        if (nx < 0) return false;
        long long ny = 0;
        // A read may return fewer bytes than asked for. When x gives 1,048,576 bytes and y first
        // 600,000, the loop goes on for the other 448,576, so that both buffers cover the same
        // stretch of the files.
        while (ny < nx) {
            const long long n = y->Read(by.data() + ny, std::size_t(nx - ny), why);
            if (n < 0) return false;
            if (n == 0) break;
            ny += n;
        }
        // The lengths differ when y ended early. They are tested first, so that memcmp does not
        // look at bytes of `by` which this round did not fill.
        if (nx != ny || std::memcmp(bx.data(), by.data(), std::size_t(nx)) != 0) {
            why = "it reads back different from what was written";
            return false;
        }
        if (nx == 0) {
            // At the end of x the stretches compared so far are equal, yet y could still go on;
            // asking for one byte more finds that out.
            char extra;
            if (y->Read(&extra, 1, why) != 0) {
                why = "it reads back longer than what was written";
                return false;
            }
            return true;
        }
    }
}

// Size and date of a file as the copy was meant to leave it. Strangers takes a file for lorvpack's
// own only when both still match.
struct ManifestLine {
    std::uint64_t size = 0;
    std::int64_t time = 0;
};
using Manifest = std::map<std::string, ManifestLine>;  // by path, "/" between the names

// Reads what ManifestText writes: after the heading, one line for each file with size, date and
// path between tabs, such as "1204", "1700000000", "docs/a.pdf". The caller has checked the
// heading; here the first line is skipped unread.
Manifest ParseManifest(const std::string& text) {
    Manifest m;
    std::size_t at = text.find('\n');
    while (at != std::string::npos && at + 1 < text.size()) {
        const std::size_t end = text.find('\n', at + 1);
        // A last line without a line break is taken up to the end of the text; `end` is then npos,
        // which also ends the loop.
        const std::string line = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        at = end;
        const std::size_t t1 = line.find('\t'), t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        // A line without two tabs is passed over, so its file is not known as lorvpack's own.
        if (t2 == std::string::npos) continue;
        ManifestLine l;
        l.size = std::strtoull(line.substr(0, t1).c_str(), nullptr, 10);
        l.time = std::strtoll(line.substr(t1 + 1, t2 - t1 - 1).c_str(), nullptr, 10);
        // The path is all that follows the second tab. If a path comes twice, the later line
        // counts.
        m[line.substr(t2 + 1)] = l;
    }
    return m;
}

// The map is sorted by path, so equal content gives equal text.
std::string ManifestText(const Manifest& m) {
    std::string text = kManifestHead;
    for (const auto& [path, l] : m) text += std::to_string(l.size) + "\t" + std::to_string(l.time) + "\t" + path + "\n";
    return text;
}

// Everything under `dir` in the target that lorvpack did not write, by path.
void Strangers(PackFiles& files, const fs::path& base, const std::string& prefix, const Manifest& mine,
               std::vector<std::string>& strangers, std::vector<std::string>& leftovers, std::string& why, bool& failed) {
    std::vector<DiskEntry> entries;
    // `failed` is only ever set here, not cleared, so one folder that cannot be listed, at
    // whatever depth, fails the whole search. The caller starts it as false.
    if (!files.List(prefix.empty() ? base : base / fs::u8path(prefix), entries, why)) {
        failed = true;
        return;
    }
    for (const DiskEntry& e : entries) {
        const std::string path = prefix.empty() ? e.name : prefix + "/" + e.name;
        // The manifest does not list itself, so without this it would be in its own way. This
        // holds for the root only; a file of that name deeper down is tested like the others.
        if (prefix.empty() && e.name == kManifestName && !e.folder) continue;
        // What the system keeps on every stick (System Volume Information, the
        // Recycle Bin, Explorer's thumbnails) is in nobody's way.
        if (SystemLitter(e.name, e.folder)) continue;
        // Folders are entered but not reported themselves, so an empty foreign folder does not
        // block a copy. A link to a folder is not followed; it goes through the tests for files
        // below.
        if (e.folder && !e.link) {
            Strangers(files, base, path, mine, strangers, leftovers, why, failed);
            continue;
        }
        // Path, size and date must all agree. A file that someone changed after the copy therefore
        // counts as a stranger, and is not overwritten.
        const auto known = mine.find(path);
        if (known != mine.end() && known->second.size == e.size && known->second.time == e.time) continue;
        const std::string suffix = kTemporarySuffix;
        // The ending is proof enough only where a manifest shows that lorvpack has been here. With
        // an empty one, a file named like this is a stranger like any other and is not deleted.
        if (!mine.empty() && e.name.size() > suffix.size() &&
            e.name.compare(e.name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            leftovers.push_back(path);
            continue;
        }
        strangers.push_back(path);
    }
}

// The JSON library throws when it has to write a string that is not valid UTF-8, and file names on
// Linux can hold any bytes. Such a name goes through Printable first.
std::string JsonText(const std::string& s) { return IsValidUtf8(s) ? s : check::Printable(s); }

}  // namespace

// Pure ASCII text is returned as it is. Anything else becomes UTF-16 with the low byte first,
// behind the byte order mark FF FE, so that the result does not depend on the code page of the
// reading machine: U+00E9 is written as E9 00.
std::string AutorunText(const std::string& launcher, const std::string& icon, const std::string& label) {
    std::string text = "[autorun]\r\nopen=" + launcher + "\r\nicon=" + icon + "\r\nlabel=" + label +
                       "\r\naction=Open the " + label + " menu\r\n";
    if (IsAscii(text)) return text;
    std::string bytes = "\xFF\xFE";
    for (char16_t c : Utf16FromUtf8(text)) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}

// Text for the user is collected in `out` and `err` for the caller to print; only the progress
// line goes out during the run. The order of the steps matters: the result must be known to lie
// outside the source, and the whole check must pass, before a file is made.
int RunLorvpack(const std::vector<std::string>& args, const Platform& platform, std::string& out, std::string& err) {
    const auto started = std::chrono::steady_clock::now();
    bool json = false, haveRoot = false;
    std::string rootText, isoText, toText, label;
    bool haveIso = false, haveTo = false, haveLabel = false;
    // Returns the exit status so that a bad argument can be answered in one return statement.
    auto usage = [&](const std::string& text) {
        err = "lorvpack: " + text + "\nTry lorvpack --help.\n";
        return kFailed;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes "--iso x.iso" and "--iso=x.iso". The first form moves `i` on to the value, so the
        // main loop does not see it as an argument of its own; the second skips the option's name
        // and the '='. False means that the value is missing.
        auto value = [&](const char* option, std::string& into, bool& have) {
            const std::string name = option;
            if (a == name) {
                if (i + 1 >= args.size()) return false;
                into = args[++i];
            } else {
                into = a.substr(name.size() + 1);
            }
            have = true;
            return true;
        };
        // Compares up to and including the '=', so "--isolate" is not taken for "--iso" and ends
        // as an unknown option.
        auto is = [&](const char* option) {
            const std::string name = option;
            return a == name || a.compare(0, name.size() + 1, name + "=") == 0;
        };
        // Answers at once: what follows is not looked at, though a bad argument before it has
        // already ended the run.
        if (a == "--help" || a == "-h" || a == "/?") {
            out = kPackHelpText;
            return kWritten;
        }
        if (a == "--json") json = true;
        else if (is("--iso")) {
            if (!value("--iso", isoText, haveIso)) return usage("--iso needs the image's file name");
        } else if (is("--to")) {
            if (!value("--to", toText, haveTo)) return usage("--to needs a folder");
        } else if (is("--label")) {
            if (!value("--label", label, haveLabel)) return usage("--label needs a text");
        } else if (a.size() > 1 && a[0] == '-' && a != "--") {
            return usage("unknown option " + a);
        } else if (haveRoot) {
            return usage("one disc root at a time (" + rootText + " and " + a + ")");
        } else if (a != "--") {
            rootText = a;
            haveRoot = true;
        }
    }
    if (!haveRoot) return usage("which folder becomes the disc? Name it first");
    // With neither option, a platform that can ask for a file name does so, but only after the
    // check, further down. Giving both options is a usage error on any platform.
    const bool choose = !haveIso && !haveTo && platform.chooseImage;
    if (haveIso == haveTo && !choose) return usage("say --iso OUT.iso or --to FOLDER, one of them");

    std::error_code ec;
    Run run(platform);
    // Resolves links and relative parts, and fails when the folder does not exist. The later
    // comparisons and reads all start from this real path.
    run.root = fs::canonical(fs::u8path(rootText), ec);
    if (ec || !fs::is_directory(run.root, ec)) {
        err = "lorvpack: " + check::Printable(rootText) + " is not a folder\n";
        return kFailed;
    }
    // The result must not land in the tree it is made from.
    fs::path target;
    // Sets `target` as well as testing it, so it has to run before the target is used. It climbs
    // from the target to the top and asks at each step whether that folder is the root itself, by
    // identity and not by spelling. With the root /a/disc, the image /a/disc/out/x.iso is refused
    // when the climb reaches /a/disc.
    auto outside = [&] {
        target = fs::absolute(fs::u8path(haveTo ? toText : isoText), ec).lexically_normal();
        // A folder to copy to may be the root itself, so the climb starts with it. An image starts
        // with the folder it goes into.
        for (fs::path up = haveTo ? target : target.parent_path(); up.has_relative_path(); up = up.parent_path()) {
            if (fs::equivalent(up, run.root, ec)) {
                err = "lorvpack: " + check::Printable(haveTo ? toText : isoText) + " is inside " +
                      check::Printable(rootText) + ", the disc it is made from\n";
                return false;
            }
            if (up == up.parent_path()) break;
        }
        return true;
    };
    if (!choose && !outside()) return kFailed;
    if (haveTo) {
        // The opposite case, a target that holds the source. For the target /media/stick, the root
        // /media/stick/src gives "src" and is refused, while /home/x gives "../../home/x" and
        // passes. An empty result means that no relative path exists, as between two drives.
        const fs::path rel = run.root.lexically_relative(target);
        if (!rel.empty() && *rel.begin() != "..") {
            err = "lorvpack: " + check::Printable(toText) + " holds " + check::Printable(rootText) +
                  ", the disc it is made from\n";
            return kFailed;
        }
    }

    // The launcher: where autorun.inf's open= starts it, else the one lorvane.exe
    // one level down.
    check::FolderView view(run.root, platform.checkFiles ? *platform.checkFiles : check::StandardFileSystem());
    // Empty until a launcher is found. One part means that it lies at the root, which is an error
    // below; more parts mean that it lies in a menu folder, and only then is the check run.
    DiscPath launcher;
    // Stays true even when open= leads to no launcher: an existing autorun.inf ships as it is, and
    // none is generated.
    bool autorunThere = false;
    const check::Lookup inf = view.Find({}, "autorun.inf");
    if (inf.state == check::Lookup::State::Found && !inf.directory) {
        autorunThere = true;
        std::string bytes, why;
        if (!ReadSmall(*platform.files, Native(run.root, inf.path), 1u << 20, bytes, why)) {
            err = "lorvpack: cannot read " + check::Printable(run.Show(inf.path)) + ": " + why + "\n";
            return kFailed;
        }
        const check::AutorunInf read = check::ReadAutorunInf(DecodeText(bytes, *platform.ansi).text);
        // The program open= starts is the launcher when it is lorvane.exe or has a
        // menu beside it; a setup program it starts instead says nothing of the menu.
        if (read.open)
            for (const std::string& name : check::ProgramCandidates(read.open->text)) {
                // The name may be given without its extension, so "Lorvane\lorvane" is also tried
                // as "Lorvane\lorvane.exe".
                for (const std::string& tried : {name, name + ".exe"}) {
                    const check::Lookup found = view.Find({}, tried);
                    if (found.state != check::Lookup::State::Found || found.directory) continue;
                    // All parts but the last: {"Lorvane", "lorvane.exe"} gives {"Lorvane"}.
                    const DiscPath folder(found.path.begin(), found.path.end() - 1);
                    if (Lower(found.path.back()) == "lorvane.exe" ||
                        view.Find(folder, "lorvane.ini").state == check::Lookup::State::Found)
                        launcher = found.path;
                    // The first spelling that exists is the program meant, launcher or not; the
                    // other one is not tried after it.
                    break;
                }
                if (!launcher.empty()) break;
            }
    }
    if (launcher.empty()) {
        // Looked up only to be refused below with a message that fits. It also comes before the
        // folders, so a launcher at the root is reported even when a folder holds one too.
        const check::Lookup atRoot = view.Find({}, "lorvane.exe");
        if (atRoot.state == check::Lookup::State::Found) launcher = atRoot.path;
    }
    if (launcher.empty()) {
        std::vector<DiscPath> found;
        const check::FolderView::Listing& top = view.List({});
        // A copy, because the view's own listing is const. Sorting makes the message about several
        // launchers name the same two on each system.
        std::vector<std::string> names = top.names;
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (!view.IsFolder({name}, false)) continue;
            const check::Lookup one = view.Find({name}, "lorvane.exe");
            if (one.state == check::Lookup::State::Found && !one.directory) found.push_back(one.path);
        }
        // Exactly one is taken. With several, the choice is left to the author through
        // autorun.inf.
        if (found.size() == 1) launcher = found.front();
        else if (found.size() > 1)
            run.Error({}, "holds " + std::to_string(found.size()) + " launchers (" + run.Show(found[0]) + ", " +
                              run.Show(found[1]) + (found.size() > 2 ? ", ..." : "") +
                              "): say which one starts with an autorun.inf whose open= names it");
    }
    if (launcher.size() == 1) {
        run.Error(launcher, "the launcher is at the root of the disc, and it does not run from the root of a "
                            "drive: put it and its menu in a folder of their own");
    } else if (launcher.empty() && run.findings.empty()) {
        // Not said after the error about several launchers, hence the test for empty findings.
        run.Error({}, "no launcher found: autorun.inf's open= names none, and no folder here holds lorvane.exe");
    }

    // Stays empty when there is no menu folder to check. The walk below still runs, so its errors
    // come in the same report as the missing launcher.
    check::CheckReport report;
    DiscPath menuFolder;
    if (launcher.size() > 1) {
        menuFolder.assign(launcher.begin(), launcher.end() - 1);
        check::CheckRequest request;
        request.folder = Native(run.root, menuFolder);
        request.root = run.root;
        request.separator = platform.separator;
        request.ansi = platform.ansi;
        request.system = platform.checkFiles;
        report = check::CheckMenuFolder(request);
    }

    ImageEntry tree;
    tree.folder = true;
    // Has to follow the check, because Walk looks in report.linked for the links that use a bad
    // name.
    run.Walk({}, menuFolder, report, tree);
    for (const check::Unreadable& u : run.unreadable) report.unreadable.push_back(u);
    // A name the disc cannot hold is an error here, not the checker's warning beside it.
    for (const Finding& mine : run.findings)
        report.findings.erase(std::remove_if(report.findings.begin(), report.findings.end(),
                                             [&](const Finding& f) {
                                                 // The checker's warning is known by the first nine
                                                 // characters of its message and by its file, so this
                                                 // depends on the checker's wording and on both sides
                                                 // writing paths alike.
                                                 return f.severity == Severity::Warning && f.file == mine.file &&
                                                        f.message.compare(0, 9, "the name ") == 0;
                                             }),
                              report.findings.end());
    report.findings.insert(report.findings.begin(), run.findings.begin(), run.findings.end());

    const std::string reportText = check::FormatText(report, "lorvpack");
    nlohmann::ordered_json doc;
    // The checker's JSON is parsed again so that the results of packing can be added to the same
    // document as further keys.
    if (json) doc = nlohmann::ordered_json::parse(check::FormatJson(report, Native(run.root, menuFolder).u8string(),
                                                                    run.root.u8string()));
    // The way out for results from here on. `summary` is used for plain text only and `extra` for
    // JSON only, so a caller that has something to say passes both. Errors go to `err` separately,
    // in either mode.
    auto finish = [&](int status, const std::string& summary, const nlohmann::ordered_json& extra) {
        if (json) {
            doc["left_out"] = nlohmann::ordered_json::array();
            for (const LeftOut& l : run.leftOut)
                doc["left_out"].push_back({{"file", JsonText(l.file)}, {"why", l.why}});
            for (auto it = extra.begin(); it != extra.end(); ++it) doc[it.key()] = it.value();
            doc["status"] = status;
            out = doc.dump(2, ' ', true) + "\n";
        } else {
            out = reportText + summary;
        }
        return status;
    };
    for (const check::Unreadable& u : report.unreadable)
        err += "lorvpack: cannot read " + check::Printable(u.file) + ": " + check::Printable(u.why) + "\n";
    // Comes before the test for errors: a file that could not be read gives kFailed even when the
    // check also found errors.
    if (!report.unreadable.empty()) return finish(kFailed, "", {});
    if (report.Count(Severity::Error) > 0)
        return finish(kRefused, "lorvpack: nothing written: mend the errors above first\n", {});

    // The label: the author's, else the start-up menu's caption.
    if (!haveLabel && !report.menus.empty()) {
        // The first menu in the report is the start-up menu. Only its name is taken from there;
        // the folder is already known.
        DiscPath menuFile = menuFolder;
        menuFile.push_back(check::SplitPath(report.menus.front()).back());
        std::string bytes, why;
        // Only the first line is wanted, so the start of the file will do. A failure here is no
        // error: the label stays empty and falls back to the folder's name.
        if (ReadSmall(*platform.files, Native(run.root, menuFile), 1u << 16, bytes, why)) {
            const std::vector<std::string> lines = SplitMenuLines(DecodeText(bytes, *platform.ansi).text);
            if (!lines.empty()) label = lines.front();
        }
    }
    // Also reached with an empty --label or an empty first line in the menu.
    if (label.empty()) label = run.root.filename().u8string();

    std::int64_t volumeTime = run.newest == INT64_MIN ? 315532800 : run.newest;  // else 1980, DOS's first day
    if (!platform.sourceDateEpoch.empty()) {
        char* end = nullptr;
        const long long t = std::strtoll(platform.sourceDateEpoch.c_str(), &end, 10);
        // The whole text must be a number. "1700000000x" stops at the x and is ignored, which
        // leaves the date of the newest file.
        if (end && *end == '\0') volumeTime = t;
    }

    if (!autorunThere) {
        // The launcher's own icon, or an .ico beside it.
        std::string icon = CommandPath(launcher) + ",0";
        // Only names with something before ".ico" count, hence the test for more than four
        // characters.
        for (const std::string& name : view.List(menuFolder).names)
            if (Lower(name).size() > 4 && Lower(name).compare(Lower(name).size() - 4, 4, ".ico") == 0) {
                DiscPath at = menuFolder;
                at.push_back(name);
                const std::string candidate = CommandPath(at);
                // The last character tells whether `icon` is still the launcher's own, which ends
                // in ",0"; an .ico path ends in 'o' or a quote. After that the smallest path wins,
                // so "b.ico" gives way to "a.ico" in whatever order they are listed.
                if (icon.back() == '0' || candidate < icon) icon = candidate;
            }
        // Its source stays empty, which marks it as generated, and its size must match its bytes
        // since the image is laid out from sizes. Dating it with the volume's time instead of the
        // clock keeps the image the same from run to run.
        ImageEntry generated;
        generated.name = "autorun.inf";
        generated.generated = AutorunText(CommandPath(launcher), icon, label);
        generated.size = generated.generated.size();
        generated.time = volumeTime;
        tree.children.push_back(generated);
        ++run.shippedFiles;
    }

    std::string summaryLeftOut;
    for (const LeftOut& l : run.leftOut)
        summaryLeftOut += "lorvpack: left out " + check::Printable(l.file) + " (" + l.why + ")\n";
    auto elapsed = [&] {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        char text[32];
        std::snprintf(text, sizeof text, "%.1f s", s);
        return std::string(text);
    };
    Progress progress(platform);
    std::string why, failedFile;

    // Asked only now, so that the question can show the finished report and is not put for a tree
    // that is refused anyway.
    if (choose) {
        isoText = platform.chooseImage(reportText, label + ".iso");
        if (isoText.empty()) return finish(kRefused, "lorvpack: nothing written: no file chosen for the image\n", {});
        haveIso = true;
        // The same test as for --iso at the start; it had to wait because the name was not known,
        // and it also sets `target`.
        if (!outside()) return finish(kFailed, "", {});
    }
    if (haveIso) {
        ImageOptions options;
        options.label = label;
        options.volumeTime = volumeTime;
        // Lays out the whole image at once, so a tree that cannot be held is found here, before a
        // file is created.
        IsoImage image(tree, options);
        if (!image.Fault().empty()) {
            err += "lorvpack: cannot make the image: " + image.Fault() + "\n";
            return finish(kFailed, "", {});
        }
        DiskEntry there;
        std::string ignored;
        // A file that exists under this name is no obstacle here; only a folder is refused.
        if (platform.files->Stat(target, there, ignored) && there.folder) {
            err += "lorvpack: " + check::Printable(isoText) + " is a folder\n";
            return finish(kFailed, "", {});
        }
        const bool ok = WriteWhole(*platform.files, target,
                                   [&](OutFile& o, std::string& w) {
                                       return image.Write(o, *platform.files,
                                                          [&](const IsoImage::Progress& p) {
                                                              progress.Show(p.filesDone, p.filesTotal, p.bytesDone,
                                                                            p.bytesTotal);
                                                          },
                                                          w, failedFile);
                                   },
                                   why);
        progress.End();
        if (!ok) {
            // The image names the file with '/' between the parts; the message uses the platform's
            // own separator, as the report does.
            std::replace(failedFile.begin(), failedFile.end(), '/', platform.separator);
            err += "lorvpack: no image written: " +
                   (failedFile.empty() ? check::Printable(isoText) : check::Printable(failedFile)) + ": " + why + "\n";
            return finish(kFailed, "", {});
        }
        const std::uint64_t bytes = image.ByteCount();
        const std::string summary = summaryLeftOut + "lorvpack: wrote " + check::Printable(isoText) + ": " +
                                    Size(bytes) + " (" + std::to_string(bytes) + " bytes), " + Fits(bytes) +
                                    "; label \"" + IsoImage::IsoLabel(label) + "\", Windows shows \"" +
                                    Utf8FromUtf16(IsoImage::JolietLabel(label)) + "\"\n" + "lorvpack: " +
                                    std::to_string(run.shippedFiles) + " files shipped, " +
                                    std::to_string(run.leftOut.size()) + " left out, in " + elapsed() + "\n";
        return finish(kWritten, summary,
                      {{"image", JsonText(target.u8string())},
                       {"bytes", bytes},
                       {"fits", Fits(bytes)},
                       {"label", label},
                       {"shipped", run.shippedFiles}});
    }

    // --to: onto a folder that is empty or holds lorvpack's own earlier copy.
    PackFiles& files = *platform.files;
    DiskEntry there;
    std::string ignored;
    if (!files.Stat(target, there, ignored)) {
        if (!files.MakeFolder(target, why)) {
            err += "lorvpack: cannot make " + check::Printable(toText) + ": " + why + "\n";
            return finish(kFailed, "", {});
        }
    } else if (!there.folder) {
        err += "lorvpack: " + check::Printable(toText) + " is not a folder\n";
        return finish(kFailed, "", {});
    }
    // Stays empty when there is no manifest, when it cannot be read or when its heading differs.
    // Files in the target then count as strangers, so a doubtful case ends in a refusal and not in
    // overwriting.
    Manifest mine;
    {
        std::string bytes;
        if (files.Stat(target / kManifestName, there, ignored) &&
            ReadSmall(files, target / kManifestName, 64u << 20, bytes, ignored) &&
            bytes.compare(0, std::string(kManifestHead).size(), kManifestHead) == 0)
            mine = ParseManifest(bytes);
    }
    std::vector<std::string> strangers, leftovers;
    bool listFailed = false;
    Strangers(files, target, "", mine, strangers, leftovers, why, listFailed);
    if (listFailed) {
        err += "lorvpack: cannot read " + check::Printable(toText) + ": " + why + "\n";
        return finish(kFailed, "", {});
    }
    if (!strangers.empty()) {
        std::string list;
        // The text names ten at most: 13 strangers give ten lines and "and 3 more". The JSON
        // result lists them all.
        for (std::size_t i = 0; i < strangers.size() && i < 10; ++i)
        {
            std::string shown = strangers[i];
            std::replace(shown.begin(), shown.end(), '/', platform.separator);
            list += "lorvpack: in the way: " + check::Printable(shown) + "\n";
        }
        if (strangers.size() > 10) list += "lorvpack: and " + std::to_string(strangers.size() - 10) + " more\n";
        return finish(kRefused,
                      list + "lorvpack: nothing copied: " + check::Printable(toText) +
                          " holds files lorvpack did not write; copy onto an empty folder or stick\n",
                      {{"in_the_way", strangers}});
    }
    // Only after the test for strangers has passed, so a refused run removes nothing.
    for (const std::string& l : leftovers) files.Remove(target / fs::u8path(l));

    // What the copy will hold, in the manifest before a byte is copied, so that
    // a copy cut short is still known as lorvpack's own the next time.
    struct Item {
        // With "/" between the names on each platform, the same form as in the manifest, so that
        // paths can be compared and a stick can be updated from another system.
        std::string path;
        // Points into `tree`, which must not change from here on: adding a child could move its
        // neighbours in memory.
        const ImageEntry* entry;
    };
    std::vector<Item> items;
    // A std::function because the lambda calls itself, which a plain `auto` lambda cannot do by
    // its own name.
    std::function<void(const ImageEntry&, const std::string&)> gather = [&](const ImageEntry& dir,
                                                                            const std::string& prefix) {
        for (const ImageEntry& e : dir.children) {
            const std::string path = prefix.empty() ? e.name : prefix + "/" + e.name;
            if (e.folder) {
                // A folder goes in before its contents, so the copy loop has made it by the time
                // its files arrive.
                items.push_back({path, &e});
                gather(e, path);
            } else {
                items.push_back({path, &e});
            }
        }
    };
    gather(tree, "");
    // Starts from the earlier copy's lines, so files that no longer ship stay listed as lorvpack's
    // own until they are removed at the end.
    Manifest next = mine;
    for (const Item& it : items)
        if (!it.entry->folder) next[it.path] = {it.entry->size, it.entry->time};
    // Goes through WriteWhole like the files, so the earlier manifest stays in place until the new
    // one is complete.
    auto writeManifest = [&](const Manifest& m) {
        const std::string text = ManifestText(m);
        return WriteWhole(files, target / kManifestName,
                          [&](OutFile& o, std::string& w) { return o.Write(text.data(), text.size(), w); }, why);
    };
    if (!writeManifest(next)) {
        err += "lorvpack: cannot write " + check::Printable(toText) + "/" + kManifestName + ": " + why + "\n";
        return finish(kFailed, "", {});
    }
    std::uint64_t done = 0;
    std::size_t filesDone = 0;
    for (const Item& it : items) {
        const fs::path to = target / fs::u8path(it.path);
        if (it.entry->folder) {
            // A folder that an earlier copy made is used again.
            if (!files.Stat(to, there, ignored) && !files.MakeFolder(to, why)) {
                err += "lorvpack: cannot make " + check::Printable(it.path) + " in " + check::Printable(toText) +
                       ": " + why + "\n";
                return finish(kFailed, "", {});
            }
            continue;
        }
        const ImageEntry& e = *it.entry;
        // The steps depend on their order: the file must be under its final name before its date
        // is set, and what is read back is that final file. The date has to take, because
        // Strangers compares it with the manifest on the next run.
        const bool ok = WriteWhole(files, to,
                                   [&](OutFile& o, std::string& w) {
                                       return e.source.empty() ? o.Write(e.generated.data(), e.generated.size(), w)
                                                               : CopyStream(files, e.source, o, w);
                                   },
                                   why) &&
                        files.SetTime(to, e.time, why) &&
                        (e.source.empty() || SameBytes(files, e.source, to, why));
        if (!ok) {
            progress.End();
            err += "lorvpack: copy not finished: " + check::Printable(it.path) + ": " + why + "\n";
            return finish(kFailed, "", {});
        }
        done += e.size;
        progress.Show(++filesDone, run.shippedFiles, done, run.shippedBytes);
    }
    progress.End();
    // An earlier copy's files that no longer ship.
    Manifest final;
    // The list of what ships now, without the lines carried over from the earlier copy.
    for (const Item& it : items)
        if (!it.entry->folder) final[it.path] = next[it.path];
    // Only paths from the earlier manifest are candidates, so nothing is deleted here that
    // lorvpack had not listed as its own. Folders are not in the manifest and are left as they
    // are.
    for (const auto& [path, l] : mine)
        if (!final.count(path)) files.Remove(target / fs::u8path(path));
    // Written after the removals. The other way round, a run cut short between the two would leave
    // old files on the stick that no manifest lists, and the next run would take them for
    // strangers.
    if (!writeManifest(final)) {
        err += "lorvpack: cannot write " + check::Printable(toText) + "/" + kManifestName + ": " + why + "\n";
        return finish(kFailed, "", {});
    }
    const std::string summary = summaryLeftOut + "lorvpack: copied " + std::to_string(run.shippedFiles) + " files (" +
                                Size(run.shippedBytes) + ") to " + check::Printable(toText) +
                                " and read each back, " + std::to_string(run.leftOut.size()) + " left out, in " +
                                elapsed() + ": the stick is ready to remove\n";
    return finish(kWritten, summary, {{"copy", JsonText(target.u8string())}, {"shipped", run.shippedFiles}});
}

}  // namespace lorv::pack
