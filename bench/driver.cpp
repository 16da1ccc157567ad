// bench_driver: runs under Wine, starts the programs and times them.
//
//   bench_driver startup --label=L --kind=launcher|editor --exe=E --dir=D
//                        --buttons=N --reference=R [--args=A] [--floor=F --floor-args=A]
//                        [--runs=10] [--settle=300] [--poll=1]
//       Alternates the reference, the program and (with --floor) the floor, the
//       same window work in plain Win32, --runs times each after one warm-up
//       round; the floor is judged ready as the program is. Time runs from just before CreateProcess to the first poll
//       that sees the program ready: the launcher's window visible with N push
//       buttons; the editor's two windows visible, the preview holding N buttons
//       and centred on the screen (it is centred by its layout, nowhere else); the
//       reference's window visible. Once it has settled the peak working set is
//       read, then the job is closed, which kills the process.
//
//   bench_driver scroll --label=L --exe=E --dir=D --buttons=N [--args=A] [--steps=200] [--pause=30]
//       Starts the editor once and sends its settings window WM_HSCROLL line steps
//       for the first scroll bar (number of buttons: N-1, N, N-1...) and the second
//       (gap: down one, up one...). SendMessage returns once the program has run the
//       Change event, which lays the preview out; the paint that follows is timed
//       with RedrawWindow(RDW_UPDATENOW), which paints the preview and its buttons.
//       Steps are --pause ms apart, so each one starts on a program at rest.
//
//   bench_driver switch --label=L --exe=E --dir=D --buttons=N --sub-buttons=M [--args=A]
//                       [--steps=40] [--pause=30]
//       Starts the launcher once and clicks its first button (WM_COMMAND, BN_CLICKED
//       to the window), which switches between the menu of N buttons and a sub-menu
//       of M, back and forth. SendMessage returns once the switch is done; the
//       paint that follows is timed as for a scroll step. The pointer rests on the
//       first button, where a person clicks.
//
//   bench_driver repaint --label=L --exe=E --dir=D --buttons=N [--args=A] [--times=100] [--pause=30]
//       Starts the editor once and has its whole preview painted again, --times
//       times: RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN)
//       on the window and its buttons, as laid out. Set beside the floor's, it
//       says what painting the same windows costs in each, apart from any re-layout.
//
//   bench_driver shown --label=L --kind=launcher|editor --exe=E --dir=D --buttons=N
//                      --marker=M [--args=A] [--after=1500]
//       Starts the program once and, the moment it is ready (as for startup), asks
//       the file system about the file M, which is not there: a tracer of the
//       process (scripts/bench.sh runs it under strace) sees that lookup and
//       splits what was read before the window showed from what came after. The
//       program is left running --after ms more, so that what it reads later is
//       seen too, then ended.
//
// Output, one tab-separated row per run or step on stdout:
//   startup  LABEL  reference|program|floor  RUN  MS  PEAK_KB  [@MARK=MS ...] [CALL=MS/CALLS ...]
//   scroll   LABEL  count|gap          STEP BUTTONS  STEP_MS  PAINTED_MS  [CALL=MS/CALLS ...]
//   switch   LABEL  sub|back           STEP BUTTONS  STEP_MS  PAINTED_MS  [CALL=MS/CALLS ...]
//   repaint  LABEL  TIME  MS
//   shown    LABEL  MS
// Instrumented programs (bench/stamp.h) add "@MARK=MS" (ms from the start) and
// "CALL=MS/CALLS" (time spent in the toolkit's calls of that name) to their rows;
// a scroll row then holds what that one step spent.
// Problems go to stderr with exit code 1.
#include "bench/stamp.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Args = std::map<std::string, std::string>;

Args ParseArgs(int argc, char** argv, int first) {
    Args a;
    for (int i = first; i < argc; ++i) {
        std::string s = argv[i];
        if (s.rfind("--", 0) != 0) throw std::runtime_error("unexpected argument " + s);
        const size_t eq = s.find('=');
        if (eq == std::string::npos) a[s.substr(2)] = "1";
        else a[s.substr(2, eq - 2)] = s.substr(eq + 1);
    }
    return a;
}

std::string Need(const Args& a, const char* key) {
    auto it = a.find(key);
    if (it == a.end() || it->second.empty()) throw std::runtime_error(std::string("missing --") + key);
    return it->second;
}

int IntArg(const Args& a, const char* key, int fallback) {
    auto it = a.find(key);
    return it == a.end() ? fallback : std::atoi(it->second.c_str());
}

