#pragma once
// The driver of the triangulation cores: the cells of a face's isoline grid
// walked one by one into cell polygons, checked and handed to the output
// core of the caller's mode; and the step that moves an isoline off a
// straight boundary pre-edge it would run along.
#include <functional>

#include "DbApi.h"
#include "table/TopTable.h"
#include "tess/CellTri.h"
#include "tess/FaceRep.h"

// The feature version from which index triangles of no area in space (two
// corners on one space point) are dropped.
constexpr int kDropSliverVersion = 1910;

// Triangulates every cell of the face (its FaceRep on the face's application
// data) into the output of params (kTriOutIndices: the node-index array of
// params->idx, capacity first taken from *params->idx.capacity;
// kTriOutFacets: params->fac.facets). A triangle cell of the index output
// reaches the core as a four-point polygon whose last two points are equal;
// the zero-area triangle a grid quadrilateral then makes is dropped, and so,
// from kDropSliverVersion on, is every index triangle two of whose corners
// share a space point. After a
// cell, an index array still empty is freed and its pointer cleared. 0; 1
// when the node list cannot be made, the mode is neither output, or a cell's
// walk or core failed (the walk goes on over the other cells: the triangles
// of those stay); otherwise the first failed polygon check's or gathering's
// status. A missing face or FaceRep throws (JK::JkException,
// "topo/inc/JkTopoHndl").
TARVO_DB_API int TriCellsDrive(JsApplTopTable* tt, const JsXRef2* face, JsTriCellsParams* params);
// The check of a traced cell polygon before its core (CellPolyPrepare's
// arguments after the face).
using CellPolyCheckFn =
    std::function<int(int mode, JsCellPoly* poly, JsPreEdgEvent* nodes, JsBndPnt* bnd, double tol, int* a, int* b)>;
// TriCellsDrive with the given polygon check.
TARVO_DB_API int TriCellsDriveBy(JsApplTopTable* tt, const JsXRef2* face, JsTriCellsParams* params,
                                 const CellPolyCheckFn& check);
// Moves an inner isoline that a straight two-point pre-edge of the face's
// first loop lies on (u or v constant within 1e-12) by 1e-9 (IsoValueShift),
// when that direction has 3 to 9 isolines. 0, or the status of a failed
// loop or pre-edge fetch (1); 1 (logged) for a null face or table.
TARVO_DB_API int IsoShiftOffStraightPEs(JsFace* faceRec, JsApplTopTable* tt);
// The first inner isoline i (1 .. count - 2) within 1e-12 of value (|value|
// above 1e-12) moves to value + 1e-9 when value is positive and iso[i+1]
// lies beyond that; a value not above 0 is compared with iso[i-1], which in
// an ascending array never moves it. 0.
TARVO_DB_API int IsoValueShift(double value, JsIsoline* iso, int count);
