#pragma once
// The editor's command line: the menu file to open, and what an editor that
// opens a sub-menu for another one passes on to it.
#include <optional>
#include <string>

namespace lorv {

// Windows quotes a path that holds blanks; the quotes are not part of the name.
std::string UnquoteArgument(const std::string& argument);

// The bare name the file-name box shows: the part of the (unquoted) argument after
// its last "\" or ":". "/" is an ordinary character here. An argument with neither
// is the name itself.
std::string MenuNameFromArgument(const std::string& argument);

// What a new sub-menu starts with: the values of the menu that links to it, and
// a first button back to that menu's file.
struct SubMenuSeed {
    std::string parent, caption, logo;
    int gap = 0, exitFlag = 0;
    bool operator==(const SubMenuSeed& o) const {
        return parent == o.parent && caption == o.caption && logo == o.logo && gap == o.gap &&
               exitFlag == o.exitFlag;
    }
};

// The command line, as typed or as SubMenuArguments wrote it. depth: how many
// editors opened one another down to this one (0 for one the author started),
// so its windows stand clear of theirs.
struct EditorArguments {
    std::string menu;  // the argument naming the menu file, quotes taken off; "" for none
    int depth = 0;
    std::optional<SubMenuSeed> seed;
};
EditorArguments ParseEditorArguments(const std::string& commandLine);

// The arguments for an editor on the sub-menu menuPath, opened from an editor of
// depth depth. The values travel as hexadecimal, so no text of theirs can break
// the command line.
std::string SubMenuArguments(const std::string& menuPath, int depth, const SubMenuSeed& seed);

}  // namespace lorv
