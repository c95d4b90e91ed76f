#pragma once
// The operations the face's table exchange calls before their owners exist:
// one call table, filled by those owners when they arrive (tests fill it
// with doubles). Each caller logs the missing service and answers 1 while
// its slot is unset, unless its row in src/README.md says otherwise.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsApplTopTable;
struct JsFace;
struct JsXRef2;

struct JsCdFaceTtCalls {
  // Makes the representation of a table edge (the edge queries'
  // CdEdgeTtPline).
  int (*edgeTtPline)(JsApplTopTable* tt, int edge, int optionA, int optionB);
  // Makes the label of an edge of a loop (the edge queries' label maker;
  // coedge -1 when the edge alone is named).
  int (*edgeLblMk)(int edge, int loop, int coedge);
};
TARVO_DB_API extern JsCdFaceTtCalls JgCdFaceTtCalls;
