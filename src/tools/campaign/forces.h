// The orders of battle: one file per side with its army headquarters, leaders, corps
// and divisions, as the author wrote them.
//
//   army "Grande Armée" side france nation 1 leader Napoleon at Kronach symbol army-hq
//   leader Davout nation 1 rank 2 inspire 8 combat 9 admin 9
//   corps III leader Davout at Lichtenfels break 21 supplies 18 retreat Kronach symbol corps-hq
//         to Saalburg to Schleiz
//     division Morand id 1/III infantry 20 quality 3 morale 4 symbol infantry
//
// A division stands with its corps unless it has an `at` of its own. Places are town
// names or "latitude longitude".
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "campaign/geography.h"
#include "state/codes.h"

namespace korvane::campaign {

// Symbol names of the picture lists, from symbols.txt.
using Symbols = std::map<std::string, int>;
Symbols ReadSymbols(const std::filesystem::path& dir, const std::string& shownDir);

// The corps an option of the start screen brings in.
enum class CorpsOption { kNone, kRussian, kKessel };

struct LeaderSource {
  std::string name;
  int nation = 0;
  int rank = 0;
  int inspire = 0;
  int combat = 0;
  int admin = 0;
  SourcePlace place;
};

struct DivisionSource {
  std::string name;
  std::string id;
  int arm = 0;  // kInfantryArm, kCavalryArm or kArtilleryArm
  int strength = 0;
  int quality = 0;
  int morale = 0;
  int readiness = 0;
  int fatigue = 0;
  int stance = kDvnDefend;
  int nation = 0;
  int pic = 0;
  Hex at;
  SourcePlace place;
};

struct CorpsSource {
  std::string id;
  std::string leader;
  int nation = 0;
  Hex at;
  int breakPt = 0;
  int supplies = 0;
  int urgency = 5;
  int stance = kCorpsHold;
  int retreat = 0;
  std::vector<Hex> marchTo;  // the corps' objectives in the order it is to reach them
  int pic = 0;
  int arrives = 0;  // day of arrival, 0 on the map from the start
  CorpsOption option = CorpsOption::kNone;
  std::vector<DivisionSource> divisions;
  SourcePlace place;
};

struct ForcesSource {
  std::string armyName;
  int side = 0;
  int nation = 0;
  std::string leader;
  Hex at;
  int pic = 0;
  SourcePlace place;
  std::vector<LeaderSource> leaders;
  std::vector<CorpsSource> corps;
};

ForcesSource ReadForces(const std::filesystem::path& path, const std::string& shown,
                        const Geography& g, const Symbols& symbols);

}  // namespace korvane::campaign
