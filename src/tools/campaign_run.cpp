#include "campaign_run.h"

#include "json_writer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "ai/history.h"
#include "files/byte_layout.h"
#include "files/game_checks.h"
#include "files/game_files.h"
#include "files/live_checks.h"
#include "flow/driver.h"
#include "headless_frontend.h"
#include "json_writer.h"
#include "net/sync.h"
#include "replay/recorder.h"
#include "state/calendar.h"
#include "state/codes.h"
#include "state/geometry.h"

namespace korvane::tool {

namespace fs = std::filesystem;

namespace {

// Index into Game.Cities of the city whose capture Recorder dates as berlinFalls.
constexpr Word kBerlin = 12;

// Compares the file's stem, without folder or extension, with each built-in scenario's base name:
// "data/1806.ADX" is looked up as "1806". The match is case-sensitive, and a name that fits none
// starts as an edited game.
Word ScenarioChoiceFor(const fs::path& record) {
  const std::string stem = record.stem().string();
  for (Word choice = kIntroductionChoice; choice <= kVellmarChoice; ++choice)
    if (stem == ScenarioBaseOf(choice)) return choice;
  return kEditedGameChoice;
}

// Strength and divisions are summed over the side's active brigades as they stand now, while
// casualties and battles won are tallies the game itself keeps.
SideTotals Totals(const Campaign& c, Word side) {
  SideTotals t;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& b = c.Game.Brgd[d];
    if (!b.Active || b.Side != side) continue;
    t.strength += b.Strngth;
    ++t.divisions;
  }
  t.casualties = c.Game.Sides[side].Casualties;
  t.battlesWon = c.Game.VPS.Wins[1][side];
  return t;
}

// Watches the campaign after every driver step. The battle loop settles one battle per
// tick and leaves CurBattle on it, so every battle is seen once; its winner is the side
// whose count of won battles rose while it was being fought.
class Recorder {
 public:
  Recorder(RunResult& result, std::ostream* log) : result_(result), log_(log) {}

  void Observe(const Campaign& c) {
    // Battles come before the period test, so one met on the same step that changes the period is
    // already in the counts PeriodLine prints.
    ObserveBattle(c);
    const long p = PeriodIndex(c.Game.Current);
    // Several steps can fall in one period; what follows runs when the calendar has moved, and on
    // the first call because lastPeriod_ starts at -1.
    if (p == lastPeriod_) return;
    lastPeriod_ = p;
    // Once set, the date is kept: losing the city and taking it again later does not move it.
    if (!result_.berlinFalls && c.Game.Cities[kBerlin].Active &&
        c.Game.Cities[kBerlin].Side == kFrance)
      result_.berlinFalls = c.Game.Current;
    if (!result_.elbeCrossed)
      for (const TCities& town : c.Game.Cities)
        if (town.Active && town.EastOfElbe && town.Side == kFrance)
          result_.elbeCrossed = c.Game.Current;
    if (log_) *log_ << PeriodLine(c);
  }

  // Closes the battle still open when the run stops.
  void Finish(const Campaign& c) { CloseBattle(c); }

