#pragma once
// Tiny pre-edges: a pre-edge whose uv curve is shorter than the parametric
// tolerance of its face is found, collapsed to one uv point with its two
// neighbours stretched to meet there, and its edge's vertices merged.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Whether pre-edge {pe, loop} is tiny against the face's tolerance record
// (the surface, the 3D tolerance, tu and tv at the curve's middle): an
// interval under 1e-9; or a chord and a detour through the middle under h
// and 2h (h = min(tu, tv)) and an arc length under h; or ends within (tu, tv)
// of each other and a box narrower than tu in u or tv in v (from feature
// version 1900 the box of the curve over its interval, before it the stored
// one). From 1810 a verdict of the last two kinds is withdrawn when the
// surface path start - middle - end is longer than the 3D tolerance. A
// pre-edge whose loop_index is not loop is given loop (and touched). *tiny 0
// for a DELETED loop or pre-edge. 1 (logged) for a null table, record or
// output, or a negative index; else the status of a failing read.
TARVO_DB_API int ChkIfPEdgIsTiny(JsApplTopTable* tt, int pe, int loop, const JsTol2* tol, int* tiny);
// Removes pre-edge {pe, loop} when it is tiny: it is collapsed (KillPEdgToPnt)
// to its start when its ends lie within 1e-9 in u and v, else to its middle,
// and *removed becomes 1 when it was taken out. From feature version 700 its
// edge's end vertex is then merged into its start vertex (JkVtxMerge) and
// deleted, when the two differ and both are still live. A DELETED loop or
// pre-edge, or a pre-edge that is not tiny, is left (0, *removed 0). 1
// (logged) for a null table, record or output, or a negative index; else the
// first failing status, as KillPEdgToPnt leaves it (a failed vertex merge
// after the removal leaves *removed 1).
TARVO_DB_API int KillTinyPEdg(JsApplTopTable* tt, int pe, int loop, const JsTol2* tol, int* removed);
// Removes pre-edge {pe, loop} and makes its neighbours meet at (u, v). A loop
// left with no live pre-edge is deleted; from feature version 1900 a loop of
// this one pre-edge is taken off its face (JkFaceRmLp; the shell's box then
// recomputed). A loop with fewer live pre-edges than it must keep (4 below
// version 700, 3 up to 1899, 1 from 1900) is left as it is. Otherwise a next
// pre-edge of empty interval is dropped first, the previous pre-edge's end
// (start for loop_dir -1) and the next one's start (end for -1) are moved
// to (u, v) (loop_dir 0: the end nearer the pre-edge's ends), the pre-edge
// is deleted, the previous one's next set to the next one, and the loop's
// uv box and its shell's box are recomputed. A DELETED loop or pre-edge is
// left (0). 1 (logged) for a null table or record or a negative index; 1
// when a neighbour is missing or DELETED (nothing changed); else the first
// failing status, what was changed before staying so (a neighbour's curve
// already moved; the chain is relinked past the pre-edge before it is
// deleted, so the loop's live pre-edges stay one closed chain).
TARVO_DB_API int KillPEdgToPnt(JsApplTopTable* tt, int pe, int loop, const JsTol2* tol, double u, double v);
// Moves the start (end 0) or the end (end 1) of the pre-edge's uv curve to
// (u, v): a copy of the curve over its interval, reparametrised to [0, 1],
// has its ends set (ModifyCrvEnds with min(tu, tv)) and becomes the
// pre-edge's curve (JkPEdgSetCrv2d, which takes its interval). From feature
// version 1900 the move is made only when the moved end's old place lies
// within (tu, tv) of (u, v), else nothing changes (0). 1 (logged) for an end
// other than 0 and 1, a null table or record; 1 when a step fails (the
// pre-edge keeps its curve).
TARVO_DB_API int PEdgMoveEnd(JsApplTopTable* tt, int pe, int loop, const JsTol2* tol, double u, double v, int end);
