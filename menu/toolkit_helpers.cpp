#include "menu/toolkit.h"

#include "menu/logo_image.h"

#include <cmath>

namespace lorv {

int TwipsToPixels(double twips, double twipsPerPixel) {
    const double px = std::round(twips / twipsPerPixel);
    // Keep far-off values inside what a window system can take.
    if (px > 1e6) return 1000000;
    if (px < -1e6) return -1000000;
    return static_cast<int>(px);
}

bool LoadLogoPicture(Toolkit& tk, ControlId logoBox, const std::string& path) {
    if (!tk.LoadPicture(logoBox, path)) return false;
    tk.SetSharperPicture(logoBox, SharperTwinName(path));
    return true;
}

LayoutInput LayoutInputFor(const Toolkit& tk, const Rect& picture) {
    LayoutInput in;
    in.tx = tk.TwipsPerPixelX();
    in.ty = tk.TwipsPerPixelY();
    in.screenWidth = tk.ScreenWidth();
    in.screenHeight = tk.ScreenHeight();
    in.pictureTop = picture.top;
    in.pictureWidth = picture.width;
    in.pictureHeight = picture.height;
    return in;
}

}  // namespace lorv
