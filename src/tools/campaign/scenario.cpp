#include "files/game_checks.h"
#include "campaign/scenario.h"

#include <algorithm>
#include <map>
#include <set>

#include "flow/optional_rules.h"
#include "state/calendar.h"
#include "state/geometry.h"
#include "state/codes.h"

namespace korvane::campaign {

namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

const char* SideWord(int side) {
  return side == kFrance ? "France" : "Prussia";
}

// comm and hospital are town numbers, with 0 for none. A given line must have a comm town, while
// hospital may stay 0.
struct SupplyLine {
  bool given = false;
  int comm = 0;
  int hospital = 0;
  int replacements = 0;
  Hex entry;
  SourcePlace place;
};

// Victory levels on one balance of points shared by both sides: France's levels rise and Prussia's
// fall, so the same three fields are read in opposite directions.
struct Thresholds {
  bool given = false;
  int marginal = 0, campaign = 0, decisive = 0;
  SourcePlace place;
};

// The scenario file as read, before any game record is touched. The arrays of three are indexed by
// side, 1 and 2, with 0 unused. The maps are keyed by town number and hold only towns the file
// mentions, so FillTowns can tell an explicit 0 from no entry.
struct ScenarioSource {
  std::string base;
  int number = 0;
  TDate start, conclude;
  bool haveStart = false, haveConclude = false;
  int speed = 5;
  int conditions = 1;
  int ground = 1;
  std::vector<std::pair<std::string, SourcePlace>> forces;
  std::set<std::string> allowed;
  SourcePlace allowPlace;
  Thresholds victory[3];
  int battleValue = 0, shatteredValue = 0, berlinDaily = 0, elbeDaily = 0;
  SupplyLine supply[3];
  std::map<int, int> depots, hospitals, vp, sides;
  std::map<int, SourcePlace> hospitalPlaces;
  bool vpReset = false;
  SourcePlace place;
};

TDate ReadDate(LineReader& r) {
  std::string text = r.Next("a date (yyyy-mm-dd)");
  int y = 0, m = 0, d = 0;
  char dash1 = 0, dash2 = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c%d", &y, &dash1, &m, &dash2, &d) != 5 || dash1 != '-' ||
      dash2 != '-' || y < 1 || y > 65535)
    r.Fail("a date reads yyyy-mm-dd, not " + Quote(text));
  // A date written right that names no day is said as such, not as a misspelling.
  if (m < 1 || m > 12) r.Fail(Quote(text) + " has no month " + std::to_string(m));
  if (d < 1 || d > DaysInMonth(static_cast<Byte>(m)))
    r.Fail(Quote(text) + " is a day the calendar does not have (month " + std::to_string(m) +
           " has " + std::to_string(DaysInMonth(static_cast<Byte>(m))) + " days)");
  TDate date;
  date.Year = static_cast<Word>(y);
  date.Month = static_cast<Byte>(m);
  date.Day = static_cast<Byte>(d);
  return date;
}

// A day count meant for comparing two dates, not for the calendar: a year counts as 365 days and
// the period is ignored. 14 October 1806 gives 1806 times 365, plus the days of January to
// September, plus 14.
long DayIndex(const TDate& d) {
  long days = static_cast<long>(d.Year) * 365 + d.Day;
  for (int m = 1; m < d.Month; ++m) days += DaysInMonth(static_cast<Byte>(m));
  return days;
}

