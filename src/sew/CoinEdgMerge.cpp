// Coincident open edges found, paired and merged; the shells they join
// merged; loop trees moved to another shell.
#include "sew/CoinEdgMerge.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "edit/EdgMerge.h"
#include "geom/GeomRecog.h"
#include "handles/JkTopoHndl.h"
#include "sew/ShlMerge.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

JsCoinEdgOps JgCoinEdgOps = {nullptr, nullptr};

namespace {

constexpr int kSearchFrom = 1230;  // feature version from which UN_MODIFIED edges do not search

// The escape poll of the search and the merge loop.
bool Escaped() {
  if (++JgEscNumChk > JgEscMaxChk && JkEscCheck() != 0) return true;
  return JgEscapeDisable == 0 && JgEscapeFlag != 0;
}

// Closes the escape scope on every way out.
class EscScope {
 public:
  EscScope() { JkEscStart(10); }
  ~EscScope() { JkEscEnd(); }
  EscScope(const EscScope&) = delete;
  EscScope& operator=(const EscScope&) = delete;
};

using CrvPtr = JcTtCrvPtr;
struct SrfDel {
  void operator()(JsNurbSurf* s) const { JkSrfFree(s); }
};
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfDel>;

JsEdge* EdgeAt(JsApplTopTable* tt, int e) {
  JsEdge* rec = nullptr;
  if (!tt || e < 0 || JkTtGetPtr(tt->tbl_edge, e, &rec) != 0) return nullptr;
  return rec;
}

bool IsOpen(const JsEdge* e) {
  return e->mod != JK_TT_DELETED && e->type != JK_EDG_DEGEN && JkTtCount(e->list_img) < 2;
}

// The open-edge set is keyed by edge index; an absent key is no error.
bool InSet(JsListObj* set, int e) {
  void* v = nullptr;
  return set && set->kind == 0 && e >= 0 && JkListGetPtr(set, e, &v) == 0;
}

// The side of the surface's parameter box {umin, umax, vmin, vmax} the uv
// curve lies on: 0 lowest u, 1 highest u, 2 lowest v, 3 highest v; -1 none.
int UvSide(const JsNurbCurv* c, const double box[4]) {
  if (!c || c->ncp <= 0 || !c->cps || c->stride < 2) return -1;
  const double tu = 1e-9 * std::max(1.0, box[1] - box[0]);
  const double tv = 1e-9 * std::max(1.0, box[3] - box[2]);
  bool on[4] = {true, true, true, true};
  for (int i = 0; i < c->ncp; ++i) {
    const double* p = c->cps + static_cast<ptrdiff_t>(i) * c->stride;
    const double w = c->rational ? p[c->stride - 1] : 1.0;
    if (w == 0.0) return -1;
    const double u = p[0] / w;
    const double v = p[1] / w;
    on[0] = on[0] && std::fabs(u - box[0]) <= tu;
    on[1] = on[1] && std::fabs(u - box[1]) <= tu;
    on[2] = on[2] && std::fabs(v - box[2]) <= tv;
    on[3] = on[3] && std::fabs(v - box[3]) <= tv;
  }
  for (int s = 0; s < 4; ++s)
    if (on[s]) return s;
  return -1;
}

// The pre-edge curve of the edge's first pre-image.
int FirstPEdgCrv(JsApplTopTable* tt, const JsEdge* e, CrvPtr* out) {
  JsXRef2* img = nullptr;
  if (JkTtGetPtr(e->list_img, 0, &img) != 0) return 1;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, img->a, &lp) != 0) return 1;
  JsPreEdge* pe = nullptr;
  if (JkTtGetPtr(lp->list_uvcv, img->b, &pe) != 0) return 1;
  JsNurbCurv* c = nullptr;
  if (JkTopoGetGeom(tt, JK_TTG_PEDGE_CRV, pe, reinterpret_cast<void**>(&c)) != 0) return 1;
  out->reset(c);
  return 0;
}

