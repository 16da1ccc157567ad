#include "menu/layout.h"

#include <cstddef>

namespace lorv {

LayoutResult LayoutMenuWindow(const LayoutInput& in) {
    LayoutResult out;
    out.picture = {1 * in.tx, in.pictureTop, in.pictureWidth, in.pictureHeight};

    double top = in.pictureTop + in.pictureHeight + 4 * in.ty;
    for (std::size_t i = 0; i < in.heights.size(); ++i) {
        if (i > 0) {
            const Rect& above = out.buttons[i - 1];
            top = above.top + above.height + in.gap * in.ty;
        }
        out.buttons.push_back({out.picture.left, top, in.pictureWidth, ShownButtonHeight(in.heights[i]) * in.ty});
    }

    out.window.width = in.pictureWidth + 8 * in.tx;
    const double bottom = out.buttons.empty() ? top : out.buttons.back().top + out.buttons.back().height;
    out.window.height = bottom + in.frameAllowance + 6 * in.ty;
    out.window.left = (in.screenWidth - out.window.width) / 2;
    out.window.top = (in.screenHeight - out.window.height) / 2;
    return out;
}

}  // namespace lorv