// "/tmp/x" -> "Z:\tmp\x", so the script can pass Unix paths.
std::string WindowsPath(std::string p) {
    if (p.empty() || p[0] != '/') return p;
    std::replace(p.begin(), p.end(), '/', '\\');
    return "Z:" + p;
}

LONGLONG Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

double Ms(LONGLONG ticks) {
    static const double freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    return ticks * 1000.0 / freq;
}

std::string ClassOf(HWND w) {
    char buf[64] = {};
    GetClassNameA(w, buf, sizeof buf);
    return buf;
}

std::string TextOf(HWND w) {
    char buf[512] = {};
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

bool StyleVisible(HWND w) { return (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0; }

bool IsPushButton(HWND w) {
    if (lstrcmpiA(ClassOf(w).c_str(), "Button") != 0) return false;
    const LONG type = GetWindowLongA(w, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// Direct children with the visible style bit; a hidden parent does not count,
// since the programs make their buttons visible before they show the window.
std::vector<HWND> Children(HWND parent, bool (*keep)(HWND)) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (StyleVisible(c) && keep(c)) out.push_back(c);
    return out;
}

int VisibleButtons(HWND w) { return static_cast<int>(Children(w, IsPushButton).size()); }

bool Centred(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // The layout centres in twips; half a pixel either way is rounding.
    return std::abs(r.left + r.right - sw) <= 1 && std::abs(r.top + r.bottom - sh) <= 1;
}

struct TopWindows {
    DWORD pid;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectTop(HWND w, LPARAM lp) {
    auto* t = reinterpret_cast<TopWindows*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == t->pid && IsWindowVisible(w)) t->windows.push_back(w);
    return TRUE;
}

std::vector<HWND> VisibleTopWindows(DWORD pid) {
    TopWindows t{pid, {}};
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&t));
    return t.windows;
}

enum class Kind { Reference, Launcher, Editor };

Kind KindOf(const std::string& s) {
    if (s == "launcher") return Kind::Launcher;
    if (s == "editor") return Kind::Editor;
    if (s == "reference") return Kind::Reference;
    throw std::runtime_error("unknown --kind=" + s);
}

struct Readiness {
    bool ready = false;
    HWND main = nullptr;     // the launcher's window, the editor's settings window
    HWND preview = nullptr;  // the editor's preview
    std::string problem;     // a message box came up instead
};

Readiness Check(Kind kind, DWORD pid, int buttons) {
    Readiness r;
    const std::vector<HWND> tops = VisibleTopWindows(pid);
    for (HWND w : tops) {
        if (ClassOf(w) == "#32770") {
            HWND text = GetDlgItem(w, 65535);
            r.problem = "message box \"" + TextOf(w) + "\": " + (text ? TextOf(text) : "");
            return r;
        }
    }
    switch (kind) {
    case Kind::Reference:
        if (!tops.empty()) r.ready = true, r.main = tops[0];
        break;
    case Kind::Launcher:
        for (HWND w : tops)
            if (VisibleButtons(w) == buttons && Centred(w)) r.ready = true, r.main = w;
        break;
    case Kind::Editor:
        if (tops.size() < 2) break;
        for (HWND w : tops) {
            if (!r.preview && VisibleButtons(w) == buttons && Centred(w)) r.preview = w;
            else if (!r.main) r.main = w;
        }
        r.ready = r.preview && r.main;
        break;
    }
    return r;
}

// A program started suspended inside a job that kills it when the job closes.
class Child {
public:
    Child(const std::string& exe, const std::string& args, const std::string& dir) {
        job_ = CreateJobObjectA(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);

        std::string cmd = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        start_ = Now();
        if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                            nullptr, dir.c_str(), &si, &pi))
            throw std::runtime_error("cannot start " + exe + ", error " +
                                     std::to_string(GetLastError()));
        process_ = pi.hProcess;
        pid_ = pi.dwProcessId;
        AssignProcessToJobObject(job_, process_);
        const bench::StampAreaName name(pid_);
        section_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(bench::StampArea), name.c_str());
        if (section_)
            stamps_ = static_cast<bench::StampArea*>(
                MapViewOfFile(section_, FILE_MAP_WRITE, 0, 0, sizeof(bench::StampArea)));
        ResumeThread(pi.hThread);
        CloseHandle(pi.hThread);
    }
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    DWORD Pid() const { return pid_; }
    HANDLE Process() const { return process_; }
    LONGLONG Start() const { return start_; }
    bool Exited() const { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }

    // What the program marked: "@name=ms" for a moment, in ms from the start;
    // "name=ms/calls" for the time spent in the calls of that name.
    std::string StampText() const {
        std::string out;
        if (!stamps_) return out;
        const LONG count = stamps_->count;
        const LONG n = std::min<LONG>(count, bench::kMaxStamps);
        for (LONG i = 0; i < n; ++i) {
            const bench::Stamp& s = stamps_->stamps[i];
            char buf[96];
            if (s.calls == 0)
                std::snprintf(buf, sizeof buf, "\t@%s=%.3f", s.name, Ms(s.qpc - start_));
            else
                std::snprintf(buf, sizeof buf, "\t%s=%.3f/%ld", s.name, Ms(s.ticks), s.calls);
            out += buf;
        }
        return out;
    }

    // The totals so far, to take differences around one step.
    std::map<std::string, std::pair<LONGLONG, LONG>> Totals() const {
        std::map<std::string, std::pair<LONGLONG, LONG>> out;
        if (!stamps_) return out;
        const LONG count = stamps_->count;
        const LONG n = std::min<LONG>(count, bench::kMaxStamps);
        for (LONG i = 0; i < n; ++i) {
            const bench::Stamp& s = stamps_->stamps[i];
            if (s.calls > 0) out[s.name] = {s.ticks, s.calls};
        }
        return out;
    }

    void Kill() {
        if (job_) {
            TerminateJobObject(job_, 1);
            WaitForSingleObject(process_, 10000);
            CloseHandle(job_);
            job_ = nullptr;
        }
        if (stamps_) UnmapViewOfFile(stamps_), stamps_ = nullptr;
        if (section_) CloseHandle(section_), section_ = nullptr;
        if (process_) CloseHandle(process_), process_ = nullptr;
    }

