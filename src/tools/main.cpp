// korvane-tool: the game's files from the command line, for players, modders and our own
// build and checks. Its commands, arguments and exit statuses are a stable contract.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

namespace {

using namespace korvane::tool;

constexpr const char* kUsage =
    "usage: korvane-tool <command> [arguments]\n"
    "\n"
    "commands:\n"
    "  dump <base>                 print <base>.ADX (and <base>.AMX when present) as text;\n"
    "                              given a .his file, print the computer opponent's history\n"
    "  compile <source> <out-dir>  a folder of authoring sources (data/) -> every scenario's\n"
    "                              .ADX and .AMX, cnxn.ACX, the .his files, map.bmp and\n"
    "                              JumpMap.bmp; a text written by dump -> <out-dir>/<name>.ADX\n"
    "                              (and .AMX when it has map lines), or <name>.his for a\n"
    "                              history text\n"
    "  validate <base>             check that <base>.ADX, <base>.AMX and the cnxn.ACX beside\n"
    "                              them load cleanly; one line per problem otherwise\n"
    "  simulate <base> [options]   run a campaign headless and print a summary ending in\n"
    "                              'state <hash>'; 'simulate --help' lists the options\n"
    "  league <base>... [options]  many campaigns over a grid of scenarios, options, fog,\n"
    "                              commanders and seeds, on several threads; a table per\n"
    "                              cell; 'league --help' lists the options\n"
    "  history <file.his>          what a computer opponent's history holds, in words;\n"
    "                              --reset returns it to the shipped one\n"
    "  replay <file> [options]     what a recorded game holds, ending in 'state <hash>';\n"
    "                              'replay --help' lists the options\n"
    "  layout                      print the byte layout of every stored record (Markdown)\n"
    "\n"
    "<base> may be given with or without its .ADX extension.\n"
    "exit status: 0 success, 1 a problem with the input, 2 wrong usage\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "korvane-tool: %s\n\n%s", message.c_str(), kUsage);
  return kExitUsage;
}

int Dispatch(const std::vector<std::string>& args);

}  // namespace

// What a command printed is its result: output that did not reach its file (a full disk,
// a closed pipe) is a failure, whatever the command itself returned.
int main(int argc, char** argv) {
  const int status = Dispatch(std::vector<std::string>(argv + 1, argv + argc));
  std::cout.flush();
  const bool lost = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (lost) {
    std::fprintf(stderr, "korvane-tool: the output could not be written (%s)\n",
                 errno != 0 ? std::strerror(errno) : "write error");
    return kExitBadInput;
  }
  return status;
}

namespace {

int Dispatch(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError("no command given");
  const std::string& command = args[0];
  std::size_t operands = args.size() - 1;
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (command == "dump") {
    if (operands != 1) return UsageError("dump takes one <base>");
    return RunDump(args[1]);
  }
  if (command == "compile") {
    if (operands != 2) return UsageError("compile takes <source> and <out-dir>");
    return RunCompile(args[1], args[2]);
  }
  if (command == "validate") {
    if (operands != 1) return UsageError("validate takes one <base>");
    return RunValidate(args[1]);
  }
  if (command == "layout") {
    if (operands != 0) return UsageError("layout takes no arguments");
    return RunLayout();
  }
  if (command == "simulate") {
    if (operands == 1 && (args[1] == "--help" || args[1] == "-h")) {
      std::fputs(kSimulateUsage, stdout);
      return kExitOk;
    }
    return RunSimulate(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  if (command == "league") {
    if (operands == 1 && (args[1] == "--help" || args[1] == "-h")) {
      std::fputs(kLeagueUsage, stdout);
      return kExitOk;
    }
    return RunLeague(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  if (command == "history") {
    if (operands == 1 && (args[1] == "--help" || args[1] == "-h")) {
      std::fputs(kHistoryUsage, stdout);
      return kExitOk;
    }
    return RunHistory(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  if (command == "replay") {
    if (operands == 1 && (args[1] == "--help" || args[1] == "-h")) {
      std::fputs(kReplayUsage, stdout);
      return kExitOk;
    }
    return RunReplay(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  return UsageError("unknown command '" + command + "'");
}

}  // namespace
