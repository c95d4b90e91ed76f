// The entry of the fatal-error check, its switches and callback, the shared
// pieces of its steps, and the first and last steps (cross references and
// use counts).
#include "ttcheck/FatalErrChk.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string_view>
#include <type_traits>

#include "common/JkException.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "edit/RefHeal.h"
#include "table/TopoErr.h"
#include "table/check/PuErr.h"
#include "table/check/TtChkErrStr.h"
#include "table/check/TtChkLog.h"
#include "ttcheck/FatalChk.h"

int JgCdFixFatalTtErr = 1;

namespace fatalchk {

int gHeal = 0;
int gReport = 0;
int gLabelChk = 1;

void Stop(const char* file, int line) { throw JK::JkException(file, line); }

void Poll(const char* file, int line) {
  if (JkEscCheck() != 0) Stop(file, line);
}

void CurveDomain(const JsNurbCurv* crv, double* lo, double* hi) {
  const JsKnotVec& kv = crv->kv;
  const int d = kv.degree;
  if (kv.knots && d >= 0 && kv.nknots - d - 1 > d) {
    *lo = kv.knots[d];
    *hi = kv.knots[kv.nknots - d - 1];
  } else {
    *lo = kv.t0;
    *hi = kv.t1;
  }
}

bool IntervalBad(const double interval[2], double lo, double hi) {
  constexpr double kSlack = 1e-9;
  if (interval[1] < interval[0]) return true;
  for (int k = 0; k < 2; ++k) {
    if (interval[k] < lo - kSlack || interval[k] > hi + kSlack) return true;
  }
  return false;
}

void FatalErrChkRefIdx(JsApplTopTable* tt, int heal) {
  int count = 0;
  int* kinds = nullptr;
  int* indices = nullptr;
  // The step's own findings are not reported: a disagreement the healing
  // cannot mend stops the check (outside report mode) without a record.
  const int st = JkTtRefIndxChk(tt, 0, &count, &kinds, &indices);
  if (st != 0) {
    if (!gReport) Stop("ttcheck/FatalErrChk", __LINE__);
    return;
  }
  if (count > 0 && heal) JkTtIndxHeal(tt, &count, kinds, indices);
  JkMemFree(&kinds);
  JkMemFree(&indices);
  if (count > 0 && !gReport) {
    TopoErrLog(TOPO_ERR_REF_INDEX, "JkTopTabFatalErrChk");
    Stop("ttcheck/FatalErrChk", __LINE__);
  }
}

// Codes that are reported but never end the check through the callback.
bool IsExempt(int code) {
  return code == 117 || code == 222 || code == 321 || code == 322 || code == 507 || code == 704;
}

int FatalErrChkCb(PuErrRec* rec) {
  if (!rec) return 1;
  if (gReport) {
    char text[kTtChkErrStrSize];
    if (TtChkErrStr(rec, text) != 0) return 1;
    JkErrLogMsg(0, JgQaReportTtErr == 0 ? 1 : 0, "", 0, text);
    return 0;
  }
  if (rec->type != 3) return 0;
  if (gHeal && JkIsHealableFatalErr(rec->errnum)) return 0;
  if (IsExempt(rec->errnum)) return 0;
  char text[kTtChkErrStrSize];
  if (TtChkErrStr(rec, text) == 0) JkErrLogMsg(0, 2, "", 0, text);
  Stop("ttcheck/FatalErrChk", __LINE__);
}

void FatalErrChkCounts(JsApplTopTable* tt, int heal) {
  if (ChkGeomList(tt, heal) != 0 || ChkIdxList(tt, heal) != 0) {
    Stop("ttcheck/FatalErrChk", __LINE__);
  }
}

}  // namespace fatalchk

namespace {

using namespace fatalchk;

int gSkipNext = 0;

// Puts the callback in force before the check back on every way out.
class CallbackRestore {
 public:
  CallbackRestore() : saved_(JgChkErrCb) {
    if (!JgChkErrCb) JgChkErrCb = FatalErrChkCb;
  }
  ~CallbackRestore() { JgChkErrCb = saved_; }
  CallbackRestore(const CallbackRestore&) = delete;
  CallbackRestore& operator=(const CallbackRestore&) = delete;

