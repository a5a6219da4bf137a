// A frontend with no screen: it remembers what it was asked to show, so the tool can
// print it and tests can assert on it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frontend.h"

namespace korvane {

class HeadlessFrontend : public Frontend {
 public:
  void MessageDialog(const std::string& text) override { messages.push_back(text); }
  void SetTimerInterval(Timer timer, unsigned milliseconds) override {
    intervals[static_cast<std::size_t>(timer)] = milliseconds;
  }

  unsigned interval(Timer timer) const { return intervals[static_cast<std::size_t>(timer)]; }

  std::vector<std::string> messages;
  std::array<unsigned, 3> intervals{};
};

}  // namespace korvane
