#pragma once
// Which face of a shell a point lies on: the first face whose surface passes
// within the tolerance of the point at a place inside the face's trim.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// *face = the position in the shell's face list of the first live face in
// order whose box lies within tol of pt, whose surface lies nearer than tol
// and whose trim does not leave the foot point outside; *onShell 1 then.
// Both are cleared first (-1, 0). 0 with no face for a DELETED shell, one
// without a face list or a point farther than tol from the shell's box; a
// face whose surface or trim cannot be read is passed over. 1 (logged) for a
// null table, point or output; the fetch's status for a shell that cannot
// be read. Changes nothing.
TARVO_DB_API int JkPntOnShell(double tol, JsApplTopTable* tt, int shell, const JsPoint* pt, int* face, int* onShell);
