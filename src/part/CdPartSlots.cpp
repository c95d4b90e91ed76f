// The call table of the operations part creation and the part attribute
// wait for, and its wrappers: a missing operation is logged and answers 1.
#include "part/CdPartSlots.h"

#include "part/CdSlotCall.h"

JsCdPartCalls JgCdPartCalls{};

namespace Halvern::Tarvo::Db::PartSlot {

int AtItemCreate(const JsCdAtItem* item, JsObjHandle* out) {
  return SlotCall(JgCdPartCalls.atItemCreate, "CdAtItemCreate", item, out);
}
int AtItemGet(JsObjHandle* h, int row, int owner, JsCdAtItem* item) {
  return SlotCall(JgCdPartCalls.atItemGet, "CdAtItemGet", h, row, owner, item);
}
int AtItemSet(JsObjHandle* h, int row, const JsCdAtItem* item) {
  return SlotCall(JgCdPartCalls.atItemSet, "CdAtItemSet", h, row, item);
}
int StandardItemInit(int number, int flag, JsCdAtItem* item) {
  return SlotCall(JgCdPartCalls.standardItemInit, "CdPartAtStandardItemInit", number, flag, item);
}
int PartAtItemValue(int part, JsCdAtItem* item, int flag) {
  return SlotCall(JgCdPartCalls.partAtItemValue, "the part's value of a standard item", part, item, flag);
}
}  // namespace Halvern::Tarvo::Db::PartSlot
