/*
 * Runs the launcher's form against an in-memory toolkit and checks what a user would meet: the
 * window's layout, the messages, the sounds and what is handed to the shell. A test first puts
 * menu files and bitmaps into the toolkit, then starts the form, then acts on it through the
 * toolkit by clicks and keys. The toolkit keeps the files as well as the records of what the form
 * did, so files must be in place before the step that reads them, and records are cleared between
 * steps where a test compares them whole. The Launcher fixture serves start-up and launches;
 * Switch builds on it for the change from one menu to another. Sizes in menu files are pixels,
 * while the form's rectangles are in twips, 15 to a pixel.
 */
#include "launcher/launcher_form.h"

#include "menu/launcher_rules.h"
#include "menu/logo_image.h"
#include "menu/text_encoding.h"
#include "tests/memory_toolkit/memory_toolkit.h"
#include "menu/menu_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace lorv {
namespace {

// The same path that PutMenu("lorvane.ini", ...) writes, for tests that put raw bytes there
// instead of a MenuFile.
const char* const kIni = "C:\\MENU\\lorvane.ini";
const char* const kTooMany = "No more than 20 buttons allowed. Please define fewer and restart";

// A menu of 'count' buttons "B0", "B1"... of 25 pixels, gap 4, all with 'link'.
MenuFile Menu(int count, const std::string& link = "") {
    // Heights are text, as in the file, so a test can also write "-5" or "tall". Captions count
    // from 0 but the damage messages count from 1: "B1" is their button 2.
    MenuFile m;
    m.caption = "Main";
    m.logo = "logo.bmp";
    m.gap = 4;
    m.exitFlag = "0";
    for (int i = 0; i < count; ++i) m.buttons.push_back({"B" + std::to_string(i), link, "25"});
    return m;
}

// The program and its files live in C:\MENU, which is also the current directory.
class Launcher : public testing::Test {
protected:
    // Every test starts with a logo that loads. It is 204 pixels wide, hence the 3060 twips (204 *
    // 15) in the expected rectangles; a test about a missing logo has to remove it, overwrite it
    // or name another.
    Launcher() { tk.PutBitmap("C:\\MENU\\logo.bmp", 204, 64); }

    void PutMenu(const std::string& name, const MenuFile& m) {
        tk.PutFile("C:\\MENU\\" + name, WriteMenuFile(m));
    }
    LauncherForm& Start() {
        // On a second call the new form is built before the old one is destroyed, and both use the
        // same toolkit, whose records carry over unless the test clears them.
        form = std::make_unique<LauncherForm>(tk);
        form->Start();
        return *form;
    }
    // Starts on a menu whose button 0 has 'link' and clears what start-up recorded.
    LauncherForm& StartWithLink(const std::string& link, const std::string& exitFlag = "0") {
        MenuFile m = Menu(3);
        m.buttons[0].link = link;
        m.exitFlag = exitFlag;
        PutMenu("lorvane.ini", m);
        Start();
        // An EXPECT and not an ASSERT, because a GoogleTest ASSERT returns without a value and so
        // compiles only in a function returning void.
        EXPECT_TRUE(tk.IsWindowVisible(form->Window()));
        tk.log.clear();
        tk.messages.clear();
        tk.sounds.clear();
        return *form;
    }
    void ClickButton(int i) { tk.Click(form->Buttons().at(i)); }
    Rect WindowRect() const { return tk.GetWindowRect(form->Window()); }
    Rect Bounds(ControlId c) const { return tk.GetBounds(c); }
    // The window centred on the 800 x 600 screen for an outer size in pixels, as
    // the toolkit snaps it.
    static Rect Centred(int widthPx, int heightPx) {
        // Dividing by 2.0 keeps half pixels, so that TwipsToPixels does the rounding. At 212 x 233
        // the left edge is 294 pixels, or 4410 twips; the top is 183.5 pixels, or 2752.5 twips,
        // which must be snapped to a whole pixel.
        return {TwipsToPixels((800 - widthPx) / 2.0 * 15, 15) * 15.0,
                TwipsToPixels((600 - heightPx) / 2.0 * 15, 15) * 15.0, widthPx * 15.0, heightPx * 15.0};
    }

    // Declared before the form so that it is destroyed after it: members go in reverse order, and
    // the form was built on this toolkit.
    MemoryToolkit tk;
    std::unique_ptr<LauncherForm> form;
};

// --- Start-up ---------------------------------------------------------------

// A Windows control ends its text at a NUL: the rest is shown after U+FFFD.
TEST_F(Launcher, NulInTitleAndCaptionShowsTheRest) {
    using namespace std::string_literals;
    MenuFile m = Menu(2);
    // The s suffix is needed here: built from a plain literal, the string would stop at the NUL
    // and the test would see only "My".
    m.caption = "My\0CD"s;
    m.buttons[1].caption = "&Pic\0tures"s;
    PutMenu("lorvane.ini", m);
    Start();
    // The literal is split because C and D are hexadecimal digits: unsplit, \xBDCD would be read
    // as one escape. The t of "tures" below is no such digit and needs no split.
    EXPECT_EQ(tk.GetWindowCaption(form->Window()), "My\xEF\xBF\xBD" "CD");
    EXPECT_EQ(tk.GetText(form->Buttons().at(0)), "B0");
    EXPECT_EQ(tk.GetText(form->Buttons().at(1)), "&Pic\xEF\xBF\xBDtures");
}

TEST_F(Launcher, RootDirectoryIsRefusedBeforeAnythingIsRead) {
    // The menu and logo put here are usable, so the directory alone causes the refusal.
    tk.programDirectory = tk.currentDirectory = "C:\\";
    tk.PutFile("C:\\lorvane.ini", WriteMenuFile(Menu(2)));
    tk.PutBitmap("C:\\logo.bmp", 10, 10);
    Start();
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text,
              "This Software is not designed to run from the Root Directory\r"
              "Please place the program and its files in a subdirectory and try again");
    EXPECT_EQ(tk.messages[0].style, BoxStyle::Stop);
    EXPECT_EQ(tk.messages[0].title, "Current Directory Sensed as: C:\\");
    EXPECT_EQ(tk.log, (std::vector<std::string>{"message:Current Directory Sensed as: C:\\", "end"}));
    // The window still has the caption and button text it was designed with, which shows that
    // nothing from the menu file was applied.
    EXPECT_EQ(tk.GetWindowCaption(form->Window()), "Lorvane");
    EXPECT_EQ(tk.GetText(form->Buttons()[0]), "No. 0");
}

TEST_F(Launcher, FourCharacterDirectoryIsAccepted) {
    // The shortest name a directory below the root can have: "C:\" is three characters, "C:\M"
    // four.
    tk.programDirectory = tk.currentDirectory = "C:\\M";
    tk.PutFile("C:\\M\\lorvane.ini", WriteMenuFile(Menu(1)));
    tk.PutBitmap("C:\\M\\logo.bmp", 10, 10);
    Start();
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_TRUE(tk.IsWindowVisible(form->Window()));
}

TEST_F(Launcher, StartUpOrderOfEffects) {
    PutMenu("lorvane.ini", Menu(2));
    Start();
    // In the log below, the logo has the bare name from the menu because the current directory is
    // tried first, while the sound has its full path in the program's directory.
    EXPECT_FALSE(tk.ended);
    // The logo loads and the window appears; start.wav plays only then, so a CD
    // reads nothing for it before. No focus is moved.
    EXPECT_EQ(tk.log, (std::vector<std::string>{"picture:logo.bmp", "show:Main", "sound:C:\\MENU\\start.wav"}));
}

