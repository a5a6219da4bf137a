// One headless campaign from start to finish, as simulate and league both play it: the
// same set-up, the same driver loop and the same measurements, so a league's figures are
// exactly the figures simulate prints for the same inputs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/blocks.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "network_run.h"
#include "staff/staff.h"
#include "state/campaign.h"

namespace korvane::tool {

// Who commands a side: the Classic computer opponent, a player who gives no orders, or a
// staff (src/engine/staff/) at its two difficulties.
enum class Commander { Computer, Idle, Staff, GrandStaff };

// "computer", "idle", "staff", "grand-staff".
const char* CommanderName(Commander who);
std::optional<Commander> CommanderFromName(const std::string& name);

struct RunPlan {
  std::filesystem::path record;   // the scenario or saved game's .ADX
  std::filesystem::path dataDir;  // cnxn.ACX and the shipped history files
  // Where the history files are written after the game (and read first). Empty: the
  // computer starts from the histories in dataDir and nothing is written, so runs on
  // several threads never share a file.
  std::filesystem::path historyDir;
  bool continueGame = false;
  Commander france = Commander::Computer;
  Commander prussia = Commander::Computer;
  // Threads a staff's rollouts run on (0: the machine's cores); its orders do not
  // depend on it.
  unsigned staffThreads = 1;
  // Called with every planning day of a staff side, for a trace.
  std::function<void(const staff::StaffDay&)> onStaffDay;
  Word fogFrance = 2;
  Word fogPrussia = 2;
  StartChoices options;  // only the optional rules are read from it
  long periods = -1;
  std::uint32_t seed = 0;
  // Autosaves into the record's folder as a player's game does (off for experiments).
  bool autoSave = false;
  // With continueGame, of a game saved on one machine: go on from the very moment of the
  // save (an orders phase, about to end) instead of starting the saved game up again as
  // the start screen does, whose morning housekeeping the game already did that day. With
  // the seed saved beside it, this plays on exactly as the player's game went on.
  bool playOn = false;
  std::ostream* log = nullptr;  // one JSON line per period and one per battle
  // Checks the game record and map as a loaded file is checked, at the start and after
  // every period; the first problem stops the run with it as the error.
  bool check = false;
  // Called with the campaign where it stopped, before the summary is taken.
  std::function<Status(Campaign&)> atEnd;
  // Where to record the replay of the game; empty: none.
  std::filesystem::path replay;
  // A game over the network: this machine hosts (France) or joins (Prussia), and the
  // commander of its own side plays it.
  std::optional<NetworkPlan> network;
};

struct SideTotals {
  long strength = 0;
  int divisions = 0;
  unsigned casualties = 0;
  unsigned battlesWon = 0;
};

// A battle as the combat phase took it up: where, when, what kind and who won it.
struct BattleRecord {
  Word x = 0;
  Word y = 0;
  Word town = 0;         // the nearest town, 0 when none
  std::string townName;  // UTF-8
  TDate date;
  Word kind = 0;    // the battle list's btltype
  Word winner = 0;  // 0 when no side won a round of it
};

struct ComputerSideRecord {
  Word side = 0;
  Word personality = 0;
  Word slot = 0;
  Word days = 0;
};

// Verdict codes, from France's decisive victory (3) to the Coalition's (-3); 0 is a
// campaign still in doubt, which is also the verdict of a run stopped before its end.
int VerdictCode(const std::string& text);
const char* VerdictName(int code);
const char* BattleKindName(Word btltype);

struct RunResult {
  std::string error;  // non-empty when the campaign could not start or be finished
  // What went wrong on the way that did not stop the game (a history that could not be
  // read or written), one line each, for standard error.
  std::vector<std::string> notes;
  // Why the other machine of a network game went before the game was over; the summary
  // and the save are of the game as far as it got.
  std::string dropped;
  HeadlessEnd end = HeadlessEnd::Stalled;
  std::string scenarioName;
  Word scenarioNbr = 0;
  TDate started;
  TDate finished;
  long periods = 0;
  int balance = 0;
  SideTotals france;
  SideTotals prussia;
  std::string verdictText;  // empty when the victory screen was never shown
  int verdict = 0;
  std::vector<ComputerSideRecord> computerSides;
  std::size_t messages = 0;
  std::size_t announcements = 0;
  std::uint64_t hash = 0;
  std::vector<BattleRecord> battles;
  unsigned fullBattles = 0;
  unsigned cavalryBattles = 0;
  unsigned withdrawals = 0;
  unsigned skirmishes = 0;
  std::optional<TDate> berlinFalls;  // first period France held Berlin
  std::optional<TDate> elbeCrossed;  // first period France held a town east of the Elbe
  // Over the network: the rounds this machine took part in, the records sent to repair a
  // difference (both ways), and the digest of every checksum where it stopped.
  long rounds = 0;
  long resent = 0;
  std::uint64_t sync = 0;
  // The replay written, when one was asked for.
  std::size_t replayEntries = 0;
  std::size_t replayBytes = 0;
};

RunResult RunCampaign(const RunPlan& plan);

// The records hold names in single-byte Latin-1; the tool's output is UTF-8.
std::string Utf8(const std::string& latin1);

// The check of RunPlan::check: looks at the tables once per period, when the calendar
// has moved on since the last look. Returns the first problem, as "<date> <period>:
// <block>: <where> <what>", or an empty string.
class PeriodCheck {
 public:
  std::string Observe(const Campaign& c);

 private:
  long lastPeriod_ = -1;
};

// "1806", "data/1806" and "data/1806.ADX" all name the record data/1806.ADX.
std::filesystem::path RecordPath(const std::string& base);

}  // namespace korvane::tool
