#pragma once
// A toolkit that keeps windows, controls and files in memory, for the native
// tests. Modal boxes take scripted answers; everything the forms do that a user
// would see or hear is also appended to log(), so tests can check the order of
// effects. It models the Win32 toolkit, which is right where the two differ: the
// shared contract suite (tests/contract/) runs on both. Geometry snaps to whole
// pixels and the keyboard moves the focus as the Win32 message loop does.
#include "menu/tab_order.h"
#include "menu/toolkit.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lorv {

class MemoryToolkit : public Toolkit {
public:
    // --- Machine the forms run on. Set before the forms start.
    double tx = 15, ty = 15;
    double screenWidthPx = 800, screenHeightPx = 600;
    std::string programDirectory = "C:\\MENU";
    std::string currentDirectory = "C:\\MENU";
    std::string commandLine;
    std::string programFile = "C:\\MENU\\lorvedit.exe";
    // Outer size minus client size, in pixels, for each border.
    int toolFrameWidthPx = 6, toolFrameHeightPx = 22;
    int singleFrameWidthPx = 6, singleFrameHeightPx = 25;

    // --- Files, by full name; names match without regard to case.
    struct File {
        std::string bytes;
        bool readOnly = false;
        bool directory = false;
        bool unreadable = false;  // found by FindFile, but cannot be opened
        int bitmapWidth = 0, bitmapHeight = 0;  // pixels; 0: the bytes decide, by the logo rule
        // The logo rule passes it, the system's decoder does not: a PNG whose
        // compressed pixels are damaged.
        bool decoderRefuses = false;
    };
    void PutFile(const std::string& path, const std::string& bytes);
    void PutBitmap(const std::string& path, int widthPx, int heightPx);
    void PutDirectory(const std::string& path);
    File* FindEntry(const std::string& path);  // nullptr when absent
    bool Exists(const std::string& path) { return FindEntry(path) != nullptr; }
    std::string Content(const std::string& path);  // "" when absent
    std::vector<std::string> FileNames() const;    // full names, lower case
    // Fault injection: a write that would take the file past this many bytes
    // writes up to there and fails. -1: no fault.
    long failWriteAfterBytes = -1;
    bool failClose = false;
    // What LastFileFault says of such a failed write; a read-only folder or file,
    // a folder of the name and a bad name say what they are.
    FileFault writeFault = FileFault::DiskFull;

    // --- Scripted answers. An empty queue answers OK to plain boxes, No to
    // Yes/No boxes and takes the default text in input boxes.
    std::deque<Answer> messageAnswers;
    std::deque<std::optional<std::string>> inputAnswers;  // nullopt: Cancel
    std::deque<ShellResult> shellResults;                 // empty: opened
    // Input boxes with a Browse button: true presses it before OK, which then
    // gives the field as Browse left it (no inputAnswers entry is taken).
    std::deque<bool> pressBrowse;
    std::deque<std::string> fileChoices;  // the Open dialog's answers; "" or none: Cancel
    std::deque<int> popupChoices;         // the item chosen; -1 or none: the menu dismissed
    // Runs inside DoEvents, so a test can make something happen "meanwhile".
    std::function<void()> onDoEvents;

    // --- What happened
    struct Message { std::string text; BoxStyle style; std::string title; };
    struct Input { std::string prompt, title, defaultText; };
    struct Shell { WindowId owner; std::string file, directory; ShowAs show; };
    struct Topmost { WindowId window; bool topmost; };
    struct Popup { ControlId at; std::vector<MenuItem> items; bool atPointer; };
    struct Started { std::string program, arguments; };
    std::vector<Message> messages;
    std::vector<Input> inputs;
    std::vector<Shell> shellCalls;
    std::vector<std::string> sounds;
    std::vector<Topmost> topmostCalls;
    std::vector<Popup> popups;
    std::vector<FileChoice> fileDialogs;
    std::vector<Started> started;
    bool failStart = false;
    std::vector<std::string> log;  // "message:<title>", "input:<title>", "shell:<file>",
                                   // "sound:<path>", "topmost:<0|1>", "show:<caption>",
                                   // "hide:<caption>", "end", "doevents", "popup",
                                   // "open-dialog", "start:<arguments>"
    bool ended = false;
    int doEventsCount = 0;
    std::string programTitle = "LORVANE";  // the title of a box shown without one

