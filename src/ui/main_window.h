// The main window: top bar, map view, tool column, overview map and the bottom panel
// area, and the screen side of everything the rules ask for (frontend.h).
//
// The window owns the campaign. Button slots and timer callbacks call the engine's
// driver and interaction functions; the engine calls back through the Frontend methods.
//
// In a network game the window also owns the session to the other machine. What the
// session reports is taken only while no handler of the rules is running (not even one
// that lets pending events run inside it): a message may open a phase, and a phase must
// begin between two handlers, never inside one. Until then it waits in the session, which
// stops reading when too much waits, so a fast peer costs bounded memory.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "staff/staff.h"
#include "frontend.h"
#include "session/session_events.h"
#include "state/geometry.h"
#include "replay/recorder.h"
#include "session/session_search.h"
#include "session/tcp_session.h"
#include "ui/artwork.h"
#include "ui/battle_panels.h"
#include "ui/dispatches.h"
#include "ui/map_overlays.h"
#include "ui/map_painter.h"
#include "ui/session_dialog.h"

class QLabel;
class QPainter;
class QProgressBar;
class QToolButton;
class QFrame;
class QSettings;

class QMessageBox;

namespace korvane::ui {
class BattleScreenPanel;
class BriefingWindow;
class ArmyTableWindow;
class ChatWindow;
class HelpWindow;
class CavalryBattlePanel;
class CommandPanels;
}  // namespace korvane::ui

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

// A widget that shows one picture and reports the mouse over it.
// The picture may be drawn larger or smaller than its pixels (the map's zoom); the
// mouse is reported in the picture's own pixels.
class PictureBox : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(PictureBox)

 public:
  explicit PictureBox(QWidget* parent);
  void SetImage(const QImage* image) { image_ = image; }
  void SetScale(double scale) { scale_ = scale; }
  double scale() const { return scale_; }
  std::function<void(Qt::MouseButton, QPoint)> onPress;
  std::function<void(QPoint)> onMove;
  std::function<void(int steps)> onWheel;
  std::function<QString(QPoint)> onToolTip;
  // Drawn over the picture, in the picture's own pixels.
  std::function<void(QPainter&)> onOverlay;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QPoint ToPicture(QPointF at) const;
  const QImage* image_ = nullptr;
  double scale_ = 1.0;
};

// The map's zoom steps, in percent.
inline constexpr int kZoomSteps[] = {50, 75, 100, 150, 200};

// Where the game's files are: scenario folders to read from and the folder it writes to.
struct DataLocations {
  std::vector<std::filesystem::path> dataDirs;
  std::filesystem::path writeDir;
};
// The working directory first, then the shipped data's folders (files/data_folders.h);
// written games go to the player's own data folder.
DataLocations FindDataLocations();

// The buttons the tool column has beyond the fifteen of the game's own column.
enum class ExtraTool { DispatchLog, Orders, ArmyTable, Overlays, ZoomIn, ZoomOut, Help };
inline constexpr int kExtraToolCount = 7;

class MainWindow : public QWidget, public Frontend {
  Q_DECLARE_TR_FUNCTIONS(MainWindow)

 public:
  // Where the settings are kept; empty for the player's own settings file. Tests point it
  // at a scratch file.
  static QString settingsFile;

  explicit MainWindow(const DataLocations& where, QWidget* parent = nullptr);
  ~MainWindow() override;

  Campaign& campaign() { return *c_; }
  // The map view's picture; its pixel ratio makes it viewSize() in view pixels.
  const QImage& mapView() const { return background_; }
  QSize viewSize() const;
  PictureBox* mapBox() const { return map_; }
  PictureBox* jumpBox() const { return jump_; }
  QToolButton* tool(Tool t) const { return tools_[static_cast<std::size_t>(t)]; }
  QLabel* locationLabel() const { return location_; }
  QLabel* terrainLabel() const { return terrain_; }
  QLabel* phaseLabel() const { return phase_; }
  bool hotSpotsOn() const { return hotSpotsOn_; }
  QToolButton* extraTool(ExtraTool t) const { return extraTools_[static_cast<std::size_t>(t)]; }
  QLabel* messageLabel() const { return message_; }

