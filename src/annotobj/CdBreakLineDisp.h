#pragma once
// The break line's drawn form and its characteristic point: the float
// command list a chain of curves becomes, the crossing of a chain by a line
// and the critical point between the two chains.
#include "DbApi.h"
#include "om/OmTypes.h"

// Group indices of CdBreakLineDispList.
enum : int {
  kCdBrkLnChain1 = 0,  // the first chain
  kCdBrkLnChain2 = 1,  // the second chain
  kCdBrkLnMiddle = 2,  // the curves between the chains, drawn joined
};

// Builds the float command list of a group of the break line h: the command
// count, the curve display tolerance (11), the layer (14), the colour, line
// type and width (12), then per member a 2D line (2: start, end) or a NURBS
// curve's polyline (3: n, n points); other members write nothing. In the
// middle group each written member is joined to the previous one's end by a
// line command. The count is that of the commands written. 0 with *count
// floats in *floats (JkMemAlloc; the caller frees it); 1 with nothing passed
// back for no break line, a group index other than 0 to 2, a group with no
// member or a failed allocation.
TARVO_DB_API int CdBreakLineDispList(JsObjHandle* h, int group, int* count, float** floats);

// Casts a line through base (null: the centre of the group's box) along dir
// and passes back in point the first place where it meets the group's chain
// of curves, gaps between consecutive curves included; *found 1 then, else
// 0 with point the base. 1 (nothing found) when the group has no box, dir is
// zero or an argument is null; a failed list or geometry read its status.
TARVO_DB_API int CdBreakLineGrpCross(int group, const double* base, const double dir[2], int* found, double point[2]);

// The critical point of the break line h: A and B where the perpendicular of
// its direction meets the first and second chains, m their midpoint; the
// crossing of the middle group from m along B - A, else along the
// perpendicular, else m. 1 for no break line, a zero direction or a chain
// that is not crossed (point unwritten).
TARVO_DB_API int CdBreakLineCritPnt(JsObjHandle* h, double point[2]);

// Highlights the critical point: a 2D marker (kind 3, size 1) in red kept
// apart from the current wire colour, handed to the display's marker entry,
// whose answer is returned (0 without one). Nothing for a hidden layer or a
// blank state the display skips; 1 for no break line; the critical point's
// failure status.
TARVO_DB_API int CdBreakLineHiCritPnt(JsObjHandle* h);

// The handlers of the drawing (methods 6, 117: the chains' display objects
// built again when their tolerance is too coarse, then drawn), the pick
// (25) and the snaps of class 182; CdBreakLineClassSetup calls it. Every
// pick skips a hidden layer, a blank state the pick leaves out and a pick
// whose class table lacks 182. The snap 28 sends the pick to the first
// display object, then the second: the first that takes it (99999) gives
// the snap value -1 or -2, with the pick depth and the display's current
// view; none leaves the pick record alone. The snaps 92 and 102 take the
// critical point (its failure status) and give as value the display's
// closest-point answer for it. 0 otherwise; 1 without a pick record.
TARVO_DB_API void CdBreakLineDispSetup();
