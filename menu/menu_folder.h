#pragma once
// What the launcher does with a folder, as plain answers: the menu as read, where
// its logo is found and whether it shows, what each button does, how large the
// window is and whether start-up ends before the window shows. The launcher acts
// on these answers; the folder checker asks for them, so the two cannot drift.
#include "menu/launcher_rules.h"
#include "menu/layout.h"
#include "menu/logo_image.h"
#include "menu/menu_reader.h"
#include "menu/resolve_link.h"
#include "menu/text_encoding.h"
#include "menu/toolkit_boxes.h"
#include "menu/toolkit_shell.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lorv {

// The files as the launcher reaches them. Names are full ("E:\MENU\lorvane.ini")
// or relative to the current directory, and match without regard to letter case.
class FolderFiles {
public:
    virtual ~FolderFiles() = default;
    // The bare name a directory lookup of name yields; "" when there is no such file.
    virtual std::string FindFile(const std::string& name) = 0;
    // The first `limit` bytes of the file (all, when it is shorter) and its size;
    // false when it cannot be read.
    virtual bool ReadHead(const std::string& name, std::size_t limit, std::string& bytes,
                          std::uint64_t& size) = 0;
};

// A directory lookup that yields a name this long or longer finds a file: the
// rule both programs have always used to tell whether a file is there. The
// characters are counted, not bytes: "日.a" is three.
inline constexpr std::size_t kPresentFrom = 4;
bool FilePresent(FolderFiles& files, const std::string& name);

// A message box as the launcher shows it.
struct Said {
    std::string text;
    BoxStyle style = BoxStyle::Plain;
    std::string title;  // empty: the program's own
};

// One menu file, read as the launcher reads it.
struct MenuRead {
    enum class State { Read, Missing, Unreadable, Refused, Damaged };
    State state = State::Missing;
    std::string path;
    std::string text;            // decoded; what the reader read
    LauncherReadResult result;   // Read: result.menu is the menu
    // Unreadable, Refused, Damaged: what the launcher says. Refused ends the
    // program wherever it happens; the others end it only at start-up.
    Said said;
};

// The launcher reads menus whole; nothing larger than this is one.
inline constexpr std::size_t kMenuFileLimit = 64u << 20;

MenuRead ReadMenuAt(FolderFiles& files, const AnsiCodePage& ansi, const std::string& path);

// The first place of LogoSearch whose file shows, or what kept the logo out.
struct LogoFound {
    std::string path;            // where it shows; empty when it shows nowhere
    LogoImage image;             // the one that shows, else the first file found (not with a loader)
    bool anyFile = false;        // some place held a file
    bool Shown() const { return !path.empty(); }
};

// The launcher's picture loader: loads the file into the logo box, false when it
// will not. It applies the logo rule and then decodes, and it has the last word:
// a PNG, JPEG or GIF whose structure the rule passes but whose compressed pixels
// are damaged is refused there, and the launcher takes that place as one whose
// file does not show. Without a loader, the rule alone answers.
using PictureLoader = std::function<bool(const std::string& path)>;

LogoFound FindLogo(FolderFiles& files, const std::vector<std::string>& places, const PictureLoader& load = {});

// The logo rule on one file: its head, or the whole file when its kind needs it.
// false when it cannot be read.
bool InspectLogoFile(FolderFiles& files, const std::string& name, LogoImage& image);

// The sharper copy beside a logo that shows (SharperTwinName), for displays
// above 100 %; used when IsSharperTwin holds.
struct SharperTwin {
    std::string path;
    bool present = false, read = false;
    LogoImage image;
};
SharperTwin FindSharperTwin(FolderFiles& files, const LogoFound& logo);

