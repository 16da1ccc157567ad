// Both readers on texts of up to 4 MB and millions of lines, grown from a small
// input: its first two bytes say how many times the rest is repeated (from
// once to millions of times, spread evenly over the orders of magnitude). Run with
// a cap on any one allocation (scripts/fuzz.sh), so a reader that holds every
// line, not only what it keeps, fails here as it fails in a 32-bit program.
//
// The launcher's reader never reads past line 69 (a header and 21 entries), so
// it must give on the whole text what it gives on those lines. The editor's
// reads up to the two empty lines that end the menu, so the text cut after them
// reads the same; without them it reads every line, but past 21 entries only
// the first 69 lines and the last one count, so taking any whole number of
// entries out of the middle changes nothing.
#include "fuzz_check.h"
#include "fuzz_menu.h"

#include <string_view>

using namespace lorv;

namespace {

constexpr size_t kMaxText = 4u << 20;
constexpr size_t kLauncherLines = 6 + 3 * (kMaxButtons + 1);

// The offset where line 'n' (0-based) begins, or the text's size.
size_t LineStart(std::string_view text, size_t n) {
    MenuLines lines(text);
    std::string_view line;
    while (lines.Taken() < n && lines.Next(line)) {
    }
    return lines.Position() < text.size() ? lines.Position() : text.size();
}

bool SameEditorMenu(const EditorMenu& a, const EditorMenu& b) {
    return a.caption == b.caption && a.logo == b.logo && a.gap == b.gap && a.exitFlag == b.exitFlag &&
           a.reserved1 == b.reserved1 && a.reserved2 == b.reserved2 && a.captions == b.captions &&
           a.heights == b.heights && a.links == b.links && a.count == b.count;
}

bool SameLauncherResult(const LauncherReadResult& a, const LauncherReadResult& b) {
    return a.status == b.status && a.damage == b.damage && a.line == b.line && a.linesRead == b.linesRead &&
           (a.status != LauncherReadStatus::Ok ||
            (a.menu.file == b.menu.file && a.menu.heights == b.menu.heights && a.menu.terminated == b.menu.terminated));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const size_t repeats = static_cast<size_t>(1 + data[1]) << (data[0] % 16);
    const std::string unit = fuzz::Text(data + 2, size - 2);
    std::string text;
    text.reserve(std::min(kMaxText, unit.size() * repeats));
    for (size_t i = 0; i < repeats && text.size() + unit.size() <= kMaxText; ++i) text += unit;

    MenuLines counter(text);
    for (std::string_view line; counter.Next(line);) {
    }
    const size_t total = counter.Taken();

    const LauncherReadResult whole = ReadLauncherMenu(text);
    LORV_CHECK(whole.linesRead <= kLauncherLines && whole.linesRead <= total);
    const std::string_view head = std::string_view(text).substr(0, LineStart(text, kLauncherLines + 1));
    LORV_CHECK(SameLauncherResult(whole, ReadLauncherMenu(head)));

    EditorMenu e;
    ReadEditorMenu(text, e);
    LORV_CHECK(e.count >= 1 && e.count <= kMaxButtons);
    if (e.afterEnd < text.size()) {
        EditorMenu cut;
        ReadEditorMenu(std::string_view(text).substr(0, e.afterEnd), cut);
        LORV_CHECK(SameEditorMenu(e, cut));
    } else if (total > kLauncherLines + 6) {
        // Keep the first 69 lines, then whole entries up to the last line.
        const size_t middle = (total - kLauncherLines - 3) / 3 * 3;
        std::string shorter(text.substr(0, LineStart(text, kLauncherLines)));
        const std::string_view rest = std::string_view(text).substr(LineStart(text, kLauncherLines + middle));
        // A CR meeting an LF would make one line end of two.
        if (!shorter.empty() && shorter.back() == '\r' && !rest.empty() && rest.front() == '\n') return 0;
        shorter += rest;
        EditorMenu s;
        ReadEditorMenu(shorter, s);
        LORV_CHECK(SameEditorMenu(e, s));
    }
    return 0;
}
