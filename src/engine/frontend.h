// What the rules ask of the screen, and of whoever shows the game.
//
// The engine never draws. Everything a rule wants the player to see, and every timer
// it wants run, goes through this interface: the Qt main window implements it with
// real windows and timers, the headless frontend (tools and tests) records it and runs
// the timers back to back. Each subsystem adds the few calls it needs here, so the list
// stays the exact surface between the rules and the user interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane {

// The main window's three repeating timers. A tick handler stops its own timer while
// it runs and starts it again when it wants another tick.
enum class Timer {
  Campaign,  // movement ticks
  Battle,    // the combat phase
  NetSync,   // the checksum wait of a network game
};
inline constexpr int kTimerCount = 3;

// The main window's buttons whose visibility or state the rules change.
enum class Button {
  FindArmy,
  FindCorps,
  FindDivision,
  FindCity,
  ListDepots,
  SetSpeed,
  LoadGame,
  SaveGame,
  VictoryReport,
  EndOrders,
  RequestOrders,
  ShowMapNames,
  OpenChat,
};
inline constexpr int kButtonCount = 13;

// The score sheet of the victory screen, every text already composed by the rules.
struct VictoryScreen {
  std::string VictoryText1;    // scenario end date
  std::string FrenchCasLbl;    // French losses
  std::string PrussianCasLbl;  // Prussian losses
  std::string VictoryText2;    // Elbe points
  std::string VictoryText3;
  std::string VictoryText4;       // French battle victories
  std::string VictoryText5;       // French divisions shattered
  std::string VictoryText6;       // Berlin points
  std::string VictoryText7;       // French town points
  std::string VictoryText8;       // Prussian town points
  std::string VictoryText12;      // Prussian battle victories
  std::string VictoryText13;      // Prussian divisions shattered
  std::string VictoryText19;      // the verdict
  std::int32_t VictoryGauge = 0;  // the balance, -250..250
};

// Battles: what the battle screen (main panel 6) shows, every text composed by the rules.
// The left column is the local player's side (BtlMySide), the right column the other.
struct BattleScreen {
  std::string SideLbl1;  // "France" or "Prussia"
  std::string SideLbl2;
  std::string LdrSide1Lbl;  // the battle commanders' names; empty when a side has none
  std::string LdrSide2Lbl;
  // Strength (index 0 left column, 1 right column) and the hits each side received.
  std::int32_t BtlInfStr[2] = {0, 0};
  std::int32_t BtlCavStr[2] = {0, 0};
  std::int32_t BtlArtyStr[2] = {0, 0};
  std::int32_t BtlInfLost[2] = {0, 0};
  std::int32_t BtlCavLost[2] = {0, 0};
  std::int32_t BtlArtyLost[2] = {0, 0};
  std::string BtlTypeLbl;              // the prevailing strategy
  std::vector<std::string> BtlMemo;    // header, modifier lines, one line per firing division
  bool SelectStrategyBtn = false;      // "Select Intensity"
  bool ResolveBattleRoundBtn = false;  // "Resolve Round"
  bool EndOfBattleBtn = false;         // "Continue"
  // The strategy panel: "Withdraw" and the Pinning/Hold button always, the other two
  // only when offered.
  bool AtkStrategyPanel = false;
  std::string StrategyPinningBtn = "Pinning Attack/ Hold";  // "Pinning" or "Hold" when shown
  bool StrategyPitchedBtn = false;                          // "Pitched/Attack"
  bool StrategyChargeBtn = false;                           // "Cavalry Charge"
};

// Battles: the cavalry battle panel (main panel 7); columns as on the battle screen.
struct CavalryBattleScreen {
  std::string Location;  // "At : x,y"
  std::string SideLbl1;  // "France" or "Prussia"
  std::string SideLbl2;
  std::int32_t Strength[2] = {0, 0};
  std::int32_t Hits[2] = {0, 0};  // hits received
  std::int32_t Quality[2] = {0, 0};
  std::int32_t Morale[2] = {0, 0};
  std::int32_t Fatigue[2] = {0, 0};
};

