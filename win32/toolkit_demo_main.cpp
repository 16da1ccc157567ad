// A form with every control kind, for checking the Win32 toolkit by hand and
// from the Wine tests. Each event appends one line to a log file, so a driver
// can see what the toolkit reported:
//   toolkit_demo.exe [log:<file>] [...]  (default: toolkit_demo.log beside the exe;
//                                         the whole argument text is logged as "args")
//   toolkit_demo.exe files <directory>   file-service checks only, then ends
// Log lines: "geometry <name> <left> <top> <width> <height>" in pixels at start,
// then "<name> <event> [detail]".
#include "win32/resource.h"
#include "win32/win32_toolkit.h"

#include <windows.h>

#include <functional>
#include <map>
#include <string>

namespace {

using lorv::ControlKind;
using lorv::ControlSpec;
using lorv::Rect;

// Builds the two windows, and turns each callback into a log line. The callbacks hold a pointer to
// this object, so it has to stay in place for as long as the message loop runs.
class Demo {
public:
    explicit Demo(lorv::Win32Toolkit& tk) : tk_(tk) {}

    // Opens the log first, then creates the windows and controls, logs their geometry while both
    // windows are still unshown, and shows them last. Positions are in twips, as left, top, width
    // and height: at 96 DPI 15 twips make a pixel, so a button of 1095 by 375 is 73 by 25 pixels.
    void Start(const std::string& logPath) {
        log_ = tk_.CreateFileForWrite(logPath);
        main_ = tk_.NewWindow({"Toolkit demo", lorv::Border::FixedSingle, true, 4500, 5400, 600, 600, IDI_PROGRAM},
                              {[this] {
                                   // Straight back to normal, as the launcher does.
                                   Log("main resize " + State(main_));
                                   // If the restore raises a resize of its own, that call finds
                                   // the window normal and stops here.
                                   if (tk_.GetWindowState(main_) != lorv::WindowState::Normal)
                                       tk_.SetWindowState(main_, lorv::WindowState::Normal);
                               },
                               [this] {
                                   Log("main close");
                                   tk_.EndProgram();
                               }});
        tool_ = tk_.NewWindow({"", lorv::Border::FixedToolWindow, false, 2625, 1275, 6000, 600, IDI_PROGRAM},
                              {nullptr, [this] {
                                   Log("tool close");
                                   // Closing the tool window hides it and the program goes on;
                                   // closing the main window ends it.
                                   tk_.ShowWindow(tool_, false);
                               }});

        Label("nameLabel", "&Name:", {120, 120, 900, 255});
        name_ = Add("name", text(ControlKind::TextBox, "", {1080, 90, 2100, 285}),
                    {nullptr, [this] { Log("name change " + tk_.GetText(name_)); },
                     [this](char c) {
                         // Through unsigned char, so that a character above 127 is logged as 128
                         // to 255 and not as a negative number.
                         Log("name key " + std::to_string(static_cast<unsigned char>(c)));
                         // False makes EditProc drop the character, so a backslash gives a key
                         // line but no change line.
                         return c != '\\';  // a path character is withheld
                     }});
        // The callback reads strike_ when it runs, by which time the id returned here has been
        // stored; the other callbacks that name their own control rely on the same.
        strike_ = Add("strike", text(ControlKind::Button, "&Strike", {3300, 90, 1095, 375}), Clicks([this] {
                          tk_.SetStrikeThrough(strike_, !tk_.GetStrikeThrough(strike_));
                          Log(std::string("strike click ") + (tk_.GetStrikeThrough(strike_) ? "1" : "0"));
                      }));
        ControlSpec scroll = text(ControlKind::HScrollBar, "", {120, 600, 2295, 255});
        // One arrow click moves the value by 1 and a click in the shaft by 5, held within 1 to 20.
        scroll.min = 1, scroll.max = 20, scroll.smallStep = 1, scroll.largeStep = 5, scroll.value = 1;
        scroll_ = Add("scroll", scroll, Changes([this] { Log("scroll change " + std::to_string(tk_.GetValue(scroll_))); }));
        ControlSpec check = text(ControlKind::CheckBox, "&Check", {120, 960, 1800, 375});
        // Starts greyed, a state no click leads back to: the first click gives 0, the next 1, then
        // 0 again.
        check.value = 2;
        // Both events are set, to show their order: a click logs the change line first and the
        // click line second, each with the new value.
        check_ = Add("check", check,
                     {[this] { Log("check click " + std::to_string(tk_.GetValue(check_))); },
                      [this] { Log("check change " + std::to_string(tk_.GetValue(check_))); }, nullptr});
        ControlSpec left = text(ControlKind::CheckBox, "Default", {2040, 960, 855, 255});
        left.textLeft = true;
        left_ = Add("left", left, Clicks([this] { Log("left click " + std::to_string(tk_.GetValue(left_))); }));
        ControlSpec info = text(ControlKind::Label, "More Info", {3000, 960, 735, 255});
        // The colour has its blue byte highest, as a COLORREF does, so 0x00FF0000 is blue and not
        // red.
        info.align = lorv::Align::Right, info.color = 0x00FF0000u, info.underline = true;
        info.fontName = "MS Sans Serif", info.fontPoints = 8.25;
        Add("info", info, Clicks([this] {
                Log("info click");
                // The frame is created hidden; this click brings it up and the Hide button inside
                // it takes it away again.
                tk_.SetVisible(frame_, true);
            }));
        picture_ = Add("picture", text(ControlKind::Picture, "", {120, 1440, 855, 375}), {});
        Add("load", text(ControlKind::Button, "&Load", {1080, 1440, 1095, 375}), Clicks([this] {
                // The bounds are logged after a failed load too. They are then the old ones, since
                // LoadPicture resizes the control only once it has a bitmap.
                const bool ok = tk_.LoadPicture(picture_, tk_.ProgramDirectory() + "\\demo.bmp");
                const Rect b = tk_.GetBounds(picture_);
                Log(std::string("load click ") + (ok ? "1 " : "0 ") + Px(b));
            }));
        ok_ = Add("ok", text(ControlKind::DefaultButton, "&OK", {2280, 1440, 1095, 375}), Clicks([this] { Log("ok click"); }));

        ControlSpec frame = text(ControlKind::Frame, "Information", {2400, 1900, 2000, 2400});
        // With onTop the frame is raised again after each later AddControl, so it stays above the
        // controls created below.
        frame.visible = false, frame.onTop = true;
        frame_ = Add("frame", frame, {});
        ControlSpec memo = text(ControlKind::TextBox, "Line one\r\nLine two\r\n\r\nLine four, after an empty line.\r\n",
                                {120, 240, 1760, 1200});
        // The parent has to be an existing frame of the same window, or AddControl throws; that is
        // why the frame is created first. The position then counts from the frame's corner and not
        // from the window's.
        memo.parent = frame_, memo.multiLine = true, memo.vScroll = true, memo.readOnly = true;
        Add("memo", memo, {});
        ControlSpec hide = text(ControlKind::Button, "&Hide", {120, 1560, 1760, 375});
        hide.parent = frame_;
        Add("hide", hide, Clicks([this] {
                Log("hide click");
                tk_.SetVisible(frame_, false);
            }));

        // Created after the frame: the frame covers them, yet they come later in Tab order.
        under_ = Add("under", text(ControlKind::TextBox, "under", {120, 2040, 3000, 285}),
                     Changes([this] { Log("under change " + tk_.GetText(under_)); }));
        Add("message", text(ControlKind::Button, "&Message", {120, 2520, 1500, 375}), Clicks([this] {
                // The text mixes a CR LF pair with a bare CR, so the box shows how the toolkit
                // breaks lines at each. An answer that is neither yes nor no is logged as ok.
                const lorv::Answer a =
                    tk_.ShowMessage("First line\r\nSecond line\rAfter a bare CR", lorv::BoxStyle::YesNoQuestion, "");
                Log(std::string("message answer ") + (a == lorv::Answer::Yes ? "yes" : a == lorv::Answer::No ? "no" : "ok"));
            }));
        Add("input", text(ControlKind::Button, "&Input", {120, 3000, 1500, 375}), Clicks([this] {
                const std::string a = tk_.InputBox("Type the Text for this Button\r\n\r\nMust be at least one "
                                                   "character long\r\nUse the & Symbol to designate the keyboard "
                                                   "shortcut",
                                                   "Button Text", "Old & text");
                // The brackets make an empty answer, or spaces at its ends, visible in the log.
                Log("input answer [" + a + "]");
            }));
        Add("set", text(ControlKind::Button, "Se&t", {120, 3480, 1500, 375}), Clicks([this] {
                // Each setter is called twice to show that a repeat is silent. The first SetText
                // logs a change unless the box already holds this text, and the second finds it
                // equal. 99 is clamped to 20, so the scroll bar logs 20 at most once. The check
                // box logs a change only if it was not greyed already.
                tk_.SetText(under_, "set once");
                tk_.SetText(under_, "set once");
                tk_.SetValue(scroll_, 99);
                tk_.SetValue(scroll_, 99);
                tk_.SetValue(check_, 2);
                Log("set done");
            }));
        // The control is destroyed from inside its own click. That works because DestroyControl
        // hides the window and sets the object aside, so the function now running is not freed
        // beneath itself.
        destroy_ = Add("destroy", text(ControlKind::Button, "&Destroy me", {120, 3960, 1500, 375}), Clicks([this] {
                Log("destroy click");
                tk_.DestroyControl(destroy_);
            }));
        Add("top", text(ControlKind::Button, "To&pmost", {120, 4440, 1500, 375}), Clicks([this] {
                // Start never asks the toolkit for the tool window's state; this flag follows it,
                // beginning at false.
                topmost_ = !topmost_;
                tk_.SetTopmost(tool_, topmost_);
                Log(std::string("top click ") + (topmost_ ? "1" : "0"));
            }));
        Add("end", text(ControlKind::Button, "&End", {1800, 4440, 1500, 375}), Clicks([this] {
                Log("end click");
                tk_.EndProgram();
            }));

        // Goes to AddControl directly because Add puts its controls in the main window. The name
        // is therefore entered by hand, or the button would have no geometry line.
        toolButton_ = tk_.AddControl(tool_, text(ControlKind::Button, "No. 0", {360, 960, 1095, 375}),
                                     Clicks([this] { Log("toolbutton click"); }));
        names_[toolButton_] = "toolbutton";

        Log("geometry main " + Px(tk_.GetWindowRect(main_)));
        Log("geometry mainclient " + Px(tk_.GetClientRect(main_)));
        Log("geometry tool " + Px(tk_.GetWindowRect(tool_)));
        Log("geometry toolclient " + Px(tk_.GetClientRect(tool_)));
        // The map is ordered by id and ids grow with creation, so the lines come in creation
        // order. The bounds of memo and hide count from the frame that holds them.
        for (const auto& [id, name] : names_) Log("geometry " + name + " " + Px(tk_.GetBounds(id)));
        Log("screen " + std::to_string(Pxi(tk_.ScreenWidth(), true)) + " " +
            std::to_string(Pxi(tk_.ScreenHeight(), false)) + " twips " + std::to_string(tk_.TwipsPerPixelX()));
        Log("dir " + tk_.ProgramDirectory());
        Log("args [" + tk_.CommandLine() + "]");
        tk_.ShowWindow(main_, true);
        tk_.ShowWindow(tool_, true);
        // Written last, so a driver that sees this line knows that the geometry is in the log and
        // both windows have been shown.
        Log("ready");
    }

private:
    // Sets the click callback and leaves the others empty; Changes does the same for the change
    // callback.
    static lorv::ControlEvents Clicks(std::function<void()> f) {
        lorv::ControlEvents e;
        e.onClick = std::move(f);
        return e;
    }
    static lorv::ControlEvents Changes(std::function<void()> f) {
        lorv::ControlEvents e;
        e.onChange = std::move(f);
        return e;
    }
    // Fills in what every control needs and leaves the rest at ControlSpec's defaults, which
    // callers then change in their own copy.
    static ControlSpec text(ControlKind kind, const std::string& t, Rect at) {
        ControlSpec s;
        s.kind = kind;
        s.text = t;
        s.at = at;
        return s;
    }
    // Creates a control in the main window and remembers its name for the geometry lines. The id
    // exists only after AddControl returns, so a callback must look it up when it runs and not
    // capture its value.
    lorv::ControlId Add(const std::string& name, const ControlSpec& spec, lorv::ControlEvents events) {
        const lorv::ControlId id = tk_.AddControl(main_, spec, std::move(events));
        names_[id] = name;
        return id;
    }
    void Label(const std::string& name, const std::string& caption, Rect at) {
        // The name is captured by copy: the callback outlives this call, and a reference would be
        // left dangling.
        Add(name, text(ControlKind::Label, caption, at), Clicks([this, name] { Log(name + " click"); }));
    }
    // The two axes have scales of their own, so the caller has to say which way the length runs.
    int Pxi(double twips, bool horizontal) const {
        return lorv::TwipsToPixels(twips, horizontal ? tk_.TwipsPerPixelX() : tk_.TwipsPerPixelY());
    }
    // The four numbers are converted one by one, in the order the log format promises: left, top,
    // width, height.
    std::string Px(const Rect& r) const {
        return std::to_string(Pxi(r.left, true)) + " " + std::to_string(Pxi(r.top, false)) + " " +
               std::to_string(Pxi(r.width, true)) + " " + std::to_string(Pxi(r.height, false));
    }
    std::string State(lorv::WindowId w) const {
        switch (tk_.GetWindowState(w)) {
        case lorv::WindowState::Minimized: return "minimized";
        case lorv::WindowState::Maximized: return "maximized";
        default: return "normal";
        }
    }
    // Lines are dropped silently when the log could not be created, and the demo still works by
    // hand.
    void Log(const std::string& line) {
        if (log_) tk_.WriteToFile(log_, line + "\r\n");
    }

