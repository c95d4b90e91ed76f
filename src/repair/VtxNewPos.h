#pragma once
// Where a vertex should be, from the edges and faces that meet at it: the
// surfaces of faces meeting at an angle say it together; an edge stands for
// a face side it alone bounds and for two tangent faces.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The new point of the vertex from its nEdges edges and its nFaces faces
// ({shell, face}) with one surface and one uv point (two doubles) per face:
// every face counts, an edge only when it is live, neither a seam nor
// degenerate, and lies on at most one of the faces or between two faces
// tangent at their uv points (which then do not count). The point comes
// from the counted edges' ends and tangents, the counted surfaces, or both;
// with neither it stays oldPt. *newUvPts (JkMemFree) the new point's uv
// point on every face, projected from the old one (kept on its side of a
// closed surface's seam from feature version 1810). Nothing is done when
// both counts are negative. 1 (logged) for a null table or output, or for
// counts and lists that disagree; else the first failing status, with
// *newUvPts null and newPt undefined.
TARVO_DB_API int HealGetNewVtx(JsApplTopTable* tt, double tol, int vertex, const double oldPt[3], int nEdges,
                               const int* edges, int nFaces, const JsXRef2* faces, JsNurbSurf* const* srfs,
                               const double* uvPts, double newPt[3], double** newUvPts);
// The point of the chosen edges (indices into edges): one edge's end; for
// several, the meeting points of consecutive tangent lines (the middle of
// the two ends for parallel ones) averaged and, where lines met, the ends
// projected onto the line through that average along the summed normals.
TARVO_DB_API int HealVtxAllEdg(JsApplTopTable* tt, int vertex, const int* edges, int nChosen, const int* chosen,
                               double newPt[3]);
// The point and first derivative of each chosen edge's 3D curve at the
// vertex's end (three doubles each): *pts and *tans are new JkMemAlloc
// arrays; on a failure both stay null.
TARVO_DB_API int VtxGtEdgTanPt(JsApplTopTable* tt, int vertex, const int* edges, int nChosen, const int* chosen,
                               double** pts, double** tans);
// The point of the chosen surfaces: one surface's point at its uv point;
// two refined onto both from oldPt (tol / 100, tol / 10, tol in turn; else
// the middle of their points); three or more the mean of the points refined
// onto each consecutive triple. 1 when no point can be found.
TARVO_DB_API int HealVtxAllSrf(JsApplTopTable* tt, double tol, const double oldPt[3], JsNurbSurf* const* srfs,
                               const double* uvPts, int nChosen, const int* chosen, double newPt[3]);
// The surfaces' point Q with the feet of Q on the chosen edges' tangent
// lines, averaged; the edges' point alone when the surfaces give none.
TARVO_DB_API int HealVtxEdgSrf(JsApplTopTable* tt, double tol, int vertex, const double oldPt[3], const int* edges,
                               JsNurbSurf* const* srfs, const double* uvPts, int nChosenEdges, const int* chosenEdges,
                               int nChosenFaces, const int* chosenFaces, double newPt[3]);
