#pragma once
// Splitting the cut curves of the older segment classification at the
// classified rows of a cut edge's interval location table: every interval IN
// or ON written as a new cut edge with its pre-images.
#include "DbApi.h"
#include "isect/IntvLoc.h"
#include "isect/IntvLocTab.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// Writes the kept intervals of source cut edge i (table its classified
// interval location table) to result; shape (not negative) owns the vertex
// made where a closed cut edge is kept across its seam. 0 (also when nothing
// is written), 1 when a pre-image row has no successor, else the first
// failing status (pieces written before stay). 1 (logged) for a null table,
// source, interval table or result, before any work.
TARVO_DB_API int IsectTabSgSpltCrvs(JsApplTopTable* tt, JsShapeIsectTable* source, int i, double tol,
                                    JsIntvLocTab* table, int shape, int trim, int dropSharedOn,
                                    JsShapeIsectTable* result, JsClsfySgCallback callback);
// The parameter and uv of pre-image entry j's row m, from the 3D row's point
// projected onto the pre-image's curve on its face (only a row snapped to or
// not on the pre-image's list, not at a pole). 1 (logged) for a null table,
// source or interval table, before any work.
TARVO_DB_API int IsectTabSgRowUvFill(JsApplTopTable* tt, double tol, JsShapeIsectTable* source, JsIntvLocTab* table,
                                     int j, int m);
// *skip 1 for a piece from 3D row a to b no longer than about 3 tol whose
// ends both lie within tol of one vertex of a boundary edge a record names.
// 1 (logged) for a null argument, before any work (*skip untouched).
TARVO_DB_API int IsectTabSgTinyAtVtx(JsApplTopTable* tt, JsShapeIsectTable* source, JsIntvLocTab* table, int a, int b,
                                     double tol, int* skip);
// *skip 1 when the new cut edge runs along two different live edges of two
// pre-edges each whose pre-edges off the two pre-images' faces share a loop.
// 1 (logged) for a null argument, before any work (*skip untouched).
TARVO_DB_API int IsectTabSgOnEdgesShareLoop(JsApplTopTable* tt, const JsCutEdge* edge, JsShapeIsectTable* source,
                                            JsIntvLocTab* table, int* skip);