  // The dispatch log and the orders in transit.
  const DispatchLog& dispatchLog() const { return log_; }
  DispatchLogWindow* OpenDispatchLog();
  OrdersWindow* OpenOrdersWindow();
  void OpenHelp();
  // The present scenario's briefing, beside the map.
  BriefingWindow* OpenBriefing();
  // The map's overlays (remembered); the tool column's button offers them in a menu.
  const MapOverlays& overlays() const { return overlays_; }
  void SetOverlays(MapOverlays on);
  void OpenOverlayMenu();
  // Every corps and division of the player's side, beside the map.
  ArmyTableWindow* OpenArmyTable();
  // Selects one of the player's formations as a click on its counter would, with its
  // counter on top of its hex, its panel open and the view on it.
  void SelectFormation(Byte kind, Word index);
  // Announcements and messages that only inform go to the log without a box.
  bool logOnly() const { return logOnly_; }
  void SetLogOnly(bool on);
  // The player's own messengers drawn on the map.
  void SetShowMessengers(bool on);
  const SendTimes& sendTimes() const { return sendTimes_; }

  // The map's zoom in percent (one of kZoomSteps) and the view's size in hexes follows
  // the window.
  int zoom() const { return zoom_; }
  void SetZoom(int percent);
  void StepZoom(int steps);
  // The text of the tooltip over point `at` of the map view (in the view's pixels).
  QString MapToolTip(QPoint at) const;
  // Centres the view on a hex as far as the map allows.
  void CentreOn(Word X, Word Y);
  // First-day hints: shown once per new game unless switched off.
  bool hintsOn() const { return hintsOn_; }
  // The window was maximised when the player last left the game.
  bool startMaximized() const { return startMaximized_; }
  // Why the map pictures could not be loaded (which one, where it was looked for);
  // empty when both were. The game does not start without them.
  const QString& pictureProblem() const { return pictureProblem_; }
  // A copy of a picture that was passed over for a sound one further on; said once.
  const QString& pictureNote() const { return pictureNote_; }
  // Shows the start screen until a game is set up; false when the player quit there, or
  // after telling the player that a map picture is missing or damaged.
  bool SetUp();
  // Creation's last steps and the first display; call once SetUp succeeded.
  void StartPlaying();
  // Who commands the computer's side in the next game set up here, remembered in the
  // settings (outside the game record, so a saved game resumes with this choice too).
  staff::Difficulty opponent() const { return opponent_; }
  void SetOpponent(staff::Difficulty d);

  // The session dialog of a network game that set-up has chosen or loaded (the role comes
  // from IsHost); false when the player left it without a session, and the game must not
  // start.
  bool RunSessionDialog();
  // Where the session dialog listens and searches, and the session's heartbeat; tests
  // keep both on the loopback and short.
  SessionPlaces sessionPlaces;
  SessionSettings sessionSettings;
  // The session to the other machine; none in a game for one player.
  TcpSession* session() const { return session_.get(); }
  // What answers searches for the hosted game; none on the joining machine.
  SearchAnswerer* answerer() const { return answerer_.get(); }
  ChatWindow* chatWindow() const { return chat_; }

  // Offered at the end of the game when set: plays the finished campaign back.
  std::function<void()> replayCampaign;
  // The campaign is over and its verdict told.
  bool gameEnded() const { return gameEnded_; }
  // What the player may do once the campaign is over (the victory report's button offers
  // it again); and going back to the start screen for a new game.
  void OfferEndChoices();
  void StartNewGame();

  // Pauses of the scrolling animation, in milliseconds per step; tests set 0.
  int scrollPause = 50;
  // Replace the file dialogs in tests; both return an empty string on cancel.
  std::function<QString(QWidget*)> openFile;
  std::function<QString(QWidget*)> saveFile;

