// The network messages as the dispatcher applies them to a live game: the introduction
// started over the network on both machines and opened as the session opens it, then the
// input's frames handed to one machine (the first byte chooses which: even the joining
// machine, odd the host) as its session hands them in. Whatever arrives, nothing breaks:
// after every message the three tables hold only what a loaded file could hold, and a
// message the dispatcher refuses or ignores leaves them exactly as they were.
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "files/byte_layout.h"
#include "files/live_checks.h"
#include "flow/net_play.h"
#include "flow/startup.h"
#include "fuzz_support.h"
#include "net/memory_link.h"
#include "net/wire.h"

using namespace korvane;

namespace {

// Everything of the machine's own state but the computer's history, which a game between
// two players has none of, and the link, which each copy gets anew.
void CopyLocal(const LocalState& from, LocalState& to) {
  to.RandSeed = from.RandSeed;
  to.PlayerSide = from.PlayerSide;
  to.EnemySide = from.EnemySide;
  to.IsHost = from.IsHost;
  to.MapMode = from.MapMode;
  to.MovePulse = from.MovePulse;
  to.OrdersRequested = from.OrdersRequested;
  to.Deploying = from.Deploying;
  to.PlacingCorps = from.PlacingCorps;
  to.CurArmy = from.CurArmy;
  to.CurCrp = from.CurCrp;
  to.CurDvn = from.CurDvn;
  to.CurCity = from.CurCity;
  to.ArmySelected = from.ArmySelected;
  to.CorpsSelected = from.CorpsSelected;
  to.DvnSelected = from.DvnSelected;
  to.PickMode = from.PickMode;
  to.ShowRoute = from.ShowRoute;
  to.PlannedRoute = from.PlannedRoute;
  to.ClickX = from.ClickX;
  to.ClickY = from.ClickY;
  to.ViewX = from.ViewX;
  to.ViewY = from.ViewY;
  to.ViewCols = from.ViewCols;
  to.ViewRows = from.ViewRows;
  to.ShowHexGrid = from.ShowHexGrid;
  to.ShowMapNames = from.ShowMapNames;
  to.ShowMarchRoute = from.ShowMarchRoute;
  to.ShowDivisions = from.ShowDivisions;
  to.AutoSave = from.AutoSave;
  to.AutoScroll = from.AutoScroll;
  to.CurBattle = from.CurBattle;
  to.BattleList = from.BattleList;
  to.BtlMySide = from.BtlMySide;
  to.BtlEnemySide = from.BtlEnemySide;
  to.BtlScreen = from.BtlScreen;
  to.CheckSumOK = from.CheckSumOK;
  to.PeerInbox = from.PeerInbox;
  to.RulesRunning = from.RulesRunning;
  to.PeerPresent = from.PeerPresent;
  to.NoticeX = from.NoticeX;
  to.NoticeY = from.NoticeY;
  to.GameEndAgreed = from.GameEndAgreed;
  to.TimeText = from.TimeText;
  to.DateText = from.DateText;
  to.ConcludeText = from.ConcludeText;
  to.ScenarioFile = from.ScenarioFile;
  to.CurX = from.CurX;
  to.CurY = from.CurY;
  to.GridDepth = from.GridDepth;
  to.RoadOnly = from.RoadOnly;
  to.FirstStep = from.FirstStep;
  to.NewMsgr = from.NewMsgr;
  to.AIMsgr = from.AIMsgr;
  to.TownOrderKind = from.TownOrderKind;
  to.FindList = from.FindList;
  to.DepotList = from.DepotList;
  to.SupplyCityList = from.SupplyCityList;
  to.SupplyCorpsList = from.SupplyCorpsList;
  to.SaveDir = from.SaveDir;
  to.HistoryDir = from.HistoryDir;
  to.DataDirs = from.DataDirs;
}

struct Machine {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
};

// Both machines as they stand once the session opened the game: the host has sent the
// parameters and the first turn, and the joining machine has applied them. Started once;
// every input plays on copies.
struct Prepared {
  Machine host;
  Machine peer;
  MemorySession session;

  Prepared() {
    for (auto [m, side] : {std::pair{&host, kNetworkFrance}, std::pair{&peer, kNetworkPrussia}}) {
      m->c->DataDirs = {KORVANE_DATA_DIR};
      StartChoices choices;
      choices.SideChoice = side;
      const Status s = StartGame(*m->c, choices);
      fuzz::Require(s.ok(), "the introduction does not start: " + s.message());
      m->c->AutoSave = false;
    }
    for (const Machine* m : {&host, &peer})
      for (const auto& ai : m->c->AI)
        fuzz::Require(ai == nullptr, "a game between two players with a computer's history");
    session.Join(*host.c, *peer.c);
    PeerJoined(*peer.c);
    PeerJoined(*host.c);
    while (auto m = session.second().Receive()) QueuePeerMessage(*peer.c, *m);
    ApplyPeerMessages(*peer.c);
    fuzz::Require(LiveTableProblems(*peer.c, 1).empty() && LiveTableProblems(*host.c, 1).empty(),
                  "the opened game is not sound");
    Drain();
  }

