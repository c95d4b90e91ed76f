#pragma once
// Closing the gap between two open edges of a shell: merged into one edge
// when they lie on one curve, else bridged by a patch face (planar when the
// two curves bound a plane, else ruled) whose boundary edges are merged into
// them. From feature version 1910 the gap closing of the healing does it.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Result codes of EdgOpnAddShlFc.
constexpr int kEdgOpnNothing = 0;  // nothing done
constexpr int kEdgOpnMerged = 1;   // the two edges merged into edge 1
constexpr int kEdgOpnPatched = 2;  // a patch face added

// Closes the gap between open edges edge1 and edge2 (each used by one
// pre-edge). *result (kEdgOpn*) and *face ({-1, -1} first): after a merge
// {-1, edge1}, after a patch {shell, new face}.
// From feature version 1910 (tolerance TolPointMax with maxTol, else
// TolPointBasic): the healing's gap g between the edges (Ye2EdgGetTol);
// when the tolerance is at most g the gap closing YeEdgGapClose closes it
// along the curve halfway between them (its result the result, its edge or
// face the face), else edge2 is merged into edge1 with g (JkEdgMerge).
// Below 1910 (tolerance JgTolPoint): two curves the same over the edges'
// intervals (JkCrvSame) are merged (JkEdgMerge, edge1 kept). Otherwise the
// second curve is oriented like the first (tangents at the middles), the
// pair copied (below 730, or from 1450 when both are circles) or refitted
// to a common form (JkLoftCrvRefit, t and t / 2), a planar (JkCv2CvMkPln)
// or else ruled (JkCv2CvMkRule) surface made between them and a face on it
// added to the shell of edge1's face (JkTrmFaceMk, its boundary edges n,
// n + 1, ... from the table's edge count n); face_dir -1 when loop_dir x
// face_dir x edge_dir of edge1's pre-edge is positive; labelled through
// JkDbLblFaceNew (the document object index of edge1's database index when
// it has one, else the position code JgApplPosCode, then raised by one);
// edge n merged into edge1 and, when edge2 lies in the same shell, edge
// n + 2 into edge2; the face direction then agrees with its neighbour
// (PassFacDirOvrEdg on the first edge of the face with two faces).
// Status 1 (result 0) for an edge without a pre-edge list; 0 with nothing
// done for an edge that is not open. 1 (logged, nothing changed) for null
// arguments, or with Topo alert 913 when the label hook is not installed. Any later failure returns its status with
// result 0, and a patch face made before it is deleted again.
TARVO_DB_API int EdgOpnAddShlFc(JsApplTopTable* tt, int edge1, int edge2, int maxTol, int* result, JsXRef2* face);

// The path from feature version 1910 with the tolerance t.
TARVO_DB_API int EdgOpnCloseGap(JsApplTopTable* tt, double t, int edge1, int edge2, int* result, JsXRef2* face);
// A planar surface between the two curves (*planar 1), or a ruled one
// when they do not bound a plane; both outputs cleared first. The status of
// the ruled surface, or the plane maker's positive status.
TARVO_DB_API int EdgOpnMkPatchSrf(double t, JsNurbCurv* const pair[2], JsNurbSurf** srf, int* planar);
// Labels the patch face {shell, face} through JkDbLblFaceNew: by the
// document object index of edge1's database index record when it has one,
// else by the position code JgApplPosCode, which is then raised by one. The
// hook's status, or a failing read's.
TARVO_DB_API int EdgOpnLabelPatch(JsApplTopTable* tt, int edge1, int shell, int face);
// Reverses c2 when its tangent at the middle of its range points against
// c1's there. 1 (logged) for a null curve; an evaluation's status.
TARVO_DB_API int EdgOpnOrientLike(const JsNurbCurv* c1, JsNurbCurv* c2);
// Flips the face's direction when its neighbour across the remembered edge
// (the last edge with more than one face seen up to the first with exactly
// two) asks for it; a failing or missing direction test leaves the face.
TARVO_DB_API int EdgOpnPassFaceDir(JsApplTopTable* tt, int shell, int face);
