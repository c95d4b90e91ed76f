#pragma once
// The feature services the update of an animation from its part asks
// through, kept by the features subsystem, which is not built yet; a call
// while a slot is unset fails with 1 and the missing operation logged
// (Db 9012).
#include "DbApi.h"

struct JsCdAnimCalls {
  // 1 when the feature is the feature of an alignment dimension, else 0.
  int (*ftrIsAlign)(int feature);
};
TARVO_DB_API extern JsCdAnimCalls JgCdAnimCalls;
