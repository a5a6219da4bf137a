// Two korvane-tool processes play one introductory campaign over the loopback, one
// hosting and one joining, as two machines would: both must print the same sync digest
// and the same verdict, with the computer on both sides and with nobody on either.
#include <atomic>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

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

// The two machines' folders, host/ and join/, under `dir`.
void FurnishBoth(const fs::path& dir) {
  for (const char* machine : {"host", "join"}) {
    fs::create_directories(dir / machine);
    Furnish(dir / machine);
  }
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
// picks a port and says which on its standard error, and the joiner waits for it, or
// joins at `joinPort` on the loopback when one is given.
Played PlayBoth(const fs::path& dir, const std::string& hostArgs, const std::string& joinArgs,
                int joinPort = 0, int seconds = 900) {
  const std::string tool = Quoted(KORVANE_TOOL_PATH);
  const std::string hostDir = Quoted(dir / "host");
  const std::string joinDir = Quoted(dir / "join");
  const std::string limit = "timeout " + std::to_string(seconds) + " ";
  const std::string target = joinPort ? std::to_string(joinPort) : std::string("$port");
  const std::string script =
      "cd " + hostDir + " && " + limit + tool + " simulate " + hostArgs +
      " --host 127.0.0.1:0 --code TEST-CODE >out 2>err & host=$!; port=; for i in $(seq 600); do " +
      "port=$(sed -n 's/^hosting on port //p' " + hostDir + "/err); [ -n \"$port\" ] && " +
      "break; sleep 0.1; done; cd " + joinDir + " && " + limit + tool + " simulate " + joinArgs +
      " --join 127.0.0.1:" + target + " --code TEST-CODE >out 2>err; echo $? >rc; " +
      "wait $host; echo $? >" + hostDir + "/rc";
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
    FurnishBoth(dir.path());
    ExpectOneGame(PlayBoth(dir.path(), std::string("Jena --france ") + who,
                           std::string("Jena --prussia ") + who));
  }
}