TEST_F(Launcher, WindowAsDesigned) {
    PutMenu("lorvane.ini", Menu(1));
    Start();
    const auto& w = tk.WindowAt(form->Window());
    // The spec is what the form asked for when it made the window, so the caption is still
    // "Lorvane" although the menu's is "Main".
    EXPECT_EQ(w.spec.caption, "Lorvane");
    EXPECT_EQ(w.spec.border, Border::FixedToolWindow);
    EXPECT_FALSE(w.spec.minimizeBox);
    EXPECT_EQ(w.spec.clientWidth, 2625);
    EXPECT_EQ(w.spec.clientHeight, 1275);
    EXPECT_EQ(w.spec.icon, 1);
    EXPECT_EQ(tk.ControlAt(form->Buttons()[0]).spec.at, (Rect{360, 960, 1095, 375}));
    EXPECT_EQ(tk.ControlAt(form->Buttons()[0]).spec.text, "No. 0");
    // Outer 1275 + 22 px of frame, less the button's bottom at 1335.
    EXPECT_EQ(form->State().frameAllowance, 1275 + 22 * 15 - 1335);
}

TEST_F(Launcher, WorkedExampleGeometry) {
    // The allowance follows from the frame: 1275 + 20 * 15 - 1335 = 240 twips. With the toolkit's
    // own 22 pixels it is 270, the 18 pixels that appear in the height sums of the Switch tests.
    tk.toolFrameHeightPx = 20;  // frame allowance 240
    MenuFile m = Menu(3);
    m.buttons[2].height = "30";
    PutMenu("lorvane.ini", m);
    Start();
    EXPECT_EQ(form->State().frameAllowance, 240);
    EXPECT_EQ(Bounds(form->LogoBox()), (Rect{15, 0, 3060, 960}));
    ASSERT_EQ(form->Buttons().size(), 3u);
    // The first button starts 4 pixels under the logo: 960 + 60 = 1020. Each further top is the
    // one before plus its height and the gap, so 1020 + 375 + 60 = 1455.
    EXPECT_EQ(Bounds(form->Buttons()[0]), (Rect{15, 1020, 3060, 375}));
    EXPECT_EQ(Bounds(form->Buttons()[1]), (Rect{15, 1455, 3060, 375}));
    EXPECT_EQ(Bounds(form->Buttons()[2]), (Rect{15, 1890, 3060, 450}));
    // The height is the last button's bottom, the allowance and 6 pixels: 1890 + 450 + 240 + 90 =
    // 2670. The width is the logo's 204 pixels plus 8, or 3180 twips. Centred on 800 x 600, that
    // leaves 294 pixels at the left and 211 above.
    EXPECT_EQ(WindowRect(), (Rect{4410, 3165, 3180, 2670}));
}

// Properties for menus of any size: the logo and every button lie inside the
// window's client area, the buttons top to bottom without overlapping, each as
// wide as the logo.
TEST_F(Launcher, EverythingLiesInsideTheClientArea) {
    // The rows go to extremes: buttons of no height with no gap, twenty buttons taller together
    // than the 600-pixel screen, and a logo wider than its 800. Only the client area is checked,
    // not whether the window fits the screen.
    const struct { int buttons, height, gap, logoWidth, logoHeight; } rows[] = {
        {1, 25, 0, 204, 64}, {3, 40, 4, 204, 64}, {20, 25, 20, 204, 64}, {5, 0, 0, 20, 10}, {2, 300, 1, 900, 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.buttons << " buttons of " << row.height << ", logo "
                                        << row.logoWidth << " x " << row.logoHeight);
        // Each row gets a fresh toolkit, which also drops the fixture's logo, so the row's own has
        // to be put in before the form starts.
        tk = MemoryToolkit();
        tk.PutBitmap("C:\\MENU\\logo.bmp", row.logoWidth, row.logoHeight);
        MenuFile m = Menu(row.buttons);
        m.gap = row.gap;
        for (MenuButton& b : m.buttons) b.height = std::to_string(row.height);
        PutMenu("lorvane.ini", m);
        Start();
        const Rect client = tk.GetClientRect(form->Window());
        const Rect logo = Bounds(form->LogoBox());
        const auto inside = [&](const Rect& r) {
            return r.left >= 0 && r.top >= 0 && r.left + r.width <= client.width && r.top + r.height <= client.height;
        };
        EXPECT_TRUE(inside(logo));
        // The bottom of the lowest control so far. A button may touch it, since a gap of 0 is
        // allowed, but may not start above it.
        double below = logo.top + logo.height;
        for (ControlId b : form->Buttons()) {
            const Rect at = Bounds(b);
            EXPECT_TRUE(inside(at));
            EXPECT_GE(at.top, below);
            EXPECT_EQ(at.left, logo.left);
            EXPECT_EQ(at.width, logo.width);
            below = at.top + at.height;
        }
    }
}

TEST_F(Launcher, HeightsBelowZeroAreZero) {
    MenuFile m = Menu(3);
    // "-5" is a number, so the file is not damaged as it would be with "tall". The height becomes
    // 0, and the next button follows after the gap alone, 4 * 15 twips lower.
    m.buttons[1].height = "-5";
    PutMenu("lorvane.ini", m);
    Start();
    EXPECT_EQ(Bounds(form->Buttons()[1]).height, 0);
    EXPECT_EQ(Bounds(form->Buttons()[2]).top, Bounds(form->Buttons()[1]).top + 4 * 15);
}

TEST_F(Launcher, UnterminatedFileShowsTheButtonsRead) {
    tk.PutFile(kIni, "Main\r\nlogo.bmp\r\n4\r\n0\r\n\r\n\r\nB0\r\n\r\n25\r\nB1\r\nx.exe\r\n30");
    Start();
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_TRUE(tk.IsWindowVisible(form->Window()));
    ASSERT_EQ(form->Buttons().size(), 2u);
    EXPECT_EQ(tk.GetText(form->Buttons()[1]), "B1");
    EXPECT_EQ(Bounds(form->Buttons()[1]).height, 30 * 15);
}

TEST_F(Launcher, TwentyButtonsAreShown) {
    // Twenty is the most a menu may have; the TwentyOneButtons case below is the other side of the
    // limit.
    MenuFile m = Menu(20);
    for (int i = 0; i < 20; ++i) m.buttons[i].link = "link" + std::to_string(i);
    PutMenu("lorvane.ini", m);
    Start();
    EXPECT_TRUE(tk.IsWindowVisible(form->Window()));
    EXPECT_EQ(form->State().buttonCount, 20);
    ASSERT_EQ(form->Buttons().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(tk.IsVisible(form->Buttons()[i]));
        EXPECT_EQ(tk.GetText(form->Buttons()[i]), "B" + std::to_string(i));
        EXPECT_EQ(form->State().links[i], "link" + std::to_string(i));
    }
}

// Start-ups that end the program with one message and never show the window.
struct FatalCase {
    const char* name;
    // Runs after the fixture's constructor, so a case may also replace the logo put in there.
    std::function<void(MemoryToolkit&)> files;  // besides C:\MENU\logo.bmp
    std::string text;
    BoxStyle style;
};
// GoogleTest prints a parameter with this operator when a test fails; without it the report would
// show the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const FatalCase& c) { return os << c.name; }

// Free functions, because the cases' lambdas are given only the toolkit and cannot reach the
// fixture's PutMenu.
void PutIni(MemoryToolkit& tk, const MenuFile& m) { tk.PutFile(kIni, WriteMenuFile(m)); }
void PutIniText(MemoryToolkit& tk, const std::string& text) { tk.PutFile(kIni, text); }
std::string Damaged(const std::string& detail) {
    return "The menu file\r\nC:\\MENU\\lorvane.ini\r\nis damaged. " + detail;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one inherited through Launcher.
class FatalStartUp : public Launcher, public testing::WithParamInterface<FatalCase> {};

TEST_P(FatalStartUp, ShowsOneMessageThenEnds) {
    GetParam().files(tk);
    Start();
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, GetParam().text);
    EXPECT_EQ(tk.messages[0].style, GetParam().style);
    EXPECT_EQ(tk.messages[0].title, "LORVANE");
    // The whole log is compared, so a window shown or a picture loaded before the message would
    // fail the test too.
    EXPECT_EQ(tk.log, (std::vector<std::string>{"message:LORVANE", "end"}));
    EXPECT_TRUE(tk.sounds.empty());
}

