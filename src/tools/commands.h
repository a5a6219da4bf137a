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

inline constexpr const char* kSimulateUsage =
    "usage: korvane-tool simulate <base> [options]\n"
    "  --data-dir DIR       where cnxn.ACX and the history files are (default: the folder of "
    "<base>)\n"
    "  --continue           continue <base> as a saved game (default: start a new game from "
    "it)\n"
    "  --france computer|idle, --prussia computer|idle\n"
    "                       who commands each side (default: computer for both); idle is a\n"
    "                       human who gives no orders. The computer opponent's planning is\n"
    "                       not in the game yet: a computer side gives no orders for now\n"
    "  --fog-france N, --fog-prussia N   1..3 (default 2)\n"
    "  --option NAME        repeatable: free-deploy, russian, kessel, delays, better-command,\n"
    "                       extended\n"
    "  --periods N          stop once the calendar has advanced N periods (0: at the first\n"
    "                       orders phase); default: until the game is over\n"
    "  --seed N             initial random seed (default 0)\n"
    "  --save OUT           write OUT.ADX and OUT.AMX where it stops\n"
    "  --log FILE           one JSON line per period\n";

}  // namespace korvane::tool
