#pragma once
// Opening a file or address with the program the system has for it.

namespace lorv {

enum class ShowAs { Normal, Maximized };

// What came of asking the shell to open something.
enum class ShellOutcome {
    Opened,
    FileNotFound,
    PathNotFound,
    NoProgram,               // no program is associated with the file's kind
    AssociationIncomplete,
    AccessDenied,
    OutOfResources,          // memory or resources, the system does not say which
    OutOfMemory,
    NotAProgram,             // an executable that is not a valid program
    SharingViolation,
    TimedOut,
    DdeFailed,
    Busy,
    DllNotFound,
    OtherFailure,            // a failure the system has no word for; see code
};

struct ShellResult {
    ShellOutcome outcome = ShellOutcome::Opened;
    int code = 0;  // the system's own number for the outcome, shown for OtherFailure
};

}  // namespace lorv
