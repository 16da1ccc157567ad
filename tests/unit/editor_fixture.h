#pragma once
// A started editor on the in-memory toolkit. The machine: program in C:\MENU,
// 800 x 600 pixels at 15 twips per pixel, settings frame 25 pixels high (so
// frame allowance is 240 twips), preview frame 22 pixels high.
#include "editor/editor_app.h"
#include "tests/memory_toolkit/memory_toolkit.h"
#include "menu/menu_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lorv {

constexpr const char* kTitle = "Lorvane Programmer";
constexpr const char* kMenuPath = "C:\\MENU\\Lorvane.ini";
constexpr const char* kFlagPath = "C:\\MENU\\Lorvedit.ini";

inline MenuFile ThreeButtonMenu() {
    MenuFile m;
    m.caption = "My CD";
    m.logo = "logo.bmp";
    m.gap = 4;
    m.exitFlag = "1";
    m.reserved1 = "r1";
    m.reserved2 = "r2";
    m.buttons = {{"&Setup", "\\setup\\setup.exe", "25"},
                 {"Read me", "%readme.txt", "25"},
                 {"E&XIT", "", "30"}};
    return m;
}

class EditorTest : public testing::Test {
protected:
    MemoryToolkit tk;
    std::optional<EditorApp> app;

    // By default the editor has been used before: no first-use notice.
    EditorTest() { tk.PutFile(kFlagPath, "flag\r\n"); }

    void Start() {
        app.emplace(tk);
        app->Start();
    }
    void StartWith(const MenuFile& menu) {
        tk.PutFile(kMenuPath, WriteMenuFile(menu));
        Start();
    }

    // The logo and the files the menus of the save tests link to, so the check
    // after Save finds nothing to say.
    void MakeFolderClean() {
        tk.PutBitmap("C:\\MENU\\logo.bmp", 100, 40);
        tk.PutFile("C:\\setup\\setup.exe", "MZ");
        tk.PutFile("C:\\MENU\\readme.txt", "x");
        tk.PutFile("C:\\MENU\\資料.txt", "x");
    }

    const SettingsForm& form() const { return app->Settings(); }
    const PreviewForm& preview() const { return app->Preview(); }
    ControlId button(int i) const { return preview().buttons[i]; }
    std::string Text(ControlId c) const { return tk.GetText(c); }

    std::vector<std::string> VisibleCaptions() const {
        std::vector<std::string> out;
        for (ControlId b : preview().buttons)
            if (tk.IsVisible(b)) out.push_back(tk.GetText(b));
        return out;
    }
    // A rectangle in whole pixels, which is what the tests reason in.
    static Rect Px(const Rect& r) { return {r.left / 15, r.top / 15, r.width / 15, r.height / 15}; }
    Rect ButtonPx(int i) const { return Px(tk.GetBounds(button(i))); }
    Rect PreviewPx() const { return Px(tk.GetWindowRect(preview().window)); }

    // Makes Dirty true the way a user would: by moving the gap.
    void MakeDirty() {
        tk.Scroll(form().gapScroll, tk.GetValue(form().gapScroll) == 0 ? 1 : 0);
        ASSERT_TRUE(app->Dirty());
    }
};

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}

}  // namespace lorv
