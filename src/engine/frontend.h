// What the rules ask of the screen, and of whoever shows the game.
//
// The engine never draws. Everything a rule wants the player to see or a timer to do
// goes through this interface: the Qt main window implements it with real windows and
// timers, the headless frontend (tools and tests) records it. Each later subsystem adds
// the few calls it needs here, so the list stays the exact surface between rules and UI.
#pragma once

#include <string>

namespace korvane {

// The main window's three repeating timers.
enum class Timer {
  Campaign,  // movement ticks
  Battle,    // the combat phase
  NetSync,   // the checksum wait of a network game
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  // A modal message the player must acknowledge before the rules go on.
  virtual void MessageDialog(const std::string& text) = 0;

  // The interval of one of the repeating timers, in milliseconds.
  virtual void SetTimerInterval(Timer timer, unsigned milliseconds) = 0;
};

}  // namespace korvane
