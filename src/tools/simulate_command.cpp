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
#include "files/game_files.h"
#include "commands.h"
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

// "ADDRESS:PORT" (an IPv6 address in brackets), or only "PORT" when an address may be
// left out.
bool ParseEndpoint(const std::string& text, bool addressNeeded, NetworkPlan& out) {
  const auto colon = text.rfind(':');
  std::string address = colon == std::string::npos ? "" : text.substr(0, colon);
  const std::string port = colon == std::string::npos ? text : text.substr(colon + 1);
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
    address = address.substr(1, address.size() - 2);
  long long n = 0;
  if (!ParseNumber(port, addressNeeded ? 1 : 0, 65535, n)) return false;
  if (addressNeeded && address.empty()) return false;
  out.address = address;
  out.port = static_cast<std::uint16_t>(n);
  return true;
}

// Returns an empty string when the arguments are sound, else what is wrong with them.
std::string ParseOptions(const std::vector<std::string>& args, SimulateOptions& o) {
  if (args.empty()) return "no <base> given";
  o.base = args[0];
  std::vector<std::string> given;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Every option but --option is said once: a second value would silently win.
    if (a.starts_with("--") && a != "--option") {
      if (std::find(given.begin(), given.end(), a) != given.end()) return a + " is given twice";
      given.push_back(a);
    }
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
      const std::optional<Commander> who = value(v) ? CommanderFromName(v) : std::nullopt;
      if (!who) return a + " takes computer, idle, staff or grand-staff";
      (a == "--france" ? o.france : o.prussia) = *who;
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
    } else if (a == "--check") {
      o.check = true;
    } else if (a == "--log") {
      if (!value(v)) return "--log needs a file";
      o.log = fs::path(v);
    } else if (a == "--replay") {
      if (!value(v)) return "--replay needs a file";
      o.replay = fs::path(v);
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--staff-threads") {
      if (!value(v) || !ParseNumber(v, 0, 64, n)) return "--staff-threads takes 0..64";
      o.staffThreads = static_cast<unsigned>(n);
    } else if (a == "--host" || a == "--join") {
      NetworkPlan plan;
      plan.host = a == "--host";
      if (o.network) return "--host and --join are given once, and not both";
      if (!value(v) || !ParseEndpoint(v, !plan.host, plan))
        return plan.host ? "--host takes [ADDRESS:]PORT" : "--join takes ADDRESS:PORT";
      o.network = plan;
    } else if (a == "--code") {
      if (!value(v) || NormalJoinCode(v).empty())
        return "--code takes a join code of letters and digits";
      o.code = v;
    } else {
      return "unknown argument '" + a + "'";
    }
  }
  if (o.code && !o.network) return "--code goes with --host or --join";
  if (o.network && o.code) o.network->code = *o.code;
  if (o.network && !o.network->host && o.network->code.empty())
    return "--join needs the host's --code";
  if (o.network && o.periods >= 0) return "--periods cannot stop one machine of a network game";
  if (o.network && o.check) return "--check looks at a game played on one machine";
  return "";
}

}  // namespace

int RunSimulate(const std::vector<std::string>& args) {
  SimulateOptions o;
  if (std::string problem = ParseOptions(args, o); !problem.empty()) return Usage(problem);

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
