/*
 * Checks the autorun.inf at the disc root and the files it names. CheckAutorun works from the
 * outside in (present, a file, readable, small enough, has its section) and stops at the first
 * step that fails, since the later ones depend on it. It then gives the open, shellexecute and
 * icon values, where present, to CheckAutorunFile, which settles on one file name, looks it up
 * from the disc root and, for icons, also reads the start of the file. Findings go out through
 * Add, placed at the line of the value concerned.
 */
#include "checker/checker_state.h"

#include "checker/program_icons.h"
#include "menu/disc_root.h"
#include "menu/launcher_rules.h"
#include "menu/text_encoding.h"

#include <cctype>

namespace lorv::check {

void Checker::CheckAutorun() {
    const Lookup found = view_.Find({}, kAutorunName);
    if (!Listed(found)) return;
    if (found.state != Lookup::State::Found) {
        // A copy of folder_, so that adding the program's name for the message leaves the member
        // as it was.
        DiscPath launcher = folder_;
        launcher.push_back("lorvane.exe");
        Add(kAutorunName, 0, Severity::Note,
            "there is no autorun.inf at the disc root: a CD or DVD then offers no AutoPlay entry that starts the "
            "menu and shows no icon or name of its own, so users start " + Show(launcher) + " themselves; a USB "
            "stick never starts the menu by itself (Windows ignores open= there) and only lacks its icon and name");
        return;
    }
    const std::string shown = Show(found.path);
    if (found.directory) {
        Add(shown, 0, Severity::Error,
            "autorun.inf is a folder, so Windows finds no autorun file on the disc and starts nothing");
        return;
    }
    std::string bytes;
    std::uint64_t size = 0;
    // At most kAutorunLimit bytes are read, while size reports the whole file, which is how the
    // next test notices one that was cut short.
    if (const std::string why = view_.ReadHead(found.path, kAutorunLimit, bytes, size); !why.empty()) {
        Unreadable(found.path, why);
        return;
    }
    if (size > kAutorunLimit) {
        // Adding half a megabyte before the shift rounds to the nearest MB: 1,600,000 bytes shows
        // as 2, where a plain shift would give 1.
        Add(shown, 0, Severity::Error,
            "autorun.inf is " + std::to_string((size + (1u << 19)) >> 20) +
                " MB, too big for Windows to read as an autorun file, so the disc starts nothing: an "
                "autorun.inf holds a few short lines");
        return;
    }
    const AutorunInf inf = ReadAutorunInf(DecodeText(bytes, *request_.ansi).text);
    if (!inf.hasAutorunSection) {
        Add(shown, 0, Severity::Warning, "autorun.inf has no [autorun] section, so Windows ignores it");
        return;
    }
    // The keys are checked independently, so one autorun.inf can yield a finding for each of them.
    if (inf.open) CheckAutorunFile(shown, "open", *inf.open);
    if (inf.shellExecute) CheckAutorunFile(shown, "shellexecute", *inf.shellExecute);
    if (inf.icon) CheckAutorunFile(shown, "icon", *inf.icon);
}

void Checker::CheckAutorunFile(const std::string& shown, const std::string& key, const AutorunValue& value) {
    const int line = value.line;
    std::string file;
    Lookup found;
    IconLocation icon;
    if (key == "icon") {
        icon = ParseIconLocation(value.text);
        file = icon.file;
        found = view_.Find({}, file);
    } else {
        // The first name Windows would start; when none is there, the one that
        // looks most like a program, so the finding names what was meant.
        const std::vector<std::string> names = ProgramCandidates(value.text);
        // Needs at least one candidate from ProgramCandidates. This first one remains the name
        // reported if nothing is found and no candidate has an extension.
        file = names.front();
        bool picked = false;
        for (const std::string& name : names) {
            // CreateProcess puts ".exe" after a name without an extension.
            std::vector<std::string> tries = {name};
            // "setup" is tried as "setup" and then "setup.exe"; a name that has an extension is
            // tried only as written.
            if (!HasExtension(name)) tries.push_back(name + ".exe");
            for (const std::string& tried : tries) {
                const Lookup at = view_.Find({}, tried);
                // An earlier candidate that cannot be decided ends the check, as going on could
                // blame or accept the wrong name.
                if (!Listed(at)) return;
                // A folder does not count as a match, so the search moves on to the next name.
                if (at.state == Lookup::State::Found && !at.directory) {
                    file = tried;
                    found = at;
                    picked = true;
                    break;
                }
            }
            if (picked) break;
        }
        if (!picked) {
            for (const std::string& name : names)
                if (HasExtension(name)) {
                    file = name;
                    break;
                }
            // Looked up again so that found belongs to the name being reported. It can turn out to
            // be a folder, which the loop passed over and the test below reports.
            found = view_.Find({}, file);
        }
    }
    const std::string what = key + "= names " + Quoted(file);
    if (file.empty()) {
        Add(shown, line, Severity::Error, key + "= names nothing");
        return;
    }
    // Comes before the tests on found, because a path with its own drive says nothing about this
    // disc.
    if (StartsWithDrive(file)) {
        Add(shown, line, Severity::Error, what + ", on a drive of its own: name it from the disc root");
        return;
    }
    if (found.state == Lookup::State::Found && found.directory) {
        Add(shown, line, Severity::Error, what + ", which is a folder");
        return;
    }
    CheckTarget(shown, line, what, found, "on the disc");
    if (key != "icon" || found.state != Lookup::State::Found) return;
    std::string ext = Lower(file);
    // "art\DISC.ICO" gives ".ico". A name under four characters gives an empty string, as size() -
    // 4 would wrap around and make substr throw.
    ext = ext.size() >= 4 ? ext.substr(ext.size() - 4) : "";
    const bool program = ext == ".exe" || ext == ".dll";
    if (ext != ".ico" && !program) return;
    std::string head;
    std::uint64_t size = 0;
    // Four bytes are enough to recognise an .ico file; a program has to be read much further to
    // reach its icon resources.
    if (const std::string why = view_.ReadHead(found.path, program ? kProgramIconLimit : 4, head, size);
        !why.empty()) {
        Unreadable(found.path, why);
        return;
    }
    if (program) {
        // Resources past what was read, or no PE file at all: nothing to say.
        const auto icons = ReadProgramIcons(head);
        if (!icons) return;
        // A negative index asks for an icon by its number, others by position: -101 reports "no
        // icon numbered 101", while 5 in a file of three reports "3 icons, index 0 to 2". Widening
        // to long long before negating keeps the lowest int from overflowing.
        if (icons->count == 0)
            Add(shown, line, Severity::Error, what + ", which holds no icon: the disc shows no icon");
        else if (!HasIconAt(*icons, icon.index))
            Add(shown, line, Severity::Error,
                what + " with the index " + std::to_string(icon.index) + ", but it holds " +
                    (icon.index < 0 ? "no icon numbered " + std::to_string(-static_cast<long long>(icon.index))
                     : icons->count == 1
                         ? std::string("one icon, index 0")
                         : std::to_string(icons->count) + " icons, index 0 to " + std::to_string(icons->count - 1)) +
                    ": the disc shows no icon");
        return;
    }
    // The length must be given, because the literal begins with a zero byte and would otherwise
    // make an empty string. A file shorter than four bytes fails the comparison too.
    if (head != std::string("\0\0\1\0", 4))
        Add(shown, line, Severity::Error, what + ", which is not an icon file: the disc shows no icon");
    else if (icon.index != 0)
        Add(shown, line, Severity::Error,
            what + " with the index " + std::to_string(icon.index) +
                ", but an .ico file's one icon is index 0: the disc shows no icon. Write " +
                Quoted(file) + " alone or with \",0\"");
}

}  // namespace lorv::check
