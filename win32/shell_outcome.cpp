/*
 * Sorts the number ShellExecute returns into a named outcome and hands the number back beside it,
 * so that a caller has both. It is a plain lookup that keeps no state.
 */
#include "win32/shell_outcome.h"

namespace lorv::win {

ShellResult ShellResultOf(long long code) {
    // Cut to int only for the result; the choice below is made on the full code.
    const int shown = static_cast<int>(code);
    // 32 is still a failure and 33 the first success. A code of 42 gives Opened with 42 beside it.
    if (code > 32 || code < 0) return {ShellOutcome::Opened, shown};  // a handle past 2 GB reads negative
    switch (code) {
    case 0: return {ShellOutcome::OutOfResources, shown};
    case 2: return {ShellOutcome::FileNotFound, shown};         // ERROR_FILE_NOT_FOUND
    case 3: return {ShellOutcome::PathNotFound, shown};         // ERROR_PATH_NOT_FOUND
    case 5: return {ShellOutcome::AccessDenied, shown};         // SE_ERR_ACCESSDENIED
    case 8: return {ShellOutcome::OutOfMemory, shown};          // SE_ERR_OOM
    case 11: return {ShellOutcome::NotAProgram, shown};         // ERROR_BAD_FORMAT
    case 26: return {ShellOutcome::SharingViolation, shown};    // SE_ERR_SHARE
    case 27: return {ShellOutcome::AssociationIncomplete, shown};  // SE_ERR_ASSOCINCOMPLETE
    case 28: return {ShellOutcome::TimedOut, shown};            // SE_ERR_DDETIMEOUT
    case 29: return {ShellOutcome::DdeFailed, shown};           // SE_ERR_DDEFAIL
    case 30: return {ShellOutcome::Busy, shown};                // SE_ERR_DDEBUSY
    case 31: return {ShellOutcome::NoProgram, shown};           // SE_ERR_NOASSOC
    case 32: return {ShellOutcome::DllNotFound, shown};         // SE_ERR_DLLNOTFOUND
    // Numbers from 0 to 32 that have no row of their own, such as 1 or 4, end here.
    default: return {ShellOutcome::OtherFailure, shown};
    }
}

}  // namespace lorv::win
