// Edge vertex order healing: the vertices of an edge matched to the ends of
// its curve, for open and closed edges.
#include "repair/HealEdgVtxOrdr.h"

#include <algorithm>
#include <cmath>

#include "core/JkGlobals.h"
#include "edit/EntMk.h"
#include "edit/VtxAdj.h"
#include "edit/VtxInShl.h"
#include "geom/GeomEval.h"
#include "geom/GeomCopy.h"
#include "geom/GeomSegIsect.h"
#include "query/EdgGtShape.h"
#include "query/VtxTol.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

// From this feature version a new vertex is looked up in the edge's shell.
constexpr int kVtxInShellVersion = 1200;

double Dist2(const JsPoint& a, const JsPoint& b) { return JkPt3Dist2PntSqr(&a.x, &b.x); }

// What the healing works with: the edge, its two vertices' points and
// tolerances, the curve's end points.
struct Ends {
  int v[2];
  JsPoint p[2];
  double t[2];
  JsPoint s, e;
};

// A vertex at pt with tolerance tol in V1's shape: looked up or made as the
// feature version asks, a fresh one when the lookup finds avoid (the other
// slot's vertex), the edge added to it.
int MakeAt(JsApplTopTable* tt, int edge, const JsPoint& pt, double tol, int shape, int avoid, int* vtx) {
  *vtx = -1;
  if (JgFtrVersion < kVtxInShellVersion) {
    if (int st = JkVtxMk(tt, &pt, tol, shape, vtx)) return st;
  } else {
    int shell = -1;
    if (int st = JkEdgGtShlIndx(tt, edge, &shell)) return st;
    if (int st = JkVtxMkShl(tt, &pt, tol, shape, shell, nullptr, vtx)) return st;
  }
  if (avoid >= 0 && *vtx == avoid) {
    if (int st = JkVtxMkUnique(tt, &pt, shape, vtx)) return st;
  }
  return JkVtxAddEdg(tt, *vtx, edge);
}

// Writes the chosen vertex into slot k of the edge (fetched afresh: a vertex
// made since may have moved the table's records).
int WriteSlot(JsApplTopTable* tt, int edge, int k, int vtx, int* changed) {
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  e->vertices[k] = vtx;
  JkTtTouch(e);
  *changed = 1;
  return 0;
}

int HealOpen(JsApplTopTable* tt, int edge, const Ends& x, double T, int shape, int* changed) {
  const double d0S = Dist2(x.p[0], x.s), d0E = Dist2(x.p[0], x.e);
  const double d1S = Dist2(x.p[1], x.s), d1E = Dist2(x.p[1], x.e);
  const double t0 = x.t[0] * x.t[0], t1 = x.t[1] * x.t[1];
  const double tol = std::sqrt(T);
  // Each slot keeps its vertex, takes the other one, or gets one made (-1).
  // The other vertex is taken only when it does not stay at its own end, so
  // that an open edge never holds one vertex in both slots.
  const bool keep0 = d0S < t0, keep1 = d1E < t1;
  int chosen[2] = {-1, -1};
  if (keep0) {
    chosen[0] = x.v[0];
  } else if (d1S < t0 && d1E > T && !keep1) {
    chosen[0] = x.v[1];
  }
  if (keep1) {
    chosen[1] = x.v[1];
  } else if (d0E < t1 && d0S > T && !keep0) {
    chosen[1] = x.v[0];
  }
  if (chosen[0] < 0) {
    if (int st = MakeAt(tt, edge, x.s, tol, shape, chosen[1], &chosen[0])) return st;
  }
  if (chosen[1] < 0) {
    if (int st = MakeAt(tt, edge, x.e, tol, shape, chosen[0], &chosen[1])) return st;
  }
  if (chosen[0] == x.v[0] && chosen[1] == x.v[1]) return 0;
  for (int k = 0; k < 2; ++k) {
    const int old = x.v[k];
    if (old != chosen[0] && old != chosen[1] && !(k == 1 && old == x.v[0])) {
      if (int st = JkVtxDrefEdg(tt, old, edge, 1)) return st;
    }
    if (old != chosen[k]) {
      if (int st = WriteSlot(tt, edge, k, chosen[k], changed)) return st;
    }
  }
  return 0;
}