// The first face of an edge, {-1, -1} for none.
int FirstFace(JsApplTopTable* tt, int e, JsXRef2* face) {
  JsXRef2* arr = nullptr;
  int n = 0;
  *face = JsXRef2{-1, -1};
  const int st = JkEdgGetFaces2(tt, e, &arr, &n);
  if (st != 0) return st;
  if (n > 0) *face = arr[0];
  JkMemFree(&arr);
  return 0;
}

// Two coincident edges of one face (a seam of a closed surface) stay a pair
// only when their uv curves lie on opposite sides of the parameter box;
// a curve on no side leaves the pair as it is. 1 when the geometry cannot be
// read.
int SeamKeeps(JsApplTopTable* tt, int e, const JsEdge* er, int f, const JsEdge* fr, bool* keep) {
  *keep = true;
  JsXRef2 fe{}, ff{};
  int st = FirstFace(tt, e, &fe);
  if (st == 0) st = FirstFace(tt, f, &ff);
  if (st != 0) return st;
  if (fe.a < 0 || ff.a < 0 || fe.a != ff.a || fe.b != ff.b) return 0;
  CrvPtr ce, cf;
  if (FirstPEdgCrv(tt, er, &ce) != 0 || FirstPEdgCrv(tt, fr, &cf) != 0) return 1;
  JsNurbSurf* s = nullptr;
  if (JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &fe, nullptr, reinterpret_cast<void**>(&s)) != 0) return 1;
  SrfPtr srf(s);
  const JsKnotVec& uk = srf->uk;
  const JsKnotVec& vk = srf->vk;
  const int nu = uk.nknots - uk.degree - 1;
  const int nv = vk.nknots - vk.degree - 1;
  if (nu <= 0 || nv <= 0 || !uk.knots || !vk.knots) return 1;
  const double box[4] = {uk.knots[uk.degree], uk.knots[nu], vk.knots[vk.degree], vk.knots[nv]};
  const int se = UvSide(ce.get(), box);
  const int sf = UvSide(cf.get(), box);
  if (se < 0 || sf < 0) return 0;
  *keep = (se ^ 1) == sf;
  return 0;
}

}  // namespace

int JkCoinEdgFindMate(JsApplTopTable* tt, int edge, double tol, int opt, JsListObj* openSet, int* mate,
                      double* maxDev) {
  if (!tt || !mate || !maxDev) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkCoinEdgFindMate");
  try {
    *mate = -1;
    double local = 0.0;
    JsEdge* er = EdgeAt(tt, edge);
    if (!er) return 1;
    const int p = er->vertices[0];
    const int q = er->vertices[1];
    JsVertex* v = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, p, &v) != 0) return 1;
    if (v->mod == JK_TT_DELETED) return 1;
    CrvPtr ce;
    const int nEdg = JkTtCount(v->edges);
    for (int i = 0; i < nEdg; ++i) {
      int32_t* fi = nullptr;
      if (JkTtGetPtr(v->edges, i, &fi) != 0) return 1;
      const int f = *fi;
      if (f == edge) continue;
      JsEdge* fr = EdgeAt(tt, f);
      if (!fr) return 1;
      const bool ends = (fr->vertices[0] == p && fr->vertices[1] == q) || (fr->vertices[0] == q && fr->vertices[1] == p);
      if (!ends || !InSet(openSet, f)) continue;
      if (!ce) {
        JsNurbCurv* c = nullptr;
        if (JkTopoGetGeom(tt, JK_TTG_EDGE_CRV, er, reinterpret_cast<void**>(&c)) != 0) return 1;
        ce.reset(c);
      }
      JsNurbCurv* c = nullptr;
      if (JkTopoGetGeom(tt, JK_TTG_EDGE_CRV, fr, reinterpret_cast<void**>(&c)) != 0) return 1;
      CrvPtr cf(c);
      int same = 0;
      double dev = 0.0;
      const int st = JkCrvSame(ce.get(), er->interval, cf.get(), fr->interval, 2, tol, opt, &same, &dev);
      if (st != 0) return st;
      if (!same) {
        local = std::max(local, dev);
      } else {
        bool keep = true;
        const int sst = SeamKeeps(tt, edge, er, f, fr, &keep);
        if (sst != 0) return sst;
        if (keep) {
          if (*mate >= 0) {
            *mate = -1;
            return 0;
          }
          *mate = f;
        }
      }
      cf.reset();
      if (Escaped()) return 1;
    }
    if (*mate < 0 && local > *maxDev) *maxDev = local;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkCoinEdgFindMate");
  }
}

