#pragma once
// A point safely inside a face next to one of its edges: a ray shot in the
// face's parameters from the middle of the edge's pre-edge into the face's
// material, stopped where it first leaves the face.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// From the middle P of the pre-image of edge on face {shell, face} (with
// edge -1, of the first live pre-edge of the face's outer loop) a uv ray
// runs to the left of the pre-edge in loop direction, as long as the outer
// loop's uv box diagonal; Q is its nearest crossing with a pre-edge of the
// face at least 1e-9 ahead. inner := P + 0.1 (Q - P), exitUv := Q, exitPnt
// := the surface at Q; each only when given. 1 (logged) for a null table or
// face, an edge without a pre-image on the face, no crossing, or any failing
// read, evaluation or intersection; the outputs are written only on
// success. Changes nothing.
TARVO_DB_API int JkFaceEdgGetPnt(JsApplTopTable* tt, const JsXRef2* face, int edge, JsPoint2* inner, JsPoint2* exitUv,
                                 JsPoint* exitPnt);
