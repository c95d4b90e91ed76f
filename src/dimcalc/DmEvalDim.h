#pragma once
// The evaluation driver of dimensions: one dimension, by its type, into an
// output record (the element lists, or only the display and pick streams),
// member by member for sets, with the attribute record installed as the
// module's current one for the length of the call.
#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// Evaluates the dimension of info with the attributes attr into out (zeroed
// first). JgCdDimAttr holds a repaired copy of attr for the call (a
// character height below 0.0001 raised to it; a tolerance text height scale
// of 0 turns tolerance types 3 to 6 into 1; the colour of a lost (-1),
// modified (-2) or unscaled (-3) reference in all four colours), and the
// module's current type is info's type; both are restored on every path.
// In modes 1 and 2 a member count below the members already evaluated
// replays members 1 to n (the chain state reset first, the mode 1 from
// then on). A type without an evaluator of its own yields no graphics.
// Output mode 1 of a whole-dimension evaluation keeps only the two streams
// (state 1); in modes 1 and 2 the output holds the streams and, unless the
// type is a set type, the chain output's critical points (its other lists
// cleared: they stay the chain output's); state 1.
// 0; 1 for a null argument, a failed replay (info's member count restored),
// a failed evaluator (the wrappers release what it built) or streams that
// cannot be built (out released).
TARVO_DB_API int dmEvalDim(JsDimInfo* info, JsDimAttr* attr, JsDimOut* out);

// Whether a type is one of the baseline, chain or ordinate set types (2 to
// 20 but the plain types 1, 5, 9, 13, 17, and 88), whose evaluations set the
// private block's chain flag and keep their output lists in modes 1 and 2.
TARVO_DB_API bool dmEvalIsSetType(int type);
