// Where the staff's orders enter the game: the one call into the order path, kept in one
// place so that the path can change under it.
#pragma once

#include <vector>

#include "ai/order_issuing.h"
#include "state/campaign.h"

namespace korvane::staff {

// Writes the chosen plan's orders by messenger from the army headquarters; `written`
// receives the messenger of each corps' order (0: none).
void SendStaffOrders(Campaign& c, const std::vector<CorpsOrder>& orders,
                     Table<Word, kCorps>& written);

}  // namespace korvane::staff
