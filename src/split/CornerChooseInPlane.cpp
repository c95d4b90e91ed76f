// The corner choice in the parameter plane: circles of three radii about
// the vertex's uv point cross the split edge's uv curve and each corner's
// curves; the directions to the crossings pick a corner per circle, and the
// picks, weighed by their confidences, vote.
#include <cmath>
#include <memory>

#include "common/DbVec3.h"
#include "geom/GeomCircleProbe.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomTol.h"
#include "split/CornerChooseInt.h"

using namespace cornerchoose;

namespace {

using dbvec::kPi;
// Where in the admissible radius interval the three circles lie.
constexpr double kRadiusFrac[3] = {0.90893475, 0.61956156, 0.12987456};

// One uv curve of a corner or of the split edge: an owned copy, the
// parameter range the pre-edge uses, and its parameter nearest the vertex.
struct Piece {
  JcTtCrvPtr crv;  // the copy
  double t0;       // range start
  double t1;       // range end
  double te;       // the parameter at (or nearest along the loop to) the vertex
};
using Group = std::vector<Piece>;

// The piece of pre-edge ref, te at its loop end (atEnd) or start.
Piece PieceOf(JsApplTopTable* tt, JsXRef2 ref, bool atEnd) {
  const JsPreEdge* pe = PEdg(tt, ref);
  Piece p{JcTtPEHndl(tt, ref).crv(), pe->interval[0], pe->interval[1], 0.0};
  p.te = atEnd ? ParAtLoopEnd(pe) : ParAtLoopStart(pe);
  return p;
}

// The distances from x to the piece's samples: *lo the distance to their
// polyline, *hi the largest to a sample.
void Reach(const Piece& p, const JsPoint2& x, double* lo, double* hi) {
  const int n = 2 * (p.crv->ncp + p.crv->kv.degree) + 1;
  std::vector<JsPoint2> pts;
  *hi = 0.0;
  for (int i = 0; i < n; ++i) {
    JsEvalCurv ev{};
    const double t = p.t0 + (p.t1 - p.t0) * i / (n - 1);
    if (JkCrvEvalGeom(p.crv.get(), t, 0, -1, &ev) != 0) Raise(JK_FCGNT_LINE_SAMPLE);
    pts.push_back({ev.pnt.x, ev.pnt.y});
    *hi = std::fmax(*hi, std::hypot(ev.pnt.x - x.u, ev.pnt.y - x.v));
  }
  *lo = PolylinePtDist2(x, pts, p.crv->kv.closed);
}

// Puts the switch back on every path.
struct CoinOff {
  int saved = JgGeomCCiCoinOn;
  CoinOff() { JgGeomCCiCoinOn = 0; }
  ~CoinOff() { JgGeomCCiCoinOn = saved; }
};

// Releases an intersection table.
struct IsectTbl {
  int n = 0;
  JsGenIsect* recs = nullptr;
  ~IsectTbl() {
    if (recs) FreeGenIsecTbl(n, recs);
  }
};

// The direction from x to where the circle crosses the first piece of the
// group that it crosses (the crossing nearest the piece's vertex
// parameter); false when it crosses none.
bool CrossDir(const JsNurbCurv* circle, const JsPoint2& x, double r, const Group& g, JsPoint* dir) {
  JsGeomEnt c{};
  c.kind = JK_ENT_CURVE;
  c.crv = const_cast<JsNurbCurv*>(circle);
  c.id = c.id2 = -1;
  const JsPoint q{x.u, x.v, 0.0};
  for (const Piece& p : g) {
    JsGeomEnt e{};
    e.kind = JK_ENT_CURVE;
    e.crv = p.crv.get();
    e.id = e.id2 = -1;
    IsectTbl hits;
    {
      CoinOff off;
      if (JkNrbIsect(1, &c, 1, &e, 1, std::fmax(r * 1e-6, 1e-12), &hits.n, &hits.recs) != 0)
        Raise(JK_FCGNT_LINE_PLANE_ISECT);
    }
    const int best = FindBestIsectPnt(&q, r, hits.n, hits.recs, &e, p.te);
    if (best < 0) continue;
    const JsGenIsect& h = hits.recs[best];
    const int s = h.ent[0].crv == p.crv.get() ? 0 : 1;
    JsEvalCurv ev{};
    if (JkCrvEvalGeom(p.crv.get(), h.side[s].par[0], 0, -1, &ev) != 0) Raise(JK_FCGNT_LINE_SAMPLE);
    *dir = {ev.pnt.x - x.u, ev.pnt.y - x.v, 0.0};
    return true;
  }
  return false;
}

// The curves of one corner: the arriving group (the arriving pre-edge, then
// up to two before it) and the departing one (its follower, then up to two
// after it); the extra pieces only when the corner's edges differ, and none
// on either corner edge.
void CornerGroups(JsApplTopTable* tt, JsXRef2 a, Group* arr, Group* dep) {
  const JsPreEdge* pa = PEdg(tt, a);
  const JsXRef2 b{a.a, pa->next};
  const JsPreEdge* pb = PEdg(tt, b);
  arr->push_back(PieceOf(tt, a, true));
  dep->push_back(PieceOf(tt, b, false));
  if (pa->edg_indx == pb->edg_indx) return;
  JcTtPEHndl back(tt, a), fwd(tt, b);
  for (int i = 0; i < 2; ++i) {
    back = back.prev();
    if (back.ent() >= 0) {
      const int e = back.entPtr()->edg_indx;
      if (e != pa->edg_indx && e != pb->edg_indx) arr->push_back(PieceOf(tt, back.xref(), true));
    }
    if (fwd.entPtr()->next >= 0) {
      fwd = fwd.next();
      const int e = fwd.entPtr()->edg_indx;
      if (e != pa->edg_indx && e != pb->edg_indx) dep->push_back(PieceOf(tt, fwd.xref(), false));
    }
  }
}

}  // namespace

