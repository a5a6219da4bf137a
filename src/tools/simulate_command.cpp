// simulate: a whole campaign with nobody at the screen, for balance checks, the
// determinism tripwire and quick experiments with scenario files.
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "files/byte_layout.h"
#include "files/game_files.h"
#include "files/live_checks.h"
#include "flow/driver.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "state/calendar.h"
#include "state/codes.h"

namespace korvane::tool {

namespace fs = std::filesystem;

namespace {

enum class Commander { Computer, Idle };

struct SimulateOptions {
  std::string base;
  std::optional<fs::path> dataDir;
  bool continueGame = false;
  Commander france = Commander::Computer;
  Commander prussia = Commander::Computer;
  Word fogFrance = 2;
  Word fogPrussia = 2;
  StartChoices choices;
  long periods = -1;
  std::uint32_t seed = 0;
  std::optional<fs::path> save;
  std::optional<fs::path> log;
};

int Usage(const std::string& message) {
  std::fprintf(stderr, "korvane-tool simulate: %s\n%s", message.c_str(), kSimulateUsage);
  return kExitUsage;
}

bool ParseNumber(const std::string& text, long long lo, long long hi, long long& out) {
  if (text.empty()) return false;
  std::size_t used = 0;
  try {
    out = std::stoll(text, &used, 10);
  } catch (...) {
    return false;
  }
  return used == text.size() && out >= lo && out <= hi;
}

// Returns an empty string when the arguments are sound, else what is wrong with them.
std::string ParseOptions(const std::vector<std::string>& args, SimulateOptions& o) {
  if (args.empty()) return "no <base> given";
  o.base = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--continue") {
      o.continueGame = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return "--data-dir needs a folder";
      o.dataDir = fs::path(v);
    } else if (a == "--france" || a == "--prussia") {
      if (!value(v) || (v != "computer" && v != "idle")) return a + " takes computer or idle";
      (a == "--france" ? o.france : o.prussia) =
          v == "computer" ? Commander::Computer : Commander::Idle;
    } else if (a == "--fog-france" || a == "--fog-prussia") {
      if (!value(v) || !ParseNumber(v, 1, 3, n)) return a + " takes 1, 2 or 3";
      (a == "--fog-france" ? o.fogFrance : o.fogPrussia) = static_cast<Word>(n);
    } else if (a == "--option") {
      if (!value(v)) return "--option needs a name";
      if (v == "free-deploy")
        o.choices.FreeDeployment = true;
      else if (v == "russian")
        o.choices.RussianIntervention = true;
      else if (v == "kessel")
        o.choices.KesselArrives = true;
      else if (v == "delays")
        o.choices.PruCommandDelays = true;
      else if (v == "better-command")
        o.choices.BetterPruCommand = true;
      else if (v == "extended")
        o.choices.ExtendedCampaign = true;
      else
        return "unknown option '" + v + "'";
    } else if (a == "--periods") {
      if (!value(v) || !ParseNumber(v, 0, 1000000, n)) return "--periods takes a number of periods";
      o.periods = static_cast<long>(n);
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, 0, 0xFFFFFFFFll, n)) return "--seed takes 0..4294967295";
      o.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--save") {
      if (!value(v)) return "--save needs a name";
      o.save = fs::path(v);
    } else if (a == "--log") {
      if (!value(v)) return "--log needs a file";
      o.log = fs::path(v);
    } else {
      return "unknown argument '" + a + "'";
    }
  }
  return "";
}

// "1806", "data/1806" and "data/1806.ADX" all name the record data/1806.ADX.
fs::path RecordPath(const std::string& base) {
  fs::path p(base);
  std::string ext = p.extension().string();
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == ".adx") return p;
  return fs::path(base + ".ADX");
}

Word ScenarioChoiceFor(const fs::path& record) {
  const std::string stem = record.stem().string();
  for (Word choice = kIntroductionChoice; choice <= kVellmarChoice; ++choice)
    if (stem == ScenarioBaseOf(choice)) return choice;
  return kEditedGameChoice;
}

struct SideTotals {
  long strength = 0;
  int divisions = 0;
};

