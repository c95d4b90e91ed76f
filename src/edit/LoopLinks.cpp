// Walks of the links inside one loop and inside a face's loop tree.
#include "edit/LoopLinks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EntDel.h"
#include "edit/LoopTreeOrder.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "table/NestWalk.h"
#include "table/TtGeom.h"
#include "table/TopoErr.h"

namespace {

double Dist2(const JsPoint2& a, const JsPoint2& b) { return std::hypot(a.u - b.u, a.v - b.v); }

// The ends of a pre-edge's 2D curve at its parameter ends 0 and 1.
bool CurveEnds(JsApplTopTable* tt, int pe, int loop, JsPoint2 ends[2]) {
  JsNurbCurv* crv = nullptr;
  if (JkPEdgGetCrv2d(tt, pe, loop, &crv) != 0 || !crv) return false;
  const bool ok = JkCrvEvalEndPnt(crv, 0, &ends[0]) == 0 && JkCrvEvalEndPnt(crv, 1, &ends[1]) == 0;
  JkCrvFree(&crv);
  return ok;
}

int SetLoopDir(JsApplTopTable* tt, int p, int loop) {
  JsLoop* lp = nullptr;
  JsPreEdge* rec = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp->list_uvcv) return 1;
  if (JkTtGetPtr(lp->list_uvcv, p, &rec) != 0) return 1;
  int dir = 1;
  if (lp->list_uvcv->count > 1) {
    const int n = rec->next;
    JsPreEdge* nx = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, n, &nx) != 0 || nx->loop_index != rec->loop_index) return 1;
    JsPoint2 pEnds[2], nEnds[2];
    if (!CurveEnds(tt, p, loop, pEnds) || !CurveEnds(tt, n, loop, nEnds)) return 1;
    const JsPoint2 q = nEnds[nx->loop_dir == -1 ? 1 : 0];
    double d0 = Dist2(pEnds[0], q), d1 = Dist2(pEnds[1], q);
    if (JgFtrVersion >= 1800 && std::min(d0, d1) > JgTolPoint && (JgFtrVersion < 1900 || nx->next != p)) {
      const JsPoint2 q2 = nEnds[nx->loop_dir == -1 ? 0 : 1];
      const double e0 = Dist2(pEnds[0], q2), e1 = Dist2(pEnds[1], q2);
      if (std::min(e0, e1) < std::min(d0, d1)) {
        bool useOther = JgFtrVersion < 1900;
        if (!useOther) {
          int prev = -1;
          if (JkPEdgGetPrv(tt, p, loop, &prev) != 0) return 1;
          JsPreEdge* pv = nullptr;
          JsPoint2 rEnds[2];
          if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, prev, &pv) != 0 ||
              !CurveEnds(tt, prev, loop, rEnds)) {
            return 1;
          }
          const JsPoint2 r = rEnds[pv->loop_dir == -1 ? 0 : 1];
          const double f0 = Dist2(pEnds[0], r), f1 = Dist2(pEnds[1], r);
          useOther = std::min(f0, f1) <= JgTolPoint && ((e0 < e1 && f1 < f0) || (e1 < e0 && f0 < f1));
        }
        if (useOther) {
          d0 = e0;
          d1 = e1;
        }
      }
    }
    dir = d1 <= d0 ? 1 : -1;
  }
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, p, &rec) != 0) return 1;
  rec->loop_dir = dir;
  JkTtTouch(rec);
  return 0;
}

}  // namespace

int JkPEdgGetPrv(JsApplTopTable* tt, int pe, int loop, int* prev) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetPrv");
  if (!prev) return JK_PEDG_NO_PREV;
  *prev = -1;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || lp->mod == JK_TT_DELETED) return 1;
  if (JkTtCount(lp->list_uvcv) == 0) return JK_PEDG_NO_PREV;
  JsPreEdge* rec = nullptr;
  if (JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0 || rec->mod == JK_TT_DELETED) return 1;
  for (int i = 0; i < lp->list_uvcv->count; ++i) {
    JsPreEdge* p = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &p) != 0) return 1;
    if (p->mod != JK_TT_DELETED && p->next == pe) {
      *prev = i;
      return 0;
    }
  }
  return JK_PEDG_NO_PREV;
}

