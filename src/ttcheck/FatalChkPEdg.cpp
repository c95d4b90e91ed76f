// The pre-edge step of the fatal-error check: each pre-edge's state,
// database index, curve interval, directions and next link, then each
// loop's chain of pre-edges as one closed cycle.
#include "edit/LoopLinks.h"
#include "geom/GeomCopy.h"
#include "query/GeomLoad.h"
#include "table/PEdgDir.h"
#include "table/TtGeom.h"
#include "ttcheck/FatalChk.h"

namespace fatalchk {

namespace {

constexpr const char* kFile = "ttcheck/FatalChkPEdg";

// A pre-edge without a readable curve, or with a bad interval, is reported and left: neither is
// mended here, and its directions and next link are not looked at.
void CheckPEdge(JsApplTopTable* tt, int l, int p, int heal) {
  JsLoop* lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
  JsPreEdge* pe = FetchOr<JsPreEdge>(lp->list_uvcv, p, tt, kFile, __LINE__, 314, l, p);
  StateTest(pe, tt, 713, l, p);
  DbIdxTest(pe, tt, 714, l, p);
  JsNurbCurv* crv = nullptr;
  if (JkPEdgGetCrv2d(tt, p, l, &crv) != 0 || !crv) {
    PuErrSet(3, 711, tt, l, p);
    return;
  }
  // The limits are copied out so that the curve can be freed before the test, which leaves no
  // early return below that still owns it.
  double lo = 0.0, hi = 0.0;
  CurveDomain(crv, &lo, &hi);
  JkCrvFree(&crv);
  if (IntervalBad(pe->interval, lo, hi)) {
    PuErrSet(3, 715, tt, l, p);
    return;
  }
  if (pe->edge_dir != 1 && pe->edge_dir != -1) {
    // A direction of 0 means it could not be told and is reported with 1 as the first argument;
    // any other bad value, such as 5, is reported with 3.
    PuErrSet(pe->edge_dir == 0 ? 1 : 3, 716, tt, l, p);
    // The body runs when the direction could not be set. It then becomes 0, the value that
    // CheckCycle passes over and FatalErrChkPEdgDirs tries again.
    if (heal && JkPEdgSetEdgDir(tt, p, l) != 0) {
      pe = FetchOr<JsPreEdge>(lp->list_uvcv, p, tt, kFile, __LINE__, 314, l, p);
      pe->edge_dir = 0;
      JkTtTouch(pe);
    }
    // This fetch serves the successful case too, so that the tests below read the record as the
    // setter left it.
    pe = FetchOr<JsPreEdge>(lp->list_uvcv, p, tt, kFile, __LINE__, 314, l, p);
  }
  // Unlike edge_dir, a loop_dir of 0 is reported with 3 like any other bad value.
  if (pe->loop_dir != 1 && pe->loop_dir != -1) {
    PuErrSet(3, 717, tt, l, p);
    if (heal && JkPEdgSetLoopDir(tt, p, l) != 0) {
      pe = FetchOr<JsPreEdge>(lp->list_uvcv, p, tt, kFile, __LINE__, 314, l, p);
      pe->loop_dir = 0;
      JkTtTouch(pe);
    }
  }
  // The link is only reported: 709 gives the index beside the list's count when it names no entry,
  // and 315 is for an entry that is deleted.
  JsPreEdge* nx = TryAt<JsPreEdge>(lp->list_uvcv, pe->next);
  if (!nx) {
    PuErrSet(3, 709, tt, l, p, pe->next, JkTtCount(lp->list_uvcv));
  } else if (nx->mod == JK_TT_DELETED) {
    PuErrSet(3, 315, tt, l, pe->next);
  }
}

// The second pass over one loop: its live pre-edges must form one cycle
// along next, and each pre-edge must end where the next one starts.
void CheckCycle(JsApplTopTable* tt, int l, int level) {
  JsLoop* lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
  JsListObj* pes = lp->list_uvcv;
  const int n = JkTtCount(pes);
  int live = 0, s = -1;
  // At a level above 0 each loop is walked. At level 0 a loop is walked only if one of its
  // pre-edges is modified or added.
  bool touched = level > 0;
  for (int p = 0; p < n; ++p) {
    JsPreEdge* pe = FetchOr<JsPreEdge>(pes, p, tt, kFile, __LINE__, 314, l, p);
    if (pe->mod == JK_TT_MODIFIED || pe->mod == JK_TT_ADDED) touched = true;
    if (pe->mod == JK_TT_DELETED) continue;
    ++live;
    if (s < 0) s = p;
  }
  // A loop without a live pre-edge has no cycle to look at; the loop step
  // reports it.
  if (!touched || s < 0) return;
  int cycle = 0;
  void* none = nullptr;
  if (JkLoopGetPEdgs(JK_LPPE_COUNT, tt, l, &cycle, &none) != 0) Stop(kFile, __LINE__);
  // Fewer pre-edges on the cycle than live ones means some are stranded: with 6 live and 4
  // counted, two lie outside the cycle.
  if (cycle < live) {
    PuErrSet(3, 708, tt, l);
    return;
  }
  // This walk proves only that next leads back to the start within n steps. With three entries
  // linked 0 to 1, 1 to 2 and 2 to 1, it goes 1, 2, 1, does not meet 0 again and gives 708.
  int cur = s;
  bool back = false;
  for (int step = 0; step < n && !back; ++step) {
    JsPreEdge* pe = FetchOr<JsPreEdge>(pes, cur, tt, kFile, __LINE__, 314, l, cur);
    cur = pe->next;
    // The result is not used; the fetch meets a bad next index before the following round depends
    // on it.
    FetchOr<JsPreEdge>(pes, cur, tt, kFile, __LINE__, 314, l, cur);
    back = cur == s;
  }
  if (!back) {
    PuErrSet(3, 708, tt, l);
    return;
  }
  JsPreEdge* first = FetchOr<JsPreEdge>(pes, s, tt, kFile, __LINE__, 314, l, s);
  // A pre-edge that follows itself closes the loop alone, so its edge must start and end at the
  // same vertex.
  if (first->next == s) {
    JsEdge* e = FetchOr<JsEdge>(tt->tbl_edge, first->edg_indx, tt, kFile, __LINE__, 201, first->edg_indx);
    if (e->vertices[0] != e->vertices[1]) PuErrSet(3, 704, tt, first->edg_indx, l, s);
    return;
  }
  // The cycle is now known to close, so this walk compares neighbours and ends when it is back at
  // s.
  cur = s;
  for (int step = 0; step < n; ++step) {
    JsPreEdge* pe = FetchOr<JsPreEdge>(pes, cur, tt, kFile, __LINE__, 314, l, cur);
    const int nxIdx = pe->next;
    JsPreEdge* nx = FetchOr<JsPreEdge>(pes, nxIdx, tt, kFile, __LINE__, 314, l, nxIdx);
    if (nx->mod == JK_TT_DELETED) {
      PuErrSet(3, 315, tt, l, nxIdx);
      return;
    }
    // A direction of 0 leaves it open which vertex ends the pre-edge, so a pair with one is not
    // compared, rather than reported on a guess.
    if (pe->edge_dir != 0 && pe->loop_dir != 0 && nx->edge_dir != 0 && nx->loop_dir != 0) {
      int endV = -1, startV = -1;
      // The end of this pre-edge and the start of the next are taken along the loop: 7 and 7 join,
      // while 7 and 9 leave a gap and give 704.
      if (GetPeLpDirEnd(tt, pe, 1, &endV, nullptr) != 0 || GetPeLpDirEnd(tt, nx, 0, &startV, nullptr) != 0) {
        Stop(kFile, __LINE__);
      }
      if (endV != startV) PuErrSet(3, 704, tt, pe->edg_indx, l, nxIdx);
    }
    cur = nxIdx;
    if (cur == s) break;
  }
}

}  // namespace

// Cycles are checked in a second pass, after the directions of the pre-edges in the first pass
// have been tested and, with heal, mended. Their end vertices depend on those directions.
void FatalErrChkPEdgs(JsApplTopTable* tt, int heal, int level) {
  const int nLoops = JkTtCount(tt->tbl_loop);
  if (nLoops == 0) {
    PuErrSet(1, 302, tt);
    return;
  }
  for (int l = 0; l < nLoops; ++l) {
    JsLoop* lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
    if (lp->mod == JK_TT_DELETED || !lp->list_uvcv) continue;
    for (int p = 0; p < lp->list_uvcv->count; ++p) {
      JsPreEdge* pe = FetchOr<JsPreEdge>(lp->list_uvcv, p, tt, kFile, __LINE__, 314, l, p);
      if (!Checked(pe, level)) continue;
      CheckPEdge(tt, l, p, heal);
      lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
    }
    Poll(kFile, __LINE__);
  }
  for (int l = 0; l < nLoops; ++l) {
    JsLoop* lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
    if (lp->mod == JK_TT_DELETED || !lp->list_uvcv) continue;
    CheckCycle(tt, l, level);
    Poll(kFile, __LINE__);
  }
}

void FatalErrChkPEdgDirs(JsApplTopTable* tt, int heal, int level) {
  // This step reports nothing and only sets directions, so without heal there is no work. It picks
  // up the zeros left by the first step and has to run after it.
  if (!heal) return;
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    JsLoop* lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
    if (lp->mod == JK_TT_DELETED || !lp->list_uvcv) continue;
    for (int p = 0; p < lp->list_uvcv->count; ++p) {
      JsPreEdge* pe = FetchOr<JsPreEdge>(lp->list_uvcv, p, tt, kFile, __LINE__, 314, l, p);
      if (pe->mod == JK_TT_DELETED || pe->edge_dir != 0 || !Checked(pe, level)) continue;
      // Still not to be told: it stays 0, as the first step left it.
      if (JkPEdgSetEdgDir(tt, p, l) != 0) {
        // The record is fetched again before the write, as the failed setter ran in between.
        pe = FetchOr<JsPreEdge>(lp->list_uvcv, p, tt, kFile, __LINE__, 314, l, p);
        pe->edge_dir = 0;
      }
      lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
    }
    Poll(kFile, __LINE__);
  }
}

}  // namespace fatalchk
