// simulate: a whole campaign with nobody at the screen, for balance checks, the
// determinism tripwire and quick experiments with scenario files.
#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "campaign_run.h"
#include "command_line.h"
#include "files/game_files.h"
#include "commands.h"
#include "flow/optional_rules.h"
#include "flow/driver.h"
#include "planning_trace.h"
#include "state/calendar.h"
#include "session/session_wire.h"
#include "state/codes.h"

namespace korvane::tool {

namespace fs = std::filesystem;

namespace {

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
  std::optional<std::uint32_t> seed;
  std::optional<fs::path> save;
  std::optional<fs::path> log;
  bool trace = false;
  unsigned staffThreads = 1;
  std::optional<NetworkPlan> network;
  std::optional<std::string> code;  // --code
  bool check = false;
  std::optional<fs::path> replay;
};

// "ADDRESS:PORT" (an IPv6 address in brackets), or only "PORT" when an address may be
// left out.
bool ParseEndpoint(const std::string& text, bool addressNeeded, NetworkPlan& out) {
  const auto colon = text.rfind(':');
  std::string address = colon == std::string::npos ? "" : text.substr(0, colon);
  const std::string port = colon == std::string::npos ? text : text.substr(colon + 1);
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
    address = address.substr(1, address.size() - 2);
  long long n = 0;
  if (!ParseWholeNumber(port, addressNeeded ? 1 : 0, 65535, n)) return false;
  if (addressNeeded && address.empty()) return false;
  out.address = address;
  out.port = static_cast<std::uint16_t>(n);
  return true;
}

std::string TakeCommander(const std::string& name, const std::string& v, Commander& out) {
  const std::optional<Commander> who = CommanderFromName(v);
  if (!who) return name + " takes computer, idle, staff or grand-staff";
  out = *who;
  return "";
}

std::string TakeFog(const std::string& name, const std::string& v, Word& out) {
  long long n = 0;
  if (!ParseWholeNumber(v, 1, 3, n)) return name + " takes 1, 2 or 3";
  out = static_cast<Word>(n);
  return "";
}

std::string TakeNetwork(bool host, const std::string& v, SimulateOptions& o) {
  NetworkPlan plan;
  plan.host = host;
  if (o.network) return "--host and --join are given once, and not both";
  if (!ParseEndpoint(v, !plan.host, plan))
    return plan.host ? "--host takes [ADDRESS:]PORT" : "--join takes ADDRESS:PORT";
  o.network = plan;
  return "";
}

// Every option of simulate, in the order --help lists them.
CommandSyntax SimulateSyntax(SimulateOptions& o) {
  CommandSyntax syntax{"simulate",
                       "<base> [options]",
                       "runs a campaign headless and prints a summary ending in 'state <hash>'",
                       {}};
  auto flag = [](bool& b) {
    return [&b](const std::string&) {
      b = true;
      return std::string();
    };
  };
  syntax.options = {
      {"--data-dir", "DIR",
       "where cnxn.ACX and the history files are (default: the folder of <base>)",
       [&o](const std::string& v) {
         o.dataDir = fs::path(v);
         return std::string();
       }},
      {"--continue", "", "continue <base> as a saved game (default: start a new game from it)",
       flag(o.continueGame)},
      {"--france", "WHO",
       "computer|idle|staff|grand-staff: who commands France (default: computer); computer is "
       "the Classic opponent, idle a human who gives no orders, staff and grand-staff the "
       "opponent that plays its plans out first. Each computer side reads and writes its own "
       "history file in the data folder",
       [&o](const std::string& v) { return TakeCommander("--france", v, o.france); }},
      {"--prussia", "WHO", "who commands Prussia, likewise",
       [&o](const std::string& v) { return TakeCommander("--prussia", v, o.prussia); }},
      {"--staff-threads", "N",
       "threads a staff's rollouts run on (default 1; 0: every core); the orders are the same "
       "on any number",
       [&o](const std::string& v) {
         long long n = 0;
         if (!ParseWholeNumber(v, 0, 64, n)) return std::string("--staff-threads takes 0..64");
         o.staffThreads = static_cast<unsigned>(n);
         return std::string();
       }},
      {"--fog-france", "N", "France's fog of war, 1..3 (default 2)",
       [&o](const std::string& v) { return TakeFog("--fog-france", v, o.fogFrance); }},
      {"--fog-prussia", "N", "Prussia's fog of war, 1..3 (default 2)",
       [&o](const std::string& v) { return TakeFog("--fog-prussia", v, o.fogPrussia); }},
      {"--option", "NAME", "repeatable: " + OptionalRuleNames(),
       [&o](const std::string& v) {
         const OptionalRule* rule = FindOptionalRule(v);
         if (rule == nullptr) return "unknown option '" + v + "'";
         o.choices.*rule->chosen = true;
         return std::string();
       },
       true},
      {"--periods", "N",
       "stop once the calendar has advanced N periods (0: at the first orders phase); "
       "default: until the game is over",
       [&o](const std::string& v) {
         long long n = 0;
         if (!ParseWholeNumber(v, 0, 1000000, n))
           return std::string("--periods takes a number of periods");
         o.periods = static_cast<long>(n);
         return std::string();
       }},
      {"--seed", "N", "initial random seed (default 0)",
       [&o](const std::string& v) {
         long long n = 0;
         if (!ParseWholeNumber(v, 0, 0xFFFFFFFFll, n))
           return std::string("--seed takes 0..4294967295");
         o.seed = static_cast<std::uint32_t>(n);
         return std::string();
       }},
      {"--save", "OUT", "write OUT.ADX and OUT.AMX where it stops",
       [&o](const std::string& v) {
         o.save = fs::path(v);
         return std::string();
       }},
      {"--log", "FILE",
       "one JSON line per period, and one per battle (hex, nearest town, date, period, kind, "
       "winner)",
       [&o](const std::string& v) {
         o.log = fs::path(v);
         return std::string();
       }},
      {"--trace", "",
       "print each computer side's daily planning in words (lines starting \"trace\"): its "
       "stage, what it sees, the towns it rates and the goal and order it gives each corps",
       flag(o.trace)},
      {"--host", "[ADDRESS:]PORT",
       "play France over the network: listen there (port 0 picks one, reported on standard "
       "error with the join code) and wait for the machine that gives the code",
       [&o](const std::string& v) { return TakeNetwork(true, v, o); }},
      {"--join", "ADDRESS:PORT",
       "play Prussia over the network, joining that host. Over the network --france or "
       "--prussia says who commands this machine's side, and the summary adds rounds, resent "
       "and sync",
       [&o](const std::string& v) { return TakeNetwork(false, v, o); }},
      {"--replay", "FILE",
       "record the game into FILE, a replay 'korvane-tool replay' and the game's viewer read",
       [&o](const std::string& v) {
         o.replay = fs::path(v);
         return std::string();
       }},
      {"--code", "CODE", "the join code: fixed by the host, given by the joiner",
       [&o](const std::string& v) {
         if (NormalJoinCode(v).empty())
           return std::string("--code takes a join code of letters and digits");
         o.code = v;
         return std::string();
       }},
      {"--check", "",
       "after every period, check the game record and map as a loaded file is checked; stop "
       "at the first problem (exit 1)",
       flag(o.check)},
  };
  return syntax;
}

// The exit status when the command ends before it runs, else nothing.
std::optional<int> ParseOptions(const std::vector<std::string>& args, SimulateOptions& o) {
  const CommandSyntax syntax = SimulateSyntax(o);
  std::vector<std::string> operands;
  if (std::optional<int> stop = ReadArguments(syntax, args, operands)) return stop;
  if (operands.empty()) return UsageError(syntax, "no <base> given");
  if (operands.size() > 1) return UsageError(syntax, "one <base> at a time");
  o.base = operands[0];
  if (o.code && !o.network) return UsageError(syntax, "--code goes with --host or --join");
  if (o.network && o.code) o.network->code = *o.code;
  if (o.network && !o.network->host && o.network->code.empty())
    return UsageError(syntax, "--join needs the host's --code");
  if (o.network && o.periods >= 0)
    return UsageError(syntax, "--periods cannot stop one machine of a network game");
  if (o.network && o.check)
    return UsageError(syntax, "--check looks at a game played on one machine");
  return std::nullopt;
}

}  // namespace

