#pragma once
// The services of other subsystems that the manufacturing-information
// entities and manager call before they exist, or that lie above this
// folder: one call table. While a slot is unset its caller logs the missing
// service (Db 9012) and answers 1.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsDimInfo;

struct JsCdPMICalls {
  // Dimensions: updates a dimension (CdDimUpdate(dim, flag)).
  int (*dimUpdate)(JsObjHandle* dim, int flag);
  // The target's manufacturing-information manager (CdTargGetPMIMgrIdx):
  // its index in *index (below 1 none); status.
  int (*targMgr)(int* index);
  // Dimensions: a dimension's information (mode 0, dimension, record;
  // CdDimGet), of which the entity reads the dimension's type.
  int (*dimGet)(int mode, JsObjHandle* dim, JsDimInfo* info);
};
extern TARVO_DB_API JsCdPMICalls JgCdPMICalls;
