#pragma once
// A profile of parameter-space curves on a surface made into an oriented
// loop of a topology table, with the edge maker that the profile converters
// share.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Directions of a profile's curves along its chain: dirs (one per curve, all
// +1 on entry) gets -1 for a curve whose end meets the neighbouring curves
// rather than its start (ties reverse). A profile of fewer than two curves
// is left all +1. 1 (logged) for a null argument, 1 when an end point cannot
// be evaluated.
TARVO_DB_API int PrfLpCrvDirs(const JsTrmBndNode* prf, int* dirs);
// A new edge on a copy of the 3D curve over its range (exact, EDG_STD) with an
// empty pre-image list, entered at both vertices. A start given as -1 is a
// new vertex at the curve's start; an end given as -1 is the start vertex
// when the curve is closed over its whole knot range, else a new vertex at
// its end. *edge := -1 first. 1 at the first failing step, with the vertices
// made here deleted again.
TARVO_DB_API int JkEdgMkUnique(JsApplTopTable* tt, const JsNurbCurv* crv, int shape, int* start, int* end, int* edge);
// A new loop from the profile at the given depth of its loop tree: a
// pre-edge per curve, linked in curve order and round, with the curves'
// directions along the chain; oriented counter-clockwise in (u, v) at even
// depths and clockwise at odd ones (reversed when it runs the other way);
// an edge per curve on its image through the surface (a straight segment
// between the surface points of its ends when the curve is smaller than the
// surface's parameter tolerance for tol), consecutive edges sharing their
// vertex, the end vertices that coincide within tol merged. At depth 0 with
// a valid face reference the face must be live and its lp_indx becomes the
// loop. *loop := -1 first. 1 on any failure, with every record made here
// deleted and the face's first loop given back.
TARVO_DB_API int JkPrfToLoop(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, const JsNurbSurf* srf,
                             const JsTrmBndNode* prf, int depth, int* loop);
