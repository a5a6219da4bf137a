// korvane-tool: the game's files from the command line, for players, modders and our own
// build and checks. Its commands, arguments and exit statuses are a stable contract.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "korvane_version.h"

namespace {

using namespace korvane::tool;

constexpr const char* kUsage =
    "usage: korvane-tool <command> [arguments]\n"
    "\n"
    "commands:\n"
    "  dump <base>                 print <base>.ADX (and <base>.AMX when present) as text;\n"
    "                              given a .his file, print the computer opponent's history\n"
    "  compile <source> <out-dir>  a folder of authoring sources (data/) -> every scenario's\n"
    "                              .ADX and .AMX, cnxn.ACX, the .his files, map.png and\n"
    "                              JumpMap.png; a text written by dump -> <out-dir>/<name>.ADX\n"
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
    "  help <command>              the same as <command> --help\n"
    "\n"
    "Every command takes --help. Options may be written --name VALUE or --name=VALUE;\n"
    "'--' ends the options. <base> may be given with or without its .ADX extension.\n"
    "--version prints the version.\n"
    "exit status: 0 success, 1 a problem with the input, 2 wrong usage\n";

// Gives the reason first and the whole usage after it. Both go to standard error, so they never
// mix with output a caller reads from standard output. The status is returned so that a check in
// main can report and leave in one statement.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "korvane-tool: %s\n\n%s", message.c_str(), kUsage);
  return kExitUsage;
}

int Dispatch(const std::vector<std::string>& args);

// A command that takes a fixed number of operands and no options of its own.
struct FixedCommand {
  CommandSyntax syntax;
  std::size_t operands;
  std::string wrongCount;
  std::function<int(const std::vector<std::string>&)> run;
};

int RunFixed(const FixedCommand& command, const std::vector<std::string>& args) {
  std::vector<std::string> operands;
  if (std::optional<int> stop = ReadArguments(command.syntax, args, operands)) return *stop;
  if (operands.size() != command.operands) return UsageError(command.syntax, command.wrongCount);
  return command.run(operands);
}

std::vector<FixedCommand> FixedCommands() {
  using Args = const std::vector<std::string>&;
  return {
      {{"dump",
        "<base>",
        "prints <base>.ADX (and <base>.AMX when present) as text; given a .his file, the "
        "computer opponent's history",
        {}},
       1,
       "dump takes one <base>",
       [](Args a) { return RunDump(a[0]); }},
      {{"compile",
        "<source> <out-dir>",
        "a folder of authoring sources (data/) -> every scenario's .ADX and .AMX, cnxn.ACX, "
        "the .his files and the map pictures; a text written by dump -> <out-dir>/<name>.ADX "
        "(and .AMX when it has map lines), or <name>.his for a history text",
        {}},
       2,
       "compile takes <source> and <out-dir>",
       [](Args a) { return RunCompile(a[0], a[1]); }},
      {{"validate",
        "<base>",
        "checks that <base>.ADX, <base>.AMX and the cnxn.ACX beside them load cleanly; exit 1 "
        "and one line per problem otherwise",
        {}},
       1,
       "validate takes one <base>",
       [](Args a) { return RunValidate(a[0]); }},
      {{"layout", "", "prints the byte layout of every stored record (Markdown)", {}},
       0,
       "layout takes no arguments",
       [](Args) { return RunLayout(); }},
  };
}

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
  std::string command = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (command == "--version") {
    std::printf("korvane-tool %s\n", korvane::kVersion);
    return kExitOk;
  }
  // "help CMD" is "CMD --help".
  if (command == "help") {
    if (rest.empty()) {
      std::fputs(kUsage, stdout);
      return kExitOk;
    }
    command = rest[0];
    rest = {"--help"};
  }
  for (const FixedCommand& fixed : FixedCommands())
    if (command == fixed.syntax.name) return RunFixed(fixed, rest);
  if (command == "simulate") return RunSimulate(rest);
  if (command == "league") return RunLeague(rest);
  if (command == "history") return RunHistory(rest);
  if (command == "replay") return RunReplay(rest);
  return UsageError("unknown command '" + command + "'");
}

}  // namespace