int RunSimulate(const std::vector<std::string>& args) {
  SimulateOptions o;
  if (std::optional<int> stop = ParseOptions(args, o)) return *stop;

  RunPlan plan;
  plan.record = RecordPath(o.base);
  fs::path folder = plan.record.parent_path();
  if (folder.empty()) folder = ".";
  plan.dataDir = o.dataDir.value_or(folder);
  plan.historyDir = plan.dataDir;
  plan.continueGame = o.continueGame;
  plan.france = o.france;
  plan.prussia = o.prussia;
  plan.fogFrance = o.fogFrance;
  plan.fogPrussia = o.fogPrussia;
  plan.options = o.choices;
  plan.periods = o.periods;
  plan.seed = o.seed.value_or(0);
  plan.staffThreads = o.staffThreads;
  plan.network = o.network;
  // A saved game that carries its seed was saved by this program in an orders phase: it
  // plays on from that moment, with the generator where the game left it unless --seed
  // says otherwise, so a player's autosave replays exactly what the player saw next.
  if (o.continueGame) {
    std::optional<std::uint32_t> saved;
    if (Status s = ReadSavedSeed(plan.record, saved); !s) {
      std::fprintf(stderr, "%s\n", s.message().c_str());
      return kExitBadInput;
    }
    plan.playOn = saved.has_value();
    if (saved && !o.seed) plan.seed = *saved;
    if (!saved && !o.seed)
      std::fprintf(stderr, "note: no seed is saved beside %s; playing on from seed 0\n",
                   plan.record.filename().string().c_str());
  }
  // A game over the network runs under Qt's event loop, which carries the session.
  static int qtArgc = 1;
  static char qtName[] = "korvane-tool";
  static char* qtArgv[] = {qtName, nullptr};
  std::optional<QCoreApplication> eventLoop;
  if (plan.network) eventLoop.emplace(qtArgc, qtArgv);
  plan.check = o.check;
  if (o.replay) plan.replay = *o.replay;

  std::ofstream log;
  if (o.log) {
    errno = 0;
    log.open(*o.log, std::ios::trunc);
    if (!log) {
      std::fprintf(stderr, "%s: cannot be written (%s)\n", o.log->string().c_str(),
                   errno != 0 ? std::strerror(errno) : "cannot be opened");
      return kExitBadInput;
    }
    plan.log = &log;
  }
  if (o.save) plan.atEnd = [&](Campaign& c) { return SaveGameAndHistory(c, *o.save); };

  PlanningTrace trace(std::cout);
  std::optional<WatchPlanning> watching;
  if (o.trace) {
    watching.emplace(trace);
    plan.onStaffDay = [&trace](const staff::StaffDay& day) { trace.StaffWeighed(day); };
  }
  const RunResult r = RunCampaign(plan);
  watching.reset();
  std::cout.flush();
  for (const std::string& note : r.notes) std::fprintf(stderr, "%s\n", note.c_str());
  if (o.log) {
    log.flush();
    if (!log) {
      std::fprintf(stderr, "%s: cannot be written (the log is incomplete)\n",
                   o.log->string().c_str());
      return kExitBadInput;
    }
  }
  if (!r.error.empty()) {
    std::fprintf(stderr, "%s\n", r.error.c_str());
    return kExitBadInput;
  }

  std::printf("scenario %s (%u)\n", r.scenarioName.c_str(), static_cast<unsigned>(r.scenarioNbr));
  std::printf("from %s %s\n", DateToText(r.started).c_str(),
              std::string(PeriodText(r.started.Period)).c_str());
  std::printf("to %s %s\n", DateToText(r.finished).c_str(),
              std::string(PeriodText(r.finished.Period)).c_str());
  std::printf("periods %ld\n", r.periods);
  std::printf("stopped %s\n", r.end == HeadlessEnd::GameOver ? "game over"
                              : r.end == HeadlessEnd::Limit  ? "at the limit"
                                                             : "with nothing left to run");
  std::printf("balance %d\n", r.balance);
  std::printf("france %ld strength in %d divisions, %u casualties\n", r.france.strength,
              r.france.divisions, r.france.casualties);
  std::printf("prussia %ld strength in %d divisions, %u casualties\n", r.prussia.strength,
              r.prussia.divisions, r.prussia.casualties);
  std::printf("battles won: france %u, prussia %u\n", r.france.battlesWon, r.prussia.battlesWon);
  if (!r.verdictText.empty()) std::printf("verdict %s\n", r.verdictText.c_str());
  // What the computer opponent made of the game: for each side it commands, the
  // personality it played and the slot of that side's own history the game went into.
  for (const ComputerSideRecord& side : r.computerSides)
    std::printf("computer %s: personality %u, history slot %u, %u days recorded\n",
                side.side == kFrance ? "france" : "prussia",
                static_cast<unsigned>(side.personality), static_cast<unsigned>(side.slot),
                static_cast<unsigned>(side.days));
  std::printf("messages %zu, announcements %zu\n", r.messages, r.announcements);
  if (plan.network) {
    std::printf("rounds %ld\n", r.rounds);
    std::printf("resent %ld\n", r.resent);
    std::printf("sync %016" PRIx64 "\n", r.sync);
  }
  std::printf("state %016" PRIx64 "\n", r.hash);
  // A game the connection left unfinished is summed up and saved as far as it got, and
  // still counts as a failure.
  if (!r.dropped.empty()) {
    std::fprintf(stderr, "%s\n", r.dropped.c_str());
    return kExitBadInput;
  }
  if (r.end == HeadlessEnd::Stalled) {
    std::fprintf(stderr, "the game stopped with no phase left to run\n");
    return kExitBadInput;
  }
  return kExitOk;
}

}  // namespace korvane::tool
