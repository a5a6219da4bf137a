// The network messages as the dispatcher applies them to a live game: the introduction
// started over the network on both machines and opened as the session opens it, then the
// input's frames handed to one machine (the first byte chooses which: even the joining
// machine, odd the host) as its session hands them in. Whatever arrives, nothing breaks:
// after every message the three tables hold only what a loaded file could hold, and a
// message the dispatcher refuses or ignores leaves them exactly as they were.
#include <cstring>
#include <filesystem>
#include <memory>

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
  to.RouteBuf = from.RouteBuf;
  to.StepCount = from.StepCount;
  to.GridDepth = from.GridDepth;
  to.PathFound = from.PathFound;
  to.RoadOnly = from.RoadOnly;
  to.BlockingEnemy = from.BlockingEnemy;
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

bool SameTables(const SharedGame& a, const SharedGame& b) {
  return a.Game == b.Game && a.Map == b.Map && a.Connections == b.Connections;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Prepared prepared;
  static auto before = std::make_unique<SharedGame>();
  if (size == 0) return 0;
  const bool toHost = (data[0] & 1) != 0;
  const Campaign& from = toHost ? *prepared.host.c : *prepared.peer.c;

  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  static_cast<SharedGame&>(*c) = from;
  CopyLocal(from, *c);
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
    if (SameTables(*before, *c)) continue;
    const auto problems = LiveTableProblems(*c, 1);
    fuzz::Require(problems.empty(), "message " + std::to_string(seen.number) +
                                        " left a table unsound: " +
                                        (problems.empty() ? std::string() : problems.front()));
  }
  prepared.Drain();
  return 0;
}
