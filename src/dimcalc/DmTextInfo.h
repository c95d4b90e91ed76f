#pragma once
// The text information of a dimension: what the evaluation of one member
// needs of its stored records, gathered into one record before its type's
// evaluator runs, with the later members of baseline, chain and ordinate
// sets placed from the earlier ones and the user texts of labels, datum
// feature symbols and coordinate labels rewritten into value markers.
#include <cstdint>

#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"

// Bits of the ownership byte: the record's own lists, released by
// dmFreeDimVLists.
constexpr uint8_t kDmTextOwned = 0x1;    // the text list was made for the record
constexpr uint8_t kDmPointsOwned = 0x2;  // the point list was made for the record
// The ordinate flag of free placement (JsDimAttr::ordFlags).
constexpr int32_t kDmOrdFree = 32;

// The text-information record of the member being evaluated.
struct JsDimTextPlace {
  int32_t fixed;       // 1 when the information record's fixed-value flag is set
  int32_t mode;        // evaluation mode
  int32_t type;        // dimension type (rewritten for later members of some sets)
  int32_t breakA;      // break count of extension line 1
  int32_t breakB;      // break count of extension line 2
  int32_t reserved;    // 0
  int32_t fixed2;      // the member's fixed-value flag, else the information record's
  int32_t cenMark;     // types 66, 79, 86: the centre-mark flag; else 0
  double sizeFactor;   // types 66, 79, 86: the centre-mark size factor; else 1.0
  double value;        // value
  double value2;       // second value (type 91)
  double value3;       // third value (type 91)
  double ang[3];       // angle and radius fields: radius, start angle, end angle
  double reals[4];     // four further numbers
  JsDimVList text;     // the member's text, or a list made here (kDmTextOwned)
  JsDimVList points;   // the member's points (P0, P1, P2 the location, P3 the leader, P5 for 88)
  JsDimVList numVals;  // the numbered values of a label (kind 14)
  uint8_t owned;       // kDmTextOwned, kDmPointsOwned
};

// Zeroes the record and fills it from the information record's current
// member (the last for baseline, chain, ordinate and chamfer types and for
// 79 and 91; else the first), places later members of baseline, chain and
// ordinate sets, rewrites label, coordinate-label and datum-feature texts,
// asks the host for hole-callout texts and balloon numbers, and sets the
// private block's member count to the member number. The attribute copy's
// location-kept flag follows the member's. A member list that is empty, or
// points too few for a placement, leave the record zeroed (but the size
// factor and the centre mark) or the placement skipped. 0; 1 (logged) for
// a null argument or a document without the module's block.
TARVO_DB_API int dmDimTextInfoGet(JsDimInfo* info, JsDimAttr* attr, JsDimTextPlace* tp);
// Releases the lists the record owns (the ownership bits) and clears those
// bits. 0 (null accepted).
TARVO_DB_API int dmFreeDimVLists(JsDimTextPlace* tp);
