#pragma once
// The toolkit on real Win32 windows: one top-level window per form, standard
// controls inside, modal message and input boxes, and the file, shell and sound
// services. Thin on purpose: it holds no menu rules, only what toolkit.h promises.
//
// Keyboard: the message loop (RunMessageLoop and DoEvents) does the dialog-like
// handling itself, so Tab follows creation order whatever the z-order is:
//   Tab / Shift+Tab  next / previous visible, enabled tab stop of the window
//   Enter            the focused push button, else the window's default button
//   Alt+letter       the control whose caption holds "&letter"
//   Up, Down, Home, End  in a window with menuKeys: among its push buttons
//   Esc              the window's onEscape, when it has one
// Each control's Win32 id is its ControlId, which is how a control is found from
// its window; a form's GWLP_USERDATA holds its WindowId.
//
// DPI: the forms see 15 twips per pixel on every display, so their pixels are
// 96-DPI pixels. Each window converts to physical pixels with its own DPI, at the
// edge: a control keeps its place in 96-DPI pixels and is put on the screen at
// the window's scale; fonts are made for that DPI. When Windows moves a window to
// a display of another DPI (WM_DPICHANGED) the controls are put there again and
// the form's onScaleChanged places the window.
//
// Faults: the programs are built without exceptions. An id that names no window
// or control, or a control put in something that is not a frame, is a fault of
// the program: win::Fatal ends it where it happens (win32/fatal.h), so nothing
// unwinds through Windows' own frames.
#include "menu/logo_image.h"
#include "menu/toolkit.h"
#include "win32/ansi_code_page.h"
#include "win32/gdi_handles.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lorv {

class Win32Toolkit : public Toolkit {
public:
    // programTitle is the title of message boxes shown without one.
    Win32Toolkit(HINSTANCE instance, std::string programTitle);
    ~Win32Toolkit() override;
    Win32Toolkit(const Win32Toolkit&) = delete;
    Win32Toolkit& operator=(const Win32Toolkit&) = delete;

    // Runs until WM_QUIT; returns its exit code.
    int RunMessageLoop();

    HWND WindowHandle(WindowId w) const;
    HWND ControlHandle(ControlId c) const;
    WindowId WindowOfHwnd(HWND hwnd) const;  // the form that holds hwnd, or 0
    ControlId ControlOfHwnd(HWND hwnd) const;  // the control it is, or 0

    // --- Toolkit
    double TwipsPerPixelX() const override { return tx_; }
    double TwipsPerPixelY() const override { return ty_; }
    double ScreenWidth() const override;
    double ScreenHeight() const override;
    std::string ProgramDirectory() const override;
    std::string CommandLine() const override;
    std::string ProgramFile() const override;
    bool StartProgram(const std::string& program, const std::string& arguments) override;
    void EndProgram() override;
    void DoEvents() override;
    std::string FindFile(const std::string& name) override;
    using Toolkit::ReadFile;
    bool ReadFile(const std::string& path, std::string& bytes, std::string& why) override;
    const AnsiCodePage& AnsiCodes() const override { return codePage_; }
    int CreateFileForWrite(const std::string& path) override;
    int CreateNewFile(const std::string& path) override;
    bool WriteToFile(int handle, const std::string& bytes) override;
    bool CloseFile(int handle) override;
    bool ReplaceFileWith(const std::string& from, const std::string& to) override;
    bool RemoveFile(const std::string& path) override;
    FileFault LastFileFault() const override { return lastFileFault_; }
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
    void SetWindowCaption(WindowId w, const std::string& caption) override;
    std::string GetWindowCaption(WindowId w) const override;
    void ShowWindow(WindowId w, bool visible) override;
    void HoldPaint(WindowId w, bool hold) override;
    bool IsWindowVisible(WindowId w) const override;
    WindowState GetWindowState(WindowId w) const override;
    void SetWindowState(WindowId w, WindowState state) override;
    void SetTopmost(WindowId w, bool topmost) override;
    void ActivateWindow(WindowId w) override;
    void BeginLayout(WindowId w) override;
    void EndLayout(WindowId w) override;
    ControlId AddControl(WindowId w, const ControlSpec& spec, ControlEvents events) override;
    void DestroyControl(ControlId c) override;
    void DestroyControls(const std::vector<ControlId>& controls) override;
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
    int OpenForWrite(const std::string& path, DWORD disposition);

