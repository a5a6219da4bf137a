/*
 * Reads the terrain, towns, rivers and roads of the map into one Geography, checks them against
 * each other and answers lookups by name. Each reader adds to the same Geography and leans on what
 * was put there before: the frame places towns on hexes, and rivers and roads refer to the towns.
 * Where a place may be written either way, a number starts a latitude and longitude and any other
 * word is a town's name. The first fault ends the reading.
 */
#include "campaign/geography.h"

#include <algorithm>

namespace korvane::campaign {

namespace fs = std::filesystem;

namespace {

constexpr double kLatLo = -90, kLatHi = 90, kLonLo = -180, kLonHi = 180;

struct TerrainName {
  const char* word;
  Byte code;
};
// One table serves both directions, TerrainNamed and TerrainWord. It lists "town" so that the code
// has a word, but ReadTerrain refuses that word for an area.
constexpr TerrainName kTerrainNames[] = {
    {"sea", kSea},     {"clear", kClear}, {"broken", kBroken},    {"woods", kWoods},
    {"marsh", kMarsh}, {"rough", kRough}, {"town", kTownTerrain}, {"impassable", kImpassable},
};

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

LatLon ReadLatLon(LineReader& r) {
  double lat = r.Real("latitude", kLatLo, kLatHi);
  double lon = r.Real("longitude", kLonLo, kLonHi);
  return {lat, lon};
}

// Projects the position to pixels and then to a hex, so g.frame must be set by then. The text in
// `what` begins the message, as in "town 'Jena' lies off the map".
Hex HexOrRefuse(const Geography& g, LatLon p, const SourcePlace& place, const std::string& what) {
  std::optional<Hex> hex = HexAt(g.Pixels(p));
  if (!hex) Refuse(place, what + " lies off the map");
  return *hex;
}

// Reads one town per line, refusing a number, name or hex already in use, and then checks the
// towns that the rules know by number. A town is stored only after its own checks have passed, so
// the earlier towns quoted in messages are complete.
void ReadTowns(const fs::path& dir, const std::string& shownDir, Geography& g) {
  std::string shown = shownDir + "/towns.txt";
  std::map<std::pair<int, int>, int> byHex;
  for (const SourceLine& line : ReadSourceLines(dir / "towns.txt", shown)) {
    LineReader r(line, 0);
    Town t;
    t.place = line.place;
    t.number = static_cast<int>(r.Int("town number", 1, kTowns));
    t.name = r.Next("town name");
    // ReadPlace and the points of a river would take a numeric name for a latitude.
    if (IsNumber(t.name)) r.Fail("town " + std::to_string(t.number) + " needs a name");
    if (CharCount(t.name) > 17)
      r.Fail("town name " + Quote(t.name) + " is longer than the 17 characters a town keeps");
    ToLatin1(t.name, line.place);
    t.at = ReadLatLon(r);
    while (!r.AtEnd()) {
      std::string key = r.Next("a town value");
      if (key == "size") {
        t.size = static_cast<int>(r.Int("size", 0, 5));
      } else if (key == "vp") {
        t.vp = static_cast<int>(r.Int("victory points", 0, 255));
      } else if (key == "fort") {
        t.fort = static_cast<int>(r.Int("fortification", 0, 3));
      } else if (key == "dice") {
        t.dice = static_cast<int>(r.Int("supply dice", 0, 20));
      } else if (key == "east") {
        t.east = true;
      } else if (key == "west") {
        t.east = false;
      } else if (key == "bridge") {
        t.bridge = true;
      } else if (key == "france") {
        t.side = kFrance;
      } else if (key == "prussia") {
        t.side = kPrussia;
      } else if (key == "neutral") {
        t.side = 0;
      } else {
        r.Fail("unknown town value " + Quote(key));
      }
    }
    // The test uses count because operator[] would add an empty town under a number not yet there.
    if (g.towns.count(t.number))
      r.Fail("town number " + std::to_string(t.number) + " is already " +
             Quote(g.towns[t.number].name) + " (line " +
             std::to_string(g.towns[t.number].place.line) + ")");
    if (g.FindTown(t.name)) r.Fail("two towns are named " + Quote(t.name));
    t.hex = HexOrRefuse(g, t.at, line.place, "town " + Quote(t.name));
    auto key = std::make_pair(int{t.hex.X}, int{t.hex.Y});
    if (auto it = byHex.find(key); it != byHex.end())
      r.Fail(Quote(t.name) + " falls in hex " + std::to_string(t.hex.X) + "," +
             std::to_string(t.hex.Y) + ", which already holds " + Quote(g.towns[it->second].name));
    byHex[key] = t.number;
    g.towns[t.number] = t;
  }
  SourcePlace file{shown, 0};
  auto require = [&](int number, const std::string& why) {
    if (!g.towns.count(number))
      Refuse(file, "town " + std::to_string(number) + " is missing; the rules read it as " + why);
  };
  require(kBerlin, "Berlin, the first town of the sudden-death victory");
  require(kSaxonCapital, "the Saxon capital, the second town of the sudden-death victory");
  for (int n : kMajorCrossings) require(n, "a major river crossing");
  for (int n : kMinorCrossings) require(n, "a minor river crossing");
  require(kSecondStageTown, "the town France holds before crossing the Elbe");
  for (int n : kIntroStageTowns) require(n, "a stage of the introductory scenario");
  // From here on g.towns is indexed directly, which relies on the require calls above. Run
  // earlier, this loop would add a missing town as an empty entry and complain about its bridge
  // instead.
  for (int n : kMajorCrossings)
    if (!g.towns[n].bridge)
      Refuse(g.towns[n].place, "town " + std::to_string(n) + " (" + g.towns[n].name +
                                   ") is a crossing the rules name and needs 'bridge'");
  for (int n : kMinorCrossings)
    if (!g.towns[n].bridge)
      Refuse(g.towns[n].place, "town " + std::to_string(n) + " (" + g.towns[n].name +
                                   ") is a crossing the rules name and needs 'bridge'");
  if (!g.towns[kBerlin].east)
    Refuse(g.towns[kBerlin].place, "town 12 is Berlin to the rules and must lie east of the Elbe");
}

// The frame and the areas may come in any order, because corners are kept as latitude and
// longitude and are not projected here. Areas stay in the order of the file.
void ReadTerrain(const fs::path& dir, const std::string& shownDir, Geography& g) {
  std::string shown = shownDir + "/terrain.txt";
  std::vector<SourceLine> lines = ReadSourceLines(dir / "terrain.txt", shown);
  bool haveFrame = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    LineReader r(line, 0);
    std::string key = r.Next("a keyword");
    if (key == "frame") {
      if (haveFrame) r.Fail("the frame is given twice");
      if (!r.Accept("north")) r.Fail("expected 'frame north <lat> west <lon> scale <px> <px>'");
      g.frame.north = r.Real("latitude", kLatLo, kLatHi);
      if (!r.Accept("west")) r.Fail("expected 'west <longitude>'");
      g.frame.west = r.Real("longitude", kLonLo, kLonHi);
      if (!r.Accept("scale"))
        r.Fail("expected 'scale <pixels per degree of latitude> <of longitude>'");
      g.frame.pxPerDegLat = r.Real("pixels per degree of latitude", 1, 1e6);
      g.frame.pxPerDegLon = r.Real("pixels per degree of longitude", 1, 1e6);
      if (!r.AtEnd()) r.Fail("unexpected " + Quote(r.Peek()));
      g.framePlace = line.place;
      haveFrame = true;
    } else if (key == "area") {
      Area a;
      a.place = line.place;
      std::string word = r.Next("a terrain");
      std::optional<Byte> code = TerrainNamed(word);
      if (!code || *code == kTownTerrain) r.Fail("unknown terrain " + Quote(word));
      a.terrain = *code;
      a.name = r.Next("the area's name");
      if (!r.AtEnd()) r.Fail("unexpected " + Quote(r.Peek()));
      bool closed = false;
      // The inner loop moves the outer index along. With the area at index 4, corners at 5 to 7
      // and 'end' at 8, it breaks with i at 8, and the outer loop goes on at 9. Without an 'end'
      // it runs to the end of the file and the area is refused below.
      for (++i; i < lines.size(); ++i) {
        LineReader p(lines[i], 0);
        if (p.Accept("end")) {
          closed = true;
          break;
        }
        a.points.push_back(ReadLatLon(p));
        if (!p.AtEnd()) p.Fail("a corner is 'latitude longitude'");
      }
      if (!closed) Refuse(a.place, "area " + Quote(a.name) + " has no 'end'");
      if (a.points.size() < 3) Refuse(a.place, "area " + Quote(a.name) + " needs three corners");
      g.areas.push_back(std::move(a));
    } else {
      r.Fail("unknown keyword " + Quote(key));
    }
  }
  if (!haveFrame) Refuse({shown, 0}, "has no 'frame' line");
}

// Town points are looked up by name, so the towns must have been read. The points of a river keep
// their order in the file, and its lines are used up to 'end' in the same way as those of an area.
void ReadRivers(const fs::path& dir, const std::string& shownDir, Geography& g) {
  std::string shown = shownDir + "/rivers.txt";
  std::vector<SourceLine> lines = ReadSourceLines(dir / "rivers.txt", shown, true);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    LineReader r(line, 0);
    std::string key = r.Next("a keyword");
    if (key == "river") {
      River river;
      river.place = line.place;
      river.name = r.Next("the river's name");
      std::string kind = r.Next("'major' or 'minor'");
      if (kind == "major") {
        river.value = kMajorRiver;
      } else if (kind == "minor") {
        river.value = 1;
      } else {
        r.Fail("a river is 'major' or 'minor', not " + Quote(kind));
      }
      if (!r.AtEnd()) r.Fail("unexpected " + Quote(r.Peek()));
      bool closed = false;
      for (++i; i < lines.size(); ++i) {
        LineReader p(lines[i], 0);
        if (p.Accept("end")) {
          closed = true;
          break;
        }
        RiverPoint pt;
        pt.place = lines[i].place;
        // A position is two numbers and leaves the point's town and bank at their defaults. A town
        // brings its own position and must name its bank, so "50.5 11.7" and "Saalburg left" are
        // both complete points.
        if (IsNumber(p.Peek())) {
          pt.at = ReadLatLon(p);
        } else {
          std::string name = p.Next("a town");
          const Town& t = g.TownNamed(name, pt.place);
          pt.town = t.number;
          pt.at = t.at;
          std::string bank = p.Next("the town's bank, 'left' or 'right'");
          if (bank == "left") {
            pt.bank = Bank::kLeft;
          } else if (bank == "right") {
            pt.bank = Bank::kRight;
          } else {
            p.Fail("a town's bank is 'left' or 'right' (looking downstream), not " + Quote(bank));
          }
        }
        if (!p.AtEnd()) p.Fail("unexpected " + Quote(p.Peek()));
        river.points.push_back(pt);
      }
      if (!closed) Refuse(river.place, "river " + Quote(river.name) + " has no 'end'");
      if (river.points.size() < 2)
        Refuse(river.place, "river " + Quote(river.name) + " needs two places");
      for (const River& other : g.rivers)
        if (other.name == river.name)
          Refuse(river.place, "two rivers are named " + Quote(river.name));
      g.rivers.push_back(std::move(river));
    } else if (key == "crossing") {
      CrossingPlace c;
      c.place = line.place;
      c.name = r.Next("the crossing's name");
      c.at = ReadLatLon(r);
      if (!r.AtEnd()) r.Fail("unexpected " + Quote(r.Peek()));
      c.hex = HexOrRefuse(g, c.at, line.place, "crossing " + Quote(c.name));
      g.crossings.push_back(c);
    } else if (key == "elbe") {
      // The name is only noted here and looked up after the last line, so this line may stand
      // before its river. When it is repeated the last one counts; without it the name stays empty
      // and the lookup is skipped.
      g.elbe = r.Next("the river's name");
      g.elbePlace = line.place;
      if (!r.AtEnd()) r.Fail("unexpected " + Quote(r.Peek()));
    } else {
      r.Fail("unknown keyword " + Quote(key));
    }
  }
  if (!g.elbe.empty() && std::none_of(g.rivers.begin(), g.rivers.end(),
                                      [&](const River& r) { return r.name == g.elbe; }))
    Refuse(g.elbePlace, "no river is named " + Quote(g.elbe));
}

