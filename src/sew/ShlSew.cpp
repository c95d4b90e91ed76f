// The shell sewing driver: the tolerance schedule, the three passes by
// sewing mode, the entries that sew one shell, two shells or along given
// edges, and the stages after the passes.
#include "sew/ShlSew.h"

#include <algorithm>
#include <set>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "edit/Unshare.h"
#include "geom/GeomBox.h"
#include "geom/GeomTol.h"
#include "sew/CoinEdgByShl.h"
#include "sew/CoinEdgSplit.h"
#include "sew/CoinEdgSplit2.h"
#include "sew/SewUtil.h"
#include "sew/ShlInSet.h"
#include "sew/ShlSewInt.h"
#include "sew/VtxMergeList.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

using namespace sewutil;
using namespace shlsew;

namespace {

constexpr int kScheduleFrom = kFtrV1910;     // the tolerance schedule, the leftover joins
constexpr int kTinyFirstFrom = kFtrV745;     // the tiny-edge step before the one pass
constexpr int kChkFrom = kFtrV700;           // the shell check after sewing
constexpr int kSplitShlFrom = kFtrV750;      // vertices and curves given back per shell
constexpr int kRepeatFrom = kFtrV500;        // the vertex step done twice (to 1909)
constexpr int kRepeatListFrom = kFtrV710;    // the same in mode 1; the validated split
constexpr int kOneModifiedFrom = kFtrV1000;  // a lone listed shell is marked changed
// From here the listed-shells pass has a per-shell step before the splitting as well as after it.
constexpr int kPerShellListFrom = kFtrV1900;
// From here JkShlSewOne asks for the per-shell step.
constexpr int kSewOnePerShellFrom = kFtrV1710;

// Lets a unique_ptr own the volume, so the many early returns below release it. The delete
// function takes the address of a pointer, here that of the local copy.
struct VolDel {
  void operator()(JsHierBndVol* v) const { JkHierBndVolDel(&v); }
};
using VolPtr = std::unique_ptr<JsHierBndVol, VolDel>;

// No shapes or no shells means nothing to sew: JkShlSew and JkShlSewUtil then return 0, while
// JkShlSewEdges logs an error.
bool EmptyTable(const JsApplTopTable* tt) {
  return !tt || JkTtCount(tt->tbl_shape) == 0 || JkTtCount(tt->tbl_shell) == 0;
}

bool XlatorNewPipe() { return JgCdXlatorActive && JgImportWithNewPipe; }

int VolOf(JsApplTopTable* tt, JsListObj* vs, VolPtr* out) {
  JsHierBndVol* raw = nullptr;
  if (const int st = VtxLstToBndVol(tt, vs, &raw); st != 0) return st;
  // The former volume is replaced only once the new one has been built.
  out->reset(raw);
  return 0;
}

int Gather(JsApplTopTable* tt, JsListObj* shells, ListGuard* vs, VolPtr* vol) {
  // The guard may still hold the list of an earlier pass; it is freed first, so Gather can be
  // called repeatedly on the same guard.
  JkListDel(&vs->list);
  if (const int st = JkShlSewGetAsocLst(tt, shells, &vs->list); st != 0) return st;
  return VolOf(tt, vs->list, vol);
}

// The per-shell pass with the unsewn count of info (0 without), written
// back on success.
int PerShell(JsApplTopTable* tt, JsListObj* edges, double low, int crvFlag, JsCoinMrgInfo* info) {
  int count = info ? info->num_unmatched : 0;
  if (const int st = JkCoinEdgByShl(tt, edges, low, crvFlag, &count); st != 0) return st;
  if (info) info->num_unmatched = count;
  return 0;
}

int AppendNewEdges(JsApplTopTable* tt, JsListObj* edges, int from) {
  // New edges stand at the end of the table, so the count taken before a split marks where they
  // begin: with 40 edges before and 43 after, 40, 41 and 42 are appended unless deleted.
  for (int e = from; e < JkTtCount(tt->tbl_edge); ++e) {
    JsEdge* r = EdgeAt(tt, e);
    if (!r) return 1;
    if (r->mod != JK_TT_DELETED && AppendInt(edges, e) != 0) return 1;
  }
  return 0;
}

int SewAllShls(JsApplTopTable* tt, double low, double high, int merge, int startRem, int crvFlag, int perShell,
               int sample, JsCoinMrgInfo* info) {
  ListGuard V, A, E, L;
  VolPtr B;
  if (VisibleShells(tt, &V.list) != 0) return 1;
  JsHierBndVol* raw = nullptr;
  if (const int st = JkShlSewMrgVtxs(tt, low, merge, V.list, &A.list, &raw, startRem); st != 0) return st;
  B.reset(raw);
  // From feature version 500 to before 1910 the vertex merge runs twice. The second run starts
  // from freshly gathered vertices and passes 0 instead of startRem.
  if (FtrFrom(kRepeatFrom) && FtrBefore(kScheduleFrom)) {
    JkListDel(&A.list);
    B.reset();
    // B.reset() has just deleted the volume raw still points to.
    raw = nullptr;
    if (const int st = JkShlSewMrgVtxs(tt, low, merge, V.list, &A.list, &raw, 0); st != 0) return st;
    B.reset(raw);
  }
  if (const int st = JkShlSewGetEdgLst(tt, V.list, &E.list); st != 0) return st;
  // This first merge passes neither crvFlag nor info; only the merge after the splitting reports
  // its unmatched edges.
  if (const int st = JkShlSewMrgCoinEdgs(tt, low, E.list, V.list, kSewAllVisible, 0, sample, nullptr); st != 0)
    return st;
  if (ttutil::IntListMk(10, 10, &L.list) != 0) return 1;
  // Splitting is left out for the small steps of a schedule. With high 0.01, low 1e-5 fails both
  // tests, 0.001 passes the second, and 0.006 passes both because 0.012 exceeds 0.01. When low
  // equals high the first test holds for any positive tolerance.
  if (merge && (2 * low > high || low >= 1e-4)) {
    if (const int st = SewBreakEdgs(tt, E.list, low, high, perShell, B.get(), L.list); st != 0) return st;
    if (const int st = JkShlSewMrgCoinEdgs(tt, low, E.list, V.list, kSewAllVisible, crvFlag, sample, info); st != 0)
      return st;
  }
  if (perShell) {
    if (const int st = PerShell(tt, E.list, low, crvFlag, info); st != 0) return st;
  }
  // L is filled only by the splitting above, so without that step there is nothing to join.
  if (JkTtCount(L.list) > 0 && FtrFrom(kScheduleFrom)) {
    if (const int st = SewJoinOpenEdgLst(tt, L.list, info); st != 0) return st;
  }
  // Comes after the last step that joins edges, since whether a shell is closed depends on them.
  if (const int st = SetClosedFlags(tt, nullptr); st != 0) return st;
  return SplitVertices(tt);
}

int SewShlLst(JsApplTopTable* tt, JsListObj* shells, double low, double high, int merge, int startRem, int crvFlag,
              int perShell, int sample, JsCoinMrgInfo* info) {
  ListGuard W, A, E, L;
  VolPtr B;
  if (JkListCopy(shells, &W.list) != 0) return 1;
  if (JkTtCount(W.list) == 1 && FtrFrom(kOneModifiedFrom)) {
    int32_t s = -1;
    if (JkListGet(W.list, 0, &s) != 0) return 1;
    JsShell* r = ShellAt(tt, s);
    // A negative index is logged as a bad argument; another index without a record just returns 1.
    if (!r) return s < 0 ? TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSew: a negative shell index") : 1;
    JkTtTouch(r);
  }
  const int passes = FtrFrom(kRepeatListFrom) && FtrBefore(kScheduleFrom) ? 2 : 1;
  for (int k = 0; k < passes; ++k) {
    // Vertices and volume are gathered anew on each pass, so the second one works on what the
    // first merge left.
    if (const int st = Gather(tt, W.list, &A, &B); st != 0) return st;
    if (merge) {
      if (const int st = JkVtxMergeList(low, A.list, tt, B.get(), startRem); st != 0) return st;
    }
  }
  if (const int st = JkShlSewGetEdgLst(tt, W.list, &E.list); st != 0) return st;
  if (const int st = JkShlSewMrgCoinEdgs(tt, low, E.list, W.list, kSewListed, 0, sample, info); st != 0) return st;
  // When info is given, the step is skipped once no unmatched edges are counted; without info
  // there is no count to go by and it runs.
  if (FtrFrom(kPerShellListFrom) && perShell && (!info || info->num_unmatched >= 1)) {
    if (const int st = PerShell(tt, E.list, low, crvFlag, info); st != 0) return st;
  }
  if (ttutil::IntListMk(10, 10, &L.list) != 0) return 1;
  if (merge && (2 * low > high || low >= 1e-4)) {
    const int before = JkTtCount(tt->tbl_edge);
    // Below feature version 710 the split is not given L, which therefore stays empty.
    const int st = FtrBefore(kRepeatListFrom) ? JkCoinEdgSplit(low, tt, E.list, B.get())
                                              : JkCoinEdgSplit2(low, high, tt, E.list, B.get(), perShell, L.list);
    if (st != 0) return st;
    // The split can create edges that E does not list yet; without adding them the merge that
    // follows would miss the new pieces.
    if (AppendNewEdges(tt, E.list, before) != 0) return 1;
    if (const int st2 = JkShlSewMrgCoinEdgs(tt, low, E.list, W.list, kSewListed, crvFlag, sample, info); st2 != 0)
      return st2;
  }
  if (perShell) {
    if (const int st = PerShell(tt, E.list, low, crvFlag, info); st != 0) return st;
  }
  if (JkTtCount(L.list) > 0 && FtrFrom(kScheduleFrom)) {
    if (const int st = SewJoinOpenEdgLst(tt, L.list, info); st != 0) return st;
  }
  if (const int st = SetClosedFlags(tt, JgCdXlatorActive ? shells : nullptr); st != 0) return st;
  // JkShlSew leaves out its own vertex split under the same condition.
  if (!XlatorNewPipe()) return SplitVertices(tt);
  return 0;
}

int SewShlsToVisible(JsApplTopTable* tt, JsListObj* shells, double low, double high, int merge, int startRem,
                     int crvFlag, int sample, JsCoinMrgInfo* info) {
  (void)high;
  ListGuard V, A1, A2, E1, E2;
  VolPtr B1, B2;
  if (VisibleShells(tt, &V.list) != 0) return 1;
  if (const int st = Gather(tt, shells, &A1, &B1); st != 0) return st;
  // Two volumes are kept for the crosswise work: B1 covers the vertices of the listed shells and
  // B2 those of all visible ones. Listed edges are split at vertices from B2, visible edges at
  // vertices from B1.
  if (const int st = Gather(tt, V.list, &A2, &B2); st != 0) return st;
  if (merge) {
    if (const int st = JkVtxMergeList(low, A1.list, tt, B2.get(), startRem); st != 0) return st;
  }
  if (const int st = JkShlSewGetEdgLst(tt, V.list, &E2.list); st != 0) return st;
  if (const int st = JkShlSewGetEdgLst(tt, shells, &E1.list); st != 0) return st;
  if (const int st = JkShlSewMrgCoinEdgs(tt, low, nullptr, shells, kSewOntoVisible, 0, sample, nullptr); st != 0)
    return st;
  // n1 and n2 bracket the first split: edges n1 to n2 - 1 are its pieces, and those the second
  // split makes begin at n2 and are not gathered below.
  const int n1 = JkTtCount(tt->tbl_edge);
  if (const int st = JkCoinEdgSplit(low, tt, E1.list, B2.get()); st != 0) return st;
  const int n2 = JkTtCount(tt->tbl_edge);
  if (const int st = JkCoinEdgSplit(low, tt, E2.list, B1.get()); st != 0) return st;
  // The ends of the pieces the first split made are the vertices to merge
  // again.
  std::set<int> ends;
  for (int e = n1; e < n2; ++e) {
    JsEdge* r = EdgeAt(tt, e);
    if (!r) return 1;
    if (r->mod == JK_TT_DELETED) continue;
    ends.insert(r->vertices[0]);
    ends.insert(r->vertices[1]);
  }
  // The list is reused: the second vertex merge gets only the ends of the new pieces, each once
  // because they come from a set, instead of all the listed shells' vertices.
  if (JkListReset(A1.list) != 0) return 1;
  for (const int v : ends)
    if (AppendInt(A1.list, v) != 0) return 1;
  if (merge && FtrFrom(kRepeatFrom)) {
    if (const int st = JkVtxMergeList(low, A1.list, tt, B2.get(), 0); st != 0) return st;
  }
  if (const int st = JkShlSewMrgCoinEdgs(tt, low, nullptr, shells, kSewOntoVisible, crvFlag, sample, info); st != 0)
    return st;
  if (const int st = SetClosedFlags(tt, nullptr); st != 0) return st;
  return SplitVertices(tt);
}

}  // namespace

