// The edge step of the table check. For each live edge: left-over
// application data (204); with pre-images: the stored gap against the one
// computed now (217), a double use in one loop of an edge not marked as a
// seam (215), the orientation of the two faces at a manifold edge (210) and
// each pre-edge's edge_dir (703); then the length (725, 209), the control
// points of a degenerate curve (218), the curve's validity (10 to 16) and
// the seam flag (219).
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "core/JkList.h"
#include "edit/CrvChkNrb.h"
#include "edit/EdgRepair.h"
#include "edit/ChkQuery.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EdgTol.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "query/LoopFaceGeom.h"
#include "repair/LoopFcDir.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"
#include "table/check/PuErr.h"
#include "ttcheck/TtChkGeom.h"
#include "ttcheck/TtChkVtxEdg.h"

using namespace ttchk;

namespace {

// The work arrays, sized once by the largest pre-image count: each entry's
// {loop, position}, its state, and its uv curve on its surface (kind 3, both
// copies owned while the edge is checked).
struct Work {
  std::vector<JsXRef2> img;
  std::vector<int> mod;
  std::vector<JsGeomEnt> ent;
  explicit Work(int n) : img(n), mod(n), ent(n) { Clear(); }
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;
  ~Work() { Clear(); }
  void Clear() {
    for (JsGeomEnt& e : ent) {
      JkCrvFree(&e.crv);
      JkSrfFree(&e.srf);
      e = {};
      e.kind = JK_ENT_UVCURVE;
      e.id = e.id2 = -1;
    }
  }
};

// What the edge check reads of the edge record, copied (the record may move
// while geometry is loaded).
struct EdgeView {
  int index = -1;
  int type = JK_EDG_UNKNOWN;
  int vertices[2] = {-1, -1};
  double interval[2] = {0.0, 0.0};
  int n = 0;
};

bool Live(int mod) { return mod != JK_TT_DELETED; }

// Sub-step 3: the pre-images' states and curves; false when any of them
// cannot be had (the pre-edge data is then unusable).
bool ReadImages(JsApplTopTable* tt, const EdgeView& ev, Work* w) {
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, ev.index, &e) != 0) return false;
  bool ok = true;
  for (int j = 0; j < ev.n; ++j) {
    if (JkListGet(e->list_img, j, &w->img[j]) != 0) return false;
  }
  for (int j = 0; j < ev.n; ++j) {
    const JsXRef2 r = w->img[j];
    if (JkPEdgGetModAt(tt, r.a, r.b, &w->mod[j]) != 0) {
      w->mod[j] = JK_TT_DELETED;
      ok = false;
      continue;
    }
    if (!Live(w->mod[j])) continue;
    JsGeomEnt& g = w->ent[j];
    if (JkPEdgGetCrv2d(tt, r.b, r.a, &g.crv) != 0 || LoopGetSrf(tt, r.a, &g.srf) != 0 || !g.crv || !g.srf) ok = false;
    g.id = r.b;
    g.id2 = r.a;
  }
  return ok;
}

// Sub-step 4: the stored gap against the one computed now.
void CheckGap(JsApplTopTable* tt, int edge) {
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || !JkTtTolIsSet(JkEdgGetTol2(e))) return;
  const double fresh = JkEdgGetFreshGap(tt, edge), stored = JkEdgGetGap(tt, edge);
  if ((fresh > JgChkTolCvSame || stored > JgChkTolCvSame) && std::fabs(fresh - stored) > TolPointExactMin())
    PuErrSet(1, 217, tt, edge, fresh, stored);
}

// Sub-step 5: the first two live pre-images in one loop of an edge that is
// neither a seam nor degenerate (215 unless it is a spur). True when such a
// pair was found: the pre-edge data is then not used further.
bool CheckSeamUse(JsApplTopTable* tt, const EdgeView& ev, const Work& w) {
  if (ev.type == JK_EDG_SEAM || ev.type == JK_EDG_DEGEN) return false;
  for (int j = 0; j < ev.n; ++j) {
    if (!Live(w.mod[j])) continue;
    for (int k = j + 1; k < ev.n; ++k) {
      if (!Live(w.mod[k]) || w.img[k].a != w.img[j].a) continue;
      JsEdge* e = nullptr;
      int answer = JK_SEAM_NONE;
      if (JkTtGetPtr(tt->tbl_edge, ev.index, &e) == 0) JkEdgCkSeamSpur(tt, e, 0, &answer);
      if (answer != JK_SEAM_SPUR) PuErrSet(1, 215, tt, ev.index, w.img[j].b, w.img[j].a, w.img[k].b, w.img[k].a);
      return true;
    }
  }
  return false;
}

// The face position of a loop (-1 when it cannot be read).
int FacePos(JsApplTopTable* tt, int loop) {
  JsLoop* lp = nullptr;
  return JkTtGetPtr(tt->tbl_loop, loop, &lp) == 0 ? lp->face_indx.b : -1;
}

