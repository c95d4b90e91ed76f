// The edge step of the fatal-error check: each edge's state, database
// index, flags, curve interval, vertices, pre-image list and type, then the
// curves and edges shared between shells.
#include <map>

#include "edit/EdgRepair.h"
#include "edit/EntDel.h"
#include "edit/Unshare.h"
#include "geom/GeomCopy.h"
#include "query/EntLists.h"
#include "query/GeomLoad.h"
#include "table/TtRecFlags.h"
#include "ttcheck/FatalChk.h"

namespace fatalchk {

namespace {

// Checks the edge table in two phases. Each edge the level selects is first tested on its own,
// where healing may drop image entries or delete the edge; with two or more shell records, curves
// and then edges shared between shells are looked for. Every finding goes through PuErrSet, whose
// callback may throw, so a repair placed after a report runs only if the callback returned. A
// repair call that fails stops the whole check.
constexpr const char* kFile = "ttcheck/FatalChkEdg";

// An entry of list_img that names no live pre-edge.
bool DeadImage(JsApplTopTable* tt, const JsXRef2& ref) {
  // ref.a is a loop index and ref.b a position in that loop's list_uvcv. TryAt gives null for an
  // index out of range, so a wild reference counts as dead and nothing is logged for the range.
  JsLoop* lp = TryAt<JsLoop>(tt->tbl_loop, ref.a);
  if (!lp || lp->mod == JK_TT_DELETED || !lp->list_uvcv) return true;
  JsPreEdge* pe = TryAt<JsPreEdge>(lp->list_uvcv, ref.b);
  return !pe || pe->mod == JK_TT_DELETED;
}

JsXRef2 ImageAt(JsApplTopTable* tt, JsEdge* e, int edge, int j) {
  JsXRef2 ref{};
  if (JkListGet(e->list_img, j, &ref) != 0) {
    PuErrSet(3, 207, tt, edge, j);
    Stop(kFile, __LINE__);
  }
  return ref;
}

void RemoveImage(JsEdge* e, int j) {
  if (JkListDelElem(e->list_img, j, j) != 0) Stop(kFile, __LINE__);
  JkTtTouch(e);
}

void CheckEdge(JsApplTopTable* tt, int i, int heal) {
  JsEdge* e = FetchOr<JsEdge>(tt->tbl_edge, i, tt, kFile, __LINE__, 201, i);
  StateTest(e, tt, 223, i);
  DbIdxTest(e, tt, 224, i);
  if (e->cont < -1 || e->cont > 1) {
    PuErrSet(3, 227, tt, i);
    if (heal) JkEdgClearCont2(e);
  }
  if (e->exact < -1 || e->exact > 1) {
    PuErrSet(3, 228, tt, i);
    if (heal) JkEdgClearExact2(e);
  }
  if (e->sorted > 1) {
    PuErrSet(3, 229, tt, i);
    if (heal) {
      e->sorted = 0;
      JkTtTouch(e);
    }
  }
  JsNurbCurv* crv = nullptr;
  if (JkEdgGetCrv(tt, i, &crv) != 0 || !crv) {
    PuErrSet(3, 206, tt, i);
    return;
  }
  double lo = 0.0, hi = 0.0;
  CurveDomain(crv, &lo, &hi);
  JkCrvFree(&crv);
  // The record is fetched again after calls that work on the table, so nothing here relies on
  // their leaving it in place.
  e = FetchOr<JsEdge>(tt->tbl_edge, i, tt, kFile, __LINE__, 201, i);
  if (IntervalBad(e->interval, lo, hi)) {
    PuErrSet(3, 225, tt, i);
    if (heal && HealEdgInterval(tt, i) != 0) Stop(kFile, __LINE__);
    e = FetchOr<JsEdge>(tt->tbl_edge, i, tt, kFile, __LINE__, 201, i);
  }
  // A missing or deleted vertex is only reported; this step has no repair for it.
  for (int v : e->vertices) {
    JsVertex* vx = TryAt<JsVertex>(tt->tbl_vrtx, v);
    if (!vx || vx->mod == JK_TT_DELETED) PuErrSet(3, 211, tt, v, i);
  }
  if (JkTtCount(e->list_img) == 0) {
    PuErrSet(3, 205, tt, i);
    if (heal && JkEdgeDel(tt, i) != 0) Stop(kFile, __LINE__);
    return;
  }
  // Walking from the end keeps the positions still to be visited valid when entry j is removed.
  for (int j = e->list_img->count - 1; j >= 0; --j) {
    const JsXRef2 ref = ImageAt(tt, e, i, j);
    if (!DeadImage(tt, ref)) continue;
    PuErrSet(3, 208, tt, i, j);
    if (heal) RemoveImage(e, j);
  }
  // The later copy goes and the first stays: with entries A, B, A, j = 2 matches k = 0 and the
  // list becomes A, B.
  for (int j = e->list_img->count - 1; j >= 1; --j) {
    const JsXRef2 rj = ImageAt(tt, e, i, j);
    for (int k = 0; k < j; ++k) {
      if (ImageAt(tt, e, i, k) != rj) continue;
      PuErrSet(3, 214, tt, i, rj.a, rj.b);
      if (heal) RemoveImage(e, j);
      break;
    }
  }
  // Removing dead images can empty a list that passed the first count, so the test is repeated.
  if (JkTtCount(e->list_img) == 0) {
    PuErrSet(3, 205, tt, i);
    if (heal && JkEdgeDel(tt, i) != 0) Stop(kFile, __LINE__);
    return;
  }
  // Runs before the type range test: an edge with two different vertices cannot stay degenerate
  // and becomes a standard one.
  if (e->vertices[0] != e->vertices[1] && e->type == JK_EDG_DEGEN) {
    PuErrSet(3, 218, tt, i);
    if (heal) {
      e->type = JK_EDG_STD;
      JkTtTouch(e);
    }
  }
  if (e->type != JK_EDG_STD && e->type != JK_EDG_SEAM && e->type != JK_EDG_DEGEN) {
    PuErrSet(3, 226, tt, i);
    if (heal) {
      int seam = JK_SEAM_NONE;
      if (JkEdgCkSeamSpur(tt, e, 0, &seam) != 0) Stop(kFile, __LINE__);
      e = FetchOr<JsEdge>(tt->tbl_edge, i, tt, kFile, __LINE__, 201, i);
      // A rederived type is seam or standard, never degenerate.
      e->type = seam == JK_SEAM_SEAM ? JK_EDG_SEAM : JK_EDG_STD;
      JkTtTouch(e);
    }
  }
}

// Curves used by edges of two shells: the second shell's edge gets a copy.
void CheckCurveSharing(JsApplTopTable* tt, int heal) {
  // Maps a curve to the first shell seen using it. If shells 0 and 2 both use curve 7, the entry
  // stays 7 -> 0 and shell 2's edge is reported; reuse within one shell passes.
  std::map<int, int> shellOfCurve;
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    if (shl->mod == JK_TT_DELETED) continue;
    ListGuard edges;
    if (JkShlGetEdges(tt, s, JK_SHL_EDGES_ALL, &edges.list) != 0) Stop(kFile, __LINE__);
    for (int k = 0; k < JkTtCount(edges.list); ++k) {
      // If the read fails, i stays -1 and the fetch below reports and stops.
      int32_t i = -1;
      JkListGet(edges.list, k, &i);
      JsEdge* e = FetchOr<JsEdge>(tt->tbl_edge, i, tt, kFile, __LINE__, 201, i);
      if (e->mod == JK_TT_DELETED || e->geom_idx == -1) continue;
      auto it = shellOfCurve.find(e->geom_idx);
      if (it == shellOfCurve.end()) {
        shellOfCurve[e->geom_idx] = s;
      } else if (it->second != s) {
        PuErrSet(3, 220, tt, i);
        if (heal && JkEdgSplitShl(tt, i) != 0) Stop(kFile, __LINE__);
      }
    }
  }
  Poll(kFile, __LINE__);
}

}  // namespace

void FatalErrChkEdgs(JsApplTopTable* tt, int heal, int level) {
  const int n = JkTtCount(tt->tbl_edge);
  if (n == 0) {
    PuErrSet(1, 202, tt);
    return;
  }
  for (int i = 0; i < n; ++i) {
    JsEdge* e = FetchOr<JsEdge>(tt->tbl_edge, i, tt, kFile, __LINE__, 201, i);
    if (!Checked(e, level)) continue;
    CheckEdge(tt, i, heal);
    Poll(kFile, __LINE__);
  }
  if (JkTtCount(tt->tbl_shell) < 2) return;
  CheckCurveSharing(tt, heal);
  for (int i = 0; i < n; ++i) {
    JsEdge* e = FetchOr<JsEdge>(tt->tbl_edge, i, tt, kFile, __LINE__, 201, i);
    // Tested again because healing above may have deleted edges.
    if (!Checked(e, level)) continue;
    const int r = JkEdgUnshare(tt, i, heal);
    if (r == JK_SPLIT_SHARED) PuErrSet(3, 221, tt, i);
    if (r > 0 && heal) Stop(kFile, __LINE__);
  }
}

}  // namespace fatalchk
