#include "editor/save_file.h"

namespace lorv {

bool SaveFileWhole(Toolkit& tk, const std::string& target, const std::string& bytes, FileFault* why) {
    const auto cut = target.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);

    std::string temp;
    int handle = 0;
    for (int n = 0; n < kTemporaryNames && handle == 0; ++n) {
        temp = folder + kTemporaryStem + std::to_string(n) + kTemporaryExtension;
        handle = tk.CreateNewFile(temp);
    }
    if (handle == 0) {
        if (why) *why = tk.LastFileFault();
        return false;
    }
    // The first call that fails says why: the clean-up after it succeeds.
    bool ok = tk.WriteToFile(handle, bytes);
    FileFault fault = ok ? FileFault::None : tk.LastFileFault();
    // Closed even after a failed write, so the name can be removed and used again.
    if (!tk.CloseFile(handle) && ok) {
        ok = false;
        fault = tk.LastFileFault();
    }
    if (ok && !tk.ReplaceFileWith(temp, target)) {
        ok = false;
        fault = tk.LastFileFault();
    }
    if (!ok) tk.RemoveFile(temp);
    if (why) *why = fault;
    return ok;
}

}  // namespace lorv
