// Bridging a uv gap along a surface pole by a degenerate pre-edge.
#include "repair/PoleGap.h"

#include <vector>

#include "edit/EntMk.h"
#include "geom/GeomEval.h"
#include "geom/GeomRecog.h"
#include "query/UvEndSame.h"
#include "repair/HealCorner.h"
#include "table/TopoErr.h"

namespace {

// Whether the surface point at uv lies at a pole.
bool AtPole(const JsNurbSurf* s, const JsPoint2& uv, double tol) {
  // A point that cannot be evaluated counts as not at a pole, so the caller then leaves the corner
  // alone.
  JsEvalSurf ev{};
  return JkSrfEvalGeom(s, uv.u, uv.v, 1, 1, 1, 0, &ev) == 0 && JkSrfChkPntNearPole(s, &ev.pnt, tol) != 0;
}

// The first live degenerate edge from v to v at the vertex, else -1.
int DegenAt(JsApplTopTable* tt, int v, const JsVertex* vr) {
  std::vector<int> edges;
  // An unreadable edge list gives the same -1 as a list without a match, and the caller makes a
  // new edge in both cases.
  if (sewutil::ReadInts(vr->edges, &edges) != 0) return -1;
  for (int e : edges) {
    const JsEdge* er = sewutil::EdgeAt(tt, e);
    if (er && er->mod != JK_TT_DELETED && er->type == JK_EDG_DEGEN && er->vertices[0] == v && er->vertices[1] == v)
      return e;
  }
  return -1;
}

}  // namespace

int YeHealGapAtPole(JsApplTopTable* tt, int loop, int prev, int cur, double tol, int* healed) {
  if (healed) *healed = 0;
  if (!tt || !healed) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeHealGapAtPole");
  try {
    healcorner::Corner c;
    // The corner is loaded in two steps: the first serves to compare the vertices A and B, and the
    // surface and uv ends are used after the second.
    int st = healcorner::Load(tt, loop, prev, cur, false, &c);
    if (st == healcorner::kSkip || c.A != c.B) return 0;
    if (st != 0) return st;
    st = healcorner::Load(tt, loop, prev, cur, true, &c);
    if (st == healcorner::kSkip) return 0;
    if (st != 0) return st;
    const JsNurbSurf* s = c.srf.get();
    if (HealLpChkUvEnd(s, c.pA.u, c.pA.v, c.pB.u, c.pB.v, tol) != 0) return 0;
    // The middle rules out ends at two different poles: ends at v 0 and v 1 both pass, but their
    // middle at v 0.5 does not.
    const JsPoint2 mid{0.5 * (c.pA.u + c.pB.u), 0.5 * (c.pA.v + c.pB.v)};
    if (!AtPole(s, c.pA, tol) || !AtPole(s, c.pB, tol) || !AtPole(s, mid, tol)) return 0;
    const JsVertex* vr = sewutil::VtxAt(tt, c.A);
    if (!vr || vr->mod == JK_TT_DELETED) return 0;
    // The checks that can decline the corner are done by now; an existing degenerate edge is
    // reused before one is made.
    int edge = DegenAt(tt, c.A, vr);
    if (edge < 0 && (st = JkEdgMkDegen(tt, c.A, &edge)) != 0) return st;
    sewutil::CrvPtr seg;
    if ((st = healcorner::Segment(c.pA, c.pB, &seg)) != 0) return st;
    int pe = -1;
    if ((st = healcorner::InsertPE(tt, loop, prev, cur, seg.get(), edge, &pe)) != 0) return st;
    *healed = 1;
    return 0;
  } catch (...) {
    return TopoErrCaught("YeHealGapAtPole");
  }
}
