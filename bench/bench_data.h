// Where the benchmarks find the campaign the build compiled: the folder named by
// KORVANE_BENCH_DATA, else this build tree's data folder, so that the program runs the
// same from the repository's top, from the build folder or from anywhere else.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace korvane {

inline std::filesystem::path BenchDataFolder() {
  if (const char* named = std::getenv("KORVANE_BENCH_DATA")) return named;
  return KORVANE_BUILD_DATA_DIR;
}

}  // namespace korvane
