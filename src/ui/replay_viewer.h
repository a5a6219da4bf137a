// The replay viewer: a recorded campaign on a timeline, with the truth and each side's
// picture of it on one key, the chosen side's dispatches, the days in charts, and a game
// to play on from any moment.
//
// Each side's picture is what that side's headquarters saw at the moment, drawn by the
// map painter under that side's fog exactly as in play; the truth is the map with the
// fog lifted, as the game shows it once a campaign is over.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "headless_frontend.h"
#include "replay/reader.h"
#include "ui/artwork.h"
#include "ui/map_painter.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace korvane::ui {

enum class ReplayView { Truth, France, Prussia };

// The one place the viewer draws a moment: `c` holds the moment's shared game, and is
// set up to be seen as `view` (whose side, under what fog) and painted whole into `out`;
// with `messengers`, the messengers riding are drawn over it with their routes (in the
// truth both sides', in a side's picture its own).
void PaintReplayPicture(MapPainter& painter, Campaign& c, ReplayView view, QImage& out,
                        bool messengers = true);

// What the charts show for one day: the first moment of each day of the replay.
struct ReplayDay {
  std::size_t moment = 0;
  TDate date;
  int balance = 0;
  Table<long, kSides> strength{};
  Table<long, kSides> losses{};
};
std::vector<ReplayDay> ReplayDays(const Replay& replay);

class ReplayViewer : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(ReplayViewer)

 public:
  // `mapPicture` is the campaign map (map.png); `saveDir` where "Play on from here" writes
  // its saved game.
  ReplayViewer(std::unique_ptr<Replay> replay, const QImage& mapPicture,
               std::filesystem::path saveDir, QWidget* parent = nullptr);

  enum class Step { Pulse, Period, Day };

  void ShowMoment(std::size_t i);
  std::size_t moment() const { return moment_; }
  void SetView(ReplayView view);
  ReplayView view() const { return view_; }
  // The next view in turn: truth, France, Prussia (the V key).
  void NextView();
  // One step forward (dir > 0) or back.
  void StepBy(Step unit, int dir);
  void SetPlaying(bool on);
  bool playing() const { return timer_.isActive(); }
  void JumpToBattle(std::size_t k);

  // The moment as a saved game in which `side` is the player's and the other side the
  // computer's; returns the game's .ADX, or an empty path with `error` set.
  // With `network` the game is two players' over the network, this machine hosting as
  // France; the joining player's save is written beside it, "-join" where the host's says
  // "-host", to hand to the other player.
  std::filesystem::path WritePlayOn(Word side, bool network, std::string& error);
  // Set when "Play on from here" wrote a game: the start screen opens it.
  const std::filesystem::path& playOnFile() const { return playOnFile_; }

  const Replay& replay() const { return *replay_; }
  const QImage& picture() const { return picture_; }
  QSlider* timeline() const { return timeline_; }
  QPlainTextEdit* logText() const { return log_; }
  QLabel* when() const { return when_; }
  QPushButton* playButton() const { return play_; }
  QPushButton* playOnButton() const { return playOn_; }
  QComboBox* playOnSide() const { return playOnSide_; }
  QCheckBox* messengersBox() const { return messengers_; }
  // "Export after-action report": asks where; tests replace the question.
  std::function<QString(QWidget*)> askReportFile;
  QWidget* charts() const { return charts_; }
  const std::vector<ReplayDay>& days() const { return days_; }
  const std::vector<ReplayBattleResult>& battles() const { return battles_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A click on the map zooms in on that point (half the map's own size); another click
  // shows the whole map again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();
  void ShowPicture();
  void FillLog();
  QWidget* BuildCharts();

  std::unique_ptr<Replay> replay_;
  std::filesystem::path saveDir_;
  HeadlessFrontend ui_;
  std::unique_ptr<Campaign> c_;
  Artwork art_;
  MapPainter painter_;
  QImage mapPicture_;
  QImage picture_;
  std::vector<ReplayDay> days_;
  std::vector<ReplayBattleResult> battles_;
  std::size_t moment_ = 0;
  ReplayView view_ = ReplayView::Truth;
  QTimer timer_;
  std::filesystem::path playOnFile_;
  bool zoomed_ = false;
  QPointF zoomCentre_;

  QLabel* map_ = nullptr;
  QLabel* when_ = nullptr;
  QSlider* timeline_ = nullptr;
  QPushButton* play_ = nullptr;
  QComboBox* speed_ = nullptr;
  QComboBox* jumpDay_ = nullptr;
  QComboBox* jumpBattle_ = nullptr;
  QButtonGroup* views_ = nullptr;
  QCheckBox* messengers_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  QWidget* charts_ = nullptr;
  QPushButton* playOn_ = nullptr;
  QComboBox* playOnSide_ = nullptr;
};

}  // namespace korvane::ui
