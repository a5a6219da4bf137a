// Where the game's shipped files are looked for and where the player's own files go, the
// same for the game and for korvane-tool.
//
// Shipped data: when the program runs from its build tree (a developer build), that
// tree's data folder first; then the folder the build configured, found from the
// program's own place (so an installed /usr/games/korvane reads /usr/share/games/korvane
// whatever the prefix); then each folder of $XDG_DATA_DIRS, in its games/korvane and its
// korvane folder. The player's own files (saves, the autosave, the computer's history,
// replays) always go to $XDG_DATA_HOME/korvane, never to the working directory, so a
// game started from a folder that cannot be written still keeps them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvane {

struct FolderEnvironment {
  std::filesystem::path programDir;  // the folder of the running program
  std::string dataFromPrograms;      // the configured data folder, relative to programDir
  std::string xdgDataHome;           // the variables as set; empty when unset
  std::string xdgDataDirs;
  std::string home;
};

// The environment of this process, for a program in `programDir`.
FolderEnvironment CurrentFolderEnvironment(const std::filesystem::path& programDir);

// Every folder searched for shipped data, in order, whether it exists or not (the player
// is told all of them when a file is found in none); duplicates are left out.
std::vector<std::filesystem::path> ShippedDataFolders(const FolderEnvironment& env);

// $XDG_DATA_HOME/korvane, or ~/.local/share/korvane when the variable is unset or not an
// absolute path. Not created here.
std::filesystem::path PlayerDataFolder(const FolderEnvironment& env);

}  // namespace korvane
