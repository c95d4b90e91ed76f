#pragma once
// The pick tests of one triangle of a mesh, called by the mesh walkers with
// the triangle's corners during a pick pass: a hit inside the triangle seen
// along the view, and a hit on one of its three edges.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsPickRec;

// The answer that ends a pick walk without a callback.
inline constexpr int kCdPickTriSkip = 99999;

// The message of both tests: arg1 the pick record (JsPickRec*) of the pass,
// arg2 the mesh object walked (JsObjHandle*, may be null), handed to the
// record's callback with the message.

// The pick line of the record in object coordinates: org the record's
// device point brought into object space, dir the negated view direction of
// the target taken back through the current matrix. 0; 1 (logged) for a null
// argument or when the view or the pick point cannot be brought there.
TARVO_DB_API int CdPickTriRay(const JsPickRec* rec, double org[3], double dir[3]);

// The triangle p0, p1, p2 (object coordinates) against the pick line: the
// record's device point brought into object space, along the negated view
// direction of the target taken back through the current matrix. In the
// object pass (draw kind 8) kCdPickTriSkip at once. A hit (the line cuts the
// triangle's plane inside it; a parallel line never hits) stores, while the
// record wants points, the cut point (pntSet 1) and the current matrix, sets
// the display's pick-result word to 1 and answers kCdPickTriSkip, or, in
// callback mode (record mode 2), the callback's status. No hit: 0. A
// triangle without area: the normalisation's failure (1, logged), nothing
// stored. 1 (logged) for a null argument, or when the view or the pick point
// cannot be brought into object space.
TARVO_DB_API int CdPickTriFace(const float p0[3], const float p1[3], const float p2[3], JsObjMsg* msg);

// The triangle's edges against the pick: the corners turned into device
// points of the record's view and offered as one closed polyline to the
// display's pick entry; no hit answers 0. On a hit, while the record wants
// points, the picked point is found on the edge the pick-result word names
// (1 first to second, 2 second to third, 3 third to first; any other value
// stores none); then the record's callback answers (0 without one). 1
// (logged) for a null argument or a corner the view cannot project.
TARVO_DB_API int CdPickTriEdge(const float first[3], const float second[3], const float third[3], JsObjMsg* msg);
