/*
 * Drives Windows programs from the outside for tests: starts them in a job, finds their windows by
 * process id, sends clicks and keys, and reads back text, pixels and files. The waits for a state
 * go through WaitUntil, which polls a condition against a deadline; WaitIdle adds the check that a
 * window's thread has worked off its queue. NextEvent combines the window search, the box reader
 * and the exit check into one answer. A Scratch folder is emptied by its destructor, so a Process
 * running from it has to be declared after it and so end first.
 */
#include "tests/wine/harness.h"

#include "menu/text_encoding.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace harness {

namespace {

constexpr int kMessageTextId = 65535;

// Paths and texts are UTF-8 here and UTF-16 in every call, as in the programs.
std::wstring W(const std::string& utf8) {
    // Copied unit by unit: wchar_t is 16 bits on Windows, so surrogate pairs pass through
    // unchanged.
    const std::u16string u = lorv::Utf16FromUtf8(utf8);
    return std::wstring(u.begin(), u.end());
}
// n counts UTF-16 units, not characters, and the text needs no terminator.
std::string U8(const wchar_t* text, size_t n) { return lorv::Utf8FromUtf16(std::u16string(text, text + n)); }

std::string LastError(const std::string& what) {
    return what + " failed, error " + std::to_string(GetLastError());
}

// Ignores case, as Windows does when it matches window class names.
bool SameText(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

// Empties a folder and, unless keepSelf, removes it, by "\\?\" paths, as a
// test's tree may go deeper than 260 characters. Retries for a moment: a
// process that has just ended may still hold its image file.
void RemoveTree(const std::string& dir, bool keepSelf) {
    // The prefix is added once; the recursive calls below already carry it. Such paths are taken
    // literally, so dir must be absolute and use backslashes: Z:\tmp\a becomes \\?\Z:\tmp\a.
    if (dir.compare(0, 4, "\\\\?\\") != 0) return RemoveTree("\\\\?\\" + dir, keepSelf);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(W(dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = U8(fd.cFileName, wcslen(fd.cFileName));
            // Following these two would recurse into the folder itself or climb out to its parent.
            if (name == "." || name == "..") continue;
            const std::string path = dir + "\\" + name;
            // A link to a folder is removed itself, never followed: what it leads
            // to is not the test's.
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                RemoveDirectoryW(W(path).c_str());
            } else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path, false);
            } else {
                // DeleteFileW refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesW(W(path).c_str(), FILE_ATTRIBUTE_NORMAL);
                WaitUntil([&] { return DeleteFileW(W(path).c_str()) != 0; }, 3000);
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    // The search handle is closed by now, as an open one could keep the folder in place. A file
    // that would not go leaves the folder non-empty; this then gives up after 3 seconds without an
    // error.
    if (!keepSelf) WaitUntil([&] { return RemoveDirectoryW(W(dir).c_str()) != 0; }, 3000);
}

// #32770 is the system's class for dialogs, so a common dialog counts as a box as much as a
// message box does.
bool IsBox(HWND w) { return ClassName(w) == "#32770"; }
bool IsTipOrMenu(HWND w) {
    const std::string cls = ClassName(w);
    return cls == "#32768" || SameText(cls, "tooltips_class32");
}

// Carries the process id into CollectTop and the matching windows back out, through the LPARAM.
struct Windows {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND w, LPARAM lp) {
    auto* ws = reinterpret_cast<Windows*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    // A tip under a resting pointer and a pop-up menu are no window of the program's own.
    if (pid == ws->pid && IsWindowVisible(w) && !IsTipOrMenu(w)) ws->found.push_back(w);
    return TRUE;
}

// Takes a snapshot of a dialog from its direct, visible children. The text stays as Box starts it
// when the dialog has no control with the message id.
Box ReadBox(HWND w) {
    Box b;
    b.hwnd = w;
    b.title = WindowText(w);
    if (HWND text = GetDlgItem(w, kMessageTextId)) b.text = WindowText(text);
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        const std::string cls = ClassName(c);
        const LONG style = GetWindowLongA(c, GWL_STYLE);
        if (SameText(cls, "Button")) b.buttonIds.push_back(GetDlgCtrlID(c));
        // The static type is a number within the mask, not a set of flags, so it is compared
        // whole: SS_RIGHT is 2 and SS_ICON is 3, and a plain bit test would take right-aligned
        // text for an icon.
        if (SameText(cls, "Static") && (style & SS_TYPEMASK) == SS_ICON &&
            SendMessageA(c, STM_GETICON, 0, 0) != 0)
            b.icon = true;
    }
    // Sorted so that a test can compare ids whatever order the buttons were created in: 2, 1 reads
    // as 1, 2.
    std::sort(b.buttonIds.begin(), b.buttonIds.end());
    return b;
}

// A local static is built on first use, so the path can be set from another file's static
// initialiser too.
std::string& Launcher() {
    static std::string path;
    return path;
}

}  // namespace

