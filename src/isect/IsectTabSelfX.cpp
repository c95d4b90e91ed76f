// The mutual and self crossings of a face's cut pre-images: the records on
// both pre-images, the boundary-vertex duplicate test, the reduction of
// stretches that match at one end and the older derived boundary records.
#include "isect/IsectTabSelfX.h"

#include <cmath>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/JkException.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsectTab.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "isect/CutCrvRefine.h"
#include "isect/IsectSwap.h"
#include "isect/PreImgIsectInt.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"
#include "table/TtUtil.h"

using preimgx::ExtendedCrossing;
using preimgx::Near;

namespace {

constexpr const char* kFile = "src/isect_tab/IsectTabSelfX";
constexpr double kEps = 1e-9;

[[noreturn]] void Fail(int line) { throw JK::JkException(kFile, line); }

// The refinement records of the entities; their curves are the pre-images'
// own and stay.
void GeomEntAuxPurge(JsGeomEnt* ents, int count) {
  for (int i = 0; i < count; ++i)
    if (ents[i].ref) JkRefineGeomPurge(&ents[i]);
}

// The entity array of the call, its refinements released with it.
struct Entities {
  JsGeomEnt* ents = nullptr;
  int n = 0;
  ~Entities() {
    if (!ents) return;
    GeomEntAuxPurge(ents, n);
    JkMemFree(&ents);
  }
};

using preimgx::FaceGeom;

// The results of one face, purged with it.
struct Results {
  std::vector<JsGenIsect> all;
  ~Results() {
    for (JsGenIsect& r : all) JkGenIsectPurge(&r);
  }
};

bool AtEnd(double x, const JsNurbCurv* c) { return std::fabs(x - c->kv.t0) < kEps || std::fabs(x - c->kv.t1) < kEps; }

void TolAt(const JsTol2* tol2, const JsPoint& p, double* du, double* dv, int line) {
  preimgx::TolAt(kFile, tol2, p, du, dv, line);
}

// Appends v to the int list, making it first when missing.
int AppendIndex(JsListObj** list, int32_t v) {
  if (!*list) {
    if (int st = ttutil::IntListMk(10, 10, list)) return st;
  }
  return JkTtSet(*list, JkTtCount(*list), &v);
}

// Appends rec and its index to the lists of pre-images a and then b.
int AppendRec(JsShapeIsectTable* table, const JsCutUvIsect& rec, int a, int b) {
  const int32_t idx = JkTtCount(table->list_isect);
  if (int st = JkTtSet(table->list_isect, idx, &rec)) return st;
  for (int pre : {a, b}) {
    if (pre < 0) continue;
    JsCutPreImg* pi = nullptr;
    if (int st = JkTtGetPtr(table->list_preimg, pre, &pi)) return st;
    if (int st = AppendIndex(&pi->list_isect, idx)) return st;
  }
  return 0;
}

// Whether the new point record W between pre-images a and b repeats a
// boundary record at the same boundary vertex (or, on a degenerate edge, at
// the same pre-image parameter at a pre-edge end) of the pre-image whose
// partner belongs to a point cut edge. 1 when anything raised inside.
int SelfIsectAtBoundaryRec(JsApplTopTable* tt, JsShapeIsectTable* table, const JsCutUvIsect& W, double tol,
                           bool* skip) {
  *skip = false;
  try {
    JsCutPreImg* pa = nullptr;
    JsCutPreImg* pb = nullptr;
    if (JkTtGetPtr(table->list_preimg, W.preimg_indx, &pa) != 0) Fail(33);
    if (JkTtGetPtr(table->list_preimg, W.xref.b, &pb) != 0) Fail(35);
    JsCutEdge* ea = nullptr;
    JsCutEdge* eb = nullptr;
    if (JkTtGetPtr(table->list_cut_edge, pa->cut_edge_indx, &ea) != 0) Fail(38);
    if (JkTtGetPtr(table->list_cut_edge, pb->cut_edge_indx, &eb) != 0) Fail(40);
    struct Side {
      bool on;
      const JsCutPreImg* pre;
      double par;
    } sides[2] = {{ea->geom.type == JK_ISECT_GEOM_POINT, pb, W.s}, {eb->geom.type == JK_ISECT_GEOM_POINT, pa, W.t}};
    for (const Side& sd : sides) {
      if (!sd.on) continue;
      for (int j = 0; j < JkTtCount(sd.pre->list_isect); ++j) {
        int32_t* idx = nullptr;
        if (JkTtGetPtr(sd.pre->list_isect, j, &idx) != 0) Fail(52);
        JsCutUvIsect* R = nullptr;
        if (JkTtGetPtr(table->list_isect, *idx, &R) != 0) Fail(55);
        if (R->xref.a == -1) continue;
        JsLoop* lp = nullptr;
        JsPreEdge* pe = nullptr;
        JsEdge* e = nullptr;
        if (JkTtGetPtr(tt->tbl_loop, R->xref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, R->xref.b, &pe) != 0 ||
            JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0)
          Fail(55);
        bool dup = false;
        if (e->type == JK_EDG_DEGEN) {
          dup = (std::fabs(R->s - pe->interval[0]) < kEps || std::fabs(R->s - pe->interval[1]) < kEps) &&
                std::fabs(R->t - sd.par) < kEps;
        } else {
          for (int k = 0; k < 2 && !dup; ++k) {
            JsVertex* v = nullptr;
            if (JkTtGetPtr(tt->tbl_vrtx, e->vertices[k], &v) != 0) Fail(55);
            dup = JkPt3Dist2Pnt(&R->pnt, &v->pnt) <= tol && JkPt3Dist2Pnt(&R->pnt, &W.pnt) <= tol;
          }
        }
        if (dup) {
          *skip = true;
          return 0;
        }
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("SelfIsectAtBoundaryRec");
  }
}

// A refined point of entity e at t.
JsPoint RefinedAt(const JsGeomEnt& e, double t, const JsNurbSurf* srf, const JsTol2* tol2, int line) {
  const JsRefineCtx ctx{const_cast<JsNurbSurf*>(srf), tol2->tol};
  JsEvalCurv ev{};
  if (JkCvEvalRefine(&e, t, 0, &ctx, 100000.0, &ev) != 0) Fail(line);
  return ev.pnt;
}

// r becomes the point record at its start (end 0) or its end (end 1).
void ToPoint(JsGenIsect* r, int end, const JsPoint& at) {
  if (r->res.type == JK_IGEOM_CURVE || r->res.type == JK_IGEOM_UVCURVE) JkCrvPurge(&r->res.crv);
  const double t = r->side[0].par[end], s = r->side[1].par[end];
  r->side[0] = JsIsectGeom{};
  r->side[1] = JsIsectGeom{};
  r->side[0].type = r->side[1].type = JK_IGEOM_POINT;
  r->side[0].par[0] = t;
  r->side[1].par[0] = s;
  r->res = JsIsectGeom{};
  r->res.type = JK_IGEOM_POINT;
  r->res.pnt = {at.x, at.y, 0.0};
  r->kind = 0;
}

// A coincident stretch r between two pre-images that matches at one end
// only may become one point: the crossing of the first curve, continued
// straight, with the second when neither end matches; its matched end when
// the other reaches an end of either curve's domain.
void ReduceCoinSelfIsect(JsApplTopTable* tt, JsShapeIsectTable* table, const JsNurbSurf* srf, const JsTol2* tol2,
                         JsGenIsect* r) {
  const JsNurbCurv* c0 = r->ent[0].crv;
  const JsNurbCurv* c1 = r->ent[1].crv;
  JsGeomEnt E[2] = {r->ent[0], r->ent[1]};
  E[0].ref = E[1].ref = nullptr;
  struct RefGuard {
    JsGeomEnt* e;
    ~RefGuard() {
      for (int k = 0; k < 2; ++k)
        if (e[k].ref) JkRefineGeomPurge(&e[k]);
    }
  } refGuard{E};
  if (CutPreEdgeGetCrv(tt, table, E[0].id, &E[0].ref) != 0) Fail(863);
  if (E[0].ref) JkCutRefWord(E[0].ref, JK_CUTREF_OWNED) = 1;
  if (CutPreEdgeGetCrv(tt, table, E[1].id, &E[1].ref) != 0) Fail(872);
  if (E[1].ref) JkCutRefWord(E[1].ref, JK_CUTREF_OWNED) = 1;
  const double t0 = r->side[0].par[0], t1 = r->side[0].par[1], s0 = r->side[1].par[0], s1 = r->side[1].par[1];
  const JsPoint A0 = RefinedAt(E[0], t0, srf, tol2, 880), A1 = RefinedAt(E[0], t1, srf, tol2, 882);
  const JsPoint B0 = RefinedAt(E[1], s0, srf, tol2, 884), B1 = RefinedAt(E[1], s1, srf, tol2, 886);
  double du0 = 0, dv0 = 0, du1 = 0, dv1 = 0, duB = 0, dvB = 0;
  TolAt(tol2, A0, &du0, &dv0, 892);
  TolAt(tol2, A1, &du1, &dv1, 896);
  const bool startMatch = Near(A0, B0, du0 / 100, dv0 / 100), endMatch = Near(A1, B1, du1 / 100, dv1 / 100);
  if (startMatch && endMatch) return;
  TolAt(tol2, B0, &duB, &dvB, 906);
  if (Near(B0, B1, duB, dvB) && c1->kv.closed) {
    const double a = c1->kv.t0, b = c1->kv.t1, step = (b - a) / 10;
    const bool full = (std::fabs(s0 - a) < step && std::fabs(s1 - b) < step) ||
                      (std::fabs(s0 - b) < step && std::fabs(s1 - a) < step);
    JsEvalCurv M{};
    if (JkCrvEvalGeom(c1, a + 0.54321 * (b - a), 0, 0, &M) != 0) Fail(923);
    if (full && !Near(M.pnt, B0, duB, dvB)) return;
  }
  if (!startMatch && !endMatch) {
    JsGenIsect R{};
    if (ExtendedCrossing(c0, 0.1, 0.1, r->ent[0].srf, &r->ent[1], tol2->tol, true, kFile, 972, 987, &R)) {
      JkGenIsectSwap(r, &R);
      JkSwap24(&r->ent[0], &R.ent[0]);
    }
    JkGenIsectPurge(&R);
    return;
  }
  if (startMatch) {
    if (AtEnd(t1, c0) || AtEnd(s1, c1)) ToPoint(r, 0, A0);
    return;
  }
  if (AtEnd(t0, c0) || AtEnd(s0, c1)) ToPoint(r, 1, A1);
}

// Before 2100: the records derived from the boundary records of the table
// for the working record W (on pre-images a and b) with the tolerances last
// taken.
int OlderPass(JsApplTopTable* tt, JsShapeIsectTable* table, const JsCutUvIsect& W, int a, int b, double tol, double du,
              double dv) {
  // The walk stops at the first record between two pre-images, and never
  // passes the records there were when it began.
  const int limit = JkTtCount(table->list_isect);
  for (int i = 0; i < JkTtCount(table->list_isect) && i < limit; ++i) {
    JsCutUvIsect* at = nullptr;
    if (int st = JkTtGetPtr(table->list_isect, i, &at)) return st;
    const JsCutUvIsect R = *at;
    if (R.xref.a == -1) break;
    if (!R.overlap) continue;
    struct Try {
      int pre;
      double t;
      int src;
    } tries[2] = {{a, W.t, i}, {b, W.s, W.src_isect}};
    for (const Try& tr : tries) {
      if (R.preimg_indx != tr.pre) continue;
      JsNurbCurv* crv = nullptr;
      if (int st = JkPEdgGetCrv2d(tt, R.xref.b, R.xref.a, &crv)) return st;
      JsPoint p{W.uv.u, W.uv.v, 0.0}, foot{};
      double par = 0.0, d = 0.0;
      const int st = JkDistPntCrv(&p, crv, 1, &par, &foot, &d);
      const double lo = crv->kv.t0, hi = crv->kv.t1;
      JkCrvFree(&crv);
      if (st != 0) return st;
      const bool near =
          FtrFrom(kFtrV1900) ? std::fabs(foot.x - W.uv.u) <= du && std::fabs(foot.y - W.uv.v) <= dv : d <= 1.5 * tol;
      if (!near || par < lo + kEps || par > hi - kEps) break;
      JsCutUvIsect N = W;
      N.preimg_indx = tr.pre;
      N.t = tr.t;
      N.s = par;
      N.xref = R.xref;
      N.overlap = 1;
      N.single = 1;
      N.src_isect = tr.src;
      if (int st2 = AppendRec(table, N, tr.pre, -1)) return st2;
    }
  }
  return 0;
}

// The records of one result r on the face.
int ResultRecords(JsApplTopTable* tt, JsShapeIsectTable* table, const FaceGeom& g, double tol, JsGenIsect* r,
                  JsCutUvIsect* W) {
  if (FtrFrom(kFtrV2100) && r->kind == 1) ReduceCoinSelfIsect(tt, table, g.srf, &g.tol2, r);
  const int a = r->ent[0].id, b = r->ent[1].id;
  double du = 0, dv = 0;
  auto fill = [&](double t, double s, const JsPoint& at, int overlap) -> int {
    const JsPoint2 uv{at.x, at.y};
    if (int st = JkTol2Get(&g.tol2, &uv, &du, &dv)) return st;
    W->t = t;
    W->s = s;
    W->uv = uv;
    W->preimg_indx = a;
    W->xref = {-1, b};
    W->overlap = overlap;
    JsEvalSurf ev{};
    if (int st = JkSrfEvalGeom(g.srf, uv.u, uv.v, 0, &ev)) return st;
    W->pnt = ev.pnt;
    return 0;
  };
  if (r->kind == 0) {
    if (int st = fill(r->side[0].par[0], r->side[1].par[0], r->res.pnt, 0)) return st;
    bool skip = false;
    if (FtrFrom(kFtrV2300)) {
      if (int st = SelfIsectAtBoundaryRec(tt, table, *W, tol, &skip)) return st;
    }
    if (!skip) {
      if (int st = AppendRec(table, *W, a, b)) return st;
      if (a == b) std::swap(W->t, W->s);
    }
  } else if (r->kind == 1) {
    const JsNurbCurv* c0 = r->ent[0].crv;
    const JsNurbCurv* c1 = r->ent[1].crv;
    for (int end = 0; end < 2; ++end) {
      const double t = r->side[0].par[end], s = r->side[1].par[end];
      const double bound = end == 0 ? c0->kv.t0 : c0->kv.t1;
      const bool other = FtrFrom(kFtrV1510) && std::fabs(t - bound) < kEps;
      JsEvalCurv ev{};
      if (int st = JkCrvEvalGeom(other ? c1 : c0, other ? s : t, 0, -1, &ev)) return st;
      if (int st = fill(t, s, ev.pnt, 1)) return st;
      if (int st = AppendRec(table, *W, a, b)) return st;
    }
  } else {
    return 0;
  }
  if (FtrBefore(kFtrV2100)) return OlderPass(tt, table, *W, a, b, tol, du, dv);
  return 0;
}

int SelfX(JsApplTopTable* tt, double tol, const JsXRef2* faces, int count, JsListObj* const* lists,
          JsShapeIsectTable* table) {
  JkEscScope esc(preimgx::kEscPoll);
  JsCutUvIsect W{};
  CutUvIsectInit(&W);
  Entities ents;
  const int slots = JkTtCount(table->list_preimg);
  if (slots > 0 && JkMemAlloc(sizeof(JsGeomEnt) * static_cast<size_t>(slots), &ents.ents) != 0)
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "IsectTabSelfX");
  for (int i = 0; i < count; ++i) {
    if (!lists[i]) continue;
    FaceGeom g;
    if (int st = g.Fetch(tt, faces[i], "IsectTabSelfX: face surface")) return st;
    if (int st = g.MakeTol(tol)) return st;
    GeomEntAuxPurge(ents.ents, ents.n);
    ents.n = 0;
    for (int j = 0; j < JkTtCount(lists[i]); ++j) {
      if (int st = JkEscCheck()) return st;
      int32_t* at = nullptr;
      if (int st = JkTtGetPtr(lists[i], j, &at)) return st;
      const int32_t idx = *at;
      JsCutPreImg* pi = nullptr;
      if (int st = JkTtGetPtr(table->list_preimg, idx, &pi)) return st;
      if (pi->geom.type != JK_ISECT_GEOM_UVCRV || ents.n >= slots) continue;
      JsGeomEnt& e = ents.ents[ents.n];
      e = JsGeomEnt{};
      e.kind = JK_ENT_CURVE;
      e.crv = &pi->geom.crv;
      e.srf = g.srf;
      e.id = idx;
      e.id2 = -1;
      ++ents.n;
      if (int st = CutPreEdgeGetCrv(tt, table, idx, &e.ref)) return st;
      if (e.ref) JkCutRefWord(e.ref, JK_CUTREF_OWNED) = 1;
    }
    if (ents.n == 0) continue;
    Results res;
    {
      int n = 0;
      JsGenIsect* mut = nullptr;
      if (int st = JkNrbIsectList(ents.n, ents.ents, 1, tol, &n, &mut)) return st;
      res.all.assign(mut, mut + n);
      JkMemFree(&mut);
    }
    for (int j = 0; j < ents.n; ++j) {
      if (int st = JkEscCheck()) return st;
      const JsRefineCtx ctx{g.srf, tol};
      int n = 0;
      JsGenIsect* self = nullptr;
      if (int st = CrvSelfGenIsect(ents.ents[j].crv, &ctx, 1, 0, &n, &self)) return st;
      for (int k = 0; k < n; ++k) {
        self[k].ent[0].id = self[k].ent[1].id = ents.ents[j].id;
        res.all.push_back(self[k]);
      }
      JkMemFree(&self);
    }
    for (JsGenIsect& r : res.all) {
      if (int st = ResultRecords(tt, table, g, tol, &r, &W)) return st;
    }
  }
  return 0;
}

}  // namespace

int IsectTabSelfX(JsApplTopTable* tt, double tol, const JsXRef2* faces, int count, JsListObj* const* lists,
                  JsShapeIsectTable* table) {
  const char* op = "IsectTabSelfX";
  if (!tt || !table || count < 0 || (count > 0 && (!faces || !lists))) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    return SelfX(tt, tol, faces, count, lists, table);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
