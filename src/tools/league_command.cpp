// league: many headless campaigns over a grid of scenarios, optional rules, fog levels,
// commanders and seeds, in one process and on several threads, summed up per cell. Each
// campaign is played by the same RunCampaign as simulate, so a league's figures are the
// figures simulate prints run by run.
//
// Threads never change a result: every campaign has its own context and frontend, the
// computer reads the history files and writes none (outside --learn, which plays its
// games one after another), and results are kept by run index and summed in grid order.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "campaign/source_text.h"
#include "campaign_run.h"
#include "command_line.h"
#include "commands.h"
#include "flow/optional_rules.h"
#include "json_writer.h"
#include "files/blocks.h"
#include "state/calendar.h"
#include "state/codes.h"

namespace korvane::tool {

namespace fs = std::filesystem;

namespace {

struct OptionSet {
  std::string label;  // "none" or names joined by '+'
  StartChoices choices;
};

struct Cell {
  fs::path record;
  Commander france = Commander::Computer;
  Commander prussia = Commander::Computer;
  Word fog = 2;
  OptionSet options;

  std::string Label() const {
    return record.stem().string() + "  fog " + std::to_string(fog) + "  " + CommanderName(france) +
           " v " + CommanderName(prussia) + "  " + options.label;
  }
};

struct LeagueOptions {
  std::vector<std::string> bases;
  std::optional<fs::path> dataDir;
  std::vector<Commander> france{Commander::Computer};
  std::vector<Commander> prussia{Commander::Computer};
  std::vector<Word> fogs{2};
  std::vector<OptionSet> optionSets;
  std::uint32_t firstSeed = 0;
  std::uint32_t seedCount = 10;
  long periods = -1;
  unsigned jobs = 0;
  std::optional<fs::path> json;
  bool learn = false;
  unsigned block = 10;
  Word fixedSide = 0;
  bool quiet = false;
  std::optional<fs::path> replays;
};

struct Run {
  std::size_t cell = 0;
  std::uint32_t seed = 0;
  RunResult result;
  double seconds = 0;
};

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, sep);) parts.push_back(part);
  return parts;
}

bool ParseOptionSet(const std::string& text, OptionSet& out) {
  out = OptionSet{};
  out.label = text;
  if (text == "none") return true;
  for (const std::string& name : Split(text, '+')) {
    const OptionalRule* rule = FindOptionalRule(name);
    if (rule == nullptr) return false;
    out.choices.*rule->chosen = true;
  }
  return true;
}

std::string TakeCommanders(const std::string& name, const std::string& v,
                           std::vector<Commander>& list) {
  const std::string kinds = " takes a list of computer, idle, staff, grand-staff";
  list.clear();
  for (const std::string& each : Split(v, ',')) {
    const std::optional<Commander> who = CommanderFromName(each);
    if (!who) return name + kinds;
    list.push_back(*who);
  }
  if (list.empty()) return name + kinds;
  return "";
}

std::string TakeSeeds(const std::string& v, LeagueOptions& o) {
  const std::size_t dots = v.find("..");
  long long lo = 0;
  long long hi = 0;
  if (dots == std::string::npos) {
    if (!ParseWholeNumber(v, 1, 1000000, hi)) return "--seeds takes A..B or N";
    --hi;
  } else if (!ParseWholeNumber(v.substr(0, dots), 0, 0xFFFFFFFFll, lo) ||
             !ParseWholeNumber(v.substr(dots + 2), lo, 0xFFFFFFFFll, hi) || hi - lo >= 1000000) {
    return "--seeds takes A..B or N";
  }
  o.firstSeed = static_cast<std::uint32_t>(lo);
  o.seedCount = static_cast<std::uint32_t>(hi - lo + 1);
  return "";
}

// A whole-number option in lo..hi stored into `out`.
template <class T>
std::function<std::string(const std::string&)> Count(T& out, long long lo, long long hi,
                                                     std::string problem) {
  return [&out, lo, hi, problem](const std::string& v) {
    long long n = 0;
    if (!ParseWholeNumber(v, lo, hi, n)) return problem;
    out = static_cast<T>(n);
    return std::string();
  };
}

