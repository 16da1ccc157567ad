#include "editor/save_check.h"

#include "editor/picked_file.h"
#include "menu/launcher_rules.h"
#include "menu/letter_case.h"

#include <cctype>

namespace lorv {
namespace {

// A box's text on one line of the list.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    std::string out;
    for (char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A caption or link as the list shows it: a long one cut, so the box stays on the screen.
constexpr std::size_t kLongestQuoted = 60;
std::string Quoted(const std::string& s) {
    if (CharacterCount(s) <= kLongestQuoted) return "\"" + s + "\"";
    std::size_t end = 0;
    for (std::size_t n = 0; n < kLongestQuoted && end < s.size(); ++n)
        do ++end;
        while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80);
    return "\"" + s.substr(0, end) + "...\"";
}

// A file, or a folder with something in it: what the shell can open.
bool Openable(FolderFiles& files, const std::string& target) {
    return FilePresent(files, target) || !files.FindFile(InFolder(target, "*")).empty();
}

// Whether ".." in a path below the disc's root climbs above it.
bool LeavesRoot(const std::string& path) {
    int depth = 0;
    for (size_t from = 0;;) {
        const size_t cut = path.find_first_of("\\/", from);
        const size_t length = (cut == std::string::npos ? path.size() : cut) - from;
        if (length == 2 && path.compare(from, 2, "..") == 0) {
            if (--depth < 0) return true;
        } else if (length > 0 && !(length == 1 && path[from] == '.')) {
            ++depth;
        }
        if (cut == std::string::npos) return false;
        from = cut + 1;
    }
}

class SaveCheck {
public:
    SaveCheck(FolderFiles& files, const AnsiCodePage& ansi, const std::string& programDirectory,
              const std::string& discRoot)
        : files_(files), ansi_(ansi), dir_(programDirectory), root_(discRoot),
          belowRoot_(NameInFolder(programDirectory, discRoot)) {}

    void StartUpMenu() {
        const StartUp s = LauncherStartUp(files_, ansi_, dir_);
        if (BeingReplaced(s.menu)) return;
        if (s.Ends()) Add("The launcher stops at start-up: " + OneLine(s.said.text));
        if (s.menu.state != MenuRead::State::Read) return;
        if (s.logo.Shown()) WindowFits(s.menu.result.menu, s.logo.image);
        Buttons(s.menu.result.menu);
    }

    void SubMenu(const std::string& name) {
        const MenuSwitch s = LauncherSwitch(files_, ansi_, dir_, name);
        if (BeingReplaced(s.menu)) return;
        if (s.menu.state != MenuRead::State::Read) {
            Add("The launcher cannot switch to this menu: " + OneLine(s.menu.said.text));
            return;
        }
        if (!s.logo.Shown())
            Add("The logo " + Quoted(s.menu.result.menu.file.logo) + " is not in the folder: the launcher says so at "
                "every switch to this menu");
        else
            WindowFits(s.menu.result.menu, s.logo.image);
        Buttons(s.menu.result.menu);
    }

    std::vector<std::string> findings;

private:
    void Add(const std::string& line) { findings.push_back(line); }

    // Just written whole, the file is gone or locked only while another editor
    // saves over it: nothing to say about this menu.
    static bool BeingReplaced(const MenuRead& m) {
        return m.state == MenuRead::State::Missing || m.state == MenuRead::State::Unreadable;
    }

    // On the smallest screen menus are made for, at 100 %.
    void WindowFits(const LauncherMenu& menu, const LogoImage& logo) {
        const WindowFit fit = FitOnSmallestScreen(menu, logo.width, logo.height);
        if (!fit.fits)
            Add("The window is " + std::to_string(fit.width) + " x " + std::to_string(fit.height) +
                " pixels and does not fit a 1024 x 768 screen: there it runs off the screen's edges, and its "
                "close box with them");
    }

    void Buttons(const LauncherMenu& menu) {
        for (size_t i = 0; i < menu.file.buttons.size(); ++i) {
            const MenuButton& b = menu.file.buttons[i];
            Link("Button " + std::to_string(i + 1) + " (" + Quoted(b.caption) + ") links to " + Quoted(b.link), b.link);
        }
    }

    void Link(const std::string& what, const std::string& link) {
        const ButtonOutcome out = PressOutcome(link, dir_);
        switch (out.link.kind) {
        case LinkKind::Exit: return;
        case LinkKind::SubMenu: {
            const MenuSwitch to = LauncherSwitch(files_, ansi_, dir_, link);
            if (to.menu.state == MenuRead::State::Missing)
                Add(what + ", a sub-menu that is not in the folder");
            else if (to.menu.state != MenuRead::State::Read)
                Add(what + ", a sub-menu the launcher cannot read: " + OneLine(to.menu.said.text));
            else if (!to.logo.Shown())
                Add(what + ", a sub-menu whose logo " + Quoted(to.menu.result.menu.file.logo) + " is not in the folder");
            return;
        }
        case LinkKind::Shell: break;
        }
        if (out.tooLong) {
            Add(what + ": " + kLinkTooLong);
            return;
        }
        if (OpensMenuAsFile(out.link)) {
            Add(what + ", which looks like a menu but is opened as a file: a sub-menu link is a bare name that "
                       "begins with \"lorv\" and ends with \"ini\"");
            return;
        }
        const LinkForm form = out.link.form;
        if (form == LinkForm::Network || form == LinkForm::Drive) {
            Add(what + ", " + OffDiscWords(link));
            return;
        }
        // The launcher's own forms for a file on the disc, found from the disc's
        // root as on the disc; other links are the shell's to find.
        if (form != LinkForm::ProgramFolder && form != LinkForm::ProgramDrive) return;
        const bool inFolder = form == LinkForm::ProgramFolder;
        const std::string onDisc =
            inFolder && !belowRoot_.empty() ? InFolder(belowRoot_, link.substr(1)) : link.substr(1);
        if (LeavesRoot(onDisc))
            Add(what + ", which leads out of the disc");
        else if (!Openable(files_, InFolder(root_, onDisc)))
            Add(what + ", which is not " + (inFolder ? "in the folder" : "on the disc"));
    }

    FolderFiles& files_;
    const AnsiCodePage& ansi_;
    const std::string dir_, root_, belowRoot_;
};

}  // namespace

std::vector<std::string> SaveCheckFindings(FolderFiles& files, const AnsiCodePage& ansi,
                                           const std::string& programDirectory, const std::string& discRoot,
                                           const std::string& menuName) {
    SaveCheck check(files, ansi, programDirectory, discRoot);
    if (Lower(menuName) == kStartUpMenuName)
        check.StartUpMenu();
    else
        check.SubMenu(menuName);
    return check.findings;
}

std::string SaveCheckMessage(const std::vector<std::string>& findings) {
    std::string text = "The menu is saved, but the launcher will trip over it:\r\n";
    for (size_t i = 0; i < findings.size() && i < kShownFindings; ++i) text += "\r\n- " + findings[i];
    if (findings.size() > kShownFindings) text += "\r\nand " + std::to_string(findings.size() - kShownFindings) + " more";
    return text;
}

}  // namespace lorv
