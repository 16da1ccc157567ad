#include "editor/save_file.h"

namespace lorv {

bool SaveFileWhole(Toolkit& tk, const std::string& target, const std::string& bytes) {
    const auto cut = target.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
    const std::string temp = folder + kTemporaryName;

    const int handle = tk.CreateFileForWrite(temp);
    bool ok = handle != 0;
    if (ok) {
        ok = tk.WriteToFile(handle, bytes);
        // Closed even after a failed write, so the name can be removed and used again.
        ok = tk.CloseFile(handle) && ok;
    }
    ok = ok && tk.ReplaceFileWith(temp, target);
    if (!ok) tk.RemoveFile(temp);
    return ok;
}

}  // namespace lorv
