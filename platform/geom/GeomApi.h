#pragma once
// The export macro of the geometry layer and the statuses its operations
// answer besides 0 (success).
#include "TarvoExport.h"
#define TARVO_GEOM_API TARVO_EXPORT

// Statuses of the exported operations besides 0 (success). Each operation's
// header says which of these it answers, and names any status of its own.
enum : int {
  JK_GEOM_FAIL = 1,       // a failure: logged where it was found
  JK_GEOM_NOT_FOUND = 2,  // an expected "no" of a search (no hit, not of the form asked): not logged
};
