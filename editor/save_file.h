#pragma once
// Writing a file so that a failure never leaves it half written.
#include "menu/toolkit.h"

#include <string>

namespace lorv {

// The temporary file SaveFileWhole writes first, in the target's own folder so
// that the final move stays on one volume.
constexpr const char* kTemporaryName = "~lorvedit.tmp";

// Writes bytes to a temporary file beside target, closes it, then moves it over
// target in one step. On any failure the temporary file is removed, target is as
// it was, and the result is false.
bool SaveFileWhole(Toolkit& tk, const std::string& target, const std::string& bytes);

}  // namespace lorv
