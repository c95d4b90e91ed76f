#pragma once
// The 2D point object (class 65): a point in the plane of a 2D sketch or a
// drawing sheet, drawn as a marker with its own attribute and layer, with a
// unique id and an optional dependency net.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "entity/CdPoint3.h"
#include "om/OmTypes.h"

constexpr int kCdPoint2Class = kCdClsPoint2;
constexpr int kCdPoint2Revision = 2;

// The stored record (revision 2, 40 bytes). Revision 0 stored the first 24
// bytes; revision 1 had the present size.
struct JsCdPoint2 {
  double p[2];
  JsWireAt at;  // colour code, marker kind, marker size, display state (signed)
  uint8_t layer;
  uint8_t layer2;      // second attribute byte, set through method 35
  uint8_t layerHi[2];  // upper bytes of the layer number written at creation (0)
  JsUid uid;
  int32_t net;  // the dependency net, -1 none
};
static_assert(sizeof(JsCdPoint2) == 40, "a 2D point record is 40 bytes");
static_assert(offsetof(JsCdPoint2, at) == 16 && offsetof(JsCdPoint2, layer) == 20, "2D point attributes");
static_assert(offsetof(JsCdPoint2, uid) == 24 && offsetof(JsCdPoint2, net) == 36, "2D point identifier and net");

// Adds a 2D point to the active bin: the coordinates, the attribute
// (JgCdPntAt when null; a marker kind above 7 becomes 3), the layer (on a
// drawing sheet JgCdPntLayer when it names a layer the target has, else the
// active layer), no identifier and no net. The object manager's status and
// *index the new object's index.
TARVO_DB_API int CdPoint2Create(const double xy[2], const JsWireAt* at, int* index);
// arr->pts := a new array of arr->dim doubles holding x, y (and z = 0 for
// dim 3), arr->count := 1. 1 when the allocation fails, the object is not a
// 2D point or the dimension is not 2 or 3 (logged).
TARVO_DB_API int CdPntToPntArr2(JsObjHandle* h, JsCdPntArr* arr);

// The registrar: revision 2 of 40 bytes with CdPoint2Revise, and the
// handlers of class 65.
TARVO_DB_API void CdPoint2ClassSetup();
// The revise handler: a record of revision 0 grows to 40 bytes with a new
// unique id, and revisions 0 and 1 get net -1; revision 2 or more is left.
// 1 when the new record cannot be made (the header keeps its record) or the
// header's size is short of its revision's (logged).
TARVO_DB_API int CdPoint2Revise(intptr_t unused, JsOmObj* head);