private:
    HANDLE job_ = nullptr, process_ = nullptr, section_ = nullptr;
    bench::StampArea* stamps_ = nullptr;
    DWORD pid_ = 0;
    LONGLONG start_ = 0;
};

// Polls until the program is ready; the time is taken by the poll that saw it.
Readiness WaitReady(const Child& c, Kind kind, int buttons, int pollMs, double& ms) {
    const DWORD deadline = GetTickCount() + 20000;
    for (;;) {
        Readiness r = Check(kind, c.Pid(), buttons);
        const LONGLONG t = Now();
        if (r.ready) {
            ms = Ms(t - c.Start());
            return r;
        }
        if (!r.problem.empty()) throw std::runtime_error(r.problem);
        if (c.Exited()) throw std::runtime_error("the program ended before it was ready");
        if (GetTickCount() > deadline) throw std::runtime_error("not ready after 20 s");
        Sleep(pollMs);
    }
}

SIZE_T PeakWorkingSet(HANDLE process) {
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    if (!GetProcessMemoryInfo(process, &pmc, sizeof pmc)) return 0;
    return pmc.PeakWorkingSetSize;
}

void RunOnce(const char* label, const char* who, int run, Kind kind, const std::string& exe,
             const std::string& args, const std::string& dir, int buttons, int settleMs, int pollMs) {
    Child c(exe, args, dir);
    double ms = 0;
    WaitReady(c, kind, buttons, pollMs, ms);
    WaitForInputIdle(c.Process(), 5000);
    Sleep(settleMs);
    const SIZE_T peak = PeakWorkingSet(c.Process());
    const std::string stamps = c.StampText();
    c.Kill();
    if (run >= 0)
        std::printf("startup\t%s\t%s\t%d\t%.3f\t%lu%s\n", label, who, run, ms,
                    static_cast<unsigned long>(peak / 1024), stamps.c_str());
    std::fflush(stdout);
}

int Startup(const Args& a) {
    const std::string label = Need(a, "label");
    const Kind kind = KindOf(Need(a, "kind"));
    const std::string exe = WindowsPath(Need(a, "exe"));
    const std::string dir = WindowsPath(Need(a, "dir"));
    const std::string reference = WindowsPath(Need(a, "reference"));
    const int buttons = IntArg(a, "buttons", 1);
    const int runs = IntArg(a, "runs", 10);
    const int settle = IntArg(a, "settle", 300);
    const int poll = IntArg(a, "poll", 1);
    const auto given = a.find("args");
    const std::string args = given == a.end() ? "" : given->second;
    const auto floorGiven = a.find("floor");
    const std::string floor = floorGiven == a.end() ? "" : WindowsPath(floorGiven->second);
    const auto floorArgs = a.find("floor-args");
    // Run -1 is the warm-up round: files into the cache, DLLs mapped once.
    for (int run = -1; run < runs; ++run) {
        RunOnce(label.c_str(), "reference", run, Kind::Reference, reference, "", dir, 0, settle, poll);
        RunOnce(label.c_str(), "program", run, kind, exe, args, dir, buttons, settle, poll);
        if (!floor.empty())
            RunOnce(label.c_str(), "floor", run, kind, floor,
                    floorArgs == a.end() ? "" : floorArgs->second, dir, buttons, settle, poll);
    }
    return 0;
}

