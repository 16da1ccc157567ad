#pragma once
// The window toolkit both programs' forms are written against. No OS headers,
// so the forms build and run in the native unit tests on the in-memory toolkit.
//
// Units: every position and size is in twips (1440 to the inch), as doubles.
// Implementations keep whole pixels: a value set is rounded with TwipsToPixels and
// reads back as pixels times twips-per-pixel ("as applied").
//
// Controls are created in Tab order; the first control created on a window comes
// first. Names avoid the Win32 macros (CreateWindow, MessageBox, DeleteFile).
// Setting a text box's text or a scroll bar's or check box's value from code
// runs its onChange exactly when the value really changes, as typing or clicking
// does. Callbacks run on the one UI thread; a callback may call back into the
// toolkit, show modal boxes and let pending events run.
#include "menu/layout.h"
#include "menu/text_encoding.h"
#include "menu/toolkit_boxes.h"
#include "menu/toolkit_shell.h"
#include "menu/toolkit_windows.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lorv {

// Pixel rounding used by every implementation: nearest, halves away from zero.
int TwipsToPixels(double twips, double twipsPerPixel);

// Why the last file call that failed did not go through, as the system says.
enum class FileFault {
    None,
    ReadOnlyFile,    // the file is marked read-only
    IsFolder,        // a folder has that name
    AccessDenied,    // the folder, or the file, may not be written (a read-only folder, no rights)
    WriteProtected,  // the medium is write-protected (a CD, a locked card)
    DiskFull,
    BadName,         // a name the file system does not take
    NoSuchFolder,
    InUse,           // another program holds the file
    Other,
};

class Toolkit {
public:
    virtual ~Toolkit() = default;

    // --- Units and screen
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
    virtual double ScreenWidth() const = 0;   // twips
    virtual double ScreenHeight() const = 0;  // twips

    // --- Process
    // Directory of the running program without trailing "\"; "C:\" at a root.
    virtual std::string ProgramDirectory() const = 0;
    // The argument text after the program name, as typed; empty when none.
    virtual std::string CommandLine() const = 0;
    // The full name of the running program's own file.
    virtual std::string ProgramFile() const = 0;
    // Starts program with the argument text, in the current directory; false
    // when it did not start. The new program runs on its own.
    virtual bool StartProgram(const std::string& program, const std::string& arguments) = 0;
    // Ends the program at once: no further event is handled. In the in-memory
    // toolkit this records the end and returns; callers return straight after.
    virtual void EndProgram() = 0;
    virtual void DoEvents() = 0;

    // --- Files. Names are full or relative to the current directory.
    // Bare name of the first normal file matching (wildcards * and ?), or "".
    // Directories never match. Whether that counts as the file being there is
    // FilePresent's to say (menu_folder.h).
    virtual std::string FindFile(const std::string& name) = 0;
    // Whole content; false when the file cannot be opened or read, with the
    // system's words for why in `why` (one sentence, no line end).
    virtual bool ReadFile(const std::string& path, std::string& bytes, std::string& why) = 0;
    bool ReadFile(const std::string& path, std::string& bytes) {
        std::string why;
        return ReadFile(path, bytes, why);
    }
    // The machine's ANSI code page, in which menu files without a mark are read.
    virtual const AnsiCodePage& AnsiCodes() const = 0;
    // Creates or truncates; false on any failure. A handle of 0 is no file.
    virtual int CreateFileForWrite(const std::string& path) = 0;
    // Creates a file that does not exist yet; 0 when the name is taken (by a
    // file or a directory) or on any other failure.
    virtual int CreateNewFile(const std::string& path) = 0;
    virtual bool WriteToFile(int handle, const std::string& bytes) = 0;
    virtual bool CloseFile(int handle) = 0;
    // Moves 'from' over 'to' in one step, replacing it; fails on a read-only or
    // directory target.
    virtual bool ReplaceFileWith(const std::string& from, const std::string& to) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    // Why the last of the file calls above that failed failed; None after one
    // that went through.
    virtual FileFault LastFileFault() const = 0;