// Every option of league, in the order --help lists them.
CommandSyntax LeagueSyntax(LeagueOptions& o) {
  CommandSyntax syntax{
      "league",
      "<base>... [options]",
      "plays every cell of a grid of campaigns, each over a range of seeds, and prints a table "
      "per cell: French win rate with its 95% interval, verdicts, balance, losses, battles, "
      "Berlin and the Elbe, and the towns where battles were fought most. <base> is one or "
      "more scenarios (Jena, 1806, Vellma or a path to one)",
      {}};
  syntax.options = {
      {"--data-dir", "DIR",
       "where cnxn.ACX and the history files are (default: the folder of each <base>)",
       [&o](const std::string& v) {
         o.dataDir = fs::path(v);
         return std::string();
       }},
      {"--france", "LIST",
       "commanders of France to try, comma-separated: computer, idle, staff, grand-staff "
       "(default: computer)",
       [&o](const std::string& v) { return TakeCommanders("--france", v, o.france); }},
      {"--prussia", "LIST", "commanders of Prussia to try, likewise",
       [&o](const std::string& v) { return TakeCommanders("--prussia", v, o.prussia); }},
      {"--fog", "LIST", "fog levels to try for both sides, comma-separated (default 2)",
       [&o](const std::string& v) {
         o.fogs.clear();
         for (const std::string& f : Split(v, ',')) {
           long long n = 0;
           if (!ParseWholeNumber(f, 1, 3, n)) return std::string("--fog takes a list of 1, 2, 3");
           o.fogs.push_back(static_cast<Word>(n));
         }
         if (o.fogs.empty()) return std::string("--fog takes a list of 1, 2, 3");
         return std::string();
       }},
      {"--options", "SET",
       "repeatable: one set of optional rules to try, names joined by '+' (" + OptionalRuleNames() +
           ") or 'none' (default: none)",
       [&o](const std::string& v) {
         OptionSet set;
         if (!ParseOptionSet(v, set)) return "unknown set of options '" + v + "'";
         o.optionSets.push_back(set);
         return std::string();
       },
       true},
      {"--seeds", "A..B|N", "seeds of every cell (default 0..9; N means 0..N-1)",
       [&o](const std::string& v) { return TakeSeeds(v, o); }},
      {"--periods", "N", "stop each campaign after N periods (default: at its end)",
       Count(o.periods, 0, 1000000, "--periods takes a number of periods")},
      {"--jobs", "N", "campaigns played at once (default: the number of cores)",
       Count(o.jobs, 1, 1024, "--jobs takes 1..1024")},
      {"--json", "FILE", "every run and every aggregate as JSON",
       [&o](const std::string& v) {
         o.json = fs::path(v);
         return std::string();
       }},
      {"--learn", "",
       "play each cell's games one after another with the history files kept in the data "
       "folder, and report in blocks of games",
       [&o](const std::string&) {
         o.learn = true;
         return std::string();
       }},
      {"--block", "N", "games per block of the learning curve (default 10)",
       Count(o.block, 1, 1000000, "--block takes a number of games")},
      {"--fixed", "SIDE",
       "with --learn: france or prussia starts every game from the history the data folder "
       "held when the league began",
       [&o](const std::string& v) {
         if (v != "france" && v != "prussia") return std::string("--fixed takes france or prussia");
         o.fixedSide = v == "france" ? kFrance : kPrussia;
         return std::string();
       }},
      {"--quiet", "", "no progress bar",
       [&o](const std::string&) {
         o.quiet = true;
         return std::string();
       }},
      {"--replays", "DIR", "record every game into DIR, one replay per cell and seed",
       [&o](const std::string& v) {
         o.replays = fs::path(v);
         return std::string();
       }},
  };
  return syntax;
}

// The exit status when the command ends before it runs, else nothing.
std::optional<int> ParseOptions(const std::vector<std::string>& args, LeagueOptions& o) {
  const CommandSyntax syntax = LeagueSyntax(o);
  if (std::optional<int> stop = ReadArguments(syntax, args, o.bases)) return stop;
  if (o.bases.empty()) return UsageError(syntax, "no <base> given");
  if (o.fixedSide != 0 && !o.learn) return UsageError(syntax, "--fixed goes with --learn");
  if (o.optionSets.empty()) o.optionSets.push_back(OptionSet{"none", {}});
  return std::nullopt;
}