ScenarioSource ReadScenarioSource(const fs::path& path, const std::string& shown,
                                  const Geography& g) {
  ScenarioSource s;
  bool haveName = false;
  for (const SourceLine& line : ReadSourceLines(path, shown)) {
    LineReader r(line, 0);
    std::string key = r.Next("a keyword");
    if (key == "scenario") {
      s.place = line.place;
      s.base = r.Next("the scenario's base name");
      if (s.base.size() > 79) r.Fail("a base name has at most 79 characters");
      if (!r.Accept("number")) r.Fail("expected 'number <1..3>' after the base name");
      s.number = static_cast<int>(r.Int("scenario number", 1, 3));
      haveName = true;
    } else if (key == "start") {
      s.start = ReadDate(r);
      std::string period = r.Next("a period");
      static const char* kPeriods[] = {"morning", "midday", "afternoon", "night"};
      for (int i = 0; i < 4; ++i)
        if (period == kPeriods[i]) s.start.Period = static_cast<Byte>(i + 1);
      if (s.start.Period == 0) r.Fail("a period is morning, midday, afternoon or night");
      s.haveStart = true;
    } else if (key == "conclude") {
      s.conclude = ReadDate(r);
      s.conclude.Period = 4;
      s.haveConclude = true;
    } else if (key == "speed") {
      s.speed = static_cast<int>(r.Int("speed", 1, 10));
    } else if (key == "weather") {
      std::string w = r.Next("clear, rain or snow");
      s.conditions = w == "clear" ? 1 : w == "rain" ? 2 : w == "snow" ? 3 : 0;
      if (s.conditions == 0) r.Fail("the weather is clear, rain or snow");
      if (!r.Accept("ground")) r.Fail("expected 'ground <-10..10>'");
      s.ground = static_cast<int>(r.Int("ground", -10, 10));
    } else if (key == "forces") {
      while (!r.AtEnd()) s.forces.push_back({r.Next("a file"), line.place});
    } else if (key == "allow") {
      s.allowPlace = line.place;
      while (!r.AtEnd()) {
        std::string o = r.Next("an option");
        const OptionalRule* rule = FindOptionalRule(o);
        if (rule == nullptr)
          r.Fail("unknown option " + Quote(o) + "; the options are " + OptionalRuleNames());
        o = std::string(rule->name);
        s.allowed.insert(o);
      }
    } else if (key == "victory") {
      int side = SideNamed(r);
      if (side == 0) r.Fail("victory thresholds belong to france or prussia");
      Thresholds& t = s.victory[side];
      t.place = line.place;
      if (!r.Accept("marginal")) r.Fail("expected 'marginal <points>'");
      t.marginal = static_cast<int>(r.Int("marginal threshold", -250, 250));
      if (!r.Accept("campaign")) r.Fail("expected 'campaign <points>'");
      t.campaign = static_cast<int>(r.Int("campaign threshold", -250, 250));
      if (!r.Accept("decisive")) r.Fail("expected 'decisive <points>'");
      t.decisive = static_cast<int>(r.Int("decisive threshold", -250, 250));
      bool ordered = side == kFrance ? (t.marginal < t.campaign && t.campaign < t.decisive)
                                     : (t.marginal > t.campaign && t.campaign > t.decisive);
      if (!ordered)
        r.Fail(std::string("each level of victory must ask more than the one before (") +
               (side == kFrance ? "rising" : "falling") + " for " + SideWord(side) + ")");
      t.given = true;
    } else if (key == "battle-value") {
      s.battleValue = static_cast<int>(r.Int("points per battle", 0, 100));
    } else if (key == "shattered-value") {
      s.shatteredValue = static_cast<int>(r.Int("points per division", 0, 100));
    } else if (key == "berlin-daily") {
      s.berlinDaily = static_cast<int>(r.Int("daily value of Berlin", 0, 1000));
    } else if (key == "elbe-daily") {
      s.elbeDaily = static_cast<int>(r.Int("daily value of the Elbe", 0, 1000));
    } else if (key == "supply") {
      int side = SideNamed(r);
      if (side == 0) r.Fail("a supply line belongs to france or prussia");
      SupplyLine& l = s.supply[side];
      l.place = line.place;
      bool haveEntry = false;
      while (!r.AtEnd()) {
        std::string k = r.Next("a supply value");
        if (k == "comm") {
          l.comm = g.TownNamed(r.Next("a town"), line.place).number;
        } else if (k == "hospital") {
          l.hospital = g.TownNamed(r.Next("a town"), line.place).number;
        } else if (k == "replacements") {
          l.replacements = static_cast<int>(r.Int("replacements", 0, 65000));
        } else if (k == "entry") {
          l.entry = ReadPlace(r, g, "the entry point");
          haveEntry = true;
        } else {
          r.Fail("unknown supply value " + Quote(k));
        }
      }
      if (l.comm == 0 || !haveEntry)
        r.Fail("a supply line needs 'comm <town>' and 'entry <place>'");
      l.given = true;
    } else if (key == "depot") {
      const Town& t = g.TownNamed(r.Next("a town"), line.place);
      s.depots[t.number] = static_cast<int>(r.Int("supplies", 0, 65000));
    } else if (key == "hospital") {
      const Town& t = g.TownNamed(r.Next("a town"), line.place);
      s.hospitals[t.number] = static_cast<int>(r.Int("hospital level", 0, 5));
      if (s.hospitals[t.number] > t.size)
        r.Fail("a hospital grows only up to its town's size (" + std::to_string(t.size) + ")");
      s.hospitalPlaces[t.number] = line.place;
    } else if (key == "vp-reset") {
      s.vpReset = true;
    } else if (key == "vp") {
      const Town& t = g.TownNamed(r.Next("a town"), line.place);
      s.vp[t.number] = static_cast<int>(r.Int("victory points", 0, 255));
    } else if (key == "town") {
      const Town& t = g.TownNamed(r.Next("a town"), line.place);
      if (!r.Accept("side")) r.Fail("expected 'side <france|prussia|neutral>'");
      s.sides[t.number] = SideNamed(r);
    } else {
      r.Fail("unknown keyword " + Quote(key));
    }
    if (!r.AtEnd()) r.Fail("unexpected " + Quote(r.Peek()));
  }
  SourcePlace file{shown, 0};
  if (!haveName) Refuse(file, "has no 'scenario <base> number <n>' line");
  if (!s.haveStart || !s.haveConclude) Refuse(file, "needs 'start' and 'conclude' dates");
  if (DayIndex(s.conclude) <= DayIndex(s.start)) Refuse(file, "concludes before it starts");
  if (CompareDays(s.conclude, LatestConclusion(s.start)) > 0)
    Refuse(file, "concludes on " + DayText(s.conclude) + ", after " +
                     DayText(LatestConclusion(s.start)) +
                     ", the latest end of a campaign that starts on " + DayText(s.start));
  if (s.forces.empty()) Refuse(file, "names no forces");
  for (int side : {1, 2}) {
    if (!s.victory[side].given)
      Refuse(file, std::string("needs the victory thresholds of ") + SideWord(side));
    if (!s.supply[side].given)
      Refuse(file, std::string("needs the supply line of ") + SideWord(side));
  }
  if (s.victory[kFrance].marginal <= s.victory[kPrussia].marginal)
    Refuse(s.victory[kFrance].place,
           "France's marginal victory must lie above Prussia's, or one balance would give both");
  return s;
}

