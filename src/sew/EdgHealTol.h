#pragma once
// An edge whose 3D curve and pre-edge uv curves disagree, rebuilt: as the
// healed intersection of its two faces' surfaces where they meet at an
// angle, or as the average of its pre-edges where they are tangent along it
// (or the intersection fails).
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The edge recomputed as the healed intersection of the surfaces of its first
// two live pre-images near their uv curves and its 3D curve: *newCrv a new
// 3D curve, pePair the two pre-images {loop, pre-edge} used and newUvCrvs
// their new uv curves (all the caller's, released with JkCrvFree). 0 on
// success; 1 when the edge is DELETED, has no pre-image list or fewer than
// two entries in it or fewer than two live pre-images, or a curve copy
// cannot be made; else the failing call's status. Nothing in the table
// changes; on failure the curves are null and pePair holds the pre-images
// found so far ({-1, -1} for the others).
TARVO_DB_API int JkEdgHealTol(double tol, JsApplTopTable* tt, int edge, JsNurbCurv** newCrv, JsXRef2 pePair[2],
                              JsNurbCurv* newUvCrvs[2]);

// The rebuild of an edge (curve edgCrv) from its n pre-images pEdgs with
// their uv curves and face surfaces. When the surfaces of the first two are
// not tangent along them (five samples) the edge is recomputed
// (JkEdgHealTol): count 2, the two pre-images and their new uv curves, each
// trimmed to the stretch between the ends of edgCrv. Otherwise, or when the
// recomputation fails, the pre-edges are averaged (JkEdgAvgPEs, nSamples its
// sample count's floor): count n, the pre-images as given. unused is kept
// for the callers. The outputs are cleared first; *newCrv, the JkMemAlloc
// arrays *newPEdgs and *newUvCrvs and the curves in it are the caller's.
// 0, or the averaging's or an allocation's status (the outputs then empty;
// nothing in the table changes in any case).
TARVO_DB_API int HealEdgFromPEs(double tol, JsApplTopTable* tt, int unused, int nSamples, int edge, JsNurbCurv* edgCrv,
                                int n, const JsXRef2* pEdgs, JsNurbCurv** uvCrvs, JsNurbSurf** srfs,
                                JsNurbCurv** newCrv, int* count, JsXRef2** newPEdgs, JsNurbCurv*** newUvCrvs);

// Trims uvCrv's bounds to the stretch between the nearest points of its
// image on srf to the two ends of edgCrv (ends within 1e-9 of a bound snap
// to it; a stretch of 1e-9 or less leaves the bounds). 1 with the bounds as
// they were when either nearest parameter lies beyond a bound by more than
// 1e-9; 0, or a failing call's status.
TARVO_DB_API int UvCrvTrimToEdgEnds(const JsNurbCurv* edgCrv, const JsNurbSurf* srf, JsNurbCurv* uvCrv);