    struct Window {
        HWND hwnd = nullptr;
        WindowSpec spec;
        WindowEvents events;
        DWORD style = 0, exStyle = 0;
        std::vector<ControlId> controls;  // creation order, which is the Tab order
        HWND lastFocus = nullptr;         // given back when the window is activated again
        HWND toolTips = nullptr;          // made at the first tip of a control of the form
        win::IconOwner bigIcon, smallIcon;
        bool created = false;
        UINT dpi = 96;                    // of the display the window is on
        // A layout in progress: the frame's move and resize wait in 'frame'
        // (screen pixels) and the controls' old and new places in 'dirty'
        // (client pixels) for its end.
        int layoutDepth = 0;
        bool frameHeld = false, sizeHeld = false, placeHeld = false;
        bool paintHeld = false;  // WM_SETREDRAW off, which also takes WS_VISIBLE away
        RECT frame{}, dirty{};
    };
    struct Control {
        HWND hwnd = nullptr;
        WindowId window = 0;
        ControlSpec spec;
        ControlEvents events;
        int value = 0;
        bool strike = false;
        bool hasTip = false;        // known to its window's tip control
        bool quietChange = false;  // set while code changes the text; onChange runs once after
        wchar_t highSurrogate = 0;  // the first half of a character typed in two WM_CHARs
        win::FontOwner ownFont;     // a label's own face, size or underline
        win::FontOwner strikeFont;  // struck-out copy of the control's font
        win::BitmapOwner bitmap;    // a Picture's bitmap
        LogoImage picture;          // and what the logo rule said of its file
        std::string sharperPath;    // its copy at twice the size, read when first drawn above 100 %
        win::BitmapOwner sharper;
        bool sharperRead = false;
        WNDPROC baseProc = nullptr; // its class's procedure, under the toolkit's (EditProc, TipProc)
        RECT logical{};             // place and size in 96-DPI pixels, in its parent
        // Where it stands, in its parent's client pixels. Only the toolkit moves a
        // control, so this is read once at creation and kept with every move.
        RECT place{};
    };

    static LRESULT CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK FrameProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK PictureProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK TipProc(HWND, UINT, WPARAM, LPARAM);
    static Win32Toolkit* FromHwnd(HWND);
    // The toolkit and the control of a window it subclassed, or null.
    static Control* Subclassed(HWND hwnd, Win32Toolkit*& tk);
    // A mouse message of a control with a tip, handed to the tip control.
    void RelayToTip(const Control& c, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) const;