// What pressing a button does.
struct ButtonOutcome {
    ResolvedLink link;
    bool tooLong = false;    // Shell: refused with kLinkTooLong before the shell is asked
    bool noAddress = false;  // Shell: an Internet shortcut that holds no address, refused so
    Said refused;            // tooLong or noAddress: what the launcher says instead
    bool Refused() const { return tooLong || noAddress; }
};
// The link's form alone, before any file is read.
ButtonOutcome PressOutcome(const std::string& link, const std::string& programDirectory);
// What a press does in this folder: the above, and an Internet shortcut that
// opens nothing refused with the launcher's words.
ButtonOutcome PressOutcome(FolderFiles& files, const AnsiCodePage& ansi, const std::string& link,
                           const std::string& programDirectory);

// What the launcher says when the shell did not open target; nothing when it did.
Said ShellFailureSaid(const ShellResult& result, const std::string& target);

// The menu's exit line reads as 1: the launcher ends once a link has opened.
bool EndsAfterLaunch(const LauncherMenu& menu);

// Start-up, up to the window showing.
struct StartUp {
    enum class End { None, DriveRoot, MenuMissing, MenuRefused, LogoMissing };
    End end = End::None;
    Said said;                  // when end is not None
    MenuRead menu;
    std::vector<std::string> logoSearch;
    LogoFound logo;
    std::vector<ButtonOutcome> buttons;
    bool Ends() const { return end != End::None; }
};
StartUp LauncherStartUp(FolderFiles& files, const AnsiCodePage& ansi, const std::string& programDirectory,
                        const PictureLoader& load = {});

// The words for a start-up logo that shows nowhere.
Said StartUpLogoMissing(const std::string& logo);

// A sub-menu switch: the file the link names, and the logo search of its menu.
struct MenuSwitch {
    MenuRead menu;              // Missing: the launcher says missingSaid, the menu stays
    Said missingSaid;
    std::vector<std::string> logoSearch;  // the new menu's; else the logo on show, tested again
    LogoFound logo;
    Said logoSaid;                        // when the search found no logo that shows
    std::vector<ButtonOutcome> buttons;   // the new menu's, when it was read
    bool Ends() const { return menu.state == MenuRead::State::Refused; }
    // What the launcher says of the menu file, first; nothing when it was read.
    const Said& MenuSaid() const { return menu.state == MenuRead::State::Missing ? missingSaid : menu.said; }
};
// The switch in the launcher's two steps: the menu file, then (once the menu is
// applied, or its message said) the logo. logoShown: the logo the window shows,
// which a menu that does not come keeps and loads again.
MenuSwitch SwitchMenuFile(FolderFiles& files, const AnsiCodePage& ansi, const std::string& programDirectory,
                          const std::string& link, const std::string& logoShown);
void FindSwitchLogo(FolderFiles& files, MenuSwitch& to, const PictureLoader& load);
// Both steps, for a window that shows no logo yet.
MenuSwitch LauncherSwitch(FolderFiles& files, const AnsiCodePage& ansi, const std::string& programDirectory,
                          const std::string& link);
Said SwitchLogoMissing(const std::string& logoPath);
// The words for a sub-menu file that is not there; the menu on show stays.
Said SubMenuMissing(const std::string& menuPath);

// The screen a window is laid out on.
struct Screen {
    double tx = 15, ty = 15;              // twips per pixel
    double width = 0, height = 0;         // twips
    FrameAllowance frameAllowance = 0;
};

// The menu window for a menu and a logo of this many pixels.
LayoutResult MenuWindow(const LauncherMenu& menu, long long logoWidth, long long logoHeight, const Screen& screen);

// The smallest screen a menu is made for, in pixels at 100 %, and the caption
// and borders of a fixed tool window there as Windows 10 and 11 draw them.
inline constexpr int kSmallestScreenWidth = 1024, kSmallestScreenHeight = 768;
inline constexpr int kToolWindowFramePixels = 29;
// The menu window's outer size on that screen, in pixels, and whether it fits:
// a larger one runs off the screen's edges, its close box among what is lost.
struct WindowFit {
    int width = 0, height = 0;
    bool fits = true;
};
WindowFit FitOnSmallestScreen(const LauncherMenu& menu, long long logoWidth, long long logoHeight);

}  // namespace lorv
