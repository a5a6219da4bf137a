// A frontend with no screen: it remembers what it was asked to show, so the tool can
// print it and tests can assert on it, and it keeps the timers as plain flags that a
// driver loop runs back to back (see flow/headless_run.h).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frontend.h"

namespace korvane {

class HeadlessFrontend : public Frontend {
 public:
  using Frontend::Announce;
  using Frontend::MessageDialog;
  void MessageDialog(const std::string& text, const MessageAbout& about) override;
  void Announce(const std::string& text, const MessageAbout& about) override;
  void SetPhaseCaption(const std::string& text) override;
  void SetMessageCaption(const std::string& text) override;
  void ShowTimeAndDate(const std::string& time, const std::string& date) override;
  void SetProgress(int value) override { progress = value; }
  void SetButtonVisible(Button button, bool visible) override;
  void SetButtonEnabled(Button button, bool enabled) override;
  void HideCommandPanels() override {}
  void Repaint() override { ++repaints; }
  void ProcessPendingEvents() override {}
  void SetTimerInterval(Timer timer, unsigned milliseconds) override;
  void StartTimer(Timer timer) override;
  void StopTimer(Timer timer) override;
  void ShowVictory(const VictoryScreen& screen) override;
  // With nobody to read them, the runner plugs in what reading the reports does.
  void ViewReports() override {
    log.push_back("reports viewer");
    if (onViewReports) onViewReports();
  }
  std::function<void()> onViewReports;
  void ShowGameParameters() override { log.push_back("game parameters"); }
  void CloseMainWindow() override {
    closed = true;
    log.push_back("closed");
  }

  // Battles. The screens are only remembered: the headless run (flow/headless_run.h)
  // presses their buttons, as a player would, through the engine's handlers.
  void ScrollToHex(std::uint16_t x, std::uint16_t y) override;
  void ShowBattleScreen(const BattleScreen& screen) override;
  void ShowCavalryBattle(const CavalryBattleScreen& panel) override;
  void CloseBattlePanels() override;
  void BattlePause(unsigned milliseconds) override { pausedMs += milliseconds; }

  void AddChatLine(const std::string& line) override {
    chat.push_back(line);
    log.push_back("chat: " + line);
  }
  void ShowChat() override { chatShown = true; }

  unsigned interval(Timer timer) const { return intervals[Index(timer)]; }
  bool running(Timer timer) const { return timersRunning[Index(timer)]; }
  bool anyTimerRunning() const;
  bool visible(Button button) const { return buttonsVisible[Index(button)]; }
  bool enabled(Button button) const { return buttonsEnabled[Index(button)]; }

  // Everything shown, in order: "message: ...", "announce: ...", "phase: ...".
  std::vector<std::string> log;
  std::vector<std::string> messages;
  std::vector<std::string> announcements;
  // Every message and announcement with what it is about, in order.
  struct Told {
    std::string text;
    MessageAbout about;
  };
  std::vector<Told> told;
  std::vector<VictoryScreen> victories;
  std::string phaseCaption;
  std::string messageCaption;
  std::string timeCaption;
  std::string dateCaption;
  int progress = 0;
  // The battle screen or the cavalry battle panel on show, and what it shows.
  bool battleScreenOpen = false;
  bool cavalryPanelOpen = false;
  BattleScreen battleScreen;
  CavalryBattleScreen cavalryPanel;
  std::uint16_t scrolledX = 0;
  std::uint16_t scrolledY = 0;
  unsigned long pausedMs = 0;
  int repaints = 0;
  // The chat log, and whether the chat window was brought forward.
  std::vector<std::string> chat;
  bool chatShown = false;
  bool closed = false;
  std::array<unsigned, kTimerCount> intervals{};
  std::array<bool, kTimerCount> timersRunning{};
  std::array<bool, kButtonCount> buttonsVisible{};
  std::array<bool, kButtonCount> buttonsEnabled{};

 private:
  template <class E>
  static std::size_t Index(E e) {
    return static_cast<std::size_t>(e);
  }
};

}  // namespace korvane