namespace shlsew {

// The next tolerance of the schedule.
static double NextTol(double cur, double tol) {
  // The fixed steps are 1e-4, 0.001 and JgTolPoint, each capped at tol. If tol is not above cur,
  // 1e-4 is returned as a value past the end: with tol 5e-5 the schedule is 1e-7, 5e-5, and the
  // 1e-4 that follows stops it.
  if (cur < 1e-4) return tol > cur ? std::min(tol, 1e-4) : 1e-4;
  if (cur < 0.001 && cur < tol) return std::min(tol, 0.001);
  if (cur < JgTolPoint && cur < tol) return std::min(tol, JgTolPoint);
  const double twice = 2 * cur;
  // Doubling must not jump over tol: at this point 0.006 with tol 0.01 gives 0.01 instead of
  // 0.012. Once cur has reached tol the doubled value is returned, 0.02, which ends the loop in
  // SewSchedule.
  return twice > tol && cur + 1e-7 < tol ? tol : twice;
}

std::vector<double> SewSchedule(double tol, int* start) {
  std::vector<double> out;
  double cur = tol;
  // A start of 2 or more asks for the climb from 1e-7 and is lowered by 2 for the caller, so 3
  // comes back as 1. Otherwise the schedule begins at tol itself, and tol 0.01 gives just that one
  // step.
  if (*start >= 2) {
    cur = 1e-7;
    *start -= 2;
  }
  // The margin of 1e-7 keeps the step at tol itself inside the schedule.
  while (cur < tol + 1e-7) {
    out.push_back(cur);
    const double next = NextTol(cur, tol);
    if (!(next > cur)) break;  // a schedule that cannot grow ends
    cur = next;
  }
  return out;
}

}  // namespace shlsew

