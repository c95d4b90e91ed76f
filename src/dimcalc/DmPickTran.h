#pragma once
// The parts of an evaluated dimension a pick can name: the line layout of
// each type, the item codes a datum pick accepts, the element of a group
// by index, the translation of a raw hit into an item code and back, and
// the extension line nearest to a point.
#include <cstdint>

#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// Element kinds of a hit (the lists of the output record).
enum : int {
  kDmHitCrit = 1,      // critical points
  kDmHitLine = 2,      // lines
  kDmHitPline = 3,     // polylines (leaders)
  kDmHitCircle = 4,    // circles (the shapes list)
  kDmHitArc = 5,       // arcs
  kDmHitLine2 = 6,     // lines 2 (the centre lines list)
  kDmHitTerm = 7,      // terminators
  kDmHitText = 8,      // text bundles
  kDmHitKindEnd = 13,  // kinds from here on name no list
};
// Item codes of a translated hit (1 to 8: the element kinds).
enum : int {
  kDmItemDimLn1 = 14,     // pieces 1 to 3 of the dimension line: 14, 15, 16
  kDmItemDimArc1 = 17,    // pieces 1 to 3 of the dimension arc: 17, 18, 19
  kDmItemExtLn1 = 20,     // an extension line of side 1
  kDmItemExtLn2 = 21,     // an extension line of side 2
  kDmItemSpecial = 22,    // the type's special line
  kDmItemRadArc1 = 23,    // arc pieces 1 and 2 of radial types: 23, 24
  kDmItemCtrArm1 = 25,    // the two arms of a centre mark: 25, 26
  kDmItemCtrLn1 = 27,     // the parts of centre lines: 27, 28
  kDmItemLeader1 = 29,    // the first leader polyline
  kDmItemLeader2 = 30,    // the second leader polyline
  kDmItemLeaderSeg = 31,  // a further leader segment
  kDmItemFrameCir = 32,   // the frame circle of a datum target
  kDmItemTargetLn = 33,   // another line of a datum target
  kDmItemMax = 40,        // codes above this are refused
};

// The line base and the special line of a type's line list (-1: none; a
// null result is not written). 0; 1 when neither applies to the type, and
// for types 72, 73, 84, 85 in documents whose feature version is below
// 1700. The first word is not read.
TARVO_DB_API int dmGetExtElems(int unused, int type, int* lineBase, int* special);

// Whether a datum pick filter accepts an item code: 0 nothing, 255
// everything; a negative filter a set of element kinds (bits of its
// absolute value), a positive one a set of items.
TARVO_DB_API int dmDatPickCop2Filt(int code, int filter);

// The element of group `group` (from 1, groups separated by flag -99) and
// index `index` (-1: the group's first) of the list of element kind
// `kind`. 0 with the element's address; a group that does not occur
// leaves the result as it was and answers 0. 1 for a kind outside 1..8, a
// null pointer, a group below 1 or an index past the group's end.
TARVO_DB_API int dmGetCopious(int group, int index, int kind, JsDimOut* out, void** elem);

// Translates a hit. Direction 1: a raw hit (element kind, group, index)
// into the type's item code and index; kinds the family does not name are
// kept. Direction 0: an item code (or element kind) with group, index and
// parameter back to the element: the kind becomes the element kind, the
// index its index in the group and the point the one at the parameter on
// it. Centre lines (79, 86): a line names the pair of critical points it
// joins (its code 25 to 27, index 0 or 1, the projection's parameter), an
// arc code 28 over the arcs' angular range; back, the point between the
// pair and the nearest line, or the point at that angle and its arc.
// The info's member count and the private block's evaluated-member
// count are restored on every path. 0; 1 for a null argument, a code
// above 40, a group outside 1..the member count, a text-placement record
// that cannot be made, or an element that is not there. Types without a
// translation answer 0, nothing changed.
TARVO_DB_API int dmPickCopiousTran(int direction, JsDimInfo* info, JsDimAttr* attr, JsDimOut* out, int* code,
                                   int* group, int* index, int hitFlag, double point[2], float* param);

// The member and side (1 or 2) whose extension line lies nearest to a
// point (the distance to the infinite line through each visible line of
// the side). Side mode 1, 2, 3 takes the line base 4, 2, 0 (mode 3 has
// side 1 only). With *member in 1..the member count only that member is
// tried; else every member, the last one with a line reached answering
// (none: member 0, side 0). The dimension is evaluated with output mode 2
// into a record released before the return; the info's output mode is
// restored on every path. The evaluation's status; 1 for a null argument
// or a side mode outside 1..3.
TARVO_DB_API int dmGetExtLn(int sideMode, JsDimInfo* info, JsDimAttr* attr, const double point[2], int* member,
                            int* side);