 private:
  void ObserveBattle(const Campaign& c) {
    if (c.MapMode != kMapCombat) {
      CloseBattle(c);
      // List numbers are used again in the next combat phase. Without this reset, a phase starting
      // on the number last seen would have that battle skipped.
      lastSeen_ = 0;
      return;
    }
    const Word n = c.CurBattle;
    // An entry with xx of 0 holds no battle, and a number equal to lastSeen_ is the same battle
    // still current on a later step.
    if (n < 1 || n > kBattles || n == lastSeen_ || c.BattleList[n].xx == 0) return;
    // The previous battle must be closed before winsAtStart_ is overwritten below, because its
    // winner is worked out from that snapshot.
    CloseBattle(c);
    lastSeen_ = n;
    const TBattleList& b = c.BattleList[n];
    // These groups must stay in step with BattleKindName. A type outside them, such as 6, is
    // neither counted nor recorded.
    switch (b.btltype) {
      case 1:
        ++result_.fullBattles;
        break;
      case 2:
      case 3:
      case 4:
      case 5:
        ++result_.cavalryBattles;
        break;
      case 7:
      case 8:
        ++result_.withdrawals;
        break;
      case 9:
      case 10:
        ++result_.skirmishes;
        break;
      default:
        return;
    }
    BattleRecord r;
    r.x = b.xx;
    r.y = b.yy;
    Word dist = 0;
    // With no town found, townName stays empty and the log shows "" for it.
    if (FindNearestCity(c, r.x, r.y, r.town, dist))
      r.townName = Utf8(c.Game.Cities[r.town].Name.str());
    r.date = c.Game.Current;
    r.kind = b.btltype;
    open_ = r;
    // CloseBattle subtracts this snapshot from the later tallies to find the winner.
    winsAtStart_[kFrance] = c.Game.VPS.Wins[1][kFrance];
    winsAtStart_[kPrussia] = c.Game.VPS.Wins[1][kPrussia];
  }

  // Does nothing when no battle is open, so it can be called on each step outside combat and once
  // more from Finish.
  void CloseBattle(const Campaign& c) {
    if (!open_) return;
    BattleRecord r = *open_;
    open_.reset();
    const int fr = c.Game.VPS.Wins[1][kFrance] - winsAtStart_[kFrance];
    const int pr = c.Game.VPS.Wins[1][kPrussia] - winsAtStart_[kPrussia];
    // Compares the rise of both tallies: from 4 and 7 to 5 and 7 is 1 against 0, so France won.
    // Equal rises, including none at all, give 0.
    r.winner = fr > pr ? kFrance : pr > fr ? kPrussia : Word{0};
    result_.battles.push_back(r);
    if (log_) *log_ << BattleLine(r);
  }

  std::string PeriodLine(const Campaign& c) const {
    const SideTotals fr = Totals(c, kFrance);
    const SideTotals pr = Totals(c, kPrussia);
    const unsigned fought =
        result_.fullBattles + result_.cavalryBattles + result_.withdrawals + result_.skirmishes;
    auto side = [](const SideTotals& t) {
      return Json{
          {"strength", t.strength}, {"divisions", t.divisions}, {"casualties", t.casualties}};
    };
    const Json line = {{"date", DateToText(c.Game.Current)},
                       {"period", std::string(PeriodText(c.Game.Current.Period))},
                       {"turn", c.Game.TurnNbr},
                       {"balance", c.Game.VPS.Current},
                       {"france", side(fr)},
                       {"prussia", side(pr)},
                       {"battles",
                        {{"france", fr.battlesWon},
                         {"prussia", pr.battlesWon},
                         {"fought", fought},
                         {"full", result_.fullBattles},
                         {"cavalry", result_.cavalryBattles},
                         {"withdrawals", result_.withdrawals},
                         {"skirmishes", result_.skirmishes}}}};
    return JsonText(line) + "\n";
  }

  static std::string BattleLine(const BattleRecord& r) {
    const Json line = {{"battle",
                        {{"hex", {r.x, r.y}},
                         {"town", r.townName},
                         {"date", DateToText(r.date)},
                         {"period", std::string(PeriodText(r.date.Period))},
                         {"kind", BattleKindName(r.kind)},
                         {"winner", r.winner == kFrance    ? Json("france")
                                    : r.winner == kPrussia ? Json("prussia")
                                                           : Json(nullptr)}}}};
    return JsonText(line) + "\n";
  }

