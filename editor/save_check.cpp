#include "editor/save_check.h"

#include "menu/launcher_rules.h"
#include "menu/letter_case.h"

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

class SaveCheck {
public:
    SaveCheck(FolderFiles& files, const AnsiCodePage& ansi, const std::string& programDirectory)
        : files_(files), ansi_(ansi), dir_(programDirectory) {}

    void StartUpMenu() {
        const StartUp s = LauncherStartUp(files_, ansi_, dir_);
        if (BeingReplaced(s.menu)) return;
        if (s.Ends()) Add("The launcher stops at start-up: " + OneLine(s.said.text));
        if (s.menu.state == MenuRead::State::Read) Buttons(s.menu.result.menu);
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
        // The launcher's own forms for a file on the disc; other links are the shell's to find.
        const LinkForm form = out.link.form;
        if ((form == LinkForm::ProgramFolder || form == LinkForm::ProgramDrive) && !Openable(files_, out.link.target))
            Add(what + ", which is not " + (form == LinkForm::ProgramFolder ? "in the folder" : "on the drive"));
    }

    FolderFiles& files_;
    const AnsiCodePage& ansi_;
    const std::string dir_;
};

}  // namespace

std::vector<std::string> SaveCheckFindings(FolderFiles& files, const AnsiCodePage& ansi,
                                           const std::string& programDirectory, const std::string& menuName) {
    SaveCheck check(files, ansi, programDirectory);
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
