#pragma once
// Helpers for tests that run real Windows programs under Wine and read their
// windows back: scratch folders, fixture files, processes in a job object, and
// polling for windows, message boxes and exits. Every wait polls every 50 ms up
// to a timeout; nothing sleeps for a fixed time.
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace harness {

constexpr DWORD kTimeoutMs = 10000;

// The launcher under test, a Windows path; main sets it from --lorvane=PATH.
const std::string& LauncherExe();
void SetLauncherExe(const std::string& path);

// Paths are UTF-8; the helpers use the wide file functions.
// "/tmp/x" -> "Z:\tmp\x"; a path with a drive is kept as it is.
std::string WindowsPath(const std::string& path);
// The folder of the running test program, where recorder.exe is built.
std::string ProgramFolder();
// A variable of the environment wine-run.sh sets up; empty when absent.
std::string Env(const char* name);

// Polls 'done' every 50 ms until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = kTimeoutMs);

// The program has done what it was doing: the window's thread has answered a
// message sent to it, which it takes only once the handler it was in has
// returned, and has then taken every message, key and click queued before: a
// pixel of the window made invalid is painted again, which comes only once none
// is left. (WaitForInputIdle alone waits only for the first idle after start-up.)
bool WaitIdle(HWND w, DWORD timeoutMs = kTimeoutMs);
// After a click, a menu switch, a scroll step or a save: polls until 'done'
// holds, lets the program finish what it is doing and checks 'done' again, so
// the first sign of a change is never taken for the state it leads to.
bool WaitSettled(HWND w, const std::function<bool()>& done, DWORD timeoutMs = kTimeoutMs);

// Creates the first free folder among stem-1, stem-2, ... and returns its path.
// Runs in other Wine prefixes share Z:\tmp and the same small process ids, so
// a name may already be taken by another run.
std::string FreshDir(const std::string& stem);

// A folder of its own, removed with its content at the end. By default a new
// folder under Z:\tmp; AtRoot uses the root of a drive and only empties it.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    static Scratch AtRoot(const std::string& drive);  // "R:"
    Scratch(Scratch&& o) noexcept;

    // Windows path without a trailing backslash ("R:" at a root).
    const std::string& Dir() const { return dir_; }
    std::string Path(const std::string& rel) const { return dir_ + "\\" + rel; }

    void MakeDir(const std::string& rel) const;
    void Write(const std::string& rel, const std::string& bytes) const;
    // A 24-bit bottom-up BMP filled with one colour.
    void WriteBmp(const std::string& rel, int width, int height, COLORREF colour) const;
    // The same with each pixel's colour; x from the left, y from the top.
    void WriteBmp(const std::string& rel, int width, int height,
                  const std::function<COLORREF(int x, int y)>& pixel) const;
    // Copies a file in and returns its full path.
    std::string CopyIn(const std::string& from, const std::string& rel) const;

private:
    Scratch(std::string dir, bool keepRoot) : dir_(std::move(dir)), keepRoot_(keepRoot) {}
    std::string dir_;
    bool keepRoot_ = false;
};

// The bytes of a 24-bit bottom-up BMP, each pixel's colour; x from the left, y from the top.
std::string BmpBytes(int width, int height, const std::function<COLORREF(int x, int y)>& pixel);

std::string ReadFileText(const std::string& path);  // empty when missing
// What a copy in another program leaves on the clipboard: the text, as CF_TEXT.
bool PutOnClipboard(const std::string& text);
// Bare names of the files and folders matching a pattern with wildcards.
std::vector<std::string> Matching(const std::string& pattern);

// A menu file as the editor writes it: CR LF after every line, an empty caption
// line ending the buttons and one more empty line.
struct Button {
    std::string caption, link, height = "25";
};
struct Menu {
    std::string caption = "Test menu";
    std::string logo = "logo.bmp";
    std::string gap = "4";
    std::string exit = "0";
    std::vector<Button> buttons;
};
std::string MenuText(const Menu& m);

// A program started suspended, put in a job that kills it and everything it
// starts when the job closes, then resumed.
class Process {
public:
    Process(const std::string& exe, const std::string& args, const std::string& dir);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    DWORD Id() const { return pid_; }
    bool Running() const;
    bool WaitExit(DWORD* code, DWORD timeoutMs = kTimeoutMs) const;
    // Ends the job and waits until no process of it is left.
    void Kill();

private:
    HANDLE job_ = nullptr;
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
};

// An exit code that is an exception status: access violation, stack overflow...
inline bool IsCrashCode(DWORD code) { return code >= 0xC0000000u; }