SideTotals Totals(const Campaign& c, Word side) {
  SideTotals t;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& b = c.Game.Brgd[d];
    if (!b.Active || b.Side != side) continue;
    t.strength += b.Strngth;
    ++t.divisions;
  }
  return t;
}

std::string JsonQuoted(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

// The battles the combat phases have taken up so far, by how they were settled. The
// battle loop settles one battle per tick and leaves CurBattle on it, so every battle is
// seen once by an observer that looks after each driver step.
struct BattleCount {
  unsigned full = 0;
  unsigned cavalry = 0;
  unsigned withdrawals = 0;
  unsigned skirmishes = 0;
  Word lastSeen = 0;  // the entry counted last in the running combat phase

  unsigned fought() const { return full + cavalry + withdrawals + skirmishes; }

  void Observe(const Campaign& c) {
    if (c.MapMode != kMapCombat) {
      lastSeen = 0;
      return;
    }
    const Word n = c.CurBattle;
    if (n < 1 || n > kBattles || n == lastSeen || c.BattleList[n].xx == 0) return;
    lastSeen = n;
    switch (c.BattleList[n].btltype) {
      case 1:
        ++full;
        break;
      case 2:
      case 3:
      case 4:
      case 5:
        ++cavalry;
        break;
      case 7:
      case 8:
        ++withdrawals;
        break;
      case 9:
      case 10:
        ++skirmishes;
        break;
      default:
        break;
    }
  }
};

std::string PeriodLogLine(const Campaign& c, const BattleCount& battles) {
  const SideTotals fr = Totals(c, kFrance);
  const SideTotals pr = Totals(c, kPrussia);
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "{\"date\":%s,\"period\":%s,\"turn\":%u,\"balance\":%d,"
                "\"france\":{\"strength\":%ld,\"divisions\":%d,\"casualties\":%u},"
                "\"prussia\":{\"strength\":%ld,\"divisions\":%d,\"casualties\":%u},"
                "\"battles\":{\"france\":%u,\"prussia\":%u,\"fought\":%u,\"full\":%u,"
                "\"cavalry\":%u,\"withdrawals\":%u,\"skirmishes\":%u}}\n",
                JsonQuoted(DateToText(c.Game.Current)).c_str(),
                JsonQuoted(std::string(PeriodText(c.Game.Current.Period))).c_str(),
                static_cast<unsigned>(c.Game.TurnNbr), static_cast<int>(c.Game.VPS.Current),
                fr.strength, fr.divisions, static_cast<unsigned>(c.Game.Sides[kFrance].Casualties),
                pr.strength, pr.divisions, static_cast<unsigned>(c.Game.Sides[kPrussia].Casualties),
                static_cast<unsigned>(c.Game.VPS.Wins[1][1]),
                static_cast<unsigned>(c.Game.VPS.Wins[1][2]), battles.fought(), battles.full,
                battles.cavalry, battles.withdrawals, battles.skirmishes);
  return buf;
}

// What the computer opponent made of the game: the personality it played and the history
// slot the game went into.
void PrintComputerSides(const Campaign& c) {
  if (!c.AI) return;
  const TAI& ai = *c.AI;
  const Word slot = ai.CurGameNbr;
  if (slot < 1 || slot > kHistorySlots) return;
  const TGameSituation& sit = ai.GameSits[slot];
  for (Word s = 1; s <= kSides; ++s) {
    if (c.Game.Sides[s].Control) continue;
    std::printf("computer %s: personality %u, history slot %u, %u days recorded\n",
                s == kFrance ? "france" : "prussia", static_cast<unsigned>(sit.Personality),
                static_cast<unsigned>(slot), static_cast<unsigned>(sit.FinalTurn));
  }
}

}  // namespace

