/*
 * Wraps a real toolkit so a program can run against it unaware that it is being measured. A timed
 * override hands its forwarding lambda to Time, which reads the counter around the call and passes
 * the result to Add under a name. That name is a bucket: related methods share one, so a total may
 * cover several of them. Nesting is seen because handlers that the real toolkit fires call back
 * through this wrapper, and children_ carries the time of such inner calls out to the call around
 * them. That bookkeeping is plain member state, so the calls must come from one thread.
 */
#pragma once
// A Toolkit that forwards every call to the real one and adds the time spent in
// it to a total per method (bench/stamp.h), so the driver can say where a
// program's start-up or a refresh goes: files, bitmap, buttons, layout, showing.
// Times are exclusive: a call made from inside another (a Change event fired by
// SetValue, handlers run by DoEvents) counts for itself, not for its caller.
#include "bench/stamp.h"
#include "menu/toolkit.h"

#include <windows.h>

#include <string>

namespace bench {

class TimedToolkit : public lorv::Toolkit {
public:
    // Keeps a reference and owns nothing, so the real toolkit must be constructed first and
    // destroyed last, as the local variables in WinMain are.
    explicit TimedToolkit(lorv::Toolkit& real) : t_(real) {}

    // Both axes use the same name, and Add merges equal names, so one query of X and one of Y show
    // up as a single total with two calls.
    double TwipsPerPixelX() const override { return Time("TwipsPerPixel", [&] { return t_.TwipsPerPixelX(); }); }
    double TwipsPerPixelY() const override { return Time("TwipsPerPixel", [&] { return t_.TwipsPerPixelY(); }); }
    double ScreenWidth() const override { return Time("ScreenSize", [&] { return t_.ScreenWidth(); }); }
    double ScreenHeight() const override { return Time("ScreenSize", [&] { return t_.ScreenHeight(); }); }
    std::string ProgramDirectory() const override {
        return Time("ProgramDirectory", [&] { return t_.ProgramDirectory(); });
    }
    std::string CommandLine() const override { return Time("CommandLine", [&] { return t_.CommandLine(); }); }
    void EndProgram() override { Time("EndProgram", [&] { t_.EndProgram(); }); }
    // Toolkit calls made by handlers are taken out of this total, but the handlers' own code
    // between those calls is not: it stays charged to DoEvents.
    void DoEvents() override { Time("DoEvents", [&] { t_.DoEvents(); }); }
    std::string FindFile(const std::string& name) override {
        return Time("FindFile", [&] { return t_.FindFile(name); });
    }
    using lorv::Toolkit::ReadFile;
    // The using line keeps the base's other ReadFile overloads visible, since declaring this
    // override would otherwise hide them. The same goes for InputBox.
    bool ReadFile(const std::string& path, std::string& bytes, std::string& why) override {
        return Time("ReadFile", [&] { return t_.ReadFile(path, bytes, why); });
    }
    // Must not go through Time in the usual way: a lambda with no stated return type returns by
    // value, so the reference handed back here would point at a copy that is already gone.
    const lorv::AnsiCodePage& AnsiCodes() const override { return t_.AnsiCodes(); }
    // From here to RemoveFile everything counts as "WriteFile", so its call count is one of file
    // operations, not of files: a create, one write and a close make three.
    int CreateFileForWrite(const std::string& path) override {
        return Time("WriteFile", [&] { return t_.CreateFileForWrite(path); });
    }
    int CreateNewFile(const std::string& path) override {
        return Time("WriteFile", [&] { return t_.CreateNewFile(path); });
    }
    bool WriteToFile(int handle, const std::string& bytes) override {
        return Time("WriteFile", [&] { return t_.WriteToFile(handle, bytes); });
    }
    bool CloseFile(int handle) override { return Time("WriteFile", [&] { return t_.CloseFile(handle); }); }
    bool ReplaceFileWith(const std::string& from, const std::string& to) override {
        return Time("WriteFile", [&] { return t_.ReplaceFileWith(from, to); });
    }
    bool RemoveFile(const std::string& path) override {
        return Time("WriteFile", [&] { return t_.RemoveFile(path); });
    }
    // Forwarded untimed, so its cost has no total of its own; made inside a timed call, it would
    // stay in that call's share.
    lorv::FileFault LastFileFault() const override { return t_.LastFileFault(); }
    lorv::Answer ShowMessage(const std::string& text, lorv::BoxStyle style, const std::string& title) override {
        return Time("ShowMessage", [&] { return t_.ShowMessage(text, style, title); });
    }
    using lorv::Toolkit::InputBox;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText,
                                        const std::function<std::string(const std::string&)>& browse) override {
        return Time("InputBox", [&] { return t_.InputBox(prompt, title, defaultText, browse); });
    }
    std::string ChooseFile(const lorv::FileChoice& choice) override {
        return Time("ChooseFile", [&] { return t_.ChooseFile(choice); });
    }
    int PopupMenu(lorv::ControlId at, const std::vector<lorv::MenuItem>& items) override {
        return Time("PopupMenu", [&] { return t_.PopupMenu(at, items); });
    }
    void SetToolTip(lorv::ControlId c, const std::string& text) override {
        Time("SetToolTip", [&] { t_.SetToolTip(c, text); });
    }
    std::string ProgramFile() const override { return t_.ProgramFile(); }
    bool StartProgram(const std::string& program, const std::string& arguments) override {
        return Time("StartProgram", [&] { return t_.StartProgram(program, arguments); });
    }
    lorv::ShellResult ShellOpen(lorv::WindowId owner, const std::string& file, const std::string& directory,
                                lorv::ShowAs show) override {
        return Time("ShellOpen", [&] { return t_.ShellOpen(owner, file, directory, show); });
    }
    void PlaySoundAsync(const std::string& path) override {
        Time("PlaySoundAsync", [&] { t_.PlaySoundAsync(path); });
    }
    // The handlers are passed on as they are, not wrapped. Moving them out of the by-reference
    // capture is sound because Time runs the lambda exactly once.
    lorv::WindowId NewWindow(const lorv::WindowSpec& spec, lorv::WindowEvents events) override {
        return Time("NewWindow", [&] { return t_.NewWindow(spec, std::move(events)); });
    }
    lorv::Rect GetWindowRect(lorv::WindowId w) const override {
        return Time("GetWindowRect", [&] { return t_.GetWindowRect(w); });
    }
    // Shares the total of GetWindowRect, so that name stands for both kinds of rectangle query.
    lorv::Rect GetClientRect(lorv::WindowId w) const override {
        return Time("GetWindowRect", [&] { return t_.GetClientRect(w); });
    }
    void SetWindowSize(lorv::WindowId w, double width, double height) override {
        Time("SetWindowRect", [&] { t_.SetWindowSize(w, width, height); });
    }
    void SetWindowPosition(lorv::WindowId w, double left, double top) override {
        Time("SetWindowRect", [&] { t_.SetWindowPosition(w, left, top); });
    }
    // A re-layout's whole span, its calls and the logic between them, is also
    // kept as "span:layout", which sums with nothing else; bench_floor keeps the
    // same span around its own re-layout.
    void BeginLayout(lorv::WindowId w) override {
        // Only the outermost BeginLayout starts the span, and it reads the clock before
        // forwarding, so the call itself is included. The depth is shared by all windows: Begin A,
        // Begin B, End B, End A gives one span, not two.
        if (layoutDepth_++ == 0) layoutStart_ = Now();
        Time("SetWindowRect", [&] { t_.BeginLayout(w); });
    }
    void EndLayout(lorv::WindowId w) override {
        // Forward first, then close the span, so that the work done by EndLayout falls inside it.
        // The span goes straight to Add and leaves children_ alone, which is why it is inclusive
        // and overlaps the other totals. Begin and End must pair up: one End too many leaves the
        // depth at -1, and later balanced pairs then never record a span.
        Time("SetWindowRect", [&] { t_.EndLayout(w); });
        if (--layoutDepth_ == 0) Add("span:layout", Now() - layoutStart_);
    }
    void SetWindowCaption(lorv::WindowId w, const std::string& caption) override {
        Time("SetText", [&] { t_.SetWindowCaption(w, caption); });
    }
    std::string GetWindowCaption(lorv::WindowId w) const override {
        return Time("GetText", [&] { return t_.GetWindowCaption(w); });
    }
    // Holding paint, window state, topmost and activation are all booked under "ShowWindow",
    // together with showing itself.
    void HoldPaint(lorv::WindowId w, bool hold) override {
        Time("ShowWindow", [&] { t_.HoldPaint(w, hold); });
    }
    void ShowWindow(lorv::WindowId w, bool visible) override {
        Time("ShowWindow", [&] { t_.ShowWindow(w, visible); });
    }
    bool IsWindowVisible(lorv::WindowId w) const override {
        return Time("GetState", [&] { return t_.IsWindowVisible(w); });
    }
    lorv::WindowState GetWindowState(lorv::WindowId w) const override {
        return Time("GetState", [&] { return t_.GetWindowState(w); });
    }
    void SetWindowState(lorv::WindowId w, lorv::WindowState state) override {
        Time("ShowWindow", [&] { t_.SetWindowState(w, state); });
    }
    void SetTopmost(lorv::WindowId w, bool topmost) override {
        Time("ShowWindow", [&] { t_.SetTopmost(w, topmost); });
    }
    void ActivateWindow(lorv::WindowId w) override {
        Time("ShowWindow", [&] { t_.ActivateWindow(w); });
    }
    lorv::ControlId AddControl(lorv::WindowId w, const lorv::ControlSpec& spec,
                               lorv::ControlEvents events) override {
        // AddName is evaluated before Time starts its clock, and it marks the kind as made before
        // the control exists, so a creation that fails still uses up the ".first" name.
        return Time(AddName(spec), [&] { return t_.AddControl(w, spec, std::move(events)); });
    }
    void DestroyControl(lorv::ControlId c) override { Time("DestroyControl", [&] { t_.DestroyControl(c); }); }
    // Counts as one call however many controls the list holds, so ticks per call are not
    // comparable with those of single DestroyControl calls.
    void DestroyControls(const std::vector<lorv::ControlId>& c) override {
        Time("DestroyControl", [&] { t_.DestroyControls(c); });
    }
    lorv::Rect GetBounds(lorv::ControlId c) const override {
        return Time("GetBounds", [&] { return t_.GetBounds(c); });
    }
    void SetBounds(lorv::ControlId c, const lorv::Rect& at) override {
        Time("SetBounds", [&] { t_.SetBounds(c, at); });
    }
    void SetVisible(lorv::ControlId c, bool visible) override {
        Time("SetVisible", [&] { t_.SetVisible(c, visible); });
    }
    bool IsVisible(lorv::ControlId c) const override { return Time("GetState", [&] { return t_.IsVisible(c); }); }
    void SetEnabled(lorv::ControlId c, bool enabled) override {
        Time("SetState", [&] { t_.SetEnabled(c, enabled); });
    }
    bool IsEnabled(lorv::ControlId c) const override { return Time("GetState", [&] { return t_.IsEnabled(c); }); }
    void SetText(lorv::ControlId c, const std::string& text) override {
        Time("SetText", [&] { t_.SetText(c, text); });
    }
    std::string GetText(lorv::ControlId c) const override { return Time("GetText", [&] { return t_.GetText(c); }); }
    void SetValue(lorv::ControlId c, int value) override { Time("SetValue", [&] { t_.SetValue(c, value); }); }
    int GetValue(lorv::ControlId c) const override { return Time("GetState", [&] { return t_.GetValue(c); }); }
    void SetStrikeThrough(lorv::ControlId c, bool on) override {
        Time("SetStrikeThrough", [&] { t_.SetStrikeThrough(c, on); });
    }
    bool GetStrikeThrough(lorv::ControlId c) const override {
        return Time("GetState", [&] { return t_.GetStrikeThrough(c); });
    }
    void SetFocus(lorv::ControlId c) override { Time("SetState", [&] { t_.SetFocus(c); }); }
    bool LoadPicture(lorv::ControlId picture, const std::string& path) override {
        return Time("LoadPicture", [&] { return t_.LoadPicture(picture, path); });
    }
    void ClearPicture(lorv::ControlId picture) override {
        Time("LoadPicture", [&] { t_.ClearPicture(picture); });
    }
    void SetSharperPicture(lorv::ControlId picture, const std::string& path) override {
        t_.SetSharperPicture(picture, path);
    }

private:
    // Creation is timed per kind of control, the first of each kind apart: their
    // costs differ a lot, and a first one may pay for setting up its class.
    const char* AddName(const lorv::ControlSpec& spec) const {
        // Column 0 is the name for later controls, column 1 for the first. Add stores and compares
        // at most 23 characters, so a new name must differ from the others within that length.
        static const char* const names[][2] = {
            {"AddButton", "AddButton.first"},       {"AddLabel", "AddLabel.first"},
            {"AddTextBox", "AddTextBox.first"},     {"AddMultiLine", "AddMultiLine.first"},
            {"AddCheckBox", "AddCheckBox.first"},   {"AddScrollBar", "AddScrollBar.first"},
            {"AddPicture", "AddPicture.first"},     {"AddFrame", "AddFrame.first"}};
        // A kind without a case below would be counted as a button. Adding one takes a case, a row
        // in names and another element in made_.
        int kind = 0;
        switch (spec.kind) {
        case lorv::ControlKind::Button:
        case lorv::ControlKind::DefaultButton: kind = 0; break;
        case lorv::ControlKind::Label: kind = 1; break;
        case lorv::ControlKind::TextBox: kind = spec.multiLine ? 3 : 2; break;
        case lorv::ControlKind::CheckBox: kind = 4; break;
        case lorv::ControlKind::HScrollBar: kind = 5; break;
        case lorv::ControlKind::Picture: kind = 6; break;
        case lorv::ControlKind::Frame: kind = 7; break;
        }
        // Two multi-line text boxes (kind 3) are booked as "AddMultiLine.first" and then
        // "AddMultiLine"; a single-line one made afterwards still gets "AddTextBox.first".
        const bool first = !made_[kind];
        made_[kind] = true;
        return names[kind][first ? 1 : 0];
    }

