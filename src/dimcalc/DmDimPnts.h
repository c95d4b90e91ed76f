#pragma once
// The hand-over of a dimension's graphics: the display attributes of its
// style stamped into the work lists, and the work lists copied into the
// output record as a new member group or over the last one.
#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// Modes of dmDimPntsXform.
constexpr int kDmXformAdd = 0;      // a new group (so also 2)
constexpr int kDmXformReplace = 1;  // over the last group
constexpr int kDmXformAdd2 = 2;     // a new group, both text blocks for the linear family

// Copies the lists the work record's type uses into the output record, in
// the type's order (dmVLAppendGroup, or dmVLReplaceLastGroup in mode 1),
// with its text blocks as a list of one or two (two in mode 2 for the
// linear family, and in mode 1 for type 88); the output's type becomes
// the work's and, but in mode 1, its group counter goes up by one. Types
// outside 1 to 91 copy nothing (the output unchanged). 0; 1 at the first
// list that cannot be copied (the lists copied before stay) or a null
// argument (logged).
TARVO_DB_API int dmDimPntsXform(int mode, JsDimWork* work, JsDimOut* out);
// Writes the style's colour, line type and width (the extension-line or
// the dimension-line ones, by list, position and type) into every element
// of the work lists whose flag is 1; other elements stay as they are. 0; 1
// (logged) for a null argument.
TARVO_DB_API int dmDimPntsAttrSet(const JsDimAttr* attr, JsDimWork* work);
