#pragma once
// Ordinate dimensions (types 4, 8, 12, 16, 20 and 88): the distance of each
// feature point from a common origin, one instance per point with a leader
// to its text, the registry of the instances' positions that lines their
// leaders up, and the pass over the finished output.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// The ordinate flags of JsDimAttr::ordFlags.
enum : int32_t {
  kDmOrdArrows = 1,     // terminators on the leaders; the after-pass runs
  kDmOrdNoOrigin = 2,   // the origin instance gets no leader
  kDmOrdPositive = 4,   // both values absolute, and written back
  kDmOrdOriginDot = 8,  // the origin's terminator is of type 12, not 11
  kDmOrdDogleg = 16,    // not read here
  kDmOrdOwnLine = 32,   // no alignment with the origin, no registry, no after-pass
  kDmOrdNegate1 = 64,   // value 1 negated
  kDmOrdNegate2 = 128,  // value 2 negated
};
// Critical-point code of the leader pieces.
constexpr int kDmOrdCritCode = 21;
// The registry's bound on a neighbour's distance, drawing units.
constexpr double kDmOrdRegBound = 100.0;

// Whether the type is an ordinate type.
TARVO_DB_API bool dmOrdIsType(int type);

// The entry of every ordinate type: the instances evaluated one after the
// other by the member-loop wrapper (dmEvalWrapRun), then the after-pass.
// Plain evaluations start with both origins at (0, 0). 0; 1 as the wrapper
// fails (it releases what was built).
TARVO_DB_API int dmOrdDimEntry(JsDimInfo* info, JsDimAttr* attr, JsDimOut* out);

// The evaluator of one instance: text information (the registry reset for
// the first instance), the lists (4, 8, 12, 16, 20: lines A + 2,
// terminators 2, critical points A + 4; 88: A + B + 4, 4, A + B + 8), the
// values unless fixed (flags 64 and 128 negate, a magnitude below 1e-12
// then 0; flag 4 takes both absolute and writes them back into the
// instance's record), the text or texts, the builder, the attributes. 0; 1
// at the first failing step.
TARVO_DB_API int dmOrdDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);

// The leader's direction and the text's angle of a type at the stored
// direction a (degrees) by the text orientation of attr: 4 (and 12 to 20
// within 1e-8 of 0 or 180 degrees) pi/2 with the text at 0 for orientation
// 1 (the text-above field cleared), pi/2 for 2, 3pi/2 for 3, else 0; 8 at
// 0 with 0; 12 to 20 at a + pi/2, the text at 0 for orientation 1 (cleared
// again), else a - pi/2 for a in (0, pi) and a + pi/2 otherwise, 0 when a
// is within 1e-8 of pi/2 or 3pi/2. 0; 1 for a null argument.
TARVO_DB_API int dmOrdLeaderDir(int type, double degrees, JsDimAttr* attr, double* leader, double* text);

// Leader and text of types 4, 8, 12, 16, 20 (axis 0), and one of the two
// leaders of type 88 (axis 0 its x text in text block 1, axis 1 its y text
// in text block 2): the leader from a break length past the feature point
// through its break points to an overrun past the foot of the location
// point on its line; later instances slide their text to the origin's
// foot (not with the snap-off field or flag 32); the text set off by the
// gap above when the text is above; the registry entry (flags 1 without
// 32); terminators 11 or 12 at the first instance's feature point, the
// attribute's own at the leader's end; the first instance's leader hidden
// with flag 2. 0; 1 when the lists are too short or the registry finds no
// neighbour.
TARVO_DB_API int dmOrdDimGeomMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work);
TARVO_DB_API int dmOrd2DimGeomMk(JsDimAttr* attr, JsDimTextPlace* tp, int axis, JsDimWork* work);

// Enters the current instance (the private block's instance counter) at
// angle phi (normalised) and point p on axis k, at its distance
// d = (p - origin) . (cos phi, sin phi); an instance entered before keeps
// its own entry (its distance taken from it). One entry: side 1 and that
// point. Else for d >= 0 the entry of the greatest distance below d and
// above -100, side 1; for d < 0 the smallest above d and below 100, side
// -1. 0 with *side and *neighbour; 1 when no entry qualifies, for an axis
// other than 0 or 1, an instance counter below 1 or a failed allocation.
TARVO_DB_API int dmOrdRegAdd(double phi, const JsPoint2* p, int axis, int* side, JsPoint2* neighbour);
// Frees both axes' entries and zeroes their counts (the first instance).
TARVO_DB_API void dmOrdRegReset();
// The ordinate origin of an axis (0 or 1): read or set; 1 for another axis.
TARVO_DB_API int dmOrdOriginGet(int axis, JsPoint2* origin);
TARVO_DB_API int dmOrdOriginSet(int axis, const JsPoint2* origin);

// The after-pass (flag 1 without 32): each instance after the first whose
// registry distance has an earlier instance between it and the origin on
// its side gets its leader's end moved onto the line through its feature
// terminator along the first instance's leader direction. Stops at the
// end of the output's lines; nothing else changes.
TARVO_DB_API void dmOrdAfterPass(const JsDimInfo* info, const JsDimAttr* attr, JsDimOut* out);