// The playing area is set to the whole map, columns 1 to 43 and rows 1 to 32, and the current date
// begins at the start date.
void FillScenarioHeader(TGame& game, const ScenarioSource& s) {
  game.ScenarioName = s.base;
  game.StartX = 1;
  game.StartY = 1;
  game.EndX = 43;
  game.EndY = 32;
  game.Speed = static_cast<Word>(s.speed);
  game.ScenarioNbr = static_cast<Word>(s.number);
  game.Weather.Conditions = static_cast<Byte>(s.conditions);
  game.Weather.Ground = static_cast<ShortInt>(s.ground);
  game.Start = s.start;
  game.Current = s.start;
  game.Conclude = s.conclude;
  for (int side : {1, 2}) game.Sides[side].Fog = 2;
}

// Every town of the geography, with what the scenario changes of its side, victory points,
// depot and hospital; then the map's control follows the towns' sides.
void FillTowns(TGame& game, TMap& map, const ScenarioSource& s, const Geography& g) {
  // What the scenario names replaces what the geography says. Without an entry, side and victory
  // points fall back on the town's own values, but depots and hospitals fall back on 0.
  for (const auto& [number, t] : g.towns) {
    TCities& c = game.Cities[number];
    c.Name = ToLatin1(t.name, t.place);
    c.Active = true;
    c.EastOfElbe = t.east;
    c.LX = t.hex.X;
    c.LY = t.hex.Y;
    const auto side = s.sides.find(number);
    c.Side = static_cast<Byte>(side != s.sides.end() ? side->second : t.side);
    // What is reported about a town starts out equal to what is true; the same holds for its
    // supplies below.
    c.ReportedSide = c.Side;
    c.Size = static_cast<Byte>(t.size);
    // The reset clears the geography's points first and the vp lines are applied afterwards,
    // wherever they stand in the file. A town worth 10 drops to 0 under vp-reset, or ends at 25 if
    // a vp line gives it 25.
    c.VP = static_cast<Byte>(s.vpReset ? 0 : t.vp);
    if (const auto vp = s.vp.find(number); vp != s.vp.end()) c.VP = static_cast<Byte>(vp->second);
    const auto depot = s.depots.find(number);
    c.Spls = static_cast<Word>(depot != s.depots.end() ? depot->second : 0);
    c.ReportedSply = c.Spls;
    c.SplyDice = static_cast<Word>(t.dice);
    const auto hospital = s.hospitals.find(number);
    c.Hospital = static_cast<Word>(hospital != s.hospitals.end() ? hospital->second : 0);
    c.Fort = static_cast<Word>(t.fort);
  }
  std::vector<std::pair<Hex, int>> townSides;
  // Sides come from the finished town records, not from the geography, so a town the scenario
  // hands over takes the hexes around it along.
  for (const auto& [number, t] : g.towns) townSides.push_back({t.hex, game.Cities[number].Side});
  SetControl(map, townSides);
}