// ---- figures -------------------------------------------------------------------------

struct Interval {
  double low = 0;
  double high = 0;
};

// The Wilson score interval: unlike the plain normal one it stays inside 0..1 and is
// sound for the small counts and the rates near 0 or 1 that a league produces.
Interval Wilson(unsigned wins, unsigned n) {
  if (n == 0) return {0, 1};
  const double z = 1.96;
  const double p = static_cast<double>(wins) / n;
  const double d = 1 + z * z / n;
  const double centre = (p + z * z / (2.0 * n)) / d;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / d;
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

bool Earlier(const TDate& a, const TDate& b) {
  return PeriodIndex(a) < PeriodIndex(b);
}

// The lower middle of the dates, so the median is always a date that happened.
std::optional<TDate> Median(std::vector<TDate> dates) {
  if (dates.empty()) return std::nullopt;
  std::sort(dates.begin(), dates.end(), Earlier);
  return dates[(dates.size() - 1) / 2];
}

std::string ShortDate(const TDate& d) {
  static constexpr const char* kMonths[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int m = d.Month >= 1 && d.Month <= 12 ? d.Month : 0;
  return std::to_string(d.Day) + " " + kMonths[m];
}

struct TownFigures {
  std::string name;
  unsigned battles = 0;
  unsigned runs = 0;
  std::optional<TDate> median;
};

// The great battles: the full and the cavalry battles, not the withdrawals and skirmishes
// that every march past an enemy brings.
bool GreatBattle(const BattleRecord& b) {
  return b.kind >= 1 && b.kind <= 5;
}

struct Aggregate {
  unsigned runs = 0;
  unsigned franceWins = 0;
  unsigned coalitionWins = 0;
  Interval interval;
  std::map<int, unsigned> verdicts;  // by verdict code
  double balance = 0;
  double casualtiesFrance = 0;
  double casualtiesPrussia = 0;
  double battles = 0;  // every battle the combat phases took up
  unsigned berlinRuns = 0;
  std::optional<TDate> berlinMedian;
  unsigned elbeRuns = 0;
  std::optional<TDate> elbeMedian;
  std::vector<TownFigures> towns;  // the ten with the most great battles
  unsigned problems = 0;           // runs that could not start or stalled
};

Aggregate Summarise(const std::vector<const Run*>& runs) {
  Aggregate a;
  std::vector<TDate> berlin;
  std::vector<TDate> elbe;
  std::map<Word, TownFigures> towns;
  std::map<Word, std::vector<TDate>> townDates;
  for (const Run* run : runs) {
    const RunResult& r = run->result;
    if (!r.error.empty() || r.end == HeadlessEnd::Stalled) {
      ++a.problems;
      continue;
    }
    ++a.runs;
    if (r.verdict > 0) ++a.franceWins;
    if (r.verdict < 0) ++a.coalitionWins;
    ++a.verdicts[r.verdict];
    a.balance += r.balance;
    a.casualtiesFrance += r.france.casualties;
    a.casualtiesPrussia += r.prussia.casualties;
    a.battles += r.fullBattles + r.cavalryBattles + r.withdrawals + r.skirmishes;
    if (r.berlinFalls) berlin.push_back(*r.berlinFalls);
    if (r.elbeCrossed) elbe.push_back(*r.elbeCrossed);
    std::map<Word, bool> seenHere;
    for (const BattleRecord& b : r.battles) {
      if (!GreatBattle(b) || b.town == 0) continue;
      TownFigures& t = towns[b.town];
      t.name = b.townName;
      ++t.battles;
      townDates[b.town].push_back(b.date);
      if (!seenHere[b.town]) ++t.runs;
      seenHere[b.town] = true;
    }
  }
  if (a.runs != 0) {
    a.balance /= a.runs;
    a.casualtiesFrance /= a.runs;
    a.casualtiesPrussia /= a.runs;
    a.battles /= a.runs;
  }
  a.interval = Wilson(a.franceWins, a.runs);
  a.berlinRuns = static_cast<unsigned>(berlin.size());
  a.berlinMedian = Median(berlin);
  a.elbeRuns = static_cast<unsigned>(elbe.size());
  a.elbeMedian = Median(elbe);
  for (auto& [town, figures] : towns) {
    figures.median = Median(townDates[town]);
    a.towns.push_back(figures);
  }
  // Most battles first; the town list's order (by town number) breaks ties.
  std::stable_sort(a.towns.begin(), a.towns.end(), [](const TownFigures& x, const TownFigures& y) {
    return x.battles > y.battles;
  });
  if (a.towns.size() > 10) a.towns.resize(10);
  return a;
}

// ---- output --------------------------------------------------------------------------

std::string Percent(unsigned part, unsigned whole) {
  if (whole == 0) return "-";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.0f%%", 100.0 * part / whole);
  return buf;
}

std::string EventCell(const std::optional<TDate>& median, unsigned happened, unsigned runs) {
  if (!median) return "never";
  return ShortDate(*median) + " (" + Percent(happened, runs) + ")";
}

// Town names carry umlauts: a column is padded by the letters a terminal shows, not by the
// bytes that spell them.
std::string PadRight(const std::string& text, std::size_t width) {
  const std::size_t letters = campaign::CharCount(text);
  return letters >= width ? text : text + std::string(width - letters, ' ');
}

// The first column is as wide as the longest label of the table, so that a long set of
// optional rules does not push its row out of line.
constexpr std::size_t kLabelWidth = 44;

void PrintHeader(const char* what, std::size_t width) {
  std::printf("%s %5s  %-17s %-21s %8s %14s %7s  %-14s %-14s\n", PadRight(what, width).c_str(),
              "runs", "France wins 95%", "verdicts F ? C", "balance", "losses Fr/Pr", "battles",
              "Berlin falls", "Elbe crossed");
}

void PrintLegend() {
  std::printf(
      "verdicts: France decisive/campaign/marginal, in doubt, Coalition marginal/campaign/"
      "decisive;\nbalance, losses and battles are means per run; Berlin and the Elbe: median "
      "date and share of runs\n");
}

void PrintRow(const std::string& label, const Aggregate& a, std::size_t width) {
  char rate[40];
  std::snprintf(rate, sizeof rate, "%3s [%.0f-%.0f]", Percent(a.franceWins, a.runs).c_str(),
                100 * a.interval.low, 100 * a.interval.high);
  auto v = [&](int code) {
    auto it = a.verdicts.find(code);
    return std::to_string(it == a.verdicts.end() ? 0u : it->second);
  };
  const std::string verdicts =
      v(3) + "/" + v(2) + "/" + v(1) + " " + v(0) + " " + v(-1) + "/" + v(-2) + "/" + v(-3);
  char losses[40];
  std::snprintf(losses, sizeof losses, "%.0f/%.0f", a.casualtiesFrance, a.casualtiesPrussia);
  std::printf("%s %5u  %-17s %-21s %+8.1f %14s %7.1f  %-14s %-14s\n",
              PadRight(label, width).c_str(), a.runs, rate, verdicts.c_str(), a.balance, losses,
              a.battles, EventCell(a.berlinMedian, a.berlinRuns, a.runs).c_str(),
              EventCell(a.elbeMedian, a.elbeRuns, a.runs).c_str());
  if (a.problems != 0)
    std::printf("%s %u runs could not be played\n", PadRight("", width).c_str(), a.problems);
}

void PrintTowns(const std::string& label, const Aggregate& a) {
  std::printf("\nbattle towns, %s (full and cavalry battles)\n", label.c_str());
  if (a.towns.empty()) {
    std::printf("  none\n");
  } else {
    std::printf("  %-20s %8s %12s %12s\n", "town", "battles", "runs", "median date");
    for (const TownFigures& t : a.towns)
      std::printf("  %s %8u %12s %12s\n", PadRight(t.name, 20).c_str(), t.battles,
                  Percent(t.runs, a.runs).c_str(), t.median ? ShortDate(*t.median).c_str() : "-");
  }
  std::printf(
      "  history: Schleiz 9 Oct, Saalfeld 10 Oct, Jena and Auerstedt 14 Oct, Halle 17 Oct;\n"
      "           Erfurt surrendered 16 Oct, Berlin entered 25-27 Oct\n");
}

Json RunJson(const Run& run, const Cell& cell) {
  const RunResult& r = run.result;
  Json s = {{"cell", run.cell}, {"scenario", cell.record.stem().string()}, {"seed", run.seed}};
  if (!r.error.empty()) {
    s["error"] = r.error;
    return s;
  }
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016" PRIx64, r.hash);
  s["end"] = r.end == HeadlessEnd::GameOver ? "game over"
             : r.end == HeadlessEnd::Limit  ? "limit"
                                            : "stalled";
  s["periods"] = r.periods;
  s["to"] = DateJson(r.finished);
  s["verdict"] = VerdictName(r.verdict);
  s["balance"] = r.balance;
  s["casualties"] = {{"france", r.france.casualties}, {"prussia", r.prussia.casualties}};
  s["battlesWon"] = {{"france", r.france.battlesWon}, {"prussia", r.prussia.battlesWon}};
  s["fought"] = {{"full", r.fullBattles},
                 {"cavalry", r.cavalryBattles},
                 {"withdrawals", r.withdrawals},
                 {"skirmishes", r.skirmishes}};
  s["berlinFalls"] = DateJson(r.berlinFalls);
  s["elbeCrossed"] = DateJson(r.elbeCrossed);
  Json computer = Json::array();
  for (const ComputerSideRecord& c : r.computerSides)
    computer.push_back({{"side", c.side == kFrance ? "france" : "prussia"},
                        {"personality", c.personality},
                        {"slot", c.slot},
                        {"days", c.days}});
  s["computer"] = computer;
  Json battles = Json::array();
  for (const BattleRecord& b : r.battles)
    battles.push_back({{"hex", {b.x, b.y}},
                       {"town", b.townName},
                       {"date", DateJson(b.date)},
                       {"kind", BattleKindName(b.kind)},
                       {"winner", b.winner == kFrance    ? Json("france")
                                  : b.winner == kPrussia ? Json("prussia")
                                                         : Json(nullptr)}});
  s["battles"] = battles;
  s["state"] = hash;
  s["seconds"] = Rounded(run.seconds);
  return s;
}

Json AggregateJson(const Aggregate& a) {
  Json verdicts = Json::object();
  for (int code = 3; code >= -3; --code) {
    auto it = a.verdicts.find(code);
    verdicts[VerdictName(code)] = it == a.verdicts.end() ? 0u : it->second;
  }
  Json towns = Json::array();
  for (const TownFigures& t : a.towns)
    towns.push_back({{"town", t.name},
                     {"battles", t.battles},
                     {"runs", t.runs},
                     {"median", DateJson(t.median)}});
  return {{"runs", a.runs},
          {"franceWins", a.franceWins},
          {"coalitionWins", a.coalitionWins},
          {"franceWinRate", Rounded(a.runs ? 1.0 * a.franceWins / a.runs : 0)},
          {"interval95", {Rounded(a.interval.low), Rounded(a.interval.high)}},
          {"verdicts", verdicts},
          {"meanBalance", Rounded(a.balance)},
          {"meanCasualties",
           {{"france", Rounded(a.casualtiesFrance)}, {"prussia", Rounded(a.casualtiesPrussia)}}},
          {"meanBattles", Rounded(a.battles)},
          {"berlinFalls", {{"runs", a.berlinRuns}, {"median", DateJson(a.berlinMedian)}}},
          {"elbeCrossed", {{"runs", a.elbeRuns}, {"median", DateJson(a.elbeMedian)}}},
          {"problems", a.problems},
          {"towns", towns}};
}

// ---- playing -------------------------------------------------------------------------

class Progress {
 public:
  Progress(std::size_t total, bool quiet) : total_(total), quiet_(quiet) {}
  void Done() {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++done_;
    if (quiet_) return;
    const std::size_t width = 40;
    const std::size_t filled = total_ == 0 ? width : done_ * width / total_;
    std::fprintf(stderr, "\r[%s%s] %zu/%zu campaigns", std::string(filled, '#').c_str(),
                 std::string(width - filled, '.').c_str(), done_, total_);
    if (done_ == total_) std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  std::mutex mutex_;
  std::size_t total_;
  std::size_t done_ = 0;
  bool quiet_;
};

RunPlan SyntaxFor(const Cell& cell, std::uint32_t seed, const LeagueOptions& o) {
  RunPlan plan;
  plan.record = cell.record;
  fs::path folder = cell.record.parent_path();
  if (folder.empty()) folder = ".";
  plan.dataDir = o.dataDir.value_or(folder);
  plan.historyDir = o.learn ? plan.dataDir : fs::path();
  plan.france = cell.france;
  plan.prussia = cell.prussia;
  plan.fogFrance = plan.fogPrussia = cell.fog;
  plan.options = cell.options.choices;
  plan.periods = o.periods;
  plan.seed = seed;
  if (o.replays) {
    // One file per game, named by its cell and seed, in characters any file system takes.
    std::string name = cell.record.stem().string() + "-fog" + std::to_string(cell.fog) + "-" +
                       CommanderName(cell.france) + "-v-" + CommanderName(cell.prussia) + "-" +
                       cell.options.label + "-seed" + std::to_string(seed);
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '+') ch = '_';
    plan.replay = *o.replays / (name + ".kvr");
  }
  return plan;
}

void Play(Run& run, const RunPlan& plan) {
  const auto start = std::chrono::steady_clock::now();
  run.result = RunCampaign(plan);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PlayInParallel(std::vector<Run>& runs, const std::vector<Cell>& cells, const LeagueOptions& o,
                    Progress& progress) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < runs.size(); i = next++) {
      Play(runs[i], SyntaxFor(cells[runs[i].cell], runs[i].seed, o));
      progress.Done();
    }
  };
  const unsigned jobs =
      std::max(1u, std::min<unsigned>(o.jobs, static_cast<unsigned>(runs.size())));
  std::vector<std::thread> threads;
  for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
}