// Sub-step 6: the orientation of the two faces of a manifold edge. The six
// signs (face direction, loop_dir, edge_dir of each side) multiply to -1
// when the faces agree; otherwise 210 with the middle point and oriented
// normal of the second side, then of the first.
void CheckOrientation(JsApplTopTable* tt, const EdgeView& ev, const Work& w) {
  if (!Live(w.mod[0]) || !Live(w.mod[1])) return;
  int fcDir[2] = {0, 0};
  int sign = 1;
  for (int j = 0; j < 2; ++j) {
    const JsXRef2 r = w.img[j];
    int lpDir = 0, edgDir = 0;
    if (LoopGetFcDir(tt, r.a, &fcDir[j]) != 0 || JkPEdgGetLpDir(tt, r.b, r.a, &lpDir) != 0 ||
        JkPEdgGetEdgDir(tt, r.b, r.a, &edgDir) != 0)
      return;
    // A direction other than 1 or -1 (a damaged table) counts as 0: the
    // faces then disagree, and no product of such values can overflow.
    auto unit = [](int v) { return v == 1 || v == -1 ? v : 0; };
    sign *= unit(fcDir[j]) * unit(lpDir) * unit(edgDir);
  }
  if (sign == -1) return;
  JsPoint pnt[2]{}, nrm[2]{};
  bool ok = true;
  for (int j = 0; j < 2 && ok; ++j) {
    const JsNurbCurv* uv = w.ent[j].crv;
    JsPoint tan{};
    ok = UvFrame(uv, w.ent[j].srf, 0.5 * (uv->kv.t0 + uv->kv.t1), &pnt[j], &tan, &nrm[j]);
    if (fcDir[j] != 1) nrm[j] = {-nrm[j].x, -nrm[j].y, -nrm[j].z};
  }
  const int f0 = FacePos(tt, w.img[0].a), f1 = FacePos(tt, w.img[1].a);
  if (!ok) {
    PuErrSet(2, 210, tt, ev.index, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, f0, f1);
    return;
  }
  PuErrSet(2, 210, tt, ev.index, 1, pnt[1].x, pnt[1].y, pnt[1].z, nrm[1].x, nrm[1].y, nrm[1].z, pnt[0].x, pnt[0].y,
           pnt[0].z, nrm[0].x, nrm[0].y, nrm[0].z, f0, f1);
}

// The sign edge_dir should have for one pre-image; 0 when it cannot be told.
int ExpectedEdgeDir(JsApplTopTable* tt, const EdgeView& ev, const JsGeomEnt& g) {
  const JsNurbCurv* uv = g.crv;
  if (ev.vertices[0] == ev.vertices[1]) {
    // A closed edge: compare the tangents at the middles.
    JsPoint p{}, t{}, n{};
    double ep[3] = {0, 0, 0}, ed[3] = {0, 0, 0};
    if (!UvFrame(uv, g.srf, 0.5 * (uv->kv.t0 + uv->kv.t1), &p, &t, &n)) return 0;
    if (JkEdgEval(tt, ev.index, 0.5 * (ev.interval[0] + ev.interval[1]), 1, ep, ed, nullptr) != 0) return 0;
    return t.x * ed[0] + t.y * ed[1] + t.z * ed[2] > 0.0 ? 1 : -1;
  }
  JsPoint s{};
  JsVertex* v0 = nullptr;
  JsVertex* v1 = nullptr;
  if (!UvPoint(uv, g.srf, uv->kv.t0, &s)) return 0;
  if (JkTtGetPtr(tt->tbl_vrtx, ev.vertices[0], &v0) != 0 || JkTtGetPtr(tt->tbl_vrtx, ev.vertices[1], &v1) != 0)
    return 0;
  return Dist(s, v1->pnt) < Dist(s, v0->pnt) ? -1 : 1;
}

// Sub-step 7: each live pre-edge's edge_dir; a sign that differs from the
// expected one is an error (703) only when the curves' orientations, compared
// without tolerance, confirm it.
void CheckEdgeDirs(JsApplTopTable* tt, const EdgeView& ev, const Work& w) {
  if (ev.type == JK_EDG_DEGEN) return;
  for (int j = 0; j < ev.n; ++j) {
    if (!Live(w.mod[j]) || !w.ent[j].crv || !w.ent[j].srf) continue;
    const JsXRef2 r = w.img[j];
    int dir = 0;
    if (JkPEdgGetEdgDir(tt, r.b, r.a, &dir) != 0) continue;
    const int want = ExpectedEdgeDir(tt, ev, w.ent[j]);
    if (want == 0 || dir == want) continue;
    CrvCopy crv;
    int same = 0;
    if (JkEdgGetCrv(tt, ev.index, &crv.p) != 0 || !crv.p) continue;
    if (JkCrvOrientSameNoTol(w.ent[j].crv, w.ent[j].srf, crv.p, &same) != 0) continue;
    if ((same && dir == -1) || (!same && dir == 1)) PuErrSet(2, 703, tt, ev.index, r.a, r.b);
  }
}

