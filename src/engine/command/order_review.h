// The review of an order before it leaves the army headquarters: every text the review
// window shows, composed here from the order drafted on the panel (orders.h). Nothing
// rides until the player sends it; the choice and the ticks decide what is sent.
#pragma once

#include <string>
#include <vector>

#include "command/order.h"
#include "state/records.h"

namespace korvane {

struct Campaign;

// What the review window shows for one order, and what it needs to settle it.
struct OrderReviewScreen {
  bool Drafted = false;  // false when no messenger was free (nothing else is filled)
  Order Draft;           // the order as it will ride, before the choice and the ticks
  Word Corps = 0;        // the addressee: a corps ...
  Word Dvn = 0;          // ... or a division
  std::string Text1;     // who receives the order
  std::string Text2;     // rest order
  std::string Text6;     // retreat point
  std::string Text3;     // objective
  std::string Text7;     // stance ordered
  std::string Text4;     // urgency
  std::string Text5;     // travel time
  std::string Text8;     // march to the guns
  // The division list, shown for corps orders only: the division behind each entry,
  // the entry's text and whether it starts ticked.
  bool ShowDivisions = false;
  std::vector<Word> blist;
  std::vector<std::string> Entries;
  std::vector<bool> Ticked;
};

// Drafts the order composed for corps crp (division d) and composes its review. With no
// messenger free "Messenger unavailable." has been shown and the result is not Drafted.
// Nothing in the game changes either way.
OrderReviewScreen PrepareCorpsOrderReview(Campaign& c, Word crp);
OrderReviewScreen PrepareDvnOrderReview(Campaign& c, Word d);

// Sends the reviewed order by the player's choice (kSendReplace, kSendAdditional or
// kAbortOrder, which sends nothing) and the ticks of its list (ticked[i] for entry i + 1;
// only the first ten entries are read). Returns the choice that took effect; c.NewMsgr
// holds the messenger sent, 0 when none.
Word SettleOrderReview(Campaign& c, const OrderReviewScreen& review, Word choice,
                       const std::vector<bool>& ticked);

// The objective line: the town's name when (x, y) is a town's hex, else the coordinates;
// empty outside the map window or with no town anywhere near.
std::string ObjectiveLine(const Campaign& c, Word x, Word y);

}  // namespace korvane