// The learning runs: one game after another, each side's history carried from game to
// game in the data folder. A fixed side is given back, before every game, the history the
// folder held when the league began.
Status PlayLearning(std::vector<Run>& runs, const std::vector<Cell>& cells, const LeagueOptions& o,
                    Progress& progress) {
  std::map<fs::path, Bytes> fixed;  // the fixed side's file -> its starting bytes
  for (const Cell& cell : cells) {
    if (o.fixedSide == 0) break;
    const RunPlan plan = SyntaxFor(cell, 0, o);
    const fs::path file = plan.historyDir / (cell.record.stem().string() +
                                             (o.fixedSide == kFrance ? "F.his" : "C.his"));
    if (fixed.count(file)) continue;
    FileBytes bytes;
    if (Status s = ReadFileBytes(file, 1 << 20, bytes); !s) return s;
    fixed[file] = bytes.bytes;
  }
  for (Run& run : runs) {
    const Cell& cell = cells[run.cell];
    const RunPlan plan = SyntaxFor(cell, run.seed, o);
    for (const auto& [file, bytes] : fixed)
      if (file.filename().string().rfind(cell.record.stem().string(), 0) == 0)
        if (Status s = WriteBlock(file, ByteView(bytes)); !s) return s;
    Play(run, plan);
    progress.Done();
  }
  return Status::Ok();
}

}  // namespace

