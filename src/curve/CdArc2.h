#pragma once
// The 2D arc object (class 63): a circular arc in the plane of a sketch or a
// sheet, which can be made soft (a smooth blend curve object it owns stands
// for it), with its wire attribute, layer, unique id and dependency net.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "curve/CdPoint2.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

constexpr int kCdArc2Class = kCdClsArc2;
constexpr int kCdArc2Revision = 4;

// The stored record (revision 4, 112 bytes). Revision 0 stored the first 56
// bytes; revision 1 64 bytes (the dependency word at 44, the factor, layer
// and second byte at 46 to 48, the uid at 52); revisions 2 and 3 104 bytes.
struct JsCdArc2 {
  double arc[5];       // radius, start angle, end angle, centre x, centre y (radians)
  JsWireAt at;         // colour code, line type, line width, display mode (signed)
  int32_t soft;        // the soft curve (a NURBS curve object), -1 not soft
  double startVec[2];  // start condition vector of the soft curve
  double endVec[2];    // end condition vector of the soft curve
  int16_t dep;         // dependency word (method 53)
  int8_t factor;       // value display factor: factor x radius shown at the centre when not 0
  uint8_t layer;       // layer
  uint8_t layer2;      // second attribute byte (method 35)
  uint8_t softFactor;  // 1: a span below pi takes JkSoftArcFactor (1 at creation)
  uint8_t pad0[2];     // zero
  JsUid uid;           // unique id (method 15)
  int32_t net;         // dependency net, -1 none (variable 251)
  uint8_t cnstr;       // construction flag (variable 9)
  uint8_t pad1[7];     // zero
};
static_assert(sizeof(JsCdArc2) == 112, "a 2D arc record is 112 bytes");
static_assert(offsetof(JsCdArc2, at) == 40 && offsetof(JsCdArc2, soft) == 44, "2D arc soft curve");
static_assert(offsetof(JsCdArc2, dep) == 80 && offsetof(JsCdArc2, softFactor) == 85, "2D arc bytes");
static_assert(offsetof(JsCdArc2, uid) == 88 && offsetof(JsCdArc2, net) == 100, "2D arc uid");
static_assert(offsetof(JsCdArc2, cnstr) == 104, "2D arc construction flag");

// Adds a 2D arc to the active bin: arc {radius, start, end, cx, cy} (the
// angles normalised by JkAngArcVer), the attribute (0 when null), the value
// display factor, the condition vectors {start x, y, end x, y} (0 when
// null), layer and construction flag as for the lines, net -1. soft: the
// soft curve is made and added first (with the arc's attribute); when that
// fails nothing is added and the answer is 1. 0 and *index; 1 (logged) for a
// null arc or index.
TARVO_DB_API int CdArc2Create(const double arc[5], const JsWireAt* at, int factor, int soft, const double vectors[4],
                              int* index);
// The soft curve of an arc record: a blend over the arc's ends with
// derivatives of length L x factor (L the arc's length; factor 1.06 with the
// higher order 7 for a span of pi or more, else JkSoftArcFactor(span) when
// useFactor is set, else 1.12, order 6) and second derivatives from the
// condition vectors (null: none). out is cleared first and owns its arrays
// (JkCrvPurge); kind 31. 1 when the arc's form or the blend cannot be made.
TARVO_DB_API int CdArc2MkSoft(const JsCdArc2* arc, const double startVec[2], const double endVec[2], int useFactor,
                              JsNurbCurv* out);
// 1 when h names a 2D arc whose soft curve index is not -1; else 0 (nothing
// logged).
TARVO_DB_API int CdArc2IsSoft(JsObjHandle* h);
// Makes the arc soft (on) or plain (off). On, for an arc not soft yet: the
// soft curve is made and added, then the arc touched and the index stored; an
// arc already soft is left (0). Off, for a soft arc: touched and the soft
// curve deleted (its index -1); a plain arc is left (0). 1 for a wrong class
// (logged), a failed touch or soft curve: the arc keeps its state.
TARVO_DB_API int CdArc2SetSoft(JsObjHandle* h, int on);
// The point list of a 2D arc (start, end, centre; z 0 in a 3D list), count 3.
// 1 for another class, a bad dimension (logged) or a failed allocation.
TARVO_DB_API int CdArc2InqPntList(JsObjHandle* h, JsCdPntArr* list);

// The registrar: revision 4 of 112 bytes with CdArc2Revise and the handlers
// of class 63.
TARVO_DB_API void CdArc2ClassSetup();
// The revise handler (see the record): the missing fields filled in the
// order of the revisions (below 1 a new uid; below 2 soft curve -1, vectors
// 0, byte 85 0; below 3 net -1; below 4 byte 104 0). 1 when the new record
// cannot be made or the header's size is short (the header keeps its record).
TARVO_DB_API int CdArc2Revise(intptr_t unused, JsOmObj* head);