int RunSimulate(const std::vector<std::string>& args) {
  SimulateOptions o;
  if (std::string problem = ParseOptions(args, o); !problem.empty()) return Usage(problem);

  const fs::path record = RecordPath(o.base);
  fs::path folder = record.parent_path();
  if (folder.empty()) folder = ".";
  const fs::path dataDir = o.dataDir.value_or(folder);

  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  c->RandSeed = o.seed;
  c->DataDirs = {folder, dataDir};
  c->HistoryDir = dataDir;
  AttachHeadlessReader(*c, ui);
  c->SaveDir = folder;

  StartChoices& choices = o.choices;
  choices.FrenchFogChoice = o.fogFrance;
  choices.PrussianFogChoice = o.fogPrussia;
  choices.ChosenFile = record;
  choices.ScenChoice = o.continueGame ? kSavedGameChoice : ScenarioChoiceFor(record);
  // The side choice only says who sits at this screen; who commands each side is set
  // below from --france and --prussia.
  choices.SideChoice = o.france == Commander::Idle || o.prussia == Commander::Computer
                           ? kSolitaireFrance
                           : kSolitairePrussia;

  std::ofstream log;
  if (o.log) {
    log.open(*o.log, std::ios::trunc);
    if (!log) {
      std::fprintf(stderr, "%s: cannot be written\n", o.log->string().c_str());
      return kExitBadInput;
    }
  }

  if (Status s = LoadStartChoice(*c, choices); !s) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return kExitBadInput;
  }
  if (Status s = CompleteSetUp(*c, choices); !s) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return kExitBadInput;
  }
  c->Game.Sides[kFrance].Control = o.france == Commander::Idle;
  c->Game.Sides[kPrussia].Control = o.prussia == Commander::Idle;
  FinishMainWindowCreate(*c);
  // Autosaves belong to a player's game, not to an experiment.
  c->AutoSave = false;
  const TDate started = c->Game.Current;
  FirstDisplay(*c);

  long lastLogged = -1;
  BattleCount battles;
  auto observe = [&](const Campaign& now) {
    battles.Observe(now);
    const long p = PeriodIndex(now.Game.Current);
    if (log.is_open() && p != lastLogged) {
      log << PeriodLogLine(now, battles);
      lastLogged = p;
    }
  };
  observe(*c);
  HeadlessStop stop;
  stop.periods = o.periods;
  const HeadlessEnd end = RunHeadless(*c, ui, stop, observe);

  if (o.save) {
    if (Status s = SaveGameAndHistory(*c, *o.save); !s) {
      std::fprintf(stderr, "%s\n", s.message().c_str());
      return kExitBadInput;
    }
  }

  const SideTotals fr = Totals(*c, kFrance);
  const SideTotals pr = Totals(*c, kPrussia);
  std::printf("scenario %s (%u)\n", c->Game.ScenarioName.str().c_str(),
              static_cast<unsigned>(c->Game.ScenarioNbr));
  std::printf("from %s %s\n", DateToText(started).c_str(),
              std::string(PeriodText(started.Period)).c_str());
  std::printf("to %s %s\n", DateToText(c->Game.Current).c_str(),
              std::string(PeriodText(c->Game.Current.Period)).c_str());
  std::printf("periods %ld\n", PeriodIndex(c->Game.Current) - PeriodIndex(started));
  std::printf("stopped %s\n", end == HeadlessEnd::GameOver ? "game over"
                              : end == HeadlessEnd::Limit  ? "at the limit"
                                                           : "with nothing left to run");
  std::printf("balance %d\n", static_cast<int>(c->Game.VPS.Current));
  std::printf("france %ld strength in %d divisions, %u casualties\n", fr.strength, fr.divisions,
              static_cast<unsigned>(c->Game.Sides[kFrance].Casualties));
  std::printf("prussia %ld strength in %d divisions, %u casualties\n", pr.strength, pr.divisions,
              static_cast<unsigned>(c->Game.Sides[kPrussia].Casualties));
  std::printf("battles won: france %u, prussia %u\n", static_cast<unsigned>(c->Game.VPS.Wins[1][1]),
              static_cast<unsigned>(c->Game.VPS.Wins[1][2]));
  if (!ui.victories.empty()) std::printf("verdict %s\n", ui.victories.back().VictoryText19.c_str());
  PrintComputerSides(*c);
  std::printf("messages %zu, announcements %zu\n", ui.messages.size(), ui.announcements.size());
  std::printf("state %016" PRIx64 "\n", StateHash(*c));
  if (end == HeadlessEnd::Stalled) {
    std::fprintf(stderr, "the game stopped with no phase left to run\n");
    return kExitBadInput;
  }
  return kExitOk;
}

}  // namespace korvane::tool