int RunLeague(const std::vector<std::string>& args) {
  LeagueOptions o;
  if (std::optional<int> stop = ParseOptions(args, o)) return *stop;
  if (o.jobs == 0) o.jobs = std::max(1u, std::thread::hardware_concurrency());

  std::vector<Cell> cells;
  for (const std::string& base : o.bases)
    for (const OptionSet& set : o.optionSets)
      for (Word fog : o.fogs)
        for (Commander fr : o.france)
          for (Commander pr : o.prussia) cells.push_back({RecordPath(base), fr, pr, fog, set});

  std::vector<Run> runs;
  for (std::size_t c = 0; c < cells.size(); ++c)
    for (std::uint32_t k = 0; k < o.seedCount; ++k) runs.push_back({c, o.firstSeed + k, {}, 0});

  if (o.replays) {
    std::error_code failed;
    fs::create_directories(*o.replays, failed);
    if (failed || !fs::is_directory(*o.replays)) {
      std::fprintf(stderr, "%s: cannot be made a folder for replays\n",
                   o.replays->string().c_str());
      return kExitBadInput;
    }
  }

  std::ofstream json;
  if (o.json) {
    json.open(*o.json, std::ios::trunc);
    if (!json) {
      std::fprintf(stderr, "%s: cannot be written\n", o.json->string().c_str());
      return kExitBadInput;
    }
  }

  const auto start = std::chrono::steady_clock::now();
  Progress progress(runs.size(), o.quiet);
  if (o.learn) {
    if (Status s = PlayLearning(runs, cells, o, progress); !s) {
      std::fprintf(stderr, "%s\n", s.message().c_str());
      return kExitBadInput;
    }
  } else {
    PlayInParallel(runs, cells, o, progress);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // Per cell, and with --learn per block of games within a cell.
  std::vector<Aggregate> cellFigures;
  std::vector<std::vector<Aggregate>> blockFigures(cells.size());
  for (std::size_t c = 0; c < cells.size(); ++c) {
    std::vector<const Run*> mine;
    for (const Run& run : runs)
      if (run.cell == c) mine.push_back(&run);
    cellFigures.push_back(Summarise(mine));
    if (!o.learn) continue;
    for (std::size_t b = 0; b < mine.size(); b += o.block) {
      std::vector<const Run*> block(
          mine.begin() + static_cast<std::ptrdiff_t>(b),
          mine.begin() + static_cast<std::ptrdiff_t>(std::min(mine.size(), b + o.block)));
      blockFigures[c].push_back(Summarise(block));
    }
  }

  std::size_t width = kLabelWidth;
  for (const Cell& cell : cells) width = std::max(width, campaign::CharCount(cell.Label()));
  PrintHeader("cell", width);
  for (std::size_t c = 0; c < cells.size(); ++c) PrintRow(cells[c].Label(), cellFigures[c], width);
  PrintLegend();
  if (o.learn) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      std::printf("\nlearning curve, %s%s\n", cells[c].Label().c_str(),
                  o.fixedSide == kFrance    ? " (France fixed)"
                  : o.fixedSide == kPrussia ? " (Prussia fixed)"
                                            : "");
      PrintHeader("games", kLabelWidth);
      for (std::size_t b = 0; b < blockFigures[c].size(); ++b) {
        const std::size_t first = b * o.block + 1;
        const std::size_t last = first + blockFigures[c][b].runs + blockFigures[c][b].problems - 1;
        PrintRow("games " + std::to_string(first) + "-" + std::to_string(last), blockFigures[c][b],
                 kLabelWidth);
      }
    }
  }
  for (std::size_t c = 0; c < cells.size(); ++c) PrintTowns(cells[c].Label(), cellFigures[c]);

  if (json.is_open()) {
    // One document, written a run and a cell to a line so that it reads and greps well.
    json << "{\"runs\":[\n";
    for (std::size_t i = 0; i < runs.size(); ++i)
      json << (i ? ",\n" : "") << JsonText(RunJson(runs[i], cells[runs[i].cell]));
    json << "\n],\"cells\":[\n";
    for (std::size_t c = 0; c < cells.size(); ++c) {
      Json cell = {{"cell", c},
                   {"label", cells[c].Label()},
                   {"seeds", {o.firstSeed, o.firstSeed + o.seedCount - 1}},
                   {"figures", AggregateJson(cellFigures[c])}};
      if (o.learn) {
        Json blocks = Json::array();
        for (const Aggregate& b : blockFigures[c]) blocks.push_back(AggregateJson(b));
        cell["blocks"] = blocks;
      }
      json << (c ? ",\n" : "") << JsonText(cell);
    }
    json << "\n],\"seconds\":" << JsonText(Rounded(seconds)) << "}\n";
    if (!json) {
      std::fprintf(stderr, "%s: cannot be written\n", o.json->string().c_str());
      return kExitBadInput;
    }
  }

  int status = kExitOk;
  for (const Run& run : runs) {
    if (!run.result.error.empty()) {
      std::fprintf(stderr, "%s seed %u: %s\n", cells[run.cell].Label().c_str(), run.seed,
                   run.result.error.c_str());
      return kExitBadInput;
    }
    if (run.result.end == HeadlessEnd::Stalled) status = kExitBadInput;
  }
  if (status != kExitOk) std::fprintf(stderr, "some games stopped with no phase left to run\n");
  return status;
}

}  // namespace korvane::tool
