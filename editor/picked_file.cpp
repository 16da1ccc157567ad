#include "editor/picked_file.h"

#include "menu/resolve_link.h"
#include "menu/letter_case.h"

#include <algorithm>

namespace lorv {

std::string NameInFolder(const std::string& picked, const std::string& folder) {
    std::string prefix = folder;
    if (prefix.empty()) return std::string();
    if (prefix.back() != '\\') prefix += '\\';
    if (picked.size() <= prefix.size() || Lower(picked.substr(0, prefix.size())) != Lower(prefix))
        return std::string();
    return picked.substr(prefix.size());
}

PickedLink LinkForPickedFile(const std::string& picked, const std::string& folder, const std::string& discRoot) {
    const std::string inside = NameInFolder(picked, folder);
    if (!inside.empty()) {
        // The launcher opens a sub-menu only by its bare name; "%lorvmore.ini"
        // would hand the file to the shell.
        if (ResolveLink(inside, folder).kind == LinkKind::SubMenu) return {inside, PickedPlace::InFolder};
        return {"%" + inside, PickedPlace::InFolder};
    }
    // "\" is the root of the drive the launcher runs from, which on the disc is
    // the disc's root.
    if (const std::string onDisc = NameInFolder(picked, discRoot); !onDisc.empty())
        return {"\\" + onDisc, PickedPlace::OnDisc};
    return {picked, PickedPlace::OffDisc};
}

std::vector<std::string> FoldersUp(const std::string& folder) {
    std::string at = folder;
    while (at.size() > 3 && at.back() == '\\') at.pop_back();
    // How long the highest folder's name is: "C:\", or "\\server\share".
    size_t top = at.size() >= 3 && at[1] == ':' ? 3 : 0;
    if (at.compare(0, 2, "\\\\") == 0) {
        const size_t server = at.find('\\', 2);
        top = server == std::string::npos ? at.size() : std::min(at.find('\\', server + 1), at.size());
    }
    std::vector<std::string> up{at};
    while (at.size() > top) {
        const size_t cut = at.find_last_of('\\');
        if (cut == std::string::npos) break;
        at = at.substr(0, cut < top ? top : cut);
        up.push_back(at);
    }
    return up;
}

}  // namespace lorv