// Texts are UTF-8, read and written with the wide functions.
std::string WindowText(HWND w);
// A control's text. GetWindowText does not ask a control of another process for
// it; WM_GETTEXT does.
std::string EditText(HWND edit);
void SetControlText(HWND control, const std::string& text);
// Posts each UTF-16 unit as WM_CHAR, as typing does.
void TypeChars(HWND control, const std::string& text);
std::string ClassName(HWND w);

// A message box: top-level "#32770" window of the process.
struct Box {
    HWND hwnd = nullptr;
    std::string title;
    std::string text;   // the static with id 65535, read back exactly
    bool icon = false;  // a visible icon static holding an icon
    std::vector<int> buttonIds;
};
// Presses a box's button with BM_CLICK and waits until the box has gone.
bool Press(const Box& box, int id);
// The process's visible top-level windows, boxes included.
std::vector<HWND> VisibleTopWindows(DWORD pid);
// The process's visible pop-up menu (class "#32768"), or null when the time is up.
HWND WaitPopupMenu(const Process& p, DWORD timeoutMs = kTimeoutMs);
HWND VisibleOfClass(DWORD pid, const char* cls);
// Waits until the process's pop-up menu has gone and the loop that tracked it
// has ended too: the menu window goes first, and a click posted before the loop
// ends is taken by the closing menu.
bool WaitMenuClosed(const Process& p, DWORD timeoutMs = kTimeoutMs);
// The text of the process's tip once one shows.
bool WaitTip(const Process& p, std::string* text, DWORD timeoutMs = kTimeoutMs);
// Waits for a message or input box of the process and reads it.
bool WaitBox(const Process& p, Box* box, DWORD timeoutMs = kTimeoutMs);

// What a program shows first: a message box wins over a window shown behind it.
enum class Seen { Box, Window, Exit, Timeout };
const char* Name(Seen s);
inline void PrintTo(Seen s, std::ostream* os) { *os << Name(s); }
struct Event {
    Seen seen = Seen::Timeout;
    Box box;              // Seen::Box
    HWND window = nullptr;  // Seen::Window: a visible top-level window, not a box
    DWORD exitCode = 0;   // Seen::Exit
};
// 'shown' is a window already seen, which does not count.
Event NextEvent(const Process& p, DWORD timeoutMs = kTimeoutMs, HWND shown = nullptr);

// Geometry in pixels, screen coordinates.
RECT WindowRect(HWND w);
RECT ClientRectOnScreen(HWND w);
inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

struct Child {
    HWND hwnd = nullptr;
    std::string cls, text;
    RECT rect{};  // relative to the parent's client area
};
// Visible direct children, top to bottom (then left to right).
std::vector<Child> VisibleChildren(HWND parent);
// Visible push buttons among them, top to bottom.
std::vector<Child> VisibleButtons(HWND parent);

// The control with the keyboard focus in the window's thread.
HWND FocusOf(HWND window);
// Brings the window to the foreground and taps a key there, through SendInput,
// as a user's key reaches the foreground window. Returns once it is sent.
void PressKey(HWND window, WORD vk);
// The window's thread still handles messages.
bool Responds(HWND window);

// The process has a module of that name ("gdiplus.dll") loaded.
bool HasModule(DWORD pid, const char* dll);
// A pixel of what the screen shows.
COLORREF ScreenPixel(int x, int y);
// What the screen shows of the window's client area, once its painting has
// settled, is what a full repaint of it shows: nothing of an earlier layout is
// left standing and nothing new is missing. 'why' says where they differ.
bool ShowsAsRepainted(HWND w, std::string* why);

// With LORV_SHOTS naming a folder, saves what the screen shows of r (screen
// pixels) there as <name>.bmp, to look at; without it, nothing.
void SaveScreenShot(const RECT& r, const std::string& name);

// The editor under test; a suite's CMake entry names it in LORV_LORVEDIT.
std::string EditorExe();
// The editor's settings window (by its title) and its preview, once both are on
// the screen and take input again (a modal box disables them until it has
// returned), the preview with at least one button.
struct EditorWindows {
    HWND settings = nullptr, preview = nullptr;
};
bool WaitEditor(const Process& p, EditorWindows* e);

// What recorder.exe wrote beside itself: its working directory and command line.
struct Record {
    std::string directory, commandLine;
};
bool WaitRecord(const std::string& folder, Record* out, DWORD timeoutMs = kTimeoutMs);

}  // namespace harness
