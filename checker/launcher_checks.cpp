#include "checker/launcher_checks.h"

#include "checker/checker_state.h"

namespace lorv::check {
namespace {

constexpr char kLauncher[] = "lorvane.exe";
// The kit's launcher is a fraction of this; a larger file is read no further.
constexpr std::size_t kProgramLimit = 32u << 20;

}  // namespace

// Run from a download or a share, an unsigned program gets "Unknown publisher"
// and may be held back by SmartScreen; one whose code is not the kit's may
// carry anything. What is not a program at all is left to Windows' own message.
void Checker::CheckLauncherProgram() {
    const Lookup found = view_.Find(folder_, kLauncher);
    if (!Listed(found) || found.state != Lookup::State::Found || found.directory) return;
    std::string bytes;
    std::uint64_t size = 0;
    if (const std::string why = view_.ReadHead(found.path, kProgramLimit, bytes, size); !why.empty()) {
        Unreadable(found.path, why);
        return;
    }
    if (size > bytes.size()) return;
    const ProgramCode code = ReadProgramCode(bytes);
    if (!code.program) return;
    if (!code.signed_)
        Add(Show(found.path), 0, Severity::Note,
            std::string(kLauncher) + " is not signed: started from a download or a share, Windows names no "
                                     "publisher and SmartScreen may hold it back; sign it with your code-signing "
                                     "certificate before it goes onto the disc");
    const Lookup listFound = view_.Find(folder_, kDigestList);
    if (!Listed(listFound) || listFound.state != Lookup::State::Found || listFound.directory) return;
    std::string list;
    std::uint64_t listSize = 0;
    if (const std::string why = view_.ReadHead(listFound.path, 1u << 16, list, listSize); !why.empty()) {
        Unreadable(listFound.path, why);
        return;
    }
    if (ListedDigest(list, kLauncher) != code.digest)
        Add(Show(found.path), 0, Severity::Note,
            std::string(kLauncher) + " is not the kit's own build: the digest of its code is not the one " +
                kDigestList + " lists, so it was changed or built elsewhere");
}

}  // namespace lorv::check
