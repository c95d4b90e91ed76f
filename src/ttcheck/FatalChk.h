#pragma once
// Internal: what the steps of the fatal-error check share: the flags of the
// run, the level rule, the record fetches that report and stop, the state
// and database-index tests, the escape poll and the stop itself. A step ends by
// returning or by throwing; JkTopTabFatalErrChk catches at its top.
#include "table/TopTable.h"
#include "table/TtUtil.h"
#include "table/check/PuErr.h"

namespace fatalchk {

// The run's heal and report arguments and the label-check switch.
extern int gHeal;
extern int gReport;
extern int gLabelChk;

// The check's own callback, installed for a run while none is. In report
// mode it logs the record's text (level 1 while JgQaReportTtErr is 0, else
// 0) and answers 0 (1 when the text cannot be made). Otherwise a type-3
// record ends the check (throws) unless its code is healable while healing,
// or exempt (117, 222, 321, 322, 507, 704); the record that ends it is
// logged. Other types answer 0.
int FatalErrChkCb(PuErrRec* rec);

// Ends the check: throws the library exception naming the step's source.
[[noreturn]] void Stop(const char* file, int line);

// Whether a step looks at the record: not DELETED, and at level 0 not
// UN_MODIFIED either.
inline bool Checked(const JsTtEntBase* rec, int level) {
  return rec->mod != JK_TT_DELETED && (level > 0 || rec->mod != JK_TT_UN_MODIFIED);
}

// A list the step owns, released on every way out.
using ttutil::ListGuard;

// Stops when the user asked to.
void Poll(const char* file, int line);

// Element i of a list read as T, or null when i lies outside the list or the
// read fails (a probe: nothing is logged for the range).
template <class T>
T* TryAt(JsListObj* list, int i) {
  T* rec = nullptr;
  if (!list || i < 0 || i >= list->count || JkTtGetPtr(list, i, &rec) != 0) return nullptr;
  return rec;
}

// Element i, or the fetch-failure report code with its arguments and a stop.
template <class T, class... A>
T* FetchOr(JsListObj* list, int i, JsApplTopTable* tt, const char* file, int line, int code, A... args) {
  T* rec = TryAt<T>(list, i);
  if (!rec) {
    PuErrSet(3, code, tt, args...);
    Stop(file, line);
  }
  return rec;
}

// The state test: mod outside 0..3 is reported; repair makes it MODIFIED.
template <class... A>
void StateTest(JsTtEntBase* rec, JsApplTopTable* tt, int code, A... args) {
  if (rec->mod >= JK_TT_UN_MODIFIED && rec->mod <= JK_TT_ADDED) return;
  PuErrSet(3, code, tt, args...);
  if (gHeal) rec->mod = JK_TT_MODIFIED;
}

// The database-index test: a db_idx of 0 or more whose record cannot be read
// is reported; repair sets -1 and touches the record.
template <class... A>
void DbIdxTest(JsTtEntBase* rec, JsApplTopTable* tt, int code, A... args) {
  int db = 0;
  if (rec->db_idx < 0 || JkDbIdxGet(rec->db_idx, tt, &db) == 0) return;
  PuErrSet(3, code, tt, args...);
  if (gHeal) {
    rec->db_idx = -1;
    JkTtTouch(rec);
  }
}

// The domain [lo, hi] of a curve: the knots that bound it.
void CurveDomain(const JsNurbCurv* crv, double* lo, double* hi);
// An interval [min, max] on a curve of domain [lo, hi] is invalid when max <
// min or either end lies more than 1e-9 outside the domain.
bool IntervalBad(const double interval[2], double lo, double hi);

// The list checks of TtChkLists.h without their catch, so that the
// callback's stop reaches the check.
int ChkIdxList(JsApplTopTable* tt, int repair);
int ChkGeomList(JsApplTopTable* tt, int repair);

// The steps (JkTopTabFatalErrChk runs them in this order).
void FatalErrChkRefIdx(JsApplTopTable* tt, int heal);
void FatalErrChkVtxs(JsApplTopTable* tt, int heal, int level);
void FatalErrChkPEdgs(JsApplTopTable* tt, int heal, int level);
// With heal, each live pre-edge the pre-edge step left with edge_dir 0 (its
// direction could not be told then) has it worked out again, once the later
// steps have mended the edges, loops and faces it is told from.
void FatalErrChkPEdgDirs(JsApplTopTable* tt, int heal, int level);
void FatalErrChkEdgs(JsApplTopTable* tt, int heal, int level);
void FatalErrChkLoops(JsApplTopTable* tt, int heal, int level);
void FatalErrChkFaces(JsApplTopTable* tt, int heal, int level);
void FatalErrChkShells(JsApplTopTable* tt, int heal, int level);
void FatalErrChkShapes(JsApplTopTable* tt, int heal, int level);
void FatalErrChkVtxShape(JsApplTopTable* tt, int heal, int level);
void FatalErrChkLoopShare(JsApplTopTable* tt, int level);
void FatalErrChkCurves(JsApplTopTable* tt, int heal, int level);
void FatalErrChkSurfs(JsApplTopTable* tt, int level);
void FatalErrChkCounts(JsApplTopTable* tt, int heal);

}  // namespace fatalchk