int JkShlSewUtil(JsApplTopTable* tt, JsListObj* shells, int mode, double low, double high, int merge, int startRem,
                 int crvFlag, int perShell, int sample, JsCoinMrgInfo* info) {
  // Zero, negative and vanishing tolerances become JgTolPoint. This precedes the next line so that
  // high is raised to the value really used and never lies below low.
  if (low < 1e-12) low = JgTolPoint;
  high = std::max(high, low);
  if (EmptyTable(tt)) return 0;
  // Sewing all visible shells does not look at the list, so only the other two modes need one.
  if ((mode == kSewListed || mode == kSewOntoVisible) && JkTtCount(shells) == 0)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSewUtil: no shells listed for modes 1 and 2");
  try {
    if (mode == kSewAllVisible) return SewAllShls(tt, low, high, merge, startRem, crvFlag, perShell, sample, info);
    if (mode == kSewOntoVisible) return SewShlsToVisible(tt, shells, low, high, merge, startRem, crvFlag, sample, info);
    return SewShlLst(tt, shells, low, high, merge, startRem, crvFlag, perShell, sample, info);
  } catch (...) {
    return TopoErrCaught("JkShlSewUtil");
  }
}

int JkShlSew(JsApplTopTable* tt, JsListObj* shells, int mode, double tol, int merge, int orientFail, int crvFlag,
             int perShell, int start, int sample, JsCoinMrgInfo* info) {
  if (EmptyTable(tt)) return 0;
  try {
    if (FtrBefore(kScheduleFrom)) {
      if (FtrFrom(kTinyFirstFrom)) {
        if (const int st = SewConcatTinyEdgs(tt, shells, mode, tol); st != 0) return st;
      }
      // The tolerance serves as both low and high, so with merge set and a positive tolerance the
      // splitting step always runs.
      if (const int st = JkShlSewUtil(tt, shells, mode, tol, tol, merge, 0, crvFlag, perShell, sample, info); st != 0)
        return st;
    } else {
      // Sewing onto the visible shells has no schedule: it runs once, at the full tolerance.
      if (mode == kSewOntoVisible) {
        if (const int st = SewConcatTinyEdgs(tt, shells, kSewOntoVisible, tol); st != 0) return st;
        if (const int st = JkShlSewUtil(tt, shells, mode, tol, tol, merge, 0, crvFlag, perShell, sample, info); st != 0)
          return st;
      } else {
        // Each tolerance sews without vertex merging first, then joins tiny edges, and only then
        // sews again with merging. The schedule is built once, before the first turn, so start has
        // already been lowered by 2 where it is passed on below.
        for (const double cur : SewSchedule(tol, &start)) {
          // Starting afresh at each tolerance leaves the caller with the figures of the last step,
          // not a mixture of all.
          if (info) *info = JsCoinMrgInfo{0, 0.0};
          if (const int st = JkShlSewUtil(tt, shells, mode, cur, tol, 0, 0, crvFlag, perShell, sample, info); st != 0)
            return st;
          if (const int st = SewConcatTinyEdgs(tt, shells, mode, std::min(tol, 8 * JgTolPoint)); st != 0) return st;
          if (merge) {
            if (const int st = JkShlSewUtil(tt, shells, mode, cur, tol, 1, start, crvFlag, perShell, sample, info);
                st != 0)
              return st;
          }
        }
      }
      if (JgCdXlatorActive) {
        if (const int st = SewJoinOpenEdgs(tt, shells, mode, info); st != 0) return st;
      }
      SewRmTinyOpenEdgs(tt, tol, info);
      // The joins above came after the flags were last set, so they are set again before the shell
      // check and the orientation.
      if (const int st = SetClosedFlags(tt, nullptr); st != 0) return st;
    }
    if (FtrFrom(kChkFrom)) {
      if (const int st = SewChkShls(tt, shells, mode); st != 0) return st;
    }
    if (FtrIn(kFtrV1800, kFtrV1999) && JgCdXlatorActive && shells) {
      if (const int st = JkShlInSet(tt, shells); st != 0) return st;
    }
    // A failed orientation is kept apart from st: the remaining stages still run, and it is
    // reported at the end only if none of them fails.
    bool failed = false;
    int st = SewOrientShls(tt, shells, mode, orientFail, &failed);
    if (st != 0) return st;
    // Below feature version 700 the older check follows the orientation; from 700 on the newer
    // check has already run before it.
    if (FtrBefore(kChkFrom)) {
      st = SewChkShlsOld(tt, shells, mode);
    } else if (FtrFrom(kSplitShlFrom) && !XlatorNewPipe()) {
      st = SplitVertices(tt);
      // The count is read again on each turn, so edges added to the table during the loop are
      // visited too.
      for (int e = 0; st == 0 && e < JkTtCount(tt->tbl_edge); ++e) st = JkEdgSplitShl(tt, e);
    }
    if (st != 0) return st;  // the late check or split that failed, not the orientation
    return failed ? kShlSewOrientFailed : 0;
  } catch (...) {
    return TopoErrCaught("JkShlSew");
  }
}

