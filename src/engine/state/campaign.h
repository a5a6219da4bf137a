// The campaign context: everything one running game owns.
//
// The rules read and write the game through this one object, passed first to every
// rule. Keeping the game record, map, connections, program-wide variables, random seed
// and history here (and nowhere global) lets two games live in one process, such as a
// host and its peer in a network test, and lets a test build exactly the state it needs.
//
// It comes in two parts. `SharedGame` is what two machines playing one game must keep
// equal, field for field: what is saved, checksummed and sent. `LocalState` is this
// machine's own: which side it plays, what its player looks at and has selected, the
// lists its dialogs show, the rules' scratch space, its computer opponent's history and
// the folders it reads and writes.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend.h"
#include "network_link.h"
#include "state/battle_record.h"
#include "state/division_grid.h"
#include "state/history_record.h"
#include "state/map_records.h"
#include "state/records.h"
#include "state/search_grid.h"
#include "state/sighting_memo.h"
#include "state/table.h"

namespace korvane {

// One thing the other machine of a network game did, as its session reported it.
struct PeerEvent {
  enum class Kind {
    kMessage,  // a whole message
    kJoined,   // it joined the session
    kLeft,     // it is gone; `text` says why
    kClosed,   // the session is over
  };
  Kind kind = Kind::kMessage;
  std::vector<std::uint8_t> message;
  std::string text;
};

// The steps of the synchronisation round on one machine. The authoritative machine (A,
// whose orders phase just ended) and the other (B) each walk their own half.
enum class RoundStep : std::uint8_t {
  kNone,            // no round: an orders phase, play, or waiting for the other player
  kSumsAwaited,     // A has sent 94 and waits for B's word that its sums are ready (90)
  kSumsComing,      // A has asked for the sums (89) and compares them until the header's
  kReadyAwaited,    // A has sent the header (50) and waits for B to take it (88)
  kConfirmAwaited,  // A has handed the turn to nobody (87 with 0) and waits for 91
  kAskAwaited,      // B has its sums ready (90) and waits to be asked for them (89)
  kRecordsComing,   // B has sent its sums and takes records until the header (50)
  kTurnAwaited,     // B has taken the header (88) and waits for the turn (87)
};

class SidePlanner;

// What the next left click on the map picks for the order being prepared.
enum class PickMode : Word {
  None,
  Objective,    // where the corps or division is to march
  RetreatTown,  // the town a corps falls back on
};

class ReplayRecorder;

// What two machines playing one game keep equal: the three blocks that make up a
// scenario or a saved game.
struct SharedGame {
  TGame Game;
  TMap Map;
  TConnections Connections;
};

// This machine's side of the game.
struct LocalState {
  // The computer opponent's history, one record for each side the computer commands, so
  // that in a game of the computer against itself each side learns on its own; empty for
  // a side a person plays or when none is loaded.
  Table<std::unique_ptr<TAI>, kSides> AI;
  // Who plans each computer side's day instead of the Classic rules (ai/side_planner.h);
  // null: the Classic rules. Owned by whoever set the game up.
  Table<SidePlanner*, kSides> Planners{};

  // The generator's seed: 0 when the program starts, never reseeded by the game. Only
  // the machine that runs the phases draws for the shared game.
  std::uint32_t RandSeed = 0;

  // Sides.
  Word PlayerSide = 0;
  Word EnemySide = 0;
  bool IsHost = false;

  // Phase and selection.
  Word MapMode = 0;  // what the map is doing: one of the kMap... codes of state/codes.h
  Word MovePulse = 0;
  bool OrdersRequested = false;
  bool Deploying = false;
  bool PlacingCorps = false;
  Word CurArmy = 0;
  Word CurCrp = 0;
  Word CurDvn = 0;
  Word CurCity = 0;
  bool ArmySelected = false;
  bool CorpsSelected = false;
  bool DvnSelected = false;
  korvane::PickMode PickMode = korvane::PickMode::None;
  bool ShowRoute = false;
  // What the map draws from the selected corps or division while ShowRoute is set: the
  // unit's own route when it is selected, the way traced to an objective just picked.
  Table<Byte, 20> PlannedRoute;
  Word ClickX = 0;
  Word ClickY = 0;

  // The map view.
  Word ViewX = 5;
  Word ViewY = 19;
  Word ViewCols = 12;
  Word ViewRows = 6;
  bool ShowHexGrid = false;
  bool ShowMapNames = false;
  bool ShowMarchRoute = false;
  bool ShowDivisions = true;
  bool AutoSave = true;
  bool AutoScroll = true;

  // Combat.
  Word CurBattle = 0;
  TBattleTable BattleList;
  Word BtlMySide = 0;      // the side in the battle screen's left column
  Word BtlEnemySide = 0;   // the other side
  BattleScreen BtlScreen;  // what the battle screen shows

