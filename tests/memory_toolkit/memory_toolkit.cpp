#include "tests/memory_toolkit/memory_toolkit.h"

#include "menu/letter_case.h"
#include "menu/logo_image.h"
#include "menu/tab_order.h"

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <stdexcept>

namespace lorv {
namespace {

// A window's text ends at a NUL, as in Windows.
std::string AsWindowsHolds(const std::string& text) { return text.substr(0, text.find('\0')); }

std::string DirectoryOf(const std::string& full) {
    const auto slash = full.find_last_of('\\');
    return slash == std::string::npos ? std::string() : full.substr(0, slash);
}

std::string BareName(const std::string& full) {
    const auto slash = full.find_last_of('\\');
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

// Case-insensitive match with * and ?, as a directory lookup does.
bool WildMatch(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') return WildMatch(pattern + 1, name) || (*name && WildMatch(pattern, name + 1));
    if (*name == '\0') return false;
    if (*pattern == '?' || SameLetter(*pattern, *name))
        return WildMatch(pattern + 1, name + 1);
    return false;
}

// A check box holds 0 to 2; a scroll bar stays within its range, whichever
// way round its ends were given.
int Limited(const ControlSpec& spec, int value) {
    switch (spec.kind) {
    case ControlKind::CheckBox: return std::clamp(value, 0, 2);
    case ControlKind::HScrollBar: return std::clamp(value, std::min(spec.min, spec.max), std::max(spec.min, spec.max));
    default: return value;
    }
}

constexpr int kMaxPixels = 32000;

bool IsPushButton(ControlKind k) { return k == ControlKind::Button || k == ControlKind::DefaultButton; }
bool TakesFocus(ControlKind k) {
    return IsPushButton(k) || k == ControlKind::TextBox || k == ControlKind::CheckBox || k == ControlKind::HScrollBar;
}

bool ValidFileName(const std::string& bare) {
    if (bare.empty()) return false;
    return bare.find_first_of("<>:\"|?*/") == std::string::npos;
}

}  // namespace

// As Windows takes a path: made whole, the ends of its parts trimmed.
std::string MemoryToolkit::FullName(const std::string& name) const {
    std::string n = AsLookedUp(name);
    std::replace(n.begin(), n.end(), '/', '\\');
    if (n.size() >= 2 && n[1] == ':') {
        if (n.size() == 2 || n[2] != '\\') return n.substr(0, 2) + "\\" + n.substr(2);
        return n;
    }
    if (n.rfind("\\\\", 0) == 0) return n;
    if (!n.empty() && n[0] == '\\') return currentDirectory.substr(0, 2) + n;
    return currentDirectory + "\\" + n;
}

void MemoryToolkit::PutFile(const std::string& path, const std::string& bytes) {
    File f;
    f.bytes = bytes;
    files_[Lower(FullName(path))] = f;
    names_[Lower(FullName(path))] = FullName(path);
}

// A 24-bit bitmap with its headers, as the launcher's logo rule reads one.
void MemoryToolkit::PutBitmap(const std::string& path, int widthPx, int heightPx) {
    const std::uint32_t stride = (static_cast<std::uint32_t>(widthPx) * 3 + 3) & ~3u;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(heightPx);
    std::string bmp;
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    bmp += "BM";
    put(54 + pixels, 4), put(0, 4), put(54, 4);
    put(40, 4), put(static_cast<std::uint32_t>(widthPx), 4), put(static_cast<std::uint32_t>(heightPx), 4);
    put(1, 2), put(24, 2), put(0, 4), put(pixels, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    bmp.append(pixels, '\0');
    PutFile(path, bmp);
    File& f = files_[Lower(FullName(path))];
    f.bitmapWidth = widthPx;
    f.bitmapHeight = heightPx;
}

void MemoryToolkit::PutDirectory(const std::string& path) {
    File f;
    f.directory = true;
    files_[Lower(FullName(path))] = f;
    names_[Lower(FullName(path))] = FullName(path);
}

MemoryToolkit::File* MemoryToolkit::FindEntry(const std::string& path) {
    auto it = files_.find(Lower(FullName(path)));
    return it == files_.end() ? nullptr : &it->second;
}

std::string MemoryToolkit::Content(const std::string& path) {
    File* f = FindEntry(path);
    return f ? f->bytes : std::string();
}

std::vector<std::string> MemoryToolkit::FileNames() const {
    std::vector<std::string> out;
    for (const auto& [key, f] : files_)
        if (!f.directory) out.push_back(key);
    return out;
}

void MemoryToolkit::EndProgram() {
    ended = true;
    log.push_back("end");
    for (size_t w = 1; w < windows_.size(); ++w) windows_[w].visible = false;
}

void MemoryToolkit::DoEvents() {
    ++doEventsCount;
    log.push_back("doevents");
    if (onDoEvents) {
        auto hook = onDoEvents;  // a hook may replace itself
        hook();
    }
}

std::string MemoryToolkit::FindFile(const std::string& name) {
    const std::string full = FullName(name);
    const std::string dir = Lower(DirectoryOf(full));
    const std::string pattern = BareName(full);
    if (pattern.empty()) return "";
    for (const auto& [key, f] : files_) {
        if (f.directory || Lower(DirectoryOf(key)) != dir) continue;
        const std::string bare = BareName(names_.at(key));
        if (WildMatch(pattern.c_str(), bare.c_str())) return bare;
    }
    return "";
}

bool MemoryToolkit::ReadFile(const std::string& path, std::string& bytes, std::string& why) {
    File* f = FindEntry(path);
    if (!f || f->directory || f->unreadable) {
        why = f ? "Access is denied." : "The system cannot find the file specified.";
        return false;
    }
    bytes = f->bytes;
    return true;
}

int MemoryToolkit::CreateFileForWrite(const std::string& path) {
    const std::string full = FullName(path);
    if (!ValidFileName(BareName(full))) return Fault(FileFault::BadName);
    if (File* parent = FindEntry(DirectoryOf(full)); parent && parent->readOnly) return Fault(FileFault::AccessDenied);
    File* f = FindEntry(full);
    if (f && f->directory) return Fault(FileFault::IsFolder);
    if (f && f->readOnly) return Fault(FileFault::ReadOnlyFile);
    PutFile(full, "");
    open_[nextHandle_] = Open{full, "", false};
    Fault(FileFault::None);
    return nextHandle_++;
}

int MemoryToolkit::CreateNewFile(const std::string& path) {
    if (FindEntry(path)) return Fault(FileFault::Other);
    return CreateFileForWrite(path);
}

bool MemoryToolkit::WriteToFile(int handle, const std::string& bytes) {
    auto it = open_.find(handle);
    if (it == open_.end()) return Fault(FileFault::Other);
    File* f = FindEntry(it->second.path);
    if (!f) return Fault(FileFault::Other);
    if (failWriteAfterBytes >= 0 &&
        static_cast<long>(f->bytes.size() + bytes.size()) > failWriteAfterBytes) {
        const long room = std::max(0L, failWriteAfterBytes - static_cast<long>(f->bytes.size()));
        f->bytes += bytes.substr(0, static_cast<size_t>(room));
        return Fault(writeFault);
    }
    f->bytes += bytes;
    return Fault(FileFault::None);
}

bool MemoryToolkit::CloseFile(int handle) {
    if (open_.erase(handle) == 0) return Fault(FileFault::Other);
    return Fault(failClose ? writeFault : FileFault::None);
}

bool MemoryToolkit::ReplaceFileWith(const std::string& from, const std::string& to) {
    File* src = FindEntry(from);
    if (!src || src->directory) return Fault(FileFault::Other);
    const std::string full = FullName(to);
    if (!ValidFileName(BareName(full))) return Fault(FileFault::BadName);
    if (File* dst = FindEntry(full); dst && dst->directory) return Fault(FileFault::IsFolder);
    if (File* dst = FindEntry(full); dst && dst->readOnly) return Fault(FileFault::ReadOnlyFile);
    File moved = *src;
    files_.erase(Lower(FullName(from)));
    names_.erase(Lower(FullName(from)));
    files_[Lower(full)] = moved;
    names_[Lower(full)] = full;
    return Fault(FileFault::None);
}

bool MemoryToolkit::RemoveFile(const std::string& path) {
    File* f = FindEntry(path);
    if (!f || f->directory || f->readOnly) return Fault(FileFault::Other);
    files_.erase(Lower(FullName(path)));
    names_.erase(Lower(FullName(path)));
    return Fault(FileFault::None);
}

Answer MemoryToolkit::ShowMessage(const std::string& text, BoxStyle style, const std::string& title) {
    const std::string shown = title.empty() ? programTitle : title;
    messages.push_back({text, style, shown});
    log.push_back("message:" + shown);
    if (!messageAnswers.empty()) {
        const Answer a = messageAnswers.front();
        messageAnswers.pop_front();
        return a;
    }
    return style == BoxStyle::YesNoQuestion ? Answer::No : Answer::Ok;
}

std::optional<std::string> MemoryToolkit::InputBox(const std::string& prompt, const std::string& title,
                                                   const std::string& defaultText,
                                                   const std::function<std::string(const std::string&)>& browse) {
    const std::string field = AsWindowsHolds(defaultText);
    inputs.push_back({prompt, title, field});
    log.push_back("input:" + title);
    if (browse && !pressBrowse.empty()) {
        const bool press = pressBrowse.front();
        pressBrowse.pop_front();
        if (press) {
            const std::string picked = browse(field);
            return picked.empty() ? field : picked;
        }
    }
    if (inputAnswers.empty()) return field;
    auto a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

std::string MemoryToolkit::ChooseFile(const FileChoice& choice) {
    fileDialogs.push_back(choice);
    log.push_back("open-dialog");
    if (fileChoices.empty()) return std::string();
    std::string picked = fileChoices.front();
    fileChoices.pop_front();
    return picked;
}

int MemoryToolkit::PopupMenu(ControlId at, const std::vector<MenuItem>& items) {
    popups.push_back({at, items, menuAtPointer_});
    log.push_back("popup");
    if (popupChoices.empty()) return -1;
    const int chosen = popupChoices.front();
    popupChoices.pop_front();
    if (chosen < 0 || chosen >= static_cast<int>(items.size()) || !items[chosen].enabled) return -1;
    return chosen;
}

void MemoryToolkit::SetToolTip(ControlId c, const std::string& text) { Ctl(c).toolTip = text; }

bool MemoryToolkit::StartProgram(const std::string& program, const std::string& arguments) {
    log.push_back("start:" + arguments);
    if (failStart) return false;
    started.push_back({program, arguments});
    return true;
}

ShellResult MemoryToolkit::ShellOpen(WindowId owner, const std::string& file, const std::string& directory,
                                     ShowAs show) {
    shellCalls.push_back({owner, file, directory, show});
    log.push_back("shell:" + file);
    if (shellResults.empty()) return {ShellOutcome::Opened, 42};
    const ShellResult r = shellResults.front();
    shellResults.pop_front();
    return r;
}

void MemoryToolkit::PlaySoundAsync(const std::string& path) {
    sounds.push_back(path);
    log.push_back("sound:" + path);
}

std::pair<int, int> MemoryToolkit::FramePx(const Window& w) const {
    if (w.spec.border == Border::FixedToolWindow) return {toolFrameWidthPx, toolFrameHeightPx};
    return {singleFrameWidthPx, singleFrameHeightPx};
}

// Win32 coordinates are 16-bit in places: the Win32 toolkit keeps every pixel
// value within 32000 either way.
Rect MemoryToolkit::Snap(const Rect& r) const {
    const auto px = [](double twips, double perPixel) {
        return std::clamp(TwipsToPixels(twips, perPixel), -kMaxPixels, kMaxPixels) * perPixel;
    };
    return {px(r.left, tx), px(r.top, ty), px(r.width, tx), px(r.height, ty)};
}

MemoryToolkit::Control& MemoryToolkit::Ctl(ControlId c) {
    if (c <= 0 || c >= static_cast<ControlId>(controls_.size()) || !controls_[c].alive)
        throw std::logic_error("no such control");
    return controls_[c];
}

MemoryToolkit::Window& MemoryToolkit::Win(WindowId w) {
    if (w <= 0 || w >= static_cast<WindowId>(windows_.size())) throw std::logic_error("no such window");
    return windows_[w];
}

const MemoryToolkit::Control& MemoryToolkit::ControlAt(ControlId c) const {
    return const_cast<MemoryToolkit*>(this)->Ctl(c);
}

const MemoryToolkit::Window& MemoryToolkit::WindowAt(WindowId w) const {
    return const_cast<MemoryToolkit*>(this)->Win(w);
}

std::vector<ControlId> MemoryToolkit::ControlsOf(WindowId w) const {
    std::vector<ControlId> out;
    for (ControlId c = 1; c < static_cast<ControlId>(controls_.size()); ++c)
        if (controls_[c].alive && controls_[c].window == w) out.push_back(c);
    return out;
}

WindowId MemoryToolkit::NewWindow(const WindowSpec& spec, WindowEvents events) {
    Window w;
    w.spec = spec;
    w.events = std::move(events);
    w.caption = AsWindowsHolds(spec.caption);
    const auto [fw, fh] = FramePx(w);
    w.outer = Snap({spec.left, spec.top, spec.clientWidth + fw * tx, spec.clientHeight + fh * ty});
    windows_.push_back(std::move(w));
    return static_cast<WindowId>(windows_.size() - 1);
}

Rect MemoryToolkit::GetWindowRect(WindowId w) const { return WindowAt(w).outer; }

Rect MemoryToolkit::GetClientRect(WindowId w) const {
    const Window& win = WindowAt(w);
    const auto [fw, fh] = FramePx(win);
    return {0, 0, win.outer.width - fw * tx, win.outer.height - fh * ty};
}

void MemoryToolkit::SetWindowSize(WindowId w, double width, double height) {
    Window& win = Win(w);
    const Rect s = Snap({0, 0, width, height});
    win.outer.width = s.width;
    win.outer.height = s.height;
}

void MemoryToolkit::SetWindowPosition(WindowId w, double left, double top) {
    Window& win = Win(w);
    const Rect s = Snap({left, top, 0, 0});
    win.outer.left = s.left;
    win.outer.top = s.top;
}

void MemoryToolkit::SetWindowCaption(WindowId w, const std::string& caption) {
    Win(w).caption = AsWindowsHolds(caption);
}
std::string MemoryToolkit::GetWindowCaption(WindowId w) const { return WindowAt(w).caption; }

void MemoryToolkit::ShowWindow(WindowId w, bool visible) {
    Window& win = Win(w);
    if (win.visible == visible) return;
    win.visible = visible;
    log.push_back((visible ? "show:" : "hide:") + win.caption);
}

bool MemoryToolkit::IsWindowVisible(WindowId w) const { return WindowAt(w).visible; }
WindowState MemoryToolkit::GetWindowState(WindowId w) const { return WindowAt(w).state; }

void MemoryToolkit::SetWindowState(WindowId w, WindowState state) {
    Window& win = Win(w);
    if (win.state == state) return;
    win.state = state;
    if (win.events.onResize) win.events.onResize();
}

void MemoryToolkit::ChangeState(WindowId w, WindowState state) { SetWindowState(w, state); }

void MemoryToolkit::SetTopmost(WindowId w, bool topmost) {
    Window& win = Win(w);
    topmostCalls.push_back({w, topmost});
    log.push_back(std::string("topmost:") + (topmost ? "1" : "0"));
    win.topmost = topmost;
    ShowWindow(w, true);
}

void MemoryToolkit::MoveToOtherDisplay(WindowId w, double left, double top) {
    SetWindowPosition(w, left, top);
    Window& win = Win(w);
    if (win.events.onScaleChanged) win.events.onScaleChanged();
}

void MemoryToolkit::PressCloseBox(WindowId w) {
    Window& win = Win(w);
    if (win.events.onCloseBox) win.events.onCloseBox();
}

ControlId MemoryToolkit::AddControl(WindowId w, const ControlSpec& spec, ControlEvents events) {
    Win(w);
    if (spec.parent) {
        const Control& frame = Ctl(spec.parent);
        if (frame.spec.kind != ControlKind::Frame || frame.window != w)
            throw std::logic_error("a control's parent must be a frame of the same window");
    }
    Control c;
    c.window = w;
    c.spec = spec;
    c.events = std::move(events);
    c.at = Snap(spec.at);
    c.text = AsWindowsHolds(spec.text);
    c.value = Limited(spec, spec.value);
    c.visible = spec.visible;
    c.enabled = spec.enabled;
    controls_.push_back(std::move(c));
    return static_cast<ControlId>(controls_.size() - 1);
}

// A frame takes the controls inside it along.
void MemoryToolkit::DestroyControl(ControlId c) {
    Control& ctl = Ctl(c);
    const bool hadFocus = HoldsFocus(c);
    ctl.alive = false;
    for (Control& other : controls_)
        if (other.alive && other.spec.parent == c) other.alive = false;
    if (hadFocus) FocusAwayFrom(ctl, c);
}

Rect MemoryToolkit::GetBounds(ControlId c) const { return ControlAt(c).at; }
void MemoryToolkit::SetBounds(ControlId c, const Rect& at) { Ctl(c).at = Snap(at); }

void MemoryToolkit::SetVisible(ControlId c, bool visible) {
    Control& ctl = Ctl(c);
    const bool hadFocus = !visible && HoldsFocus(c);
    ctl.visible = visible;
    if (hadFocus) FocusAwayFrom(ctl, c);
}

bool MemoryToolkit::IsVisible(ControlId c) const { return ControlAt(c).visible; }

void MemoryToolkit::SetEnabled(ControlId c, bool enabled) {
    Control& ctl = Ctl(c);
    const bool hadFocus = !enabled && HoldsFocus(c);
    ctl.enabled = enabled;
    if (hadFocus) FocusAwayFrom(ctl, c);
}

bool MemoryToolkit::IsEnabled(ControlId c) const { return ControlAt(c).enabled; }

void MemoryToolkit::SetText(ControlId c, const std::string& text) {
    Control& ctl = Ctl(c);
    const std::string held = AsWindowsHolds(text);
    if (ctl.text == held) return;
    ctl.text = held;
    if (ctl.spec.kind == ControlKind::TextBox && ctl.events.onChange) {
        auto handler = ctl.events.onChange;
        handler();
    }
}

std::string MemoryToolkit::GetText(ControlId c) const { return ControlAt(c).text; }

void MemoryToolkit::SetValue(ControlId c, int value) {
    Control& ctl = Ctl(c);
    value = Limited(ctl.spec, value);
    if (ctl.value == value) return;
    ctl.value = value;
    if (ctl.events.onChange) {
        auto handler = ctl.events.onChange;
        handler();
    }
}

int MemoryToolkit::GetValue(ControlId c) const { return ControlAt(c).value; }
void MemoryToolkit::SetStrikeThrough(ControlId c, bool on) { Ctl(c).strike = on; }
bool MemoryToolkit::GetStrikeThrough(ControlId c) const { return ControlAt(c).strike; }

void MemoryToolkit::ActivateWindow(WindowId w) {
    if (!Win(w).visible) return;
    if (focus_ && controls_[focus_].window == w) return;
    if (focus_) Win(controls_[focus_].window).lastFocus = focus_;
    const ControlId last = Win(w).lastFocus;
    const std::vector<ControlId> stops = TabStops(w);
    const bool lastWorks = last && controls_[last].alive && Shown(controls_[last]) && Enabled(controls_[last]);
    focus_ = lastWorks ? last : stops.empty() ? 0 : stops.front();
    log.push_back("activate:" + Win(w).caption);
}

void MemoryToolkit::ClearPicture(ControlId picture) {
    Control& ctl = Ctl(picture);
    ctl.at.width = ctl.spec.at.width;
    ctl.at.height = ctl.spec.at.height;
    ctl.sharperPicture.clear();
    log.push_back("picture:");
}

void MemoryToolkit::SetFocus(ControlId c) {
    focus_ = c;
    log.push_back("focus:" + Ctl(c).text);
}

bool MemoryToolkit::LoadPicture(ControlId picture, const std::string& path) {
    Control& ctl = Ctl(picture);
    File* f = FindEntry(path);
    if (!f || f->directory || f->unreadable || f->decoderRefuses) return false;
    long long width = f->bitmapWidth, height = f->bitmapHeight;
    if (width <= 0) {
        // Real bytes: loaded exactly when the launcher's logo rule shows them.
        const LogoImage logo = InspectLogo(f->bytes, f->bytes.size());
        if (!logo.Shown()) return false;
        width = logo.width;
        height = logo.height;
    }
    ctl.at.width = static_cast<double>(width) * tx;
    ctl.at.height = static_cast<double>(height) * ty;
    ctl.sharperPicture.clear();
    log.push_back("picture:" + path);
    return true;
}

void MemoryToolkit::SetSharperPicture(ControlId picture, const std::string& path) {
    Ctl(picture).sharperPicture = path;
}

void MemoryToolkit::Click(ControlId c) {
    if (ended) return;
    Control& ctl = Ctl(c);
    if (!ctl.visible || !ctl.enabled) return;
    if (ctl.spec.kind == ControlKind::CheckBox) SetValue(c, ctl.value == 0 ? 1 : 0);
    auto handler = Ctl(c).events.onClick;
    if (handler) handler();
}

void MemoryToolkit::RightClick(ControlId c) {
    if (ended) return;
    const Control& ctl = Ctl(c);
    if (!Shown(ctl)) return;
    auto handler = ctl.events.onContextMenu;
    menuAtPointer_ = true;
    if (handler) handler();
}

void MemoryToolkit::PressContextMenuKey(WindowId w) {
    if (ended || !focus_ || !controls_[focus_].alive || controls_[focus_].window != w) return;
    auto handler = controls_[focus_].events.onContextMenu;
    menuAtPointer_ = false;
    if (handler) handler();
    menuAtPointer_ = true;
}

// What the box's filter lets in; nothing, as in a real edit, leaves the box alone.
std::string MemoryToolkit::TextIn(ControlId c, const std::string& text) {
    const auto filter = Ctl(c).events.onTextIn;
    return filter && !text.empty() ? filter(text) : text;
}

void MemoryToolkit::Type(ControlId c, const std::string& chars) {
    // One character at a time: a lead byte with its continuation bytes.
    for (size_t i = 0; i < chars.size();) {
        size_t n = 1;
        while (i + n < chars.size() && (static_cast<unsigned char>(chars[i + n]) & 0xC0) == 0x80) ++n;
        const std::string ch = chars.substr(i, n);
        i += n;
        if (ended) return;
        const std::string in = TextIn(c, ch);
        if (!in.empty()) SetText(c, Ctl(c).text + in);
    }
}

void MemoryToolkit::Paste(ControlId c, const std::string& text) {
    const std::string in = TextIn(c, text);
    if (in.empty() && !text.empty()) return;
    SetText(c, in);
}

void MemoryToolkit::Scroll(ControlId c, int value) {
    if (ended) return;
    SetValue(c, value);
}

// --- Keyboard and focus, as the Win32 toolkit's message loop does them

bool MemoryToolkit::Shown(const Control& c) const {
    if (!c.visible || !WindowAt(c.window).visible) return false;
    return !c.spec.parent || Shown(controls_[c.spec.parent]);
}

bool MemoryToolkit::Enabled(const Control& c) const {
    if (!c.enabled) return false;
    return !c.spec.parent || Enabled(controls_[c.spec.parent]);
}

// In creation order, which is the Tab order.
std::vector<ControlId> MemoryToolkit::TabStops(WindowId w) const {
    std::vector<ControlId> stops;
    for (ControlId id : ControlsOf(w)) {
        const Control& c = controls_[id];
        if (TakesFocus(c.spec.kind) && Shown(c) && Enabled(c)) stops.push_back(id);
    }
    return stops;
}

bool MemoryToolkit::HoldsFocus(ControlId id) const {
    if (!focus_) return false;
    return focus_ == id || controls_[focus_].spec.parent == id;
}

// Focus goes to the next tab stop after c in creation order, as when c is tabbed past.
void MemoryToolkit::FocusAwayFrom(const Control& c, ControlId id) {
    focus_ = StopAfter(TabStops(c.window), id, true);
}

void MemoryToolkit::PressTab(WindowId w, bool backwards) {
    if (ended) return;
    if (const ControlId next = NextTabStop(TabStops(w), focus_, backwards)) focus_ = next;
}

void MemoryToolkit::PressEnter(WindowId w) {
    if (ended) return;
    if (focus_ && controls_[focus_].alive && controls_[focus_].window == w &&
        IsPushButton(controls_[focus_].spec.kind)) {
        Click(focus_);
        return;
    }
    for (ControlId id : ControlsOf(w)) {
        const Control& c = controls_[id];
        if (c.spec.kind == ControlKind::DefaultButton && Shown(c) && Enabled(c)) {
            Click(id);
            return;
        }
    }
}

void MemoryToolkit::PressMenuKey(WindowId w, MenuKey key) {
    if (ended || !WindowAt(w).spec.menuKeys) return;
    std::vector<ControlId> buttons = TabStops(w);
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                 [&](ControlId id) { return !IsPushButton(controls_[id].spec.kind); }),
                  buttons.end());
    if (const ControlId next = MenuKeyTarget(buttons, focus_, key)) focus_ = next;
}

void MemoryToolkit::PressEscape(WindowId w) {
    if (ended) return;
    const auto handler = WindowAt(w).events.onEscape;
    if (handler) handler();
}

void MemoryToolkit::PressF6(WindowId w) {
    if (ended) return;
    const auto handler = WindowAt(w).events.onNextPane;
    if (handler) handler();
}

void MemoryToolkit::PressF1(WindowId w) {
    if (ended) return;
    const auto handler = WindowAt(w).events.onHelp;
    if (handler) handler();
}

void MemoryToolkit::PressAlt(WindowId w, char32_t letter) {
    if (ended) return;
    for (ControlId id : ControlsOf(w)) {
        const Control& c = controls_[id];
        if (c.spec.kind == ControlKind::TextBox || c.spec.kind == ControlKind::HScrollBar) continue;
        if (!Shown(c) || !Enabled(c)) continue;
        const char32_t m = MnemonicOf(c.text);
        if (!SameAltLetter(m, letter)) continue;
        if (IsPushButton(c.spec.kind) || c.spec.kind == ControlKind::CheckBox) {
            focus_ = id;
            Click(id);
        } else {
            // A label or frame passes the focus to the next control that takes it.
            if (const ControlId next = StopAfter(TabStops(w), id, false)) focus_ = next;
        }
        return;
    }
}

}  // namespace lorv
