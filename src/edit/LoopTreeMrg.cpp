// Loop containment by a point test, the nesting of top-level loops and the
// merge of two faces' loop trees. Every descent is bounded by a mark per
// loop, so a damaged tree ends with a status instead of running on.
#include "edit/LoopTreeMrg.h"

#include <cmath>
#include <vector>

#include "core/JkList.h"
#include "edit/EntDel.h"
#include "edit/LoopTreeOrder.h"
#include "geom/GeomBox.h"
#include "query/LocGeomCnt.h"
#include "query/LoopArea.h"
#include "query/LoopFaceQry.h"
#include "query/LoopInner.h"
#include "query/LoopPtChk.h"
#include "edit/LoopInners.h"
#include "table/NestWalk.h"
#include "table/TopoErr.h"

namespace {

// T(container, candidate) of the nesting rules.
int InLoop(JsApplTopTable* tt, int container, int candidate, int* result) {
  return JkLpInLpPtChk(tt, container, candidate, result);
}

// The loops one level inside loop, in chain order, as a vector.
int Inners(JsApplTopTable* tt, int loop, std::vector<int>* out) {
  out->clear();
  JsListObj* list = nullptr;
  int st = JkLoopGetInners(tt, loop, &list);
  for (int i = 0; st == 0 && i < JkTtCount(list); ++i) {
    int32_t l = -1;
    st = JkListGet(list, i, &l);
    if (st == 0) out->push_back(l);
  }
  JkListDel(&list);
  return st;
}

// The live loops of a level from first along lp_nxt; a loop met twice: 1.
int LpLevelList(JsApplTopTable* tt, int first, std::vector<int>* out) {
  out->clear();
  ttwalk::Marks seen(JkTtCount(tt->tbl_loop));
  if (!seen.ok()) return TopoErrLog(TOPO_ERR_NO_MEMORY, "LpLevelList");
  for (int at = first; at >= 0;) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, at, &lp)) return st;
    if (!seen.Mark(at)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "LpLevelList");
    if (lp->mod != JK_TT_DELETED) out->push_back(at);
    at = lp->lp_nxt;
  }
  return 0;
}

// The first loop of cands that holds probe (T(c, probe) 1), -1 for none.
int FirstHolder(JsApplTopTable* tt, const std::vector<int>& cands, int probe, int* found) {
  *found = -1;
  for (const int c : cands) {
    int r = -1;
    if (int st = InLoop(tt, c, probe, &r)) return st;
    if (r == 1) {
      *found = c;
      return 0;
    }
  }
  return 0;
}

// Unlinks m from where it hangs in its face's tree and makes it the first
// inner loop of hole.
int RelinkIntoHole(JsApplTopTable* tt, int m, int hole) {
  int rel = JK_LPPRV_FIRST;
  int prev = -1;
  if (int st = JkLoopGetPrv(tt, m, &rel, &prev)) return st;
  JsLoop* ml = nullptr;
  JsLoop* hl = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, m, &ml) != 0 || JkTtGetPtr(tt->tbl_loop, hole, &hl) != 0) return 1;
  if (prev < 0) {
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, ml->face_indx.a, ml->face_indx.b, nullptr, &fc) != 0 || !fc) return 1;
    fc->lp_indx = ml->lp_nxt;
    JkFaceMarkMod(fc, 0);
  } else {
    JsLoop* pl = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, prev, &pl) != 0) return 1;
    (rel == JK_LPPRV_IN ? pl->lp_in : pl->lp_nxt) = ml->lp_nxt;
    JkTtTouch(pl);
  }
  ml->lp_nxt = hl->lp_in;
  hl->lp_in = m;
  JkTtTouch(ml);
  JkTtTouch(hl);
  return 0;
}

// LpNestMove: nests a and b as LpNestRel answers, the hole's islands that
// belong in the moved loop moved into it first. depth counts the moves
// under way; more than the table's loops is a cycle.
int LpNestMove(JsApplTopTable* tt, int a, int b, int* relation, int depth) {
  if (depth > JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "LpNestMove");
  int holder = -1;
  int hole = -1;
  if (int st = LpNestRel(tt, a, b, relation, &holder, &hole)) return st;
  if (*relation == JK_LPNEST_NONE) return 0;
  const int m = *relation == JK_LPNEST_B_IN_A ? b : a;
  std::vector<int> inH;
  std::vector<int> inM;
  if (int st = Inners(tt, hole, &inH)) return st;
  if (int st = Inners(tt, m, &inM)) return st;
  for (const int x : inH) {
    int y = -1;
    if (int st = FirstHolder(tt, inM, x, &y)) return st;
    if (y < 0) continue;
    int sub = 0;
    if (int st = LpNestMove(tt, x, m, &sub, depth + 1)) return st;
  }
  return RelinkIntoHole(tt, m, hole);
}

}  // namespace

int JkLpInLpPtChk(JsApplTopTable* tt, int container, int candidate, int* result) {
  if (result) *result = -1;
  if (!tt || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLpInLpPtChk");
  try {
    JsLoop* a = nullptr;
    JsLoop* b = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, container, &a) != 0 || JkTtGetPtr(tt->tbl_loop, candidate, &b) != 0) return 1;
    double area = 0.0;
    if (JkLoopUvArea(tt, container, &area) != 0) return 1;
    if (!(std::fabs(area) >= 1e-12)) return 0;
    if (JkTtGetPtr(tt->tbl_loop, container, &a) != 0 || JkTtGetPtr(tt->tbl_loop, candidate, &b) != 0) return 1;
    if (!JkBndBoxIsect(2, a->box, b->box, 1e-9)) return 0;
    JsPoint2 pt{};
    if (JkLoopGetPtOnLp(tt, candidate, &pt) != 0) return 1;
    int r = -1;
    if (JkLpInPtChk(tt, 1, &pt, container, &r) != 0) return 1;
    *result = r == 0 ? -1 : r;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkLpInLpPtChk");
  }
}

