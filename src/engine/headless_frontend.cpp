#include "headless_frontend.h"

#include <algorithm>

#include "safeguards.h"

namespace korvane {

void HeadlessFrontend::MessageDialog(const std::string& text) {
  messages.push_back(text);
  log.push_back("message: " + text);
}

void HeadlessFrontend::Announce(const std::string& text) {
  announcements.push_back(text);
  log.push_back("announce: " + text);
}

void HeadlessFrontend::SetPhaseCaption(const std::string& text) {
  if (text != phaseCaption) log.push_back("phase: " + text);
  phaseCaption = text;
}

void HeadlessFrontend::SetMessageCaption(const std::string& text) {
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

void HeadlessFrontend::StartTimer(Timer timer) { timersRunning[Index(timer)] = true; }

void HeadlessFrontend::StopTimer(Timer timer) { timersRunning[Index(timer)] = false; }

bool HeadlessFrontend::anyTimerRunning() const {
  return std::any_of(timersRunning.begin(), timersRunning.end(), [](bool on) { return on; });
}

void HeadlessFrontend::ShowVictory(const VictoryScreen& screen) {
  victories.push_back(screen);
  log.push_back("victory: " + screen.VictoryText19);
}

}  // namespace korvane