// Sub-step 10: every control point of a degenerate curve on the first,
// within JgTolPoint (weights divided out).
bool Collapsed(const JsNurbCurv* crv) {
  const int rat = crv->rational ? 1 : 0, dim = crv->stride - rat;
  const double* c0 = crv->cps;
  const double w0 = rat ? c0[crv->stride - 1] : 1.0;
  for (int i = 1; i < crv->ncp; ++i) {
    const double* c = crv->cps + static_cast<size_t>(i) * crv->stride;
    const double w = rat ? c[crv->stride - 1] : 1.0;
    double d2 = 0.0;
    for (int k = 0; k < dim; ++k) d2 += (c[k] / w - c0[k] / w0) * (c[k] / w - c0[k] / w0);
    if (std::sqrt(d2) > JgTolPoint) return false;
  }
  return true;
}

// Sub-step 11: the curve validity test's findings as records of kind 6.
void CheckValidity(JsApplTopTable* tt, int edge, const JsNurbCurv* crv, bool isShort) {
  int code = 0, v1 = 0, v2 = 0;
  const double tol = JgTolPoint;
  if (JkCrvChkNrb(crv, &tol, 0, &code, &v1, &v2) != 0) return;
  if (code >= 10 && code <= 13) {
    PuErrSet(3, code, tt, JK_TT_EDGE, edge);
  } else if (code == 14 || code == 15) {
    PuErrSet(4, code, tt, JK_TT_EDGE, edge, v1, v2);
  } else if (code == 16 && !isShort) {
    PuErrSet(1, 16, tt, JK_TT_EDGE, edge, v1);
  }
}

void CheckEdge(JsApplTopTable* tt, int edge, Work* w) {
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || e->mod == JK_TT_DELETED) return;
  if (e->app.data || e->app.kind > 0) PuErrSet(1, 204, tt, edge);
  EdgeView ev;
  ev.index = edge;
  ev.type = e->type;
  ev.vertices[0] = e->vertices[0];
  ev.vertices[1] = e->vertices[1];
  ev.interval[0] = e->interval[0];
  ev.interval[1] = e->interval[1];
  ev.n = std::min(JkTtCount(e->list_img), static_cast<int>(w->img.size()));
  CrvCopy crv;
  if (e->geom_idx >= 0 && JkEdgGetCrv(tt, edge, &crv.p) != 0) JkCrvFree(&crv.p);
  const bool degen = ev.type == JK_EDG_DEGEN;
  if (ev.n > 0) {
    w->Clear();
    bool usable = ReadImages(tt, ev, w);
    CheckGap(tt, edge);
    if (usable && CheckSeamUse(tt, ev, *w)) usable = false;
    if (usable && crv.p && !degen && ev.n == 2) CheckOrientation(tt, ev, *w);
    if (usable && crv.p) CheckEdgeDirs(tt, ev, *w);
    w->Clear();
  }
  bool isShort = false;
  if (crv.p && !degen) {
    double len = 0.0;
    if (JkCrvArcLen(crv.p, crv.p->kv.t0, crv.p->kv.t1, &len) != 0) {
      PuErrSet(2, 725, tt, edge);
    } else if (JgChkTolCvMin > len) {
      PuErrSet(1, 209, tt, edge, len, JgChkTolCvMin);
      isShort = true;
    }
  }
  if (crv.p && degen && !Collapsed(crv.p)) PuErrSet(1, 218, tt, edge);
  if (crv.p && !degen) CheckValidity(tt, edge, crv.p, isShort);
  JkCrvFree(&crv.p);
  if (ev.type == JK_EDG_SEAM) {
    int answer = JK_SEAM_NONE;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) == 0) JkEdgCkSeamSpur(tt, e, 1, &answer);
    if (answer != JK_SEAM_SEAM) PuErrSet(2, 219, tt, edge);
  }
}

}  // namespace

int JkTopTabChkEdgs(JsApplTopTable* tt) {
  try {
    if (!tt || JkTtCount(tt->tbl_edge) == 0) return 0;
    int most = 0;
    if (JkEdgMaxImgCnt(tt, &most) != 0) {
      PuErrSet(3, 203, tt);
      return 1;
    }
    std::unique_ptr<Work> work;
    try {
      work = std::make_unique<Work>(most);
    } catch (const std::bad_alloc&) {
      PuErrSet(3, 203, tt);
      return 1;
    }
    const int n = JkTtCount(tt->tbl_edge);
    for (int edge = 0; edge < n; ++edge) CheckEdge(tt, edge, work.get());
    return 0;
  } catch (...) {
    return TopoErrCaught("JkTopTabChkEdgs");
  }
}