    // --- Acting as the user
    void Click(ControlId c);                // buttons, labels, check boxes (toggles 0/1)
    void RightClick(ControlId c);           // the pointer's context menu on a control
    void PressContextMenuKey(WindowId w);   // Shift+F10 or the menu key: the focused control's
    // Key presses into a text box, each one at its end.
    void Type(ControlId c, const std::string& chars);
    // A paste over the whole text (all of it selected), no key presses.
    void Paste(ControlId c, const std::string& text);
    void Scroll(ControlId c, int value);    // a scroll bar moved to value
    void PressCloseBox(WindowId w);
    void ChangeState(WindowId w, WindowState state);  // minimize, maximize, restore
    // The window is dragged to a display of another DPI. Twips per pixel stay 15
    // here as on Win32, so only the window's place moves, as a drag moves it.
    void MoveToOtherDisplay(WindowId w, double left, double top);
    // Keys, as the Win32 message loop handles them in the window w.
    void PressTab(WindowId w, bool backwards = false);  // next / previous tab stop
    void PressEnter(WindowId w);          // the focused push button, else the default one
    void PressAlt(WindowId w, char32_t letter);  // the control whose caption has "&letter"
    void PressMenuKey(WindowId w, MenuKey key);  // with menuKeys: among the push buttons
    void PressEscape(WindowId w);         // the window's onEscape, if any
    void PressF6(WindowId w);             // the window's onNextPane, if any
    void PressF1(WindowId w);             // the window's onHelp, if any

    // --- Looking at windows and controls
    struct Control {
        WindowId window = 0;
        ControlSpec spec;
        ControlEvents events;
        Rect at;
        std::string text;
        int value = 0;
        bool visible = true, enabled = true, strike = false, alive = true;
        std::string toolTip;
        std::string sharperPicture;  // as set; LoadPicture clears it
    };
    struct Window {
        WindowSpec spec;
        WindowEvents events;
        Rect outer;
        std::string caption;
        bool visible = false;
        WindowState state = WindowState::Normal;
        bool topmost = false;
        ControlId lastFocus = 0;  // given back when the window is activated again
    };
    const Control& ControlAt(ControlId c) const;
    const Window& WindowAt(WindowId w) const;
    std::vector<ControlId> ControlsOf(WindowId w) const;  // living ones, in creation order
    ControlId Focused() const { return focus_; }