    lorv::Win32Toolkit& tk_;
    // 0 stands for no open file, which is what CreateFileForWrite gives on failure.
    int log_ = 0;
    bool topmost_ = false;
    lorv::WindowId main_ = 0, tool_ = 0;
    lorv::ControlId name_ = 0, strike_ = 0, scroll_ = 0, check_ = 0, left_ = 0, picture_ = 0, ok_ = 0,
                    frame_ = 0, under_ = 0, destroy_ = 0, toolButton_ = 0;
    std::map<lorv::ControlId, std::string> names_;
};

// What the file services do on this system, one line per check.
void FileChecks(lorv::Win32Toolkit& tk, const std::string& dir) {
    // Gathered in memory and written after the last check, so the results file is not in the
    // directory while the checks run, unless an earlier run left it.
    std::string out;
    const auto put = [&](const std::string& name, bool ok) { out += name + (ok ? " 1\r\n" : " 0\r\n"); };
    // Writes a whole file and tells whether all three steps worked. CloseFile stands first in the
    // last test so that a failed write cannot skip it through short-circuiting.
    const auto write = [&](const std::string& path, const std::string& bytes) {
        const int h = tk.CreateFileForWrite(path);
        const bool ok = h && tk.WriteToFile(h, bytes);
        return tk.CloseFile(h) && ok;
    };
    // A directory with a file's name, used below to see that directories are not taken for files.
    CreateDirectoryA((dir + "\\sub.ini").c_str(), nullptr);
    put("write", write(dir + "\\a.ini", "abc\r\n"));
    put("find-file", tk.FindFile(dir + "\\a.ini") == "a.ini");
    // The question mark stands for one character, so a.ini fits and sub.ini does not.
    put("find-wild", tk.FindFile(dir + "\\?.ini") == "a.ini");
    put("find-dir-skipped", tk.FindFile(dir + "\\sub.ini").empty());
    put("find-trailing-slash", tk.FindFile(dir + "\\").empty());
    std::string bytes;
    put("read", tk.ReadFile(dir + "\\a.ini", bytes) && bytes == "abc\r\n");
    put("read-dir-refused", !tk.ReadFile(dir + "\\sub.ini", bytes));
    put("write-b", write(dir + "\\b.tmp", "new"));
    // The order matters: the file has to get its content before it turns read-only, and the
    // refusals that follow rest on that attribute.
    write(dir + "\\ro.ini", "old");
    SetFileAttributesA((dir + "\\ro.ini").c_str(), FILE_ATTRIBUTE_READONLY);
    put("create-over-readonly-refused", tk.CreateFileForWrite(dir + "\\ro.ini") == 0);
    put("remove-readonly-refused", !tk.RemoveFile(dir + "\\ro.ini"));
    // The raw calls, without the toolkit's checks first.
    HANDLE raw = CreateFileA((dir + "\\ro.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    put("raw-create-over-readonly-refused", raw == INVALID_HANDLE_VALUE);
    // The handle is valid only if the system let the create through; left open, it would share
    // with nobody and block the checks after it.
    if (raw != INVALID_HANDLE_VALUE) CloseHandle(raw);
    // Set again in case the raw create went through and changed the attributes, since the replace
    // checks below need a read-only target.
    SetFileAttributesA((dir + "\\ro.ini").c_str(), FILE_ATTRIBUTE_READONLY);
    write(dir + "\\d.tmp", "x");
    // The raw delete works on a copy, so that if it succeeds ro.ini is still there for the checks
    // after it.
    CopyFileA((dir + "\\d.tmp").c_str(), (dir + "\\ro2.ini").c_str(), FALSE);
    SetFileAttributesA((dir + "\\ro2.ini").c_str(), FILE_ATTRIBUTE_READONLY);
    put("raw-delete-readonly-refused", !DeleteFileA((dir + "\\ro2.ini").c_str()));
    SetFileAttributesA((dir + "\\ro2.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
    // The refused replace must also leave b.tmp where it is: the two later replace checks use it
    // as their source.
    put("replace-readonly-refused", !tk.ReplaceFileWith(dir + "\\b.tmp", dir + "\\ro.ini"));
    // A source of its own, because a move that went through would use it up.
    write(dir + "\\c.tmp", "raw");
    put("raw-movefileex-over-readonly-refused",
        !MoveFileExA((dir + "\\c.tmp").c_str(), (dir + "\\ro.ini").c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    SetFileAttributesA((dir + "\\ro.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
    put("replace-dir-refused", !tk.ReplaceFileWith(dir + "\\b.tmp", dir + "\\sub.ini"));
    // A replace counts only if it returns true, the target holds the new bytes and the source is
    // gone.
    put("replace", tk.ReplaceFileWith(dir + "\\b.tmp", dir + "\\a.ini") && tk.ReadFile(dir + "\\a.ini", bytes) &&
                       bytes == "new" && tk.FindFile(dir + "\\b.tmp").empty());
    put("remove", tk.RemoveFile(dir + "\\a.ini") && tk.FindFile(dir + "\\a.ini").empty());
    // Depends on the line before it, which has just removed the file.
    put("remove-missing-refused", !tk.RemoveFile(dir + "\\a.ini"));
    // Windows allows no vertical bar in a file name, so the create must give 0.
    put("create-bad-name-refused", tk.CreateFileForWrite(dir + "\\bad|name.ini") == 0);
    write(dir + "\\results.txt", out);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    lorv::Win32Toolkit tk(instance, "TOOLKIT DEMO");
    const std::string args = tk.CommandLine();
    // rfind with start 0 tests for a prefix. The six characters of "files " are then cut off:
    // "files C:\\t" checks the directory C:\\t. This branch returns before a window is made or a
    // message loop runs.
    if (args.rfind("files ", 0) == 0) {
        FileChecks(tk, args.substr(6));
        return 0;
    }
    // Declared after the toolkit and so destroyed before it, and alive for the whole message loop,
    // which calls back into it.
    Demo demo(tk);
    demo.Start(args.rfind("log:", 0) == 0 ? args.substr(4) : tk.ProgramDirectory() + "\\toolkit_demo.log");
    return tk.RunMessageLoop();
}
