// The replay viewer over a recorded introduction: the three maps follow the fog the
// sides played under, the timeline steps as a player expects, and a moment plays on as a
// saved game that the start screen opens.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <filesystem>
#include <memory>

#include "files/game_files.h"
#include "files/live_checks.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "replay/recorder.h"
#include "state/codes.h"
#include "support/temp_dir.h"
#include "support/widget_helpers.h"
#include "ui/artwork.h"
#include "ui/replay_viewer.h"
#include "ui/start_screen.h"

namespace korvane::ui {
namespace {

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

// The introduction, France idle under `frenchFog` against the computer under fog 2, for
// `periods` periods, recorded into `file`.
void RecordIntroduction(const std::filesystem::path& file, Word frenchFog, long periods) {
  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  c->DataDirs = {kData};
  StartChoices choices;
  choices.SideChoice = kSolitaireFrance;
  choices.FrenchFogChoice = frenchFog;
  ASSERT_TRUE(StartGame(*c, choices));
  c->AutoSave = false;
  Status s = Status::Ok();
  auto recorder = ReplayRecorder::ToFile(file, s);
  ASSERT_TRUE(recorder) << s.message();
  std::size_t told = 0;
  recorder->collectLines = [&](ReplayRecorder& r, const Campaign& now) {
    for (; told < ui.messages.size(); ++told) r.Note(now.PlayerSide, ui.messages[told]);
  };
  recorder->Begin(*c, "test");
  HeadlessStop stop;
  stop.periods = periods;
  RunHeadless(*c, ui, stop);
  recorder->Finish(*c);
  ASSERT_TRUE(recorder->status());
}

std::unique_ptr<ReplayViewer> OpenViewer(const std::filesystem::path& file,
                                         const std::filesystem::path& saves) {
  auto replay = std::make_unique<Replay>();
  EXPECT_TRUE(Replay::Open(file, *replay));
  const FilePicture map = LoadFilePicture({kData}, "map");
  EXPECT_TRUE(map.problem.isEmpty());
  return std::make_unique<ReplayViewer>(std::move(replay), map.image, saves);
}

QImage PictureIn(ReplayViewer& viewer, ReplayView view) {
  viewer.SetView(view);
  return viewer.picture();
}

TEST(ReplayViewer, EachSidesPictureIsTheTruthUnderItsOwnFog) {
  ::korvane::testing::TempDir dir;
  // France plays with the fog at its lightest and Prussia under the enemy fog: France's
  // picture is the truth, Prussia's is not.
  RecordIntroduction(dir / "light.kvr", 1, 12);
  auto viewer = OpenViewer(dir / "light.kvr", dir / "saves");
  // Messengers are drawn on their own rules: the truth has the enemy's, no side does.
  viewer->messengersBox()->setChecked(false);
  for (std::size_t moment :
       {std::size_t{0}, viewer->replay().size() / 2, viewer->replay().size() - 1}) {
    SCOPED_TRACE(moment);
    viewer->ShowMoment(moment);
    const QImage truth = PictureIn(*viewer, ReplayView::Truth);
    EXPECT_TRUE(PictureIn(*viewer, ReplayView::France) == truth);
    EXPECT_FALSE(PictureIn(*viewer, ReplayView::Prussia) == truth);
  }

  // Under the enemy fog France's picture hides what its headquarters did not see.
  RecordIntroduction(dir / "fog.kvr", 2, 12);
  auto fogged = OpenViewer(dir / "fog.kvr", dir / "saves");
  fogged->ShowMoment(fogged->replay().size() - 1);
  const QImage truth = PictureIn(*fogged, ReplayView::Truth);
  const QImage france = PictureIn(*fogged, ReplayView::France);
  EXPECT_FALSE(france == truth);
  EXPECT_FALSE(PictureIn(*fogged, ReplayView::Prussia) == france);
  SaveShot(fogged.get(), "replay-viewer");

  // The V key goes round the three maps.
  fogged->SetView(ReplayView::Truth);
  for (ReplayView next : {ReplayView::France, ReplayView::Prussia, ReplayView::Truth}) {
    QTest::keyClick(fogged.get(), Qt::Key_V);
    EXPECT_EQ(fogged->view(), next);
  }
}

TEST(ReplayViewer, TheTimelineStepsByPulsePeriodAndDayAndPlays) {
  ::korvane::testing::TempDir dir;
  RecordIntroduction(dir / "g.kvr", 2, 14);
  auto viewer = OpenViewer(dir / "g.kvr", dir / "saves");
  const Replay& r = viewer->replay();
  EXPECT_EQ(viewer->timeline()->maximum(), static_cast<int>(r.size()) - 1);
  ASSERT_GE(viewer->days().size(), 4u);

  viewer->ShowMoment(0);
  viewer->StepBy(ReplayViewer::Step::Day, 1);
  EXPECT_EQ(viewer->moment(), viewer->days()[1].moment);
  EXPECT_EQ(viewer->timeline()->value(), static_cast<int>(viewer->moment()));
  viewer->StepBy(ReplayViewer::Step::Day, 1);
  viewer->StepBy(ReplayViewer::Step::Day, -1);
  EXPECT_EQ(viewer->moment(), viewer->days()[1].moment);
  const long period = PeriodIndex(r.moment(viewer->moment()).date);
  viewer->StepBy(ReplayViewer::Step::Period, 1);
  EXPECT_EQ(PeriodIndex(r.moment(viewer->moment()).date), period + 1);
  EXPECT_NE(PeriodIndex(r.moment(viewer->moment() - 1).date), period + 1);
  const std::size_t at = viewer->moment();
  viewer->StepBy(ReplayViewer::Step::Pulse, 1);
  EXPECT_EQ(viewer->moment(), at + 1);
  viewer->StepBy(ReplayViewer::Step::Pulse, -1);
  EXPECT_EQ(viewer->moment(), at);

  // Dragging the timeline shows that moment, with the log of what was said until then.
  viewer->timeline()->setValue(static_cast<int>(r.size()) - 1);
  EXPECT_EQ(viewer->moment(), r.size() - 1);
  viewer->SetView(ReplayView::France);
  EXPECT_TRUE(viewer->logText()->toPlainText().contains(QStringLiteral("Weather is")));
  viewer->SetView(ReplayView::Prussia);
  EXPECT_EQ(viewer->logText()->toPlainText(), QString());

  viewer->ShowMoment(0);
  viewer->playButton()->click();
  EXPECT_TRUE(viewer->playing());
  QTest::qWait(700);
  viewer->playButton()->click();
  EXPECT_FALSE(viewer->playing());
  EXPECT_GT(viewer->moment(), 1u);

  // A battle of the list is a jump away.
  if (!viewer->battles().empty()) {
    viewer->JumpToBattle(0);
    EXPECT_EQ(viewer->moment(), viewer->battles()[0].moment);
  }
}

TEST(ReplayViewer, PlayOnFromHereStartsTheMomentAsASavedGame) {
  ::korvane::testing::TempDir dir;
  RecordIntroduction(dir / "g.kvr", 2, 10);
  auto viewer = OpenViewer(dir / "g.kvr", dir / "saves");
  const std::size_t moment = viewer->replay().size() / 2;
  viewer->ShowMoment(moment);
  auto atMoment = std::make_unique<SharedGame>();
  ASSERT_TRUE(viewer->replay().StateAt(moment, *atMoment));

  viewer->playOnSide()->setCurrentIndex(1);  // as Prussia
  viewer->playOnButton()->click();
  ASSERT_FALSE(viewer->playOnFile().empty());
  EXPECT_EQ(viewer->result(), QDialog::Accepted);

  // The start screen takes the game the viewer wrote and commences at once.
  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  c->DataDirs = {kData};
  StartScreen screen(*c, [](QWidget*) { return QString(); });
  const std::filesystem::path written = viewer->playOnFile();
  screen.watchReplay = [&](QWidget*) { return written; };
  screen.watchReplayButton()->click();
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  EXPECT_EQ(screen.choices().ScenChoice, kSavedGameChoice);
  EXPECT_EQ(screen.choices().ChosenFile, written);
  ASSERT_TRUE(CompleteSetUp(*c, screen.choices()));
  FinishMainWindowCreate(*c);
  EXPECT_EQ(c->PlayerSide, kPrussia);
  EXPECT_FALSE(c->Game.Network);
  EXPECT_TRUE(c->Game.Sides[kPrussia].Control);
  EXPECT_FALSE(c->Game.Sides[kFrance].Control);
  EXPECT_EQ(c->Game.Current, atMoment->Game.Current);
  EXPECT_TRUE(c->Game.Brgd == atMoment->Game.Brgd);
  EXPECT_TRUE(c->Map == atMoment->Map);
}

// As two players: this machine hosts the moment as France's network game, and the joining
// player's save of the same moment lies beside it.
TEST(ReplayViewer, PlayOnAsTwoPlayersHostsTheMomentAsANetworkGame) {
  ::korvane::testing::TempDir dir;
  RecordIntroduction(dir / "g.kvr", 2, 10);
  auto viewer = OpenViewer(dir / "g.kvr", dir / "saves");
  const std::size_t moment = viewer->replay().size() / 2;
  viewer->ShowMoment(moment);
  auto atMoment = std::make_unique<SharedGame>();
  ASSERT_TRUE(viewer->replay().StateAt(moment, *atMoment));

  ASSERT_EQ(viewer->playOnSide()->count(), 3);
  viewer->playOnSide()->setCurrentIndex(2);
  viewer->playOnButton()->click();
  const std::filesystem::path written = viewer->playOnFile();
  ASSERT_FALSE(written.empty());
  EXPECT_TRUE(written.filename().string().ends_with("-host.ADX"));

  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  c->DataDirs = {kData};
  StartScreen screen(*c, [](QWidget*) { return QString(); });
  screen.watchReplay = [&](QWidget*) { return written; };
  screen.watchReplayButton()->click();
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  EXPECT_EQ(screen.choices().ScenChoice, kSavedGameChoice);
  EXPECT_EQ(screen.choices().SideChoice, kNetworkFrance);
  ASSERT_TRUE(CompleteSetUp(*c, screen.choices()));
  // Where the window hands a network game to the session dialog, as the host.
  EXPECT_TRUE(c->Game.Network);
  EXPECT_TRUE(c->IsHost);
  EXPECT_EQ(c->PlayerSide, kFrance);
  EXPECT_TRUE(c->Game.Sides[kFrance].Control && c->Game.Sides[kPrussia].Control);
  EXPECT_EQ(c->Game.Current, atMoment->Game.Current);
  EXPECT_TRUE(c->Game.Brgd == atMoment->Game.Brgd);
  EXPECT_TRUE(c->Map == atMoment->Map);

  // The other player's save: the same game, joining as Prussia.
  std::string join = written.string();
  join.replace(join.size() - std::string("-host.ADX").size(), std::string::npos, "-join.ADX");
  StartChoices choices;
  choices.ScenChoice = kSavedGameChoice;
  choices.ChosenFile = join;
  auto other = std::make_unique<Campaign>(ui);
  other->DataDirs = {kData};
  ASSERT_TRUE(CompleteSetUp(*other, choices));
  EXPECT_TRUE(other->Game.Network);
  EXPECT_FALSE(other->IsHost);
  EXPECT_EQ(other->PlayerSide, kPrussia);
  EXPECT_TRUE(other->Game.Brgd == c->Game.Brgd);
}

}  // namespace
}  // namespace korvane::ui
