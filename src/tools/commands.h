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

// The options of each command are declared beside it, with their help, through
// command_line.h; replay still reads its own and prints this text for --help.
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
    "  --data-dir DIR       where map.png is (default: beside the replay, then here)\n"
    "  a replay cut short is read up to its last whole entry, with a warning\n";

}  // namespace korvane::tool
