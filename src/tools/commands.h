// The commands of korvane-tool. Each returns the process's exit status.
#pragma once

#include <string>

namespace korvane::tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

int RunDump(const std::string& base);
int RunCompile(const std::string& source, const std::string& outDir);
int RunValidate(const std::string& base);
int RunLayout();

}  // namespace korvane::tool