// One program started from --exe, --args and --dir and left ready and idle, for
// measurements taken one after another at a person's pace.
class Session {
public:
    Session(const Args& a, Kind kind, int buttons)
        : child_(WindowsPath(Need(a, "exe")), a.count("args") ? a.at("args") : "", WindowsPath(Need(a, "dir"))) {
        double ms = 0;
        windows_ = WaitReady(child_, kind, buttons, 1, ms);
        WaitForInputIdle(child_.Process(), 5000);
    }
    // Waits until what the last step left (X events, repaints) is done.
    void Rest(int pauseMs) {
        Sleep(pauseMs);
        WaitForInputIdle(child_.Process(), 1000);
    }
    Child& Program() { return child_; }
    const Readiness& Windows() const { return windows_; }

private:
    Child child_;
    Readiness windows_;
};

// What an instrumented program spent on each call between two readings of its
// totals, as "\tCALL=MS/CALLS" fields.
template <typename Totals>
std::string Spent(const Totals& before, const Totals& after) {
    std::string spent;
    for (const auto& [name, total] : after) {
        const auto was = before.find(name);
        const LONGLONG ticks = total.first - (was == before.end() ? 0 : was->second.first);
        const LONG calls = total.second - (was == before.end() ? 0 : was->second.second);
        if (calls == 0) continue;
        char buf[96];
        std::snprintf(buf, sizeof buf, "\t%s=%.3f/%ld", name.c_str(), Ms(ticks), calls);
        spent += buf;
    }
    return spent;
}

bool IsHScroll(HWND w) {
    return lstrcmpiA(ClassOf(w).c_str(), "ScrollBar") == 0 &&
           (GetWindowLongA(w, GWL_STYLE) & SBS_VERT) == 0;
}

int ScrollSteps(const Args& a) {
    const std::string label = Need(a, "label");
    const int buttons = IntArg(a, "buttons", 20);
    const int steps = IntArg(a, "steps", 200);
    const int pause = IntArg(a, "pause", 30);

    Session session(a, Kind::Editor, buttons);
    Child& c = session.Program();
    const Readiness& r = session.Windows();

    // The settings window's scroll bars, top to bottom: the number of buttons, the gap.
    std::vector<HWND> bars = Children(r.main, IsHScroll);
    std::sort(bars.begin(), bars.end(), [](HWND x, HWND y) {
        RECT a, b;
        GetWindowRect(x, &a);
        GetWindowRect(y, &b);
        return a.top < b.top;
    });
    if (bars.size() < 2) throw std::runtime_error("the settings window has no two scroll bars");

    struct Bar {
        const char* name;
        HWND hwnd;
    } const plan[] = {{"count", bars[0]}, {"gap", bars[1]}};
    for (const Bar& bar : plan) {
        // The pointer rests on the scroll bar's left arrow, where a person clicks
        // to step it, not over the preview, whose buttons would light up under it.
        RECT arrow{};
        GetWindowRect(bar.hwnd, &arrow);
        SetCursorPos(arrow.left + (arrow.bottom - arrow.top) / 2, (arrow.top + arrow.bottom) / 2);
        for (int i = 0; i < steps; ++i) {
            // Down first: the count starts at its maximum.
            const WORD code = (i % 2 == 0) ? SB_LINELEFT : SB_LINERIGHT;
            session.Rest(pause);
            const auto before = c.Totals();
            const LONGLONG t0 = Now();
            SendMessageA(r.main, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar.hwnd));
            const LONGLONG t1 = Now();
            RedrawWindow(r.preview, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            const LONGLONG t2 = Now();
            SendMessageA(r.main, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                         reinterpret_cast<LPARAM>(bar.hwnd));
            const int shown = VisibleButtons(r.preview);
            const int expected = (bar.name[0] == 'c' && code == SB_LINELEFT) ? buttons - 1 : buttons;
            if (shown != expected)
                throw std::runtime_error(std::string(bar.name) + " step " + std::to_string(i) +
                                         ": the preview shows " + std::to_string(shown) +
                                         " buttons, not " + std::to_string(expected));
            const std::string spent = Spent(before, c.Totals());
            std::printf("scroll\t%s\t%s\t%d\t%d\t%.3f\t%.3f%s\n", label.c_str(), bar.name, i, shown,
                        Ms(t1 - t0), Ms(t2 - t0), spent.c_str());
        }
    }
    std::fflush(stdout);
    return 0;
}

