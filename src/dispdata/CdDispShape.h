#pragma once
// The display shape (class 456): ready-made display geometry of one body, a
// group of display faces and a group of display edges, drawn from the
// display's per-shape vertex-buffer sets or through its members.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

// The stored record (136 bytes).
struct JsCdDispShape {
  JsOmName name;       // the shape's name: the key of its two vertex-buffer sets
  int32_t faceGrp;     // group of the display faces, -1 none
  int32_t edgeGrp;     // group of the display edges, -1 none
  int32_t spare40[2];  // -1 at creation, not read
  uint8_t pad48[10];   // zero
  uint8_t layer;       // the active layer at creation
  uint8_t attr;        // attribute byte exchanged through message 35 beside the layer
  uint8_t pad60[2];    // zero
  JsWireAt wire;       // wire attribute; wire.last is the visibility byte
  uint8_t pad66[2];    // zero
  float sphere[4];     // bounding sphere: centre x, y, z and radius
  uint8_t pad84[4];    // zero
  double box[6];       // bounding box: x min, x max, y min, y max, z min, z max
};
static_assert(sizeof(JsCdDispShape) == 136, "the display shape record is 136 bytes");
static_assert(offsetof(JsCdDispShape, faceGrp) == 32 && offsetof(JsCdDispShape, layer) == 58 &&
                  offsetof(JsCdDispShape, wire) == 62 && offsetof(JsCdDispShape, sphere) == 68 &&
                  offsetof(JsCdDispShape, box) == 88,
              "display shape layout");

constexpr int kCdDispShapeRevision = 0;

// Registers the class's handlers and its revision with the object manager.
TARVO_DB_API void CdDispShapeClassSetup();

// A new empty shape named name (groups -1, the active layer, the wire
// attribute or, when null, JgCdWireAt) in the active bin; *index the new
// object. The object manager's status (a failure adds nothing); a name
// that cannot be made returns its status with nothing added.
TARVO_DB_API int CdDispShapeCreate(const char* name, const JsWireAt* wire, int* index);
// The message to every display face, respectively display edge, of the
// shape: the group message's answer. 0 and nothing sent for an object of
// another class; 1 (logged) for a null argument.
TARVO_DB_API int CdDispShapeTravFaces(JsObjHandle* shape, JsObjMsg* msg);
TARVO_DB_API int CdDispShapeTravEdges(JsObjHandle* shape, JsObjMsg* msg);
// Every vertex of the shape's faces, as three doubles each, in a new
// JkMemAlloc array (*points, the caller frees it) of *count points. *count
// is 0 first; no faces or no vertices: 0 with *points untouched. 1 for
// another class, a face that cannot be read, the user's escape or a failed
// allocation (nothing handed out).
TARVO_DB_API int CdDispShapeInqVtx(JsObjHandle* shape, int unused1, int unused2, int* count, double** points);
// Recomputes the box and sphere from the faces' boxes and the edges'
// sources; stored (the shape marked changed) only when they differ. 0 and
// nothing done for another class; 1 when a member's box cannot be had or
// the shape cannot be marked (the stored box and sphere kept).
TARVO_DB_API int CdDispShapeUpdBox(JsObjHandle* shape);
// 1 while the component render draws no faces in this pass: the display's
// component-render flag on with component render mode 0 and render style
// 4, or with mode 1; else 0.
TARVO_DB_API int CdDispRndrNoFaces();
