#pragma once
// The operations of other subsystems (and of this one's later share) that
// part creation and the part attribute call before they exist: one call
// table, filled by their owners when they arrive (tests fill it with
// doubles), and its wrappers, which answer 1 with the missing service
// logged (Db 9012) while a slot is unset.
#include "DbApi.h"
#include "om/OmTypes.h"
#include "part/CdPartAt.h"

struct JsCdPartCalls {
  // Creates an attribute-item object (class 302) of the item.
  int (*atItemCreate)(const JsCdAtItem* item, JsObjHandle* out);
  // Reads an attribute-item object into item (row 0: the plain value;
  // owner the owning part's index or -1).
  int (*atItemGet)(JsObjHandle* h, int row, int owner, JsCdAtItem* item);
  // Writes the item into an attribute-item object.
  int (*atItemSet)(JsObjHandle* h, int row, const JsCdAtItem* item);
  // Fills the defaults of standard item number (1 to 44).
  int (*standardItemInit)(int number, int flag, JsCdAtItem* item);
  // The part's own value of a standard item, filled into item from the
  // part's fields (flag 0).
  int (*partAtItemValue)(int part, JsCdAtItem* item, int flag);
};
TARVO_DB_API extern JsCdPartCalls JgCdPartCalls;

namespace Halvern::Tarvo::Db::PartSlot {
int AtItemCreate(const JsCdAtItem* item, JsObjHandle* out);
int AtItemGet(JsObjHandle* h, int row, int owner, JsCdAtItem* item);
int AtItemSet(JsObjHandle* h, int row, const JsCdAtItem* item);
int StandardItemInit(int number, int flag, JsCdAtItem* item);
int PartAtItemValue(int part, JsCdAtItem* item, int flag);
}  // namespace Halvern::Tarvo::Db::PartSlot
