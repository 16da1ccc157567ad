#pragma once
// lorvpack's command line: the check as the gate, what ships, the image or the
// copy, the report and the exit status. The programs' main()s only supply what
// differs between Linux and Windows.
#include "checker/folder_check.h"
#include "packer/pack_files.h"

#include <functional>
#include <string>
#include <vector>

namespace lorv::pack {

enum ExitStatus { kWritten = 0, kRefused = 1, kFailed = 2 };

struct Platform {
    char separator = '/';
    const AnsiCodePage* ansi = nullptr;      // how menu files without a mark are read
    check::FileSystem* checkFiles = nullptr;  // the check's file calls; null: std::filesystem
    PackFiles* files = nullptr;
    std::string sourceDateEpoch;  // SOURCE_DATE_EPOCH, when set
    // The progress line, on a terminal only ("\r..." each time); null: none.
    std::function<void(const std::string&)> progress;
    // Where the image goes when neither --iso nor --to is given: asked once the
    // check has passed, with its report and a name for the image; "" when the
    // author chose none. Null: one of the two options must be given.
    std::function<std::string(const std::string& report, const std::string& suggested)> chooseImage;
};

extern const char* const kPackHelpText;

// The file an image's autorun.inf would hold when the disc root has none:
// ASCII, or UTF-16 LE with its mark when a value is not ASCII.
std::string AutorunText(const std::string& launcher, const std::string& icon, const std::string& label);

// Written to out (the report, the summary) and err (failures); the exit status.
int RunLorvpack(const std::vector<std::string>& args, const Platform& platform, std::string& out, std::string& err);

}  // namespace lorv::pack
