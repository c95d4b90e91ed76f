#pragma once
// Repair of the cut-edge graph after a Boolean operation: loose ends of cut
// edges that lie on one face within tolerance are joined at one vertex and
// the pre-edges of the face running through both vertices are relinked.
#include <vector>

#include "DbApi.h"
#include "core/JkList.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// Raise sites of the cut-edge graph repair ("src\repair\BoolRepairGraph").
enum : int {
  JK_BRG_LINE_COUNTS = 420,  // arriving and leaving pre-edges differ in number
  JK_BRG_LINE_NUMBER = 422,  // a number of pre-edges at a vertex not allowed
  JK_BRG_LINE_SLIVER = 461,  // both vertices are passed twice by the face
  JK_BRG_LINE_EVAL_A = 470,  // the first arriving uv curve cannot be evaluated
  JK_BRG_LINE_EVAL_B = 471,  // the second arriving uv curve
  JK_BRG_LINE_EVAL_Q = 472,  // the other vertex's arriving uv curve
};

// Joins the loose ends of the cut edges of it (an end whose joined cut edge
// is -1, or the cut edge itself while its two vertices differ, and that has
// a pre-image not joined at that end). Two ends on the same face reference
// whose points lie strictly closer than tol are joined through the first
// other face F found at both vertices (from feature version 1900 a face of
// the cut edge's other pre-images is passed over when both ends are one cut
// edge's): the second vertex is merged into the first (JkVtxMerge), F's
// pre-edges arriving at each vertex are linked to those leaving the other
// and the second cut edge's vertex becomes the first. {shell, face} of F is
// appended to out (a list of JsXRef2) for every join. An end takes part in
// one join at most. A pair that cannot be joined (no vertex, no such face, a
// degenerate edge at a vertex, the four pre-edges not in one loop of F)
// changes nothing and the walk goes on.
// 0; 1 (logged) for a null argument, a negative tol, a list that cannot be
// made, read or grown, a vertex merge that fails, or a pre-edge layout at a
// vertex the join cannot follow.
// A failure leaves the joins made before it in tt, it and out; the pair that
// failed is left as it was.
TARVO_DB_API int BoolRepairGraph(JsApplTopTable* tt, double tol, JsShapeIsectTable* it, JsListObj* out);

// The pre-edges of the face {shell, face} that arrive at the vertex and that
// leave it in loop order ({loop, pre-edge}; both lists cleared first); with
// two of each, leaving[k] is the one after arriving[k]. A degenerate edge at
// the vertex leaves both empty. Below feature version 2000 every pre-edge
// that does not leave counts as arriving; from 2000 a pre-edge of a closed
// edge can be in both. DELETED edges, pre-edges and loops are passed over.
// Throws JK::JkException ("src\repair\BoolRepairGraph") line 420 when the
// two counts differ and 422 when the count is not 1 (or 2 from feature
// version 1810); a record that cannot be read throws the handles' line 102.
TARVO_DB_API void GetPedgesOnFaceAtVtx(const JsApplTopTable* tt, int vtx, const JsXRef2* face,
                                       std::vector<JsXRef2>& arriving, std::vector<JsXRef2>& leaving);