// The hex is used directly as an index, so it must already be known to lie on the map.
void RefuseBadGround(const TMap& map, Hex h, const SourcePlace& at, const std::string& what) {
  const Byte terrain = map[h.X][h.Y].Terrain;
  if (terrain == kImpassable || terrain == kSea)
    Refuse(at, what + " stands on " + TerrainWord(terrain) + " ground (hex " + std::to_string(h.X) +
                   "," + std::to_string(h.Y) + ")");
}

// Leaders by name, as one forces file lists them: its army and corps are led only by them.
using OwnLeaders = std::map<std::string, int>;

// The lookup covers the names of one file, so a corps cannot be given a leader listed in another,
// even though all leaders share one numbering.
int LeaderOf(const OwnLeaders& own, const std::string& name, const SourcePlace& at) {
  const auto it = own.find(name);
  if (it == own.end())
    Refuse(at, "unknown leader " + Quote(name) + " (leaders are listed in the same file)");
  return it->second;
}

// Fills the game record's leaders, army headquarters, corps and divisions from the forces
// files one after the other. Leaders, corps and divisions are numbered in the order the
// files give them, so the counts and the names already taken run across files.
class OrderOfBattle {
 public:
  // Keeps references, not copies: all four arguments must outlive this object. The game's towns
  // must be filled before Add is called, because the supply line check reads them.
  OrderOfBattle(TGame& game, const TMap& map, const ScenarioSource& s, const Geography& g)
      : game_(game), map_(map), s_(s), g_(g) {}

  // The steps depend on each other: leaders come first because army and corps look theirs up by
  // name, and the army's leader is marked as used before any corps can claim him.
  void Add(const ForcesSource& f) {
    if (armiesSeen_.count(f.side))
      Refuse(f.place, std::string("a second army for ") + SideWord(f.side) +
                          "; each side has one army headquarters");
    armiesSeen_.insert(f.side);
    const OwnLeaders own = AddLeaders(f);
    const int armyLeader = AddArmy(f, own);
    CheckSupplyLine(f.side);
    std::set<int> leadersUsed{armyLeader};
    for (const CorpsSource& cs : f.corps) AddCorps(f, cs, own, leadersUsed);
  }

  // After the last file: an allowed option has its corps, and each side has its army.
  void CheckComplete(const std::string& shown) const {
    if (s_.allowed.count("russian") && !russianCorps_)
      Refuse(s_.allowPlace, "the Russian option is allowed but no corps has 'option russian'");
    if (s_.allowed.count("kessel") && !kesselCorps_)
      Refuse(s_.allowPlace, "the Kessel option is allowed but no corps has 'option kessel'");
    for (int side : {1, 2})
      if (!armiesSeen_.count(side))
        Refuse({shown, 0}, std::string("has no army for ") + SideWord(side));
  }

