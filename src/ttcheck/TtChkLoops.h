#pragma once
// The loop step of the full table check (the loop direction check it uses is
// the queries' own, query/LoopGetLpDir.h): the loops of a table against their boxes, their pre-edge curves and
// the surface's parameter domain, the closure of their pre-edge chains, their
// turning direction against their nesting level, and the side of their
// sibling and inner loops. Findings are check error records (PuErrSet);
// nothing in the table is changed.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "query/LoopGetLpDir.h"
#include "table/TopTable.h"

// *match which raw ends of two curves coincide within the tolerance record,
// the first pair found in this order: 1 end of a with start of b, 2 end with
// end, 3 start with start, 4 start of a with end of b; 0 none. 1 when an end
// point or a tolerance cannot be had.
TARVO_DB_API int JkLpPEdgEndsMatch(const JsNurbCurv* a, const JsNurbCurv* b, const JsTol2* tol, int* match);
