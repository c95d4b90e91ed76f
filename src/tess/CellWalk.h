#pragma once
// The cell boundary walk: the nodes on a cell's border that can start a walk,
// the walk from one of them around the part of the cell inside the face
// (along the cell's isolines and the pre-edges' boundary lists) into a cell
// polygon, and the turn test at boundary nodes.
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"
#include "tess/CellPoly.h"
#include "tess/FaceRep.h"

// A cell is given by its lower corner {u-isoline i0, v-isoline j0} and its
// upper corner {i1, j1}; its box is [U0, U1] x [V0, V1] of the isolines'
// values. The face's FaceRep hangs on face->app.data.

// Appends to the start list (*list with *capacity entries, grown by 500 when
// full; null with capacity 0 is allowed) the nodes on the cell's four sides
// (left, right, bottom, top) that can start a walk, each once, and sets their
// visit state to 0; *count is their number. block (the driver's parameter
// block) is not read. 0; 1 (logged) for a null argument, a face without a
// FaceRep or a corner outside its isolines; the growth status (logged, the
// list as it was with the starts taken so far).
TARVO_DB_API int CellStartsGather(JsFace* face, const void* block, const int lo[2], const int hi[2], int* capacity,
                                  int* count, int32_t** list);
// Walks the cell from node start into poly (cleared first; its points grow by
// 500 when full, and a polygon already above 20000 points ends the walk).
// zero must be 0. 0 with the polygon walked (empty when nothing was
// collected); 1 (logged) for a null argument, an empty isoline list or a
// node missing from it, a boundary point beyond the face's; a growth status
// (logged; the points collected stay).
TARVO_DB_API int CellBoundaryWalk(JsCellPoly* poly, JsApplTopTable* tt, JsFace* face, int start, int zero,
                                  const int lo[2], const int hi[2]);
// The turn at node: Orient2d of the polygon's last point, the node, and the
// node that follows it in the boundary list of the pre-edge leaving it (the
// pre-edge of its next boundary reference) into *turn. 0; 1 when the node is
// the last of that list or the polygon is empty (*turn 0); the look-up's
// status when it fails.
TARVO_DB_API int BndTurnAtNode(int node, const FaceRep* rep, JsApplTopTable* tt, const JsCellPoly* poly, int* turn);
// With d = (p - r) x (q - r) in the parameter plane: 0 when |d| < 1e-12, 1
// when d > 1e-12, -1 otherwise.
TARVO_DB_API int Orient2d(const JsPreEdgPolyPnt* p, const JsPreEdgPolyPnt* q, const JsPreEdgPolyPnt* r);
