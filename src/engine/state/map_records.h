// The hex map's cell record, the map itself and the town-connection table.
#pragma once

#include "state/field_list.h"
#include "state/records.h"
#include "state/table.h"

namespace korvane {

inline constexpr int kMapColumns = 43;
inline constexpr int kMapRows = 32;
inline constexpr int kConnections = 1500;
inline constexpr int kStackSize = 15;

// Terrain codes of a map cell.
enum TerrainCode : Byte {
  kSea = 0,
  kClear = 1,
  kBroken = 2,
  kWoods = 3,
  kMarsh = 4,
  kRough = 5,
  kTownTerrain = 6,
  kImpassable = 7,
};

// Any non-zero river value is a river; this one is a major river.
inline constexpr Byte kMajorRiver = 3;

struct TerrainMap {
  static constexpr std::size_t kBytes = 50;
  static constexpr const char* kName = "TerrainMap";
  bool Active = false;    // part of the play area
  bool Skirmish = false;  // a skirmish was fought here today
  Byte Terrain = 0;       // a TerrainCode
  Byte Side = 0;          // who controls the hex: 0 nobody, kFrance, kPrussia
  Byte StackNmbr = 0;     // entries in Stack, 0..kStackSize
  Arr<Byte, 0, 3> River;  // [1..3]: a river on the N, NE, SE side (kMajorRiver: major)
  Arr<Byte, 0, 6> Road;   // [0]: road class 0..2; [1..6]: a road leaves that way
  Table<Table<Byte, kStackSize>, 2> Stack;  // [1][n]: a kStack... kind, [2][n]: its index
  Table<Word, 2> LastStrngth;  // each side's strength here at the last reset; never read
  friend bool operator==(const TerrainMap&, const TerrainMap&) = default;
};

template <RecordOf<TerrainMap> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Active", r.Active, 0);
  v("Skirmish", r.Skirmish, 1);
  v("Terrain", r.Terrain, 2, Range{0, 7});
  v("Side", r.Side, 3, kSideRange);
  v("StackNmbr", r.StackNmbr, 4, Range{0, kStackSize});
  v("River", r.River, 5);
  v("Road", r.Road, 9);
  v("Stack", r.Stack, 16);
  v("LastStrngth", r.LastStrngth, 46);
}

// The whole map, column index first: Map[X][Y]. Stored column-major, which is exactly
// the nesting of the two tables.
using TMap = Table<Table<TerrainMap, kMapRows>, kMapColumns>;
inline constexpr std::size_t kMapBytes = 68800;

struct TConnect {
  static constexpr std::size_t kBytes = 8;
  static constexpr const char* kName = "TConnect";
  Word City1 = 0;
  Word City2 = 0;
  Word DXHex = 0;
  Word DX = 0;
  friend bool operator==(const TConnect&, const TConnect&) = default;
};

template <RecordOf<TConnect> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("City1", r.City1, 0, kTownRef);
  v("City2", r.City2, 2, kTownRef);
  v("DXHex", r.DXHex, 4);
  v("DX", r.DX, 6, Range{0, 2});
}

using TConnections = Table<TConnect, kConnections>;
inline constexpr std::size_t kConnectionBytes = 12000;

}  // namespace korvane
