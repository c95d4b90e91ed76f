#pragma once
// Value text by tolerance type: where a dimension text shows its value, the
// items that make it up (the text before it, the value, the tolerance in
// the form of the tolerance type, the unit label, the alternate-unit block
// and the text after it), with the text request that asks for them.
#include <cstdint>

#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// A text request: one value or one run of a dimension's text.
struct JsDmTextReq {
  int32_t type;       // dimension type (48, 52, 56, 60, 74 angular)
  int32_t lineMode;   // line mode of the first non-empty item (DmTxtLineMode)
  int32_t valueDone;  // 1: the value itself is not written (only its tolerance and affixes); set
                      // when the value was written
  double value;       // the value in display units
  double value2;      // the second value, kept with it
  JsDimVList text;    // the run's characters (kind 1), for the runs of user text
};

// Tolerance types (JsDimAttr::tolType).
enum DmTolType : int {
  kDmTolNone = 1,
  kDmTolLimits = 2,
  kDmTolDeviation = 3,
  kDmTolSymmetric = 4,
  kDmTolZone = 5,
  kDmTolFit = 6,
};

// Forms of the alternate-unit block.
enum DmAltForm : int {
  kDmAltNone = 0,
  kDmAltLimits = 1,
  kDmAltDeviation = 2,
  kDmAltSymmetric = 4,
  kDmAltZone = 5,
  kDmAltFit = 6,
};

// The longest fit text (the stacked "[JkSTK" form or the two classes
// joined); a longer one makes no item.
constexpr int kDmFitTextSize = 64;

// Appends the items of the request's value by the tolerance type of the
// attributes (none for label and symbol types, and for a zero form 4 with
// both tolerance texts empty but for limits): 1 none, 2 limits, 3
// deviations, 4 symmetric, 5 tolerance zone (the class's deviations from
// the tolerance-class file), 6 fit; with the alternate-unit block before
// the value (position 2) or after it; any other type appends nothing. The
// tolerance texts go through the host's text expansion when it offers one.
// The request's value-done flag is set when items were written. 0; 1 when
// memory fails (the items written stay).
TARVO_DB_API int dmTxtValueFmt(JsDmTextReq* req, const JsDimAttr* attr, JsDimTextBndl* block);
// Appends the alternate-unit block of a form between its brackets
// (opening kind 16 at position 3, 17 at 4, else 18; closing 19), the items
// in alternate units, with the height of the rows it encloses in both
// brackets; forms 3 and others append nothing. v1 and v2 are the two
// limits for form 1, else v1 the value. 0; 1 when memory fails.
TARVO_DB_API int dmTxtAltBlockFmt(int form, int type, int skipValue, int lineMode, int altPos, int altLabel, double v1,
                                  double v2, const JsDimAttr* attr, JsDimTextBndl* block);
