#pragma once
// The toolkit's files as the folder model reaches them.
#include "menu/menu_folder.h"
#include "menu/toolkit.h"

namespace lorv {

class ToolkitFolder : public FolderFiles {
public:
    explicit ToolkitFolder(Toolkit& tk) : tk_(tk) {}
    std::string FindFile(const std::string& name) override { return tk_.FindFile(name); }
    bool ReadHead(const std::string& name, std::size_t limit, std::string& bytes, std::uint64_t& size) override {
        if (!tk_.ReadFile(name, bytes)) return false;
        size = bytes.size();
        if (bytes.size() > limit) bytes.resize(limit);
        return true;
    }

private:
    Toolkit& tk_;
};

// The launcher's presence test on the toolkit's files.
inline bool FilePresent(Toolkit& tk, const std::string& name) {
    ToolkitFolder files(tk);
    return FilePresent(files, name);
}

}  // namespace lorv
