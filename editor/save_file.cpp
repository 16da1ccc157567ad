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
    FileFault fault = handle == 0 ? tk.LastFileFault() : FileFault::None;
    if (handle == 0) {
        if (why) *why = fault;
        return false;
    }
    // The first call that fails says why: the clean-up after it succeeds.
    const auto step = [&](bool done) {
        if (!done && fault == FileFault::None) fault = tk.LastFileFault();
        return done;
    };
    bool ok = step(tk.WriteToFile(handle, bytes));
    // Closed even after a failed write, so the name can be removed and used again.
    ok = step(tk.CloseFile(handle)) && ok;
    ok = ok && step(tk.ReplaceFileWith(temp, target));
    if (!ok) tk.RemoveFile(temp);
    if (why) *why = fault;
    return ok;
}

}  // namespace lorv
