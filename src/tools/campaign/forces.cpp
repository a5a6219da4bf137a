#include "campaign/forces.h"

#include <cerrno>
#include <cstdlib>

#include "state/codes.h"

namespace korvane::campaign {

namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

// Counts characters and not bytes, since names may hold accented letters: "Grande Armée" is 12
// characters but would take 13 bytes in UTF-8. The Latin-1 text is dropped; the call is there to
// refuse a name that cannot be converted.
void CheckName(LineReader& r, const std::string& name, std::size_t capacity, const char* what) {
  if (CharCount(name) > capacity)
    r.Fail(std::string(what) + " " + Quote(name) + " is longer than the " +
           std::to_string(capacity) + " characters the game keeps");
  ToLatin1(name, r.place());
}

int ReadSymbol(LineReader& r, const Symbols& symbols) {
  std::string word = r.Next("a symbol");
  const char* kUse = "formations use 1 or 5..255 (2, 3 and 4 are the depot, hospital and wagon)";
  long pic = 0;
  if (IsNumber(word)) {
    // Any number reads as one ("inf", "2.5", a hundred digits); a picture is a whole one.
    char* end = nullptr;
    errno = 0;
    pic = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || end != word.c_str() + word.size())
      r.Fail("symbol " + Quote(word) + " is not a whole picture number; " + kUse);
  } else {
    auto it = symbols.find(word);
    if (it == symbols.end()) r.Fail("unknown symbol " + Quote(word));
    pic = it->second;
  }
  // The picture lists keep 2, 3 and 4 for the depot, the hospital and the wagon.
  if (pic < 1 || pic > 255 || (pic >= 2 && pic <= 4))
    r.Fail("symbol " + Quote(word) + " is picture " + std::to_string(pic) + "; " + kUse);
  return static_cast<int>(pic);
}

// The position in the word list is the stored stance, so the order of the words must not change:
// "rout" is 0, "defend" 2 and "screen" 4. ReadDivision relies on the 4 for its cavalry test.
int ReadDivisionStance(LineReader& r) {
  std::string w = r.Next("a stance");
  static const char* kWords[] = {"rout", "fallback", "defend", "engage", "screen"};
  for (int i = 0; i < 5; ++i)
    if (w == kWords[i]) return i;
  r.Fail("a division's stance is rout, fallback, defend, engage or screen, not " + Quote(w));
}

// Works as for a division but with its own words; "hold" is 2, the value a corps has when its line
// names no stance.
int ReadCorpsStance(LineReader& r) {
  std::string w = r.Next("a stance");
  static const char* kWords[] = {"shattered", "fallback", "hold", "engage", "screen"};
  for (int i = 0; i < 5; ++i)
    if (w == kWords[i]) return i;
  r.Fail("a corps' stance is shattered, fallback, hold, engage or screen, not " + Quote(w));
}

// Fills the army's part of f from the rest of its line. Side 0, an empty leader and picture 0
// stand for values not given, while the place is tracked by haveAt. When a key is repeated, the
// last one counts.
void ReadArmy(LineReader& r, const Geography& g, const Symbols& symbols, ForcesSource& f) {
  f.armyName = r.Next("the army's name");
  CheckName(r, f.armyName, 17, "army name");
  bool haveAt = false;
  while (!r.AtEnd()) {
    std::string key = r.Next("an army value");
    if (key == "side") {
      f.side = SideNamed(r);
      if (f.side == 0) r.Fail("an army belongs to france or prussia");
    } else if (key == "nation") {
      f.nation = static_cast<int>(r.Int("nation", 0, 7));
    } else if (key == "leader") {
      f.leader = r.Next("the leader's name");
    } else if (key == "at") {
      f.at = ReadPlace(r, g, "the headquarters' place");
      haveAt = true;
    } else if (key == "symbol") {
      f.pic = ReadSymbol(r, symbols);
    } else {
      r.Fail("unknown army value " + Quote(key));
    }
  }
  if (f.side == 0) r.Fail("the army needs 'side france' or 'side prussia'");
  if (f.leader.empty()) r.Fail("the army needs a leader");
  if (!haveAt) r.Fail("the army needs 'at <place>'");
  if (f.pic == 0) r.Fail("the army needs a symbol");
}

