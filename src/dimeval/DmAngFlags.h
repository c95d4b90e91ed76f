#pragma once
// The flip flags of angular dimensions: which of the four angles of two
// lines a dimension measures, rebuilt from its defining points and the
// place of its text, and the side of the angle the text lies on.
#include "DbApi.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/JsDimInfo.h"

// The flags: flip line 1, flip line 2, reflex (JsPerDmAttr's radius, start
// and end angle words for the angular types).
enum : int {
  kDmAngFlip1 = 0,
  kDmAngFlip2 = 1,
  kDmAngReflex = 2,
};

// Where the text of an angle lies (dmAngSideGet).
enum : int {
  kDmAngSideInside = 0,     // inside the angle (and every text in mode 1)
  kDmAngSideOutside = 1,    // outside, modes other than 1 and 3
  kDmAngSideOutReflex = 2,  // outside, mode 3 (the reflex angle)
};

// *side := where text lies against the angle of the two lines as dmAngData
// without flags sees it in mode: inside, or outside by the mode; mode 1
// always answers inside (nothing is computed). 1 for a null argument or
// distinct parallels (side untouched).
TARVO_DB_API int dmAngSideGet(int mode, const JsDmLine* l1, const JsDmLine* l2, const JsPoint* side1,
                              const JsPoint* side2, const JsPoint* text, int* side);

// Makes a line whose flip flag is 1.0 reach the vertex. With h the side
// point and the near end the end closer to h (the second when not farther):
// when the vertex lies on the segment, h moves onto the line at its own
// parameter, mirrored across the vertex when it lies on the far side from
// the near end, and *result is 0; when the vertex lies beyond the near end,
// the line becomes the unit segment from the vertex along the direction
// from h to the vertex, h its midpoint, and *result is the near end (1 or
// 2); otherwise, and for a flag other than 1.0, nothing changes and
// *result is 0. 1 for a null argument, a line without length, h on the
// vertex, or a parameter that cannot be formed (nothing changed).
TARVO_DB_API int dmAngLineReach(double flag, const JsPoint* vertex, JsDmLine* line, JsPoint* side, int* result);

// Rebuilds the flags (in and out) of an angular dimension of type 48, 52,
// 56 or 74 from its defining points (a list of kind 4: type 48 at least 7
// points, the others at least 4) and its text point; first and second
// flags both 0.0 mean none are given. Type 48 with a given flip first makes
// that line reach the vertex (dmAngLineReach), the adjusted line and side
// point written back to the defining points. The text's side (dmAngSideGet)
// then picks the code: inside, that of the given flags; outside, that of
// dmAngData without flags; outside in mode 3, that of the given flags (4
// when it is 0, else that of mode 2 without flags) or, without flags, of
// dmAngData without them. Code 0 clears both flips; 1, 2, 3 (either sign)
// give flips (1, 0), (0, 1), (1, 1); 4 keeps them; a negative code or 4
// sets the reflex flag to 1.0 (otherwise it is kept). *angle (when given)
// is the angle the new flags measure (without any flag: the one the text
// decides). 1 for a null argument, another type, too few points, lines
// without a vertex (distinct parallels) or a line that cannot reach it:
// then the flags and the points are as they were and angle unwritten.
TARVO_DB_API int dmAngUpdate(int mode, int type, JsDimVList* pts, double flags[3], double* angle);

// Sets the flags of an angular dimension from its defining points as
// dmAngUpdate does, from the code of dmAngData without flags and without
// adjusting the lines (the reflex flag kept for a code of 0 and above).
// The status of dmAngData; 1 as for dmAngUpdate (flags untouched).
TARVO_DB_API int dmAngVar(int mode, int type, const JsDimVList* pts, double flags[3]);

// *angle := the angle an angular dimension of type 48, 52, 56 or 74
// measures with its flags (flip line 1, flip line 2, reflex; all three 0.0
// or null: the text decides), from its defining points as dmAngUpdate
// builds them, in mode; nothing is changed. 1 for a null angle, another
// type, too few points or distinct parallels (angle unwritten).
TARVO_DB_API int dmAngMeasure(int mode, int type, const JsDimVList* pts, const double flags[3], double* angle);
