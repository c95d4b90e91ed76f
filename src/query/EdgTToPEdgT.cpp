// Mapping edge parameters to pre-edge parameters: proportional where the
// relation is linear, by projection onto the curve on the surface elsewhere.
#include "query/EdgTToPEdgT.h"

#include <algorithm>
#include <cmath>

#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/EdgGeomUtil.h"
#include "query/EdgTol.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"

using namespace tq;

namespace {

// The owned geometry of one mapping, released on every path.
struct Geom {
  JsNurbCurv* edge = nullptr;
  JsNurbCurv* uv = nullptr;
  JsNurbSurf* srf = nullptr;
  ~Geom() {
    JkCrvFree(&edge);
    JkCrvFree(&uv);
    JkSrfFree(&srf);
  }
};

// Two control points span a segment whatever the curve's kind, so either test is enough.
bool Straight(const JsNurbCurv* c) { return c->kind == JK_CRV_LINE || c->ncp == 2; }

// Not rational, or rational with equal weights on the first two control
// points (dim coordinates per point, the weight last).
bool EvenWeights(const JsNurbCurv* c, int dim) {
  if (!c->rational) return true;
  if (c->stride != dim || c->ncp < 2 || !c->cps) return false;
  // Unequal end weights would make a point move unevenly along a straight segment, and equal
  // fractions of the two intervals would no longer match. With dim 4 the weights compared are
  // cps[3] and cps[7], with dim 3 cps[2] and cps[5].
  return std::fabs(c->cps[dim - 1] - c->cps[2 * dim - 1]) < 1e-12;
}

}  // namespace

int JkEdgTToPEdgTWithTol(JsApplTopTable* tt, int edge, double t, int strict, int preEdge, int loop, double* s) {
  if (!tt || !s) return 1;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  if (e->type == JK_EDG_DEGEN) {
    *s = t;
    return 0;
  }
  const double t0 = e->interval[0], t1 = e->interval[1];
  Geom g;
  if (JkEdgGetCrv(tt, edge, &g.edge) != 0 || JkPEdgGetCrv2d(tt, preEdge, loop, &g.uv) != 0) return 1;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  int dir = 0;
  if (JkPEdgGetEdgDir(tt, preEdge, loop, &dir) != 0) return 1;
  JsPreEdge* pe = nullptr;
  if (JkTtGetPtr(lp->list_uvcv, preEdge, &pe) != 0) return 1;
  const double s0 = pe->interval[0], s1 = pe->interval[1];
  // The fraction of the edge's interval, counted from its far end when the pre-edge runs against
  // the edge. For the edge interval [0, 10], t = 3 and the pre-edge interval [2, 4], dir 1 gives f
  // = 0.3 and s = 2.6, dir -1 gives f = 0.7 and s = 3.4. An interval of no length gives f = 0, so
  // s0.
  const double f = t1 != t0 ? (dir == 1 ? t - t0 : t1 - t) / (t1 - t0) : 0.0;
  const double sLin = s0 + (s1 - s0) * f;
  const JsXRef2 face = lp->face_indx;
  if (JkFaceGetSrf(tt, face.b, face.a, &g.srf) != 0) return 1;
  double out = sLin;
  const bool exact = Straight(g.edge) && Straight(g.uv) && g.srf->kind == JK_SRF_PLANE && EvenWeights(g.edge, 4) &&
                     EvenWeights(g.uv, 3);
  if (!exact) {
    double tol = TolPointBasic();
    JsEvalCurv x{};
    if (JkCrvEvalGeom(g.edge, t, 0, 0, &x) != 0) return 1;
    // Cutting the uv curve down to the pre-edge's interval keeps projection and search from
    // landing on a part of the curve outside it. The closed flag is cleared because the piece is
    // handled as an open curve. When the cut fails, the whole curve stays in use.
    if (JgFtrVersion >= 1810) {
      JsNurbCurv* sub = nullptr;
      if (ExtractSubCurve(g.uv, s0, s1, &sub) == 0 && sub) {
        sub->kv.closed = 0;
        JkCrvFree(&g.uv);
        g.uv = sub;
      }
    }
    // Built after the exchange above, because it refers to g.uv and g.srf and the curve held
    // before has been freed by then.
    const JsGeomEnt onSrf = UvOnSrf(g.uv, g.srf);
    JsPoint q{};
    bool search = true;
    // A failed projection is no error here: search stays true and the nearest point decides.
    if (JkPntProjCurv(&x.pnt, &onSrf, sLin, tol, &out, &q) == 0) {
      tol = TolPointBasic();
      const double d = Dist(q, x.pnt);
      // JkEdgGetTol is reached only for a distance above the basic tolerance with strict 0. That
      // call can compute and store the edge's gap, so this query may change the edge record.
      search = !(d <= tol || (strict == 0 && d <= JkEdgGetTol(tt, edge)));
    }
    if (search) {
      double d = 0.0;
      if (JkDistPntCrv(&x.pnt, &onSrf, 1, &out, &q, &d) != 0) return 1;
    }
  }
  *s = std::clamp(out, std::min(s0, s1), std::max(s0, s1));
  return 0;
}

int JkEdgTToPEdgT(JsApplTopTable* tt, int edge, double t, int preEdge, int loop, double* s) {
  return JkEdgTToPEdgTWithTol(tt, edge, t, 0, preEdge, loop, s);
}
