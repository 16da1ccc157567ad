#pragma once
// The end of a program that has met a fault of its own: an id that names nothing,
// memory exhausted. The programs are built without exceptions, so nothing is
// unwound; the reason goes to the debugger's output, then abort() ends the
// process with exit code 3, as an uncaught exception did.
namespace lorv::win {

[[noreturn]] void Fatal(const char* what);

}  // namespace lorv::win
