// One order, as every sender composes it, and the one function that puts it on a
// messenger.
//
// The player's corps and division orders, the town orders of the supply dialogs, the
// computer's army orders and town orders and the corps' orders to their divisions all go
// through SendOrder, so a messenger never carries what an earlier rider left in its slot
// and a new kind of sender (another opponent, a replay) fills nothing by hand.
#pragma once

#include "state/geometry.h"
#include "state/records.h"
#include "state/table.h"

namespace korvane {

struct Campaign;

// Who an order is for.
enum class OrderTo : Byte { kCorpsHeadquarters, kDivision, kTown };

struct Order {
  OrderTo To = OrderTo::kCorpsHeadquarters;
  Word Addressee = 0;  // the corps, division or town, by its number in its table
  Word Side = 0;       // the side whose messenger carries it
  Word FromArmy = 0;   // the army headquarters that sends it, 0 when a corps does
  Word FromCorps = 0;  // the corps headquarters that sends it, 0 when an army does
  Hex Start;           // where the messenger sets out
  Hex Objective;       // (0, 0): none
  Word Stance = 0;     // a corps stance for a corps, a division stance for a division
  Byte Urgency = 0;
  bool Rest = false;       // the corps rests the next day
  bool ToTheGuns = false;  // the corps' divisions march to the sound of the guns
  Word RetreatTown = 0;
  // The divisions a corps order names; they return to the corps if detached.
  Table<Word, 12> Dvns;
  // The objective joins the corps' list instead of replacing its first one.
  bool Addition = false;
  // For a town: what the army orders there (kOrderCommCentre, kOrderHospital or
  // kOrderBurnDepot of supply/supply_orders.h).
  Word TownOrder = 0;
};

// An order from army headquarters `army` to the addressee, carried by a messenger of
// `side` that sets out from the headquarters' hex ((0, 0) when there is no such army);
// the sender fills in what it orders.
Order ArmyOrder(const Campaign& c, Word army, OrderTo to, Word addressee, Word side);

// The lowest free messenger slot, 0 when the pool is full; changes nothing, so a sender
// may ask before it composes (or rolls for) an order it could not send.
Word FreeMessenger(const Campaign& c);

// Takes the lowest free messenger, clears every field an order owns and writes `order`
// into it; returns the slot, 0 (nothing changed) when the pool is full.
//
// The messenger's Route, TurnsInOp and CheckSum are not the order's: the route is traced
// afresh before the first step, the pool restarts the count and the checksum belongs to
// the network round. Nor is MarchToGuns, in an order to a division or a town: only a corps
// reads it, and the slot keeps what the pool left there, as it always has, because that
// flag is part of the state two machines compare.
Word SendOrder(Campaign& c, const Order& order);

}  // namespace korvane
