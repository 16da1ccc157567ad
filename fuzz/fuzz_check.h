#pragma once
// A failed property aborts, so libFuzzer stops and writes the input as a crash
// file; the message says which property broke.
#include <cstdio>
#include <cstdlib>

#define LORV_CHECK(cond)                                                              \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, \
                         #cond);                                                      \
            std::abort();                                                             \
        }                                                                             \
    } while (0)
