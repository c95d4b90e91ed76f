#pragma once
// The compact description of a dimension that features pass (JsDim3) and
// its conversion into the information record a dimension is made from.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimeval/JsDimInfo.h"
#include "om/OmTypes.h"

// The library error of a description kind without a dimension type.
constexpr int kCdDim3ErrKind = 111;

struct JsDim3 {
  int32_t kind;         // 0: -3..-1 a text, 1..3 linear, 25, 26 angular, 44 diameter, 79 a member set
  int32_t pad4;         // 4: not read
  JsPoint2 pts[8];      // 8: the defining points (x, y)
  double value;         // 136: the value
  double mat[16];       // 144: the placement, a 4 x 4 matrix
  int32_t textSuffix;   // 272: text kinds: 0 the text is the prefix, else the suffix
  int32_t pad276;       // 276: not read
  const char* text;     // 280: text kinds: the text, null none
  int32_t noOffset;     // 288: text kinds: 1 suppresses the default text offset
  int32_t memberCount;  // 292: kind 79: the members
  JsPoint2* members;    // 296: kind 79: one point a member
};
static_assert(offsetof(JsDim3, value) == 136 && offsetof(JsDim3, mat) == 144 && offsetof(JsDim3, text) == 280 &&
                  offsetof(JsDim3, members) == 296,
              "the description's fields at their places");

// Fills info (its member list names one zeroed member) from the
// description: the feature, the field object (second link) and the number,
// the information flag, the placement, the value and evaluation mode 3,
// then by kind the type, members and points; the text kinds write their
// text into JgCdDimAttr's prefix or suffix and the angular kinds its
// angular precision, zero suppression (and angular type). The points of the
// members of kinds 1 to 44 are the description's own (their last is set to
// the one before); a text point is copied into the record. 0; 1 for a kind
// without a type (error 111) or a failed allocation.
TARVO_DB_API int CdDim3ToDimen(JsDim3* d, int number, int ftr, int field, JsDimInfo* info);
// Modifies the dimension from the description (CdDim3ToDimen, then
// CdDimMod); JgCdDimAttr is as before afterwards. The first failure's
// status; the dimension is then as it was.
TARVO_DB_API int CdDimModObj(JsDim3* d, int number, int ftr, int field, JsObjHandle* dim);
