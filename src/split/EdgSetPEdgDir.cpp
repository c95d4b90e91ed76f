// The directions of an edge's pre-edges from the geometry of their 2D curves
// against the edge's vertices or, for a closed edge, its 3D curve.
#include "split/EdgSetPEdgDir.h"

#include <cmath>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "geom/GeomCloseOrient.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// A vector of this length or less is left as it is by the normalisation.
constexpr double kTinyVec = 1e-12;

using dbvec::Dot;
double Dist2(const JsPoint& a, const JsPoint& b) {
  const JsPoint d{a.x - b.x, a.y - b.y, a.z - b.z};
  return Dot(d, d);
}
JsPoint Unit(const JsPoint& a) {
  const double l = std::sqrt(Dot(a, a));
  return l > kTinyVec ? JsPoint{a.x / l, a.y / l, a.z / l} : a;
}

// What the edge itself gives the comparison: the vertex points of an open
// edge, the start point and tangent of a closed one.
struct EdgeEnds {
  bool closed = false;
  JsPoint v0{}, v1{};
  JsPoint te{};
};

// The new edge_dir of one pre-edge of a non-degenerate edge.
int PEdgDir(JsApplTopTable* tt, int edge, const EdgeEnds& ends, const JsXRef2& ref, const JsXRef2& face, int* dir) {
  JsNurbCurv* uv = nullptr;
  JsNurbSurf* srf = nullptr;
  JsNurbCurv* crv = nullptr;
  int st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &face, nullptr, reinterpret_cast<void**>(&srf));
  if (st == 0) st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&uv));
  if (st == 0) {
    JsGeomEnt ent{};
    ent.kind = JK_ENT_UVCURVE;
    ent.crv = uv;
    ent.srf = srf;
    ent.id = ent.id2 = -1;
    JsEvalCurv p{};
    const double t0 = uv->kv.t0;
    st = JkNrbEvalGeom(&ent, &t0, ends.closed ? 1 : 0, &p);
    if (st == 0 && !ends.closed) {
      *dir = Dist2(p.pnt, ends.v1) > Dist2(p.pnt, ends.v0) ? 1 : -1;
    } else if (st == 0 && FtrFrom(kFtrV1800)) {
      st = JkEdgGetCrv(tt, edge, &crv);
      if (st == 0) st = CloseCrvOrientChk(crv, srf, uv, JgTolPoint, dir);
    } else if (st == 0) {
      JsEvalCurv q{};
      const double t1 = uv->kv.t1;
      st = JkNrbEvalGeom(&ent, &t1, 1, &q);
      if (st == 0) {
        const JsPoint te = Unit(ends.te);
        const double dp = Dot(te, Unit(p.deriv[0])), dq = Dot(te, Unit(q.deriv[0]));
        const double d = std::fabs(dp) >= std::fabs(dq) ? dp : dq;
        *dir = d > 0.0 ? 1 : -1;
      }
    }
  }
  JkCrvFree(&uv);
  JkSrfFree(&srf);
  JkCrvFree(&crv);
  return st;
}

}  // namespace

int JkEdgSetPEdgDir(int edge, JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgSetPEdgDir");
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  const bool degen = e->type == JK_EDG_DEGEN;
  if (degen && FtrBefore(kFtrV2100)) return 0;
  EdgeEnds ends;
  ends.closed = e->vertices[0] == e->vertices[1];
  if (!degen && ends.closed) {
    JsPoint pnt{};
    if (int st = JkEdgEval(tt, edge, e->interval[0], 1, &pnt.x, &ends.te.x, nullptr)) return st;
  } else if (!degen) {
    JsVertex* v = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_vrtx, e->vertices[0], &v)) return st;
    ends.v0 = v->pnt;
    if (int st = JkTtGetPtr(tt->tbl_vrtx, e->vertices[1], &v)) return st;
    ends.v1 = v->pnt;
  }
  for (int k = 0;; ++k) {
    // The edge record is read again: the geometry fetches may load records.
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    if (k >= JkTtCount(e->list_img)) return 0;
    JsXRef2 ref{};
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (int st = JkListGet(e->list_img, k, &ref)) return st;
    if (int st = JkTtGetPtr(tt->tbl_loop, ref.a, &lp)) return st;
    if (lp->mod == JK_TT_DELETED) continue;
    if (int st = JkTtGetPtr(lp->list_uvcv, ref.b, &pe)) return st;
    if (pe->mod == JK_TT_DELETED) continue;
    int dir = 1;
    if (!degen) {
      if (int st = PEdgDir(tt, edge, ends, ref, lp->face_indx, &dir)) return st;
      if (int st = JkTtGetPtr(tt->tbl_loop, ref.a, &lp)) return st;
      if (int st = JkTtGetPtr(lp->list_uvcv, ref.b, &pe)) return st;
    }
    pe->edge_dir = dir;
    JkTtTouch(pe);
  }
}