 private:
  OwnLeaders AddLeaders(const ForcesSource& f) {
    OwnLeaders own;
    for (const LeaderSource& l : f.leaders) {
      // Counting up before use makes the first leader number 1, and the limit is tested before the
      // record is touched.
      if (++leaders_ > kLeaders)
        Refuse(l.place, "more than the " + std::to_string(kLeaders) + " leaders the game holds");
      // Names must be unique over all files, although a file looks up only its own. That is why
      // leaderNames_ is a member while own is made anew for each file.
      if (leaderNames_.count(l.name)) Refuse(l.place, "two leaders are named " + Quote(l.name));
      leaderNames_.insert(l.name);
      own[l.name] = leaders_;
      TLeaders& rec = game_.Ldrs[leaders_];
      rec.Name = ToLatin1(l.name, l.place);
      rec.Active = true;
      rec.Side = static_cast<Byte>(f.side);
      rec.Ntn = static_cast<Word>(l.nation);
      rec.Rank = static_cast<Word>(l.rank);
      rec.Inspire = static_cast<Byte>(l.inspire);
      rec.Combat = static_cast<Byte>(l.combat);
      rec.Admin = static_cast<Byte>(l.admin);
    }
    return own;
  }

  // The army headquarters and its supply line; returns the army's leader.
  int AddArmy(const ForcesSource& f, const OwnLeaders& own) {
    TArmy& army = game_.ArmyHQ[f.side];
    const int armyLeader = LeaderOf(own, f.leader, f.place);
    const TLeaders& al = game_.Ldrs[armyLeader];
    RefuseBadGround(map_, f.at, f.place, "the army headquarters");
    army.Name = ToLatin1(f.armyName, f.place);
    army.InComm = true;
    army.Active = true;
    // The headquarters takes its ratings from its leader's record, which AddLeaders must have
    // filled by now.
    army.Inspire = al.Inspire;
    army.Combat = al.Combat;
    army.Admin = al.Admin;
    army.LX = army.OX = f.at.X;
    army.LY = army.OY = f.at.Y;
    army.Leader = static_cast<Byte>(armyLeader);
    army.Side = static_cast<Byte>(f.side);
    army.Ntn = static_cast<Byte>(f.nation);
    army.Pic = static_cast<Word>(f.pic);
    const SupplyLine& line = s_.supply[f.side];
    army.EnterPtX = line.entry.X;
    army.EnterPtY = line.entry.Y;
    army.CommSource = static_cast<Byte>(line.comm);
    army.HospitalLocn = static_cast<Byte>(line.hospital);
    army.ReplaceLvl = static_cast<Word>(line.replacements);
    return armyLeader;
  }

  // The supply line must lead somewhere the army's convoys can use.
  void CheckSupplyLine(int side) const {
    const SupplyLine& line = s_.supply[side];
    RefuseBadGround(map_, line.entry, line.place, "the entry point");
    // Reads the game's town record rather than the geography, so side and hospital are those the
    // scenario set. A town the scenario has handed to the enemy is refused here even if the
    // geography gives it to this side.
    const TCities& comm = game_.Cities[line.comm];
    if (comm.Size < 3)
      Refuse(line.place, "a line of communication runs to a town of size 3 or more, not " +
                             Quote(g_.towns.at(line.comm).name));
    if (comm.Side != side)
      Refuse(line.place, Quote(g_.towns.at(line.comm).name) + " is not held by " + SideWord(side));
    // Hospital 0 means the army names none, which is accepted; a named one must have a level of at
    // least 1.
    if (line.hospital != 0 && game_.Cities[line.hospital].Hospital == 0)
      Refuse(line.place, Quote(g_.towns.at(line.hospital).name) +
                             " is the army's hospital but holds none; add 'hospital " +
                             g_.towns.at(line.hospital).name + " <level>'");
  }

