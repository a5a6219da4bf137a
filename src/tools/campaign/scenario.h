// A scenario file: dates, victory thresholds, the options it allows, which orders of
// battle it uses, the supply lines and the depots, hospitals and town values that differ
// from the geography's. Built into a game record and its map.
//
//   scenario Jena number 1
//   start 1806-10-08 morning
//   conclude 1806-10-15
//   forces forces/french.txt forces/prussian-1806.txt
//   allow free-deploy better-command command-delays
//   victory france marginal 20 campaign 60 decisive 110
//   supply france comm Bamberg hospital Bamberg replacements 20 entry Würzburg
//   depot Naumburg 150
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/forces.h"
#include "campaign/hex_map.h"
#include "state/records.h"

namespace korvane::campaign {

struct ScenarioBuild {
  std::string base;
  std::unique_ptr<TGame> game = std::make_unique<TGame>();
  std::unique_ptr<TMap> map = std::make_unique<TMap>();
  // One line per side and per option corps: what the order of battle adds up to.
  std::vector<std::string> summary;
};

// `path` is the scenario file; forces files it names are looked up in `dir` (shown in
// messages as `shownDir`).
ScenarioBuild BuildScenario(const std::filesystem::path& path, const std::string& shown,
                            const std::filesystem::path& dir, const std::string& shownDir,
                            const Geography& g, const HexMap& hexMap, const Symbols& symbols);

}  // namespace korvane::campaign
