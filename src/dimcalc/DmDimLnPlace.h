#pragma once
// The dimension line of two feet that coincide: a line from the one point
// towards its text, its two outside pieces and terminators, and the text
// at the line's middle, beyond the point, or at its given point.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// The text point of a dimension line from one point (dmDimLnTextPlace):
// the point given, the point of a text moved before with the anchor it was
// moved from, and what the placement leaves.
struct JsDmLnText {
  JsPoint2 given;   // the text point given (the location, or a landing's end)
  JsPoint2 moved;   // the text point of a text moved before (used when isMoved)
  JsPoint2 anchor;  // the anchor the moved text was placed from
  int32_t isMoved;  // 1 once the text was moved off the line's middle
  int32_t pad;      // 0
  JsPoint2 text;    // out: the text centre
};

// The dimension line of coincident feet p1, p2: the line from p1 towards
// the text (the given or the moved point; angle 0 when it lies on p1), the
// text at its middle, beyond p2 (lnrAux 0) or at the given point
// (txtPosFlag), lifted off the line for txtOffset; the two outside pieces
// in line slots 1 and 2 (flag the negation of the terminator's suppress
// flag; none with Supp_OD_Line), their ends kept out of the text box; the
// terminators into records 0 and 1; the leader alignment (1, 3; off with
// the document switch); the text origin and angle into text block 1. 0; 1
// (logged) for a null argument, lists without their slots or a callee's
// failure.
TARVO_DB_API int dmDimLnTextPlace(const JsDimAttr* attr, const JsPoint2* p1, const JsPoint2* p2, JsDmLnText* place,
                                  double angle, JsDimWork* work);
