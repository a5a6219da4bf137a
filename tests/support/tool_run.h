// Runs the built korvane-tool as a player or script would, from a given folder, and
// captures its exit status and both output streams.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace korvane::testing {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

// `args` are passed through the shell as they are (quote paths with Quoted).
inline ToolRun RunTool(const std::filesystem::path& dir, const std::string& args) {
  const std::filesystem::path out = dir / "run.out";
  const std::filesystem::path err = dir / "run.err";
  const std::string command = "cd " + Quoted(dir) + " && " + Quoted(KORVANE_TOOL_PATH) + " " +
                              args + " >" + Quoted(out) + " 2>" + Quoted(err);
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

}  // namespace korvane::testing
