// The window records every game into the player's replay folder, unless the setting says
// not to, and the folder keeps only the newest replays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "flow/startup.h"
#include "replay/reader.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"
#include "ui/replay_recording.h"

namespace korvane::ui {
namespace {

namespace fs = std::filesystem;
const fs::path kData = KORVANE_BUILD_DATA_DIR;

std::vector<fs::path> Replays(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".kvr") out.push_back(e.path());
  return out;
}

std::unique_ptr<MainWindow> PlayIntroduction(const ::korvane::testing::TempDir& dir) {
  auto window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
  window->replayFolder = dir / "replays";
  StartChoices choices;
  EXPECT_TRUE(LoadStartChoice(window->campaign(), choices).ok());
  EXPECT_TRUE(CompleteSetUp(window->campaign(), choices).ok());
  window->show();
  window->StartPlaying();
  return window;
}

TEST(WindowReplays, AGameInTheWindowIsRecordedFromItsFirstMomentToTheLast) {
  ::korvane::testing::TempDir dir;
  QSettings(MainWindow::settingsFile, QSettings::IniFormat).remove(QStringLiteral("replay/record"));
  auto window = PlayIntroduction(dir);
  ASSERT_NE(window->recorder(), nullptr);
  // The end of the game will offer "Replay this campaign".
  EXPECT_TRUE(static_cast<bool>(window->replayCampaign));
  const std::vector<fs::path> files = Replays(dir / "replays");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0].filename().string().starts_with("Jena-"));
  // What is there while the game runs already reads.
  Replay during;
  ASSERT_TRUE(Replay::Open(files[0], during));
  EXPECT_EQ(during.size(), 1u);
  EXPECT_EQ(during.header().scenarioFile, "Jena");
  EXPECT_TRUE(during.header().human[kFrance]);

  window->close();
  EXPECT_EQ(window->recorder(), nullptr);
  Replay after;
  ASSERT_TRUE(Replay::Open(files[0], after));
  EXPECT_EQ(after.warning(), "");
  EXPECT_EQ(after.moment(after.size() - 1).step, replay::StepKind::End);
}

TEST(WindowReplays, TheSettingTurnsRecordingOff) {
  ::korvane::testing::TempDir dir;
  {
    QSettings settings(MainWindow::settingsFile, QSettings::IniFormat);
    settings.setValue(QStringLiteral("replay/record"), false);
  }
  auto window = PlayIntroduction(dir);
  EXPECT_EQ(window->recorder(), nullptr);
  EXPECT_FALSE(static_cast<bool>(window->replayCampaign));
  EXPECT_TRUE(Replays(dir / "replays").empty());
  window->close();
  QSettings(MainWindow::settingsFile, QSettings::IniFormat).remove(QStringLiteral("replay/record"));
}

// The settings dialog's box shows the setting, and unticking it is remembered: the next
// game is not recorded, in this window or the next one.
TEST(WindowReplays, TheSettingsDialogsBoxTurnsRecordingOffAndIsRemembered) {
  ::korvane::testing::TempDir dir;
  QSettings(MainWindow::settingsFile, QSettings::IniFormat).remove(QStringLiteral("replay/record"));
  auto window = PlayIntroduction(dir);
  ASSERT_NE(window->recorder(), nullptr);
  // Answers the dialog once it is up: `untick` clicks the box first; says what it showed.
  auto answer = [](bool untick, int& shown) {
    shown = -1;
    QTimer::singleShot(0, [untick, &shown] {
      for (int k = 0; k < 200 && !QApplication::activeModalWidget(); ++k) QTest::qWait(5);
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("RecordReplaysBox"));
      if (box) {
        shown = box->isChecked() ? 1 : 0;
        if (untick) QTest::mouseClick(box, Qt::LeftButton);
      }
      dialog->done(1);
    });
  };
  int shown = -1;
  answer(true, shown);
  window->ShowGameParameters();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(QSettings(MainWindow::settingsFile, QSettings::IniFormat)
                   .value(QStringLiteral("replay/record"), true)
                   .toBool());
  // The game under way is still recorded to its end.
  EXPECT_NE(window->recorder(), nullptr);
  window->close();
  const std::size_t before = Replays(dir / "replays").size();

  window = PlayIntroduction(dir);
  EXPECT_EQ(window->recorder(), nullptr);
  EXPECT_EQ(Replays(dir / "replays").size(), before);
  answer(false, shown);
  window->ShowGameParameters();
  EXPECT_EQ(shown, 0);
  window->close();
  QSettings(MainWindow::settingsFile, QSettings::IniFormat).remove(QStringLiteral("replay/record"));
}

TEST(WindowReplays, TheFolderKeepsTheNewestFifty) {
  ::korvane::testing::TempDir dir;
  const auto now = fs::file_time_type::clock::now();
  for (int k = 0; k < 55; ++k) {
    const fs::path file = dir / ("game-" + std::to_string(100 + k) + ".kvr");
    std::ofstream(file) << "x";
    fs::last_write_time(file, now - std::chrono::hours(100 - k));
  }
  std::ofstream(dir / "notes.txt") << "kept";
  KeepNewestReplays(dir.path(), kReplaysKept);
  EXPECT_EQ(Replays(dir.path()).size(), 50u);
  for (int k = 0; k < 5; ++k)
    EXPECT_FALSE(fs::exists(dir / ("game-" + std::to_string(100 + k) + ".kvr"))) << k;
  EXPECT_TRUE(fs::exists(dir / "game-105.kvr"));
  EXPECT_TRUE(fs::exists(dir / "notes.txt"));
}

}  // namespace
}  // namespace korvane::ui
