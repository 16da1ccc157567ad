#pragma once
// Which folder becomes the root of the disc or stick a menu folder goes onto:
// the nearest folder at or above the menu folder that holds an autorun.inf (the
// release folder is laid out so), else the menu folder's parent, since on the
// disc the menu sits in a folder of its own. The editor's Browse and Save check
// and the folder checker all ask this one rule.
#include <cstddef>
#include <vector>

namespace lorv {

inline constexpr const char* kAutorunName = "autorun.inf";

// up: the menu folder and each folder above it, nearest first, ending at the
// highest one the disc can be (a drive's root, a mount point). holdsAutorun
// answers whether a folder of up holds an autorun.inf, in any letter case.
// The answer is an index into up.
template <class Folder, class HoldsAutorun>
std::size_t DiscRootIndex(const std::vector<Folder>& up, HoldsAutorun holdsAutorun) {
    for (std::size_t i = 0; i < up.size(); ++i)
        if (holdsAutorun(up[i])) return i;
    return up.size() > 1 ? 1 : 0;
}

}  // namespace lorv