int HealClosed(JsApplTopTable* tt, int edge, const Ends& x, double T, int shape, int* changed) {
  const double d0S = Dist2(x.p[0], x.s), d0E = Dist2(x.p[0], x.e);
  const double d1S = Dist2(x.p[1], x.s), d1E = Dist2(x.p[1], x.e);
  const bool fit0 = x.v[0] >= 0 && d0S < T && d0E < T;
  const bool fit1 = x.v[1] >= 0 && d1S < T && d1E < T;
  int chosen = -1;
  if (fit0 && (!fit1 || d0S * d0S + d0E * d0E < d1S * d1S + d1E * d1E)) {
    chosen = x.v[0];
  } else if (fit1) {
    chosen = x.v[1];
  } else {
    const JsPoint mid{0.5 * (x.s.x + x.e.x), 0.5 * (x.s.y + x.e.y), 0.5 * (x.s.z + x.e.z)};
    if (int st = MakeAt(tt, edge, mid, std::sqrt(T), shape, -1, &chosen)) return st;
  }
  if (x.v[0] == chosen && x.v[1] == chosen) return 0;
  for (int k = 0; k < 2; ++k) {
    if (x.v[k] == chosen) continue;
    // The other slot may hold the same dropped vertex: dereference it once.
    if (!(k == 1 && x.v[0] == x.v[1])) {
      if (int st = JkVtxDrefEdg(tt, x.v[k], edge, 1)) return st;
    }
    if (int st = WriteSlot(tt, edge, k, chosen, changed)) return st;
  }
  return 0;
}

}  // namespace

int HealEdgVtxOrdr(double tol, JsApplTopTable* tt, int edge, int* changed) {
  const char* op = "HealEdgVtxOrdr";
  if (changed) *changed = 0;
  if (!tt || !changed) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsNurbCurv* crv = nullptr;
  try {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    if (e->mod == JK_TT_DELETED || e->type == JK_EDG_DEGEN) return 0;
    Ends x{};
    const double interval[2] = {e->interval[0], e->interval[1]};
    for (int k = 0; k < 2; ++k) {
      x.v[k] = e->vertices[k];
      JsVertex* v = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_vrtx, x.v[k], &v)) return st;
      x.p[k] = v->pnt;
    }
    const int shape = [&] {
      JsVertex* v = nullptr;
      return JkTtGetPtr(tt->tbl_vrtx, x.v[1], &v) == 0 ? v->shape_indx : -1;
    }();
    for (int k = 0; k < 2; ++k) x.t[k] = JkVtxGetTol(tt, x.v[k]);
    const double t = std::min({tol, x.t[0], x.t[1]});
    const double T = t * t;
    if (JkEdgGetCrv(tt, edge, &crv) != 0 || !crv) {
      JkCrvFree(&crv);
      return TopoErrLog(TOPO_ERR_GEOM, "HealEdgVtxOrdr: no edge curve");
    }
    JsEvalCurv ev{};
    int st = JkCrvEvalGeom(crv, interval[0], 0, 1, &ev);
    if (st == 0) {
      x.s = ev.pnt;
      st = JkCrvEvalGeom(crv, interval[1], 0, 0, &ev);
    }
    JkCrvFree(&crv);
    if (st != 0) return st;
    x.e = ev.pnt;
    // A vertex's end test takes its own tolerance, never more than tol.
    for (double& vt : x.t) vt = std::min(vt, tol);
    if (Dist2(x.s, x.e) >= T) return HealOpen(tt, edge, x, T, shape, changed);
    return HealClosed(tt, edge, x, T, shape, changed);
  } catch (...) {
    JkCrvFree(&crv);
    return TopoErrCaught(op);
  }
}
