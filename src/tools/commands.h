// The commands of korvane-tool. Each returns the process's exit status.
#pragma once

#include <string>
#include <vector>

namespace korvane::tool {

// The command did what was asked; validate returns it only when no problem was found.
inline constexpr int kExitOk = 0;
// The arguments were understood but a file could not be read, written or accepted. Problems found
// by validate count as this too.
inline constexpr int kExitBadInput = 1;
// The command line itself was wrong, so nothing was attempted; history prints its usage text along
// with the message.
inline constexpr int kExitUsage = 2;

int RunDump(const std::string& base);
int RunCompile(const std::string& source, const std::string& outDir);
int RunValidate(const std::string& base);
int RunLayout();
int RunSimulate(const std::vector<std::string>& args);
int RunLeague(const std::vector<std::string>& args);
int RunHistory(const std::vector<std::string>& args);
int RunReplay(const std::vector<std::string>& args);

}  // namespace korvane::tool
