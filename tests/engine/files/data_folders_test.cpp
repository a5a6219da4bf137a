// Where the shipped data is looked for and where the player's games are written.
#include "files/data_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

TEST(DataFolders, ConfiguredFolderThenEveryXdgDataDirInOrder) {
  FolderEnvironment env{"/usr/games", "../share/games/korvane", "", "/opt/x/:/usr/share:rel/dir",
                        "/home/p"};
  EXPECT_EQ(ShippedDataFolders(env),
            (std::vector<fs::path>{"/usr/share/games/korvane", "/opt/x/games/korvane",
                                   "/opt/x/korvane", "/usr/share/korvane"}));
  // Unset: the XDG default.
  env.xdgDataDirs.clear();
  env.programDir = "/usr/local/games";
  EXPECT_EQ(ShippedDataFolders(env),
            (std::vector<fs::path>{"/usr/local/share/games/korvane", "/usr/local/share/korvane",
                                   "/usr/share/games/korvane", "/usr/share/korvane"}));
}

TEST(DataFolders, TheBuildTreesDataOnlyForAProgramInsideABuildTree) {
  testing::TempDir dir;
  fs::create_directories(dir / "src" / "app");
  FolderEnvironment env{dir / "src" / "app", "../share/games/korvane", "", "/usr/share", ""};
  EXPECT_EQ(ShippedDataFolders(env).front(), (dir / "src" / "share" / "games" / "korvane"));
  std::ofstream(dir / "CMakeCache.txt") << "";
  EXPECT_EQ(ShippedDataFolders(env).front(), (dir / "data").lexically_normal());
}

TEST(DataFolders, ThePlayersFilesGoUnderXdgDataHome) {
  FolderEnvironment env{"/usr/games", "", "/tmp/d", "", "/home/p"};
  EXPECT_EQ(PlayerDataFolder(env), fs::path("/tmp/d/korvane"));
  env.xdgDataHome = "relative";  // not absolute: ignored, as the XDG rules say
  EXPECT_EQ(PlayerDataFolder(env), fs::path("/home/p/.local/share/korvane"));
  env.xdgDataHome.clear();
  EXPECT_EQ(PlayerDataFolder(env), fs::path("/home/p/.local/share/korvane"));
}

}  // namespace
}  // namespace korvane
