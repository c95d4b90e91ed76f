#pragma once
// The configuration operations the part's state and configuration
// operations call before the configuration objects exist: one call table,
// filled by their owner when it arrives (tests fill it with doubles). The
// callers log the missing service (Db 9012) and answer 1 while a slot is
// unset.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdPartCfgCalls {
  // A new configuration object (class 174) of the part with its name and
  // second text (a, b: -1) -> status, *out the new configuration.
  int (*cfgCreate)(const char* name, const char* text, int part, int a, int b, JsObjHandle* out);
  // The kind byte of a configuration key item (kCdCfgKeyKind...) -> status.
  int (*cfgKeyGetInf)(JsObjHandle* item, uint8_t* kind);
};
TARVO_DB_API extern JsCdPartCfgCalls JgCdPartCfgCalls;
