#include "files/data_folders.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include "korvane_version.h"
#include "safeguards.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

void Add(std::vector<fs::path>& folders, const fs::path& dir) {
  const fs::path clean = dir.lexically_normal();
  if (std::find(folders.begin(), folders.end(), clean) == folders.end()) folders.push_back(clean);
}

}  // namespace

FolderEnvironment CurrentFolderEnvironment(const fs::path& programDir) {
  return {programDir, kDataFromPrograms, Variable("XDG_DATA_HOME"), Variable("XDG_DATA_DIRS"),
          Variable("HOME")};
}

std::vector<fs::path> ShippedDataFolders(const FolderEnvironment& env) {
  std::vector<fs::path> folders;
  std::error_code ec;
  // A program in <build>/src/app or <build>/src/tools: the campaign that build compiled.
  const fs::path buildTree = env.programDir / ".." / "..";
  if (!env.programDir.empty() && fs::exists(buildTree / "CMakeCache.txt", ec))
    Add(folders, buildTree / "data");
  if (!env.programDir.empty() && !env.dataFromPrograms.empty())
    Add(folders, env.programDir / env.dataFromPrograms);
  // The XDG default when the variable is unset or empty.
  const std::string dirs =
      env.xdgDataDirs.empty() ? std::string("/usr/local/share/:/usr/share/") : env.xdgDataDirs;
  std::stringstream list(dirs);
  for (std::string dir; std::getline(list, dir, ':');) {
    if (dir.empty() || !fs::path(dir).is_absolute()) continue;
    Add(folders, fs::path(dir) / "games" / "korvane");
    Add(folders, fs::path(dir) / "korvane");
  }
  return folders;
}

fs::path PlayerDataFolder(const FolderEnvironment& env) {
  if (!env.xdgDataHome.empty() && fs::path(env.xdgDataHome).is_absolute())
    return fs::path(env.xdgDataHome) / "korvane";
  return fs::path(env.home) / ".local" / "share" / "korvane";
}

}  // namespace korvane