  void AddCorps(const ForcesSource& f, const CorpsSource& cs, const OwnLeaders& own,
                std::set<int>& leadersUsed) {
    if (++corps_ > kCorps)
      Refuse(cs.place, "more than the " + std::to_string(kCorps) + " corps the game holds");
    if (!corpsIds_.insert(cs.id).second) Refuse(cs.place, "two corps are called " + Quote(cs.id));
    if (cs.divisions.size() > 12)
      Refuse(cs.place, "a corps reports on at most 12 divisions; " + Quote(cs.id) + " has " +
                           std::to_string(cs.divisions.size()));
    const int leader = LeaderOf(own, cs.leader, cs.place);
    if (!leadersUsed.insert(leader).second)
      Refuse(cs.place, Quote(cs.leader) + " already commands a corps or the army");
    RefuseBadGround(map_, cs.at, cs.place, "corps " + Quote(cs.id));
    if (cs.option == CorpsOption::kRussian) russianCorps_ = true;
    if (cs.option == CorpsOption::kKessel) kesselCorps_ = true;
    const bool waiting = cs.arrives != 0 || cs.option != CorpsOption::kNone;
    // A corps that only an option brings in waits with a day that never counts down.
    const Byte entry = static_cast<Byte>(cs.option != CorpsOption::kNone ? 250 : cs.arrives);
    TCorps& c = game_.CrpsHQ[corps_];
    game_.Ldrs[leader].Assigned = static_cast<Word>(corps_);
    const TLeaders& cl = game_.Ldrs[leader];
    c.ID = ToLatin1(cs.id, cs.place);
    c.Active = !waiting;
    c.LX = c.OX[1] = c.ReportedX = cs.at.X;
    c.LY = c.OY[1] = c.ReportedY = cs.at.Y;
    // A first march is an order the corps has already taken in, so its commander hands
    // it down to the divisions from the first pulse.
    c.Actv = !cs.marchTo.empty();
    for (std::size_t i = 0; i < cs.marchTo.size(); ++i) {
      RefuseBadGround(map_, cs.marchTo[i], cs.place, "the objective of corps " + Quote(cs.id));
      c.OX[static_cast<int>(i) + 1] = cs.marchTo[i].X;
      c.OY[static_cast<int>(i) + 1] = cs.marchTo[i].Y;
    }
    c.Leader = static_cast<Byte>(leader);
    c.Side = static_cast<Byte>(f.side);
    c.Army = static_cast<Byte>(f.side);
    c.Inspire = cl.Inspire;
    c.Combat = cl.Combat;
    c.Admin = cl.Admin;
    c.Urgency = static_cast<Word>(cs.urgency);
    c.CrpStance = static_cast<Byte>(cs.stance);
    c.EntryTurn = entry;
    c.Ntn = static_cast<Word>(cs.nation);
    c.CrySupplies = static_cast<Word>(cs.supplies);
    c.BreakPt = static_cast<Word>(cs.breakPt);
    c.RetreatTown = static_cast<Word>(cs.retreat);
    c.ReceivedOrders = s_.start;
    c.Pic = static_cast<Word>(cs.pic);

    int moraleSum = 0, fatigueSum = 0;
    for (const DivisionSource& ds : cs.divisions) {
      const Hex at = AddDivision(f.side, cs, ds, waiting, entry);
      // A waiting corps counts for nothing on the map until it arrives.
      if (waiting) continue;
      if (ds.arm == kInfantryArm) c.Infantry = static_cast<Word>(c.Infantry + ds.strength);
      if (ds.arm == kCavalryArm) c.Cavalry = static_cast<Word>(c.Cavalry + ds.strength);
      if (ds.arm == kArtilleryArm) c.Guns = static_cast<Word>(c.Guns + ds.strength);
      ++c.NbrBrgd;
      moraleSum += ds.morale;
      fatigueSum += ds.fatigue;
      Stack(ds, at);
    }
    if (c.NbrBrgd != 0) {
      c.AvgMorale = static_cast<Byte>(moraleSum / c.NbrBrgd);
      c.AvgFatigue = static_cast<Word>(fatigueSum / c.NbrBrgd);
    }
    c.StartOfDayInfantry = c.ReportedInfantry = c.Infantry;
    c.StartOfDayCavalry = c.ReportedCavalry = c.Cavalry;
    c.StartOfDayGuns = c.ReportedGuns = c.Guns;
    c.ReportedMorale = c.AvgMorale;
    c.ReportedCrpStance = c.CrpStance;
    c.ReportedSpls = c.CrySupplies;
    c.ReportedFatigue = c.AvgFatigue;
  }

