// The main window: top bar, map view, tool column, overview map and the bottom panel
// area, and the screen side of everything the rules ask for (frontend.h).
//
// The window owns the campaign. Button slots and timer callbacks call the engine's
// driver and interaction functions; the engine calls back through the Frontend methods.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "frontend.h"
#include "ui/artwork.h"
#include "ui/map_painter.h"

class QLabel;
class QProgressBar;
class QToolButton;
class QFrame;

namespace korvane::ui {
class BattleScreenPanel;
class CavalryBattlePanel;
class CommandPanels;
}  // namespace korvane::ui

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

// A widget that shows one picture and reports the mouse over it.
class PictureBox : public QWidget {
 public:
  explicit PictureBox(QWidget* parent);
  void SetImage(const QImage* image) { image_ = image; }
  std::function<void(Qt::MouseButton, QPoint)> onPress;
  std::function<void(QPoint)> onMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  const QImage* image_ = nullptr;
};

// Where the game's files are: scenario folders to read from and the folder it writes to.
struct DataLocations {
  std::vector<std::filesystem::path> dataDirs;
  std::filesystem::path writeDir;
};
// The working directory first, then the build's or the installed data folder.
DataLocations FindDataLocations();

class MainWindow : public QWidget, public Frontend {
 public:
  explicit MainWindow(const DataLocations& where, QWidget* parent = nullptr);
  ~MainWindow() override;

  Campaign& campaign() { return *c_; }
  const QImage& mapView() const { return background_; }
  PictureBox* mapBox() const { return map_; }
  PictureBox* jumpBox() const { return jump_; }
  QToolButton* tool(Tool t) const { return tools_[static_cast<std::size_t>(t)]; }
  QLabel* locationLabel() const { return location_; }
  QLabel* terrainLabel() const { return terrain_; }
  QLabel* phaseLabel() const { return phase_; }
  bool hotSpotsOn() const { return hotSpotsOn_; }

  // Why the map pictures could not be loaded (which one, where it was looked for);
  // empty when both were. The game does not start without them.
  const QString& pictureProblem() const { return pictureProblem_; }
  // Shows the start screen until a game is set up; false when the player quit there, or
  // after telling the player that a map picture is missing or damaged.
  bool SetUp();
  // Creation's last steps and the first display; call once SetUp succeeded.
  void StartPlaying();

  // Pauses of the scrolling animation, in milliseconds per step; tests set 0.
  int scrollPause = 50;
  // Replace the file dialogs in tests; both return an empty string on cancel.
  std::function<QString(QWidget*)> openFile;
  std::function<QString(QWidget*)> saveFile;

  void TurnOffHotSpots();
  void TurnOnHotSpots();
  void PaintNow();

  // Frontend.
  void MessageDialog(const std::string& text) override;
  void Announce(const std::string& text) override;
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

  // Milliseconds each battle pause lasts at most; tests set 0.
  unsigned battlePauseLimit = 10000;
  bool battleOnShow() const;
  bool timerRunning(Timer t) const { return timers_[static_cast<std::size_t>(t)].isActive(); }
  BattleScreenPanel* battlePanel() const { return battlePanel_; }
  CavalryBattlePanel* cavalryPanel() const { return cavalryPanel_; }
  CommandPanels* commandPanels() const { return panels_; }

  // The find buttons: kind 5 army, 3 corps, 1 division, 0 town.
  void FindFormation(Word kind);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildTopBar();
  void BuildToolColumn();
  void OnTool(Tool t);
  void MapMouseDown(Qt::MouseButton button, QPoint at);
  void MapMouseMove(QPoint at);
  void PollHotSpots();
  void EdgeScroll(int edge);
  void ShowPanel(int kind);
  // One of the town dialogs (hospital, depot burning, line of communication, depot list).
  void TownOrderDialog(void (*open)(QWidget*, const QImage&, Campaign&));
  void LoadGameBtnClick();
  void SaveGameBtnClick();
  void AskToQuit();
  QToolButton* ToolOf(Button b) const;

  Artwork art_;
  MapPainter painter_;
  std::unique_ptr<Campaign> c_;
  QImage background_;
  QImage jumpPicture_;
  QString pictureProblem_;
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
  QElapsedTimer borderScroll_;
  BattleScreenPanel* battlePanel_ = nullptr;
  CavalryBattlePanel* cavalryPanel_ = nullptr;
  CommandPanels* panels_ = nullptr;
};

}  // namespace korvane::ui
