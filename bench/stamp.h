#pragma once
// Time stamps that an instrumented program leaves for bench_driver: a named
// shared section, "BenchStamps-<pid>", that the driver creates while the program
// is still suspended. A mark costs one counter read and one copy, so the phases
// it brackets are not slowed by the measuring. Without the section (started by
// hand) marks do nothing.
#include <windows.h>

#include <cstring>

namespace bench {

constexpr int kMaxStamps = 96;

// A point (calls 0: the moment qpc) or a total (calls > 0: ticks spent in them).
struct Stamp {
    char name[24];
    LONG calls;
    LONGLONG qpc;
    LONGLONG ticks;
};

struct StampArea {
    volatile LONG count;
    LONG reserved;
    Stamp stamps[kMaxStamps];
};

// Plain C so that a stamped program links nothing more than the plain one.
struct StampAreaName {
    explicit StampAreaName(DWORD pid) { wsprintfA(text, "BenchStamps-%lu", pid); }
    const char* c_str() const { return text; }
    char text[32];
};

// One program thread marks; a plain pointer keeps the C++ runtime's guarded
// statics (and what they link) out of the stamped build.
inline StampArea* OwnStampArea() {
    static StampArea* area = nullptr;
    static bool opened = false;
    if (!opened) {
        opened = true;
        HANDLE h = OpenFileMappingA(FILE_MAP_WRITE, FALSE,
                                    StampAreaName(GetCurrentProcessId()).c_str());
        if (h) area = static_cast<StampArea*>(MapViewOfFile(h, FILE_MAP_WRITE, 0, 0, sizeof(StampArea)));
    }
    return area;
}

inline Stamp* NewStamp(StampArea* area, const char* name) {
    const LONG slot = InterlockedIncrement(&area->count) - 1;
    if (slot >= kMaxStamps) return nullptr;
    Stamp* s = &area->stamps[slot];
    std::strncpy(s->name, name, sizeof s->name - 1);
    return s;
}

inline void Mark(const char* name) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    StampArea* area = OwnStampArea();
    if (!area) return;
    if (Stamp* s = NewStamp(area, name)) s->qpc = now.QuadPart;
}

// Adds one call of 'ticks' to the total of that name.
inline void Add(const char* name, LONGLONG ticks) {
    StampArea* area = OwnStampArea();
    if (!area) return;
    const LONG n = area->count < kMaxStamps ? area->count : kMaxStamps;
    for (LONG i = 0; i < n; ++i) {
        Stamp& s = area->stamps[i];
        if (s.calls > 0 && std::strncmp(s.name, name, sizeof s.name - 1) == 0) {
            ++s.calls;
            s.ticks += ticks;
            return;
        }
    }
    if (Stamp* s = NewStamp(area, name)) {
        s->ticks = ticks;
        s->calls = 1;
    }
}

}  // namespace bench

#define BENCH_MARK(name) ::bench::Mark(name)
