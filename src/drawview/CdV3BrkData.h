#pragma once
// The breaks of a broken view: the break list read from the view's
// break-line objects in sheet or view units, the view that owns the breaks
// of a break-section view, and the operations that modify, delete and
// rescale breaks while keeping the breaks after them consistent.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"
#include "view/JsBreakLineInfo.h"

constexpr int kCdBrkLnClass = 182;  // the break-line object
constexpr int kCdV3BrkRecSize = 120;
constexpr int kCdV3BrkMaxSteps = 1000;  // the longest base-view chain walked
// Break-line variables the break code reads and writes.
constexpr int kCdBrkVarBox = 16;     // limits box, 4 doubles
constexpr int kCdBrkVarLayer = 230;  // layer, 1 byte
constexpr int kCdBrkVarGrp1 = 326;   // group of the first line's geometry
constexpr int kCdBrkVarGrp2 = 327;   // group of the second line's geometry
constexpr int kCdBrkVarGrp3 = 328;   // group of the centre line's geometry
// Units of a break list.
constexpr int kCdV3BrkSheet = 0;
constexpr int kCdV3BrkView = 1;
// Operations on a break (the shift they cause for the breaks after it).
enum JeCdV3BrkOp : int {
  kCdV3BrkOpDelete = 0,    // the strip re-inserted for good
  kCdV3BrkOpShrink = 1,    // the strip shorter by the value
  kCdV3BrkOpGrow = 2,      // the strip longer by the value
  kCdV3BrkOpNone = 3,      // nothing moves
  kCdV3BrkOpNewGap = 4,    // a new gap (value in sheet units)
  kCdV3BrkOpReinsert = 5,  // the strip closed again
};

// One element of a break list.
struct JsV3BrkRec {
  uint32_t brk;          // 0: index of the break-line object
  uint8_t pad4[4];       // 4: zero
  JsBreakLineInfo info;  // 8: its info in the list's units
};
static_assert(sizeof(JsV3BrkRec) == kCdV3BrkRecSize && offsetof(JsV3BrkRec, info) == 8,
              "a break record is 120 bytes, its info at 8");

// The break list of a view (a list of 120-byte records in break order;
// created when *list is null): mode 0 sheet units (the positions taken to
// the sheet), mode 1 view units (the limits box and gap taken to the
// view). A break-section view (type 37) lists the breaks of its base view
// (one step) with that view's scale and origin. A break line whose info
// cannot be read is skipped. 1 when the handle is no view (class 87), its
// scale is within 1e-12 of 0 in mode 1 or the list cannot grow; then the
// list is deleted and *list null. The active bin is the drawing root's for the call.
TARVO_DB_API int CdV3BrkLnList(JsObjHandle* view, int mode, JsListObj** list);
// The view that owns the breaks: while the view is of type 37 its base
// (variable 42); 1 on a base below 1 or after 1000 steps. out: the index
// with zeroed words.
TARVO_DB_API int CdV3BrkSectBase(JsObjHandle* view, JsObjHandle* out);
// The first view up the base chain that is not an older-form broken view
// (type 19, boundary kind 4): the view itself when it is not one; -1 when
// the chain ends first (0) or runs past 1000 steps (1).
TARVO_DB_API int CdV3BrkLnOldFistNotBrkView(JsObjHandle* view, int* out);
// Makes the view the parent of every break line of its break-line group;
// 1 when the handle is no view, else the first failure.
TARVO_DB_API int CdV3BrkLnUpdPar(JsObjHandle* view);
// The gap vector and the shift that an operation on the break causes for
// the breaks after it, in view units (mode 1) or sheet units (mode 0, both
// times the scale). Both stay zero for a break whose positions coincide
// (within 1e-12). 1 when the break line or its view cannot be read or the
// view's scale is within 1e-12 of 0 (both zero).
TARVO_DB_API int CdV3BrkLnShiftGet(JsObjHandle* brk, int mode, int op, double value, double gap[2], double shift[2]);
// Applies a shift (s) to the breaks after break k - 1 of a list in view
// units: each whose first position, carried back to break k - 1, lies in or
// beyond that break's closed strip moves by -s, its removed vector kept.
// Nothing for fewer than two records, k below 1 or past the list, or
// operation 3. 1 when the points cannot be made or a carry fails; the list
// may be part shifted then.
TARVO_DB_API int CdV3BrkLnShiftNext(int k, int op, double sx, double sy, JsListObj* list);
// The breaks after the break moved so that the view stays consistent after
// the operation on it; written back to their break lines. Operation 3 does
// nothing. 1 when the break is not in its view's list; the first failure
// otherwise. Break lines written before a failure stay written.
TARVO_DB_API int CdV3BrkLnMod(JsObjHandle* brk, int op, double value);
// CdV3BrkLnMod with operation 0, then the break line deleted with what
// hangs from it; a failed modification deletes nothing.
TARVO_DB_API int CdV3BrkLnDel(JsObjHandle* brk);
// Keeps every gap constant on the sheet when the view's scale changes to
// the new one: the breaks after each break move by the change of its gap in
// view units. The group is the view's break-line group (below 1: the
// view's own). Fewer than two breaks: nothing. 1 when the handle is no view
// or either scale is within 1e-12 of 0 (nothing written).
TARVO_DB_API int CdV3ModScl(JsObjHandle* view, int group, double scale);
