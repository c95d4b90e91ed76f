#pragma once
// Small repairs and tests of edges that read geometry: the missing vertices
// of an edge, an edge's parameter interval derived again from its
// pre-edges, and telling a seam from a spur where one edge is used twice.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Fills the missing ends (-1) of the edge: the vertex nearest to the curve's
// point at that end of the interval, among the vertices that list the edge,
// nearer than TolPointBasic(). Ends already set are left. 1 when the edge or
// its curve cannot be read or an end stays missing.
TARVO_DB_API int EdgFindVtxs(JsApplTopTable* tt, int edge, int* start, int* end);
// The edge's interval from its pre-images, one after the other (the last
// that succeeds sets it): 0 when at least one did, 1 otherwise.
TARVO_DB_API int HealEdgInterval(JsApplTopTable* tt, int edge);
// One pre-image's step: its uv curve's ends on its face's surface projected
// onto the edge's curve (opened to its whole knot range) give the interval,
// in increasing order; the edge is touched.
TARVO_DB_API int PEdgHealEdgIntv(JsApplTopTable* tt, int loop, int pe);

// Answers of the seam and spur test.
enum : int {
  JK_SEAM_SPUR = -1,  // the two uv curves start or end at the same place
  JK_SEAM_NONE = 0,   // not applicable
  JK_SEAM_SEAM = 1,   // the two uv curves run apart in parameter space
};
// answer for an edge with exactly two pre-images (from feature version 2300
// a degenerate edge is not tested): without acrossLoops both must lie in one
// loop; with it (from 1810) both faces must use one surface, and a spur
// answers JK_SEAM_NONE. Non-zero when a record or curve cannot be read.
TARVO_DB_API int JkEdgCkSeamSpur(JsApplTopTable* tt, const JsEdge* edge, int acrossLoops, int* answer);
// The test on two uv curves and the second loop's uv box: JK_SEAM_SPUR when
// the first curve's start lies on the second's start or end within a tenth of
// the box in each direction (at least 1e-12), else JK_SEAM_SEAM.
TARVO_DB_API int JkUvsChkSeamSpur(const JsNurbCurv* const curves[2], const double box[4], int* answer);
