// The window layout on any finite inputs in its domain.
//
// The input is text: numbers separated by blanks or line ends, in this order:
//   tx ty screen-width screen-height picture-top picture-width picture-height
//   gap frame-allowance h0 h1 ... (up to 20 heights)
// Missing numbers take the values of a 800 x 600 screen with a 204 x 64 logo;
// a token that is not a number is skipped. Values are made to fit the domain:
// tx and ty above 0, picture size not negative, gap and heights whole (a negative
// height takes no room).
#include "fuzz_check.h"
#include "menu/layout.h"
#include "menu/menu_file.h"
#include "menu/numbers.h"
#include "menu/toolkit.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace lorv;

namespace {

std::vector<double> Numbers(const std::string& text) {
    std::vector<double> out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = text.find_first_of(" \t\r\n", i);
        const std::string token = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        if (const auto v = ParseNumber(token)) out.push_back(*v);
        if (end == std::string::npos) break;
        i = end + 1;
    }
    return out;
}

// Equal up to rounding of sums whose terms reach `scale` in size.
bool Near(double actual, double expected, double scale) {
    return std::fabs(actual - expected) <= 1e-12 * scale + 1e-9;
}

// Whole pixels as a window system is given them: nearest, and never beyond the clamp.
bool Pixels(const Rect& r, double tx, double ty) {
    const auto ok = [](double twips, double perPixel) {
        const int px = TwipsToPixels(twips, perPixel);
        const double exact = std::round(twips / perPixel);
        return std::fabs(exact) > 1e6 ? std::abs(px) == 1000000 : px == exact;
    };
    return ok(r.left, tx) && ok(r.top, ty) && ok(r.width, tx) && ok(r.height, ty);
}

bool Finite(const Rect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<double> v = Numbers(std::string(reinterpret_cast<const char*>(data), size));
    const auto at = [&](size_t i, double fallback) { return i < v.size() ? v[i] : fallback; };

    LayoutInput in;
    in.tx = std::fabs(at(0, 15));
    in.ty = std::fabs(at(1, 15));
    if (!(in.tx > 0)) in.tx = 15;
    if (!(in.ty > 0)) in.ty = 15;
    in.screenWidth = at(2, 12000);
    in.screenHeight = at(3, 9000);
    in.pictureTop = at(4, 0);
    in.pictureWidth = std::fabs(at(5, 3060));
    in.pictureHeight = std::fabs(at(6, 960));
    in.gap = static_cast<int>(std::floor(at(7, 0)));
    in.frameAllowance = at(8, 240);
    for (size_t i = 9; i < v.size() && in.heights.size() < kMaxButtons; ++i)
        in.heights.push_back(static_cast<int>(std::floor(v[i])));
    if (in.heights.empty()) in.heights.push_back(25);

    const LayoutResult out = LayoutMenuWindow(in);
    const double tx = in.tx, ty = in.ty;

    LORV_CHECK(Finite(out.picture) && Finite(out.window));
    LORV_CHECK(Pixels(out.picture, tx, ty) && Pixels(out.window, tx, ty));
    LORV_CHECK(out.picture.left == 1 * tx && out.picture.top == in.pictureTop);
    LORV_CHECK(out.buttons.size() == in.heights.size());

    double scale = std::fabs(in.pictureTop) + in.pictureHeight + 4 * ty;
    for (size_t i = 0; i < out.buttons.size(); ++i) {
        const Rect& b = out.buttons[i];
        LORV_CHECK(Finite(b) && Pixels(b, tx, ty));
        LORV_CHECK(b.left == out.picture.left && b.width == in.pictureWidth);
        LORV_CHECK(b.height == (in.heights[i] < 0 ? 0 : in.heights[i]) * ty);
        // Inside the client area's width, which the window width allows for.
        LORV_CHECK(b.left >= 0 && b.left + b.width <= out.window.width);
        if (i == 0) {
            LORV_CHECK(Near(b.top, in.pictureTop + in.pictureHeight + 4 * ty, scale));
            continue;
        }
        const Rect& above = out.buttons[i - 1];
        scale += above.height + std::fabs(in.gap * ty);
        LORV_CHECK(Near(b.top, above.top + above.height + in.gap * ty, scale));
        if (in.gap >= 0) LORV_CHECK(b.top >= above.top + above.height);  // no overlap
    }

    const Rect& last = out.buttons.back();
    LORV_CHECK(out.window.width == in.pictureWidth + 8 * tx);
    scale += last.height + std::fabs(in.frameAllowance) + 6 * ty;
    LORV_CHECK(Near(out.window.height, last.top + last.height + in.frameAllowance + 6 * ty, scale));
    LORV_CHECK(Near(out.window.left, (in.screenWidth - out.window.width) / 2,
                    std::fabs(in.screenWidth) + out.window.width));
    LORV_CHECK(Near(out.window.top, (in.screenHeight - out.window.height) / 2,
                    std::fabs(in.screenHeight) + scale));
    return 0;
}
