// The review of an order before it leaves the army headquarters: every text the review
// window shows, composed here, around the two halves of orders.h (the messenger is
// taken and written before the window opens; the player's choice and ticks settle it).
#pragma once

#include <string>
#include <vector>

#include "state/records.h"

namespace korvane {

struct Campaign;

// What the review window shows for one order, and what it needs to settle it.
struct OrderReviewScreen {
  Word Msgr = 0;      // the messenger written; 0 when none was free (nothing else is filled)
  Word Corps = 0;     // the addressee: a corps ...
  Word Dvn = 0;       // ... or a division
  std::string Text1;  // who receives the order
  std::string Text2;  // rest order
  std::string Text6;  // retreat point
  std::string Text3;  // objective
  std::string Text7;  // stance ordered
  std::string Text4;  // urgency
  std::string Text5;  // travel time
  std::string Text8;  // march to the guns
  // The division list, shown for corps orders only: the division behind each entry,
  // the entry's text and whether it starts ticked.
  bool ShowDivisions = false;
  std::vector<Word> blist;
  std::vector<std::string> Entries;
  std::vector<bool> Ticked;
};

// Takes a messenger, writes the order composed for corps crp (division d) into it and
// composes the review. With no messenger free "Messenger unavailable." has been shown,
// the result's Msgr is 0 and nothing changed.
OrderReviewScreen PrepareCorpsOrderReview(Campaign& c, Word crp);
OrderReviewScreen PrepareDvnOrderReview(Campaign& c, Word d);

// Settles a prepared review by the player's choice (kSendReplace, kSendAdditional or
// kAbortOrder) and the ticks of its list (ticked[i] for entry i + 1; only the first ten
// entries are read). Returns the choice that took effect.
Word SettleOrderReview(Campaign& c, const OrderReviewScreen& review, Word choice,
                       const std::vector<bool>& ticked);

// The objective line: the town's name when (x, y) is a town's hex, else the coordinates;
// empty outside the map window or with no town anywhere near.
std::string ObjectiveLine(const Campaign& c, Word x, Word y);

}  // namespace korvane
