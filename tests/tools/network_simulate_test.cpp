// Two korvane-tool processes play one introductory campaign over the loopback, one
// hosting and one joining, as two machines would: both must print the same sync digest
// and the same verdict, with the computer on both sides and with nobody on either.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace korvane {
namespace {

using testing::Quoted;
using testing::ReadAll;
using testing::TempDir;

namespace fs = std::filesystem;

// One machine's folder: the introductory scenario and what it needs, so that each
// process reads and writes only its own files.
void Furnish(const fs::path& dir) {
  const fs::path data = KORVANE_BUILD_DATA_DIR;
  for (const char* name : {"Jena.ADX", "Jena.AMX", "cnxn.ACX", "JenaF.his", "JenaC.his"})
    fs::copy_file(data / name, dir / name);
}

std::string Line(const std::string& out, const std::string& key) {
  std::smatch m;
  if (std::regex_search(out, m, std::regex("(^|\n)" + key + " ([^\n]*)"))) return m[2];
  return "";
}

TEST(SimulateOverTheNetwork, HostAndJoinerPrintOneSyncAndOneVerdict) {
  for (const char* who : {"computer", "idle"}) {
    SCOPED_TRACE(who);
    TempDir dir;
    fs::create_directories(dir / "host");
    fs::create_directories(dir / "join");
    Furnish(dir / "host");
    Furnish(dir / "join");
    const std::string tool = Quoted(KORVANE_TOOL_PATH);
    const std::string hostDir = Quoted(dir / "host");
    const std::string joinDir = Quoted(dir / "join");
    // The host picks a port and says which on its standard error; the joiner waits for it.
    const std::string script =
        "cd " + hostDir + " && timeout 900 " + tool + " simulate Jena --host 127.0.0.1:0" +
        " --france " + who + " >out 2>err & host=$!; port=; for i in $(seq 600); do " +
        "port=$(sed -n 's/^hosting on port //p' " + hostDir + "/err); [ -n \"$port\" ] && " +
        "break; sleep 0.1; done; cd " + joinDir + " && timeout 900 " + tool +
        " simulate Jena --join 127.0.0.1:$port --prussia " + who + " >out 2>err; echo $? >rc; " +
        "wait $host; echo $? >" + hostDir + "/rc";
    const fs::path file = dir / "play.sh";
    std::ofstream(file) << script << "\n";
    ASSERT_EQ(std::system(("bash " + Quoted(file)).c_str()), 0);
    const std::string hostOut = ReadAll(dir / "host" / "out");
    const std::string joinOut = ReadAll(dir / "join" / "out");
    EXPECT_EQ(ReadAll(dir / "host" / "rc"), "0\n") << ReadAll(dir / "host" / "err");
    EXPECT_EQ(ReadAll(dir / "join" / "rc"), "0\n") << ReadAll(dir / "join" / "err");
    EXPECT_FALSE(Line(hostOut, "sync").empty()) << hostOut;
    EXPECT_EQ(Line(hostOut, "sync"), Line(joinOut, "sync"));
    EXPECT_FALSE(Line(hostOut, "verdict").empty()) << hostOut;
    EXPECT_EQ(Line(hostOut, "verdict"), Line(joinOut, "verdict"));
    EXPECT_EQ(Line(hostOut, "rounds"), Line(joinOut, "rounds"));
    EXPECT_EQ(Line(hostOut, "resent"), Line(joinOut, "resent"));
    EXPECT_EQ(Line(hostOut, "stopped"), "game over");
    EXPECT_EQ(Line(joinOut, "stopped"), "game over");
  }
}

TEST(SimulateOverTheNetwork, WrongEndpointsAreUsageAndAMissingHostIsAProblem) {
  TempDir dir;
  Furnish(dir.path());
  struct Case {
    const char* args;
    int status;
    const char* told;
  };
  const Case cases[] = {
      {"--join 18060", 2, "--join takes ADDRESS:PORT"},
      {"--join 127.0.0.1:70000", 2, "--join takes ADDRESS:PORT"},
      {"--host 127.0.0.1:x", 2, "--host takes [ADDRESS:]PORT"},
      {"--host 0 --join 127.0.0.1:1", 2, "not both"},
      {"--host 0 --periods 4", 2, "--periods cannot stop one machine"},
      // Nobody listens on port 1 of the loopback.
      {"--join 127.0.0.1:1", 1, "Could not reach the host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const testing::ToolRun run =
        testing::RunTool(dir.path(), std::string("simulate Jena ") + c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

}  // namespace
}  // namespace korvane