int GetPeLpDirEnd(JsApplTopTable* tt, const JsPreEdge* pe, int end, int* vtx, int* crvEnd) {
  if (!tt || !pe || !vtx) return TopoErrLog(TOPO_ERR_BAD_ARG, "GetPeLpDirEnd");
  JsEdge* e = nullptr;
  const int st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e);
  if (st != 0) return st;
  const int cEnd = pe->loop_dir == 1 ? end : 1 - end;
  const int eEnd = pe->edge_dir == 1 ? cEnd : 1 - cEnd;
  *vtx = e->vertices[eEnd == 0 ? 0 : 1];
  if (crvEnd) *crvEnd = cEnd;
  return 0;
}

int JkFaceGetLoopNum(JsApplTopTable* tt, int loop, int* count) {
  const char* op = "JkFaceGetLoopNum";
  try {
    if (!tt || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    std::vector<int> order;
    if (int st = edit_detail::LoopTreeOrder(tt->tbl_loop, loop, true, op, &order)) return st;
    *count += static_cast<int>(order.size());
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int JkLoopDelOne(JsApplTopTable* tt, int loop) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopDelOne");
  JsLoop* lp = nullptr;
  int st = JkTtGetPtr(tt->tbl_loop, loop, &lp);
  if (st != 0) return st;
  if (lp->mod == JK_TT_DELETED) return 0;
  const int after = lp->lp_nxt;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc) == 0 && fc) {
    if (fc->lp_indx == loop) {
      fc->lp_indx = after;
      JkFaceMarkMod(fc, 0);
    } else if (fc->lp_indx >= 0) {
      ttwalk::Marks marks(JkTtCount(tt->tbl_loop));
      bool stopped = false;
      st = ttwalk::TreeWalk<ttwalk::LoopLinks>(
          tt->tbl_loop, fc->lp_indx, &marks,
          [&](int, JsLoop* x) {
            int* link = x->lp_in == loop ? &x->lp_in : x->lp_nxt == loop ? &x->lp_nxt : nullptr;
            if (!link) return ttwalk::Visit::kGo;
            *link = after;
            JkTtTouch(x);
            return ttwalk::Visit::kStop;
          },
          &stopped, 0);
      if (st != 0) return st;
    }
  }
  if ((st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) != 0) return st;
  lp->lp_nxt = -1;
  return JkLoopDel(tt, loop);
}

int JkPEdgSetLoopDir(JsApplTopTable* tt, int pe, int loop) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgSetLoopDir");
  return SetLoopDir(tt, pe, loop);
}

int JkLoopRvrsPlan(JsApplTopTable* tt, int loop, JsLoopRvrsPlan* plan) {
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  int n = 0;
  JsXRef2* refs = nullptr;
  int st = JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &n, reinterpret_cast<void**>(&refs));
  if (st != 0) return st;
  try {
    plan->order.assign(static_cast<size_t>(n), -1);
  } catch (...) {
    JkMemFree(&refs);
    throw;
  }
  for (int k = 0; k < n; ++k) plan->order[static_cast<size_t>(k)] = refs[k].b;
  JkMemFree(&refs);
  plan->pes.assign(static_cast<size_t>(n), nullptr);
  for (int k = 0; k < n; ++k)
    if (JkTtGetPtr(lp->list_uvcv, plan->order[static_cast<size_t>(k)], &plan->pes[static_cast<size_t>(k)]) != 0)
      return 1;
  // A closed chain stays closed; an open one ends where it started.
  plan->closed = n > 0 && plan->pes.back()->next == plan->order.front();
  return 0;
}

void JkLoopRvrsApply(const JsLoopRvrsPlan& plan) {
  const size_t n = plan.pes.size();
  for (size_t k = 0; k < n; ++k) {
    JsPreEdge* pe = plan.pes[k];
    pe->loop_dir = -pe->loop_dir;
    pe->next = k > 0 ? plan.order[k - 1] : (plan.closed ? plan.order.back() : -1);
    JkTtTouch(pe);
  }
}

int JkLoopRvrsDir(JsApplTopTable* tt, int loop) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopRvrsDir");
  try {
    JsLoopRvrsPlan plan;
    if (int st = JkLoopRvrsPlan(tt, loop, &plan)) return st;
    JkLoopRvrsApply(plan);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkLoopRvrsDir");
  }
}
