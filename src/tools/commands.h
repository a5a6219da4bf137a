// The commands of korvane-tool. Each returns the process's exit status.
#pragma once

#include <string>
#include <vector>

namespace korvane::tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

int RunDump(const std::string& base);
int RunCompile(const std::string& source, const std::string& outDir);
int RunValidate(const std::string& base);
int RunLayout();
int RunSimulate(const std::vector<std::string>& args);
int RunLeague(const std::vector<std::string>& args);
int RunHistory(const std::vector<std::string>& args);
int RunReplay(const std::vector<std::string>& args);

inline constexpr const char* kSimulateUsage =
    "usage: korvane-tool simulate <base> [options]\n"
    "  --data-dir DIR       where cnxn.ACX and the history files are (default: the folder of "
    "<base>)\n"
    "  --continue           continue <base> as a saved game (default: start a new game from "
    "it)\n"
    "  --france WHO, --prussia WHO   computer|idle|staff|grand-staff\n"
    "                       who commands each side (default: computer for both); computer\n"
    "                       is the Classic opponent, idle a human who gives no orders, staff\n"
    "                       and grand-staff the opponent that plays its plans out first.\n"
    "                       Each computer side reads and writes its own history file in the\n"
    "                       data folder\n"
    "  --staff-threads N    threads a staff's rollouts run on (default 1; 0: every core);\n"
    "                       the orders are the same on any number\n"
    "  --fog-france N, --fog-prussia N   1..3 (default 2)\n"
    "  --option NAME        repeatable: free-deploy, russian, kessel, delays, better-command,\n"
    "                       extended\n"
    "  --periods N          stop once the calendar has advanced N periods (0: at the first\n"
    "                       orders phase); default: until the game is over\n"
    "  --seed N             initial random seed (default 0)\n"
    "  --save OUT           write OUT.ADX and OUT.AMX where it stops\n"
    "  --log FILE           one JSON line per period, and one per battle (hex, nearest\n"
    "                       town, date, period, kind, winner)\n"
    "  --trace              print each computer side's daily planning in words (lines\n"
    "                       starting \"trace\"): its stage, what it sees, the towns it rates\n"
    "                       and the goal and order it gives each corps\n"
    "  --host [ADDRESS:]PORT  play France over the network: listen there (port 0 picks one,\n"
    "                       reported on standard error with the join code) and wait for\n"
    "                       the machine that gives the code\n"
    "  --join ADDRESS:PORT  play Prussia over the network, joining that host. Over the\n"
    "                       network --france or --prussia says who commands this machine's\n"
    "                       side, and the summary adds rounds, resent and sync\n"
    "  --code CODE          the join code: fixed by the host, given by the joiner\n"
    "  --check              after every period, check the game record and map as a loaded\n"
    "                       file is checked; stop at the first problem (exit 1)\n"
    "  --replay FILE        record the game into FILE, a replay 'korvane-tool replay' and\n"
    "                       the game's viewer read\n";

inline constexpr const char* kHistoryUsage =
    "usage: korvane-tool history <file.his> [--reset [--shipped DIR]]\n"
    "  prints what a computer opponent's history holds: the games recorded and, for each\n"
    "  nation's three personalities, the stage, switches, levels, weights and satisfaction\n"
    "  --reset              return the file to the history shipped with the game\n"
    "  --shipped DIR        where the shipped history files are (default: the game's data\n"
    "                       folder beside this tool, or an installed share/korvane)\n";

inline constexpr const char* kReplayUsage =
    "usage: korvane-tool replay <file> [options]\n"
    "  prints what a replay holds (who played, the dates, the battles, the verdict) and ends\n"
    "  with the 'state <hash>' line of its last moment, the hash simulate prints\n"
    "  --at N               the moment N periods after the start instead, where 'simulate\n"
    "                       --periods N' stops\n"
    "  --save OUT           write that moment as a saved game: OUT.ADX, OUT.AMX, cnxn.ACX\n"
    "  --frames DIR         write PNG maps into DIR: frame-0001.png ...\n"
    "  --every pulse|period|day   with --frames: how often (default period)\n"
    "  --view truth|france|prussia  the map of --frames and --aar: the truth, or what\n"
    "                       that side's headquarters saw under its fog (default truth)\n"
    "  --aar OUT.html       write a self-contained after-action report: a map of each day,\n"
    "                       the battles, the charts, the dispatches\n"
    "  --data-dir DIR       where map.bmp is (default: beside the replay, then here)\n"
    "  a replay cut short is read up to its last whole entry, with a warning\n";

inline constexpr const char* kLeagueUsage =
    "usage: korvane-tool league <base>... [options]\n"
    "  plays every cell of a grid of campaigns, each over a range of seeds, and prints a\n"
    "  table per cell: French win rate with its 95% interval, verdicts, balance, losses,\n"
    "  battles, Berlin and the Elbe, and the towns where battles were fought most\n"
    "  <base>               one or more scenarios (Jena, 1806, Vellma or a path to one)\n"
    "  --data-dir DIR       where cnxn.ACX and the history files are (default: the folder\n"
    "                       of each <base>)\n"
    "  --france LIST, --prussia LIST   commanders to try, comma-separated: computer, idle,\n"
    "                       staff, grand-staff (default: computer)\n"
    "  --fog LIST           fog levels to try for both sides, comma-separated (default 2)\n"
    "  --options SET        repeatable: one set of optional rules to try, names joined by\n"
    "                       '+' (free-deploy, russian, kessel, delays, better-command,\n"
    "                       extended) or 'none' (default: none)\n"
    "  --seeds A..B | N     seeds of every cell (default 0..9; N means 0..N-1)\n"
    "  --periods N          stop each campaign after N periods (default: at its end)\n"
    "  --jobs N             campaigns played at once (default: the number of cores)\n"
    "  --json FILE          every run and every aggregate as JSON\n"
    "  --learn              play each cell's games one after another with the history\n"
    "                       files kept in the data folder, and report in blocks of games\n"
    "  --block N            games per block of the learning curve (default 10)\n"
    "  --fixed SIDE         with --learn: france or prussia starts every game from the\n"
    "                       history the data folder held when the league began\n"
    "  --quiet              no progress bar\n"
    "  --replays DIR        record every game into DIR, one replay per cell and seed\n";

}  // namespace korvane::tool
