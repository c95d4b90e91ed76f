#pragma once
// The display dimension (class 459): display-only dimension graphics, a
// polyline stream (class 75) with its placement.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// The stored record (144 bytes).
struct JsCdDispDim {
  int32_t pline;       // the polyline (class 75) of the graphics; -1 until one is attached
  int32_t pad4;        // zero
  JsMat3 placement;    // the placement
  int64_t value;       // given at creation, kept and not read here
  uint8_t pad120[10];  // zero
  uint8_t layer;       // layer
  uint8_t attr;        // attribute byte exchanged through message 35
  uint8_t pad132[2];   // zero
  JsWireAt wire;       // wire attribute; wire.last is the visibility byte
  uint8_t pad138[6];   // zero
};
static_assert(sizeof(JsCdDispDim) == 144, "the display dimension record is 144 bytes");
static_assert(offsetof(JsCdDispDim, placement) == 8 && offsetof(JsCdDispDim, value) == 112 &&
                  offsetof(JsCdDispDim, layer) == 130 && offsetof(JsCdDispDim, wire) == 134,
              "display dimension layout");

constexpr int kCdDispDimRevision = 0;
// CdDispDimGetCop3's answer while no polyline is attached.
constexpr int kCdDispDimNoCop3 = 1;

TARVO_DB_API void CdDispDimClassSetup();

// A new dimension in the active bin: the placement (JgIdentMat3 when null),
// the value and the wire attribute (JgCdActWireAt when null), no polyline.
// *index the new object; the object manager's status (a failure adds
// nothing), 1 (logged) for a null index.
TARVO_DB_API int CdDispDimCreate(const JsMat3* placement, int64_t value, const JsWireAt* wire, int* index);
// out := {the polyline index, null, 0}. kCdDispDimNoCop3 when that index is
// below 1; 1 (logged) for another class or a null argument, out untouched.
TARVO_DB_API int CdDispDimGetCop3(JsObjHandle* dim, JsObjHandle* out);
