#pragma once
// The 2D line object (class 58): a segment in the plane of a 2D sketch or a
// drawing sheet, with its wire attribute, layer, unique id, dependency net
// and construction flag.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "curve/CdPoint2.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdLine2Class = kCdClsLine2;
constexpr int kCdLine2Revision = 4;

// The stored record (revision 4, 64 bytes). Revision 0 stored the first 40
// bytes; revision 1 56 bytes with the layer and the second byte exchanged
// (layer at 39, second byte at 38) and the uid at 40; revision 2 the first
// 56 bytes of this layout; revision 3 the whole.
struct JsCdLine2 {
  double p0[2];     // start x, y
  double p1[2];     // end x, y
  JsWireAt at;      // colour code, line type, line width, display mode (signed)
  int16_t dep;      // dependency word (method 53)
  uint8_t layer;    // layer
  uint8_t layer2;   // second attribute byte (method 35)
  uint8_t creator;  // the creator's byte of CdLine2Create (not read by the class)
  uint8_t pad0[3];  // zero
  JsUid uid;        // unique id (method 15)
  int32_t net;      // dependency net, -1 none (variable 251)
  uint8_t cnstr;    // construction flag (variable 9)
  uint8_t pad1[3];  // zero
};
static_assert(sizeof(JsCdLine2) == 64, "a 2D line record is 64 bytes");
static_assert(offsetof(JsCdLine2, at) == 32 && offsetof(JsCdLine2, dep) == 36, "2D line attribute");
static_assert(offsetof(JsCdLine2, layer) == 38 && offsetof(JsCdLine2, layer2) == 39, "2D line layer");
static_assert(offsetof(JsCdLine2, creator) == 40 && offsetof(JsCdLine2, uid) == 44, "2D line uid");
static_assert(offsetof(JsCdLine2, net) == 56 && offsetof(JsCdLine2, cnstr) == 60, "2D line net");

// Adds a 2D line to the active bin: points {start x, start y, end x, end y},
// the wire attribute (0 when null), the creator's byte, the layer (on a
// drawing sheet JgCdWireLayer when it is 0 or more and CdLyrGetById answers
// 0, else the active layer), the construction flag (1 when the target is a
// 2D sketch, a sheet or a 3D sketch and JgCdConstruct is set), net -1, no
// uid. The status of OmDocObjAdd; *index the new object (valid on 0). 1
// (logged) for a null argument.
TARVO_DB_API int CdLine2Create(const double points[4], const JsWireAt* at, int creator, int* index);
// The point list of a 2D line (CdObjStrchPnt's routine for class 58):
// list->pts := a new array of two points of list->dim (2 or 3) doubles,
// start and end (z 0), list->count := 2. 1 when the allocation fails (the
// list unchanged), the object is not a 2D line or the dimension is not 2 or
// 3 (logged).
TARVO_DB_API int CdEdgeFillPnt2List(JsObjHandle* h, JsCdPntArr* list);

// The registrar: revision 4 of 64 bytes with CdLine2Revise and the handlers
// of class 58.
TARVO_DB_API void CdLine2ClassSetup();
// The revise handler: revisions 0 to 3 grow to the present record (revision
// 0 a new uid; revision 1 the layer bytes exchanged back and the uid moved
// from 40 to 44; byte 40 zero for both; net -1 below revision 3). 1 when the
// new record cannot be made (the header keeps its record, size and
// revision) or the header's size is short of its revision's (logged).
TARVO_DB_API int CdLine2Revise(intptr_t unused, JsOmObj* head);
