// The synchronisation round that brings the two machines' games back into agreement after
// each orders phase, and the receiving side of its messages.
//
// The machine whose orders phase just ended (A) is authoritative. Both sum every
// synchronised record (state/checksums.h); the other machine (B) sends all its sums,
// A answers every sum that differs from its own with the whole record, B copies it over
// its own, and A hands the orders turn on: France, then Prussia, then neither (the host
// plays the movement phase). In order:
//   A  StartSynchronisation: both CheckSumOK false, the NetSync timer on, sums, 94
//   B  on 94: sums, then 90 (not its turn)        A on 90: CheckSumOK[B]
//   A  the timer, once both are confirmed: 89
//   B  on 89: every sum, kind by kind, and the header's (51)
//   A  on a sum that differs: that record; on 51: the header (50)
//   B  on a record: copies it; on 50: takes the header over, 88
//   A  on 88: the next turn (87 with 2 after France, 0 after Prussia or once the game
//            is over)
//   B  on 87: its orders phase, or waits; on 0: 91 and the game is in sync
//   A  on 91: the movement phase, or the victory screen when the game is over
// When the host's end of day finishes the game it runs one more round as A, so that the
// other machine shows the verdict on the final state.
// Each machine keeps its step of the round (Campaign::Round, net/round.h); a message the
// present step does not wait for is a stray, counted and ignored, never taken as a step,
// so a repeated or misplaced message cannot hand the turn on twice or leave a round
// waiting for a step that already passed.
// Nothing here runs a phase: what a message asks of the turn driver is returned to it.
#pragma once

#include <cstdint>

#include "files/blocks.h"
#include "files/byte_layout.h"
#include "net/round.h"
#include "net/wire.h"
#include "state/campaign.h"

namespace korvane {

// Every checksum of the game; then, on the machine whose turn it is, its own side is
// confirmed, and otherwise the other machine is told the sums are ready (90).
void UpdateCheckSums(Campaign& c);

// The start of a round on the machine whose orders phase just ended (or on the host, for
// the round that closes a finished game). With no link there is nobody to compare with.
void StartSynchronisation(Campaign& c);

// One tick of the NetSync timer: waits for both sides' checksums, then asks the other
// machine for its sums. The timer runs again while the wait goes on.
void NetSyncTickerTimer(Campaign& c);

// B's answer to 89: the checksums of every synchronised record, in the round's order.
void SendAllCheckSums(Campaign& c);

// A digest of every synchronised checksum, in the order a round compares them: two
// machines that agree record by record have the same.
std::uint64_t SyncDigest(const Campaign& c);

// The check that a round left both machines holding one game. B sends its digest (105)
// once it has taken the header; A, told B is ready (88), compares it with its own. When
// they differ A runs the round once more (B takes a 94 at any of its steps as a new
// start), so that B's sums show what differs and A sends it; both players are told which
// tables differed, and both machines write a desync report beside their saves: the
// round, the date, the seed and every difference, record by record (field by field on
// the machine that received the records).
void SendRoundDigest(Campaign& c);

// The watchdog's verdict that the round has not moved for a while although the other
// machine is still there: both players are told and may save, and A starts the round
// again (B takes a 94 at any of its steps as a new start). Whoever owns the clock decides
// when (session_events.h); the rules keep none.
void RoundStalled(Campaign& c);
Status WriteDesyncReport(const Campaign& c);

// What a received message leaves for the turn driver to do.
enum class PeerRequest {
  kNone,
  kNotSync,      // a message of play or battle, for the dispatcher of the turn driver
  kStartOrders,  // this machine's orders phase begins (87 with its side)
  kInSync,       // both sides have given orders (87 with 0): the round is over here
  kShowVictory,  // the round that closed the game is over on the machine that ran it
};

struct Receipt {
  Inspection inspection;
  // Whether the message came from a machine and at a moment that may send it; anything
  // but kTake changed nothing (inspection.problem then says what was sent).
  Admission admission = Admission::kTake;
  PeerRequest request = PeerRequest::kNone;
};

// Inspects a message from the other machine, admits it by who may send it when, and
// applies it if it belongs to the round (the checksum and data messages, 50, 51, 87 to
// 91 and 94). A refused, stray or unknown message changes nothing.
Receipt ReceiveMessage(Campaign& c, ByteView message);

}  // namespace korvane
