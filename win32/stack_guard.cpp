// The stack protector's guard value and its failure, for the code built with
// -fstack-protector-strong (what parses outside input: menu files, pictures,
// folder names). gcc's own library would draw the guard through CryptoAPI
// before main, which loads a provider DLL by name ahead of RestrictDllSearch;
// this takes it from kernel32 alone, as the system's C runtime does.
#include <windows.h>

#include <cstdint>

extern "C" {

std::uintptr_t __stack_chk_guard = 0x2f5a7c31u;

// A smashed stack is not a state to carry on from or to report from: ended at
// once with the system's own code for it.
[[noreturn]] void __stack_chk_fail() {
    TerminateProcess(GetCurrentProcess(), 0xC0000409u);  // STATUS_STACK_BUFFER_OVERRUN
    __builtin_trap();
}

}  // extern "C"

namespace {

// Before every other constructor, so no guarded function is on the stack when
// the value changes.
__attribute__((constructor(101))) void DrawStackGuard() {
    FILETIME time{};
    GetSystemTimeAsFileTime(&time);
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    std::uintptr_t v = __stack_chk_guard ^ time.dwLowDateTime ^ time.dwHighDateTime;
    v ^= GetCurrentProcessId() << 16;
    v ^= GetCurrentThreadId();
    v ^= GetTickCount() << 8;
    v ^= counter.LowPart ^ static_cast<std::uintptr_t>(counter.HighPart);
    v ^= reinterpret_cast<std::uintptr_t>(&time);
    __stack_chk_guard = v ? v : 0x2f5a7c31u;
}

}  // namespace
