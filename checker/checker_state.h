// What the checks of one folder share: the walk's state and the helpers of
// more than one check. Private to the checker; folder_check.h is its face.
#pragma once

#include "checker/autorun_inf.h"
#include "checker/folder_check.h"
#include "checker/folder_view.h"
#include "menu/menu_folder.h"
#include "menu/menu_reader.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lorv::check {

// An autorun.inf is a few lines; Windows does not go through megabytes for them.
inline constexpr std::size_t kAutorunLimit = 1u << 20;
// A program's resources lie within its image; a setup program's appended data
// after them is not read.
inline constexpr std::size_t kProgramIconLimit = 32u << 20;
// The headers are near the front; a sound's data chunk follows its short header chunks.
inline constexpr std::size_t kSoundHeadLimit = 1u << 20;
// Windows wants whole paths under 260, and the copy of a disc into a folder
// needs room in front of them.
inline constexpr std::size_t kLongestPath = 240;
// A drive stands in for the disc: the launcher's rules need one. No drive letter
// is spelt so, so a name on a real drive is never taken for one on the disc, and
// findings never show it.
inline const std::string kDiscDrive = "?:";

inline std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
bool StartsWithDrive(const std::string& s);
bool HasExtension(const std::string& path);
std::string Hex(unsigned char c);

class Checker {
public:
    explicit Checker(const CheckRequest& r)
        : request_(r), view_(r.root, r.system ? *r.system : StandardFileSystem()), files_(view_, {}, kDiscDrive) {}

    CheckReport Run();

private:
    struct Menu {
        DiscPath file;  // on the disc
        bool startUp = false;
        MenuRead read;
        std::vector<std::string> logoSearch;
        LogoFound logo;
        bool readFailed = false;  // some file the launcher's rules read for it could not be read
        DiscPath openedBy;        // a sub-menu: the menu whose button first led to it
    };

    std::string Show(const DiscPath& at) const;
    void Add(const std::string& file, int line, Severity s, std::string message, bool endsStartUp = false) {
        report_.findings.push_back({file, line, s, std::move(message), endsStartUp});
    }
    // False, with the failure kept for the report, when the lookup could not list a folder.
    bool Listed(const Lookup& found) {
        if (found.state != Lookup::State::Unreadable) return true;
        Unreadable(found.path, found.why);
        return false;
    }
    void Unreadable(const DiscPath& at, const std::string& why) {
        const check::Unreadable u{Show(at), why};
        for (const check::Unreadable& known : report_.unreadable)
            if (known == u) return;
        report_.unreadable.push_back(u);
    }
    // True when the launcher's rules just met a file or folder they could not
    // read; those are kept for the report.
    bool RulesFailedToRead() {
        const std::vector<DiscFiles::Failure> failures = files_.TakeFailures();
        for (const DiscFiles::Failure& f : failures) Unreadable(f.at, f.why);
        return !failures.empty();
    }
    // A fault in the names below the folder, folded into the first of its kind
    // whose folder holds it.
    void AddNameFinding(const std::string& kind, const DiscPath& at, std::string message);

    void CheckMenu(const Menu& menu);
    void CheckMixedUtf8(const Menu& menu, const std::string& shown);
    void CheckLogo(const Menu& menu, const std::string& shown);
    void CheckSharperTwin(const std::string& shown, const Menu& menu);
    void CheckWindowSize(const std::string& shown, const LauncherMenu& m, long long logoWidth, long long logoHeight);
    void CheckButtons(const std::string& shown, std::string_view text, const LauncherMenu& m);
    void CheckWayBack(const Menu& menu, const std::string& shown);
    void CheckLink(const std::string& shown, int line, int button, const std::string& link);
    bool CheckOffDisc(const std::string& shown, int line, const std::string& what, const std::string& target);
    void CheckFileKind(const std::string& shown, int line, const std::string& what, const DiscPath& at, bool nested);
    void CheckTarget(const std::string& shown, int line, const std::string& what, const Lookup& found,
                     const std::string& where);
    void CheckSound(const std::string& name, const char* when);
    void CheckAutorun();
    void CheckAutorunFile(const std::string& shown, const std::string& key, const AutorunValue& value);
    void CheckNames();
    void CheckAuthorsFiles(const DiscPath& dir);
    void CheckLauncherProgram();

    const CheckRequest& request_;
    FolderView view_;
    DiscFiles files_;
    DiscPath folder_;
    std::string programDirectory_;
    std::deque<Menu> queue_;
    std::set<DiscPath> seen_;
    DiscPath checking_;  // the menu whose buttons are being checked
    bool anySubMenu_ = false;
    CheckReport report_;
    struct Fold {
        DiscPath folder;
        size_t finding;
        int more = 0;
    };
    std::map<std::string, std::vector<Fold>> folds_;
};

}  // namespace lorv::check