int JkCoinEdgMerge(JsApplTopTable* tt, JsListObj* candidates, double tol, int opt, int exactMode,
                   JsListObj** shellPairs, int* unmatched, double* maxDev) {
  if (!tt || !shellPairs || !unmatched || !maxDev) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkCoinEdgMerge");
  // The outputs are cleared even for a table without edges, so that a
  // caller never reads what an earlier run left there.
  *shellPairs = nullptr;
  *unmatched = 0;
  *maxDev = 0.0;
  if (!tt->tbl_edge) return 0;
  try {
    EscScope esc;
    std::vector<int> cand;
    if (candidates) {
      for (int i = 0; i < JkTtCount(candidates); ++i) {
        int32_t* e = nullptr;
        if (JkTtGetPtr(candidates, i, &e) != 0) return 1;
        cand.push_back(*e);
      }
    } else {
      for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) cand.push_back(e);
    }
    if (cand.size() < 2) return 0;

    const int nEdges = JkTtCount(tt->tbl_edge);
    // The open-edge set: an entry keyed by each open candidate.
    JsListObj* openSet = nullptr;
    if (JkListMk(0, static_cast<int>(sizeof(int32_t)), nEdges, 16, 0, &openSet) != 0) return 1;
    struct ListDel {
      JsListObj** l;
      ~ListDel() { JkListDel(l); }
    } delOpen{&openSet};
    for (const int e : cand) {
      JsEdge* er = EdgeAt(tt, e);
      if (!er) return 1;
      if (IsOpen(er)) {
        const int32_t key = e;
        if (JkListSet(openSet, e, &key) != 0) return 1;
      }
    }

    // The pair table: pairs[m] = {e, m} when e chose m, {-1, -1} excluded,
    // kUnset not dealt with. inPair marks both edges of a pair, so that an
    // edge that chose its partner is never chosen again.
    constexpr int kUnset = -2;
    std::vector<JsXRef2> pairs(static_cast<size_t>(nEdges), JsXRef2{kUnset, kUnset});
    std::vector<char> inPair(static_cast<size_t>(nEdges), 0);
    for (const int e : cand) {
      if (e < 0 || e >= nEdges) return 1;
      JsEdge* er = EdgeAt(tt, e);
      if (!er) return 1;
      if (!IsOpen(er)) continue;
      if (JgFtrVersion >= kSearchFrom && er->mod == JK_TT_UN_MODIFIED) continue;
      if (pairs[static_cast<size_t>(e)].a != kUnset || inPair[static_cast<size_t>(e)]) continue;
      int m = -1;
      const int st = JkCoinEdgFindMate(tt, e, tol, opt, openSet, &m, maxDev);
      if (st != 0) return st;
      if (m < 0) {
        ++*unmatched;
      } else if (pairs[static_cast<size_t>(m)].a != kUnset || inPair[static_cast<size_t>(m)]) {
        // m is in a pair already: the earlier pair keeps it and e is left
        // out, counted for both sides of the pair it could not make.
        pairs[static_cast<size_t>(e)] = JsXRef2{-1, -1};
        *unmatched += 2;
      } else {
        pairs[static_cast<size_t>(m)] = JsXRef2{e, m};
        inPair[static_cast<size_t>(e)] = 1;
        inPair[static_cast<size_t>(m)] = 1;
      }
    }

    std::vector<JsXRef2> merge;
    for (const JsXRef2& p : pairs)
      if (p.a >= 0 && p.b >= 0) merge.push_back(p);
    if (merge.empty()) return 0;
    if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 4, 4, 0, shellPairs) != 0) return 1;
    for (const JsXRef2& p : merge) {
      int st = JkEdgMerge(tol, tt, p.a, p.b);
      if (st != 0) return st;
      if (!JgCoinEdgOps.setEdgExact) return TopoErrLog(TOPO_ERR_NO_HOOK, "JkCoinEdgMerge: SewSetEdgExact");
      if ((st = JgCoinEdgOps.setEdgExact(tt, p.a, exactMode)) != 0) return st;
      JsEdge* kept = EdgeAt(tt, p.a);
      if (!kept) return 1;
      if (JkTtCount(kept->list_img) > 1) {
        JsXRef2* i0 = nullptr;
        JsXRef2* i1 = nullptr;
        JsLoop* l0 = nullptr;
        JsLoop* l1 = nullptr;
        if (JkTtGetPtr(kept->list_img, 0, &i0) != 0 || JkTtGetPtr(kept->list_img, 1, &i1) != 0 ||
            JkTtGetPtr(tt->tbl_loop, i0->a, &l0) != 0 || JkTtGetPtr(tt->tbl_loop, i1->a, &l1) != 0)
          return 1;
        if (l0->face_indx.a != l1->face_indx.a) {
          const JsXRef2 sp{l0->face_indx.a, l1->face_indx.a};
          if (JkListSet(*shellPairs, JkTtCount(*shellPairs), &sp) != 0) return 1;
        }
      }
      if (Escaped()) return 1;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkCoinEdgMerge");
  }
}

