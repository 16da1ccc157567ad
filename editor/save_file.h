#pragma once
// Writing a file so that a failure never leaves it half written.
#include "menu/toolkit.h"

#include <string>

namespace lorv {

// Names of the temporary files SaveFileWhole writes first, in the target's own
// folder so that the final move stays on one volume: the stem, a number, then
// the extension. Each save takes the first number whose name is free, so saves
// running at the same moment never share a file, and a leftover of any kind
// only moves the next save on to the next number.
constexpr const char* kTemporaryStem = "~lorvedit";
constexpr const char* kTemporaryExtension = ".tmp";
constexpr int kTemporaryNames = 1000;

// Writes bytes to a temporary file of its own beside target, closes it, then
// moves it over target in one step. On any failure the temporary file is
// removed, target is as it was, the result is false and why (when given) says
// what the system said of the call that failed.
bool SaveFileWhole(Toolkit& tk, const std::string& target, const std::string& bytes, FileFault* why = nullptr);

}  // namespace lorv