  // Network play: the peer's checksums for that side matched.
  Table<bool, kSides> CheckSumOK;
  // The connection to the other machine; none in a game for one player. Owned by whoever
  // set up the session, which outlives the game it carries.
  NetworkLink* Net = nullptr;
  // What the other machine said and did, not yet applied, oldest first: the one place
  // its messages wait. They are applied between the handlers of the rules, never inside
  // one (flow/net_play.h).
  std::deque<PeerEvent> PeerInbox;
  // How many handlers of the rules are running (nested ones count); while any is, the
  // other machine's messages wait in PeerInbox.
  int RulesRunning = 0;
  // Where this machine stands in the synchronisation round (net/round.h).
  RoundStep Round = RoundStep::kNone;
  // Messages this machine refused since the other machine joined: from the wrong
  // machine or at the wrong time (the round's strays count apart, in RoundStrays).
  int PeerRefusals = 0;
  int RoundStrays = 0;
  // What the last refused message was, for the player and the other machine.
  std::string LastRefusal;
  // The check at the end of each round that both machines hold one game (net/sync.h):
  // B's digest as it told A, whether this round is being run again to mend a difference,
  // what the mending found, record by record, and the rounds finished here.
  std::uint64_t PeerDigest = 0;
  bool PeerDigestKnown = false;
  bool Repairing = false;
  int Repairs = 0;
  std::vector<std::string> DesyncFindings;
  int RoundsFinished = 0;
  // On the joining machine: the host has handed out the first orders turn since this
  // machine joined, and the game's parameters may no longer change.
  bool GameOpened = false;
  // The other machine is in the session.
  bool PeerPresent = false;
  // On the host: a player has joined this game before, so the next one to join comes
  // back to a game in progress.
  bool PeerWasHere = false;
  // On the host: the round that brings a returning player this game while France gives
  // orders or the movement phase runs, and the turn it hands back (France's, or nobody's).
  // Until it is over the movement phase holds still and France's orders stay open.
  bool RejoinRound = false;
  Word RejoinTurn = 0;
  // The hex of the battle the host announced, until it says the battle is over.
  Word NoticeX = 0;
  Word NoticeY = 0;
  // The round that closes a finished game is over on this machine: both hold the final
  // state and the verdict has been shown.
  bool GameEndAgreed = false;

  // Texts of the calendar.
  std::string TimeText;
  std::string DateText;
  std::string ConcludeText;

  // Base name of the scenario chosen at start-up: "Jena", "1806" or "Vellma".
  std::string ScenarioFile;

  // The hex cursor moved by Mover.
  Word CurX = 0;
  Word CurY = 0;
  // The scratch of route tracing, reused from trace to trace; a route itself comes back
  // from its tracer as a value (movement/route.h). Traces under way (they do not nest)
  // and whether the present one keeps to road exits.
  Word GridDepth = 0;
  bool RoadOnly = false;
  Word FirstStep = 0;  // the direction a retreating division last stepped, 0 none
  // The search grid every tracer works on; kept here so that no trace allocates.
  SearchGrid NodeGrid;
  // The levels of the search on NodeGrid, empty between traces.
  SearchLevels NodeLevels;
  // The step costs of the map, kept from trace to trace while the map stays the same.
  StepTable NodeSteps;
  // How the present trace sets the grid's hexes up, and which it has set up.
  TraceSetUp NodeSetUp;
  // Where the active divisions stand, filled and emptied again within one sighting.
  DivisionGrid HexDivisions;
  // What the last sighting saw.
  SightingMemo LastSighting;

  // The replay this game is being recorded into, if any (replay/recorder.h); owned by
  // whoever started the recording.
  ReplayRecorder* Replay = nullptr;

  // Messenger slots taken for the player's and the computer's orders.
  Word NewMsgr = 0;
  Word AIMsgr = 0;
  // The town order a click in the town dialog sends (a messenger's Other code: 0 a new
  // communication centre, 1 a new hospital, 4 burn the depot).
  Word TownOrderKind = 0;

  // Contents of the find, depot and supply dialogs' lists.
  std::vector<Word> FindList;
  std::vector<Word> DepotList;
  std::vector<Word> SupplyCityList;
  std::vector<Word> SupplyCorpsList;

  // The folders this game reads and writes, all given by the caller; the engine never
  // falls back on the process's working directory, so two games in one process keep
  // their files apart. Empty means none: no autosave is written, the history is kept
  // for this game only, no scenario is found.
  //
  // Where the autosave is written.
  std::filesystem::path SaveDir;
  // Why the last autosave failed, as the player was told; empty after one that worked.
  std::string AutoSaveProblem;
  // Where the computer opponent's history files are written; they are read from here
  // first and then from DataDirs.
  std::filesystem::path HistoryDir;
  // What the last LoadAI found wrong with each side's history file ([1] France, [2]
  // Prussia; empty when it was read whole or there was none yet), for the caller to say.
  // A file that is there but is no history is played as an empty history and never
  // written over: HistoryKeptOff stops SaveAI from replacing it.
  std::array<std::string, 3> HistoryNotes;
  std::array<bool, 3> HistoryKeptOff{};
  // The first failure to write the history in this run, as said to the player; empty
  // while every write succeeded. The tool reports it at the end of a headless game.
  std::string HistorySaveProblem;
  // Folders searched, in order, for scenario files and "cnxn.ACX".
  std::vector<std::filesystem::path> DataDirs;
  // True when every later load searches DataDirs too (the windowed game, whose data
  // folders are always the same): a save then leaves out a connection table equal to the
  // one found there. The tool's saves keep theirs, so a save's folder stands on its own.
  bool ConnectionsFromDataDirs = false;
};

struct Campaign : SharedGame, LocalState {
  explicit Campaign(Frontend& frontend) : UI(frontend) {}
  Campaign(const Campaign&) = delete;
  Campaign& operator=(const Campaign&) = delete;

  Frontend& UI;
};

// Marks a handler of the rules as running for as long as it lives.
class RuleScope {
 public:
  explicit RuleScope(LocalState& state) : state_(state) { ++state_.RulesRunning; }
  ~RuleScope() { --state_.RulesRunning; }
  RuleScope(const RuleScope&) = delete;
  RuleScope& operator=(const RuleScope&) = delete;

 private:
  LocalState& state_;
};

}  // namespace korvane
