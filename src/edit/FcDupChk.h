#pragma once
// The search for a face whose surface duplicates a given surface, so that a
// maker can refuse to add the same face twice.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Looks through the visible shells of the shape (every shape for -1) that
// are live, have faces and whose box meets the surface's box, for a live
// face other than skip (may be null) whose box meets it too and whose
// surface and srf each lie on the other (JgTolPoint; 1e-12 and no
// comparison flag below feature version 951). *found 1 and *dup (may be
// null) the face when one is found, else *found 0 and *dup {-1, -1}. 1 for
// a null surface, table or output, a table without shape or shell list or a
// shape that is neither -1 nor one of the table's (logged);
// the status of a failing lookup, surface fetch or comparison.
TARVO_DB_API int JkFcDupChk(const JsNurbSurf* srf, JsApplTopTable* tt, const JsXRef2* skip, int* found, JsXRef2* dup,
                            int shape);
