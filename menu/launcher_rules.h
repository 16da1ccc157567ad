#pragma once
// The launcher's rules for the files beside it, written once. The launcher, the
// editor's preview, the folder checker and the benchmark's floor ask these.
#include "menu/layout.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lorv {

// The start-up menu. The editor writes "Lorvane.ini", the same file: names are
// found without regard to letter case, as Windows finds them.
inline constexpr char kStartUpMenuName[] = "lorvane.ini";
inline constexpr char kEditorMenuName[] = "Lorvane.ini";

// Played from the program directory, at start-up and at each menu switch.
inline constexpr char kStartSound[] = "start.wav";
inline constexpr char kChangeSound[] = "change.wav";

// A program directory this short is the root of a drive ("C:\"), from which the
// launcher will not run: it would look for its files all over the disc.
inline constexpr std::size_t kShortestProgramDirectory = 4;
bool IsDriveRoot(const std::string& programDirectory);
inline constexpr char kDriveRootMessage[] =
    "This Software is not designed to run from the Root Directory\r"
    "Please place the program and its files in a subdirectory and try again";
std::string DriveRootTitle(const std::string& programDirectory);

// The program directory and "\", once: at a drive's root it already ends in "\".
std::string InFolder(const std::string& programDirectory, const std::string& name);

// A file name with a folder or a drive in it, which the launcher looks for as
// it stands rather than also beside itself.
inline bool HasDirectory(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

// Where the launcher looks for a menu's logo, first place first. At start-up the
// name as it stands (a bare name from the current directory) and, for a bare
// name, beside the program; after a switch only beside the program.
std::vector<std::string> LogoSearch(const std::string& logo, const std::string& programDirectory, bool startUp);

// The launcher's window as designed, before a menu is read: its client area and
// its first button, which reaches 60 twips below the client area.
inline constexpr double kLauncherClientWidth = 2625, kLauncherClientHeight = 1275;
inline constexpr Rect kLauncherFirstButton{360, 960, 1095, 375};

// The frame allowance from the window's outer height at its design size: what
// the frame adds below the first button's bottom.
FrameAllowance LauncherFrameAllowance(double designOuterHeight);

// The letter Alt presses for a caption, lower-cased so letters of either case
// compare equal; empty when the caption has none.
std::string AltLetter(const std::string& caption);

}  // namespace lorv
