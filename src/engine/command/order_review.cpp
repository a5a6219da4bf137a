#include "command/order_review.h"

#include "command/messengers.h"
#include "command/orders.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/text.h"
#include "safeguards.h"

namespace korvane {

namespace {

std::string Number(Word n) {
  return std::to_string(n);
}

// The army the order rides from: the addressee's own, which is the army on the panel.
Word TravelTime(Campaign& c, Word side, Word army, Word toX, Word toY) {
  if (army < 1 || army > kArmies) return 0;
  const TArmy& hq = c.Game.ArmyHQ[army];
  return ComputeTravelTime(c, side, hq.LX, hq.LY, toX, toY);
}

std::string UrgencyLine(const Order& order) {
  const Word urgency = order.Urgency;
  return urgency != 0 ? "Urgency " + Number(urgency) : std::string();
}

// The entry's arm is padded so that the columns of a mixed corps line up; each arm's
// entry has its own length limit.
std::string DivisionEntry(const TBrigade& div) {
  const std::string name = div.Name.str();
  switch (div.TrType) {
    case kInfantryArm:
      return Cut(name + " Infantry  ", 26);
    case kCavalryArm:
      return Cut(name + " Cavalry  ", 25);
    case kArtilleryArm:
      return Cut(name + " Artillery  ", 27);
    default:
      // An unknown arm shows the bare name, with no suffix and no length limit.
      return name;
  }
}

// A review opens only on an order it could send: to a unit in range, while a messenger is
// free (else the player has been told).
bool OpenOn(Campaign& c, OrderReviewScreen& r, const Order& draft) {
  if (draft.Addressee == 0 || !OrderMessengerFree(c)) return false;
  r.Drafted = true;
  r.Draft = draft;
  return true;
}

}  // namespace

std::string ObjectiveLine(const Campaign& c, Word x, Word y) {
  const TGame& g = c.Game;
  if (x < g.StartX || x > g.EndX || y < g.StartY || y > g.EndY) return {};
  Word town = 0;
  Word dist = 0;
  if (!FindNearestCity(c, x, y, town, dist)) return {};
  // Distance 0 means the nearest town stands on this very hex; at a greater distance the town only
  // proves that the coordinates are worth showing.
  if (dist == 0) return Cut("To : " + g.Cities[town].Name.str(), 22);
  return "To : " + Number(x) + "," + Number(y);
}

OrderReviewScreen PrepareCorpsOrderReview(Campaign& c, Word crp) {
  OrderReviewScreen r;
  if (!OpenOn(c, r, DraftCorpsOrder(c, crp))) return r;
  r.Corps = crp;
  const TGame& g = c.Game;
  const TCorps& corps = g.CrpsHQ[crp];

  r.Text1 = CorpsLeaderName(c, crp);
  if (corps.TempRetreat >= 1 && corps.TempRetreat <= kTowns)
    r.Text6 = Cut("Retreat point : " + g.Cities[corps.TempRetreat].Name.str(), 33);
  else
    r.Text6 = "No retreat point";
  if (corps.TempRest) r.Text2 = "Rest the corps";
  if (corps.TempMarchGuns) r.Text8 = "March to the guns";
  if (corps.TempStance < kCorpsStanceWords.size())
    r.Text7 = kCorpsStanceWords[corps.TempStance].ordered;
  r.Text3 = ObjectiveLine(c, corps.TempOX, corps.TempOY);
  r.Text4 = UrgencyLine(r.Draft);
  r.Text5 = "Travel time :  " + Number(TravelTime(c, corps.Side, corps.Army, corps.LX, corps.LY)) +
            " hours";

  r.ShowDivisions = true;
  for (Word d : CorpsOrderList(c, crp)) {
    r.blist.push_back(d);
    r.Entries.push_back(DivisionEntry(g.Brgd[d]));
    r.Ticked.push_back(!g.Brgd[d].Detached);
  }
  return r;
}

OrderReviewScreen PrepareDvnOrderReview(Campaign& c, Word d) {
  OrderReviewScreen r;
  if (!OpenOn(c, r, DraftDvnOrder(c, d))) return r;
  r.Dvn = d;
  const TBrigade& div = c.Game.Brgd[d];
  r.Text1 = div.Name.str();
  if (div.TempStance < kDvnStanceWords.size()) r.Text7 = kDvnStanceWords[div.TempStance].ordered;
  r.Text3 = ObjectiveLine(c, div.TempOX, div.TempOY);
  r.Text4 = UrgencyLine(r.Draft);
  r.Text5 = "Travel time : " + Number(TravelTime(c, div.Side, div.Army, div.LX, div.LY)) + " hours";
  return r;
}

Word SettleOrderReview(Campaign& c, const OrderReviewScreen& review, Word choice,
                       const std::vector<bool>& ticked) {
  c.NewMsgr = 0;
  if (!review.Drafted) return kAbortOrder;
  return SendReviewedOrder(c, review.Draft, choice, review.blist, ticked);
}

}  // namespace korvane