 private:
  int (*saved_)(PuErrRec*);
};

// One pass of the steps.
void RunPass(JsApplTopTable* tt, int heal, int level) {
  const int stepLevel = level >= 0 ? level : 0;
  FatalErrChkRefIdx(tt, heal);
  FatalErrChkVtxs(tt, heal, stepLevel);
  FatalErrChkPEdgs(tt, heal, stepLevel);
  FatalErrChkEdgs(tt, heal, level >= 0 ? level : 1);
  FatalErrChkLoops(tt, heal, stepLevel);
  FatalErrChkFaces(tt, heal, stepLevel);
  FatalErrChkShells(tt, heal, stepLevel);
  FatalErrChkShapes(tt, heal, stepLevel);
  FatalErrChkVtxShape(tt, heal, stepLevel);
  FatalErrChkPEdgDirs(tt, heal, stepLevel);
  FatalErrChkLoopShare(tt, stepLevel);
  if (!gReport) {
    FatalErrChkCurves(tt, heal, stepLevel);
    FatalErrChkSurfs(tt, stepLevel);
  }
  FatalErrChkCounts(tt, heal);
}

// What a pass may change of a table, as one number: the bytes of every
// record and of the lists under shells, loops, edges and vertices.
class TablePrint {
 public:
  explicit TablePrint(const JsApplTopTable* tt) {
    Records<JsShape>(tt->tbl_shape, nullptr);
    Records<JsShell>(tt->tbl_shell, [this](const JsShell& s) { List(s.list_face); });
    Records<JsLoop>(tt->tbl_loop, [this](const JsLoop& l) { List(l.list_uvcv); });
    Records<JsEdge>(tt->tbl_edge, [this](const JsEdge& e) { List(e.list_img); });
    Records<JsVertex>(tt->tbl_vrtx, [this](const JsVertex& v) { List(v.edges); });
    List(tt->list_geom);
    List(tt->list_idxs);
  }
  uint64_t value() const { return h_; }

 private:
  void Mix(const void* p, size_t n) {
    const size_t b = std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(p), n));
    h_ ^= b + 0x9e3779b97f4a7c15ULL + (h_ << 6) + (h_ >> 2);
  }
  // A list's length and, for an array, its elements' bytes.
  void List(const JsListObj* l) {
    const int32_t n = l ? l->count : -1;
    Mix(&n, sizeof n);
    if (l && l->kind >= 2 && l->data && n > 0) Mix(l->data, static_cast<size_t>(n) * static_cast<size_t>(l->elemSize));
  }
  template <class T, class F>
  void Records(const JsListObj* l, F sub) {
    List(l);
    if (!l || l->kind < 2 || !l->data || l->elemSize != static_cast<int32_t>(sizeof(T))) return;
    if constexpr (!std::is_same_v<F, std::nullptr_t>) {
      const T* recs = static_cast<const T*>(l->data);
      for (int32_t i = 0; i < l->count; ++i) sub(recs[i]);
    }
  }
  uint64_t h_ = 0;
};

// The passes of a run. A healing run repeats while a pass still changed the
// table (the steps mend links the reference check read before them: an
// edge's vertex, a vertex's edge list, a hole deleted late whose edges stay
// in a vertex list), so that the table a heal leaves is one a second heal
// leaves as it is. The bound stops mends that undo each other; a report run
// makes one pass so that nothing is logged twice.
void RunSteps(JsApplTopTable* tt, int heal, int level) {
  constexpr int kMaxHealPasses = 8;
  uint64_t before = heal && !gReport ? TablePrint(tt).value() : 0;
  for (int pass = 0; pass < kMaxHealPasses; ++pass) {
    RunPass(tt, heal, level);
    if (!heal || gReport) break;
    const uint64_t after = TablePrint(tt).value();
    if (after == before) break;
    before = after;
  }
}

}  // namespace

int JkTopTabFatalErrChk(JsApplTopTable* tt, int heal, int level, int report) {
  if (gSkipNext) {
    gSkipNext = 0;
    return 0;
  }
  if (JgFtrVersion < 1910) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabFatalErrChk");
  CallbackRestore restore;
  gHeal = heal;
  gReport = report;
  try {
    RunSteps(tt, heal, level);
  } catch (const std::bad_alloc&) {
    return TopoErrCaught("JkTopTabFatalErrChk");
  } catch (...) {
    // A fault the check cannot pass, or a step's own stop: the table may
    // not be used. Repairs already made stay.
    return 1;
  }
  return 0;
}

void JkTopTabSkipFatalErrChk() { gSkipNext = 1; }

void JkTopTabDisableLabelChk() { gLabelChk = 0; }

void JkTopTabEnableLabelChk() { gLabelChk = 1; }
