#pragma once
// The hooks the topology editing calls: the hole feature a face's
// attribute names (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The hole tests of the object layer and of the features for a face:
// the hole feature that a face attribute's data names (data, out feature,
// out pattern, out instance; each out optional; -1 first) -> status, and the
// hole test of a feature or document object (object, 0, 1) -> a positive
// value naming the hole feature, 0 or negative when it is no hole. Start-up
// installs the first (the classes' CdFaceHoleFtrGet); the second is null
// until the features install it. While null, a face names no hole by it.
struct JsDbHoleCalls {
  int (*faceHoleFtrGet)(void* attrData, int* feature, int* pattern, int* instance);
  int (*objIsHole2)(int object, int a, int b);
};
TARVO_DB_API extern JsDbHoleCalls JgDbHoleCalls;
