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

HeadlessEnd RunHeadless(Campaign& c, HeadlessFrontend& ui, const HeadlessStop& stop,
                        const HeadlessObserver& observer = {});

}  // namespace korvane