std::vector<HWND> VisibleTopWindows(DWORD pid) {
    Windows ws{pid, {}};
    // EnumWindows calls back before it returns, so a pointer to a local is valid throughout.
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&ws));
    return ws.found;
}

// Fills box from the first visible dialog of the process and leaves it untouched on a timeout.
bool WaitBox(const Process& p, Box* box, DWORD timeoutMs) {
    return WaitUntil([&] {
        for (HWND w : VisibleTopWindows(p.Id())) {
            if (!IsBox(w)) continue;
            *box = ReadBox(w);
            return true;
        }
        return false;
    }, timeoutMs);
}

// Pop-up menus and tips, which VisibleTopWindows leaves out.
namespace {
struct FindOfClass {
    DWORD pid;
    const char* cls;
    HWND found;
};
BOOL CALLBACK MatchClass(HWND w, LPARAM lp) {
    auto* f = reinterpret_cast<FindOfClass*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != f->pid || !IsWindowVisible(w) || !SameText(ClassName(w), f->cls)) return TRUE;
    f->found = w;
    // FALSE ends the enumeration at the first match; found stays null when there is none.
    return FALSE;
}
}  // namespace

HWND VisibleOfClass(DWORD pid, const char* cls) {
    FindOfClass f{pid, cls, nullptr};
    EnumWindows(MatchClass, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

HWND WaitPopupMenu(const Process& p, DWORD timeoutMs) {
    HWND menu = nullptr;
    // Each poll overwrites menu, so after a timeout it holds the null of the last look.
    WaitUntil([&] { return (menu = VisibleOfClass(p.Id(), "#32768")) != nullptr; }, timeoutMs);
    return menu;
}

// The pop-up window vanishing is not enough: its thread may still be in menu mode and take the
// next key as a menu key. So no thread with a visible top window may be in a menu mode, and then
// the last window listed must go idle. With no top window left, the menu counts as closed.
bool WaitMenuClosed(const Process& p, DWORD timeoutMs) {
    HWND top = nullptr;
    return WaitUntil([&] {
        if (VisibleOfClass(p.Id(), "#32768")) return false;
        for (HWND w : VisibleTopWindows(p.Id())) {
            GUITHREADINFO gti{};
            gti.cbSize = sizeof gti;
            if (GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &gti) &&
                (gti.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)))
                return false;
            top = w;
        }
        return !top || WaitIdle(top, timeoutMs);
    }, timeoutMs);
}

bool WaitTip(const Process& p, std::string* text, DWORD timeoutMs) {
    return WaitUntil([&] {
        HWND tip = VisibleOfClass(p.Id(), "tooltips_class32");
        if (!tip) return false;
        *text = EditText(tip);  // a tip answers WM_GETTEXT with the text it shows
        // A tip can be visible before it has its text, so an empty one is polled again.
        return !text->empty();
    }, timeoutMs);
}

const std::string& LauncherExe() { return Launcher(); }
void SetLauncherExe(const std::string& path) { Launcher() = WindowsPath(path); }

// Wine maps drive Z: to the Unix root by default, so /tmp/a/b becomes Z:\tmp\a\b. A path without a
// leading slash comes back unchanged, which makes a second conversion harmless.
std::string WindowsPath(const std::string& path) {
    if (path.empty() || path[0] != '/') return path;
    std::string out = "Z:" + path;
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

// The folder of the running test program, without a trailing backslash: C:\t\tests.exe gives C:\t.
std::string ProgramFolder() {
    wchar_t buf[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
    const std::string p = U8(buf, n);
    return p.substr(0, p.find_last_of("\\/"));
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable and an empty one look the same to the caller.
    return v ? v : "";
}

// The condition is tested before the clock, so a timeout of 0 still gives one look. The unsigned
// subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. The time done()
// itself takes is not cut short.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(50);
    }
}

