#pragma once
// Loop self-intersection: whether the uv curves of a loop's pre-edges cross
// themselves or each other in the parameter space of the loop's face, away
// from the joints where neighbouring pre-edges meet.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// *kind (0 on entry) the first finding: 0 none (*pe1, *pe2 as given); 1 a pre-edge's curve
// crosses itself (*pe1); 10 two pre-edges cross at a point inside at least
// one of them (*pe1 the one crossed inside, *pe2, *p1 the 3D point); 11,
// with overlap set, two pre-edges run along each other over a stretch (*p1,
// *p2 its ends); 9 a crossing whose later evaluation failed. Pre-edges are
// list indices of the loop. tol: the tolerance record of the face's surface
// (its surface, 3D tolerance and default uv tolerances). With confirm a point
// crossing counts only when the two curves' refined uv points there agree.
// 0, or the status of the first failing table or geometry call (a DELETED
// loop or one without live pre-edges: 0, kind 0).
TARVO_DB_API int LoopSelfX2(JsApplTopTable* tt, int loop, const JsTol2* tol, int overlap, int confirm, int* kind,
                            int* pe1, int* pe2, JsPoint* p1, JsPoint* p2);

// The reduced test of the loop healing: only point crossings of two
// different pre-edges, at the record's 3D tolerance, without the joint test
// and the confirmation. *kind (0 on entry) 10 with *pe1 (the pre-edge
// crossed inside), *pe2 and *p the 3D point; else 0 and the pre-edges as
// given (a DELETED loop or one of fewer than two live pre-edges: 0). 0, or
// the status of the first failing table or geometry call.
TARVO_DB_API int LoopSelfX3(JsApplTopTable* tt, int loop, const JsTol2* tol, int* kind, int* pe1, int* pe2, JsPoint* p);

// Prints the curve (a uv curve on srf, or a 3D curve when srf is null) to
// standard output: its parameter bounds, its knot domain and its end
// points. 0, or the status of a failing evaluation (the dump ends there).
TARVO_DB_API int CrvDump(const JsNurbSurf* srf, const JsNurbCurv* crv);

// *atEnd 1 when the crossing (uv point and its 3D point) lies at the start
// or the end of the uv curve: the same parameter point within the record's
// uv tolerance, or the surface point at the curve's end nearer than the 3D
// tolerance; else 0. The status of a failing call.
TARVO_DB_API int ChkXonUvCvEnd(const JsTol2* tol, const JsNurbSurf* srf, const JsNurbCurv* crv, JsPoint2 uv, JsPoint pt,
                               int* atEnd);

// 1 when a crossing of pre-edge a's curve with that of b, which follows a in
// the loop, lies in the half of a that ends at their joint and in the half of
// b that starts there (side 0: a's curve is the record's first side, 1 its
// second); 0 otherwise or when a call fails. du, dv: the uv tolerance pair.
TARVO_DB_API int XNearPEdgJoint(const JsPreEdge* a, const JsPreEdge* b, double du, double dv, const JsGenIsect* rec,
                                int side);
