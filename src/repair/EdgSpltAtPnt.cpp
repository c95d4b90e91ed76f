// The split of an edge at a point on it: the point's nearest curve
// parameter, kept clear of the interval's ends.
#include "repair/EdgSpltAtPnt.h"

#include "edit/EdgSplit.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

// How far inside its interval a split parameter must lie.
constexpr double kEndGap = 1e-9;

}  // namespace

// The cheap rejections come first, end vertices and then the curve's box, so the nearest-point
// search runs only for a point that can still lie on the edge. A 0 with *newEdge still -1 means
// nothing was split.
int JkEdgSpltAtPnt(JsApplTopTable* tt, int edge, const JsPoint* pt, double tol, int* newEdge, int* vtx) {
  const char* op = "JkEdgSpltAtPnt";
  if (newEdge) *newEdge = -1;
  if (!tt || !pt || !newEdge) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  // Owns the loaded curve: from the load on, each exit goes through done, which purges it.
  JsGeomEnt crv{1, {nullptr}, nullptr, nullptr, -1, -1};
  auto done = [&](int st) {
    JkGeomEntPurge(&crv);
    return st;
  };
  try {
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    const double t0 = e->interval[0], t1 = e->interval[1];
    const double p[3] = {pt->x, pt->y, pt->z};
    for (int k = 0; k < 2; ++k) {
      JsVertex* v = nullptr;
      if (JkTtGetPtr(tt->tbl_vrtx, e->vertices[k], &v) != 0) return 1;
      if (JkPntSame(3, p, &v->pnt.x, tol)) return 0;
    }
    if (JkEdgGetCrv(tt, edge, &crv.crv) != 0 || !crv.crv) return done(1);
    if (!JkBndBoxPntTest(3, crv.crv->box, p, tol)) return done(0);
    JsPoint at = *pt;
    // Borrows the local copy of the point, so it is not purged.
    JsGeomEnt pnt{0, {nullptr}, nullptr, nullptr, -1, -1};
    pnt.pnt = &at;
    double par[2] = {0.0, 0.0};
    double d = 0.0;
    if (int st = JkNrbEvalDist(&crv, &pnt, 3, par, nullptr, nullptr, nullptr, &d)) return done(st);
    const double t = par[0];
    // On an interval from 0 to 1, t = 0.5 passes and t = 0 does not. The negated form also turns
    // away a NaN parameter.
    if (d > tol || !(t >= t0 + kEndGap && t <= t1 - kEndGap)) return done(0);
    int local = -1;
    // The caller's *vtx goes in as it stands; local, at -1, replaces a null vtx.
    return done(JkEdgSpltAtT(tt, edge, &t, newEdge, vtx ? vtx : &local));
  } catch (...) {
    return done(TopoErrCaught(op));
  }
}