  // Owned by RunCampaign, which must keep the result alive as long as the recorder.
  RunResult& result_;
  std::ostream* log_;
  long lastPeriod_ = -1;
  Word lastSeen_ = 0;
  std::optional<BattleRecord> open_;
  Table<int, kSides> winsAtStart_{};
};

// A saved game carries whether it was played over the network and which machine hosted
// it; continuing it as something else would leave one machine waiting for a peer that
// never comes, or two machines that both believe they run the simulation.
std::string ContinuationProblem(const Campaign& c, const RunPlan& plan) {
  if (!c.Game.Network && plan.network)
    return " is not a saved network game: continue it without --host or --join";
  if (c.Game.Network && !plan.network)
    return c.IsHost ? " is a saved network game that this machine hosted: continue it with --host"
                    : " is a saved network game that this machine joined: continue it with --join";
  if (plan.network && c.IsHost != plan.network->host)
    return c.IsHost ? " was saved by the machine that hosted the game: continue it with --host"
                    : " was saved by the machine that joined the game: continue it with --join";
  return {};
}

// Every save and autosave is made in an orders phase: the player's "End Orders" (or,
// for the autosave, the rest of it) is what came next. The calendar's texts and the
// orders phase are set up again, which changes nothing in the game; the start-up's
// morning housekeeping is not run a second time.
void PlayOnFromSave(Campaign& c) {
  DateShow(c);
  StartOrders(c);
}

// What the headless frontend was asked to show since the last entry of a replay: the
// messages, the announcements and the reports read, all told to the side at the screen.
std::function<void(ReplayRecorder&, const Campaign&)> HeadlessLines(const HeadlessFrontend& ui) {
  struct Seen {
    std::size_t messages = 0, announcements = 0, log = 0;
  };
  auto seen = std::make_shared<Seen>();
  return [&ui, seen](ReplayRecorder& r, const Campaign& c) {
    for (; seen->messages < ui.messages.size(); ++seen->messages)
      r.Note(c.PlayerSide, Utf8(ui.messages[seen->messages]));
    for (; seen->announcements < ui.announcements.size(); ++seen->announcements)
      r.Note(c.PlayerSide, Utf8(ui.announcements[seen->announcements]));
    for (; seen->log < ui.log.size(); ++seen->log) {
      const std::string& line = ui.log[seen->log];
      if (line.starts_with("report: ") || line.starts_with("  ")) r.Note(c.PlayerSide, Utf8(line));
    }
  };
}

}  // namespace