// Reads a line such as "main A - B - C" as one road of class 1 through three towns, kept by
// number.
void ReadRoads(const fs::path& dir, const std::string& shownDir, Geography& g) {
  std::string shown = shownDir + "/roads.txt";
  for (const SourceLine& line : ReadSourceLines(dir / "roads.txt", shown, true)) {
    LineReader r(line, 0);
    Road road;
    road.place = line.place;
    std::string kind = r.Next("'main' or 'lesser'");
    if (kind == "main") {
      road.roadClass = 1;
    } else if (kind == "lesser") {
      road.roadClass = 2;
    } else {
      r.Fail("a road line starts with 'main' or 'lesser', not " + Quote(kind));
    }
    while (true) {
      std::string name = r.Next("a town");
      int number = g.TownNamed(name, line.place).number;
      // Only neighbours are compared: "A - A" is refused, while "A - B - C - A" passes as a loop
      // back to its start.
      if (!road.towns.empty() && road.towns.back() == number)
        r.Fail("the road runs from " + Quote(name) + " to itself");
      road.towns.push_back(number);
      if (r.AtEnd()) break;
      if (!r.Accept("-")) r.Fail("towns of a road are separated by ' - '");
    }
    if (road.towns.size() < 2) r.Fail("a road joins at least two towns");
    g.roads.push_back(std::move(road));
  }
}

}  // namespace

