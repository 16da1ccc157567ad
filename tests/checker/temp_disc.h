#pragma once
// A disc laid out by a test in a fresh temporary folder (Linux).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace lorv::samples {

namespace fs = std::filesystem;

// A disc laid out in a fresh temporary folder, which is the current directory
// while the test runs.
class Disc {
public:
    explicit Disc(const std::map<std::string, std::string>& files) : old_(fs::current_path()) {
        root_ = fs::temp_directory_path() / ("lorvcheck-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter_++));
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const auto& [path, bytes] : files) Write(path, bytes);
        fs::current_path(root_);
    }
    ~Disc() {
        fs::current_path(old_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& path, const std::string& bytes) const {
        const fs::path p = root_ / path;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    const fs::path& Root() const { return root_; }

private:
    static inline int counter_ = 0;
    fs::path old_, root_;
};

}  // namespace lorv::samples