    // --- Modal boxes. An empty title takes the program's own title.
    virtual Answer ShowMessage(const std::string& text, BoxStyle style, const std::string& title) = 0;
    // Prompt, title, default answer; OK gives the field's text, Cancel nothing.
    // With browse, the box has a "Browse..." button: it calls browse with the
    // field's text and puts a non-empty result into the field.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText,
                                                const std::function<std::string(const std::string&)>& browse) = 0;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) {
        return InputBox(prompt, title, defaultText, {});
    }
    // The system's Open dialog over the active window, for an existing file: its
    // full name, or "" when cancelled.
    virtual std::string ChooseFile(const FileChoice& choice) = 0;
    // A pop-up menu at the pointer, or under the control when the keyboard asked
    // for it (ControlEvents::onContextMenu); the index of the item chosen, or -1.
    // A greyed item cannot be chosen.
    virtual int PopupMenu(ControlId at, const std::vector<MenuItem>& items) = 0;
    // The tip shown while the pointer rests on the control; "" for none. Lines
    // are separated by "\r\n".
    virtual void SetToolTip(ControlId c, const std::string& text) = 0;

    // --- Shell and sound
    // Opens file with the program the system has for it (the default verb, no
    // parameters), started in directory unless that is empty.
    virtual ShellResult ShellOpen(WindowId owner, const std::string& file, const std::string& directory,
                                  ShowAs show) = 0;
    // Plays a wave file in the background (the system's default sound if missing).
    virtual void PlaySoundAsync(const std::string& path) = 0;

    // --- Windows. Created hidden.
    virtual WindowId NewWindow(const WindowSpec& spec, WindowEvents events) = 0;
    virtual Rect GetWindowRect(WindowId w) const = 0;       // outer frame, screen
    virtual Rect GetClientRect(WindowId w) const = 0;       // left/top 0
    virtual void SetWindowSize(WindowId w, double width, double height) = 0;  // outer
    virtual void SetWindowPosition(WindowId w, double left, double top) = 0;  // outer
    virtual void SetWindowCaption(WindowId w, const std::string& caption) = 0;
    virtual std::string GetWindowCaption(WindowId w) const = 0;
    // A window that comes up is painted, with its controls, before this returns.
    virtual void ShowWindow(WindowId w, bool visible) = 0;
    virtual bool IsWindowVisible(WindowId w) const = 0;
    // While held, the controls made, moved or destroyed in a window on the screen
    // are not drawn; let go, the window is drawn again whole. It stays visible
    // throughout, and a hidden window is left as it is.
    virtual void HoldPaint(WindowId, bool) {}
    virtual WindowState GetWindowState(WindowId w) const = 0;
    virtual void SetWindowState(WindowId w, WindowState state) = 0;
    // Above every other window or among them again; the window shows without
    // being activated, and keeps its place and size.
    virtual void SetTopmost(WindowId w, bool topmost) = 0;
    // Brings the window to the front with the keyboard, the focus on the control
    // that last had it there, else on its first tab stop.
    virtual void ActivateWindow(WindowId w) = 0;
    // A re-layout of the window: between BeginLayout and EndLayout the toolkit may
    // hold back the window's own move and resize and the repaint of the controls
    // that moved, and do each once at EndLayout. Every read in between gives the
    // values as they will be; the end state is that of the calls one by one. No
    // events run in between. Pairs nest; LayoutBatch below keeps them paired.
    virtual void BeginLayout(WindowId w) = 0;
    virtual void EndLayout(WindowId w) = 0;

    // --- Controls
    virtual ControlId AddControl(WindowId w, const ControlSpec& spec, ControlEvents events) = 0;
    virtual void DestroyControl(ControlId c) = 0;
    // The same for each in turn, in one go where the toolkit can save work by it.
    virtual void DestroyControls(const std::vector<ControlId>& controls) {
        for (ControlId c : controls) DestroyControl(c);
    }
    virtual Rect GetBounds(ControlId c) const = 0;
    virtual void SetBounds(ControlId c, const Rect& at) = 0;
    virtual void SetVisible(ControlId c, bool visible) = 0;
    virtual bool IsVisible(ControlId c) const = 0;
    virtual void SetEnabled(ControlId c, bool enabled) = 0;
    virtual bool IsEnabled(ControlId c) const = 0;
    virtual void SetText(ControlId c, const std::string& text) = 0;
    virtual std::string GetText(ControlId c) const = 0;
    // Scroll bar position; check box state 0, 1 or 2.
    virtual void SetValue(ControlId c, int value) = 0;
    virtual int GetValue(ControlId c) const = 0;
    virtual void SetStrikeThrough(ControlId c, bool on) = 0;
    virtual bool GetStrikeThrough(ControlId c) const = 0;
    virtual void SetFocus(ControlId c) = 0;
    // Loads a bitmap into a Picture, which takes the bitmap's size; false leaves
    // the previous picture and size.
    virtual bool LoadPicture(ControlId picture, const std::string& path) = 0;
    // The picture goes; the box takes its design size again. Struck through
    // (SetStrikeThrough), an empty box is drawn crossed out.
    virtual void ClearPicture(ControlId picture) = 0;
    // The same picture at twice the size, drawn instead of it scaled down on a
    // display above 100 %; used only when it loads and IsSharperTwin holds, and
    // read only when such a display needs it. LoadPicture forgets it.
    virtual void SetSharperPicture(ControlId picture, const std::string& path) = 0;
};

// BeginLayout for as long as it lives.
class LayoutBatch {
public:
    LayoutBatch(Toolkit& tk, WindowId w) : tk_(tk), w_(w) { tk_.BeginLayout(w_); }
    ~LayoutBatch() { tk_.EndLayout(w_); }
    LayoutBatch(const LayoutBatch&) = delete;
    LayoutBatch& operator=(const LayoutBatch&) = delete;

private:
    Toolkit& tk_;
    WindowId w_;
};

// Loads a logo into the logo box with its sharper copy beside it
// (SharperTwinName), as the launcher and the preview show it; false as LoadPicture.
bool LoadLogoPicture(Toolkit& tk, ControlId logoBox, const std::string& path);

// The layout's inputs that come from the screen and the logo box as they stand;
// the caller adds the heights, the gap and its frame allowance.
LayoutInput LayoutInputFor(const Toolkit& tk, const Rect& picture);

}  // namespace lorv
