// The live preview: the logo states, the count and gap, strike-through, and
// heights that hold no number.
#include "editor_fixture.h"

namespace lorv {
namespace {

constexpr const char* kLogo = "C:\\MENU\\logo.bmp";

// One refresh, run by moving the gap, from each state of the logo. The column
// is always laid out; a name that finds no picture shows none, the box crossed out.
struct LogoCase {
    const char* name;
    bool logoAtStart;           // logo.bmp (204 x 64) present when the editor starts
    void (*before)(MemoryToolkit&, const SettingsForm&);  // what happens between start and refresh
    int pictureWidthPx;         // what the logo box holds afterwards
    bool logoPendingAfter;
    bool crossedOut;            // the empty box struck through, the reason in its tip
};
std::ostream& operator<<(std::ostream& os, const LogoCase& c) { return os << c.name; }

class LogoStates : public EditorTest, public testing::WithParamInterface<LogoCase> {};

TEST_P(LogoStates, Refresh) {
    const LogoCase& c = GetParam();
    if (c.logoAtStart) tk.PutBitmap(kLogo, 204, 64);
    Start();
    if (c.before) c.before(tk, form());

    tk.Scroll(form().gapScroll, 3);

    EXPECT_TRUE(tk.IsVisible(button(0)));
    EXPECT_TRUE(app->Dirty());
    EXPECT_EQ(ButtonPx(0).width, c.pictureWidthPx);
    EXPECT_EQ(Px(tk.GetBounds(preview().logoBox)).width, c.pictureWidthPx);
    EXPECT_EQ(app->LogoPending(), c.logoPendingAfter);
    EXPECT_EQ(tk.GetStrikeThrough(preview().logoBox), c.crossedOut);
    EXPECT_EQ(tk.ControlAt(preview().logoBox).toolTip.empty(), !c.crossedOut);
}

INSTANTIATE_TEST_SUITE_P(Preview, LogoStates, testing::Values(
    LogoCase{"AbsentWhileNotLoaded", false, nullptr, 57, true, true},
    // Appeared since the start: loaded now.
    LogoCase{"PresentWhileNotLoaded", false,
             [](MemoryToolkit& tk, const SettingsForm&) { tk.PutBitmap(kLogo, 100, 40); }, 100, false, false},
    LogoCase{"PresentAndLoaded", true, nullptr, 204, false, false},
    // The name changed to a file that is not there: the old logo goes, as the
    // launcher would not show it.
    LogoCase{"AbsentAfterLoading", true,
             [](MemoryToolkit& tk, const SettingsForm& f) { tk.Paste(f.logoNameBox, "gone.bmp"); }, 57, true, true},
    // An empty name counts as an absent file.
    LogoCase{"EmptyNameAfterLoading", true,
             [](MemoryToolkit& tk, const SettingsForm& f) { tk.Paste(f.logoNameBox, ""); }, 57, true, true},
    LogoCase{"PresentButNoPicture", false,
             [](MemoryToolkit& tk, const SettingsForm&) { tk.PutFile(kLogo, "not a bitmap"); }, 57, true, true}));

using EditorPreview = EditorTest;

// logo.pgn for logo.png: at that keystroke the preview shows no picture and
// says why; the name mended, the picture is back.
TEST_F(EditorPreview, MistypedLogoShowsNoPictureAndSaysSo) {
    tk.PutBitmap("C:\\MENU\\logo.png", 204, 64);
    MenuFile m = ThreeButtonMenu();
    m.logo = "logo.png";
    StartWith(m);
    ASSERT_EQ(ButtonPx(0).width, 204);
    tk.Paste(form().logoNameBox, "logo.p");
    tk.Type(form().logoNameBox, "gn");
    EXPECT_EQ(ButtonPx(0).width, 57);
    EXPECT_EQ(VisibleCaptions(), (std::vector<std::string>{"&Setup", "Read me", "E&XIT"}));
    EXPECT_TRUE(tk.GetStrikeThrough(preview().logoBox));
    EXPECT_EQ(tk.ControlAt(preview().logoBox).toolTip, "No picture: \"logo.pgn\", which is not in the menu's folder");
    EXPECT_TRUE(app->Dirty());
    tk.Paste(form().logoNameBox, "logo.png");
    EXPECT_EQ(ButtonPx(0).width, 204);
    EXPECT_FALSE(tk.GetStrikeThrough(preview().logoBox));
    EXPECT_EQ(tk.ControlAt(preview().logoBox).toolTip, "");
}

TEST_F(EditorPreview, TypedLogoLoadsAtTheKeystrokeThatCompletesItsName) {
    Start();
    tk.PutBitmap("C:\\MENU\\new.bmp", 100, 40);
    tk.Paste(form().logoNameBox, "");
    tk.Type(form().logoNameBox, "new.bm");
    EXPECT_EQ(ButtonPx(0).width, 57);
    tk.Type(form().logoNameBox, "p");
    EXPECT_EQ(Px(tk.GetBounds(preview().logoBox)), (Rect{1, 0, 100, 40}));
    EXPECT_EQ(ButtonPx(0), (Rect{1, 44, 100, 25}));
    EXPECT_EQ(PreviewPx().width, 108);
    EXPECT_TRUE(app->Dirty());
    EXPECT_EQ(tk.ControlAt(preview().logoBox).sharperPicture, "C:\\MENU\\new@2x.bmp");
}

TEST_F(EditorPreview, CountShowsAndHidesButtonsWithoutChangingThem) {
    MenuFile m = ThreeButtonMenu();
    m.buttons.push_back({"Four", "\\4", "20"});
    m.buttons.push_back({"Five", "", "35"});
    StartWith(m);
    tk.Scroll(form().buttonCountScroll, 3);
    EXPECT_EQ(Text(form().buttonCountShown), "3");
    EXPECT_EQ(VisibleCaptions(), (std::vector<std::string>{"&Setup", "Read me", "E&XIT"}));
    // The window ends under the last shown button: bottom + frame allowance (16) + 6 pixels.
    EXPECT_EQ(PreviewPx().height, ButtonPx(2).top + ButtonPx(2).height + 16 + 6);
    // A hidden button keeps its strike-through.
    EXPECT_TRUE(tk.GetStrikeThrough(button(4)));
    tk.Scroll(form().buttonCountScroll, 5);
    EXPECT_EQ(VisibleCaptions(),
              (std::vector<std::string>{"&Setup", "Read me", "E&XIT", "Four", "Five"}));
    EXPECT_EQ(ButtonPx(4).height, 35);
    EXPECT_EQ(ButtonPx(4).top, ButtonPx(3).top + 20 + 4);
    EXPECT_EQ(PreviewPx().height, ButtonPx(4).top + 35 + 16 + 6);
}

TEST_F(EditorPreview, GapSpacesTheColumn) {
    StartWith(ThreeButtonMenu());
    for (int gap : {0, 20, 7}) {
        SCOPED_TRACE(gap);
        tk.Scroll(form().gapScroll, gap);
        EXPECT_EQ(Text(form().gapShown), std::to_string(gap));
        EXPECT_EQ(ButtonPx(1).top, ButtonPx(0).top + 25 + gap);
        EXPECT_EQ(ButtonPx(2).top, ButtonPx(1).top + 25 + gap);
    }
}

TEST_F(EditorPreview, TagWithoutANumberKeepsTheButtonsHeight) {
    MenuFile m = ThreeButtonMenu();
    m.buttons[1].height = "abc";
    StartWith(m);
    tk.messages.clear();  // the start-up's notice of the damaged line
    Rect b1 = tk.GetBounds(button(1));
    b1.height = 40 * 15;  // the height a button had from an earlier layout
    tk.SetBounds(button(1), b1);
    tk.Scroll(form().gapScroll, 2);
    EXPECT_EQ(ButtonPx(1).height, 40);
    EXPECT_EQ(ButtonPx(2).top, ButtonPx(1).top + 40 + 2);
    EXPECT_TRUE(tk.messages.empty());
}

// As the launcher lays it out: a button cannot be shorter than nothing.
TEST_F(EditorPreview, NegativeHeightTakesNoRoom) {
    tk.PutBitmap(kLogo, 100, 40);
    MenuFile m = ThreeButtonMenu();
    m.buttons = {{"&Setup", "\\setup\\setup.exe", "-5"}, {"Read me", "%readme.txt", "25"}};
    StartWith(m);
    EXPECT_EQ(ButtonPx(0).height, 0);
    EXPECT_EQ(ButtonPx(1).top, 48);
    // The launcher's window is 97: its frame allowance is 2 pixels larger.
    EXPECT_EQ(PreviewPx().height, 95);
}

TEST_F(EditorPreview, RefreshInsideARefreshEndsOnTheLatestSettings) {
    tk.PutBitmap(kLogo, 204, 64);
    int calls = 0;
    // The second let-events-run is inside the start-up's logo load.
    tk.onDoEvents = [&] {
        if (++calls == 2) tk.Scroll(app->Settings().buttonCountScroll, 3);
    };
    Start();
    EXPECT_EQ(VisibleCaptions().size(), 3u);
    EXPECT_EQ(PreviewPx().height, ButtonPx(2).top + 25 + 16 + 6);
    EXPECT_FALSE(app->LogoPending());
}

// Properties for any count and gap: the logo and every shown button lie inside
// the preview's client area, top to bottom, each as wide as the logo.
TEST_F(EditorTest, PreviewHoldsEveryShownButton) {
    tk.PutBitmap(kLogo, 204, 64);
    Start();
    for (int count : {1, 7, 20}) {
        for (int gap : {0, 20}) {
            SCOPED_TRACE(testing::Message() << count << " buttons, gap " << gap);
            tk.Scroll(form().buttonCountScroll, count);
            tk.Scroll(form().gapScroll, gap);
            const Rect client = tk.GetClientRect(preview().window);
            const Rect logo = tk.GetBounds(preview().logoBox);
            const auto inside = [&](const Rect& r) {
                return r.left >= 0 && r.top >= 0 && r.left + r.width <= client.width &&
                       r.top + r.height <= client.height;
            };
            EXPECT_TRUE(inside(logo));
            double below = logo.top + logo.height;
            int shown = 0;
            for (ControlId b : preview().buttons) {
                if (!tk.IsVisible(b)) continue;
                ++shown;
                const Rect at = tk.GetBounds(b);
                EXPECT_TRUE(inside(at));
                EXPECT_GE(at.top, below);
                EXPECT_EQ(at.width, logo.width);
                below = at.top + at.height;
            }
            EXPECT_EQ(shown, count);
        }
    }
}

}  // namespace
}  // namespace lorv
