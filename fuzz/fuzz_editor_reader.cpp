// The editor's reader on arbitrary bytes: it never fails, its values stay in their
// ranges, and what it would save reads back to the same values and bytes.
#include "fuzz_check.h"
#include "fuzz_menu.h"

using namespace lorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::vector<std::string> lines = SplitMenuLines(text);

    // A start other than the defaults, so values the reader keeps are seen kept.
    EditorMenu start;
    start.gap = static_cast<int>(size % 21);
    start.exitFlag = static_cast<int>(size % 3);
    start.count = static_cast<int>(size % kMaxButtons) + 1;

    EditorMenu e = start;
    ReadEditorMenu(text, e);
    LORV_CHECK(e.gap >= 0 && e.gap <= 20);
    LORV_CHECK(e.exitFlag >= 0 && e.exitFlag <= 2);
    LORV_CHECK(e.count >= 1 && e.count <= kMaxButtons);
    if (lines.size() <= 9) LORV_CHECK(e.count == start.count);  // no pass after an entry
    if (!lines.empty()) LORV_CHECK(e.caption == lines[0]);

    const std::string saved = WriteMenuFile(fuzz::SavedMenu(e));
    EditorMenu back;
    ReadEditorMenu(saved, back);
    LORV_CHECK(back.caption == e.caption && back.logo == e.logo && back.gap == e.gap);
    LORV_CHECK(back.exitFlag == e.exitFlag && back.count == e.count);
    LORV_CHECK(back.reserved1 == e.reserved1 && back.reserved2 == e.reserved2);
    for (int i = 0; i < e.count; ++i) {
        LORV_CHECK(back.captions[i] == e.captions[i]);
        LORV_CHECK(back.links[i] == e.links[i]);
        LORV_CHECK(back.heights[i] == e.heights[i]);
    }
    LORV_CHECK(WriteMenuFile(fuzz::SavedMenu(back)) == saved);
    return 0;
}
