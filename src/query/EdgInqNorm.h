#pragma once
// Surface normals along an edge: the edge sampled at fractions of its
// interval and, for each face using it, the normal of the face's surface at
// every sample.
#include "DbApi.h"
#include "table/TopTable.h"

// Samples the edge at t = (max - min) f[k] + min over its interval, k < n.
// e is the edge's record (null: it is read). *count is the number m of the
// edge's pre-images; *rows gets n row pointers into one block of n x m
// points, row k entry j the normal at sample k of the face of pre-image j
// (reversed where the surface's sense is 0). points (may be null) gets n
// curve points, faces (may be null) the m faces {shell, face}. A pre-image
// whose loop is DELETED gets face {-1, -1} and zero normals. Every array is
// a JkMemAlloc block the caller frees (the rows' block through row 0, then
// the row array). 0 with *count 0 and nothing handed out when n is below 1,
// f is null or the edge is DELETED or degenerate; else the first failing
// status (1 for a null table, count or rows), *rows null, nothing handed out
// but *count.
TARVO_DB_API int JkEdgInqNorm(JsApplTopTable* tt, int edge, const JsEdge* e, int n, const double* f, JsPoint** points,
                              JsXRef2** faces, int* count, JsPoint*** rows);
