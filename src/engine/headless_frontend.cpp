#include "headless_frontend.h"

#include <algorithm>

#include "safeguards.h"

namespace korvane {

void HeadlessFrontend::MessageDialog(const std::string& text, const MessageAbout& about) {
  messages.push_back(text);
  told.push_back({text, about});
  log.push_back("message: " + text);
}

void HeadlessFrontend::Announce(const std::string& text, const MessageAbout& about) {
  announcements.push_back(text);
  told.push_back({text, about});
  log.push_back("announce: " + text);
}

void HeadlessFrontend::SetPhaseCaption(const std::string& text) {
  // Compare before storing: once the field is overwritten, no change could be seen.
  if (text != phaseCaption) log.push_back("phase: " + text);
  phaseCaption = text;
}

void HeadlessFrontend::SetMessageCaption(const std::string& text) {
  // Clearing the caption is not logged, but it is stored, so the same text shown afterwards is
  // logged again.
  if (!text.empty() && text != messageCaption) log.push_back("caption: " + text);
  messageCaption = text;
}

void HeadlessFrontend::ShowTimeAndDate(const std::string& time, const std::string& date) {
  timeCaption = time;
  dateCaption = date;
}

void HeadlessFrontend::SetButtonVisible(Button button, bool visible) {
  buttonsVisible[Index(button)] = visible;
}

void HeadlessFrontend::SetButtonEnabled(Button button, bool enabled) {
  buttonsEnabled[Index(button)] = enabled;
}

void HeadlessFrontend::SetTimerInterval(Timer timer, unsigned milliseconds) {
  intervals[Index(timer)] = milliseconds;
}

void HeadlessFrontend::StartTimer(Timer timer) {
  timersRunning[Index(timer)] = true;
}

void HeadlessFrontend::StopTimer(Timer timer) {
  timersRunning[Index(timer)] = false;
}

bool HeadlessFrontend::anyTimerRunning() const {
  return std::any_of(timersRunning.begin(), timersRunning.end(), [](bool on) { return on; });
}

void HeadlessFrontend::ShowVictory(const VictoryScreen& screen) {
  victories.push_back(screen);
  log.push_back("victory: " + screen.VictoryText19);
}

void HeadlessFrontend::ScrollToHex(std::uint16_t x, std::uint16_t y) {
  scrolledX = x;
  scrolledY = y;
}

// The memo grows line by line; the log takes only the lines it has not seen yet.
void HeadlessFrontend::ShowBattleScreen(const BattleScreen& screen) {
  // With 3 lines held and 5 arriving, only indexes 3 and 4 are logged; after a close, counting
  // restarts at 0.
  std::size_t seen = battleScreenOpen ? battleScreen.BtlMemo.size() : 0;
  // A shorter memo cannot be a continuation, so all of it is logged.
  if (screen.BtlMemo.size() < seen) seen = 0;
  for (std::size_t i = seen; i < screen.BtlMemo.size(); ++i)
    log.push_back("battle: " + screen.BtlMemo[i]);
  battleScreen = screen;
  battleScreenOpen = true;
  cavalryPanelOpen = false;
}

void HeadlessFrontend::ShowCavalryBattle(const CavalryBattleScreen& panel) {
  cavalryPanel = panel;
  cavalryPanelOpen = true;
  battleScreenOpen = false;
  log.push_back("cavalry battle: " + panel.Location);
}

void HeadlessFrontend::CloseBattlePanels() {
  // Only the flags drop; the last screen's contents stay readable.
  battleScreenOpen = false;
  cavalryPanelOpen = false;
}

}  // namespace korvane
