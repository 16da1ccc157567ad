// An uncaught exception still ends the program through abort(). The library's
// verbose handler would first print the exception's type to a console that a
// GUI program does not have, and it links the C++ demangler: a fifth of the exe.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
