#include "editor/picked_file.h"

#include "menu/resolve_link.h"
#include "menu/letter_case.h"

namespace lorv {

std::string NameInFolder(const std::string& picked, const std::string& folder) {
    std::string prefix = folder;
    if (prefix.empty()) return std::string();
    if (prefix.back() != '\\') prefix += '\\';
    if (picked.size() <= prefix.size() || Lower(picked.substr(0, prefix.size())) != Lower(prefix))
        return std::string();
    return picked.substr(prefix.size());
}

PickedLink LinkForPickedFile(const std::string& picked, const std::string& folder) {
    const std::string inside = NameInFolder(picked, folder);
    if (!inside.empty()) {
        // The launcher opens a sub-menu only by its bare name; "%lorvmore.ini"
        // would hand the file to the shell.
        if (ResolveLink(inside, folder).kind == LinkKind::SubMenu) return {inside, PickedPlace::InFolder};
        return {"%" + inside, PickedPlace::InFolder};
    }
    const bool driveLetter = picked.size() > 2 && picked[1] == ':' && picked[2] == '\\';
    if (driveLetter && folder.size() >= 2 && Lower(picked.substr(0, 2)) == Lower(folder.substr(0, 2)))
        return {picked.substr(2), PickedPlace::SameDrive};
    return {picked, PickedPlace::OtherDrive};
}

}  // namespace lorv