    // --- Toolkit
    double TwipsPerPixelX() const override { return tx; }
    double TwipsPerPixelY() const override { return ty; }
    double ScreenWidth() const override { return screenWidthPx * tx; }
    double ScreenHeight() const override { return screenHeightPx * ty; }
    std::string ProgramDirectory() const override { return programDirectory; }
    std::string CommandLine() const override { return commandLine; }
    std::string ProgramFile() const override { return programFile; }
    bool StartProgram(const std::string& program, const std::string& arguments) override;
    void EndProgram() override;
    void DoEvents() override;
    std::string FindFile(const std::string& name) override;
    using Toolkit::ReadFile;
    // An unreadable file is refused as Windows refuses a file it may not open.
    bool ReadFile(const std::string& path, std::string& bytes, std::string& why) override;
    // A Western Windows.
    const AnsiCodePage& AnsiCodes() const override { return codePage_; }
    int CreateFileForWrite(const std::string& path) override;
    int CreateNewFile(const std::string& path) override;
    bool WriteToFile(int handle, const std::string& bytes) override;
    bool CloseFile(int handle) override;
    bool ReplaceFileWith(const std::string& from, const std::string& to) override;
    bool RemoveFile(const std::string& path) override;
    FileFault LastFileFault() const override { return fileFault_; }
    Answer ShowMessage(const std::string& text, BoxStyle style, const std::string& title) override;
    using Toolkit::InputBox;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText,
                                        const std::function<std::string(const std::string&)>& browse) override;
    std::string ChooseFile(const FileChoice& choice) override;
    int PopupMenu(ControlId at, const std::vector<MenuItem>& items) override;
    void SetToolTip(ControlId c, const std::string& text) override;
    ShellResult ShellOpen(WindowId owner, const std::string& file, const std::string& directory,
                          ShowAs show) override;
    void PlaySoundAsync(const std::string& path) override;
    WindowId NewWindow(const WindowSpec& spec, WindowEvents events) override;
    Rect GetWindowRect(WindowId w) const override;
    Rect GetClientRect(WindowId w) const override;
    void SetWindowSize(WindowId w, double width, double height) override;
    void SetWindowPosition(WindowId w, double left, double top) override;
    // Applies every call as it comes, which ends in the state a batch must reach.
    void BeginLayout(WindowId) override {}
    void EndLayout(WindowId) override {}
    void SetWindowCaption(WindowId w, const std::string& caption) override;
    std::string GetWindowCaption(WindowId w) const override;
    void ShowWindow(WindowId w, bool visible) override;
    bool IsWindowVisible(WindowId w) const override;
    WindowState GetWindowState(WindowId w) const override;
    void SetWindowState(WindowId w, WindowState state) override;
    void SetTopmost(WindowId w, bool topmost) override;
    void ActivateWindow(WindowId w) override;
    WindowId ActiveWindow() const { return focus_ ? controls_[focus_].window : 0; }
    ControlId AddControl(WindowId w, const ControlSpec& spec, ControlEvents events) override;
    void DestroyControl(ControlId c) override;
    Rect GetBounds(ControlId c) const override;
    void SetBounds(ControlId c, const Rect& at) override;
    void SetVisible(ControlId c, bool visible) override;
    bool IsVisible(ControlId c) const override;
    void SetEnabled(ControlId c, bool enabled) override;
    bool IsEnabled(ControlId c) const override;
    void SetText(ControlId c, const std::string& text) override;
    std::string GetText(ControlId c) const override;
    void SetValue(ControlId c, int value) override;
    int GetValue(ControlId c) const override;
    void SetStrikeThrough(ControlId c, bool on) override;
    bool GetStrikeThrough(ControlId c) const override;
    void SetFocus(ControlId c) override;
    bool LoadPicture(ControlId picture, const std::string& path) override;
    void ClearPicture(ControlId picture) override;
    void SetSharperPicture(ControlId picture, const std::string& path) override;

private:
    std::string TextIn(ControlId c, const std::string& text);
    std::string FullName(const std::string& name) const;
    Rect Snap(const Rect& r) const;
    std::pair<int, int> FramePx(const Window& w) const;
    Control& Ctl(ControlId c);
    Window& Win(WindowId w);
    bool Shown(const Control& c) const;    // visible, and so is what holds it
    bool Enabled(const Control& c) const;  // enabled, and so is the frame around it
    std::vector<ControlId> TabStops(WindowId w) const;
    void FocusAwayFrom(const Control& c, ControlId id);  // when c is hidden, disabled or destroyed
    bool HoldsFocus(ControlId id) const;   // id or a control inside it has the focus

    std::map<std::string, File> files_;          // key: lower-case full name
    std::map<std::string, std::string> names_;   // key to the name as given
    struct Open { std::string path; std::string bytes; bool failed = false; };
    std::map<int, Open> open_;
    CodePage1252 codePage_;
    int nextHandle_ = 1;
    FileFault fileFault_ = FileFault::None;
    bool Fault(FileFault f) {
        fileFault_ = f;
        return f == FileFault::None;
    }
    std::vector<Window> windows_{Window{}};    // index 0 unused
    std::vector<Control> controls_{Control{}};  // index 0 unused
    ControlId focus_ = 0;
    bool menuAtPointer_ = true;  // how the context menu being handled was asked for
};

}  // namespace lorv
