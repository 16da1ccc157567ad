#include "editor/save_file.h"

namespace lorv {

bool SaveFileWhole(Toolkit& tk, const std::string& target, const std::string& bytes) {
    const auto cut = target.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);

    std::string temp;
    int handle = 0;
    for (int n = 0; n < kTemporaryNames && handle == 0; ++n) {
        temp = folder + kTemporaryStem + std::to_string(n) + kTemporaryExtension;
        handle = tk.CreateNewFile(temp);
    }
    if (handle == 0) return false;

    bool ok = tk.WriteToFile(handle, bytes);
    // Closed even after a failed write, so the name can be removed and used again.
    ok = tk.CloseFile(handle) && ok;
    ok = ok && tk.ReplaceFileWith(temp, target);
    if (!ok) tk.RemoveFile(temp);
    return ok;
}

}  // namespace lorv
