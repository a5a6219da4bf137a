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

struct Played {
  std::string hostOut, joinOut, hostErr, joinErr, hostRc, joinRc;
};

// The host in dir/host with `hostArgs`, the joiner in dir/join with `joinArgs`; the host
// picks a port and says which on its standard error, and the joiner waits for it.
Played PlayBoth(const fs::path& dir, const std::string& hostArgs, const std::string& joinArgs) {
  const std::string tool = Quoted(KORVANE_TOOL_PATH);
  const std::string hostDir = Quoted(dir / "host");
  const std::string joinDir = Quoted(dir / "join");
  const std::string script =
      "cd " + hostDir + " && timeout 900 " + tool + " simulate " + hostArgs +
      " --host 127.0.0.1:0 >out 2>err & host=$!; port=; for i in $(seq 600); do " +
      "port=$(sed -n 's/^hosting on port //p' " + hostDir + "/err); [ -n \"$port\" ] && " +
      "break; sleep 0.1; done; cd " + joinDir + " && timeout 900 " + tool + " simulate " +
      joinArgs + " --join 127.0.0.1:$port >out 2>err; echo $? >rc; " + "wait $host; echo $? >" +
      hostDir + "/rc";
  const fs::path file = dir / "play.sh";
  std::ofstream(file) << script << "\n";
  EXPECT_EQ(std::system(("bash " + Quoted(file)).c_str()), 0);
  return {ReadAll(dir / "host" / "out"), ReadAll(dir / "join" / "out"),
          ReadAll(dir / "host" / "err"), ReadAll(dir / "join" / "err"),
          ReadAll(dir / "host" / "rc"),  ReadAll(dir / "join" / "rc")};
}

void ExpectOneGame(const Played& p) {
  EXPECT_EQ(p.hostRc, "0\n") << p.hostErr;
  EXPECT_EQ(p.joinRc, "0\n") << p.joinErr;
  EXPECT_FALSE(Line(p.hostOut, "sync").empty()) << p.hostOut;
  EXPECT_EQ(Line(p.hostOut, "sync"), Line(p.joinOut, "sync"));
  EXPECT_FALSE(Line(p.hostOut, "verdict").empty()) << p.hostOut;
  EXPECT_EQ(Line(p.hostOut, "verdict"), Line(p.joinOut, "verdict"));
  EXPECT_EQ(Line(p.hostOut, "rounds"), Line(p.joinOut, "rounds"));
  EXPECT_EQ(Line(p.hostOut, "resent"), Line(p.joinOut, "resent"));
  EXPECT_EQ(Line(p.hostOut, "stopped"), "game over");
  EXPECT_EQ(Line(p.joinOut, "stopped"), "game over");
}

TEST(SimulateOverTheNetwork, HostAndJoinerPrintOneSyncAndOneVerdict) {
  for (const char* who : {"computer", "idle"}) {
    SCOPED_TRACE(who);
    TempDir dir;
    fs::create_directories(dir / "host");
    fs::create_directories(dir / "join");
    Furnish(dir / "host");
    Furnish(dir / "join");
    ExpectOneGame(PlayBoth(dir.path(), std::string("Jena --france ") + who,
                           std::string("Jena --prussia ") + who));
  }
}

// Each machine's save of a network game goes on over the network in its own role, and a
// save continued in the other role, or without the network, is refused plainly. The saves
// are a game played alone to its last days, marked as each machine of a network game
// would have saved it.
TEST(SimulateOverTheNetwork, EachMachinesSaveContinuesInItsOwnRole) {
  TempDir dir;
  fs::create_directories(dir / "host");
  fs::create_directories(dir / "join");
  Furnish(dir / "host");
  Furnish(dir / "join");
  const testing::ToolRun alone =
      testing::RunTool(dir.path() / "host", "simulate Jena --periods 22 --save late");
  ASSERT_EQ(alone.status, 0) << alone.err;
  ASSERT_FALSE(Line(alone.out, "to").empty()) << alone.out;
  const testing::ToolRun dump = testing::RunTool(dir.path() / "host", "dump late");
  ASSERT_EQ(dump.status, 0) << dump.err;
  for (const auto& [where, hosted] : {std::pair{"host", true}, std::pair{"join", false}}) {
    std::string text = dump.out;
    for (const auto& [from, to] :
         {std::pair{"Game.Network = false", "Game.Network = true"},
          std::pair{"Game.Sides[1].Control = false", "Game.Sides[1].Control = true"},
          std::pair{"Game.Sides[2].Control = false", "Game.Sides[2].Control = true"},
          std::pair{"Game.Sides[1].Server = false", "Game.Sides[1].Server = true"},
          std::pair{hosted ? "Game.Sides[1].IAmHost = false" : "Game.Sides[2].IAmHost = false",
                    hosted ? "Game.Sides[1].IAmHost = true" : "Game.Sides[2].IAmHost = true"}}) {
      const std::size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, std::string(from).size(), to);
    }
    std::ofstream(dir / where / "Saved.txt") << text;
    ASSERT_EQ(testing::RunTool(dir / where, "compile Saved.txt .").status, 0);
  }

  struct Refusal {
    const char* where;
    const char* args;
    const char* told;
  };
  for (const Refusal& r :
       {Refusal{"host", "", "that this machine hosted: continue it with --host"},
        Refusal{"join", "--host 127.0.0.1:0", "saved by the machine that joined the game"},
        Refusal{"host", "--join 127.0.0.1:1", "saved by the machine that hosted the game"},
        Refusal{"host", "--host 127.0.0.1:0", "late.ADX is not a saved network game"}}) {
    SCOPED_TRACE(r.args);
    const std::string base = std::string(r.told).find("late") == 0 ? "late" : "Saved";
    const testing::ToolRun run =
        testing::RunTool(dir / r.where, "simulate " + base + " --continue " + r.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(r.told), std::string::npos) << run.err;
  }

  const Played p = PlayBoth(dir.path(), "Saved --continue", "Saved --continue");
  ExpectOneGame(p);
  // The game went on from where it was saved, not from the scenario's start.
  EXPECT_EQ(Line(p.hostOut, "from"), Line(alone.out, "to"));
  EXPECT_EQ(Line(p.joinOut, "from"), Line(alone.out, "to"));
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
