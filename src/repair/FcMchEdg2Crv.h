#pragma once
// Matching an untrimmed face to new boundary curves: the face's surface is
// rebuilt so that chosen boundary edges follow new 3D curves, and its edges
// and corner vertices are brought onto the new surface.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The face {shell, face}, untrimmed (JkFaceIsUnTrm kind 1 or 2: one loop of
// four iso-parameter pre-edges), is matched to n (1 to 4) new curves: entry
// i of edges is one of its boundary edges and crvs[i] the 3D curve it is to
// follow. Each curve is turned in place to run along the loop (by its middle
// tangent against the edge curve's); a curve end farther than tol from its
// corner moves that corner and gives the neighbouring boundary a new curve
// from the new surface too. The face gets the surface of the geometry
// layer's SrfMchBnd2Crv over its loop's parameter box (the old one released
// when nothing else uses it) and a new box; each boundary that changed gets
// its new surface's side as its curve (domain its interval, tolerance not
// computed, its vertices ordered along the curve, the pre-edge's edge_dir
// turned with it); each moved corner vertex the new surface's corner. On a
// surface closed in u or v the table works the four pre-edges' edge_dir out
// again. A seam edge among the given edges has its shell split at it
// (ShlSpltAtEdge) once every check has passed.
//
// 0, or 1 (logged for bad arguments) when n is outside 1 to 4, the face is
// not untrimmed, an edge is not one of its four boundary edges or is given
// twice, a curve is null, an edge is DELETED or degenerate, an edge used by
// more than one pre-edge is not a seam, two neighbouring curves do not meet
// within tol, or a record, a curve, the surface build or an allocation
// fails. Every refusal comes before anything changed. The shell split comes
// next; a later failure (the new surface and curves are built and entered
// first, then every record is changed at once) leaves the split shell and at
// most geometry records no longer used (DELETED). Only the face's box
// (JkFaceGetLim) and, on a closed surface, the pre-edges' edge_dir are
// worked out after the change: their failure leaves the rest changed.
TARVO_DB_API int UtrFcMchEdg2Crv(double tol, JsApplTopTable* tt, const JsXRef2* face, int n, const int* edges,
                                 JsNurbCurv** crvs);
// The exported entry: 1 when the untrimmed-face test fails or finds the face
// not untrimmed (nothing changed), else the status of UtrFcMchEdg2Crv.
TARVO_DB_API int FcMchEdg2Crv(double tol, JsApplTopTable* tt, const JsXRef2* face, int n, const int* edges,
                              JsNurbCurv** crvs);
