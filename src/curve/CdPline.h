#pragma once
// The polyline object (class 59): a light run of 2D or 3D points held in a
// coordinate array object it owns, with a bounding box, a wire attribute and
// a layer, drawn and picked through the display library's polyline calls.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdPlineClass = kCdClsPline;
constexpr int kCdPlineRevision = 2;

// The stored record (revision 2, 80 bytes; revisions 0 and 1 stored the
// first 72). The wire attribute sits at byte 59: every member from there is
// bytes, so the layout holds it unaligned without packing.
struct JsCdPline {
  double box[6];      // x low, x high, y low, y high, z low, z high (2D: the first four)
  int32_t count;      // points
  int32_t arr;        // index of the coordinate array object (class 9 floats, else doubles)
  int16_t dep;        // dependency word (method 53)
  uint8_t dim;        // 2 or 3 values per point
  JsWireAt at;        // colour code, line type, line width, display mode (byte 62)
  uint8_t layer;      // layer; the active one at creation
  uint8_t layer2;     // the byte beside the layer (method 35)
  uint8_t form2d;     // non-zero: a 2D polyline is drawn as a point list
  uint8_t construct;  // construction flag (variable 9)
  uint8_t zero67;     // zero
  int32_t zero68;     // zero
  int32_t net;        // dependency net, -1 none (variable 251)
  int32_t zero76;     // zero
};
static_assert(sizeof(JsCdPline) == 80, "a polyline record is 80 bytes");
static_assert(offsetof(JsCdPline, at) == 59 && offsetof(JsCdPline, layer) == 63, "polyline attributes");
static_assert(offsetof(JsCdPline, form2d) == 65 && offsetof(JsCdPline, net) == 72, "polyline fields");

// The stored size of revisions 0 and 1.
constexpr int kCdPlineSizeRev1 = 72;

// Adds a polyline to the active bin: the box (six doubles), count points of
// dim (2 or 3) values each taken from values (floats for kind 9, doubles
// for kind 8) into a new coordinate array object, the wire attribute when
// at is given (else zero), the 2D drawing form, the active layer, net -1,
// the construction flag JgCdConstruct (as 0 or 1) while the target is a 2D
// or 3D sketch or a drawing sheet. *index the new object. 0; 1 (logged) for
// a null argument, a count below 1, a dimension or kind not listed, or when
// the array or the polyline cannot be added: nothing is then left behind
// (the array is deleted when the polyline cannot be added).
TARVO_DB_API int CdPlineCreate(const double box[6], int count, const void* values, int dim, int kind,
                               const JsWireAt* at, int form2d, int* index);

// The registrar: revision 2 of 80 bytes with CdPlineRevise, and the
// handlers of class 59.
TARVO_DB_API void CdPlineClassSetup();
// The revise handler: a record of revision 0 or 1 grows to 80 bytes with
// net -1 (revision 0 also clears bytes 65 and 67), the object is marked
// changed and its revision becomes 2. 1 (logged, the record kept) when the
// new record cannot be made or the stored size is short.
TARVO_DB_API int CdPlineRevise(intptr_t unused, JsOmObj* head);