  void TurnOffHotSpots();
  void TurnOnHotSpots();
  void PaintNow();

  // Frontend.
  using Frontend::Announce;
  using Frontend::MessageDialog;
  void MessageDialog(const std::string& text, const MessageAbout& about) override;
  void Announce(const std::string& text, const MessageAbout& about) override;
  void SetPhaseCaption(const std::string& text) override;
  void SetMessageCaption(const std::string& text) override;
  void ShowTimeAndDate(const std::string& time, const std::string& date) override;
  void SetProgress(int value) override;
  void SetButtonVisible(Button button, bool visible) override;
  void SetButtonEnabled(Button button, bool enabled) override;
  void HideCommandPanels() override;
  void Repaint() override;
  void ProcessPendingEvents() override;
  void SetTimerInterval(Timer timer, unsigned milliseconds) override;
  void StartTimer(Timer timer) override;
  void StopTimer(Timer timer) override;
  void ViewReports() override;
  void ShowVictory(const VictoryScreen& screen) override;
  void ShowGameParameters() override;
  void CloseMainWindow() override;
  void ScrollToHex(std::uint16_t X, std::uint16_t Y) override;
  void ShowBattleScreen(const BattleScreen& screen) override;
  void ShowCavalryBattle(const CavalryBattleScreen& panel) override;
  void CloseBattlePanels() override;
  void BattlePause(unsigned milliseconds) override;
  void AddChatLine(const std::string& line) override;
  void ShowChat() override;
  std::string DispatchLogText() const override;

  // Milliseconds each battle pause lasts at most; tests set 0.
  unsigned battlePauseLimit = 10000;
  // How long a battle's result stays on the screen when only results are shown.
  int resultGlance = 1200;
  BattleDisplay battleDisplay() const { return battleDisplay_; }
  void SetBattleDisplay(BattleDisplay d);
  bool battleOnShow() const;
  bool timerRunning(Timer t) const { return timers_[static_cast<std::size_t>(t)].isActive(); }
  BattleScreenPanel* battlePanel() const { return battlePanel_; }
  CavalryBattlePanel* cavalryPanel() const { return cavalryPanel_; }
  CommandPanels* commandPanels() const { return panels_; }

  // One look at the mouse by the edge scrolling (every 250 ms while the hot spots are on).
  void PollHotSpots();

  // The find buttons: kind 5 army, 3 corps, 1 division, 0 town.
  void FindFormation(Word kind);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 public:
  // Replays. Every game played here is recorded into `replayFolder` unless the setting
  // "replay/record" is off. The viewer opens `file` (a file dialog asks when it is empty)
  // and returns the saved game "Play on from here" wrote, or an empty path.
  std::filesystem::path replayFolder;
  const ReplayRecorder* recorder() const { return replay_.get(); }
  std::filesystem::path WatchReplay(QWidget* parent, std::filesystem::path file = {});
  // Asks for a replay file; tests replace it.
  std::function<QString(QWidget*)> openReplayFile;

