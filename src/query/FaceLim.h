#pragma once
// Boxes computed again from geometry: a loop's parameter box from its
// pre-edges' curves, a face's 3D limits from the part of its surface its
// loops span, and a shell's box from its faces' limits.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The loop's stored uv box from the boxes of its live pre-edges' curves
// (their exact extent with tight, else their control polygons), each but
// lines and arcs widened by a margin that the point tolerance gives on the
// face's surface; the loop is touched only when a value moved by more than
// 1e-12. A loop without pre-edges is left. 1 when the surface cannot be read
// or evaluated, else the status of a curve that cannot be read.
TARVO_DB_API int JkLoopSetUVBox(JsApplTopTable* tt, int loop, int tight);
// The 3D box (x, y, z minimum and maximum) of the part of the face's surface
// that its loop tree spans (with inner, the inner loops too), clipped to the
// surface's knot domain; the whole surface's box when the loops span it.
// With srf (may be null) a copy of that part, freed with JkSrfFree. When the
// part cannot be cut out the box is the surface's and the answer 1 if srf
// was asked for, else 0.
// The uv box of the face: the stored boxes of its outer loops (the first and
// those along lp_nxt) clipped to the surface's knot domain; the surface's
// parameter range for a face without loops. 1 when the surface cannot be
// read or the chain reaches more loops than the table holds, else a fetch
// status; box written only on success.
TARVO_DB_API int JkFaceGetUvBox(JsApplTopTable* tt, int shell, int face, double* box);
TARVO_DB_API int JkFaceGetLim(JsApplTopTable* tt, const JsXRef2* face, int inner, double* box, JsNurbSurf** srf);
// The shell's box from the limits of its live faces with loops (a face whose
// box differs by more than 1e-12 gets them and is touched); the shell is
// touched. A shell whose faces are all skipped keeps its box. The second
// form also recomputes the first nested shell and the next shell.
TARVO_DB_API int JkShlSetBndBox(JsApplTopTable* tt, int shell);
// A copy of the shell's stored 3D box; a null box answers 0 at once.
TARVO_DB_API int JkShlGetBndBox(JsApplTopTable* tt, int shell, double* box);
TARVO_DB_API int JkShlSetBndBox2(JsApplTopTable* tt, int shell);
