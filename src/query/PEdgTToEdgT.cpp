// A pre-edge's parameter mapped onto its edge's 3D curve: linearly where
// both curves are straight on a plane, else by projecting the pre-edge's
// point onto the curve.
#include "query/PEdgTToEdgT.h"

#include <algorithm>
#include <cmath>

#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/EdgTol.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// Two weights closer than this count as equal.
constexpr double kSameWeight = 1e-12;

// A line record or a curve of degree 1 (order 2), not rational in effect.
bool Straight(const JsNurbCurv* c) {
  if (c->kind != JK_CRV_LINE && c->kv.degree != 1) return false;
  if (!c->rational) return true;
  if (c->ncp < 2) return false;
  const double w0 = c->cps[c->stride - 1], w1 = c->cps[2 * c->stride - 1];
  return std::fabs(w0 - w1) < kSameWeight;
}

JsGeomEnt Ent(int kind, JsNurbCurv* crv, JsNurbSurf* srf) {
  JsGeomEnt ent{};
  ent.kind = kind;
  ent.crv = crv;
  ent.srf = srf;
  ent.id = ent.id2 = -1;
  return ent;
}

// The projection of the pre-edge's point at t onto the 3D curve, from g.
int Project(JsApplTopTable* tt, int edge, JsNurbCurv* crv, JsNurbCurv* uv, JsNurbSurf* srf, double t, double* g) {
  JsGeomEnt onSrf = Ent(JK_ENT_UVCURVE, uv, srf);
  JsEvalCurv p{};
  if (int st = JkNrbEvalGeom(&onSrf, &t, 0, &p)) return st;
  JsNurbCurv* piece = nullptr;
  if (JgFtrVersion >= 1910) {
    if (int st = ExtractSubCurve(crv, crv->kv.t0, crv->kv.t1, &piece)) return st;
  }
  JsGeomEnt on3d = Ent(JK_ENT_CURVE, piece ? piece : crv, nullptr);
  double s = *g;
  JsPoint foot{};
  int st = JkPntProjCurv(&p.pnt, &on3d, *g, 0.1 * TolPointBasic(), &s, &foot);
  const double dx = foot.x - p.pnt.x, dy = foot.y - p.pnt.y, dz = foot.z - p.pnt.z;
  const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (st != 0 || (d > TolPointBasic() && d > JkEdgGetTol(tt, edge))) {
    double dist = 0.0;
    st = JkDistPntCrv(&p.pnt, &on3d, 0, &s, &foot, &dist);
  }
  if (st == 0) *g = s;
  JkCrvFree(&piece);
  return st;
}

}  // namespace

int JkPEdgTToEdgT(JsApplTopTable* tt, int preEdge, int loop, double t, double* out) {
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgTToEdgT");
  *out = t;
  int dir = 1;
  if (int st = JkPEdgGetEdgDir(tt, preEdge, loop, &dir)) return st;
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, preEdge, &pe)) return st;
  const int edge = pe->edg_indx;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  if (JgFtrVersion >= 2000 && e->type == JK_EDG_DEGEN) return 0;
  const double lo = std::min(e->interval[0], e->interval[1]), hi = std::max(e->interval[0], e->interval[1]);
  const double a = pe->interval[0], b = pe->interval[1];
  const JsXRef2 ref{loop, preEdge}, face = lp->face_indx;
  JsNurbCurv* crv = nullptr;
  JsNurbCurv* uv = nullptr;
  JsNurbSurf* srf = nullptr;
  int st = JkEdgGetCrv(tt, edge, &crv);
  if (st == 0) st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&uv));
  if (st == 0) st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &face, nullptr, reinterpret_cast<void**>(&srf));
  if (st == 0) {
    const double p = crv->kv.t0, q = crv->kv.t1;
    // A pre-edge of no length stands at the start of the curve as it runs.
    const double f = b != a ? (dir > 0 ? t - a : b - t) / (b - a) : (dir > 0 ? 0.0 : 1.0);
    double g = p + (q - p) * f;
    if (!(Straight(crv) && Straight(uv) && srf->kind == JK_SRF_PLANE)) st = Project(tt, edge, crv, uv, srf, t, &g);
    if (st == 0) *out = std::clamp(g, lo, hi);
  }
  JkCrvFree(&crv);
  JkCrvFree(&uv);
  JkSrfFree(&srf);
  return st;
}
