#pragma once
// The evaluator of labels (type 64): a text with a leader of several
// points, its lists sized by the leader's points, the leader label
// (dmLabelLeaderMk), the
// text laid out and a one-line text dropped by its half height.
#include "DbApi.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// Work lists of a label with n leader points and p points: lines n + 1,
// leader polylines n + 2, terminators n + 1, critical points p - n + 2,
// each with room for one more.
struct JsDmLabelSizes {
  int32_t lines, leaders, terms, crits;
};
// The sizes for the first angle-and-radius field of the record taken as a
// whole number (truncated) and the record's point count. 0; 1 for a count
// that is not a number, below -1 or above the points.
TARVO_DB_API int dmLabelSizes(const JsDimTextPlace* tp, JsDmLabelSizes* sizes);

// A text bundle whose pieces stand on one line (none after the first
// starts a new one) moved by d = (u - b) / 2 + (u / 2 - h0) along
// (sin t, -cos t), t its angle: b and u the first piece's box bottom and
// top from its base, h0 its height. Other bundles stay. 0; 1 for null.
TARVO_DB_API int dmLabelTextDrop(JsDimTextBndl* bundle);

// The label's body in the evaluation frame: text information, lists
// (made for a new member, else emptied with what their elements own), the
// builder, in modes 3 and 4 the layout of text block 1 and its drop
// (dmLabelTextDrop), then the style's attributes. 0; 1 at the
// first step that fails (the record's own lists released).
TARVO_DB_API int dmLabelDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
