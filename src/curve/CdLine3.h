#pragma once
// The 3D line object (class 56): a segment of the model with its wire
// attribute, layer, owning feature, construction flag and unique id, and the
// compact single-precision 3D line (class 57) that the library reads, shows
// and answers for.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "curve/CdPoint2.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdLine3Class = kCdClsLine3;
constexpr int kCdLine3Revision = 2;
constexpr int kCdLine3FClass = kCdClsLine3F;
constexpr int kCdLine3FRevision = 0;

// The stored record (revision 2, 80 bytes). Revision 0 stored the first 56
// bytes (no feature, no uid), revision 1 the first 64 (no uid).
struct JsCdLine3 {
  double p0[3];     // start point
  double p1[3];     // end point
  JsWireAt at;      // colour code, line type, line width, display mode (signed)
  int16_t dep;      // dependency word (method 53)
  uint8_t layer;    // layer
  uint8_t layer2;   // second attribute byte (method 35)
  int32_t ftr;      // owning feature, -1 none (methods 63 and 68)
  uint8_t cnstr;    // construction flag (variable 9)
  uint8_t pad0[3];  // zero
  JsUid uid;        // unique id (method 15)
  uint8_t pad1[4];  // zero
};
static_assert(sizeof(JsCdLine3) == 80, "a 3D line record is 80 bytes");
static_assert(offsetof(JsCdLine3, at) == 48 && offsetof(JsCdLine3, dep) == 52, "3D line attribute");
static_assert(offsetof(JsCdLine3, layer) == 54 && offsetof(JsCdLine3, layer2) == 55, "3D line layer");
static_assert(offsetof(JsCdLine3, ftr) == 56 && offsetof(JsCdLine3, cnstr) == 60, "3D line feature");
static_assert(offsetof(JsCdLine3, uid) == 64, "3D line uid");

// The single-precision 3D line record (class 57, revision 0, 32 bytes).
struct JsCdLine3F {
  float p0[3];     // start point
  float p1[3];     // end point
  JsWireAt at;     // wire attribute
  int16_t dep;     // dependency word
  uint8_t layer;   // layer
  uint8_t layer2;  // second attribute byte
};
static_assert(sizeof(JsCdLine3F) == 32, "a single-precision line record is 32 bytes");
static_assert(offsetof(JsCdLine3F, at) == 24 && offsetof(JsCdLine3F, dep) == 28, "single-precision line attribute");
static_assert(offsetof(JsCdLine3F, layer) == 30 && offsetof(JsCdLine3F, layer2) == 31, "single-precision line layer");

// CdLine3Create's answer for points closer than the point tolerance.
constexpr int kCdLine3Coincide = 2;
// Adds a 3D line to the active bin: points {start x, y, z, end x, y, z}, the
// wire attribute (0 when null), the active layer, feature -1, the
// construction flag (1 when the target is a 2D sketch, a sheet or a 3D
// sketch and JgCdConstruct is set), no uid. kCdLine3Coincide, nothing added
// and nothing logged, when the squared distance of the points is below
// JgTolPoint squared; else the status of OmDocObjAdd with *index the new
// object. 1 (logged) for a null argument.
TARVO_DB_API int CdLine3Create(const double points[6], const JsWireAt* at, int* index);
// Adds a single-precision 3D line: six floats, the wire attribute (0 when
// null), the active layer; the status of OmDocObjAdd.
TARVO_DB_API int CdObjClass57Create(const float points[6], const JsWireAt* at, int* index);

// A stretch request of a 3D line.
struct JsCdLineStrch {
  int32_t code;          // 0 move by d; -10 start to d; -11 and -12 end to d; others nothing
  int32_t pad;           // unused
  const uint8_t* flags;  // code 0: two bytes, move the start, move the end
  double d[3];           // the shift, or the new point
};
static_assert(offsetof(JsCdLineStrch, flags) == 8 && offsetof(JsCdLineStrch, d) == 16, "line stretch request");
// Stretches a 3D line by the request in msg->arg1 (JsCdLineStrch): the
// cached vertex buffer is dropped and the display told first; code 0 with
// neither flag, or a code not listed, leaves the line untouched (0);
// otherwise the line is touched and changed. 1 when the touch fails (the
// record unchanged), the object is not a 3D line (reported) or an argument
// is null (logged).
TARVO_DB_API int CdLine3Strch(JsObjHandle* h, JsObjMsg* msg);
// The point list of a 3D line (CdObjStrchPnt's routine for class 56): two
// points of list->dim (2 drops z, or 3) doubles, count 2. 1 when the
// allocation fails (the list unchanged), the object is not a 3D line or the
// dimension is not 2 or 3 (logged).
TARVO_DB_API int CdEdgeFillDblList(JsObjHandle* h, JsCdPntArr* list);

// The registrars: class 56 (revision 2 of 80 bytes with CdLine3Revise) and
// class 57 (revision 0 of 32 bytes, no revise handler).
TARVO_DB_API void CdLine3ClassSetup();
TARVO_DB_API void CdObjClass57Setup();
// The revise handler of class 56: revision 0 (56 bytes) grows with feature
// -1 and a new uid, revision 1 (64 bytes) with a new uid. 1 when the new
// record cannot be made (the header keeps its record, size and revision)
// or the header's size is short of its revision's (logged).
TARVO_DB_API int CdLine3Revise(intptr_t unused, JsOmObj* head);
