#pragma once
// The operation of this subsystem's later share that the part attribute
// calls before it exists: one call table, filled by its owner when it
// arrives (tests fill it with doubles), and its wrapper, which answers 1
// with the missing service logged (Db 9012) while the slot is unset.
#include "DbApi.h"
#include "om/OmTypes.h"
#include "part/CdPartAt.h"

struct JsCdPartCalls {
  // The part's own value of a standard item, filled into item from the
  // part's fields (flag 0).
  int (*partAtItemValue)(int part, JsCdAtItem* item, int flag);
};
TARVO_DB_API extern JsCdPartCalls JgCdPartCalls;

namespace Halvern::Tarvo::Db::PartSlot {
int PartAtItemValue(int part, JsCdAtItem* item, int flag);
}  // namespace Halvern::Tarvo::Db::PartSlot
