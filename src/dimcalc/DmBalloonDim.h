#pragma once
// The balloon (dimension type 65): an item label drawn as a frame around
// its value text, tied to the drawing by a leader with a terminator, with
// extra leaders, a landing line and a quantity text beside the frame. Its
// evaluator body, run inside the evaluator wrappers, and its geometry.
#include "DbApi.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// Frames (the attribute record's balloon type).
enum : int {
  kDmBlnNone = 0,
  kDmBlnCircle = 1,
  kDmBlnTriangle = 2,
  kDmBlnSquare = 3,
  kDmBlnHexagon = 4,
  kDmBlnSplit = 5,
  kDmBlnUnderline = 6,
};
// Slots of the lists: line 0 the landing line, 1 to 4 a slot's edges, L + 5
// the divider of a split circle; polyline 0 the main leader, 1 the frame
// polygon (underline, stack stub), 2 to L + 1 the extra leaders; terminator
// 0 the main leader's, 1 to L the extra leaders'; critical point 0 the
// landing line's grip (code 22), from 3 on the leader vertices (code 29).
constexpr uint8_t kDmBlnCodeLanding = 22;
constexpr uint8_t kDmBlnCodeVertex = 29;
constexpr int kDmBlnQtyBytes = 64;  // the quantity text's room

// The quantity text: the count (at least 1, at most what fits an int) then
// the symbol, into out (kDmBlnQtyBytes bytes).
TARVO_DB_API void dmBalloonQtyText(double quantity, const char* symbol, char* out);

// The body of type 65. The member's value is the quantity, its radius,
// start and end angle fields the extra-leader count L, the text row of a
// split balloon and the stack position; its points are the main leader's
// (the first where the terminator sits, the last the balloon's centre),
// then those of the L extra leaders one after another, then one entry per
// extra leader (x its start index on the main leader, y its point count).
// Lists: lines L + 6, polylines L + 2, 1 circle, 4 arcs, L + 1 terminators,
// M - L + 2 critical points. The text orientation code and both terminator
// suppression flags are set back on every exit. 0; 1 for a bad point count
// (a negative L or count, a start index off the main leader, N outside
// 1..M - L) or a failing step, polyline 1's points released.
TARVO_DB_API int dmBalloonEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
