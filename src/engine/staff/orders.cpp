#include "staff/orders.h"

#include "safeguards.h"

namespace korvane::staff {

void SendStaffOrders(Campaign& c, const std::vector<CorpsOrder>& orders,
                     Table<Word, kCorps>& written) {
  written = {};
  for (const CorpsOrder& o : orders) written[o.corps] = WriteCorpsOrder(c, o);
}

}  // namespace korvane::staff