// A rating of 0 is allowed, so a flag for each of the three tells a rating of 0 from one left out.
// Nation and rank are optional and stay 0.
LeaderSource ReadLeader(LineReader& r) {
  LeaderSource l;
  l.place = r.place();
  l.name = r.Next("the leader's name");
  CheckName(r, l.name, 19, "leader name");
  bool have[4] = {};
  while (!r.AtEnd()) {
    std::string key = r.Next("a leader value");
    if (key == "nation") {
      l.nation = static_cast<int>(r.Int("nation", 0, 7));
    } else if (key == "rank") {
      l.rank = static_cast<int>(r.Int("rank", 0, 9));
    } else if (key == "inspire") {
      l.inspire = static_cast<int>(r.Int("inspiration", 0, 10));
      have[0] = true;
    } else if (key == "combat") {
      l.combat = static_cast<int>(r.Int("combat rating", 0, 10));
      have[1] = true;
    } else if (key == "admin") {
      l.admin = static_cast<int>(r.Int("administration", 0, 10));
      have[2] = true;
    } else {
      r.Fail("unknown leader value " + Quote(key));
    }
  }
  if (!have[0] || !have[1] || !have[2]) r.Fail("a leader needs inspire, combat and admin");
  return l;
}

// Reads one corps line; ReadForces adds the divisions afterwards. The nation starts as the army's
// and a 'nation' key replaces it. Rules that join two values are tested after the loop, because
// the author may write 'option' or 'arrives' before 'nation'.
CorpsSource ReadCorps(LineReader& r, const Geography& g, const Symbols& symbols, int armyNation) {
  CorpsSource c;
  c.place = r.place();
  c.id = r.Next("the corps' short name");
  CheckName(r, c.id, 4, "corps name");
  c.nation = armyNation;
  bool haveAt = false, haveBreak = false;
  while (!r.AtEnd()) {
    std::string key = r.Next("a corps value");
    if (key == "leader") {
      c.leader = r.Next("the leader's name");
    } else if (key == "nation") {
      c.nation = static_cast<int>(r.Int("nation", 0, 7));
    } else if (key == "at") {
      c.at = ReadPlace(r, g, "the corps' place");
      haveAt = true;
    } else if (key == "break") {
      c.breakPt = static_cast<int>(r.Int("break point", 1, 100));
      haveBreak = true;
    } else if (key == "supplies") {
      c.supplies = static_cast<int>(r.Int("supplies", 0, 65000));
    } else if (key == "urgency") {
      c.urgency = static_cast<int>(r.Int("urgency", 0, 9));
    } else if (key == "stance") {
      c.stance = ReadCorpsStance(r);
    } else if (key == "retreat") {
      // The retreat is kept as a town number and not as a hex, so a latitude and longitude will
      // not do here. It stays 0 when none is given.
      c.retreat = g.TownNamed(r.Next("a town"), r.place()).number;
    } else if (key == "to") {
      // The corps keeps a queue of three objectives and marches to them in turn.
      if (c.marchTo.size() == 3) r.Fail("a corps marches to at most three places");
      c.marchTo.push_back(ReadPlace(r, g, "the corps' objective"));
    } else if (key == "symbol") {
      c.pic = ReadSymbol(r, symbols);
    } else if (key == "arrives") {
      c.arrives = static_cast<int>(r.Int("day of arrival", 1, 249));
    } else if (key == "option") {
      std::string w = r.Next("'russian' or 'kessel'");
      if (w == "russian") {
        c.option = CorpsOption::kRussian;
      } else if (w == "kessel") {
        c.option = CorpsOption::kKessel;
      } else {
        r.Fail("the options that bring in corps are 'russian' and 'kessel', not " + Quote(w));
      }
    } else {
      r.Fail("unknown corps value " + Quote(key));
    }
  }
  if (c.leader.empty()) r.Fail("corps " + Quote(c.id) + " needs a leader");
  if (!haveAt) r.Fail("corps " + Quote(c.id) + " needs 'at <place>'");
  if (!haveBreak) r.Fail("corps " + Quote(c.id) + " needs a break point");
  if (c.pic == 0) r.Fail("corps " + Quote(c.id) + " needs a symbol");
  // Day 0 cannot be written, since the range starts at 1, so a 0 here means that no day was given.
  if (c.arrives != 0 && c.option != CorpsOption::kNone)
    r.Fail("a corps comes either on a day ('arrives') or with an option, not both");
  // The start screen's options wake every waiting corps of their nation: the Russian
  // option those of nation 5, the Kessel option those of nation 4.
  if (c.option == CorpsOption::kRussian && c.nation != 5)
    r.Fail("the Russian option brings in corps of nation 5; this one is nation " +
           std::to_string(c.nation));
  if (c.option == CorpsOption::kKessel && c.nation != 4)
    r.Fail("the Kessel option brings in corps of nation 4; this one is nation " +
           std::to_string(c.nation));
  // For example, a corps of nation 5 with 'arrives 12' is refused, while one of nation 1 with the
  // same day passes.
  if (c.arrives != 0 && (c.nation == 4 || c.nation == 5))
    r.Fail("a waiting corps of nation " + std::to_string(c.nation) +
           " would be brought in by the " + (c.nation == 5 ? "Russian" : "Kessel") +
           " option; give it the option instead of a day");
  return c;
}

