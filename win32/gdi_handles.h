#pragma once
// Small owners for the GDI and user handles the toolkit creates, so every font,
// bitmap and icon goes back to the system when its control or window goes.
#include <windows.h>

#include <utility>

namespace lorv::win {

template <typename H, BOOL(WINAPI* Free)(H)>
class Owned {
public:
    Owned() = default;
    explicit Owned(H h) : h_(h) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Owned& operator=(Owned&& o) noexcept {
        if (this != &o) reset(std::exchange(o.h_, nullptr));
        return *this;
    }
    ~Owned() { reset(); }

    H get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    void reset(H h = nullptr) {
        if (h_) Free(h_);
        h_ = h;
    }

private:
    H h_ = nullptr;
};

template <typename H>
inline BOOL WINAPI FreeGdi(H h) { return DeleteObject(h); }

using FontOwner = Owned<HFONT, FreeGdi<HFONT>>;
using BitmapOwner = Owned<HBITMAP, FreeGdi<HBITMAP>>;
using BrushOwner = Owned<HBRUSH, FreeGdi<HBRUSH>>;
using IconOwner = Owned<HICON, DestroyIcon>;

// Selects a GDI object into a DC for one scope.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ obj) : dc_(dc), old_(obj ? SelectObject(dc, obj) : nullptr) {}
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;
    ~Selected() {
        if (old_) SelectObject(dc_, old_);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace lorv::win
