#pragma once
// What of a menu folder goes onto the disc, and which names the disc can hold.
// lorvcheck's notes and warnings and lorvpack's choices ask these same answers,
// so what the checker says and what the packer does never drift apart.
#include <cstddef>
#include <string>

namespace lorv {

// Joliet, the names Windows reads from a CD, holds 64 UTF-16 units in a name.
// Some writers stretch it to 103, but readers are not bound to take them, so a
// disc made elsewhere may cut a name there.
inline constexpr std::size_t kJolietNameLimit = 64;

// Why a name cannot reach Windows whole through a disc's Joliet names, worded
// to follow "the name "..." "; empty when it can. A name that is not UTF-8 has
// no UTF-16 form; ";" and "*/:?\" and the control characters Joliet forbids.
std::string JolietNameFault(const std::string& name);

// What the kit's file or folder `name` is, when it is the author's own and
// stays off the disc ("the menu editor"); null otherwise. Looked for in the
// menu folder and at the disc root, where the kit puts them.
const char* AuthorsFile(const std::string& name, bool folder);

// What a system's own file or folder is (Explorer's thumbnail cache, a
// version-control folder), when it is left off the disc wherever it lies; null
// otherwise.
const char* SystemLitter(const std::string& name, bool folder);

}  // namespace lorv
