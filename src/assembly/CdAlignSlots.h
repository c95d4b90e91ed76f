#pragma once
// The services of other subsystems, not built yet, that the alignments
// reach through a call table: the part name along a pick path and the
// start data of a feature or component.
#include "DbApi.h"
#include "assembly/CdAlignGeom.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

struct JsCdAlignCalls {
  // Object access layer: the part name along a pick path (256 bytes) -> 0,
  // or 1 when there is none.
  int (*partNameByPath)(const JsPickPath* path, char* name);
  // Part objects: whether the alignment belongs to the start data of its
  // feature or component (1 yes, 0 no); *start := the start data's
  // alignment with the same UID, or index -1.
  int (*startDataAlign)(JsObjHandle* aln, JsObjHandle* start);
};
TARVO_DB_API extern JsCdAlignCalls JgCdAlignCalls;
