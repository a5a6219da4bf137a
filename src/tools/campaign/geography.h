// The geography sources: towns, terrain areas, rivers and roads, as the author wrote
// them and as they fall on the picture's pixels.
//
//   towns.txt    one line per town: number, name, latitude, longitude and its values
//   terrain.txt  the projection ("frame") and the areas of woods, hills, marsh, ...
//   rivers.txt   rivers as lines through places, the crossings, the Elbe
//   roads.txt    roads as chains of towns
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "campaign/projection.h"
#include "campaign/source_text.h"
#include "state/map_records.h"

namespace korvane::campaign {

inline constexpr int kBerlin = 12;
inline constexpr int kSaxonCapital = 22;
// The crossings the Prussian and French plans name: major, then minor.
inline constexpr std::array<int, 4> kMajorCrossings = {57, 22, 82, 79};
inline constexpr std::array<int, 2> kMinorCrossings = {59, 20};
// The town France must hold before the Elbe, and the two stages of the introduction.
inline constexpr int kSecondStageTown = 54;
inline constexpr std::array<int, 2> kIntroStageTowns = {43, 31};

struct Town {
  int number = 0;
  std::string name;  // UTF-8, as written
  LatLon at;
  int size = 0;
  int vp = 0;
  int fort = 0;
  int dice = 0;
  bool east = false;    // east of the Elbe
  bool bridge = false;  // a road may cross a river here
  int side = 0;         // who holds it when a scenario starts, unless the scenario says otherwise
  Hex hex;
  SourcePlace place;
};

struct Area {
  Byte terrain = kClear;
  std::string name;
  std::vector<LatLon> points;
  SourcePlace place;
};

enum class Bank { kNone, kLeft, kRight };

struct RiverPoint {
  LatLon at;
  int town = 0;  // a town the river passes, 0 for a plain point
  Bank bank = Bank::kNone;
  SourcePlace place;
};

struct River {
  std::string name;
  Byte value = 1;  // 1 a river, 3 a major river
  std::vector<RiverPoint> points;
  SourcePlace place;
};

// A bridge or ford away from the towns: roads may cross rivers at this hex.
struct CrossingPlace {
  std::string name;
  LatLon at;
  Hex hex;
  SourcePlace place;
};

struct Road {
  Byte roadClass = 1;  // 1 a main road, 2 a lesser one
  std::vector<int> towns;
  SourcePlace place;
};

struct Geography {
  Frame frame;
  SourcePlace framePlace;
  std::map<int, Town> towns;  // by number
  std::vector<Area> areas;
  std::vector<River> rivers;
  std::vector<CrossingPlace> crossings;
  std::vector<Road> roads;
  std::string elbe;  // the river that "east of the Elbe" refers to; empty: none
  SourcePlace elbePlace;

  // The town of that name, or refuses at `place`.
  const Town& TownNamed(const std::string& name, const SourcePlace& place) const;
  const Town* FindTown(const std::string& name) const;
  // Where a position falls on the map picture.
  PixelPoint Pixels(LatLon p) const { return frame.Project(p); }
};

// Reads the four geography files of a source folder. Refuses with file and line.
Geography ReadGeography(const std::filesystem::path& dir, const std::string& shownDir);

// Reads a position from a line: a town name or "lat lon". Refuses a place off the map.
Hex ReadPlace(LineReader& r, const Geography& g, const char* what);

// "france" 1, "prussia" 2, "neutral" 0.
int SideNamed(LineReader& r);

// Terrain words of the sources: clear, broken, woods, marsh, rough, town, impassable, sea.
std::optional<Byte> TerrainNamed(const std::string& word);
const char* TerrainWord(Byte terrain);

}  // namespace korvane::campaign
