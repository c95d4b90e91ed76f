#pragma once
// Internal to the folder: the part service attribute items show the
// material of a configuration through, kept by the part subsystem, which is
// not built yet; a call while the slot is unset answers 1 with the missing
// operation logged (Db 9012).
#include "DbApi.h"

struct JsCdAtItemCalls {
  // The material name (a 256-byte buffer) of the configuration of a
  // part-state id.
  int (*cfgMaterial)(int stateId, char* name);
};
TARVO_DB_API extern JsCdAtItemCalls JgCdAtItemCalls;
