#pragma once
// Vertex gap healing at a loop corner: the previous pre-edge ends at vertex
// A, the current one starts at another vertex B. The strategies, cheapest
// first: merge A and B; (refuse pre-edges that cross); bridge by a free edge
// between A and B; bridge by a new edge along the intersection with the one
// other face A and B share; stretch one pre-edge to the other vertex; bridge
// by a new edge on a straight uv segment. Each strategy answers
// kVtxGapNo (does not apply), 0 (closed) or 1 (an edit failed).
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

constexpr int kVtxGapNo = -1;

// Closes the gap at the corner (prev, cur) of the loop. *vertex the vertex
// both pre-edges now share (-1 first, and when the bridge keeps both),
// *healed 1 when closed (0 first). 0, also when nothing applies or a
// precondition fails (a record that cannot be read or is DELETED, a missing
// uv curve or surface: nothing changed); 1 (logged for null arguments) when
// a strategy failed after it began to edit (its edits stay).
TARVO_DB_API int YeHealVertexGap(JsApplTopTable* tt, int loop, int prev, int cur, double tol, int* vertex, int* healed);

// 1 when neither uv point lies inside the surface's parameter range by more
// than (uTol, vTol), else 0.
TARVO_DB_API int HealVtxGapUvOnBnd(const JsNurbSurf* srf, const JsPoint2* pA, const JsPoint2* pB, double uTol,
                                   double vTol);
// Strategy 1: A and B merged when their uv points and (within tol / 2) their
// points agree: from feature version 1900 the vertex with more edges of two
// pre-images survives (A on a tie, JkVtxMerge); before, curEdge's slot of B
// takes A. *survivor the vertex kept.
TARVO_DB_API int HealVtxGapMerge(JsApplTopTable* tt, int A, int B, int curEdge, const JsPoint2* pA, const JsPoint2* pB,
                                 double tol, double uTol, double vTol, int* survivor);
// 1 when the corner's pre-edges cross (a loop of one pre-edge: its uv curve
// crosses itself) anywhere but at the ends they share, or a test fails.
TARVO_DB_API int HealVtxGapCross(JsApplTopTable* tt, int loop, int prev, int cur, double tol);
// Strategy 4: pre-edge pe's uv curve extended at end (curve modification
// kind 6 with the five-double record ext) and cut at the target's
// projection; its edge rebuilt on the surface, drop's slot given to keep.
// Refused when the target is not reached or drop has other live edges.
TARVO_DB_API int HealVtxGapExtPE(JsApplTopTable* tt, int loop, int keep, int drop, int pe, int end,
                                 const JsPoint2* target, double tol, double uTol, double vTol, const double ext[5]);
// Strategy 5: a new exact edge from A to B on the straight uv segment's image
// (refused from feature version 1900 when HealVtxGapChkUvCrv rejects it),
// its pre-edge put between prev and cur.
TARVO_DB_API int HealVtxGapLine(JsApplTopTable* tt, int loop, int A, int B, int prev, int cur, const JsPoint2* pA,
                                const JsPoint2* pB, double tol);
// 1 when the proposed uv curve of the face crosses itself, or meets the
// face's boundary three or more times or along a stretch (or a test fails);
// 0 for none, one or two point meetings.
TARVO_DB_API int HealVtxGapChkUvCrv(JsApplTopTable* tt, const JsXRef2* face, JsNurbSurf* srf, const JsNurbCurv* crv,
                                    double tol);

// Strategy 2: an existing edge joining A and B, used by at most one
// pre-edge (from 1900 neither corner pre-edge's) and lying within tol of
// the surface all along (ChkCrvOnSurf), bridges the gap with its uv image (from 1900 trimmed to the
// corner points and checked).
TARVO_DB_API int HealVtxGapFreeEdg(JsApplTopTable* tt, int loop, int A, int B, int prev, int cur, const JsPoint2* pA,
                                   const JsPoint2* pB, double tol, double uTol, double vTol);
// Strategy 3: with exactly two common faces, a new edge along the
// intersection of the loop's face with the other one, traced from A to B in
// the directions IsectPntInDir chooses (refused from 1900 when the faces
// already meet along the loop or the uv image is rejected).
TARVO_DB_API int HealVtxGapSSiEdg(JsApplTopTable* tt, int loop, int A, int B, int prev, int cur, const JsPoint2* pA,
                                  const JsPoint2* pB, double tol, JsListObj* commonFaces);
// Appends to list (JsXRef2 entries) every face at A (in A's order) that is
// also at B. 1 when appending fails; 0 otherwise, the list unchanged when an
// adjacency cannot be read.
TARVO_DB_API int HealVtxGapComFcs(JsApplTopTable* tt, int A, int B, JsListObj* list);
