#pragma once
// The circle objects: the 2D circle (class 61) of the sketch and sheet plane
// and the 3D circle (class 60) in the XY plane of its own placement, with
// their wire attribute, layer, unique id and net or owning feature.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "curve/CdLine3.h"
#include "curve/CdPoint2.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdCircle2Class = kCdClsCircle2;
constexpr int kCdCircle2Revision = 3;
constexpr int kCdCircle3Class = kCdClsCircle3;
constexpr int kCdCircle3Revision = 2;

// The 2D circle record (revision 3, 56 bytes). Revision 0 stored the first
// 40 bytes, revision 1 the first 48.
struct JsCdCircle2 {
  double c[3];      // centre x, centre y, radius
  JsWireAt at;      // colour code, line type, line width, display mode (signed)
  int16_t dep;      // dependency word (method 53)
  uint8_t layer;    // layer
  uint8_t layer2;   // second attribute byte (method 35)
  uint8_t pad0[4];  // zero
  JsUid uid;        // unique id (method 15)
  int32_t net;      // dependency net, -1 none (variable 251)
  uint8_t cnstr;    // construction flag (variable 9)
  uint8_t pad1[3];  // zero
};
static_assert(sizeof(JsCdCircle2) == 56, "a 2D circle record is 56 bytes");
static_assert(offsetof(JsCdCircle2, at) == 24 && offsetof(JsCdCircle2, uid) == 36, "2D circle uid");
static_assert(offsetof(JsCdCircle2, net) == 48 && offsetof(JsCdCircle2, cnstr) == 52, "2D circle net");

// The 3D circle form: placement (rows; columns x, y, normal, centre) and radius.
struct JsCdCircle3Form {
  double m[4][4];  // placement, row by row; the last row 0, 0, 0, 1
  double radius;   // radius
};
static_assert(sizeof(JsCdCircle3Form) == 136, "3D circle form");

// The 3D circle record (revision 2, 168 bytes). Revisions 0 and 1 stored
// the first 152 bytes (revision 0 without an owning feature).
struct JsCdCircle3 {
  JsCdCircle3Form form;  // placement and radius
  JsWireAt at;           // colour code, line type, line width, display mode (signed)
  int16_t dep;           // dependency word (method 53)
  uint8_t layer;         // layer
  uint8_t layer2;        // second attribute byte (method 35)
  uint8_t pad0[4];       // zero
  int32_t ftr;           // owning feature, -1 none
  uint8_t cnstr;         // construction flag (variable 9)
  uint8_t pad1[3];       // zero
  JsUid uid;             // unique id (method 15)
};
static_assert(sizeof(JsCdCircle3) == 168, "a 3D circle record is 168 bytes");
static_assert(offsetof(JsCdCircle3, at) == 136 && offsetof(JsCdCircle3, ftr) == 148, "3D circle feature");
static_assert(offsetof(JsCdCircle3, uid) == 156, "3D circle uid");

// Adds a 2D circle {centre x, centre y, radius} to the active bin: the
// attribute (0 when null), layer and construction flag as for the lines, net
// -1. 0 and *index; 1 (logged) for a null argument.
TARVO_DB_API int CdCircle2Create(const double circle[3], const JsWireAt* at, int* index);
// Adds a 3D circle: the form, the attribute, the active layer, feature -1.
TARVO_DB_API int CdCircle3Create(const JsCdCircle3Form* circle, const JsWireAt* at, int* index);
// Stretches a 3D circle (msg->arg1 a JsCdLineStrch): code -10 the centre to
// d; code 0 with the first flag moves the centre by d; anything else
// nothing. 0; 1 for a wrong class or a failed touch.
TARVO_DB_API int CdCircle3Strch(JsObjHandle* h, JsObjMsg* msg);
// The point lists: the centre (z 0 for a 2D circle in a 3D list), count 1.
TARVO_DB_API int CdCircle2InqPntList(JsObjHandle* h, JsCdPntArr* list);
TARVO_DB_API int CdCircle3InqPntList(JsObjHandle* h, JsCdPntArr* list);

// The registrars and revise handlers (see the records: new uids, net or
// feature -1 for the revisions that lack them).
TARVO_DB_API void CdCircle2ClassSetup();
TARVO_DB_API void CdCircle3ClassSetup();
TARVO_DB_API int CdCircle2Revise(intptr_t unused, JsOmObj* head);
TARVO_DB_API int CdCircle3Revise(intptr_t unused, JsOmObj* head);
