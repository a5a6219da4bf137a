// The corps commander acting on his own, for every corps of both sides.
//
// He keeps the corps' objectives and retreat town sensible, passes the corps' orders down
// to its divisions by messenger, rests and rallies a stressed corps and, under full fog,
// writes the corps' daily situation report. Corps the computer has taken in hand react
// faster and more freely than a human player's.
#pragma once

namespace korvane {

struct Campaign;

// One round of thought for every active corps, in corps order.
void CorpsThinking(Campaign& c);

}  // namespace korvane