DivisionSource ReadDivision(LineReader& r, const Geography& g, const Symbols& symbols,
                            const CorpsSource& corps) {
  DivisionSource d;
  d.place = r.place();
  d.name = r.Next("the division's name");
  CheckName(r, d.name, 15, "division name");
  d.nation = corps.nation;
  d.at = corps.at;
  bool haveQuality = false, haveMorale = false;
  while (!r.AtEnd()) {
    std::string key = r.Next("a division value");
    if (key == "id") {
      d.id = r.Next("the short name");
      CheckName(r, d.id, 5, "short name");
    } else if (key == "infantry" || key == "cavalry" || key == "artillery") {
      if (d.arm != 0) r.Fail("a division has one arm");
      d.arm = key == "infantry" ? kInfantryArm : key == "cavalry" ? kCavalryArm : kArtilleryArm;
      // The ration table runs from 4 to 25 points; a division outside it would never
      // draw from a depot.
      d.strength = static_cast<int>(r.Int("strength", 4, 25));
    } else if (key == "quality") {
      d.quality = static_cast<int>(r.Int("quality", 0, 4));
      haveQuality = true;
    } else if (key == "morale") {
      d.morale = static_cast<int>(r.Int("morale", 0, 4));
      haveMorale = true;
    } else if (key == "readiness") {
      d.readiness = static_cast<int>(r.Int("readiness", 0, 3));
    } else if (key == "fatigue") {
      d.fatigue = static_cast<int>(r.Int("fatigue", 0, 100));
    } else if (key == "stance") {
      d.stance = ReadDivisionStance(r);
    } else if (key == "nation") {
      d.nation = static_cast<int>(r.Int("nation", 0, 7));
    } else if (key == "symbol") {
      d.pic = ReadSymbol(r, symbols);
    } else if (key == "at") {
      d.at = ReadPlace(r, g, "the division's place");
    } else {
      r.Fail("unknown division value " + Quote(key));
    }
  }
  if (d.arm == 0) r.Fail("division " + Quote(d.name) + " needs its arm and strength");
  if (!haveQuality || !haveMorale)
    r.Fail("division " + Quote(d.name) + " needs quality and morale");
  if (d.id.empty()) r.Fail("division " + Quote(d.name) + " needs an id");
  if (d.pic == 0) r.Fail("division " + Quote(d.name) + " needs a symbol");
  if (d.stance == kDvnScreen && d.arm != kCavalryArm) r.Fail("only cavalry screens");
  return d;
}

}  // namespace

Symbols ReadSymbols(const fs::path& dir, const std::string& shownDir) {
  Symbols symbols;
  for (const SourceLine& line :
       ReadSourceLines(dir / "symbols.txt", shownDir + "/symbols.txt", true)) {
    LineReader r(line, 0);
    if (!r.Accept("symbol")) r.Fail("a line of symbols.txt reads 'symbol <name> <picture>'");
    std::string name = r.Next("the symbol's name");
    int pic = static_cast<int>(r.Int("picture number", 1, 255));
    if (!r.AtEnd()) r.Fail("unexpected " + Quote(r.Peek()));
    // emplace leaves an existing entry alone and returns false, which is how a repeated name is
    // found. Two names may share one picture.
    if (!symbols.emplace(name, pic).second) r.Fail("symbol " + Quote(name) + " is given twice");
  }
  return symbols;
}

ForcesSource ReadForces(const fs::path& path, const std::string& shown, const Geography& g,
                        const Symbols& symbols) {
  ForcesSource f;
  bool haveArmy = false;
  for (const SourceLine& line : ReadSourceLines(path, shown)) {
    LineReader r(line, 0);
    std::string key = r.Next("a keyword");
    if (key == "army") {
      if (haveArmy) r.Fail("a forces file holds one army");
      f.place = line.place;
      ReadArmy(r, g, symbols, f);
      haveArmy = true;
    } else if (key == "leader") {
      f.leaders.push_back(ReadLeader(r));
    } else if (key == "corps") {
      if (!haveArmy) r.Fail("the army comes first");
      // The army's nation is final by now, since its line has been read in full.
      f.corps.push_back(ReadCorps(r, g, symbols, f.nation));
    } else if (key == "division") {
      if (f.corps.empty()) r.Fail("a division belongs to the corps above it");
      f.corps.back().divisions.push_back(ReadDivision(r, g, symbols, f.corps.back()));
    } else {
      r.Fail("unknown keyword " + Quote(key));
    }
  }
  if (!haveArmy) Refuse({shown, 0}, "has no army");
  for (const CorpsSource& c : f.corps)
    if (c.divisions.empty()) Refuse(c.place, "corps " + Quote(c.id) + " has no division");
  return f;
}

}  // namespace korvane::campaign