  // The division record of the corps just added; returns the hex it starts on.
  Hex AddDivision(int side, const CorpsSource& cs, const DivisionSource& ds, bool waiting,
                  Byte entry) {
    if (++divisions_ > kDivisions)
      Refuse(ds.place, "more than the " + std::to_string(kDivisions) + " divisions the game holds");
    // The division's own hex must be passable even when the corps waits and the corps' hex is used
    // instead.
    RefuseBadGround(map_, ds.at, ds.place, "division " + Quote(ds.name));
    TBrigade& b = game_.Brgd[divisions_];
    b.Name = ToLatin1(ds.name, ds.place);
    b.ID = ToLatin1(ds.id, ds.place);
    b.Active = !waiting;
    // A division of a waiting corps arrives with it, at the corps' hex.
    const Hex at = waiting ? cs.at : ds.at;
    b.LX = b.OX = b.ReportedX = at.X;
    b.LY = b.OY = b.ReportedY = at.Y;
    b.Side = static_cast<Byte>(side);
    b.Ntn = static_cast<Word>(ds.nation);
    b.Army = static_cast<Byte>(side);
    // corps_ is still the corps AddCorps is filling, so this must not be called after the next
    // corps has been counted.
    b.Crp = b.OrigCrp = static_cast<Byte>(corps_);
    b.StartTotal = b.Strngth = b.ReportedStrngth = static_cast<Word>(ds.strength);
    b.TrType = static_cast<Byte>(ds.arm);
    b.Urgency = static_cast<Byte>(cs.urgency);
    b.OverallMorale = static_cast<Byte>(ds.morale);
    b.ReportedMorale = static_cast<Word>(ds.morale);
    b.EntryTurn = entry;
    b.Fatigue = b.ReportedFatigue = static_cast<Word>(ds.fatigue);
    b.Quality = static_cast<Byte>(ds.quality);
    b.Readiness = static_cast<Byte>(ds.readiness);
    b.CurStance = static_cast<Byte>(ds.stance);
    b.ReportedStance = static_cast<Word>(ds.stance);
    b.Pic = static_cast<Word>(ds.pic);
    return at;
  }

  // Adds a division's strength to its hex and refuses more than the terrain holds.
  void Stack(const DivisionSource& ds, Hex at) {
    // A hex not met before starts at 0. The total runs over all corps and files, so the division
    // named in the refusal is the one that tips the hex over. A hex with 30 points that takes a
    // division of 15 holds 45, which passes a limit of 45 but not one of 44.
    int& points = stacks_[{at.X, at.Y}];
    points += ds.strength;
    const Byte terrain = map_[at.X][at.Y].Terrain;
    if (points > StackingLimit(terrain))
      Refuse(ds.place, "with " + Quote(ds.name) + " hex " + std::to_string(at.X) + "," +
                           std::to_string(at.Y) + " holds " + std::to_string(points) +
                           " points, more than the " + std::to_string(StackingLimit(terrain)) +
                           " its terrain (" + TerrainWord(terrain) + ") allows");
  }

  TGame& game_;
  const TMap& map_;
  const ScenarioSource& s_;
  const Geography& g_;
  // Each counter holds the last number given out, so 0 means none yet.
  int leaders_ = 0, corps_ = 0, divisions_ = 0;
  std::set<std::string> leaderNames_;
  std::set<std::string> corpsIds_;
  std::map<std::pair<int, int>, int> stacks_;  // strength points on each hex so far
  std::set<int> armiesSeen_;
  bool russianCorps_ = false, kesselCorps_ = false;
};

