#pragma once
// What the launcher would trip over in a menu just saved: the start-up or the
// switch to it stopping, buttons that would not work, links that leave the disc
// and a window larger than the end user's screen. The launcher's own
// answers from the folder model, so the editor, the launcher and the checker
// agree; worded for one message after Save.
#include "menu/launcher_rules.h"
#include "menu/menu_folder.h"
#include "menu/toolkit_folder.h"

#include <string>
#include <vector>

namespace lorv {

// The toolkit's files as the launcher started from its folder finds them: a
// name without a drive or a leading "\" is looked for in that folder, not in
// the editor's current directory.
class FilesFromFolder : public FolderFiles {
public:
    FilesFromFolder(Toolkit& tk, std::string folder) : files_(tk), folder_(std::move(folder)) {}
    std::string FindFile(const std::string& name) override { return files_.FindFile(Full(name)); }
    bool ReadHead(const std::string& name, std::size_t limit, std::string& bytes, std::uint64_t& size) override {
        return files_.ReadHead(Full(name), limit, bytes, size);
    }

private:
    std::string Full(const std::string& name) const {
        const bool full = (name.size() >= 2 && name[1] == ':') || (!name.empty() && name[0] == '\\');
        return full ? name : InFolder(folder_, name);
    }
    ToolkitFolder files_;
    std::string folder_;
};

// menuName: the bare name saved in programDirectory. "lorvane.ini" is checked as
// the launcher's start-up; any other as the sub-menu a link switches to.
// discRoot: the folder that becomes the disc's root (menu/disc_root.h), where
// "\" links are looked for. One line per finding: what stops the launcher or a
// button, what leaves the disc, a window too large for the end user's screen;
// none for a menu the launcher runs as it stands.
std::vector<std::string> SaveCheckFindings(FolderFiles& files, const AnsiCodePage& ansi,
                                           const std::string& programDirectory, const std::string& discRoot,
                                           const std::string& menuName);

// The message for the findings: at most kShownFindings lines, then "and N more".
inline constexpr std::size_t kShownFindings = 10;
std::string SaveCheckMessage(const std::vector<std::string>& findings);

}  // namespace lorv
