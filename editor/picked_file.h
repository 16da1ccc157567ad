#pragma once
// A file picked in the Open dialog, written as a menu can hold it. Text only.
//
//   picked in the menu's folder or below   "%docs\readme.txt" (a sub-menu file
//                                           directly in the folder: "lorvmore.ini")
//   elsewhere on the disc                  "\setup\setup.exe", from the disc's root
//   off the disc                           the full name, found only where that file is
#include <string>
#include <vector>

namespace lorv {

enum class PickedPlace { InFolder, OnDisc, OffDisc };

struct PickedLink {
    std::string link;
    PickedPlace place = PickedPlace::InFolder;
};

// folder: the menu's folder, without a trailing "\" except at a drive's root;
// discRoot: the folder that becomes the disc's root (menu/disc_root.h), at or above it.
PickedLink LinkForPickedFile(const std::string& picked, const std::string& folder, const std::string& discRoot);

// The name relative to folder of a file in it or below it; "" when it lies elsewhere.
std::string NameInFolder(const std::string& picked, const std::string& folder);

// The folder and each folder above it, nearest first, up to its drive's root
// ("C:\") or its network share ("\\server\share").
std::vector<std::string> FoldersUp(const std::string& folder);

}  // namespace lorv
