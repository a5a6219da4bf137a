// Runs a campaign with nobody at the screen: the headless frontend's timers fire back
// to back, and every orders phase is ended at once, as a player who gives no orders
// would. The computer-commanded sides plan through the same driver calls as in the
// windowed game.
#pragma once

#include <functional>

#include "headless_frontend.h"
#include "state/campaign.h"

namespace korvane {

// Absolute period count of a date: four periods a day, months of the game's calendar.
long PeriodIndex(const TDate& date);

// Where a headless run stops.
struct HeadlessStop {
  // Stop once the calendar has advanced this many periods from the start of the run;
  // 0 stops at the first orders phase. Negative: run until the game is over.
  long periods = -1;
};

enum class HeadlessEnd {
  GameOver,  // the victory check ended the campaign
  Limit,     // the requested number of periods was reached
  Stalled,   // nothing was left to run (no timer, no orders phase): a driver fault
  Waiting,   // a network game waits for the other machine, and nothing of it has come
};

// Who gives the orders of this machine's side in a game over the network, where both
// sides are played by people as far as the shared game knows: an idle player ends each
// orders phase at once, the computer plans the side first and sends its orders by
// messenger as a player would. (A game on one machine takes this from the Control flags.)
enum class NetworkSeat { Idle, Computer };

// What one step of a headless run did.
enum class HeadlessStep {
  Ran,       // a driver step or a message from the other machine was handled
  Waiting,   // nothing to do until the other machine sends something
  GameOver,  // the campaign is over (over the network: the closing round is over here)
  Stalled,   // a game on one machine with nothing left to run: a driver fault
};

// Called after every driver step (a tick or an ended orders phase), with the campaign
// as it stands; the tool writes its per-period log from here.
using HeadlessObserver = std::function<void(const Campaign&)>;

// What a player at the screen would do with the reports viewer, done by nobody: every
// waiting report is shown (its lines go to the frontend's log) and the viewer closed.
void ReadReportsHeadless(Campaign& c, HeadlessFrontend& ui);

// What a player at the battle screen would do, done by nobody: the next button on show
// is pressed, and the strategy is the one the computer would choose for the player's
// side. Returns false when the screen offers no button (it waits for a network peer).
bool PlayBattleScreenHeadless(Campaign& c, HeadlessFrontend& ui);

// Lets the headless frontend answer the reports viewer for this campaign. Call before
// the game starts; the campaign must outlive the frontend's use of it.
void AttachHeadlessReader(Campaign& c, HeadlessFrontend& ui);

// Whether the player would now be giving orders (or deploying): no timer runs and, over
// the network, the orders turn is this machine's.
bool InOrdersPhaseHeadless(const Campaign& c, const HeadlessFrontend& ui);

// One step of a headless game: the messages the other machine sent (over the network),
// else the next timer tick, the battle screen's next button, or the end of an orders
// phase. A test or the tool steps two engines this way and carries the messages between
// them (QueuePeerMessage, flow/net_play.h) in between.
HeadlessStep StepHeadless(Campaign& c, HeadlessFrontend& ui, NetworkSeat seat = NetworkSeat::Idle);

// Steps until the game is over, the stop is reached, nothing is left to run, or a game
// over the network must wait for the other machine.
HeadlessEnd RunHeadless(Campaign& c, HeadlessFrontend& ui, const HeadlessStop& stop,
                        const HeadlessObserver& observer = {},
                        NetworkSeat seat = NetworkSeat::Idle);

}  // namespace korvane
