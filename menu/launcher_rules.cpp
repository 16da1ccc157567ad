#include "menu/launcher_rules.h"

#include "menu/letter_case.h"
#include "menu/text_encoding.h"
#include "menu/toolkit_windows.h"

namespace lorv {

bool IsDriveRoot(const std::string& programDirectory) {
    return CharacterCount(programDirectory) < kShortestProgramDirectory;
}

std::string DriveRootTitle(const std::string& programDirectory) {
    return "Current Directory Sensed as: " + programDirectory;
}

std::string InFolder(const std::string& programDirectory, const std::string& name) {
    if (!programDirectory.empty() && programDirectory.back() == '\\') return programDirectory + name;
    return programDirectory + "\\" + name;
}

std::vector<std::string> LogoSearch(const std::string& logo, const std::string& programDirectory, bool startUp) {
    if (!startUp) return {InFolder(programDirectory, logo)};
    std::vector<std::string> places{logo};
    if (!HasDirectory(logo)) places.push_back(InFolder(programDirectory, logo));
    return places;
}

FrameAllowance LauncherFrameAllowance(double designOuterHeight) {
    return designOuterHeight - (kLauncherFirstButton.top + kLauncherFirstButton.height);
}

std::string AltLetter(const std::string& caption) {
    const char32_t letter = LowerLetter(MnemonicOf(caption));  // as SameAltLetter folds it
    if (!letter) return {};
    std::u16string units;
    if (letter < 0x10000) {
        units += static_cast<char16_t>(letter);
    } else {
        units += static_cast<char16_t>(0xD800 + ((letter - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((letter - 0x10000) & 0x3FF));
    }
    return Utf8FromUtf16(units);
}

}  // namespace lorv
