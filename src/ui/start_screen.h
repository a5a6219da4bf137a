// The start screen: scenario, side, fog of war and options, then "Commence".
//
// A scenario entry loads its files as soon as it is clicked, and the introductory
// scenario is loaded when the screen opens, so "Commence" can never start a game from a
// record that was not filled.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>

#include "flow/startup.h"
#include "staff/staff.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

class StartScreen : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(StartScreen)

 public:
  // `pickFile` asks for a scenario or saved-game file and returns an empty string on
  // cancel; tests replace it.
  using FilePicker = std::function<QString(QWidget*)>;
  StartScreen(Campaign& c, FilePicker pickFile, QWidget* parent = nullptr);

  const StartChoices& choices() const { return choices_; }
  bool quitRequested() const { return quit_; }
  // Whether the scenario the choices name has been loaded into the campaign.
  bool loaded() const { return loaded_; }

  // The controls, by their roles, for tests and the window.
  QRadioButton* scenario(int n) const { return scen_[static_cast<std::size_t>(n - 1)]; }
  QRadioButton* side(int sideChoice) const {
    return side_[static_cast<std::size_t>(sideChoice - 1)];
  }
  QRadioButton* frenchFog(int level) const {
    return frenchFog_[static_cast<std::size_t>(level - 1)];
  }
  QRadioButton* prussianFog(int level) const {
    return prussianFog_[static_cast<std::size_t>(level - 1)];
  }
  // 0 Free Deployment, 1 Russian Intervention, 2 Kessel Arrives, 3 Pru. Command Delays,
  // 4 Better Pru. Command, 5 Extended Campaign.
  QCheckBox* option(int k) const { return options_[static_cast<std::size_t>(k)]; }
  QPushButton* commence() const { return commence_; }
  // Who commands the computer's side: "Classic", "Staff" or "Grand Staff". The game
  // record does not hold it; the window remembers it in the settings.
  QComboBox* opponent() const { return opponent_; }
  staff::Difficulty opponentChoice() const;
  void SetOpponentChoice(staff::Difficulty d);
  QLabel* status() const { return status_; }
  QPushButton* briefingButton() const { return briefing_; }
  // Shown beside the status when a file was refused: the reader's own words.
  QPushButton* detailsButton() const { return details_; }
  // Opens the chosen scenario's briefing (tests replace it).
  std::function<void(QWidget*, const QString&)> showBriefing;

  // Esc's question; tests replace it.
  std::function<bool(QWidget*)> confirmQuit;
  // "Watch a replay": shows one and returns the saved game its "Play on from here"
  // wrote, which then starts at once; empty when the player only watched.
  std::function<std::filesystem::path(QWidget*)> watchReplay;
  QPushButton* watchReplayButton() const { return watch_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ChooseScenario(Word choice);
  void ChooseSavedGame();
  // Reads the saved game `file` as the game to continue.
  void ReadSavedGame(const QString& file);
  void WatchReplay();
  void EnableOptionsFromScenario();
  void Commence();
  void ReadOptions();
  void SayRefused(const QString& file, bool savedGame, const std::string& technical);
  void SayLoaded();

  Campaign& c_;
  FilePicker pickFile_;
  StartChoices choices_;
  bool loaded_ = false;
  bool quit_ = false;
  std::array<QRadioButton*, 5> scen_{};
  std::array<QRadioButton*, 4> side_{};
  std::array<QRadioButton*, 3> frenchFog_{};
  std::array<QRadioButton*, 3> prussianFog_{};
  std::array<QCheckBox*, 6> options_{};
  QPushButton* commence_ = nullptr;
  QComboBox* opponent_ = nullptr;
  QPushButton* watch_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* briefing_ = nullptr;
  QPushButton* details_ = nullptr;
  QString technical_;
};

}  // namespace korvane::ui
