#pragma once
// The operations of other subsystems (and of this one's later share) that
// the part's message handlers call before they exist: one call table,
// filled by their owners when they arrive (tests fill it with doubles).
// While a slot is unset its caller logs the missing service (Db 9012) and
// answers 1.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdPartMsgCalls {
  // Drawing sheets: clears the skip-to-feature table of a part (-1 all).
  void (*skipToFtrTblClear)(int part);
};
TARVO_DB_API extern JsCdPartMsgCalls JgCdPartMsgCalls;