bool WaitIdle(HWND w, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    // One budget is shared by all the steps: of 5000 ms with 1200 spent, 3800 are left. An
    // overspent budget gives 1, as the unsigned difference would otherwise wrap to a huge wait.
    const auto left = [&] {
        const DWORD spent = GetTickCount() - start;
        return spent < timeoutMs ? timeoutMs - spent : 1;
    };
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid)) {
        // The result is not checked; the messages and the paint below decide.
        WaitForInputIdle(process, left());
        CloseHandle(process);
    }
    DWORD_PTR result = 0;
    // WM_NULL does nothing, so an answer shows just that the thread is taking messages again.
    if (!SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, left(), &result)) return false;
    // WaitForInputIdle waits only for the first idle after start-up, and a sent
    // message is taken before the posted messages, keys and clicks still queued.
    // WM_PAINT comes only when none of them is left: a pixel made invalid is
    // valid again once the queue has run dry.
    HWND top = GetAncestor(w, GA_ROOT);
    if (!top || !IsWindowVisible(top)) return true;  // a hidden window is never painted
    RECT pixel{0, 0, 1, 1};
    InvalidateRect(top, &pixel, FALSE);
    for (;;) {
        // Polled closely: every wait for a state ends in one of these.
        while (GetUpdateRect(top, nullptr, FALSE) && IsWindowVisible(top)) {
            if (GetTickCount() - start >= timeoutMs) return false;
            Sleep(2);
        }
        // A handler that holds the window's paint validates the pixel (and hides
        // the window from IsWindowVisible) while it runs, and a wait inside it (a
        // sound's start) may take a sent message: idle is a message taken with
        // nothing left to paint.
        if (!SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, left(), &result)) return false;
        // A pixel that is invalid again means something asked for a paint meanwhile, so the loop
        // goes round once more within the same budget.
        if (!IsWindowVisible(top) || !GetUpdateRect(top, nullptr, FALSE)) return true;
    }
}

// The condition must hold before and after the queue runs dry, since a message still queued may
// undo a state that was only passing through. The idle wait gets what is left of the timeout, or
// at least 1 ms.
bool WaitSettled(HWND w, const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    return WaitUntil([&] {
        if (!done()) return false;
        const DWORD spent = GetTickCount() - start;
        return WaitIdle(w, spent < timeoutMs ? timeoutMs - spent : 1) && done();
    }, timeoutMs);
}

// --- Scratch

std::string FreshDir(const std::string& stem) {
    // Creating the folder is itself the test for a free name, so two callers cannot both get the
    // same one. A name already taken moves on to the next number; another error, such as a missing
    // parent, throws at once.
    for (int n = 1;; ++n) {
        const std::string dir = stem + "-" + std::to_string(n);
        if (CreateDirectoryW(W(dir).c_str(), nullptr)) return dir;
        if (GetLastError() != ERROR_ALREADY_EXISTS || n >= 100000)
            throw std::runtime_error(LastError("mkdir " + dir));
    }
}

Scratch::Scratch() {
    // Computed once per process; process id and tick count keep runs apart, and FreshDir's number
    // keeps the folders of one run apart.
    static const std::string stem =
        "Z:\\tmp\\lorv-wine-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
    dir_ = FreshDir(stem);
}

// Deletes what is on the drive at once, and again when the Scratch goes, keeping the root itself.
// Pass only a drive whose contents may be lost.
Scratch Scratch::AtRoot(const std::string& drive) {
    Scratch s(drive, true);
    RemoveTree(drive, true);
    return s;
}

Scratch::Scratch(Scratch&& o) noexcept : dir_(std::move(o.dir_)), keepRoot_(o.keepRoot_) {
    // A moved-from string may still hold its text. The empty path tells the destructor that the
    // folder now belongs to the other object.
    o.dir_.clear();
}

Scratch::~Scratch() {
    if (!dir_.empty()) RemoveTree(dir_, keepRoot_);
}

// Makes one level: the parent must exist, and a folder already there throws.
void Scratch::MakeDir(const std::string& rel) const {
    if (!CreateDirectoryW(W(Path(rel)).c_str(), nullptr)) throw std::runtime_error(LastError("mkdir " + rel));
}

