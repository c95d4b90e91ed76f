// Where an end of a cut edge lies on a topology edge it runs along.
#include <algorithm>
#include <cmath>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutEdgePred.h"
#include "isect/IsectGeomEnt.h"
#include "query/PEdgTToEdgT.h"

namespace {

// Finds the parameter on a topology edge that matches one end of a cut edge running along it. It
// works first in the uv plane of a face both share, taking the nearest parameter on the edge's
// pre-edge curve, then maps that to the edge and refines it with the cut edge's 3D end point.
// Having no shared face or no uv curve is an ordinary answer, JK_CUT_END_NO_T; failed reads and
// evaluations throw.
constexpr const char* kFile = "src/isect_tab/CutEdgeEndTOnCoinEdge";
constexpr int kLineCutEdge = 31;
constexpr int kLinePreList = 39;
constexpr int kLinePre = 41;
constexpr int kLinePreAgain = 56;
constexpr int kLineEval = 69;
constexpr int kLineNearest = 78;
constexpr int kLineEvalSeam = 102;
constexpr int kLineNearestSeam = 104;
constexpr int kLineEdgeT = 123;
constexpr int kLineProject = 132;
constexpr int kVerSeamMargin = 1910;

// The parameter on the pre-edge curve nearest the pre-image's (u, v) at t.
double Nearest(const JsCutPreImg& p, JsNurbCurv* pcrv, double t, int lineEval, int lineNearest) {
  JsEvalCurv ev{};
  if (JkCrvEvalGeom(&p.geom.crv, t, 0, 0, &ev) != 0) throw JK::JkException(kFile, lineEval);
  // The uv point is treated as a plane point with z 0, because the pre-edge curve lies in the same
  // uv plane. The distance found is dropped, so a far-off foot is not rejected here.
  const JsPoint q{ev.pnt.x, ev.pnt.y, 0.0};
  const JsGeomEnt ent = JkGeomEntMk(JK_ENT_CURVE, pcrv);
  double s = 0.0, d = 0.0;
  JsPoint foot{};
  if (JkDistPntCrv(&q, &ent, 1, &s, &foot, &d) != 0) throw JK::JkException(kFile, lineNearest);
  return s;
}

bool Closed(const JsNurbCurv* c) {
  if (c->kv.closed) return true;
  JsPoint a{}, b{};
  // Ends meeting within 1e-12 in uv count as closed even without the flag; if an end cannot be
  // evaluated, the curve is taken as open.
  return JkCrvEvalEndPnt(c, 0, &a) == 0 && JkCrvEvalEndPnt(c, 1, &b) == 0 && std::hypot(a.x - b.x, a.y - b.y) < 1e-12;
}

}  // namespace

double CutEdgeEndTOnCoinEdge(JsApplTopTable* tt, double tol, int edge, JsShapeIsectTable* itab, int k, int end) {
  JsCutEdge* ce = nullptr;
  if (!tt || !itab || JkTtGetPtr(itab->list_cut_edge, k, &ce) != 0 || !ce) throw JK::JkException(kFile, kLineCutEdge);
  const JcTtEdgHndl eh(tt, JsXRef2{-1, edge});
  int pre = -1;
  JsXRef2 use{-1, -1};
  for (int i = 0; i < eh.nPE() && pre < 0; ++i) {
    const JcTtPEHndl ph = eh.pe(i);
    const JsXRef2 face = ph.lp().entPtr()->face_indx;
    for (int j = 0; j < JkTtCount(ce->list_preimg) && pre < 0; ++j) {
      int32_t pi = -1;
      if (JkListGet(ce->list_preimg, j, &pi) != 0) throw JK::JkException(kFile, kLinePreList);
      JsCutPreImg* p = nullptr;
      if (JkTtGetPtr(itab->list_preimg, pi, &p) != 0 || !p) throw JK::JkException(kFile, kLinePre);
      if (p->face != face) continue;
      pre = pi;
      use = ph.xref();
    }
  }
  if (pre < 0) return JK_CUT_END_NO_T;
  JsCutPreImg* p = nullptr;
  if (JkTtGetPtr(itab->list_preimg, pre, &p) != 0 || !p) throw JK::JkException(kFile, kLinePreAgain);
  // A pre-image running against its cut edge is read from its other end.
  const bool with = p->same_dir == 1;
  // For a pre-image running against the cut edge with t_range {0, 4}, end 0 gives at 1, so t is 4
  // and other is 0.
  const int at = end == 0 ? (with ? 0 : 1) : (with ? 1 : 0);
  const double t = p->t_range[at], other = p->t_range[1 - at];
  if (p->geom.type != JK_ISECT_GEOM_UVCRV) return JK_CUT_END_NO_T;
  const JcTtPEHndl ph(tt, use);
  JcTtCrvPtr pcrv = ph.crv();
  double s = Nearest(*p, pcrv.get(), t, kLineEval, kLineNearest);
  const double lo = ph.bounds()[0], hi = ph.bounds()[1];
  if (Closed(pcrv.get())) {
    // At the seam both bounds are the same point, so the nearest parameter may land on the wrong
    // one. From version 1910 the margin grows with the interval: bounds 0 and 10 give 0.1.
    const double m = JgFtrVersion >= kVerSeamMargin ? std::max(1e-6, 0.01 * (hi - lo)) : 1e-9;
    if (s < lo + m || s > hi - m) {
      // A second sample, 1% of the way toward the other end, shows which side the pre-image comes
      // from. With bounds 0 and 10, s = 0.02 and s2 = 9.8 lie more than 5 apart, so s moves to 10.
      const double s2 = Nearest(*p, pcrv.get(), 0.99 * t + 0.01 * other, kLineEvalSeam, kLineNearestSeam);
      if (std::fabs(s - s2) > 0.5 * (hi - lo)) s = s < lo + m ? hi : lo;
    }
  }
  double te = 0.0;
  if (JkPEdgTToEdgT(tt, use.b, use.a, s, &te) != 0) throw JK::JkException(kFile, kLineEdgeT);
  JsNurbCurv* ecrv = eh.crv();
  const JsGeomEnt ent = JkGeomEntMk(JK_ENT_CURVE, ecrv);
  double d = 0.0, tp = te;
  JsPoint foot{};
  // The 3D end point is chosen by the cut edge's own end, not by at, since end_pnt does not follow
  // the pre-image's direction.
  const int st = JkPntOnCrvPrj(&ce->end_pnt[end == 0 ? 0 : 1], &ent, te, tol, 1, &d, &tp, &foot);
  // Released before the status is tested, so the throw below does not leak the curve.
  JkCrvFree(&ecrv);
  if (st != 0) throw JK::JkException(kFile, kLineProject);
  return tp;
}
