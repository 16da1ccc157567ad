#pragma once
// Whether a picture box of a running program shows a variant of the pictures
// table as the table says: at its size, each spot in its colour.
#include "tests/checker/picture_variants.h"
#include "tests/wine/harness.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace harness {

inline bool LooksLikeRgb(COLORREF seen, std::uint32_t rgb) {
    auto close = [](int a, int b) { return a - b < 12 && b - a < 12; };
    return close(GetRValue(seen), rgb >> 16 & 0xFF) && close(GetGValue(seen), rgb >> 8 & 0xFF) &&
           close(GetBValue(seen), rgb & 0xFF);
}

// window: the top-level window holding the picture box.
inline void ExpectPictureShown(HWND window, const lorv::samples::PictureVariant& v) {
    HWND box = FindWindowExW(window, nullptr, L"LorvPicture", nullptr);
    ASSERT_TRUE(box);
    RECT r{};
    GetClientRect(box, &r);
    EXPECT_EQ(r.right, v.width);
    EXPECT_EQ(r.bottom, v.height);
    POINT at{0, 0};
    ClientToScreen(box, &at);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t windowRgb = GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
    for (const lorv::samples::PictureSpot& spot : v.spots) {
        const std::uint32_t rgb = spot.rgb == lorv::samples::kWindowColour ? windowRgb : spot.rgb;
        EXPECT_TRUE(WaitUntil([&] { return LooksLikeRgb(ScreenPixel(at.x + spot.x, at.y + spot.y), rgb); }, 3000))
            << "pixel " << spot.x << "," << spot.y << " is " << std::hex << ScreenPixel(at.x + spot.x, at.y + spot.y)
            << ", not " << rgb;
    }
}

}  // namespace harness