    LRESULT OnFormMessage(WindowId id, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnFrameMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // WM_COMMAND, WM_HSCROLL and WM_CTLCOLOR* of a form or a frame.
    bool OnControlNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    void OnCommand(Control& c, ControlId id, int code);
    void OnHScroll(Control& c, ControlId id, int code);
    void PaintFrame(HWND hwnd);
    void PaintPicture(HWND hwnd);
    void DrawPicture(Control& c, HWND hwnd, HDC dc);
    void ReadSharper(Control& c);

    // The message loop's keyboard handling; true when the message was used up.
    bool PreTranslate(const MSG& msg);
    void Dispatch(MSG& msg);
    std::vector<ControlId> TabStops(WindowId w) const;
    void MoveFocus(WindowId w, bool backwards);
    bool MenuKeyDown(WindowId w, WPARAM key);  // true when the key moved the focus
    void Press(ControlId c);  // as a click: BN_CLICKED through the usual path
    bool Mnemonic(WindowId w, wchar_t key);
    // When c is hidden, disabled or destroyed; the window the focus went to.
    HWND FocusAwayFrom(WindowId w, ControlId c);
    void RaiseFramesOnTop(WindowId w);
    // WM_CONTEXTMENU from a control of the form, or the keyboard's Shift+F10 and
    // menu key (at is then -1, -1): the control's onContextMenu.
    bool OnContextMenu(HWND from, LPARAM at);
    HWND ParentFor(WindowId w, const ControlSpec& spec) const;  // the window or the frame
    void SetUpControl(Control& c, ControlId id);

    Window& Win(WindowId w) const;
    RECT FrameNow(const Window& w) const;  // the outer frame, as a layout will leave it
    Control& Ctl(ControlId c) const;
    Control* CtlOrNull(ControlId c) const;
    HFONT FontOf(const Control& c) const;
    HFONT DialogFont(UINT dpi) const;  // the forms' 8-point font at that DPI
    // Unless redraw is false (a control just made, whose first paint is still to come).
    void ApplyFont(Control& c, bool redraw = true);
    RECT PixelRect(const Rect& at) const;  // twips to 96-DPI pixels
    static RECT PlaceOf(HWND control);  // read from the window system
    UINT DpiOf(const Control& c) const { return Win(c.window).dpi; }
    // A control's 96-DPI rectangle on the screen at 'dpi'.
    static RECT Physical(const RECT& logical, UINT dpi);
    // Physical pixels at 'dpi' to twips, and back.
    static Rect TwipsAt(const RECT& r, UINT dpi);
    static int PixelsAt(double twips, UINT dpi);
    void RescaleWindow(WindowId w, UINT dpi, const RECT* suggested);
    void SetValueNow(Control& c, int value, bool fire);
    bool Notifying(HWND control, bool frame) const;
    void Bury(ControlId c);
    // Destroys the buried controls' windows, but keep's, whose procedure may be running.
    void EmptyGraveyard(HWND keep = nullptr);

    // Counts the handlers running, for as long as one runs.
    struct InCallback {
        explicit InCallback(int& depth) : depth_(depth) { ++depth_; }
        ~InCallback() { --depth_; }
        InCallback(const InCallback&) = delete;
        InCallback& operator=(const InCallback&) = delete;
        int& depth_;
    };

    // Calls a handler copied out first, since a handler may destroy its control.
    template <typename F>
    void Fire(const F& handler) {
        if (!handler) return;
        F copy = handler;
        const InCallback running(callbackDepth_);
        copy();
    }

    HINSTANCE instance_;
    std::string programTitle_;
    double tx_ = 15, ty_ = 15;  // 96-DPI pixels, whatever the display
    UINT screenDpi_ = 96;       // the screen's size is taken at the DPI of the window last scaled
    mutable std::map<UINT, win::FontOwner> dialogFonts_;  // by DPI
    std::vector<std::unique_ptr<Window>> windows_;    // index is the WindowId; 0 unused
    std::vector<std::unique_ptr<Control>> controls_;  // index is the ControlId; null once gone
    std::vector<std::unique_ptr<Control>> graveyard_; // destroyed once no handler runs
    int callbackDepth_ = 0;
    // The controls whose notifications are being handled, innermost last.
    std::vector<HWND> notifying_;
    struct NotifyingFrom {
        NotifyingFrom(std::vector<HWND>& list, HWND control) : list_(list) { list_.push_back(control); }
        ~NotifyingFrom() { list_.pop_back(); }
        NotifyingFrom(const NotifyingFrom&) = delete;
        NotifyingFrom& operator=(const NotifyingFrom&) = delete;
        std::vector<HWND>& list_;
    };
    std::map<int, HANDLE> files_;
    int nextFile_ = 1;
    FileFault lastFileFault_ = FileFault::None;
    // Keeps the outcome of a file call: the system's last error when it failed.
    bool FileOutcome(bool ok);
    bool FileOutcome(bool ok, FileFault fault);
    bool comInitialized_ = false;
    // Where the context menu being handled was asked for, in screen pixels;
    // none: by the keyboard, under the control.
    bool menuAtPointer_ = false;
    POINT menuPoint_{};
    SystemCodePage codePage_;
};

}  // namespace lorv
