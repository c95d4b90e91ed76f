#pragma once
// The 3D arc object (class 62): a circular arc in the XY plane of its own
// placement, with its wire attribute, layer, owning feature and unique id.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "curve/CdLine3.h"
#include "curve/CdPoint2.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "curve/CdCvt.h"
#include "om/OmTypes.h"

constexpr int kCdArc3Class = kCdClsArc3;
constexpr int kCdArc3Revision = 2;

// The stored record (revision 2, 184 bytes). Revisions 0 and 1 stored the
// first 168 bytes (revision 0 without an owning feature).
struct JsCdArc3 {
  JsCdArc3Form form;  // placement (rows; columns x, y, normal, centre), radius, start and end angle
  JsWireAt at;        // colour code, line type, line width, display mode (signed)
  int16_t dep;        // dependency word (method 53)
  uint8_t layer;      // layer
  uint8_t layer2;     // second attribute byte (method 35)
  int8_t factor;      // value display factor; the creator's byte
  uint8_t pad0[3];    // zero
  int32_t ftr;        // owning feature, -1 none
  uint8_t cnstr;      // construction flag (variable 9)
  uint8_t pad1[3];    // zero
  JsUid uid;          // unique id (method 15)
};
static_assert(sizeof(JsCdArc3) == 184, "a 3D arc record is 184 bytes");
static_assert(offsetof(JsCdArc3, at) == 152 && offsetof(JsCdArc3, factor) == 160, "3D arc bytes");
static_assert(offsetof(JsCdArc3, ftr) == 164 && offsetof(JsCdArc3, uid) == 172, "3D arc uid");

// Adds a 3D arc to the active bin: the form, the attribute (0 when null),
// the value display factor, the active layer, feature -1, the construction
// flag as for the lines. 0 and *index; 1 (logged) for a null argument.
TARVO_DB_API int CdArc3Create(const JsCdArc3Form* arc, const JsWireAt* at, int factor, int* index);
// Stretches a 3D arc: msg->arg1 a JsCdLineStrch. Code -10 moves the centre to
// (dx, dy, dz); -11 and -12 move the start or the end there, the other end
// kept (JkMatStrch; a translation when no stretch matrix results); code 0
// with both flags translates by the displacement, with one flag moves that
// end by it, with none does nothing; other codes nothing. 0; 1 for a wrong
// class or a failed touch.
TARVO_DB_API int CdArc3Strch(JsObjHandle* h, JsObjMsg* msg);
// The point list of a 3D arc (start, end, centre), count 3. 1 for another
// class, a bad dimension (logged) or a failed allocation.
TARVO_DB_API int CdArc3InqPntList(JsObjHandle* h, JsCdPntArr* list);

// The registrar: revision 2 of 184 bytes with CdArc3Revise and the handlers
// of class 62.
TARVO_DB_API void CdArc3ClassSetup();
// Revisions 0 and 1 grow to 184 bytes with a new uid (revision 0 feature
// -1). 1 when the new record cannot be made.
TARVO_DB_API int CdArc3Revise(intptr_t unused, JsOmObj* head);