int ShellMerge(JsApplTopTable* tt, JsListObj* shellPairs) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShellMerge");
  try {
    JsListObj* shells = nullptr;
    int st = JkShlMerge(tt, shellPairs, 1, &shells);
    for (int i = 0; st == 0 && i < JkTtCount(shells); ++i) {
      int32_t* s = nullptr;
      JsShell* shl = nullptr;
      if ((st = JkTtGetPtr(shells, i, &s)) != 0) break;
      if ((st = JkTtGetPtr(tt->tbl_shell, *s, &shl)) != 0) break;
      if (!JgCoinEdgOps.alignFaces) {
        st = TopoErrLog(TOPO_ERR_NO_HOOK, "ShellMerge: ShellMrgAlignFaces");
        break;
      }
      st = JgCoinEdgOps.alignFaces(tt, *s, JkTtCount(shl->list_face));
    }
    JkListDel(&shells);
    return st;
  } catch (...) {
    return TopoErrCaught("ShellMerge");
  }
}

int JkLoopTreeSetFace(JsApplTopTable* tt, int loop, int newShell, int faceOffset) {
  if (!tt || loop < 0) return 1;
  try {
    // An explicit stack, so that a deep tree cannot overflow the call stack;
    // each loop is moved once.
    std::vector<char> seen(static_cast<size_t>(JkTtCount(tt->tbl_loop)), 0);
    std::vector<int> todo{loop};
    while (!todo.empty()) {
      const int l = todo.back();
      todo.pop_back();
      JsLoop* lp = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, l, &lp) != 0) return 1;
      // A loop met twice is a cyclic tree: moved once, then refused.
      if (seen[static_cast<size_t>(l)]) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkLoopTreeSetFace");
      seen[static_cast<size_t>(l)] = 1;
      lp->face_indx.a = newShell;
      lp->face_indx.b += faceOffset;
      if (lp->mod != JK_TT_DELETED) lp->mod = JK_TT_MODIFIED;
      if (lp->lp_in >= 0) todo.push_back(lp->lp_in);
      if (lp->lp_nxt >= 0) todo.push_back(lp->lp_nxt);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkLoopTreeSetFace");
  }
}

int LpTreeShiftFace(JsApplTopTable* tt, int loop, int shell, int faceOffset) {
  return JkLoopTreeSetFace(tt, loop, shell, faceOffset);
}