int JkShlSewIdx(JsApplTopTable* tt, int shell) {
  ListGuard l;
  if (ttutil::IntListMk(1, 1, &l.list) != 0 || AppendInt(l.list, shell) != 0) return 1;
  // The single shell is sewn onto the visible ones with vertex merging, at JgTolPoint and without
  // the per-shell step.
  return JkShlSew(tt, l.list, kSewOntoVisible, JgTolPoint, 1, kSewOrientFail, 0, 0, 0, 1, nullptr);
}

int JkShlSewOne(JsApplTopTable* tt, double tol, int shellA, int shellB) {
  ListGuard l;
  if (ttutil::IntListMk(2, 1, &l.list) != 0 || AppendInt(l.list, shellA) != 0 || AppendInt(l.list, shellB) != 0)
    return 1;
  const int perShell = FtrFrom(kSewOnePerShellFrom) ? 1 : 0;
  // Mode kSewListed confines the pass to the two shells in the list.
  return JkShlSew(tt, l.list, kSewListed, tol, 1, kSewOrientFail, 0, perShell, 0, 1, nullptr);
}

int JkShlSewEdges(JsApplTopTable* tt, JsListObj* shells, int count, const int* edges, int vtxMerge, int orient,
                  double tol) {
  if (EmptyTable(tt)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSewEdges: no table or an empty one");
  try {
    if (vtxMerge) {
      // A holds the vertices of the shells and S only the ends of the given edges. Building the
      // volume from S limits the merge to partners at those edges.
      ListGuard A, S;
      if (const int st = JkShlSewGetAsocLst(tt, shells, &A.list); st != 0) return st;
      if (ttutil::IntListMk(10, 10, &S.list) != 0) return 1;
      std::set<int> seen;
      for (int i = 0; edges && i < count; ++i) {
        JsEdge* r = EdgeAt(tt, edges[i]);
        if (!r) return edges[i] < 0 ? TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSewEdges: a negative edge index") : 1;
        // Unset ends are negative and passed over; a vertex shared by several edges enters S once.
        for (const int v : r->vertices)
          if (v >= 0 && seen.insert(v).second && AppendInt(S.list, v) != 0) return 1;
      }
      VolPtr vol;
      if (const int st = VolOf(tt, S.list, &vol); st != 0) return st;
      if (const int st = JkVtxMergeList(tol, A.list, tt, vol.get(), 0); st != 0) return st;
    }
    // The given edges steer only the vertex merge above; this call gets the shells, not the edges.
    if (const int st = JkShlSewMrgCoinEdgs(tt, tol, nullptr, shells, kSewOntoVisible, 0, 1, nullptr); st != 0)
      return st;
    if (const int st = SetClosedFlags(tt, nullptr); st != 0) return st;
    if (const int st = SplitVertices(tt); st != 0) return st;
    if (const int st = SewChkShls(tt, shells, kSewOntoVisible); st != 0) return st;
    if (orient) {
      bool failed = false;
      // The failed flag is not reported: in this entry only a failing status ends the run.
      if (const int st = SewOrientShls(tt, shells, kSewOntoVisible, kSewOrientGoOn, &failed); st != 0) return st;
    }
    for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e)
      if (const int st = JkEdgSplitShl(tt, e); st != 0) return st;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkShlSewEdges");
  }
}