  // What the machine under test sends goes nowhere: the other machine is the input.
  void Drain() {
    session.first().ForgetSent();
    session.second().ForgetSent();
    while (session.first().Receive()) {
    }
    while (session.second().Receive()) {
    }
  }
};

// Equal bytes are equal values; the member-wise comparison is the slow path for the
// tables a message did change (or whose padding differs).
template <class T>
bool Same(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0 || a == b;
}

bool SameTables(const SharedGame& a, const SharedGame& b) {
  return Same(a.Game, b.Game) && Same(a.Map, b.Map) && Same(a.Connections, b.Connections);
}

// Whether `a` may differ from `b`: equal bytes are certainly the same values, and the
// check below only costs a little more where padding differs.
template <class T>
bool MayDiffer(const T& a, const T& b) {
  if constexpr (std::is_trivially_copyable_v<T>)
    return std::memcmp(&a, &b, sizeof(T)) != 0;
  else
    return !(a == b);
}

// The load checks judge every stored value on its own (a range, a Boolean, a string's
// length), so a sound game stays sound exactly when every value a message changed passes
// them. Checking only what changed keeps the whole tables from being re-read after each
// of the many messages that move one unit, which would take nearly all the target's time.
template <class T>
void CheckChanged(const T& before, const T& after, std::string& path, const Range* range,
                  ProblemList& out) {
  if constexpr (IsArr<T>::value) {
    if constexpr (!StoredScalar<typename T::value_type>) {
      const std::size_t keep = path.size();
      for (int i = T::kLow; i <= T::kHigh; ++i) {
        if (!MayDiffer(before[i], after[i])) continue;
        path += '[';
        path += std::to_string(i);
        path += ']';
        CheckChanged(before[i], after[i], path, range, out);
        path.resize(keep);
      }
      return;
    }
  } else if constexpr (!StoredScalar<T> && !IsShortString<T>::value) {
    // A record: its fields side by side, each with the range its field list gives it.
    std::array<const void*, 256> old{};
    std::size_t n = 0;
    Fields(before, [&](const char*, const auto& member, std::size_t, auto...) {
      fuzz::Require(n < old.size(), "a record of more fields than this check holds");
      old[n++] = &member;
    });
    std::size_t k = 0;
    Fields(after, [&](const char* name, const auto& member, std::size_t, auto... extra) {
      using M = std::remove_cvref_t<decltype(member)>;
      const M& was = *static_cast<const M*>(old[k++]);
      if (!MayDiffer(was, member)) return;
      const std::optional<Range> legal = RangeOf(extra...);
      const std::size_t keep = path.size();
      if (!path.empty()) path += '.';
      path += name;
      CheckChanged(was, member, path, legal ? &*legal : nullptr, out);
      path.resize(keep);
    });
    return;
  }
  Bytes bytes(StoredSize<T>());
  WriteStored(MutableByteView(bytes), 0, after);
  detail::CheckPlan plan;
  detail::PlanStoredValue<T>(0, path, range, plan);
  detail::RunCheckPlan(plan, ByteView(bytes), "", out);
}

// The first problem of the values that changed, empty when there is none.
std::string ChangedProblem(const SharedGame& before, const SharedGame& after) {
  ProblemList problems;
  problems.limit = 1;
  std::string path;
  if (MayDiffer(before.Game, after.Game))
    CheckChanged(before.Game, after.Game, path, nullptr, problems);
  path = "Map";
  if (MayDiffer(before.Map, after.Map))
    CheckChanged(before.Map, after.Map, path, nullptr, problems);
  path = "Connections";
  if (MayDiffer(before.Connections, after.Connections))
    CheckChanged(before.Connections, after.Connections, path, nullptr, problems);
  if (problems.empty()) return {};
  return problems.items.front().where + " " + problems.items.front().what;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Prepared prepared;
  static const auto before = std::make_unique<SharedGame>();
  // One campaign for every input, set back to the prepared one at the start of each.
  static HeadlessFrontend ui;
  static const auto c = std::make_unique<Campaign>(ui);
  if (size == 0) return 0;
  const bool toHost = (data[0] & 1) != 0;
  const Campaign& from = toHost ? *prepared.host.c : *prepared.peer.c;

  ui = HeadlessFrontend();
  static_cast<SharedGame&>(*c) = from;
  CopyLocal(from, *c);
  for (auto& ai : c->AI) ai.reset();
  c->Net = toHost ? &prepared.session.first() : &prepared.session.second();

  FrameReader reader;
  reader.Append(fuzz::View(data + 1, size - 1));
  while (std::optional<Bytes> message = reader.Next()) {
    *before = *c;
    const Inspection seen = InspectMessage(ByteView(*message));
    QueuePeerMessage(*c, ByteView(*message));
    const PeerDelivery delivery = ApplyPeerMessages(*c);
    fuzz::Require(delivery.applied == 1 && delivery.waiting == 0 && c->PeerInbox.empty(),
                  "a message was not applied at once");
    if (seen.verdict != Verdict::kAccept) {
      fuzz::Require(delivery.refused.has_value() == (seen.verdict != Verdict::kUnknown),
                    "the dispatcher and the inspection disagree");
      fuzz::Require(SameTables(*before, *c), "a refused message changed the game");
      continue;
    }
    if (delivery.refused) {
      fuzz::RequireOneLine(delivery.refused->problem);
      fuzz::Require(SameTables(*before, *c), "a refused message changed the game");
      continue;
    }
    const std::string problem = ChangedProblem(*before, *c);
    fuzz::Require(problem.empty(),
                  "message " + std::to_string(seen.number) + " left a table unsound: " + problem);
#ifdef KORVANE_FUZZ_REPLAY
    // The replay has the time to show that the shortcut judges as the whole check does.
    fuzz::Require(LiveTableProblems(*c, 1).empty(), "a problem outside what changed");
#endif
  }
  prepared.Drain();
  return 0;
}
