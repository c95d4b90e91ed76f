#pragma once
// The face opposite a face of a shell: a ray cast from a point inside the
// face against its outward side, every face it pierces cleanly a candidate;
// a ray that grazes a boundary is tilted and cast again.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The rays tried after the first (rows of the tilt table) and the largest
// room of the candidate arrays.
constexpr int kPairMaxTilts = 11;
constexpr int kPairMaxRoom = 102400;

// *pair (required) becomes -1, then the candidate of FindCandidatePairFaces
// nearest face {shell, face} (the first of equal distances). 0 found; 1 when
// no candidate was found or the search failed (*pair stays -1). Reads only.
TARVO_DB_API int FindPairFaces(JsApplTopTable* tt, int shell, int face, int* pair);

// Every face of the shell that the ray from a point inside face {shell, face}
// along its normal turned by minus its face_dir pierces cleanly: *count
// faces in *faces and their distances along the ray in *dists, in the order
// of the hits (new arrays the caller frees with JkMemFree). Outputs are
// cleared on entry. 0 with at least one candidate; 1 for bad input, a face
// direction of 0 (not yet known), no candidate after a clean ray, more than
// eleven tilted rays, a candidate room above 102400, or a failed table read,
// evaluation, intersection or allocation (nothing is handed over then).
TARVO_DB_API int FindCandidatePairFaces(JsApplTopTable* tt, int shell, int face, int* count, int** faces,
                                        double** dists);

// The start point of the ray in the face's parameter space: a fixed point
// off the middle of the surface's parameter box when it is inside the face,
// else moved halfway towards FaceGetPtOnFace's point up to eleven times,
// else that point. A status (0 found).
TARVO_DB_API int FaceGetProbeUv(JsApplTopTable* tt, int shell, int face, double uv[2]);

// The direction of tilted ray k (1..11) at P about normal N: the unit vector
// of s*p*X + s*q*Y + r*Z over the frame of N at P, s = k/(k+1) from feature
// version 1700, else 1. 1 for k outside 1..11 or null arguments, else the
// status of the frame and the normalisation.
TARVO_DB_API int PairRayTilt(int k, const JsPoint* P, const JsPoint* N, JsPoint* dir);