 private:
  void StartRecording();
  void StopRecording();
  void BuildTopBar();
  void BuildToolColumn();
  void OnTool(Tool t);
  void MapMouseDown(Qt::MouseButton button, QPoint at);
  void MapMouseMove(QPoint at);
  // The edge band of the map under the mouse (a ScrollEdge), or -1.
  int EdgeUnderMouse() const;
  Hex MiddleHex() const;
  void EdgeScroll(int edge);
  void ShowPanel(int kind);
  // One of the town dialogs (hospital, depot burning, line of communication, depot list).
  void TownOrderDialog(void (*open)(QWidget*, const QImage&, Campaign&));
  void LoadGameBtnClick();
  void SaveGameBtnClick();
  void AskToQuit();
  QToolButton* ToolOf(Button b) const;
  void LayOut();
  void FitViewToWindow();
  QString Now() const;
  // Writes a message to the log, unless it tells an affair the player's headquarters
  // would not hear of; false when the same line was already written for this moment.
  bool Log(const std::string& text, const MessageAbout& about = {});
  QString Reworded(const std::string& text) const;
  void RefreshSideWindows();
  void AfterReview(Word choice);
  void ShowFirstDayHints();
  void LogTheEnd(const VictoryScreen& screen);
  void RestoreLog(const std::filesystem::path& save);
  void TakeSessionNews();
  void OfferReconnect(const std::string& why);
  void SaveSettings();
  std::unique_ptr<QSettings> Settings() const;
  QFrame* topBar_ = nullptr;
  QFrame* toolColumn_ = nullptr;
  std::array<QToolButton*, kExtraToolCount> extraTools_{};
  DispatchLog log_;
  DispatchLogWindow* logWindow_ = nullptr;
  OrdersWindow* ordersWindow_ = nullptr;
  HelpWindow* helpWindow_ = nullptr;
  BriefingWindow* briefingWindow_ = nullptr;
  ArmyTableWindow* armyTable_ = nullptr;
  QElapsedTimer armyTableFresh_;
  SendTimes sendTimes_;
  bool logOnly_ = false;
  bool hintsOn_ = true;
  bool startMaximized_ = false;
  int zoom_ = 100;
  // The moment the top bar shows, as the log files it.
  QString shownWhen_;
  BattleDisplay battleDisplay_ = BattleDisplay::RoundByRound;
  MapOverlays overlays_;

  Artwork art_;
  MapPainter painter_;
  std::unique_ptr<Campaign> c_;
  // Declared after the campaign it records, so that it goes first.
  std::unique_ptr<ReplayRecorder> replay_;
  QImage mapPicture_;
  std::filesystem::path savesFolder_;
  QImage background_;
  QImage jumpPicture_;
  QString pictureProblem_;
  QString pictureNote_;
  PictureBox* map_ = nullptr;
  PictureBox* jump_ = nullptr;
  QFrame* bottomPanel_ = nullptr;
  QLabel* phase_ = nullptr;
  QLabel* time_ = nullptr;
  QLabel* date_ = nullptr;
  QLabel* terrain_ = nullptr;
  QLabel* location_ = nullptr;
  QLabel* message_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::array<QToolButton*, kToolCount> tools_{};
  std::array<QTimer, kTimerCount> timers_;
  QTimer hotSpotPoll_;
  bool hotSpotsOn_ = false;
  int hotSpotsOffDepth_ = 0;
  bool closing_ = false;
  int restingEdge_ = -1;
  bool gameEnded_ = false;
  int endWaits_ = 0;
  QString endVerdict_;
  QString endFigures_;
  // The hex the view was last centred on, and the view that centred it.
  struct Centred {
    Word X = 0, Y = 0, viewX = 0, viewY = 0;
  } centred_;
  BattleScreenPanel* battlePanel_ = nullptr;
  CavalryBattlePanel* cavalryPanel_ = nullptr;
  CommandPanels* panels_ = nullptr;
  ChatWindow* chat_ = nullptr;

  // Declared after the campaign, whose link they are, so that they go first.
  std::unique_ptr<TcpSession> session_;
  staff::Difficulty opponent_ = staff::Difficulty::Classic;
  // The staff commanding the computer's side, when the opponent is one.
  std::unique_ptr<staff::Staff> staff_;
  std::unique_ptr<SearchAnswerer> answerer_;
  // Until play begins the other machine's news waits in the game's inbox, as it waits
  // while any handler of the rules runs.
  std::optional<RuleScope> beforePlay_;
  // Looks again for the session's news that had to wait for a handler of the rules.
  QTimer newsRetry_;
  // Looks every second whether a round with the other machine has stopped moving.
  RoundWatchdog watchdog_;
  QTimer watchdogTimer_;
  // The offer to join the host again after a drop, while it is open.
  QMessageBox* reconnectBox_ = nullptr;
  bool playing_ = false;
};

}  // namespace korvane::ui
