#pragma once
// A file picked in the Open dialog, written as a menu can hold it. Text only.
//
//   picked in the menu's folder or below   "%docs\readme.txt" (a sub-menu file
//                                           directly in the folder: "lorvmore.ini")
//   elsewhere on the folder's drive        "\setup\setup.exe", not on the disc
//   on another drive or a network path     the full name, found only where that drive is
#include <string>

namespace lorv {

enum class PickedPlace { InFolder, SameDrive, OtherDrive };

struct PickedLink {
    std::string link;
    PickedPlace place = PickedPlace::InFolder;
};

// folder: the menu's folder, without a trailing "\" except at a drive's root.
PickedLink LinkForPickedFile(const std::string& picked, const std::string& folder);

// The name relative to folder of a file in it or below it; "" when it lies elsewhere.
std::string NameInFolder(const std::string& picked, const std::string& folder);

}  // namespace lorv
