// The call table of the operation the part attribute waits for, and its
// wrapper: a missing operation is logged and answers 1.
#include "part/CdPartSlots.h"

#include "part/CdSlotCall.h"

JsCdPartCalls JgCdPartCalls{};

namespace Halvern::Tarvo::Db::PartSlot {

int PartAtItemValue(int part, JsCdAtItem* item, int flag) {
  return SlotCall(JgCdPartCalls.partAtItemValue, "the part's value of a standard item", part, item, flag);
}
}  // namespace Halvern::Tarvo::Db::PartSlot