// What a message to the player is about, beside its words, so that whoever keeps a log
// of them (the window's dispatch log, a replay) can tell what each one concerns without
// reading the words.
struct MessageAbout {
  // The side whose own affair the message tells, which only that side's camp would hear
  // of: a corps foraged, draws supplies or has none, rests or takes in orders; a division
  // recovers wounded or takes supplies. 0 for news either camp may have: a town falls,
  // the weather, a battle, a phase.
  std::uint16_t AffairOf = 0;
  // The formations it names, 0 none.
  std::uint16_t Corps = 0;
  std::uint16_t Division = 0;
  friend bool operator==(const MessageAbout&, const MessageAbout&) = default;
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  // A modal message the player must acknowledge before the rules go on.
  virtual void MessageDialog(const std::string& text, const MessageAbout& about) = 0;
  // A message that shows for about two seconds and closes by itself.
  virtual void Announce(const std::string& text, const MessageAbout& about) = 0;
  // The same for news that concerns no formation in particular.
  void MessageDialog(const std::string& text) { MessageDialog(text, MessageAbout{}); }
  void Announce(const std::string& text) { Announce(text, MessageAbout{}); }

  // The top bar.
  virtual void SetPhaseCaption(const std::string& text) = 0;
  virtual void SetMessageCaption(const std::string& text) = 0;
  virtual void ShowTimeAndDate(const std::string& time, const std::string& date) = 0;
  virtual void SetProgress(int value) = 0;  // 0..768 over a movement phase

  virtual void SetButtonVisible(Button button, bool visible) = 0;
  virtual void SetButtonEnabled(Button button, bool enabled) = 0;
  // Closes the army, corps, division and information panels.
  virtual void HideCommandPanels() = 0;

  // The map view is drawn again from the game state.
  virtual void Repaint() = 0;
  // Lets pending window events (clicks, repaints, network messages) run; the rules call
  // it between the steps of long operations.
  virtual void ProcessPendingEvents() = 0;

  virtual void SetTimerInterval(Timer timer, unsigned milliseconds) = 0;
  virtual void StartTimer(Timer timer) = 0;
  virtual void StopTimer(Timer timer) = 0;

  // The reports viewer, shown modally over the player's waiting reports; it reads them
  // through the engine's viewer functions (command/reports.h).
  virtual void ViewReports() = 0;

  // The victory screen, shown modally.
  virtual void ShowVictory(const VictoryScreen& screen) = 0;

  // The game-parameter screen (speed, autosave, edge scrolling), shown modally; it
  // writes the player's choices into the campaign.
  virtual void ShowGameParameters() = 0;
  // Ends the program's main window (the game is over and the player is done).
  virtual void CloseMainWindow() = 0;

  // Battles.
  // Centres the map view on a hex (each battle of the combat phase is shown where it is).
  virtual void ScrollToHex(std::uint16_t x, std::uint16_t y) = 0;
  // Shows the battle screen (main panel 6, if not shown yet) exactly as `screen` says,
  // replacing what it showed; the rules call it again after every change. The screen's
  // buttons call back into the engine (combat/round.h): "Select Intensity"
  // SelectStrategyBtnClick, "Withdraw" StrategyWithdrawBtnClick, the Pinning/Hold button
  // StrategyPrepareBtnClick, "Pitched/Attack" StrategyPitchedBtnClick, "Cavalry Charge"
  // StrategyChargeBtnClick, "Resolve Round" ResolveBattleRoundBtnClick, "Continue"
  // EndOfBattleBtnClick. Between clicks the window stays idle (the battle waits).
  virtual void ShowBattleScreen(const BattleScreen& screen) = 0;
  // Shows the cavalry battle panel (main panel 7) with its "OK" button, which calls
  // CavBtlExitBtnClick (combat/cavalry.h); the combat phase waits for it.
  virtual void ShowCavalryBattle(const CavalryBattleScreen& panel) = 0;
  // Back to the main panel (0): the battle screen and the cavalry panel are hidden.
  virtual void CloseBattlePanels() = 0;
  // Waits about `milliseconds` while the map and panels repaint, then lets pending window
  // events run (each firing division is shown for a moment).
  virtual void BattlePause(unsigned milliseconds) = 0;

  // Network play. A frontend with no chat window may leave these as they are.
  // Adds one line to the chat log (received lines, arrivals and departures).
  virtual void AddChatLine(const std::string& line) { (void)line; }
  // Brings the chat window forward (a chat line arrived).
  virtual void ShowChat() {}

  // What the screen keeps beside a saved game and its autosave: the dispatch log the
  // player has read so far, as text. Empty (and no companion file) for a frontend that
  // keeps none.
  virtual std::string DispatchLogText() const { return {}; }
};

}  // namespace korvane
