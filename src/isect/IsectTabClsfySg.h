#pragma once
// The segment classification of an intersection table: the pieces of its
// cut edges that lie inside or along the boundary of their faces, written to
// a result table (the older form over interval location tables, or the
// newer one over segmented cut edges).
#include "DbApi.h"
#include "geom/GeomEval.h"
#include "isect/IntvLocTab.h"
#include "isect/IsectTab.h"
#include "isect/IsectTabSgSplt.h"
#include "table/TopTable.h"

// source's cut edges classified against the faces of tt into result (made
// here): trim set drops OUT intervals, clear keeps the whole cut edges cut
// at their records; dropSharedOn drops ON pieces along an edge every face
// of the cut edge shares; shape (not negative) owns the vertices made for
// closed cut edges; callback (may be null) hears of every piece. From
// feature version 2100, or 1710 with trim, IsectTabClsfySg2 does the work.
// 0; 1 when source has no cut-edge list; else the first failing status.
// On any failure the result is deleted. source's records gain located
// flags, and closed pre-images twin records.
TARVO_DB_API int IsectTabClsfySg(double tol, JsApplTopTable* tt, JsShapeIsectTable* source, int shape,
                                 JsShapeIsectTable* result, int trim, int dropSharedOn, JsClsfySgCallback callback);
// The classification of pre-image entry j of the table against its face:
// its intervals' locations, combined into the 3D rows. A walk longer than
// twice the rows in use ends it quietly (0, the 3D rows unchanged). A null
// table, source or topology table, or an entry j the table does not have,
// is 1 (logged); out of memory is 1 (logged), the rows as far as they got.
TARVO_DB_API int IsectTabSgClsfyPreImg(JsApplTopTable* tt, JsShapeIsectTable* source, JsIntvLocTab* table, int j,
                                       double tol, JsNurbSurf* srf);
// One interval (rows a to b) of pre-image entry j: *result 1 inside, 0 on the
// boundary pre-edge {*loop, *preEdge}, -1 outside. 1 (logged) for a null
// table, source, interval table or output, before any work (outputs
// untouched).
TARVO_DB_API int IsectTabSgClsfyIntv(JsApplTopTable* tt, JsShapeIsectTable* source, JsNurbSurf* srf,
                                     const JsRefineCtx* ctx, const JsGeomEnt* crv, int j, JsIntvLocTab* table, int a,
                                     int b, double tol, int* result, int* loop, int* preEdge);