    static LONGLONG Now() {
        LARGE_INTEGER t;
        QueryPerformanceCounter(&t);
        return t.QuadPart;
    }

    // Nested calls: each level subtracts what its callees took.
    template <typename F>
    auto Time(const char* name, F&& call) const -> decltype(call()) {
        // Say an outer call lasts 100 ticks and makes two inner ones of 30 and 20. The first inner
        // Scope saves 0 and leaves children_ at 30, the second saves 30 and leaves 50, and the
        // outer one books 100 - 50 = 50. The three totals add up to the 100 ticks that really
        // passed.
        struct Scope {
            const TimedToolkit& self;
            const char* name;
            LONGLONG start = Now();
            LONGLONG outerChildren;
            explicit Scope(const TimedToolkit& s, const char* n)
                : self(s), name(n), outerChildren(s.children_) {
                // Starts this call's own count of inner time; what the enclosing call had gathered
                // so far waits in outerChildren.
                self.children_ = 0;
            }
            ~Scope() {
                // Read before Add, so the cost of booking is not in this call's time. When the
                // call is nested, that cost lands in the enclosing call's share.
                const LONGLONG took = Now() - start;
                // Totals and marks share the kMaxStamps slots; once those are full, a name not
                // seen before is dropped while existing totals keep growing.
                Add(name, took - self.children_);
                // The enclosing call is told the full duration, not the exclusive one, because the
                // time of deeper calls is also time it did not spend itself.
                self.children_ = outerChildren + took;
            }
        } scope(*this, name);
        // The result is built before scope is destroyed, so making it is part of the time. Booking
        // in the destructor lets the same line serve void calls, and restores children_ even if
        // the call throws.
        return call();
    }

    lorv::Toolkit& t_;
    // Mutable, like made_, because const getters are timed too and Time and AddName are const.
    mutable LONGLONG children_ = 0;  // time of the calls made inside the current one
    mutable bool made_[8] = {};      // a control of that kind has been created
    int layoutDepth_ = 0;
    // Meaningful only while layoutDepth_ is above 0.
    LONGLONG layoutStart_ = 0;
};

}  // namespace bench