// Replaces an existing file and writes the bytes as they are, with no change of line ends. A short
// write throws as a failed one does.
void Scratch::Write(const std::string& rel, const std::string& bytes) const {
    const std::string p = Path(rel);
    HANDLE h = CreateFileW(W(p).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error(LastError("create " + p));
    DWORD written = 0;
    const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    if (!ok || written != bytes.size()) throw std::runtime_error(LastError("write " + p));
}

void Scratch::WriteBmp(const std::string& rel, int width, int height, COLORREF colour) const {
    WriteBmp(rel, width, height, [colour](int, int) { return colour; });
}

void Scratch::WriteBmp(const std::string& rel, int width, int height,
                       const std::function<COLORREF(int x, int y)>& pixel) const {
    Write(rel, BmpBytes(width, height, pixel));
}

std::string BmpBytes(int width, int height, const std::function<COLORREF(int x, int y)>& pixel) {
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, (15 + 3) & ~3 = 16.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof ih;
    ih.biWidth = width;
    ih.biHeight = height;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biCompression = BI_RGB;
    ih.biSizeImage = stride * height;
    fh.bfType = 0x4D42;  // "BM"
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    std::string bytes(reinterpret_cast<const char*>(&fh), sizeof fh);
    bytes.append(reinterpret_cast<const char*>(&ih), sizeof ih);
    // Bottom-up: the file's first row is the picture's last.
    for (int y = height - 1; y >= 0; --y) {
        // Starting from zeros leaves the padding bytes at 0, so equal pictures give equal bytes.
        std::string row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            // The file stores blue, green, red, while a COLORREF has red in its lowest byte.
            row[x * 3] = static_cast<char>(GetBValue(c));
            row[x * 3 + 1] = static_cast<char>(GetGValue(c));
            row[x * 3 + 2] = static_cast<char>(GetRValue(c));
        }
        bytes += row;
    }
    return bytes;
}

// Overwrites a file already there and returns the full path of the copy.
std::string Scratch::CopyIn(const std::string& from, const std::string& rel) const {
    const std::string to = Path(rel);
    if (!CopyFileW(W(from).c_str(), W(to).c_str(), FALSE)) throw std::runtime_error(LastError("copy " + from));
    return to;
}

bool PutOnClipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    const std::wstring wide = W(text);
    // One more unit for the terminator that CF_UNICODETEXT requires: "ab" takes (2 + 1) * 2 = 6
    // bytes.
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(h), wide.c_str(), bytes);
    GlobalUnlock(h);
    // Once this succeeds the system owns the block, so it must not be freed here.
    const bool ok = SetClipboardData(CF_UNICODETEXT, h) != nullptr;
    CloseClipboard();
    return ok;
}

