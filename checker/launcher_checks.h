// What lorvcheck reads of the launcher program on the disc: whether it is
// signed, and the digest of its code that the release folder lists.
#pragma once

#include <string>
#include <string_view>

namespace lorv::check {

// The list of the kit's own programs' digests, written beside them by the build.
inline constexpr char kDigestList[] = "lorvdigests.txt";

struct ProgramCode {
    bool program = false;  // a Windows program (PE) at all
    bool signed_ = false;  // it carries a signature (an Authenticode certificate table)
    // SHA-256 of the file without its checksum, its certificate table entry and
    // the certificates, padded to 8 bytes as a signer pads it: the digest a
    // signature signs, the same signed or not. Lower-case hex.
    std::string digest;
};
ProgramCode ReadProgramCode(std::string_view file);

// The digest the list gives for the program of that name (any letter case);
// empty when it gives none.
std::string ListedDigest(std::string_view list, std::string_view program);

}  // namespace lorv::check