// Latin-1 codes equal the first 256 Unicode code points, so a byte from 0x80 up becomes two. 0xE9
// gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
std::string Utf8(const std::string& latin1) {
  std::string out;
  for (char ch : latin1) {
    // Where char is signed, a high byte would be negative and fail the range test and the shift.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

// The whole sentence must match, punctuation included, so a change to the victory screen's wording
// has to be repeated here or the verdict falls to 0.
int VerdictCode(const std::string& text) {
  static constexpr std::pair<const char*, int> kVerdicts[] = {
      {"France has won a decisive victory!", 3},
      {"France has won the campaign!", 2},
      {"France has won a marginal victory.", 1},
      {"The Fourth Coalition has won a marginal victory.", -1},
      {"The Fourth Coalition has won the campaign!", -2},
      {"The Fourth Coalition has won a decisive victory!", -3},
  };
  for (const auto& [words, code] : kVerdicts)
    if (text == words) return code;
  return 0;
}

const char* VerdictName(int code) {
  switch (code) {
    case 3:
      return "france decisive";
    case 2:
      return "france campaign";
    case 1:
      return "france marginal";
    case -1:
      return "coalition marginal";
    case -2:
      return "coalition campaign";
    case -3:
      return "coalition decisive";
    default:
      return "in doubt";
  }
}

// Recorder drops the types that fall to "other", so that name does not occur in the battle log.
const char* BattleKindName(Word btltype) {
  switch (btltype) {
    case 1:
      return "battle";
    case 2:
    case 3:
    case 4:
    case 5:
      return "cavalry";
    case 7:
    case 8:
      return "withdrawal";
    case 9:
    case 10:
      return "skirmish";
    default:
      return "other";
  }
}

const char* CommanderName(Commander who) {
  switch (who) {
    case Commander::Computer:
      return "computer";
    case Commander::Idle:
      return "idle";
    case Commander::Staff:
      return "staff";
    case Commander::GrandStaff:
      return "grand-staff";
  }
  return "computer";
}

std::optional<Commander> CommanderFromName(const std::string& name) {
  for (Commander who :
       {Commander::Computer, Commander::Idle, Commander::Staff, Commander::GrandStaff})
    if (name == CommanderName(who)) return who;
  return std::nullopt;
}

// The extension is tested in lower case but the path is returned as given. Otherwise .ADX is
// appended, not substituted: "1806.v2" becomes "1806.v2.ADX".
fs::path RecordPath(const std::string& base) {
  fs::path p(base);
  std::string ext = p.extension().string();
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == ".adx") return p;
  return fs::path(base + ".ADX");
}

std::string PeriodCheck::Observe(const Campaign& c) {
  const long period = PeriodIndex(c.Game.Current);
  if (period == lastPeriod_) return {};
  // Marked before checking, so a second call in the same period returns an empty string even if
  // the first found a problem.
  lastPeriod_ = period;
  std::vector<std::string> problems = LiveTableProblems(c, 1);
  if (problems.empty()) {
    // What a load refuses beyond the ranges: a name that cannot name a file, a day the
    // calendar does not have.
    ProblemList meaning;
    // Runs only when the range checks found nothing, so its findings never hide a value out of
    // range.
    CheckGameMeaning(c.Game, "", meaning);
    for (const StoredProblem& p : meaning.items)
      problems.push_back("Game: " + p.where + " " + p.what);
  }
  if (problems.empty()) return {};
  return DateToText(c.Game.Current) + " " + std::string(PeriodText(c.Game.Current.Period)) + ": " +
         problems.front();
}

RunResult RunCampaign(const RunPlan& plan) {
  RunResult result;
  fs::path folder = plan.record.parent_path();
  if (folder.empty()) folder = ".";

  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  c->RandSeed = plan.seed;
  c->DataDirs = {folder, plan.dataDir};
  c->HistoryDir = plan.historyDir;
  AttachHeadlessReader(*c, ui);
  c->SaveDir = folder;

  StartChoices choices = plan.options;
  choices.FrenchFogChoice = plan.fogFrance;
  choices.PrussianFogChoice = plan.fogPrussia;
  choices.ChosenFile = plan.record;
  choices.ScenChoice = plan.continueGame ? kSavedGameChoice : ScenarioChoiceFor(plan.record);
  // The side choice only says who sits at this screen; who commands each side is set
  // below. Over the network the host plays France and the joining machine Prussia.
  choices.SideChoice = plan.france == Commander::Idle || plan.prussia != Commander::Idle
                           ? kSolitaireFrance
                           : kSolitairePrussia;
  if (plan.network) choices.SideChoice = plan.network->host ? kNetworkFrance : kNetworkPrussia;

  if (Status s = LoadStartChoice(*c, choices); !s) {
    result.error = s.message();
    return result;
  }
  if (Status s = CompleteSetUp(*c, choices); !s) {
    result.error = s.message();
    return result;
  }
  if (plan.continueGame) {
    if (std::string problem = ContinuationProblem(*c, plan); !problem.empty()) {
      result.error = plan.record.string() + problem;
      return result;
    }
  }
  if (!plan.network) {
    c->Game.Sides[kFrance].Control = plan.france == Commander::Idle;
    c->Game.Sides[kPrussia].Control = plan.prussia == Commander::Idle;
  }
  // A staff side plans through its own planner; the Classic rules keep its history.
  std::vector<std::unique_ptr<staff::Staff>> staffs;
  if (!plan.network) {
    for (Word s = 1; s <= kSides; ++s) {
      const Commander who = s == kFrance ? plan.france : plan.prussia;
      if (who != Commander::Staff && who != Commander::GrandStaff) continue;
      staff::StaffSettings settings = staff::SettingsFor(
          who == Commander::Staff ? staff::Difficulty::Staff : staff::Difficulty::GrandStaff);
      settings.threads = plan.staffThreads;
      staffs.push_back(std::make_unique<staff::Staff>(s, settings));
      staffs.back()->onDay = plan.onStaffDay;
      c->Planners[s] = staffs.back().get();
    }
  }
  FinishMainWindowCreate(*c);
  for (Word side = 1; side <= kSides; ++side)
    if (!c->HistoryNotes[side].empty()) result.notes.push_back(c->HistoryNotes[side]);
  // Autosaves belong to a player's game, not to an experiment.
  c->AutoSave = plan.autoSave;
  result.started = c->Game.Current;
  if (plan.continueGame && plan.playOn && !c->Game.Network)
    PlayOnFromSave(*c);
  else
    FirstDisplay(*c);

  Recorder recorder(result, plan.log);
  recorder.Observe(*c);
  std::unique_ptr<ReplayRecorder> replay;
  if (!plan.replay.empty()) {
    Status opened = Status::Ok();
    replay = ReplayRecorder::ToFile(plan.replay, opened);
    if (!replay) {
      result.error = opened.message();
      return result;
    }
    replay->collectLines = HeadlessLines(ui);
    replay->Begin(*c, KORVANE_PROGRAM_VERSION);
  }
  HeadlessStop stop;
  stop.periods = plan.periods;
  const HeadlessObserver observe = [&](const Campaign& now) { recorder.Observe(now); };
  if (plan.network) {
    const Commander own = plan.network->host ? plan.france : plan.prussia;
    const NetworkOutcome played = PlayOverNetwork(
        *c, ui, *plan.network, own != Commander::Idle ? NetworkSeat::Computer : NetworkSeat::Idle,
        observe);
    if (!played.error.empty() && !played.began) {
      result.error = played.error;
      return result;
    }
    result.dropped = played.error;
    result.end = played.end;
    result.rounds = played.rounds;
    result.resent = played.resent;
    result.sync = SyncDigest(*c);
  } else {
    PeriodCheck check;
    // The driver has no way to be told to stop between two steps; a failed check leaves it
    // by throwing from the observer, which runs between steps, never inside one.
    struct CheckFailed {
      std::string problem;
    };
    try {
      if (plan.check) {
        if (std::string problem = check.Observe(*c); !problem.empty()) throw CheckFailed{problem};
      }
      result.end = RunHeadless(*c, ui, stop, [&](const Campaign& now) {
        observe(now);
        if (!plan.check) return;
        if (std::string problem = check.Observe(now); !problem.empty()) throw CheckFailed{problem};
      });
    } catch (const CheckFailed& failed) {
      result.error = "check failed on " + failed.problem;
      return result;
    }
  }
  recorder.Finish(*c);
  if (!c->HistorySaveProblem.empty()) result.notes.push_back(c->HistorySaveProblem);
  if (replay) {
    replay->Finish(*c);
    if (!replay->status()) {
      result.error = replay->status().message();
      return result;
    }
    result.replayEntries = replay->entries();
    result.replayBytes = replay->bytesWritten();
  }

  if (plan.atEnd) {
    if (Status s = plan.atEnd(*c); !s) {
      result.error = s.message();
      return result;
    }
  }

  result.scenarioName = c->Game.ScenarioName.str();
  result.scenarioNbr = c->Game.ScenarioNbr;
  result.finished = c->Game.Current;
  result.periods = PeriodIndex(c->Game.Current) - PeriodIndex(result.started);
  result.balance = c->Game.VPS.Current;
  result.france = Totals(*c, kFrance);
  result.prussia = Totals(*c, kPrussia);
  if (!ui.victories.empty()) {
    result.verdictText = ui.victories.back().VictoryText19;
    result.verdict = VerdictCode(result.verdictText);
  }
  for (Word s = 1; s <= kSides; ++s) {
    const TAI* ai = HistoryOf(*c, s);
    if (c->Game.Sides[s].Control || !ai) continue;
    const Word slot = ai->CurGameNbr;
    if (slot < 1 || slot > kHistorySlots) continue;
    result.computerSides.push_back(
        {s, ai->GameSits[slot].Personality, slot, ai->GameSits[slot].FinalTurn});
  }
  result.messages = ui.messages.size();
  result.announcements = ui.announcements.size();
  result.hash = StateHash(*c);
  return result;
}

}  // namespace korvane::tool