INSTANTIATE_TEST_SUITE_P(Launcher, FatalStartUp, testing::Values(
    FatalCase{"IniMissing", [](MemoryToolkit&) {},
              "Initialisation File \"lorvane.ini\" is missing, Exiting...", BoxStyle::Plain},
    FatalCase{"TwentyOneButtons", [](MemoryToolkit& tk) { PutIni(tk, Menu(21)); }, kTooMany, BoxStyle::Plain},
    FatalCase{"IniUnreadable",
              [](MemoryToolkit& tk) {
                  PutIni(tk, Menu(1));
                  // The file must exist before it can be marked. One that is there but cannot be
                  // read gives a Stop box with its full path, a missing one a Plain box with the
                  // bare name.
                  tk.FindEntry(kIni)->unreadable = true;
              },
              "The menu file\r\nC:\\MENU\\lorvane.ini\r\ncould not be read.", BoxStyle::Stop},
    FatalCase{"EmptyFile", [](MemoryToolkit& tk) { PutIniText(tk, ""); }, Damaged("The file is empty."),
              BoxStyle::Stop},
    FatalCase{"HeaderCutShort", [](MemoryToolkit& tk) { PutIniText(tk, "Main\r\nlogo.bmp\r\n4\r\n"); },
              Damaged("The file ends after line 3, but a menu needs six lines before its first button."),
              BoxStyle::Stop},
    FatalCase{"GapNotNumber",
              [](MemoryToolkit& tk) {
                  // Written as raw text because a MenuFile holds its gap as a number and could not
                  // carry "wide".
                  PutIniText(tk, "Main\r\nlogo.bmp\r\nwide\r\n0\r\n\r\n\r\nB0\r\n\r\n25\r\n\r\n\r\n");
              },
              Damaged("Line 3 should hold the gap between buttons in pixels, but it is not a usable number."),
              BoxStyle::Stop},
    FatalCase{"HeightNotNumber",
              [](MemoryToolkit& tk) {
                  MenuFile m = Menu(2);
                  m.buttons[1].height = "tall";
                  PutIni(tk, m);
              },
              Damaged("Line 12 should hold the height in pixels of button 2, but it is not a usable number."),
              BoxStyle::Stop},
    FatalCase{"NoButton",
              [](MemoryToolkit& tk) { PutIniText(tk, "Main\r\nlogo.bmp\r\n4\r\n0\r\n\r\n\r\n\r\n\r\n"); },
              Damaged("There is no button: line 7, which should hold the caption of button 1, is empty."),
              BoxStyle::Stop},
    FatalCase{"EntryCutOff",
              [](MemoryToolkit& tk) {
                  PutIniText(tk, "Main\r\nlogo.bmp\r\n4\r\n0\r\n\r\n\r\nB0\r\n\r\n25\r\nB1\r\nx.exe\r\n");
              },
              Damaged("The file ends in the middle of a button: line 12 is missing; it should hold the "
                      "height in pixels of button 2."),
              BoxStyle::Stop},
    FatalCase{"LogoMissing",
              [](MemoryToolkit& tk) {
                  MenuFile m = Menu(1);
                  m.logo = "art.bmp";
                  PutIni(tk, m);
              },
              "Logo Image \"art.bmp\" is missing, Exiting...", BoxStyle::Plain},
    FatalCase{"LogoNotABitmap",
              [](MemoryToolkit& tk) {
                  PutIni(tk, Menu(1));
                  // Overwrites the fixture's bitmap. A logo that exists but is no picture gives
                  // the same message as one that is absent.
                  tk.PutFile("C:\\MENU\\logo.bmp", "not a picture");
              },
              "Logo Image \"logo.bmp\" is missing, Exiting...", BoxStyle::Plain}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the start-up logo is looked for; the current directory is C:\WORK.
struct LogoCase {
    const char* name;
    const char* logoLine;
    std::vector<std::string> bitmaps;  // the first is 50 x 40, any others 10 x 10
    std::vector<std::string> texts;    // present, but not pictures
    const char* loaded;                // "": none, the program ends
};
std::ostream& operator<<(std::ostream& os, const LogoCase& c) { return os << c.name; }

class StartUpLogo : public Launcher, public testing::WithParamInterface<LogoCase> {};

TEST_P(StartUpLogo, IsFoundWhereExpected) {
    const LogoCase& c = GetParam();
    // Now the current and the program's directory differ, so the path recorded tells which of them
    // supplied the logo.
    tk.currentDirectory = "C:\\WORK";
    tk.RemoveFile("C:\\MENU\\logo.bmp");
    // Only the first bitmap is 50 pixels wide, so the width checked further down proves which file
    // was loaded, even when its recorded path is just "logo.bmp".
    for (size_t i = 0; i < c.bitmaps.size(); ++i)
        tk.PutBitmap(c.bitmaps[i], i == 0 ? 50 : 10, i == 0 ? 40 : 10);
    for (const std::string& path : c.texts) tk.PutFile(path, "text");
    MenuFile m = Menu(1);
    m.logo = c.logoLine;
    PutMenu("lorvane.ini", m);
    Start();
    // Wrapped in a std::string because loaded is a plain pointer, and comparing it with "" would
    // compare addresses.
    if (std::string(c.loaded).empty()) {
        EXPECT_TRUE(tk.ended);
        EXPECT_EQ(tk.log, (std::vector<std::string>{"message:LORVANE", "end"}));
        return;
    }
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_EQ(form->State().logoPath, c.loaded);
    EXPECT_EQ(Bounds(form->LogoBox()).width, 50 * 15);
    EXPECT_EQ(tk.ControlAt(form->LogoBox()).sharperPicture, SharperTwinName(c.loaded)) << "beside the logo found";
}

// Only a bare file name gets the second try in the program's directory. With a directory or a
// drive before it, the name is taken as it stands, and the program ends even though C:\MENU holds
// a bitmap that would match. In the last case "日.b" is five bytes but three characters, so a limit
// counted in bytes would wrongly let it through.
INSTANTIATE_TEST_SUITE_P(Launcher, StartUpLogo, testing::Values(
    LogoCase{"CurrentDirectoryFirst", "logo.bmp", {"C:\\WORK\\logo.bmp", "C:\\MENU\\logo.bmp"}, {}, "logo.bmp"},
    LogoCase{"ThenProgramDirectory", "logo.bmp", {"C:\\MENU\\logo.bmp"}, {}, "C:\\MENU\\logo.bmp"},
    LogoCase{"UnloadableInCurrentDirectory", "logo.bmp", {"C:\\MENU\\logo.bmp"}, {"C:\\WORK\\logo.bmp"},
             "C:\\MENU\\logo.bmp"},
    LogoCase{"FullNameAsGiven", "C:\\ART\\LOGO.BMP", {"C:\\ART\\LOGO.BMP"}, {}, "C:\\ART\\LOGO.BMP"},
    LogoCase{"RelativeDirectoryNotInProgramDirectory", "art\\logo.bmp", {"C:\\MENU\\art\\logo.bmp"}, {}, ""},
    LogoCase{"DriveRelativeNotInProgramDirectory", "C:logo.bmp", {"C:\\MENU\\logo.bmp"}, {}, ""},
    LogoCase{"NeitherPlaceLoads", "logo.bmp", {}, {"C:\\WORK\\logo.bmp", "C:\\MENU\\logo.bmp"}, ""},
    // A name counts as found from four characters, however many bytes they take.
    LogoCase{"FourCharacterName", "日本.b", {"C:\\MENU\\日本.b"}, {}, "C:\\MENU\\日本.b"},
    LogoCase{"ThreeCharacterNameIsNotFound", "日.b", {"C:\\MENU\\日.b"}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A logo the rule passes but the system's decoder refuses counts as missing
// where it is: the search goes on, and a menu that finds no other says so.
TEST_F(Launcher, LogoTheDecoderRefusesIsMissingThere) {
    // There are two logos of the same name: the refused one in the current directory, tried first,
    // and the fixture's good one in C:\MENU.
    tk.currentDirectory = "C:\\WORK";
    tk.PutBitmap("C:\\WORK\\logo.bmp", 30, 30);
    tk.FindEntry("C:\\WORK\\logo.bmp")->decoderRefuses = true;
    MenuFile m = Menu(1, "lorvsub.ini");
    PutMenu("lorvane.ini", m);
    m.logo = "sub.bmp";
    PutMenu("lorvsub.ini", m);
    tk.PutBitmap("C:\\MENU\\sub.bmp", 30, 30);
    tk.FindEntry("C:\\MENU\\sub.bmp")->decoderRefuses = true;
    Start();
    EXPECT_EQ(form->State().logoPath, "C:\\MENU\\logo.bmp") << "the next place of the search";
    ClickButton(0);
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, "Logo image: \r\nC:\\MENU\\sub.bmp\r\n is missing, background image cannot be changed...");
    EXPECT_EQ(Bounds(form->LogoBox()).width, 204 * 15) << "the picture stays";

    // Now neither place has a logo that decodes, so the second start must fail. The message of the
    // first run is cleared because both share the toolkit.
    tk.FindEntry("C:\\MENU\\logo.bmp")->decoderRefuses = true;
    tk.messages.clear();
    Start();
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, "Logo Image \"logo.bmp\" is missing, Exiting...");
    EXPECT_TRUE(tk.ended);
}

// Odd files never crash or hang: they give a clear message or a working menu.
struct BadInputCase {
    const char* name;
    // A function and not a string, so that the inputs of ten megabytes are built only when their
    // test runs.
    std::function<std::string()> bytes;
    bool works;  // true: a menu is shown; false: one stop message naming the file, then the end
};
std::ostream& operator<<(std::ostream& os, const BadInputCase& c) { return os << c.name; }

class BadInput : public Launcher, public testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInput, MessageOrMenu) {
    tk.PutFile(kIni, GetParam().bytes());
    Start();
    if (GetParam().works) {
        EXPECT_TRUE(tk.messages.empty());
        EXPECT_TRUE(tk.IsWindowVisible(form->Window()));
        EXPECT_FALSE(tk.ended);
    } else {
        ASSERT_EQ(tk.messages.size(), 1u);
        EXPECT_EQ(tk.messages[0].style, BoxStyle::Stop);
        // Only the file's path is looked for, since the detail after it differs from case to case.
        EXPECT_NE(tk.messages[0].text.find(kIni), std::string::npos) << tk.messages[0].text;
        EXPECT_TRUE(tk.ended);
    }
}

std::string Garbage() {
    std::string s;
    // A fixed seed gives the same bytes on every run. The unsigned product wraps round, which the
    // language defines, and bits 16 to 23 are taken because the lowest bits of such a generator
    // repeat quickly.
    unsigned x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        s += static_cast<char>(x >> 16);
    }
    return s;
}

// What follows a complete menu does no harm, however long it is. The ten megabytes on one line
// fail because they hold no line break, so the other header lines are missing.
INSTANTIATE_TEST_SUITE_P(Launcher, BadInput, testing::Values(
    BadInputCase{"ZeroBytes", [] { return std::string(); }, false},
    BadInputCase{"BinaryGarbage", Garbage, false},
    BadInputCase{"TenMegabytesAfterTheMenu",
                 [] { return WriteMenuFile(Menu(2)) + std::string(10 << 20, 'x'); }, true},
    BadInputCase{"TenMegabytesOnOneLine", [] { return std::string(10 << 20, '7'); }, false},
    BadInputCase{"LongCaption",
                 [] {
                     MenuFile m = Menu(1);
                     m.buttons[0].caption = std::string(100000, 'c');
                     return WriteMenuFile(m);
                 },
                 true},
    BadInputCase{"LongHeight",
                 [] {
                     MenuFile m = Menu(1);
                     // Digits only, yet far beyond what a number type can hold, so the height
                     // counts as unusable like any other text.
                     m.buttons[0].height = std::string(100000, '9');
                     return WriteMenuFile(m);
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Switching menus ----------------------------------------------------------

class Switch : public Launcher {
protected:
    // A main menu of five buttons; button 0 leads to 'link'.
    void StartMain(const std::string& link) {
        // Only the main menu is needed here. The file behind the link is read at the click, so
        // tests may put it in place after this call.
        MenuFile m = Menu(5);
        m.buttons[0].link = link;
        PutMenu("lorvane.ini", m);
        Start();
        // Taken before the test does anything further, because ExpectMenuKept and the picture
        // checks compare with it.
        before = Snapshot();
        tk.SetWindowPosition(form->Window(), 0, 0);  // so a new centring shows
        tk.log.clear();
        tk.sounds.clear();
    }
    // Snapshot fills this by position, so the order of the fields must match the list there.
    struct Seen {
        std::string caption;
        std::vector<ControlId> buttons;
        std::vector<std::string> captions;
        double gap;
        bool exitAfterLaunch;
        Rect picture;
    };
    Seen Snapshot() const {
        Seen s{tk.GetWindowCaption(form->Window()), form->Buttons(), {}, form->State().buttonGap,
               form->State().exitAfterLaunch, Bounds(form->LogoBox())};
        for (ControlId b : form->Buttons()) s.captions.push_back(tk.GetText(b));
        return s;
    }
    void ExpectMenuKept() const {
        const Seen now = Snapshot();
        EXPECT_EQ(now.caption, before.caption);
        // Comparing the ids as well shows that the buttons are the same controls, not new ones
        // with equal captions.
        EXPECT_EQ(now.buttons, before.buttons);
        EXPECT_EQ(now.captions, before.captions);
        EXPECT_EQ(now.gap, before.gap);
        EXPECT_EQ(now.exitAfterLaunch, before.exitAfterLaunch);
        EXPECT_EQ(form->State().buttonCount, 5);
    }
    // change.wav plays, the window is centred again and the first button has the focus.
    void ExpectSwitchFinished(int heightPx, int widthPx = 212) {
        EXPECT_EQ(tk.sounds, (std::vector<std::string>{"C:\\MENU\\change.wav"}));
        // The default width of 212 is the main logo's 204 pixels plus 8; a menu with another logo
        // has to pass its own. In the height sums, the last two terms are the frame allowance of
        // 18 pixels and 6 pixels below the last button.
        EXPECT_EQ(WindowRect(), Centred(widthPx, heightPx));
        EXPECT_EQ(tk.Focused(), form->Buttons()[0]);
        EXPECT_FALSE(tk.ended);
    }
    // Five buttons of 25 with gap 4 under the 64-pixel logo: 68 + 5*25 + 4*4 + 18 + 6.
    static constexpr int kMainHeightPx = 68 + 125 + 16 + 18 + 6;
    // Empty until StartMain has run, so that call has to come first.
    Seen before;
};

TEST_F(Switch, FiveButtonsToTwo) {
    StartMain("lorvsub.ini");
    // The sub-menu differs from the main one in caption, logo, gap, exit line, number of buttons
    // and a height, so a value left over from the old menu shows up.
    tk.PutBitmap("C:\\MENU\\sub.bmp", 100, 30);
    MenuFile sub = Menu(2, "x.exe");
    sub.caption = "Sub";
    sub.logo = "sub.bmp";
    sub.gap = 7;
    sub.exitFlag = "1";
    sub.buttons[1].height = "40";
    PutMenu("lorvsub.ini", sub);

    ClickButton(0);
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_EQ(form->State().subMenuPath, "C:\\MENU\\lorvsub.ini");
    EXPECT_EQ(tk.GetWindowCaption(form->Window()), "Sub");
    EXPECT_EQ(form->State().buttonCount, 2);
    EXPECT_EQ(form->State().buttonGap, 7 * 15);
    EXPECT_TRUE(form->State().exitAfterLaunch);
    EXPECT_EQ(form->State().logoPath, "C:\\MENU\\sub.bmp");
    // the first button stays; the other four are gone, and a new second button has taken their place.
    ASSERT_EQ(form->Buttons().size(), 2u);
    // This is the control whose click is still being handled when the menu changes, and it keeps
    // its id.
    EXPECT_EQ(form->Buttons()[0], before.buttons[0]);
    // Lists every control of the window, so a button that was only hidden or forgotten would be
    // found here as well.
    EXPECT_EQ(tk.ControlsOf(form->Window()),
              (std::vector<ControlId>{form->LogoBox(), form->Buttons()[0], form->Buttons()[1]}));
    EXPECT_EQ(tk.GetText(form->Buttons()[1]), "B1");
    EXPECT_EQ(form->State().links[1], "x.exe");
    // The top is 30 pixels of logo, the fixed 4 below it, 25 for the first button and the gap of
    // 7: 66 pixels, or 990 twips. The 4 does not follow the menu's gap. The width is the new
    // logo's, 100 * 15.
    EXPECT_EQ(Bounds(form->Buttons()[1]), (Rect{15, (34 + 25 + 7) * 15, 1500, 600}));
    EXPECT_EQ(tk.log, (std::vector<std::string>{"picture:C:\\MENU\\sub.bmp", "sound:C:\\MENU\\change.wav",
                                                "focus:B0"}));
    EXPECT_EQ(tk.ControlAt(form->LogoBox()).sharperPicture, "C:\\MENU\\sub@2x.bmp") << "beside the logo shown";
    ExpectSwitchFinished(34 + 25 + 7 + 40 + 18 + 6, 108);
}

TEST_F(Switch, BackToTheStartUpMenuLooksInProgramDirectory) {
    StartMain("lorvane.ini");
    ClickButton(0);
    EXPECT_TRUE(tk.messages.empty());
    // At start-up the same line of the same file gives the bare "logo.bmp". In a switch the
    // program's directory is put before it, without a look in the current one.
    EXPECT_EQ(form->State().logoPath, "C:\\MENU\\logo.bmp");
    EXPECT_EQ(form->State().buttonCount, 5);
    ExpectSwitchFinished(kMainHeightPx);
}

// Sub-menu files that cannot be used: one message, the menu on show stays, and
// the switch still reloads the logo, plays its sound, centres and focuses.
struct UnusableCase {
    const char* name;
    std::function<void(MemoryToolkit&)> files;
    std::string text;
    BoxStyle style;
};
std::ostream& operator<<(std::ostream& os, const UnusableCase& c) { return os << c.name; }

class UnusableSubMenu : public Switch, public testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableSubMenu, KeepsTheMenu) {
    StartMain("lorvsub.ini");
    GetParam().files(tk);
    ClickButton(0);
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, GetParam().text);
    EXPECT_EQ(tk.messages[0].style, GetParam().style);
    EXPECT_EQ(tk.messages[0].title, "LORVANE");
    ExpectMenuKept();
    // The message comes first, then the finishing steps of every switch. The logo loaded again is
    // that of the menu kept, under the name it had at start-up.
    EXPECT_EQ(tk.log, (std::vector<std::string>{"message:LORVANE", "picture:logo.bmp",
                                                "sound:C:\\MENU\\change.wav", "focus:B0"}));
    ExpectSwitchFinished(kMainHeightPx);
}

// These are the faults that end the program at start-up. Here the wording for a damaged or
// unreadable file is the same, but the log holds no "end".
INSTANTIATE_TEST_SUITE_P(Switch, UnusableSubMenu, testing::Values(
    UnusableCase{"Missing", [](MemoryToolkit&) {}, "C:\\MENU\\lorvsub.ini INI File is missing...", BoxStyle::Plain},
    UnusableCase{"Damaged",
                 [](MemoryToolkit& tk) {
                     MenuFile m = Menu(2);
                     m.caption = "Sub";
                     // An empty height is not taken as 0: it counts as no number, like "tall" in
                     // the start-up cases.
                     m.buttons[1].height = "";
                     tk.PutFile("C:\\MENU\\lorvsub.ini", WriteMenuFile(m));
                 },
                 "The menu file\r\nC:\\MENU\\lorvsub.ini\r\nis damaged. Line 12 should hold the height in "
                 "pixels of button 2, but it is not a usable number.",
                 BoxStyle::Stop},
    UnusableCase{"Unreadable",
                 [](MemoryToolkit& tk) {
                     tk.PutFile("C:\\MENU\\lorvsub.ini", WriteMenuFile(Menu(2)));
                     tk.FindEntry("C:\\MENU\\lorvsub.ini")->unreadable = true;
                 },
                 "The menu file\r\nC:\\MENU\\lorvsub.ini\r\ncould not be read.", BoxStyle::Stop}),
    [](const auto& info) { return std::string(info.param.name); });

// A sub-menu whose logo is unusable: the new buttons sit under the old picture.
struct SubLogoCase {
    // The files are those of the logo only; the test itself writes the sub-menu, which is sound
    // apart from its logo line.
    const char* name;
    const char* logoLine;
    std::function<void(MemoryToolkit&)> files;
};
std::ostream& operator<<(std::ostream& os, const SubLogoCase& c) { return os << c.name; }

class SubMenuLogo : public Switch, public testing::WithParamInterface<SubLogoCase> {};

TEST_P(SubMenuLogo, KeepsThePicture) {
    StartMain("lorvsub.ini");
    GetParam().files(tk);
    MenuFile sub = Menu(2);
    sub.logo = GetParam().logoLine;
    PutMenu("lorvsub.ini", sub);
    ClickButton(0);
    ASSERT_EQ(tk.messages.size(), 1u);
    // The program's directory is put before the name whatever it is, so a full name becomes
    // C:\MENU\C:\ART\LOGO.BMP and is not found, although C:\ART\LOGO.BMP exists. At start-up a
    // full name works.
    EXPECT_EQ(tk.messages[0].text, "Logo image: \r\nC:\\MENU\\" + std::string(GetParam().logoLine) +
                                       "\r\n is missing, background image cannot be changed...");
    EXPECT_EQ(tk.messages[0].style, BoxStyle::Plain);
    EXPECT_EQ(tk.messages[0].title, "LORVANE");
    EXPECT_EQ(Bounds(form->LogoBox()), before.picture);
    EXPECT_EQ(form->State().buttonCount, 2);
    EXPECT_EQ(Bounds(form->Buttons()[1]).width, before.picture.width);
    // The new buttons are laid out under the old picture: 64 + 4 pixels, two buttons of 25 with a
    // gap of 4 between them, then 18 and 6, which makes 146.
    ExpectSwitchFinished(68 + 25 + 4 + 25 + 18 + 6);
}

INSTANTIATE_TEST_SUITE_P(Switch, SubMenuLogo, testing::Values(
    SubLogoCase{"Missing", "none.bmp", [](MemoryToolkit&) {}},
    SubLogoCase{"NotABitmap", "bad.bmp", [](MemoryToolkit& tk) { tk.PutFile("C:\\MENU\\bad.bmp", "text"); }},
    SubLogoCase{"FullNameGetsProgramDirectory", "C:\\ART\\LOGO.BMP",
                [](MemoryToolkit& tk) { tk.PutBitmap("C:\\ART\\LOGO.BMP", 30, 30); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Switch, TwentyOneButtonSubMenuEnds) {
    StartMain("lorvsub.ini");
    // Too many buttons is the one fault of a sub-menu file here that ends the program. The log has
    // no picture and no sound, so the finishing steps of a switch are not reached.
    PutMenu("lorvsub.ini", Menu(21));
    ClickButton(0);
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, kTooMany);
    EXPECT_EQ(tk.messages[0].style, BoxStyle::Plain);
    EXPECT_EQ(tk.log, (std::vector<std::string>{"message:LORVANE", "end"}));
    EXPECT_TRUE(tk.sounds.empty());
}

// --- Clicks -------------------------------------------------------------------

class BlankLink : public Launcher, public testing::WithParamInterface<const char*> {};

TEST_P(BlankLink, EndsWhateverTheExitFlag) {
    // The exit line is meant for launches. A button without a link ends the program under either
    // value, and nothing goes to the shell.
    StartWithLink("", GetParam());
    ClickButton(0);
    EXPECT_TRUE(tk.ended);
    EXPECT_TRUE(tk.shellCalls.empty());
    EXPECT_EQ(tk.log, (std::vector<std::string>{"end"}));
}

INSTANTIATE_TEST_SUITE_P(Click, BlankLink, testing::Values("0", "1"));

// The std::string constructor repeats a single char, but a character outside ASCII takes several
// bytes in UTF-8.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A target past the shell's limit is never handed to it: the message names the
// target, and the menu stays even with the exit line 1.
struct LongLinkCase {
    const char* name;
    // A link starting with "%" is resolved in the program's directory, one starting with "\" on
    // its drive; others are passed on as they are. The longest path opened has 259 units (8 + 251)
    // and the longest address 900 (9 + 891); one more is refused. With 125 four-byte characters
    // the sum is 8 + 1 + 250 = 259.
    std::string link, target;  // target: as resolved in C:\MENU
    bool opened;
    // Needed where the cut at 100 bytes would split a character. In CutBeforeACharacter 8 + 91 =
    // 99 bytes come before the first two-byte one, so the text stops at 99.
    std::string shown = "";    // in the message; empty: the first 100 bytes of the target and "..."
};
std::ostream& operator<<(std::ostream& os, const LongLinkCase& c) { return os << c.name; }

class LongLink : public Launcher, public testing::WithParamInterface<LongLinkCase> {};

TEST_P(LongLink, RefusedPastTheShellsLimit) {
    const LongLinkCase& c = GetParam();
    StartWithLink(c.link, "1");
    tk.shellResults.push_back({ShellOutcome::Opened, 42});
    ClickButton(0);
    if (c.opened) {
        ASSERT_EQ(tk.shellCalls.size(), 1u);
        EXPECT_EQ(tk.shellCalls[0].file, c.target);
        EXPECT_TRUE(tk.ended);
        return;
    }
    EXPECT_TRUE(tk.shellCalls.empty());
    ASSERT_EQ(tk.messages.size(), 1u);
    // Only the start of the target: the whole would make the box wider than the screen.
    const std::string shown = c.shown.empty() ? c.target.substr(0, 100) + "..." : c.shown;
    EXPECT_EQ(tk.messages[0].text, "Lorvane could not open:\r\n" + shown + "\r\nThe link is too long.");
    EXPECT_EQ(tk.messages[0].style, BoxStyle::Stop);
    EXPECT_EQ(tk.messages[0].title, "Lorvane");
    EXPECT_FALSE(tk.ended);
}

// "C:\MENU\" is 8 characters, "C:" 2, "http://x/" 9.
INSTANTIATE_TEST_SUITE_P(Click, LongLink, testing::Values(
    LongLinkCase{"PathAtTheLimit", "%" + std::string(251, 'd'), "C:\\MENU\\" + std::string(251, 'd'), true},
    LongLinkCase{"PathPastTheLimit", "%" + std::string(252, 'd'), "C:\\MENU\\" + std::string(252, 'd'), false},
    LongLinkCase{"DrivePathPastTheLimit", "\\" + std::string(257, 'd'), "C:\\" + std::string(257, 'd'), false},
    LongLinkCase{"AddressAtTheLimit", "http://x/" + std::string(891, 'd'), "http://x/" + std::string(891, 'd'), true},
    LongLinkCase{"AddressPastTheLimit", "http://x/" + std::string(892, 'd'), "http://x/" + std::string(892, 'd'),
                 false},
    // Counted in UTF-16 units: a two-byte character is one, a four-byte one two.
    LongLinkCase{"UnicodePathAtTheLimit", "%" + Repeat("\xC3\xA9", 251), "C:\\MENU\\" + Repeat("\xC3\xA9", 251), true},
    LongLinkCase{"UnicodePathPastTheLimit", "%" + Repeat("\xC3\xA9", 252), "C:\\MENU\\" + Repeat("\xC3\xA9", 252), false},
    LongLinkCase{"PairsAtTheLimit", "%d" + Repeat("\xF0\x9F\x98\x80", 125), "C:\\MENU\\d" + Repeat("\xF0\x9F\x98\x80", 125), true},
    LongLinkCase{"PairsPastTheLimit", "%" + Repeat("\xF0\x9F\x98\x80", 126), "C:\\MENU\\" + Repeat("\xF0\x9F\x98\x80", 126), false},
    LongLinkCase{"HugeLink", std::string(100000, 'd'), std::string(100000, 'd'), false},
    // The cut falls inside a two-byte character, which goes whole.
    LongLinkCase{"CutBeforeACharacter", "%" + std::string(91, 'd') + Repeat("\xC3\xA9", 200),
                 "C:\\MENU\\" + std::string(91, 'd') + Repeat("\xC3\xA9", 200), false,
                 "C:\\MENU\\" + std::string(91, 'd') + "..."}),
    [](const testing::TestParamInfo<LongLinkCase>& i) { return std::string(i.param.name); });

TEST_F(Launcher, ShellGetsTargetDirectoryAndOwner) {
    StartWithLink("\\setup\\setup.exe");
    ClickButton(0);
    ASSERT_EQ(tk.shellCalls.size(), 1u);
    EXPECT_EQ(tk.shellCalls[0].owner, form->Window());
    EXPECT_EQ(tk.shellCalls[0].file, "C:\\setup\\setup.exe");
    // The working directory is the target's own, up to and including the last backslash, not the
    // program's. The link is remembered as the menu has it, before the drive is added.
    EXPECT_EQ(tk.shellCalls[0].directory, "C:\\setup\\");
    EXPECT_EQ(tk.shellCalls[0].show, ShowAs::Normal);
    EXPECT_EQ(form->State().lastLink, "\\setup\\setup.exe");
}

// Alt with a letter presses the button the checker says it presses: one fold of
// letter case for both, in Latin, Greek and Cyrillic; an accent is no case.
TEST_F(Launcher, AltLetterPressesWhatTheCheckerReads) {
    // The first literal is split because the c of "cole" would otherwise be taken into the \x89
    // escape.
    const std::vector<std::string> captions = {"&\xC3\x89" "cole", "&\xCE\xA9mega", "&\xD0\x96uk", "&Zed"};
    MenuFile m = Menu(4);
    for (size_t i = 0; i < captions.size(); ++i) {
        m.buttons[i].caption = captions[i];
        // The number in the link tells, from the file the shell receives, which button was
        // pressed.
        m.buttons[i].link = "b" + std::to_string(i) + ".exe";
    }
    PutMenu("lorvane.ini", m);
    Start();
    // A plain e must not press É, and U+0437, the letter right after U+0436, must not press Ж.
    // Both cases of é and of ж are tried, so folding in one direction only would fail.
    const struct {
        char32_t key;
        int pressed;  // -1: none
    } cases[] = {{U'\u00E9', 0}, {U'\u00C9', 0}, {U'e', -1}, {U'\u03C9', 1}, {U'\u0436', 2}, {U'\u0416', 2},
                 {U'z', 3},      {U'\u0437', -1}};
    for (const auto& c : cases) {
        tk.shellCalls.clear();
        tk.PressAlt(form->Window(), c.key);
        // The cast to one UTF-16 unit holds for these keys because all lie below U+10000; a key
        // above that would need a surrogate pair.
        const std::string key = Utf8FromUtf16(std::u16string(1, static_cast<char16_t>(c.key)));
        // Every caption is compared, not just the expected one, so AltLetter must also deny the
        // buttons that the key leaves alone.
        for (size_t i = 0; i < captions.size(); ++i)
            EXPECT_EQ(AltLetter(captions[i]) == AltLetter("&" + key), static_cast<int>(i) == c.pressed)
                << "the checker on " << captions[i] << " and " << key;
        if (c.pressed < 0) {
            EXPECT_TRUE(tk.shellCalls.empty()) << key;
        } else {
            ASSERT_EQ(tk.shellCalls.size(), 1u) << key;
            EXPECT_EQ(tk.shellCalls[0].file, "b" + std::to_string(c.pressed) + ".exe") << key;
        }
    }
}

TEST_F(Launcher, SubMenuClickNeitherLaunchesNorEnds) {
    StartWithLink("LorvSub.Ini", "1");
    PutMenu("LorvSub.Ini", Menu(1));
    ClickButton(0);
    EXPECT_TRUE(tk.shellCalls.empty());
    EXPECT_TRUE(tk.topmostCalls.empty());
    EXPECT_FALSE(tk.ended);
    EXPECT_EQ(form->State().buttonCount, 1);
}

// Failed launches: one message, and the launcher neither ends nor touches its
// window, even when the menu says to end after a launch.
struct FailureCase {
    ShellResult result;
    std::string text;
    BoxStyle style;
};
// The code stands in for a name, as these cases have none and GoogleTest numbers them.
std::ostream& operator<<(std::ostream& os, const FailureCase& c) { return os << "code " << c.result.code; }

class ShellFailure : public Launcher, public testing::WithParamInterface<FailureCase> {};

TEST_P(ShellFailure, ReportsAndStays) {
    StartWithLink("%docs\\a.htm", "1");
    // Taken before the click, to show that a failed launch does not move the window.
    const Rect placed = WindowRect();
    tk.shellResults.push_back(GetParam().result);
    ClickButton(0);
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, GetParam().text);
    EXPECT_EQ(tk.messages[0].style, GetParam().style);
    EXPECT_EQ(tk.messages[0].title, "Lorvane");
    EXPECT_FALSE(tk.ended);
    EXPECT_TRUE(tk.topmostCalls.empty());
    EXPECT_EQ(WindowRect(), placed);
    EXPECT_TRUE(tk.IsWindowVisible(form->Window()));
}

std::string CouldNotOpen(const std::string& reason) {
    return "Lorvane could not open:\r\nC:\\MENU\\docs\\a.htm\r\n" + reason;
}

using O = ShellOutcome;
// A missing file and a file without a program have sentences of their own, and the second alone
// uses the Exclamation box. The others share one frame with a reason in it; a failure with no
// wording of its own shows its code, as in "Error 4".
INSTANTIATE_TEST_SUITE_P(Click, ShellFailure, testing::Values(
    FailureCase{{O::FileNotFound, 2}, "Lorvane cannot find the specified file:\r\nC:\\MENU\\docs\\a.htm",
                BoxStyle::Stop},
    FailureCase{{O::NoProgram, 31},
                "You do not appear to have a program able to open the file:\r\nC:\\MENU\\docs\\a.htm",
                BoxStyle::Exclamation},
    FailureCase{{O::OutOfResources, 0}, CouldNotOpen("Out of memory or resources"), BoxStyle::Stop},
    FailureCase{{O::PathNotFound, 3}, CouldNotOpen("Path not found"), BoxStyle::Stop},
    FailureCase{{O::AccessDenied, 5}, CouldNotOpen("Access denied"), BoxStyle::Stop},
    FailureCase{{O::OutOfMemory, 8}, CouldNotOpen("Out of memory"), BoxStyle::Stop},
    FailureCase{{O::NotAProgram, 11}, CouldNotOpen("Not a valid program"), BoxStyle::Stop},
    FailureCase{{O::SharingViolation, 26}, CouldNotOpen("Sharing violation"), BoxStyle::Stop},
    FailureCase{{O::AssociationIncomplete, 27}, CouldNotOpen("Association incomplete"), BoxStyle::Stop},
    FailureCase{{O::TimedOut, 28}, CouldNotOpen("Timed out"), BoxStyle::Stop},
    FailureCase{{O::DdeFailed, 29}, CouldNotOpen("DDE failed"), BoxStyle::Stop},
    FailureCase{{O::Busy, 30}, CouldNotOpen("Busy"), BoxStyle::Stop},
    FailureCase{{O::DllNotFound, 32}, CouldNotOpen("DLL not found"), BoxStyle::Stop},
    FailureCase{{O::OtherFailure, 1}, CouldNotOpen("Error 1"), BoxStyle::Stop},
    FailureCase{{O::OtherFailure, 4}, CouldNotOpen("Error 4"), BoxStyle::Stop}));

// An Internet shortcut without an address would open without a word and do
// nothing: the launcher says so and stays, even with the exit line 1. One with an
// address, or one it cannot read, goes to the shell as any file does.
struct InternetShortcutCase {
    const char* name;
    std::string link;
    // None and "" are different cases: without a file the target goes to the shell, while an empty
    // file is a shortcut without an address and is refused.
    std::optional<std::string> contents;  // of C:\MENU\docs\<the link's name>; none: no such file
    bool refused;
};
std::ostream& operator<<(std::ostream& os, const InternetShortcutCase& c) { return os << c.name; }

class InternetShortcut : public Launcher, public testing::WithParamInterface<InternetShortcutCase> {};

TEST_P(InternetShortcut, WithoutAnAddressIsRefused) {
    const InternetShortcutCase& c = GetParam();
    // Drops the leading "%", which every link in these cases has, and puts C:\MENU in its place as
    // the launcher does.
    const std::string target = "C:\\MENU\\" + c.link.substr(1);
    if (c.contents) tk.PutFile(target, *c.contents);
    StartWithLink(c.link, "1");
    ClickButton(0);
    if (!c.refused) {
        ASSERT_EQ(tk.shellCalls.size(), 1u);
        EXPECT_EQ(tk.shellCalls[0].file, target);
        EXPECT_TRUE(tk.messages.empty());
        EXPECT_TRUE(tk.ended);
        return;
    }
    EXPECT_TRUE(tk.shellCalls.empty());
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, "Lorvane could not open:\r\n" + target + "\r\nThe Internet shortcut holds no address.");
    EXPECT_EQ(tk.messages[0].style, BoxStyle::Stop);
    EXPECT_EQ(tk.messages[0].title, "Lorvane");
    EXPECT_FALSE(tk.ended);
    EXPECT_TRUE(tk.topmostCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(Click, InternetShortcut, testing::Values(
    InternetShortcutCase{"NoUrlLine", "%docs\\empty.url", "[InternetShortcut]\r\nIconIndex=0\r\n", true},
    InternetShortcutCase{"EmptyFileAnyCase", "%docs\\EMPTY.URL", "", true},
    InternetShortcutCase{"UrlInAnotherSection", "%docs\\other.url", "[Other]\r\nURL=https://example.com/\r\n", true},
    // UTF-16, as some programs write it, is read as the launcher reads a menu.
    InternetShortcutCase{"Utf16Address", "%docs\\wide.url",
                         std::string("\xFF\xFE[\0I\0n\0t\0e\0r\0n\0e\0t\0S\0h\0o\0r\0t\0c\0u\0t\0]\0\n\0U\0R\0L\0=\0x\0:\0", 52),
                         false},
    InternetShortcutCase{"Address", "%docs\\site.url", "[InternetShortcut]\r\nURL=https://example.com/\r\n", false},
    InternetShortcutCase{"Missing", "%docs\\gone.url", std::nullopt, false},
    InternetShortcutCase{"NotAnInternetShortcut", "%docs\\notes.txt", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A successful launch: the exit line decides between ending and staying behind.
struct SuccessCase {
    const char* name;
    const char* exitFlag;
    bool ends;
};
std::ostream& operator<<(std::ostream& os, const SuccessCase& c) { return os << c.name; }

class ShellSuccess : public Launcher, public testing::WithParamInterface<SuccessCase> {};

TEST_P(ShellSuccess, EndsOrStaysBehind) {
    StartWithLink("readme.txt", GetParam().exitFlag);
    ClickButton(0);
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_EQ(tk.ended, GetParam().ends);
    if (GetParam().ends) {
        EXPECT_TRUE(tk.topmostCalls.empty());
        return;
    }
    const Rect r = WindowRect();
    // Staying behind is a single call that takes the topmost state away from the form's own
    // window; a launcher that is about to end makes none.
    ASSERT_EQ(tk.topmostCalls.size(), 1u);
    EXPECT_EQ(tk.topmostCalls[0].window, form->Window());
    EXPECT_FALSE(tk.topmostCalls[0].topmost);
    EXPECT_EQ(WindowRect(), r);
}

// The exit line is compared as a number, so "1.0" ends the program like "1". Any other number,
// text that is no number and an empty line all keep it open.
INSTANTIATE_TEST_SUITE_P(Click, ShellSuccess, testing::Values(
    SuccessCase{"One", "1", true},
    SuccessCase{"OnePointZero", "1.0", true},
    SuccessCase{"Zero", "0", false},
    SuccessCase{"Two", "2", false},
    SuccessCase{"NotANumber", "abc", false},
    SuccessCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Launcher, EachButtonUsesItsOwnLink) {
    // Button 1 has no link, so a launcher that skipped blank ones when it counted would open the
    // wrong file or none.
    MenuFile m = Menu(3);
    m.buttons[0].link = "a.txt";
    m.buttons[2].link = "c.txt";
    PutMenu("lorvane.ini", m);
    Start();
    ClickButton(2);
    ASSERT_EQ(tk.shellCalls.size(), 1u);
    EXPECT_EQ(tk.shellCalls[0].file, "c.txt");
}

// --- The window ------------------------------------------------------------------

class StateChange : public Launcher, public testing::WithParamInterface<WindowState> {};

TEST_P(StateChange, ComesBackToNormal) {
    StartWithLink("x");
    tk.ChangeState(form->Window(), GetParam());
    EXPECT_EQ(tk.GetWindowState(form->Window()), WindowState::Normal);
    EXPECT_FALSE(tk.ended);
}

INSTANTIATE_TEST_SUITE_P(Resize, StateChange, testing::Values(WindowState::Minimized, WindowState::Maximized));

TEST_F(Launcher, OtherDisplayCentresTheWindowAgain) {
    tk.toolFrameHeightPx = 20;
    MenuFile m = Menu(3);
    m.buttons[2].height = "30";
    PutMenu("lorvane.ini", m);
    Start();
    tk.MoveToOtherDisplay(form->Window(), 150, 9000);
    // The same rectangles as in WorkedExampleGeometry, from the same menu and frame: the layout in
    // twips does not change with the display.
    EXPECT_EQ(WindowRect(), (Rect{4410, 3165, 3180, 2670}));
    EXPECT_EQ(Bounds(form->Buttons()[2]), (Rect{15, 1890, 3060, 450}));
}

TEST_F(Launcher, CloseBoxAndEscEnd) {
    StartWithLink("x");
    tk.PressCloseBox(form->Window());
    EXPECT_TRUE(tk.ended);
    // A second toolkit, because ended is already true in the first and could no longer show what
    // Esc does.
    MemoryToolkit other;
    other.PutBitmap("C:\\MENU\\logo.bmp", 204, 64);
    other.PutFile(kIni, WriteMenuFile(Menu(2, "x")));
    LauncherForm launcher(other);
    launcher.Start();
    other.PressEscape(launcher.Window());
    EXPECT_TRUE(other.ended);
}

// The arrows go through the menu on show: after a switch, from its first button
// down the new column and round.
TEST_F(Switch, ArrowsGoThroughTheNewMenu) {
    StartMain("lorvsub.ini");
    PutMenu("lorvsub.ini", Menu(3, "x.exe"));
    // End moves the focus to the fifth button, which the switch to three buttons then removes, so
    // the focus has to find a place in the new menu.
    tk.PressMenuKey(form->Window(), MenuKey::End);
    EXPECT_EQ(tk.Focused(), form->Buttons()[4]);
    tk.Click(form->Buttons()[0]);
    ASSERT_EQ(form->Buttons().size(), 3u);
    EXPECT_EQ(tk.Focused(), form->Buttons()[0]);
    // From the first button, Down goes to the second and third and then round to the first; Up
    // from there goes round to the last.
    for (int i : {1, 2, 0}) {
        tk.PressMenuKey(form->Window(), MenuKey::Down);
        EXPECT_EQ(tk.Focused(), form->Buttons()[i]);
    }
    tk.PressMenuKey(form->Window(), MenuKey::Up);
    EXPECT_EQ(tk.Focused(), form->Buttons()[2]);
}

// --- Unicode menus ------------------------------------------------------------

// One menu read from each encoding shows the same captions, switches to a
// sub-menu with a Cyrillic name and opens a "%" link with a Japanese one.
class UnicodeMenu : public Launcher, public testing::WithParamInterface<TextEncoding> {};

TEST_P(UnicodeMenu, ShowsTheSameCaptionsAndFollowsItsLinks) {
    MenuFile m = Menu(2);
    m.caption = "Меню Ελληνικά 日本";
    m.buttons[0] = {"&Подменю", "LORVподменю.INI", "25"};
    m.buttons[1] = {"日本語", "%資料\\説明.txt", "25"};
    // EncodeText gives an optional, dereferenced without a check: the suite uses only Unicode
    // encodings, which can hold all of this text.
    tk.PutFile(kIni, *EncodeText(WriteMenuFile(m), GetParam(), tk.AnsiCodes()));
    MenuFile sub = Menu(1);
    sub.caption = "Подменю";
    // The file's name is in small letters while the link has LORV and INI in capitals, so finding
    // it must not depend on letter case.
    tk.PutFile("C:\\MENU\\lorvподменю.ini", *EncodeText(WriteMenuFile(sub), GetParam(), tk.AnsiCodes()));
    Start();
    ASSERT_TRUE(tk.messages.empty());
    EXPECT_EQ(tk.GetWindowCaption(form->Window()), m.caption);
    EXPECT_EQ(tk.GetText(form->Buttons()[1]), "日本語");

    ClickButton(1);
    ASSERT_EQ(tk.shellCalls.size(), 1u);
    EXPECT_EQ(tk.shellCalls[0].file, "C:\\MENU\\資料\\説明.txt");
    EXPECT_EQ(tk.shellCalls[0].directory, "C:\\MENU\\資料\\");

    ClickButton(0);
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_EQ(tk.GetWindowCaption(form->Window()), "Подменю");
}

INSTANTIATE_TEST_SUITE_P(Launcher, UnicodeMenu,
                         testing::Values(TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16Le,
                                         TextEncoding::Utf16Be));

// An older menu in the code page reads as it always did.
TEST_F(Launcher, AnsiMenuReadsInTheCodePage) {
    // In Windows-1252 the bytes DC, FC and 80 are Ü, ü and the euro sign. They do not form valid
    // UTF-8 here, as DC is followed by a plain b. The literal is split because that b would
    // otherwise belong to the escape.
    tk.PutFile(kIni, "\xDC" "ber uns\r\nlogo.bmp\r\n0\r\n0\r\n\r\n\r\nF\xFCr \x80 5\r\n\r\n25\r\n\r\n\r\n");
    Start();
    ASSERT_TRUE(tk.messages.empty());
    EXPECT_EQ(tk.GetWindowCaption(form->Window()), "Über uns");
    EXPECT_EQ(tk.GetText(form->Buttons()[0]), "Für € 5");
}

}  // namespace
}  // namespace lorv
