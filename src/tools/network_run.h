// This machine's half of a game over the network, played headless: the session to the
// other machine, and the driver stepped between turns of the event loop.
#pragma once

#include <cstdint>
#include <string>

#include "flow/headless_run.h"
#include "headless_frontend.h"
#include "state/campaign.h"

namespace korvane::tool {

struct NetworkPlan {
  bool host = false;    // host (France) or join (Prussia)
  std::string address;  // where the host listens (empty: every address) or where to join
  std::uint16_t port = 0;
  // The join code: fixed for the host (empty: a fresh one), given by the joining machine.
  std::string code;
};

struct NetworkOutcome {
  std::string error;   // the session could not open, or the other machine went
  bool began = false;  // the other machine was in and the game was played
  HeadlessEnd end = HeadlessEnd::Stalled;
  long rounds = 0;  // synchronisation rounds this machine took part in
  long resent = 0;  // data messages that repaired a difference, both ways
};

// Opens the session (the host reports its port and join code on standard error and
// waits for one machine), then steps the game until it is over here.
NetworkOutcome PlayOverNetwork(Campaign& c, HeadlessFrontend& ui, const NetworkPlan& plan,
                               NetworkSeat seat, const HeadlessObserver& observer);

}  // namespace korvane::tool