// Compares names exactly, upper and lower case included, and gives nullptr when none matches. The
// pointer leads into `towns`, so it holds only as long as that entry does.
const Town* Geography::FindTown(const std::string& name) const {
  for (const auto& [number, town] : towns)
    if (town.name == name) return &town;
  return nullptr;
}

// For names taken from a source: an unknown one is refused at the given place, so a caller has no
// null to test for.
const Town& Geography::TownNamed(const std::string& name, const SourcePlace& place) const {
  const Town* t = FindTown(name);
  if (!t) Refuse(place, "unknown town " + Quote(name));
  return *t;
}

std::optional<Byte> TerrainNamed(const std::string& word) {
  for (const TerrainName& t : kTerrainNames)
    if (word == t.word) return t.code;
  return std::nullopt;
}

// A code outside the table gives "unknown" and not a null pointer, so the result can go straight
// into a text.
const char* TerrainWord(Byte terrain) {
  for (const TerrainName& t : kTerrainNames)
    if (terrain == t.code) return t.word;
  return "unknown";
}

// The next word decides: "50.2 11.3" is projected to its hex, while "Kronach" gives the hex that
// ReadTowns worked out. Two words or one are used up accordingly, and both the frame and the towns
// must have been read.
Hex ReadPlace(LineReader& r, const Geography& g, const char* what) {
  if (IsNumber(r.Peek())) {
    LatLon p = ReadLatLon(r);
    return HexOrRefuse(g, p, r.place(), std::string(what));
  }
  std::string name = r.Next(what);
  return g.TownNamed(name, r.place()).hex;
}

// Neutral comes back as 0, which ReadArmy also uses for a side not given, so a caller that needs
// an owner must test for it.
int SideNamed(LineReader& r) {
  std::string word = r.Next("a side");
  if (word == "france") return kFrance;
  if (word == "prussia") return kPrussia;
  if (word == "neutral") return 0;
  r.Fail("a side is 'france', 'prussia' or 'neutral', not " + Quote(word));
}

Geography ReadGeography(const fs::path& dir, const std::string& shownDir) {
  Geography g;
  // The frame first: every position is projected through it.
  ReadTerrain(dir, shownDir, g);
  // Towns come before rivers and roads, which look them up by name; in the other order the first
  // town named there would be refused as unknown.
  ReadTowns(dir, shownDir, g);
  ReadRivers(dir, shownDir, g);
  ReadRoads(dir, shownDir, g);
  return g;
}

}  // namespace korvane::campaign
