#pragma once
// The display edge (class 458): one model edge of a display shape drawn as
// a display polyline (a class-75 stream) made from its source curve and
// made again when the view needs a finer one.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

// The stored record (36 bytes).
struct JsCdDispEdge {
  int32_t source;    // the curve object shown; -1 when made from a polyline
  int32_t pline;     // the polyline (class 75) or a display placeholder (class 14)
  uint8_t pad8[18];  // zero
  uint8_t layer;     // layer
  uint8_t attr;      // attribute byte exchanged through message 35
  uint8_t pad28[2];  // zero
  JsWireAt wire;     // wire attribute; wire.last is the visibility byte
  uint8_t pad34[2];  // zero
};
static_assert(sizeof(JsCdDispEdge) == 36, "the display edge record is 36 bytes");
static_assert(offsetof(JsCdDispEdge, layer) == 26 && offsetof(JsCdDispEdge, wire) == 30, "display edge layout");

constexpr int kCdDispEdgeRevision = 0;
// A polyline whose stream holds this many bytes or more is never made again.
constexpr int kCdDispEdgeMaxBytes = 25000;
// Variable 100 of message 27: the source (read with -100).
constexpr int kCdDispEdgeVarSource = 100;

TARVO_DB_API void CdDispEdgeClassSetup();

// A new edge in the active bin showing object: a class-75 object is its
// polyline (source -1); any other is its source, with a display placeholder
// as polyline. *index the new edge. 1 (logged) for a null wire or index or
// a handle naming no object, or when the placeholder cannot be made; else
// the object manager's status. A failure adds nothing (a placeholder made
// for the edge is deleted again).
TARVO_DB_API int CdDispEdgeCreate(JsObjHandle* object, const JsWireAt* wire, int* index);
// The vertex-buffer fill of one edge (visit callback, also message 118):
// arg1 of the visit is the shape's index. A shown edge's polyline, made
// again when too coarse, goes to the shape's edge set in the wire colour.
// 0; 1 when the handle names no object.
TARVO_DB_API int CdDispEdgeVBOAddEdge(JsObjHandle* edge, JsObjMsg* visit);