JsXRef2 NoTolChooseInPlane(JsApplTopTable* tt, const JkNoTolEndItem& item, const JkNoTolCorners& cands, double* conf) {
  if (conf) *conf = 0.0;
  const EndCtx c = EndContext(tt, item);
  const size_t n = cands.size();
  if (n == 0) return {-1, -1};

  // The split edge's curve, turned to start at the vertex.
  Group own;
  {
    const JsPreEdge* o = PEdg(tt, c.own[0]);
    Piece p{JcTtPEHndl(tt, c.own[0]).crv(), o->interval[0], o->interval[1], ParAtEdgeEnd(o, item.end)};
    if ((o->edge_dir == 1 && item.end == 1) || (o->edge_dir == -1 && item.end == 0)) {
      if (JkCrvRvrsDir(p.crv.get()) != 0) Raise(JK_FCGNT_LINE_REVERSE);
      const double k0 = p.crv->kv.t0, k1 = p.crv->kv.t1;
      p = Piece{std::move(p.crv), k0 + k1 - p.t1, k0 + k1 - p.t0, k0 + k1 - p.te};
    }
    own.push_back(std::move(p));
  }
  std::vector<Group> arr(n), dep(n);
  std::vector<bool> corner(n, false);
  for (size_t i = 0; i < n; ++i)
    if (PEdg(tt, cands[i].ref)->next >= 0) {
      CornerGroups(tt, cands[i].ref, &arr[i], &dep[i]);
      corner[i] = true;
    }

  // The admissible radii: within every group's reach.
  double rLo = 0.0, rHi = 1e20;
  auto widen = [&](const Group& g) {
    double lo0 = 0.0, hi = 0.0;
    for (size_t k = 0; k < g.size(); ++k) {
      double lo = 0.0, h = 0.0;
      Reach(g[k], c.x, &lo, &h);
      if (k == 0) lo0 = lo;
      hi = std::fmax(hi, h);
    }
    rLo = std::fmax(rLo, lo0);
    rHi = std::fmin(rHi, hi);
  };
  widen(own);
  for (size_t i = 0; i < n; ++i)
    if (corner[i]) {
      widen(arr[i]);
      widen(dep[i]);
    }

  JsCornerPick trials[3] = {{-1, 0.0}, {-1, 0.0}, {-1, 0.0}};
  for (int k = 0; k < 3; ++k) {
    const double r = rLo + kRadiusFrac[k] * (rHi - rLo);
    if (!(r > 1e-12)) continue;  // no circle to draw: this trial has no pick
    const JsPoint centre{c.x.u, c.x.v, 0.0};
    std::unique_ptr<JsNurbCurv, JkPurger> circle(MakeCircle1(1e-12, &centre, r, 0.0, 2.0 * kPi, 2));
    if (!circle) Raise(JK_FCGNT_LINE_PLANE_CIRCLE);
    std::vector<JsCornerDirs> pairs;
    std::vector<size_t> of;
    for (size_t i = 0; i < n; ++i) {
      JsCornerDirs d{};
      if (corner[i] && CrossDir(circle.get(), c.x, r, arr[i], &d.d1) && CrossDir(circle.get(), c.x, r, dep[i], &d.d2)) {
        pairs.push_back(d);
        of.push_back(i);
      }
    }
    CornerFullTurnFix(&pairs);
    JsPoint w{};
    if (!CrossDir(circle.get(), c.x, r, own, &w)) continue;
    std::vector<int> sides(n, JK_CORNER_EXCLUDED);
    std::vector<double> angles(n, 0.0);
    for (size_t j = 0; j < pairs.size(); ++j) DirWedgeSide2(pairs[j].d1, pairs[j].d2, w, &sides[of[j]], &angles[of[j]]);
    NoTolExcludeSameWalk(tt, item, cands, &sides, &angles);
    trials[k] = CornerPick(sides, angles);
  }
  const JsCornerPick vote = CornerVote(trials, n, rHi - rLo);
  if (conf) *conf = vote.conf;
  return cands[vote.index].ref;
}