// A relay on the loopback between the joiner and the host that holds back what the host
// sends for the first `hold`, then passes it on in one write: the joiner then reads the
// host's hello and its first messages together, as a loaded machine that reads late does.
// Everything else passes at once; the relay gives up by itself after `limit`.
class LateRelay {
 public:
  // With `cutAfter`, the relay cuts both connections once it has passed that many bytes
  // from the host: a drop at one point of the game, whatever the timing.
  LateRelay(fs::path hostErr, std::chrono::milliseconds hold, std::chrono::seconds limit,
            std::size_t cutAfter = 0)
      : hostErr_(std::move(hostErr)), hold_(hold), limit_(limit), cutAfter_(cutAfter) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0)
      return;
    port_ = ntohs(at.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~LateRelay() {
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  LateRelay(const LateRelay&) = delete;
  LateRelay& operator=(const LateRelay&) = delete;
  int port() const { return port_; }
  bool held() const { return held_; }
  bool cut() const { return cut_; }

 private:
  using Clock = std::chrono::steady_clock;

  // The port the host said it listens on, once it has said it.
  int HostPort(Clock::time_point end) const {
    while (Clock::now() < end) {
      std::smatch m;
      const std::string err = ReadAll(hostErr_);
      if (std::regex_search(err, m, std::regex("hosting on port ([0-9]+)"))) return std::stoi(m[1]);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }

  void Run() {
    const Clock::time_point end = Clock::now() + limit_;
    pollfd wait{listener_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(limit_.count() * 1000)) <= 0) return;
    const int joiner = ::accept(listener_, nullptr, nullptr);
    const int hostPort = HostPort(end);
    const int host = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(static_cast<std::uint16_t>(hostPort));
    if (joiner >= 0 && hostPort != 0 &&
        ::connect(host, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0)
      Relay(joiner, host, end);
    ::close(host);
    if (joiner >= 0) ::close(joiner);
  }

  void Relay(int joiner, int host, Clock::time_point end) {
    std::vector<char> heldBack;
    Clock::time_point firstFromHost{};
    bool holding = true;
    std::size_t passed = 0;
    char buffer[65536];
    while (Clock::now() < end) {
      pollfd fds[2] = {{joiner, POLLIN, 0}, {host, POLLIN, 0}};
      if (::poll(fds, 2, 50) < 0) return;
      if (fds[0].revents & (POLLIN | POLLHUP)) {
        const ssize_t n = ::read(joiner, buffer, sizeof buffer);
        if (n <= 0 || !SendAll(host, buffer, static_cast<std::size_t>(n))) return;
      }
      if (fds[1].revents & (POLLIN | POLLHUP)) {
        const ssize_t n = ::read(host, buffer, sizeof buffer);
        if (n <= 0) return;
        if (holding) {
          if (heldBack.empty()) firstFromHost = Clock::now();
          heldBack.insert(heldBack.end(), buffer, buffer + n);
        } else if (!SendAll(joiner, buffer, static_cast<std::size_t>(n))) {
          return;
        }
        passed += static_cast<std::size_t>(n);
        if (cutAfter_ != 0 && passed >= cutAfter_) {
          cut_ = true;
          return;
        }
      }
      if (holding && !heldBack.empty() && Clock::now() - firstFromHost >= hold_) {
        holding = false;
        held_ = true;
        if (!SendAll(joiner, heldBack.data(), heldBack.size())) return;
      }
    }
  }

  static bool SendAll(int to, const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t n = ::send(to, data, size, MSG_NOSIGNAL);
      if (n <= 0) return false;
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }

  fs::path hostErr_;
  std::chrono::milliseconds hold_;
  std::chrono::seconds limit_;
  std::size_t cutAfter_ = 0;
  int listener_ = -1;
  int port_ = 0;
  // Written by the relay thread, read by the test while the relay may still be running.
  std::atomic<bool> held_ = false;
  std::atomic<bool> cut_ = false;
  std::thread thread_;
};

// The host's first messages may reach the joiner in the same read as its hello, before
// the joiner has seen itself connected; they must be kept, or both machines wait for
// each other for ever.
TEST(SimulateOverTheNetwork, MessagesThatComeWithTheHelloAreKept) {
  TempDir dir;
  FurnishBoth(dir.path());
  Played p;
  bool held = false;
  {
    LateRelay relay(dir / "host" / "err", std::chrono::seconds(3), std::chrono::seconds(150));
    ASSERT_NE(relay.port(), 0);
    p = PlayBoth(dir.path(), "Jena --france idle", "Jena --prussia idle", relay.port(), 120);
    held = relay.held();
  }
  EXPECT_TRUE(held);
  ExpectOneGame(p);
}

// The connection is cut in the middle of the game: each machine prints its summary as
// far as the game got, writes its save, says why on its standard error and fails.
TEST(SimulateOverTheNetwork, ADroppedGameIsSummedUpAndSavedOnBothMachines) {
  TempDir dir;
  FurnishBoth(dir.path());
  Played p;
  bool cut = false;
  {
    LateRelay relay(dir / "host" / "err", std::chrono::milliseconds(0), std::chrono::seconds(150),
                    40000);
    ASSERT_NE(relay.port(), 0);
    p = PlayBoth(dir.path(), "Jena --france computer --save cut",
                 "Jena --prussia computer --save cut", relay.port(), 120);
    cut = relay.cut();
  }
  ASSERT_TRUE(cut);
  for (const auto& [where, out, err, rc] : {std::tuple{"host", p.hostOut, p.hostErr, p.hostRc},
                                            std::tuple{"join", p.joinOut, p.joinErr, p.joinRc}}) {
    SCOPED_TRACE(where);
    EXPECT_EQ(rc, "1\n") << err;
    EXPECT_EQ(Line(out, "stopped"), "with nothing left to run") << out;
    EXPECT_FALSE(Line(out, "sync").empty()) << out;
    EXPECT_FALSE(Line(out, "state").empty()) << out;
    EXPECT_TRUE(Line(out, "verdict").empty()) << out;
    EXPECT_NE(err.find("The other machine"), std::string::npos) << err;
    bool saved = false;
    for (const auto& entry : fs::directory_iterator(dir.path() / where))
      saved = saved || entry.path().stem() == "cut";
    EXPECT_TRUE(saved);
  }
}

// Each machine's save of a network game goes on over the network in its own role, and a
// save continued in the other role, or without the network, is refused plainly. The saves
// are a game played alone to its last days, marked as each machine of a network game
// would have saved it.
TEST(SimulateOverTheNetwork, EachMachinesSaveContinuesInItsOwnRole) {
  TempDir dir;
  FurnishBoth(dir.path());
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
        Refusal{"host", "--join 127.0.0.1:1 --code TEST-CODE",
                "saved by the machine that hosted the game"},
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
      {"--join 127.0.0.1:1", 2, "--join needs the host's --code"},
      {"--code AB-CD", 2, "--code goes with --host or --join"},
      {"--host 0 --code A!B", 2, "--code takes a join code"},
      // Nobody listens on port 1 of the loopback.
      {"--join 127.0.0.1:1 --code TEST-CODE", 1, "Could not reach the host"},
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
