#pragma once
// The point object (class 64): a 3D point of the model with display
// attributes, a layer, an owning feature and a unique identifier. Points
// are created in the active bin, read and changed through the operations
// here, and answer the common messages through the handlers that
// CdPoint3ClassSetup registers.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdPoint3Class = kCdClsPoint3;
constexpr int kCdPoint3Revision = 2;

// A point array: dim (2 or 3) coordinates per point, count points.
struct JsCdPntArr {
  int32_t dim;
  int32_t count;
  double* pts;  // JkMemAlloc; the caller frees it
};

// The stored record (revision 2, 56 bytes). Revision 0 stored the first 32
// bytes, revision 1 the first 40.
struct JsCdPoint3 {
  double p[3];
  // Colour code, point type (0 to 18), a third byte, display state (signed:
  // a negative state hides the point; 253 marks a construction point).
  JsWireAt at;
  uint8_t layer;
  uint8_t layer2;  // second layer-related byte, set only through method 35
  uint8_t pad0[2];
  int32_t ftr;    // owning feature, -1 none
  uint8_t var78;  // variable 78
  uint8_t pad1[3];
  JsUid uid;  // id0 and id1 the 8-byte prefix, seq the counter (below 1: none)
  uint8_t pad2[4];
};
static_assert(sizeof(JsCdPoint3) == 56, "a point record is 56 bytes");
static_assert(offsetof(JsCdPoint3, at) == 24 && offsetof(JsCdPoint3, layer) == 28, "point attributes");
static_assert(offsetof(JsCdPoint3, ftr) == 32 && offsetof(JsCdPoint3, var78) == 36, "point feature");
static_assert(offsetof(JsCdPoint3, uid) == 40, "point identifier");

// A stretch request: mode 0 with a non-zero flag moves the point by v;
// mode -10 moves it to v; other modes leave it.
struct JsCdStrch {
  int32_t mode;
  int32_t flag;
  double v[3];
};

// Adds a point to the active bin: the point, the attribute (JgCdPntAt when
// null; a point type of 8, 9, 10 or above 18 becomes 3), the active layer
// and no feature; the object manager's status, *out the new object.
TARVO_DB_API int CdPoint3Create(const double p[3], const JsWireAt* at, JsObjHandle* out);
// The point of a point object; 1 (logged) for another class or a null
// output.
TARVO_DB_API int CdPoint3GetPnt(JsObjHandle* h, double out[3]);
// Marks the point object changed and stores the point; 1 when it is not a
// point or cannot be marked (the record unchanged).
TARVO_DB_API int CdPoint3SetPnt(JsObjHandle* h, const double p[3]);
// Applies a stretch request (JsCdStrch) after marking the point changed; 1
// when that fails (nothing moves) or the request is null (logged).
TARVO_DB_API int CdPoint3Strch(JsObjHandle* h, const JsCdStrch* req);
// arr->pts := a new array of arr->dim doubles holding x, y (and z for dim
// 3), arr->count := 1. 1 when the allocation fails, the object is not a
// point or the dimension is not 2 or 3 (logged).
TARVO_DB_API int CdPntToPntArr3(JsObjHandle* h, JsCdPntArr* arr);

// The registrar: revision 2 of 56 bytes with CdPoint3Revise, and the
// handlers of class 64.
TARVO_DB_API void CdPoint3ClassSetup();
// The revise handler: a record of revision 0 or 1 grows to 56 bytes with a
// new unique identifier, the feature index of revision 0 becoming -1; a
// record of revision 2 or more is left. 1 when the new record cannot be
// made (the header keeps the old record and revision) or the header's size
// is short of its revision's (logged).
TARVO_DB_API int CdPoint3Revise(intptr_t unused, JsOmObj* head);
