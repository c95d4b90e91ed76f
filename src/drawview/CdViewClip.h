#pragma once
// Clipping by view boundaries: the boundary curves of a clip object, the
// point test, the clip of a curve and the release of a clip object
// (JsClipCtx). The geometry layer does the geometric work (GeomClipBnd.h);
// here are the order of the boundaries, which results survive and who owns
// what.
#include "DbApi.h"
#include "drawview/JsClipCtx.h"
#include "om/OmTypes.h"

struct JsNurbCurv;
struct JsGeomPrf;
struct JsTol2;

// Which list CdClipBndAdd appends to.
constexpr int kCdClipFirst = 1;
constexpr int kCdClipSecond = 2;
// A piece index meaning "the only piece": the label is the source's.
constexpr int kCdClipNoPiece = -1;
// CdClipPieceId: the source has no label to hand on (not an error).
constexpr int kCdClipNoLabel = -1;

// Appends a boundary to the first or second list (made when null); the clip
// object owns it from then on, also when this fails (1: it is purged).
TARVO_DB_API int CdClipBndAdd(JsClipCtx* clip, int which, const JsClipBnd* bnd);
// Makes the boundary curves of the own boundary (when used), then of each
// boundary of the first list, then of the second; goes on after a failed
// boundary and answers 1 when any failed.
TARVO_DB_API int CdClipBndsGet(JsClipCtx* clip);
// The boundary curves at the point tolerance: kind 1 its four sides in the
// order of its corners, 2 the circle (one curve), 3 a line from each point
// to the next and one closing it (count = points), 4 each segment of the
// break line with its copy moved by the offset, even and odd entries
// (count = 2 (points - 2)), 5 the curve through the break's points and its
// moved copy (2), 6 the curves given (kept). Curves made before are freed
// first. 1 (logged) for a kind outside 1 to 6, a degenerate boundary
// (a circle without radius, a polygon of fewer than three points, a break
// of fewer than three, a line without length); then no curves are kept.
TARVO_DB_API int CdClipBndMk(JsClipBnd* bnd);
// Classifies p against one boundary: *res 1 inside (kinds 1, 2, 3, 6, the
// border included) or outside the strip (4, 5), -1 otherwise. A point beyond
// a break is moved over the strip by ((size - |D|) / |D|) D (D the offset;
// below 1e-12 the strip removes nothing: 1, unmoved). 1 for a failed test
// (p kept).
TARVO_DB_API int CdClipBndPntTest(double p[2], const JsClipBnd* bnd, int* res);
// *res 1 when p survives the clip, -1 when it is cut away: the own boundary
// and then each of the first list cut what is not inside them, each of the
// second list what is; p is carried over every break it lies beyond. 1 on a
// failed test or list access.
TARVO_DB_API int CdClipPntTest(double p[2], JsClipCtx* clip, int* res);
// Clips one curve: *count pieces in a new array *pieces (JkMemFree; each
// curve JkCrvFree), the caller's. Without any boundary, or when nothing was
// cut, the one piece is a copy. Pieces of an own boundary of kind 1 to 3
// come in ascending order of their parameter ranges. A null curve or one of
// kind 3 gives 0 pieces and 0. 1 on a failure, with nothing handed out and
// every piece made freed (never the input).
TARVO_DB_API int CdClipCrv(const JsNurbCurv* crv, JsClipCtx* clip, int* count, JsNurbCurv*** pieces);
// Frees a boundary's points, curves and crossing list and clears it; 0 for
// null.
TARVO_DB_API int CdClipBndPurge(JsClipBnd* bnd);
// Appends index to the clip object's created objects (its array grown by
// one, JkMemResize; a null array counts as empty). 1 (logged) for a null
// clip object, 1 when the array cannot grow (the list as it was).
TARVO_DB_API int CdClipListAdd(JsClipCtx* clip, int index);
// Frees the created-object array, the own boundary (when used), every
// boundary of both lists and the lists, and clears the clip object; 0 for
// null, 1 when any free failed (the rest freed all the same).
TARVO_DB_API int CdClipPurge(JsClipCtx* clip);
// Gives a clipped copy the identity of its source: the source's region id
// (kind 2) and a tagged (30) integer array of its model label (kind 3),
// embedded as the label of piece + 1 (CdLblEmbed) unless piece is
// kCdClipNoPiece. kCdClipNoLabel when the source has no such ids or label;
// else 0 or the failing status.
TARVO_DB_API int CdClipPieceId(JsObjHandle* src, int piece, JsObjHandle* copy);
// The boundary as a closed 2D region *out (JkPrfFree), its curves made
// before (CdClipBndMk) and borrowed: kinds 1, 2, 3 and 6 their curves,
// 4 and 5 the strip (CdClipStripPrf). With want the tolerance is computed
// into *tol (JkTol2Del, the caller's) and its tol joins the ends; else tol's
// tol when given, JgTolPoint otherwise. 1 for another kind, a boundary
// without curves or one whose curves close no loop; *out then empty.
TARVO_DB_API int CdClipBndPrf(const JsClipBnd* bnd, int want, JsTol2* tol, JsGeomPrf* out);
// The removed strip of a break boundary (kind 4 or 5, curves made) as a
// closed region: the line from the first point by the offset D, the break
// line's curves (even entries), the line from its last point by D, the
// moved copies (odd entries) back. 1 for another kind, fewer than three
// points or two curves, or |D| below JgTolPoint; *out then empty.
TARVO_DB_API int CdClipStripPrf(const JsClipBnd* bnd, int want, JsTol2* tol, JsGeomPrf* out);
// The part of the region prf inside (keepInside 1) or outside (0) one
// boundary whose curves were made (CdClipBndMk), as a new region *out
// (JkPrfFree), empty with 0 when nothing remains; the inside of a strip is
// what the break keeps (outside the strip), unmoved. tol joins the pieces
// (JgTolPoint when not positive). 1 for another kind, a boundary without
// curves or a failed cut; *out then empty.
TARVO_DB_API int CdClipPrfBnd(const JsGeomPrf* prf, const JsClipBnd* bnd, double tol, int keepInside, JsGeomPrf* out);
// After a region was cut by a strip (kind 4 or 5): each loop of prf whose
// first curve not in the strip (tested at its middle) lies beyond the break
// moves, with its holes, by ((size - |D|) / |D|) D; nothing moves for |D|
// below 1e-12. 1 (logged) for another kind or no points, 1 for a failed
// test (the loops tested so far stay moved).
TARVO_DB_API int CdClipStripFix(JsGeomPrf* prf, const JsClipBnd* bnd);
// Clips a region: by the own boundary (when used) keeping its inside, then
// by each boundary of the first list keeping the inside, then by each of
// the second keeping the outside, the regions beyond a break moved back
// (CdClipStripFix). *out (JkPrfFree) is the caller's: empty with 0 when
// nothing remains or prf is null or empty; a copy when no boundary cut.
// 1 for a failed boundary or list access; *out then empty and every
// region made freed (never prf).
TARVO_DB_API int CdClipPrf(const JsGeomPrf* prf, JsClipCtx* clip, double tol, JsGeomPrf* out);
