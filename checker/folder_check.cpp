#include "checker/checker_state.h"

#include "menu/launcher_rules.h"
#include "menu/menu_damage.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace lorv::check {

bool StartsWithDrive(const std::string& s) {
    return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

bool HasExtension(const std::string& path) {
    const auto name = path.find_last_of("\\/");
    return path.find('.', name == std::string::npos ? 0 : name + 1) != std::string::npos;
}

std::string Hex(unsigned char c) {
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

std::string Checker::Show(const DiscPath& at) const {
    std::string out;
    for (const std::string& name : at) {
        if (!out.empty()) out += request_.separator;
        out += name;
    }
    return out.empty() ? "." : out;
}

void Checker::AddNameFinding(const std::string& kind, const DiscPath& at, std::string message) {
    std::vector<Fold>& folds = folds_[kind];
    for (Fold& fold : folds)
        if (at.size() > fold.folder.size() && std::equal(fold.folder.begin(), fold.folder.end(), at.begin())) {
            ++fold.more;
            return;
        }
    folds.push_back({DiscPath(at.begin(), at.end() - 1), report_.findings.size()});
    Add(Show(at), 0, Severity::Warning, std::move(message));
}

CheckReport Checker::Run() {
    std::error_code ec;
    const fs::path rel = fs::relative(request_.folder, request_.root, ec);
    for (const fs::path& part : rel)
        if (part != ".") folder_.push_back(part.u8string());
    files_.SetFolder(folder_);

    programDirectory_ = kDiscDrive;
    for (const std::string& name : folder_) programDirectory_ += "\\" + name;

    // The launcher's own start-up, as it would run from the folder; at a root
    // it stops at once, but the menus there are still worth checking.
    const bool root = IsDriveRoot(programDirectory_);
    if (root)
        Add(".", 0, Severity::Error,
            "the folder is the root of the disc, and the launcher does not run from the root of a "
            "drive: put the menu in a folder of its own",
            true);
    StartUp startUp = LauncherStartUp(files_, *request_.ansi, root ? programDirectory_ + "\\." : programDirectory_);
    const bool failed = RulesFailedToRead();
    report_.startUp = startUp;

    const std::string menuName = kStartUpMenuName;
    if (startUp.end == StartUp::End::MenuMissing) {
        DiscPath at = folder_;
        at.push_back(menuName);
        if (!failed)
            Add(Show(at), 0, Severity::Error,
                std::string("there is no menu file: the launcher stops with \"") + kMenuMissingMessage + "\"", true);
    } else {
        const Lookup found = files_.Locate(startUp.menu.path);
        queue_.push_back({found.path, true, startUp.menu, startUp.logoSearch, startUp.logo, failed, {}});
        seen_.insert(found.path);
    }
    while (!queue_.empty()) {
        const Menu menu = queue_.front();
        queue_.pop_front();
        CheckMenu(menu);
    }

    CheckSound(kStartSound, "at start-up");
    if (anySubMenu_) CheckSound(kChangeSound, "when the menu changes");
    CheckAutorun();
    CheckLauncherProgram();
    CheckNames();
    CheckAuthorsFiles(folder_);
    if (!folder_.empty()) CheckAuthorsFiles({});
    for (const auto& [kind, folds] : folds_)
        for (const Fold& fold : folds)
            if (fold.more > 0)
                report_.findings[fold.finding].message +=
                    " (and " + std::to_string(fold.more) + " more like it in " + Show(fold.folder) + ")";
    return report_;
}

int CheckReport::Count(Severity s) const {
    int n = 0;
    for (const Finding& f : findings) n += f.severity == s;
    return n;
}

bool CheckReport::StartUpEnds() const {
    for (const Finding& f : findings)
        if (f.endsStartUp) return true;
    return false;
}

CheckReport CheckMenuFolder(const CheckRequest& request) { return Checker(request).Run(); }

}  // namespace lorv::check
