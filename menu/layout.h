#pragma once
// Geometry shared by the launcher's window and the editor's preview: the logo on
// top, one column of buttons exactly as wide as the logo, the window tight around
// them and centred on the screen. Pure arithmetic in twips.
#include <vector>

namespace lorv {

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

// Twips from the bottom of a reference point in the window's design to the
// bottom of its outer frame: what the caption and borders add to the column.
// Each program measures it once at start-up.
using FrameAllowance = double;

struct LayoutInput {
    double tx = 15, ty = 15;             // twips per pixel
    double screenWidth = 0, screenHeight = 0;  // twips
    double pictureTop = 0, pictureWidth = 0, pictureHeight = 0;  // twips
    std::vector<int> heights;            // one per button, whole pixels as read; 1 to 20 entries
    int gap = 0;                         // whole pixels, may be negative
    FrameAllowance frameAllowance = 0;
};

struct LayoutResult {
    Rect picture;                 // left and top; width and height as given
    std::vector<Rect> buttons;
    Rect window;                  // outer rectangle, screen coordinates
};

// A button cannot be shorter than nothing: the height a button of this many
// pixels takes in the window. LayoutMenuWindow lays every height out so.
inline int ShownButtonHeight(int pixels) { return pixels < 0 ? 0 : pixels; }

LayoutResult LayoutMenuWindow(const LayoutInput& in);

}  // namespace lorv
