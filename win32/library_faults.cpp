// The C++ library's error paths, ended here. The programs are built without
// exceptions; where the library would still throw (memory exhausted, a string
// past max_size, an index past the end: faults of the program, never of a menu)
// it calls these helpers, and the program ends through win::Fatal. The
// library's own helpers would bring the exception classes, the old strings
// inside them and the unwinder into the exe: half its size. A helper left out
// here that the library needs shows as a duplicate symbol at the link.
#include "win32/fatal.h"

#include <cstdlib>
#include <functional>
#include <new>

namespace std {

void __throw_bad_exception() { lorv::win::Fatal("bad exception"); }
void __throw_bad_alloc() { lorv::win::Fatal("out of memory"); }
void __throw_bad_array_new_length() { lorv::win::Fatal("bad array length"); }
void __throw_bad_cast() { lorv::win::Fatal("bad cast"); }
void __throw_bad_typeid() { lorv::win::Fatal("bad typeid"); }
void __throw_logic_error(const char* what) { lorv::win::Fatal(what); }
void __throw_domain_error(const char* what) { lorv::win::Fatal(what); }
void __throw_invalid_argument(const char* what) { lorv::win::Fatal(what); }
void __throw_length_error(const char* what) { lorv::win::Fatal(what); }
void __throw_out_of_range(const char* what) { lorv::win::Fatal(what); }
void __throw_out_of_range_fmt(const char* what, ...) { lorv::win::Fatal(what); }
void __throw_runtime_error(const char* what) { lorv::win::Fatal(what); }
void __throw_range_error(const char* what) { lorv::win::Fatal(what); }
void __throw_overflow_error(const char* what) { lorv::win::Fatal(what); }
void __throw_underflow_error(const char* what) { lorv::win::Fatal(what); }
void __throw_bad_function_call() { lorv::win::Fatal("empty std::function called"); }

}  // namespace std

// The library's operator new throws bad_alloc itself; this one ends the program
// instead. operator delete stays the library's: both are malloc and free.
void* operator new(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    lorv::win::Fatal("out of memory");
}

// An exception from library code built with them (std::filesystem in the
// checker) that reaches the top still ends through abort(). The library's
// verbose handler would first print the exception's type to a console that a
// GUI program does not have, and it links the C++ demangler.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
