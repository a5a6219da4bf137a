// korvane-tool compile <source-dir> <out-dir>: the authoring sources of data/ turned
// into every file the game reads: each scenario's .ADX and .AMX, the one cnxn.ACX, the
// history files of both sides, map.png and JumpMap.png.
//
// Every file written is read back and checked exactly as the game checks a load, so a
// compiled campaign always loads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/blocks.h"

namespace korvane::campaign {

struct CompileOptions {
  // Tests of the map rules leave the pictures out; the tool always draws them.
  bool pictures = true;
};

struct CompileReport {
  std::vector<std::string> written;  // paths, in the order written
  std::vector<std::string> notes;    // things the author should know, not refusals
  std::vector<std::string> summary;  // what each scenario's order of battle adds up to
};

// Refuses with "<source file>:<line>: <message>" when the sources are at fault.
Status CompileCampaign(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir,
                       CompileReport& report, const CompileOptions& options = {});

}  // namespace korvane::campaign