int LpNestRel(JsApplTopTable* tt, int a, int b, int* relation, int* holder, int* hole) {
  if (relation) *relation = JK_LPNEST_NONE;
  if (holder) *holder = -1;
  if (hole) *hole = -1;
  if (!tt || !relation || !holder || !hole) return TopoErrLog(TOPO_ERR_BAD_ARG, "LpNestRel");
  try {
    ttwalk::Marks seen(JkTtCount(tt->tbl_loop));
    if (!seen.ok()) return TopoErrLog(TOPO_ERR_NO_MEMORY, "LpNestRel");
    for (;;) {
      int ha = 0;
      int hb = 0;
      if (JkLoopIsHole(tt, a, &ha) != 0 || JkLoopIsHole(tt, b, &hb) != 0 || ha || hb) return 1;
      int r1 = -1;
      int r2 = -1;
      if (int st = InLoop(tt, a, b, &r1)) return st;
      if (int st = InLoop(tt, b, a, &r2)) return st;
      if (r1 == -1 && r2 == -1) {
        *relation = JK_LPNEST_NONE;
        *holder = *hole = -1;
        return 0;
      }
      if (r1 != -1 && r2 != -1) {
        *relation = JK_LPNEST_MUTUAL;
        return 1;
      }
      // The loop whose point lies inside the other is searched for in that
      // other's holes: b inside a (relation 1) in a's holes, a inside b
      // (relation 2) in b's.
      *relation = r2 == -1 ? JK_LPNEST_B_IN_A : JK_LPNEST_A_IN_B;
      const int host = *relation == JK_LPNEST_B_IN_A ? a : b;
      const int guest = *relation == JK_LPNEST_B_IN_A ? b : a;
      if (!seen.Mark(host)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "LpNestRel");
      std::vector<int> holes;
      if (int st = Inners(tt, host, &holes)) return st;
      int h = -1;
      if (int st = FirstHolder(tt, holes, guest, &h)) return st;
      if (h < 0) return 1;
      *holder = host;
      *hole = h;
      std::vector<int> islands;
      if (int st = Inners(tt, h, &islands)) return st;
      int g = -1;
      if (int st = FirstHolder(tt, islands, guest, &g)) return st;
      if (g < 0) return 0;
      *holder = *hole = -1;
      if (*relation == JK_LPNEST_B_IN_A) {
        a = g;
      } else {
        b = g;
      }
    }
  } catch (...) {
    return TopoErrCaught("LpNestRel");
  }
}

int FaceMrgLoopTree(JsApplTopTable* tt, int shell, int keep, int gone) {
  if (!tt || keep == gone) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceMrgLoopTree");
  try {
    JsFace* fa = nullptr;
    JsFace* fb = nullptr;
    if (JkFaceGet(tt, shell, keep, nullptr, &fa) != 0 || !fa || JkFaceGetMod(fa) == JK_TT_DELETED ||
        JkFaceGet(tt, shell, gone, nullptr, &fb) != 0 || !fb || JkFaceGetMod(fb) == JK_TT_DELETED)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceMrgLoopTree");
    std::vector<int> topA;
    std::vector<int> topB;
    if (int st = LpLevelList(tt, fa->lp_indx, &topA)) return st;
    if (int st = LpLevelList(tt, fb->lp_indx, &topB)) return st;
    std::vector<char> movedA(topA.size(), 0);
    std::vector<char> movedB(topB.size(), 0);
    for (size_t i = 0; i < topA.size(); ++i) {
      for (size_t j = 0; j < topB.size() && !movedA[i]; ++j) {
        if (movedB[j]) continue;
        int rel = JK_LPNEST_NONE;
        if (int st = LpNestMove(tt, topA[i], topB[j], &rel, 0)) return st;
        if (rel == JK_LPNEST_B_IN_A) movedB[j] = 1;
        if (rel == JK_LPNEST_A_IN_B) movedA[i] = 1;
      }
    }
    if (JkFaceGet(tt, shell, keep, nullptr, &fa) != 0 || !fa || JkFaceGet(tt, shell, gone, nullptr, &fb) != 0 || !fb)
      return 1;
    if (int st = LpLevelList(tt, fb->lp_indx, &topB)) return st;
    for (const int l : topB) {
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
      lp->lp_nxt = fa->lp_indx;
      fa->lp_indx = l;
      JkTtTouch(lp);
    }
    fb->lp_indx = -1;
    // The merged tree is read before gone goes, so that a failing read
    // leaves gone live.
    std::vector<int> tree;
    if (fa->lp_indx >= 0) {
      if (int st = edit_detail::LoopTreeOrder(tt->tbl_loop, fa->lp_indx, true, "FaceMrgLoopTree", &tree)) return st;
    }
    JkFaceMarkMod(fa, 0);
    JkFaceSetMod(fb, JK_TT_DELETED);
    if (fb->db_idx >= 0) JkDbIdxCntSub(1, fb->db_idx, tt);
    if (fb->surf >= 0) {
      int left = -1;
      if (JkLocGeomCntSub(1, fb->surf, tt, &left) == 0 && left == 0) JkLocGeomMark(2, fb->surf, tt);
    }
    fb->surf = -1;
    for (const int l : tree) {
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
      if (lp->face_indx.a == shell && lp->face_indx.b == keep) continue;
      lp->face_indx = {shell, keep};
      JkTtTouch(lp);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("FaceMrgLoopTree");
  }
}
