#pragma once
// The text of a dimension set above or below its line: the shift of a
// bundle's lines and of a text point across the text direction, by the
// style's leader alignment (1 above, 3 below) and its text offset flag.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// Moves every text line of a bundle that has lines down by d (its
// insertion point and its box origin), d = height / 2 less the lower
// margin for alignment 1, less (height / 2 less the upper margin) for
// alignment 3, when the text offset flag is clear; with text orientation 1
// the flag counts only when the leader is bent. Other alignments move
// nothing. 0; 1 (logged) for a null argument.
TARVO_DB_API int dmTxtLinesShift(const JsDimAttr* attr, JsDimTextBndl* bundle);
// The point moved across the text direction `angle` by d: alignment 1
// d = -(height / 2 less the lower margin), alignment 3 height / 2 less the
// upper margin, else 0; the result (x - d sin angle, y + d cos angle), or
// the point itself when flag is set. 0; 1 (logged) for a null argument.
TARVO_DB_API int dmTxtAnchorGet(const JsPoint2* point, const JsDimAttr* attr, const JsDimTextBndl* bundle, int flag,
                                double angle, JsPoint2* result);
// Moves the point, when the text offset flag is clear, by d = height / 2
// less the lower margin to (x + d sin angle, y - d cos angle) for
// alignment 1, or by d = height / 2 less the upper margin to
// (x - d sin angle, y + d cos angle) for alignment 3. 0; 1 (logged) for a
// null argument.
TARVO_DB_API int dmTxtOffsetAlign(JsPoint2* point, const JsDimAttr* attr, const JsDimTextBndl* bundle, double angle);