// Army and side totals as the totals routine would leave them.
void FillArmyTotals(TGame& game) {
  // Adds onto the army's fields instead of setting them, so a second run would double the totals.
  // It has to come after the last forces file, when the corps figures are final.
  for (int side : {1, 2}) {
    TArmy& army = game.ArmyHQ[side];
    int moraleSum = 0;
    for (int c = 1; c <= kCorps; ++c) {
      const TCorps& corps = game.CrpsHQ[c];
      // Waiting corps are inactive and stay out of the army's figures until they arrive.
      if (!corps.Active || corps.Side != side) continue;
      ++army.NbrCrp;
      army.NbrBrgd = static_cast<Word>(army.NbrBrgd + corps.NbrBrgd);
      // Troops are infantry and cavalry together; guns are totalled apart from them.
      army.Troops = static_cast<Word>(army.Troops + corps.Infantry + corps.Cavalry);
      army.Guns = static_cast<Word>(army.Guns + corps.Guns);
      moraleSum += corps.AvgMorale;
    }
    if (army.NbrBrgd != 0) game.Sides[side].AvgMorale = static_cast<Word>(moraleSum / army.NbrBrgd);
  }
}

void FillVictory(TVictory& v, const ScenarioSource& s) {
  for (int side : {1, 2}) {
    v.MarginalToWin[side] = s.victory[side].marginal;
    v.StrategicToWin[side] = s.victory[side].campaign;
    v.DecisiveToWin[side] = s.victory[side].decisive;
  }
  for (const OptionalRule& rule : kOptionalRules)
    v.*rule.allowed = s.allowed.count(std::string(rule.name)) != 0;
  v.DailyValueOfBerlinNotFalling = s.berlinDaily;
  v.DailyValueOfElbeNotCrossed = s.elbeDaily;
  v.ValueOfBattleVictory = static_cast<Word>(s.battleValue);
  v.ValueOfShattered = static_cast<Word>(s.shatteredValue);
}

// What the order of battle adds up to, per side and for the option corps.
std::vector<std::string> SummariseForces(const TGame& game) {
  struct Tally {
    int corps = 0, divisions = 0, inf = 0, cav = 0, art = 0;
  };
  std::map<std::string, Tally> tallies;
  for (int c = 1; c <= kCorps; ++c) {
    const TCorps& corps = game.CrpsHQ[c];
    if (corps.Side == 0) continue;
    std::string key = SideWord(corps.Side);
    if (corps.EntryTurn >= 250)
      key += " (option corps " + corps.ID.str() + ")";
    else if (corps.EntryTurn != 0)
      key += " (arriving)";
    Tally& t = tallies[key];
    ++t.corps;
    for (int d = 1; d <= kDivisions; ++d) {
      const TBrigade& b = game.Brgd[d];
      if (b.Crp != c || b.Side != corps.Side) continue;
      ++t.divisions;
      (b.TrType == kInfantryArm ? t.inf : b.TrType == kCavalryArm ? t.cav : t.art) += b.Strngth;
    }
  }
  std::vector<std::string> summary;
  for (const auto& [key, t] : tallies) {
    const int total = t.inf + t.cav + t.art;
    summary.push_back(key + ": " + std::to_string(t.corps) + " corps, " +
                      std::to_string(t.divisions) + " divisions, " + std::to_string(total) +
                      " points (infantry " + std::to_string(t.inf) + ", cavalry " +
                      std::to_string(t.cav) + ", artillery " + std::to_string(t.art) + ")");
  }
  return summary;
}

}  // namespace

ScenarioBuild BuildScenario(const fs::path& path, const std::string& shown, const fs::path& dir,
                            const std::string& shownDir, const Geography& g, const HexMap& hexMap,
                            const Symbols& symbols) {
  const ScenarioSource s = ReadScenarioSource(path, shown, g);
  ScenarioBuild out;
  out.base = s.base;
  TGame& game = *out.game;
  TMap& map = *out.map;
  // A copy, because SetControl writes this scenario's control into it; the compiled map stays as
  // it was and can serve further scenarios.
  map = *hexMap.map;
  FillScenarioHeader(game, s);
  FillTowns(game, map, s, g);
  // Each forces file is read just before it is added, so a fault in an earlier file is
  // the one reported.
  OrderOfBattle forces(game, map, s, g);
  for (const auto& [file, place] : s.forces)
    forces.Add(ReadForces(dir / file, shownDir + "/" + file, g, symbols));
  forces.CheckComplete(shown);
  FillArmyTotals(game);
  FillVictory(game.VPS, s);
  out.summary = SummariseForces(game);
  return out;
}

}  // namespace korvane::campaign
