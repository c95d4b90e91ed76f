#pragma once
// The configuration operation the part's configuration lists call before
// it is built (the configurations themselves are called directly): one
// call table, filled by its owner when it arrives (tests fill it with doubles). The
// callers log the missing service (Db 9012) and answer 1 while a slot is
// unset.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdPartCfgCalls {
  // The kind byte of a configuration key item (kCdCfgKeyKind...) -> status.
  int (*cfgKeyGetInf)(JsObjHandle* item, uint8_t* kind);
};
TARVO_DB_API extern JsCdPartCfgCalls JgCdPartCfgCalls;
