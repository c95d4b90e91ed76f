#pragma once
// Vertex healing: a vertex that lies off its faces is moved to a better
// point, and the edge and pre-edge curves at it made to end exactly there.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The vertex's point, its edges and faces (JkVtxGetAdjEF, each list cleaned
// of DELETED, unreadable and repeated entries by moving the last entry into
// the gap, so the order changes), and with surfaces (may be null) a copy of
// each face's surface and with uvPoints (only with surfaces) the vertex's
// (u, v) on each face: the end of a pre-edge of one of its edges on that
// face, replaced by the projection of the point (JkSrfPrjPntGlbl, tol x
// 0.01) when that lies strictly nearer; a face without such a pre-edge takes
// the projection. The caller frees *edges, *faces, *uvPoints with JkMemFree
// and *surfaces with HealVtxInfoFreeSrfs. A DELETED vertex, or one with
// neither edges nor faces, gives 0 with empty outputs. 1 (logged) for a null
// table or output; else the failing call's status with everything freed
// and the outputs empty.
TARVO_DB_API int HealGetVtxInfo(JsApplTopTable* tt, double tol, int vertex, double point[3], int* edgeCount,
                                int** edges, int* faceCount, JsXRef2** faces, JsNurbSurf*** surfaces,
                                double** uvPoints);
// Frees count surfaces of HealGetVtxInfo and their array; *surfaces null.
TARVO_DB_API void HealVtxInfoFreeSrfs(int count, JsNurbSurf*** surfaces);

// *sum: the squared distances from point to each surface at its uv point
// (two doubles each). 0, or 1 when an evaluation fails (*sum 0).
TARVO_DB_API int VtxCumSfDist(const double point[3], int count, JsNurbSurf* const* surfaces, const double* uvPoints,
                              double* sum);

// Makes the edge's 3D curve end at point at the vertex's end: a degenerate
// edge is given a new zero-length curve (*changed stays 0); a curve end
// farther than tol from point is locked onto it (HealCvLockEnd; a closed
// edge at both ends) and stored, *changed 1. 0 (also for a DELETED edge); 1
// for a vertex in neither slot or an edge without curve; else the failing
// step's status.
TARVO_DB_API int VtxHealLockEdg(JsApplTopTable* tt, double tol, int edge, int vertex, const double point[3],
                                int* changed);

// Makes each uv curve of the live pre-images (in live loops) of the live
// edges at the vertex that are neither seams, degenerate nor closed end at
// the vertex's uv point on the pre-image's face (uvPoints, two per face of
// faces) within 1e-9 (HealCvLockEnd with the nearer-end check); *changed 1
// when one was replaced. 0, or the failing step's status (earlier
// replacements stay).
TARVO_DB_API int VtxHealLockPE(JsApplTopTable* tt, int vertex, const double* uvPoints, int edgeCount, const int* edges,
                               int faceCount, const JsXRef2* faces, int* changed);

// Heals the vertex: the new point of HealGetNewVtx is taken (the vertex
// touched, its tolerance cleared, newPoint written, *moved 1) when the old
// point lies strictly farther from the faces' surfaces; then every edge
// curve (within tol x 0.001) and pre-edge curve at the vertex is locked
// onto it. *moved -1 when no new point could be computed (its status is
// answered, nothing changed); *edgesChanged, *preEdgesChanged 1 when a curve
// was replaced. The three flags are cleared first. 0 (also for a DELETED
// vertex); 1 (logged) for null arguments; 1 with nothing changed when a
// distance sum fails; else the first failure's status (replacements before
// it stay).
TARVO_DB_API int JkVtxHeal(JsApplTopTable* tt, double tol, int vertex, int* moved, int* edgesChanged,
                           int* preEdgesChanged, double newPoint[3]);