// Returns bare names, without the folder, in the order the file system gives them. The wildcard
// belongs in the last part of the path; no match gives an empty list.
std::vector<std::string> Matching(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(W(pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = U8(fd.cFileName, wcslen(fd.cFileName));
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return names;
}

// A file that cannot be opened reads as "", just like an empty one; WaitRecord relies on this to
// keep polling. Sharing for writing allows a read while a program still has the file open to
// write.
std::string ReadFileText(const std::string& path) {
    HANDLE h = CreateFileW(W(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "";
    std::string out;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
    CloseHandle(h);
    return out;
}

// Lays the menu out as lines ending in CR LF: four for the menu, two blank, three per button, two
// blank. Two buttons make 4 + 2 + 6 + 2 = 14 lines.
std::string MenuText(const Menu& m) {
    std::string t;
    auto line = [&](const std::string& s) { t += s + "\r\n"; };
    line(m.caption);
    line(m.logo);
    line(m.gap);
    line(m.exit);
    line("");
    line("");
    for (const Button& b : m.buttons) {
        line(b.caption);
        line(b.link);
        line(b.height);
    }
    line("");
    line("");
    return t;
}

// --- Process

Process::Process(const std::string& exe, const std::string& args, const std::string& dir) {
    job_ = CreateJobObjectA(nullptr, nullptr);
    if (!job_) throw std::runtime_error(LastError("CreateJobObject"));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // The programs in the job end when its last handle closes, so nothing is left running even if
    // the test process dies without its destructors.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    // The quotes keep a path with spaces one argument. The string is a local buffer because
    // CreateProcessW may write into its command line.
    std::wstring cmd = W("\"" + exe + "\"" + (args.empty() ? "" : " " + args));
    const std::wstring wideDir = W(dir);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Started suspended so that it joins the job before its first instruction; a child it started
    // earlier would be outside the job.
    if (!CreateProcessW(W(exe).c_str(), &cmd[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        dir.empty() ? nullptr : wideDir.c_str(), &si, &pi)) {
        CloseHandle(job_);
        throw std::runtime_error(LastError("CreateProcess " + exe));
    }
    AssignProcessToJobObject(job_, pi.hProcess);
    ResumeThread(pi.hThread);
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
}

Process::~Process() {
    // Comes first, as it needs both handles still open.
    Kill();
    CloseHandle(process_);
    CloseHandle(job_);
}

bool Process::Running() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

// With a timeout of 0 this is a single look, as NextEvent uses it. On a timeout code is left
// alone, and it may be null when the caller does not care.
bool Process::WaitExit(DWORD* code, DWORD timeoutMs) const {
    if (!WaitUntil([&] { return !Running(); }, timeoutMs)) return false;
    DWORD c = 0;
    GetExitCodeProcess(process_, &c);
    if (code) *code = c;
    return true;
}

// Ends the program and whatever it started that is in the job. Termination is not finished when
// the call returns, so this waits for the process and then for the job's count to reach 0; until
// then their files may still be held.
void Process::Kill() {
    TerminateJobObject(job_, 1);
    WaitForSingleObject(process_, 5000);
    WaitUntil([&] {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
        if (!QueryInformationJobObject(job_, JobObjectBasicAccountingInformation, &info, sizeof info,
                                       nullptr))
            return true;
        return info.ActiveProcesses == 0;
    }, 5000);
}

// --- Windows

std::string WindowText(HWND w) {
    // For another process's window this reads the caption the system keeps, without sending a
    // message, so a hung program cannot block it. EditText asks the control itself.
    const int n = GetWindowTextLengthW(w);
    std::wstring s(n + 1, L'\0');
    const int got = GetWindowTextW(w, &s[0], n + 1);
    return U8(s.data(), got > 0 ? got : 0);
}

void SetControlText(HWND control, const std::string& text) {
    // Sent, not posted: the system carries the text across to the other process, and the temporary
    // string lives until the call returns.
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(W(text).c_str()));
}

// Posted, so this returns before the characters are taken; wait for idle before reading the
// result. A character outside the basic plane goes as two messages.
void TypeChars(HWND control, const std::string& text) {
    for (wchar_t u : W(text)) PostMessageW(control, WM_CHAR, u, 1);
}

std::string EditText(HWND edit) {
    const LRESULT n = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    std::wstring s(static_cast<size_t>(n > 0 ? n : 0) + 1, L'\0');
    // The returned count is used, not the announced length, which may be larger than the text or
    // out of date.
    const LRESULT got = SendMessageW(edit, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(&s[0]));
    return U8(s.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

std::string ClassName(HWND w) {
    char buf[256];
    const int n = GetClassNameA(w, buf, sizeof buf);
    return std::string(buf, n > 0 ? n : 0);
}

bool Press(const Box& box, int id) {
    HWND button = GetDlgItem(box.hwnd, id);
    if (!button) return false;
    // Posted, as a sent click would hold the test until the button's handler returned, and that
    // handler may open another box.
    PostMessageA(button, BM_CLICK, 0, 0);
    return WaitUntil([&] { return !IsWindow(box.hwnd) || !IsWindowVisible(box.hwnd); });
}

const char* Name(Seen s) {
    switch (s) {
    case Seen::Box: return "a message box";
    case Seen::Window: return "a window";
    case Seen::Exit: return "the process ending";
    case Seen::Timeout: return "nothing";
    }
    return "?";
}

// Reports the first thing to happen, with a fixed preference: a box, then a window other than
// shown, then the exit. Windows come before the exit check, so an exit is reported when none was
// found in that look.
Event NextEvent(const Process& p, DWORD timeoutMs, HWND shown) {
    Event e;
    WaitUntil([&] {
        HWND window = nullptr;
        for (HWND w : VisibleTopWindows(p.Id())) {
            if (IsBox(w)) {
                e.seen = Seen::Box;
                e.box = ReadBox(w);
                return true;
            }
            // Remembered rather than returned, as a box later in the list takes precedence.
            if (!window && w != shown) window = w;
        }
        if (window) {
            e.seen = Seen::Window;
            e.window = window;
            return true;
        }
        if (p.WaitExit(&e.exitCode, 0)) {
            e.seen = Seen::Exit;
            return true;
        }
        return false;
    }, timeoutMs);
    return e;
}

RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

RECT ClientRectOnScreen(HWND w) {
    RECT r{};
    GetClientRect(w, &r);
    POINT o{0, 0};
    ClientToScreen(w, &o);
    // The client rectangle starts at 0, 0; moved by its origin on the screen, 300 x 200 at (104,
    // 130) becomes 104, 130, 404, 330.
    OffsetRect(&r, o.x, o.y);
    return r;
}

std::vector<Child> VisibleChildren(HWND parent) {
    const RECT client = ClientRectOnScreen(parent);
    std::vector<Child> out;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        Child ch;
        ch.hwnd = c;
        ch.cls = ClassName(c);
        ch.text = WindowText(c);
        ch.rect = WindowRect(c);
        // Relative to the parent's client area: a child at screen (120, 160) in a client area
        // starting at (100, 130) gets (20, 30).
        OffsetRect(&ch.rect, -client.left, -client.top);
        out.push_back(ch);
    }
    // Reading order, top to bottom and then left to right, so that tests can count on positions
    // whatever the order of creation.
    std::stable_sort(out.begin(), out.end(), [](const Child& a, const Child& b) {
        return a.rect.top != b.rect.top ? a.rect.top < b.rect.top : a.rect.left < b.rect.left;
    });
    return out;
}

std::vector<Child> VisibleButtons(HWND parent) {
    std::vector<Child> out;
    for (const Child& c : VisibleChildren(parent)) {
        // Check boxes, radio buttons and group boxes share the Button class; the type bits tell
        // them from push buttons.
        const LONG type = GetWindowLongA(c.hwnd, GWL_STYLE) & BS_TYPEMASK;
        if (SameText(c.cls, "Button") && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON))
            out.push_back(c);
    }
    return out;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO gti{};
    gti.cbSize = sizeof gti;
    // GetFocus sees just the caller's own input queue, so the focus is asked of the window's
    // thread. Null means no focus there, or a failed query.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gti)) return nullptr;
    return gti.hwndFocus;
}

void PressKey(HWND window, WORD vk) {
    HWND top = GetAncestor(window, GA_ROOT);
    if (GetForegroundWindow() != top) {
        const DWORD thread = GetWindowThreadProcessId(top, nullptr);
        // Windows limits who may change the foreground window; sharing the input state with the
        // target's thread for a moment lets the call through. SendInput goes to whatever is in the
        // foreground, so the key waits for the switch.
        AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
        SetForegroundWindow(top);
        AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
        WaitUntil([&] { return GetForegroundWindow() == top; });
    }
    // The arrows, Home and End are extended keys, not those of the number pad.
    const bool extended = vk == VK_UP || vk == VK_DOWN || vk == VK_HOME || vk == VK_END;
    INPUT in[2] = {};
    for (INPUT& i : in) {
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = extended ? KEYEVENTF_EXTENDEDKEY : 0;
    }
    // The first entry is the press and the second the release; sent in one call, no other input
    // gets between them.
    in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

bool HasModule(DWORD pid, const char* dll) {
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    if (snap == INVALID_HANDLE_VALUE) return false;
    MODULEENTRY32 m{};
    m.dwSize = sizeof m;
    bool found = false;
    // Compares the file name without its folder, ignoring case.
    for (BOOL more = Module32First(snap, &m); more && !found; more = Module32Next(snap, &m))
        found = lstrcmpiA(m.szModule, dll) == 0;
    CloseHandle(snap);
    return found;
}

bool Responds(HWND window) {
    DWORD_PTR result = 0;
    return !IsHungAppWindow(window) &&
           SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result) != 0;
}

COLORREF ScreenPixel(int x, int y) {
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(nullptr, dc);
    return c;
}

bool WaitEditor(const Process& p, EditorWindows* e) {
    return WaitUntil([&] {
        // Cleared on each poll, so a window that has since closed is not kept from an earlier
        // look.
        e->settings = e->preview = nullptr;
        for (HWND w : VisibleTopWindows(p.Id())) {
            if (IsBox(w)) return false;
            if (WindowText(w).find("Lorvane Programmer") != std::string::npos)
                e->settings = w;
            else
                e->preview = w;
        }
        // A disabled window means a modal one is up, and a preview without push buttons is still
        // being built.
        return e->settings && e->preview && IsWindowEnabled(e->settings) && IsWindowEnabled(e->preview) &&
               !VisibleButtons(e->preview).empty() && Responds(e->settings);
    });
}

namespace {

// The client area's pixels as the screen shows them, row by row.
std::vector<DWORD> ClientPixels(HWND w, int* width) {
    const RECT r = ClientRectOnScreen(w);
    const int cw = Width(r), ch = Height(r);
    *width = cw;
    // Clamped, so a collapsed client area gives an empty list and nothing is copied.
    std::vector<DWORD> out(static_cast<size_t>(std::max(cw, 0)) * std::max(ch, 0));
    if (out.empty()) return out;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    // The negative height makes the rows run top-down, so pixel (x, y) is at y * width + x, as
    // ShowsAsRepainted assumes.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), cw, -ch, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, cw, ch, screen, r.left, r.top, SRCCOPY);
    // GDI may batch its drawing; the flush makes sure the copy has reached the bits before they
    // are read.
    GdiFlush();
    std::memcpy(out.data(), bits, out.size() * sizeof(DWORD));
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return out;
}

// The pixels once two looks 100 ms apart agree.
std::vector<DWORD> SettledPixels(HWND w, int* width) {
    // Each look is compared with the one before it, not with the first. A window that keeps
    // changing gives its last look once the time is up.
    std::vector<DWORD> now = ClientPixels(w, width);
    WaitUntil([&] {
        Sleep(100);
        std::vector<DWORD> again = ClientPixels(w, width);
        const bool same = again == now;
        now = std::move(again);
        return same;
    });
    return now;
}

}  // namespace

std::string EditorExe() {
    const std::string exe = Env("LORV_LORVEDIT");
    if (exe.empty()) throw std::runtime_error("LORV_LORVEDIT does not name lorvedit.exe");
    return WindowsPath(exe);
}

bool ShowsAsRepainted(HWND w, std::string* why) {
    // Keep the pointer off the window, so no button lights up under it meanwhile.
    SetCursorPos(0, 0);
    int width = 0;
    const std::vector<DWORD> shown = SettledPixels(w, &width);
    // Invalidates the window with its children and paints before returning, so a difference
    // afterwards means the earlier picture was not what a full paint gives.
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<DWORD> repainted = SettledPixels(w, &width);
    if (shown.size() != repainted.size()) {
        *why = "the client area changed size";
        return false;
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        // Turns the index back into a position: with a width of 200, index 1234 is pixel (34, 6).
        if (shown[i] != repainted[i]) {
            *why = "first difference at client pixel (" + std::to_string(i % width) + ", " +
                   std::to_string(i / width) + ")";
            return false;
        }
    }
    return true;
}

bool WaitRecord(const std::string& folder, Record* out, DWORD timeoutMs) {
    std::string text;
    if (!WaitUntil([&] {
            text = ReadFileText(folder + "\\recorded.txt");
            return !text.empty();
        }, timeoutMs))
        return false;
    // The first line is the folder, the second the command line. For "C:\a", CR LF, "b.exe -x", CR
    // LF, eol is 4, next is 6 and the second line is 14 - 6 = 8 long. Without a first line end the
    // whole text is the folder and the command line is empty.
    const size_t eol = text.find("\r\n");
    out->directory = text.substr(0, eol);
    const size_t next = eol == std::string::npos ? text.size() : eol + 2;
    out->commandLine = text.substr(next, text.find("\r\n", next) - next);
    return true;
}

void SaveScreenShot(const RECT& r, const std::string& name) {
    const std::string folder = Env("LORV_SHOTS");
    // Pictures are saved just when LORV_SHOTS names a folder; a file that cannot be created is
    // passed over, so a picture never fails a test.
    if (folder.empty()) return;
    const int width = Width(r), height = Height(r);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    // Positive height, unlike in ClientPixels: the rows then lie bottom-up and padded as a BMP
    // file stores them, and can be written out as they are.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof(BITMAPINFOHEADER);
    fh.bfSize = fh.bfOffBits + stride * height;
    std::string bytes(reinterpret_cast<const char*>(&fh), sizeof fh);
    bytes.append(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
    bytes.append(static_cast<const char*>(bits), static_cast<size_t>(stride) * height);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    const std::string path = WindowsPath(folder) + "\\" + name + ".bmp";
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD wrote = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
    CloseHandle(h);
}

}  // namespace harness
