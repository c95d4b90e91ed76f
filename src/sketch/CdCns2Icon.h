#pragma once
// Where the icons of a 2D constraint go: per icon an anchor in sketch (or
// device) coordinates with a direction, a side code and a slot offset, the
// anchors shared through the document's tables so icons do not overlap.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Side codes of an icon entry.
constexpr int kCns2SideCurve = 0;    // beside a curve, or a single point anchor
constexpr int kCns2SideFirstCv = 1;  // at a NURBS or interpolated curve's first control point
constexpr int kCns2SideFree = 4;     // no computed anchor (also the meeting point of two curves)
// Spread slots around a point anchor: two rows (5, 6) and two single places (3, 2).
constexpr int kCns2SideRowA = 5;
constexpr int kCns2SideRowB = 6;
constexpr int kCns2SideOne = 3;
constexpr int kCns2SideTwo = 2;

constexpr int kCns2IconMax = 3;  // icons a constraint may have

// One icon of a constraint.
struct JsCns2Icon {
  double x, y;     // anchor: sketch coordinates, device coordinates when screen is 1
  double angle;    // direction, radians in [0, 2pi)
  int32_t side;    // side code (kCns2Side...)
  float offset;    // slot offset, in icon steps along the direction
  int32_t screen;  // 1 when x and y are device coordinates
  int32_t cls;     // class of the anchor curve; 0 for a point anchor
};
static_assert(sizeof(JsCns2Icon) == 40, "an icon entry is 40 bytes");

// The icons of one constraint, as the placement fills them.
struct JsCns2IconList {
  int32_t count;                   // icons in use, 0 to 3
  int32_t reserved;                // 0
  JsCns2Icon icons[kCns2IconMax];  // the first count are set, the rest zero
};
static_assert(sizeof(JsCns2IconList) == 128, "an icon list is 128 bytes");
static_assert(offsetof(JsCns2IconList, icons) == 8, "icon entries follow the count");

// What the placement asks of part entities (class 72), whose class lies
// above this one: whether one is geometry projected into the sketch from
// outside it (an external profile entity). While it is null the placement
// of an icon anchored on a part entity fails with 1 (kDbErrNoService
// logged).
struct JsCdCns2PentCalls {
  int (*isExtPent)(JsObjHandle* h);  // 1 external, 0 not
};
extern TARVO_DB_API JsCdCns2PentCalls JgCdCns2PentCalls;

// Fills *list with the icons of the constraint at index (active bin),
// registering its anchors in the active document's tables. 0 with count 0
// for an explicit coincidence and for kinds 0 and 33 and above. 1 (the list
// cleared) when the constraint's data, a pick path or an anchor curve's wire
// cannot be read, or an anchor curve is of a class that has no anchor; the
// tables may then hold the anchors of the icons placed before the failure.
TARVO_DB_API int CdCns2IconPlace(int index, JsCns2IconList* list);

// Empties the active document's anchor tables (keeping their memory), so
// the next drawing pass places every constraint afresh. 0; 1 (logged) when
// the document has no variable block.
TARVO_DB_API int Cns2IconListInit();

// The serial of the constraint at index among the constraints of its kind:
// the one it was given before, else the kind's next (1 for the first).
TARVO_DB_API int CdCns2IconSerial(int kind, int index);  // 0 when memory runs out
// Forgets every serial given. 0.
TARVO_DB_API int CdCns2IconSerialReset();