// The visible push button nearest the top: a menu's first button.
HWND FirstButton(HWND window) {
    HWND first = nullptr;
    LONG top = LONG_MAX;
    for (HWND b : Children(window, IsPushButton)) {
        RECT r;
        GetWindowRect(b, &r);
        if (r.top < top) top = r.top, first = b;
    }
    return first;
}

int Switches(const Args& a) {
    const std::string label = Need(a, "label");
    const int buttons = IntArg(a, "buttons", 20);
    const int subButtons = IntArg(a, "sub-buttons", buttons - 1);
    const int steps = IntArg(a, "steps", 40);
    const int pause = IntArg(a, "pause", 30);

    Session session(a, Kind::Launcher, buttons);
    Child& c = session.Program();
    const Readiness& r = session.Windows();
    for (int i = 0; i < steps; ++i) {
        session.Rest(pause);
        HWND first = FirstButton(r.main);
        if (!first) throw std::runtime_error("switch " + std::to_string(i) + ": no first button");
        RECT at;
        GetWindowRect(first, &at);
        SetCursorPos((at.left + at.right) / 2, (at.top + at.bottom) / 2);
        const auto before = c.Totals();
        const LONGLONG t0 = Now();
        SendMessageA(r.main, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(first), BN_CLICKED),
                     reinterpret_cast<LPARAM>(first));
        const LONGLONG t1 = Now();
        RedrawWindow(r.main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const LONGLONG t2 = Now();
        const int shown = static_cast<int>(Children(r.main, IsPushButton).size());
        const int expected = i % 2 == 0 ? subButtons : buttons;
        if (shown != expected)
            throw std::runtime_error("switch " + std::to_string(i) + ": the window shows " +
                                     std::to_string(shown) + " buttons, not " + std::to_string(expected));
        const std::string spent = Spent(before, c.Totals());
        std::printf("switch\t%s\t%s\t%d\t%d\t%.3f\t%.3f%s\n", label.c_str(), i % 2 == 0 ? "sub" : "back", i,
                    shown, Ms(t1 - t0), Ms(t2 - t0), spent.c_str());
    }
    std::fflush(stdout);
    return 0;
}

int Repaints(const Args& a) {
    const std::string label = Need(a, "label");
    const int buttons = IntArg(a, "buttons", 20);
    const int times = IntArg(a, "times", 100);
    const int pause = IntArg(a, "pause", 30);

    Session session(a, Kind::Editor, buttons);
    for (int i = 0; i < times; ++i) {
        session.Rest(pause);
        const LONGLONG t0 = Now();
        RedrawWindow(session.Windows().preview, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        std::printf("repaint\t%s\t%d\t%.3f\n", label.c_str(), i, Ms(Now() - t0));
    }
    std::fflush(stdout);
    return 0;
}

int Shown(const Args& a) {
    const std::string label = Need(a, "label");
    const Kind kind = KindOf(Need(a, "kind"));
    const std::string marker = WindowsPath(Need(a, "marker"));
    Child c(WindowsPath(Need(a, "exe")), a.count("args") ? a.at("args") : "", WindowsPath(Need(a, "dir")));
    double ms = 0;
    WaitReady(c, kind, IntArg(a, "buttons", 1), 1, ms);
    GetFileAttributesA(marker.c_str());
    Sleep(static_cast<DWORD>(IntArg(a, "after", 1500)));
    c.Kill();
    std::printf("shown\t%s\t%.3f\n", label.c_str(), ms);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Start Wine's desktop from here, so it never joins a job of a program under test.
    GetDesktopWindow();
    timeBeginPeriod(1);
    try {
        if (argc < 2) throw std::runtime_error("usage: bench_driver startup|scroll|switch|repaint|shown --key=value...");
        const std::string mode = argv[1];
        const Args a = ParseArgs(argc, argv, 2);
        if (mode == "startup") return Startup(a);
        if (mode == "scroll") return ScrollSteps(a);
        if (mode == "repaint") return Repaints(a);
        if (mode == "switch") return Switches(a);
        if (mode == "shown") return Shown(a);
        throw std::runtime_error("unknown mode " + mode);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_driver: %s\n", e.what());
        return 1;
    }
}
