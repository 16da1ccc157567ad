#pragma once
// The icons a Windows program or DLL holds, read from its bytes as the shell
// picks a disc icon from "icon=setup.exe,INDEX": INDEX 0 and up counts the
// icon groups in the order of the resource directory (named ones first, then by
// number); a negative INDEX asks for the group whose number is -INDEX.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lorv::check {

struct ProgramIcons {
    int count = 0;                 // icon groups
    std::vector<std::uint32_t> ids;  // the numbered ones
};

// Nothing when the bytes are no PE file or its resources lie past them; a
// program without icons gives a count of 0.
std::optional<ProgramIcons> ReadProgramIcons(const std::string& bytes);

// Whether the shell finds an icon at INDEX.
bool HasIconAt(const ProgramIcons& icons, int index);

}  // namespace lorv::check
