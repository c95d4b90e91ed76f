#pragma once
// The face split driver: one face of a topology table split along split
// edges already in the table. The split edges are threaded into the face's
// loops, the walks cut into loops, the loops sorted into outer loops and
// holes, and one new face made per outer loop in place of the old one. A
// failure files a failure report naming the face and the split edges.
#include <cstdint>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Splits face {shell, face} of the table along the n split edges edges[i],
// each lying on the face by its first uv curve uvCrv1[i] (and, for a seam,
// uvCrv2[i]; the array may be null); companions (may be null) holds one
// eight-byte entry per edge for the corner classifier of the insertion with
// tolerance, exact (may be null for 0) the exact flag of the new pre-edges;
// tol and widen are the tolerance and widening flag of that insertion.
// splitMode 1 forces the insertion with tolerance; otherwise it serves below
// feature version 2100 and the exact insertion from 2100 on. *nFaces and
// *faces are cleared at entry; on success *faces is the new faces' indices
// in the face's shell (JkMemFree), null when the face was kept.
//
// 0 on success. 1 (logged, nothing changed) for a null table, face or
// output, a negative n, or n > 0 with a null edge or first-curve array;
// otherwise the status of the first step that failed (1 for a failed
// insertion). A failure files one report (reason JE_FAILURE_FACE_SPLIT): the
// face marked at the first split edge with a point at its middle, else at
// the middle of the face's parameter box, and one curve per split edge. The
// table keeps what the steps before the failure changed; the outputs stay
// 0 and null (a new-face array already made is freed).
TARVO_DB_API int JkFaceSplitII(JsApplTopTable* tt, int splitMode, const JsXRef2* face, int n, const int* edges,
                               const int64_t* companions, JsNurbCurv* const* uvCrv1, JsNurbCurv* const* uvCrv2,
                               const int* exact, double tol, int widen, int* nFaces, int** faces);
