// The end treatment symbol: the corner of two wires, its legs and chord,
// the triangle of two lines, the filled region, and the intersections of
// two curves with lines and arcs extended.
#include "tablesym/CdSymEndTt.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "access/ActiveSlotScope.h"
#include "access/CdNrb.h"
#include "access/CdObjClass.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "common/JkException.h"
#include "core/JkMem.h"
#include "display/CdDispAttr.h"
#include "geom/GeomArc.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLength.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomMake.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "pin/JkPolyToTri.h"
#include "tablesym/CdSymBead.h"
#include "tablesym/CdSymInt.h"

using dbvec::kTwoPi;
using namespace Halvern::Tarvo::Db;

namespace {

constexpr double kEps = 1e-12;
constexpr int kSymSlot = 4;
constexpr int kViewVarScale = 2;
// A crossing further than this beyond a line's end is not found by extending the line.
constexpr double kCarrierLen = 1e5;     // how far a line is carried past its ends
constexpr int kCrvCircle2 = 22;         // JkNrbMkCrv: a 2D circle {cx, cy, r}
constexpr int kCrvLine = 1;             // JkNrbMkCrv: a line between two points
constexpr double kMaxArcPts = 1 << 18;  // the points a filled arc leg may take

// Geometry of a wire object, released on every path.
struct WireGeom {
  JsObjHandle h{-1, nullptr, 0};
  JsGeomEnt g{JK_ENT_END, {nullptr}, nullptr, nullptr, -1, -1};
  explicit WireGeom(int index) : h{index, nullptr, 0} {}
  ~WireGeom() {
    if (g.crv) CdNrbFree(&h, &g);
  }
  int Read() {
    // When the geometry read is of a kind refused here, g.crv may still be set, and the destructor
    // then releases it.
    if (CdNrbGet(&h, 0, 0, 0, &g) != 0 || !g.crv || (g.kind != JK_ENT_CURVE && g.kind != JK_ENT_CURVE10))
      return DbErrLog(kDbErrBadArg, "CdSymEndTtEval: a wire without geometry");
    return 0;
  }
};

// Intersection records released on every path.
struct IsectRecs {
  // The count and the table belong together: both are passed to the release call, and whoever
  // takes the table over must clear both here.
  int n = 0;
  JsGenIsect* recs = nullptr;
  ~IsectRecs() { Free(); }
  void Free() {
    if (recs) FreeGenIsecTbl(n, recs);
    recs = nullptr;
    n = 0;
  }
};

bool IsPoint(const JsGenIsect& r) {
  // The nearest-crossing search and the parameter correction read the point and par[0] only from
  // records that pass this test.
  return r.kind == 0 && r.side[0].type == JK_IGEOM_POINT && r.side[1].type == JK_IGEOM_POINT;
}

JsGeomEnt CurveEnt(const JsNurbCurv* c) {
  JsGeomEnt e{JK_ENT_CURVE, {nullptr}, nullptr, nullptr, -1, -1};
  // The entity only borrows the curve. The cast is needed because the field is not const; nothing
  // here frees or changes the curve through it.
  e.crv = const_cast<JsNurbCurv*>(c);
  return e;
}

int Isect(const JsNurbCurv* a, const JsNurbCurv* b, IsectRecs* out) {
  const JsGeomEnt ea = CurveEnt(a), eb = CurveEnt(b);
  return JkNrbIsect(1, &ea, 1, &eb, 0, JgTolPoint, &out->n, &out->recs) != 0 ? 1 : 0;
}

// The curve's ends (2D).
void Ends(const JsNurbCurv* c, JsPoint* p0, JsPoint* p1) {
  JsPoint d[2]{};
  JkCrvEvalDeriv(c, c->kv.t0, 0, d);
  *p0 = d[0];
  JkCrvEvalDeriv(c, c->kv.t1, 0, d);
  *p1 = d[0];
}

// The curve extended as the mode asks (null when it stays as it is) and
// whether it is a line.
struct Extended {
  // Null means that the caller goes on with the original curve; the kind in prim is kept either
  // way.
  JsNurbCurv* crv = nullptr;
  int prim = -1;  // JK_CPRIM_LINE, _ARC, _CIRCLE; -1 another curve
  ~Extended() { JkCrvFree(&crv); }
};

// Mode 0 extends lines and arcs, mode 1 only lines, mode 2 only arcs. A curve that is no primitive
// counts as success with nothing extended; any other nonzero status of the recognition is a
// failure.
int Extend(const JsNurbCurv* c, int mode, Extended* x) {
  JsCrvPrim p{};
  const int st = JkNrb2CrvPrim(c, &p);
  if (st == JK_GEOM_NOT_FOUND) return 0;
  if (st != 0) return 1;
  const int kind = p.kind + (p.kind % 2 == 0 ? 1 : 0);  // the 2D forms are one less
  x->prim = kind;
  if (kind == JK_CPRIM_LINE && mode != 2) {
    const double dx = p.p1.x - p.p0.x, dy = p.p1.y - p.p0.y, l = std::hypot(dx, dy);
    if (l < kEps) return 1;
    // Both ends move outwards along the line's direction: a line from (0,0) to (2,0) becomes one
    // from (-100000,0) to (100002,0). The length was tested first because it is the divisor.
    const double a[2] = {p.p0.x - kCarrierLen * dx / l, p.p0.y - kCarrierLen * dy / l};
    const double b[2] = {p.p1.x + kCarrierLen * dx / l, p.p1.y + kCarrierLen * dy / l};
    return JkNrbMkCrv(kCrvLine, 2, a, b, JgTolPoint, &x->crv) != 0 ? 1 : 0;
  }
  // An arc is replaced by its full circle. A curve recognised as a circle is already complete and
  // stays as it is.
  if (kind == JK_CPRIM_ARC && mode != 1) {
    const double d[3] = {p.centre.x, p.centre.y, p.radius};
    return JkNrbMkCrv(kCrvCircle2, 2, d, JgTolPoint, &x->crv) != 0 ? 1 : 0;
  }
  return 0;
}

// The parameter of a point on the unextended curve: a line's carried on
// past its ends, another curve's nearest point.
double ParamOn(const JsNurbCurv* c, int prim, const JsPoint& q) {
  if (prim == JK_CPRIM_LINE) {
    JsPoint p0{}, p1{};
    Ends(c, &p0, &p1);
    const double dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = dx * dx + dy * dy;
    // The point is projected on the line and the fraction is not clamped. For a line from (0,0) to
    // (4,0) with parameters 0 to 1, the point (6,0) gives u = 24/16 = 1.5 and so the parameter
    // 1.5, beyond the line's end.
    const double u = l2 > 0.0 ? ((q.x - p0.x) * dx + (q.y - p0.y) * dy) / l2 : 0.0;
    return c->kv.t0 + u * (c->kv.t1 - c->kv.t0);
  }
  double t = c->kv.t0;
  JsPoint foot{};
  JkDistPntCurv(&q, c, &t, &foot);
  return t;
}

// The points of an arc's sweep within the point tolerance.
int Sweep(double a0, double a1, double r, double cx, double cy, std::vector<JsPoint>* pts) {
  double step = 0.0;
  if (JkArc2BinDiv(r, a1 - a0, JgTolPoint, &step) != 0) return 1;
  // One point more than there are steps; the small subtraction keeps rounding from adding a step
  // when the division comes out even. A sweep of 1 with a step of 0.25 gives 4 + 1 = 5 points. The
  // absolute value allows for clockwise sweeps.
  const double want = std::ceil(std::fabs(a1 - a0) / step - 1e-9) + 1.0;
  // Written as a negated comparison so that a count that is not a number is refused too, before it
  // sizes the vector.
  if (!(want <= kMaxArcPts)) return DbErrLog(kDbErrBadArg, "CdSymEndTtLeg: an arc of too many points");
  // Room for one point more than expected, two doubles each, matching the limit passed to
  // JkArc2DivPnts.
  std::vector<double> xy(2 * static_cast<size_t>(want) + 2);
  const double c[2] = {cx, cy};
  int n = 0;
  if (JkArc2DivPnts(c, r, a0, a1, step, static_cast<int>(want) + 1, xy.data(), &n) != 0) return 1;
  for (int k = 0; k < n; ++k)
    pts->push_back(JsPoint{xy[2 * static_cast<size_t>(k)], xy[2 * static_cast<size_t>(k) + 1], 0.0});
  return 0;
}

// Whether a leg runs along its wire's direction.
bool Along(int corner, int first) { return first ? corner >= 2 : corner == 1 || corner == 3; }

// Points from the corner to the end as the outline wants them: the first
// leg's forwards with the corner, the second's backwards without it.
void AddLeg(const std::vector<JsPoint>& run, int first, std::vector<JsPoint>* outline) {
  // The first leg has to be added before the second. Runs c, a1, a2 and c, b1, b2 give the outline
  // c, a1, a2, b2, b1, which goes round the region once with the corner in it once.
  if (first) {
    outline->insert(outline->end(), run.begin(), run.end());
  } else {
    // The index is lowered after the test, so the loop goes from the last point down to 1 and
    // leaves out 0, the corner.
    for (size_t k = run.size(); k-- > 1;) outline->push_back(run[k]);
  }
}

}  // namespace

int CdSymPolyRun(const std::vector<JsPoint>& points, JsListObj* elements) {
  const int n = static_cast<int>(points.size());
  if (n < 2 || !elements) return DbErrLog(kDbErrBadArg, "CdSymPolyRun");
  Sym::EntOut out{elements};
  int i = 0;
  while (out.st == 0) {
    // A run that fits goes out as one element; a longer one is cut into chunks. The chunk must be
    // at least 2, or i would not advance, and no larger than the element's point array.
    const int take = n - i > kCdSymPolyMax ? kCdSymLegChunk : n - i;
    JsCdSymEnt e{};
    e.type = kCdSymEntPoly;
    e.u.poly.count = take;
    for (int k = 0; k < take; ++k) {
      e.u.poly.pts[k][0] = points[static_cast<size_t>(i + k)].x;
      e.u.poly.pts[k][1] = points[static_cast<size_t>(i + k)].y;
    }
    out.Add(e);
    if (i + take >= n) break;
    // The next piece starts with the last point of this one, so the pieces join without a gap.
    i += take - 1;
  }
  return out.st != 0 ? 1 : 0;
}

int CdSymWireIsect(const JsNurbCurv* c1, const JsNurbCurv* c2, int mode, int* n, JsGenIsect** recs) {
  if (!c1 || !c2 || !n || !recs) return DbErrLog(kDbErrNullArg, "CdSymWireIsect");
  *n = 0;
  *recs = nullptr;
  IsectRecs r;
  // Mode 0 tries the curves as they are first and extends them only when that finds nothing, so a
  // real crossing is preferred to one beyond the ends. Records of any kind count as found here,
  // not just points.
  if (mode == 0) {
    if (Isect(c1, c2, &r) != 0) return 1;
    if (r.n > 0) {
      *n = r.n;
      *recs = r.recs;
      // The caller owns the table from here on; clearing the guard keeps its destructor from
      // freeing it.
      r.n = 0;
      r.recs = nullptr;
      return 0;
    }
  }
  Extended x1, x2;
  if (Extend(c1, mode, &x1) != 0 || Extend(c2, mode, &x2) != 0) return 1;
  if (Isect(x1.crv ? x1.crv : c1, x2.crv ? x2.crv : c2, &r) != 0) return 1;
  for (int i = 0; i < r.n; ++i) {
    if (!IsPoint(r.recs[i])) continue;
    const JsPoint q = r.recs[i].res.pnt;
    // The records hold parameters of the extended curves, while callers use them on the originals,
    // so they are worked out again from the point. A curve that was not extended keeps its
    // parameter.
    if (x1.crv) r.recs[i].side[0].par[0] = ParamOn(c1, x1.prim, q);
    if (x2.crv) r.recs[i].side[1].par[0] = ParamOn(c2, x2.prim, q);
  }
  *n = r.n;
  *recs = r.recs;
  r.n = 0;
  r.recs = nullptr;
  return 0;
}

int CdSymEndGetIsectPnt(const JsNurbCurv* c1, const JsNurbCurv* c2, const double point[2], double* t1, double* t2,
                        double out[2]) {
  if (!c1 || !c2 || !point || !t1 || !t2 || !out) return DbErrLog(kDbErrNullArg, "CdSymEndGetIsectPnt");
  IsectRecs r;
  // The guard's own fields receive the table, so it is released on every return of this function.
  if (CdSymWireIsect(c1, c2, 0, &r.n, &r.recs) != 0) return 1;
  double best = 1e20;
  int found = -1;
  for (int i = 0; i < r.n; ++i) {
    if (!IsPoint(r.recs[i])) continue;
    const JsPoint& q = r.recs[i].res.pnt;
    const double d = std::hypot(q.x - point[0], q.y - point[1]);
    // The strict comparison keeps the first of two equally near crossings. The outputs are written
    // only after the loop, so a return of 1 leaves them untouched.
    if (d < best) {
      best = d;
      found = i;
    }
  }
  if (found < 0) return 1;
  out[0] = r.recs[found].res.pnt.x;
  out[1] = r.recs[found].res.pnt.y;
  *t1 = r.recs[found].side[0].par[0];
  *t2 = r.recs[found].side[1].par[0];
  return 0;
}

int CdSymEndTtLines(JsCdSym* sym, int wire1, int wire2, double leg1, double leg2) {
  if (!sym || sym->kind != kCdSymEndTt) return DbErrLog(kDbErrNullArg, "CdSymEndTtLines");
  WireGeom w1(wire1), w2(wire2);
  if (w1.Read() != 0 || w2.Read() != 0) return 1;
  JsCrvPrim p1{}, p2{};
  // The test with | 1 accepts the 2D and the 3D form of a line alike. This return comes before
  // anything is stored, so CdSymEndTtEval can go on with the general construction.
  if (JkNrb2CrvPrim(w1.g.crv, &p1) != 0 || JkNrb2CrvPrim(w2.g.crv, &p2) != 0 || (p1.kind | 1) != JK_CPRIM_LINE ||
      (p2.kind | 1) != JK_CPRIM_LINE)
    return kCdSymEndTtNotLines;
  const JsCdSymEndTt& f = sym->u.endTt;
  double d1x = p1.p1.x - p1.p0.x, d1y = p1.p1.y - p1.p0.y, d2x = p2.p1.x - p2.p0.x, d2y = p2.p1.y - p2.p0.y;
  const double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
  if (l1 < JgTolPoint2 || l2 < JgTolPoint2) return DbErrLog(kDbErrBadArg, "CdSymEndTtLines: a line of no length");
  d1x /= l1, d1y /= l1, d2x /= l2, d2y /= l2;
  // With unit directions the cross product is the sine of the angle between the lines, so the
  // limit below is on the angle and does not depend on their lengths.
  const double cross = d1x * d2y - d1y * d2x;
  if (std::fabs(cross) < 1e-9) return DbErrLog(kDbErrBadArg, "CdSymEndTtLines: parallel lines");
  // Distance from the first line's start to the crossing. Start (0,0) with direction (1,0), and
  // (3,-2) with (0,1), give a cross product of 1 and s = 3, the corner (3,0). The crossing may lie
  // beyond either line's ends.
  const double s = ((p2.p0.x - p1.p0.x) * d2y - (p2.p0.y - p1.p0.y) * d2x) / cross;
  const double x = p1.p0.x + s * d1x, y = p1.p0.y + s * d1y;
  // The corner number picks the side each leg runs to: at 0 both run against their wires, at 1
  // only the second runs along, at 2 only the first, at 3 both.
  const double s1 = Along(f.corner, 1) ? 1.0 : -1.0, s2 = Along(f.corner, 0) ? 1.0 : -1.0;
  JsCdSymEnt e{};
  e.type = kCdSymEntPoly;
  // One three-point element serves both cases: filled when solid, otherwise a closed outline that
  // already includes the chord.
  e.u.poly.fill = f.solid != 0 ? 1 : 0;
  e.u.poly.closed = 1;
  e.u.poly.count = 3;
  const double pts[3][2] = {
      {x, y}, {x + s1 * leg1 * d1x, y + s1 * leg1 * d1y}, {x + s2 * leg2 * d2x, y + s2 * leg2 * d2y}};
  for (int k = 0; k < 3; ++k) e.u.poly.pts[k][0] = pts[k][0], e.u.poly.pts[k][1] = pts[k][1];
  return Sym::EntAppend(f.elements, e) != 0 ? 1 : 0;
}

// Lines and arcs are measured from their carrier, so the leg may pass the wire's own end; another
// curve's leg stops where the curve stops. A solid symbol collects points in the outline, any
// other stores elements at once. The length really used and the end point go back to the caller.
int CdSymEndTtLeg(const JsNurbCurv* crv, double length, const JsCdSymCorner* corner, int first, double* used,
                  double end[2], JsCdSymEndTt* f, std::vector<JsPoint>* outline) {
  if (!crv || !corner || !used || !end || !f || !outline) return DbErrLog(kDbErrNullArg, "CdSymEndTtLeg");
  if (!(length > 0.0)) return DbErrLog(kDbErrBadArg, "CdSymEndTtLeg: leg length");
  const bool along = Along(f->corner, first);
  const bool solid = f->solid != 0;
  Sym::EntOut out{f->elements};
  JsCrvPrim p{};
  const int st = JkNrb2CrvPrim(crv, &p);
  if (st != 0 && st != JK_GEOM_NOT_FOUND) return 1;
  const JsPoint c{corner->x, corner->y, 0.0};
  std::vector<JsPoint> run;
  if (st == 0 && (p.kind | 1) == JK_CPRIM_LINE) {
    double dx = p.p1.x - p.p0.x, dy = p.p1.y - p.p0.y;
    const double l = std::hypot(dx, dy);
    if (l < JgTolPoint2) return DbErrLog(kDbErrBadArg, "CdSymEndTtLeg: a line of no length");
    // The direction is not normalised, so the factor is the leg length over the line's length: a
    // leg of 2 on a line of length 4 gives 0.5, or -0.5 against the wire.
    const double s = along ? length / l : -length / l;
    end[0] = c.x + s * dx;
    end[1] = c.y + s * dy;
    *used = length;
    run = {c, JsPoint{end[0], end[1], 0.0}};
    if (!solid) out.Add(Sym::LineEnt(c.x, c.y, end[0], end[1]));
  } else if (st == 0) {
    const double r = p.radius;
    if (!(r > JgTolPoint2)) return DbErrLog(kDbErrBadArg, "CdSymEndTtLeg: an arc of no radius");
    // The leg is kept just short of a full turn, so its end does not fall back on the corner.
    const double len = std::min(length, kTwoPi * r - kEps);
    double a0 = 0.0;
    CdSymVecAng(p.centre.x, p.centre.y, c.x, c.y, &a0);
    // Running along an arc with an upward normal, or against one with a downward normal, is
    // counterclockwise; the two mixed cases are clockwise. The angle then changes by length over
    // radius: a length of pi on radius 2 turns a quarter.
    const bool ccw = (p.normal.z >= 0.0) == along;
    const double a1 = a0 + (ccw ? 1.0 : -1.0) * len / r;
    end[0] = p.centre.x + r * std::cos(a1);
    end[1] = p.centre.y + r * std::sin(a1);
    *used = len;
    if (solid) {
      if (Sweep(a0, a1, r, p.centre.x, p.centre.y, &run) != 0) return 1;
      // The computed first point is replaced by the exact corner, so that both legs start from the
      // same coordinates.
      run.front() = c;
    } else {
      // A clockwise leg has a1 below a0, so the two are put in rising order before the element is
      // made.
      out.Add(Sym::ArcEnt(p.centre.x, p.centre.y, r, Sym::AngNorm(std::min(a0, a1)), Sym::AngNorm(std::max(a0, a1))));
    }
  } else {
    JsNurbCurv* sub = nullptr;
    JsNurbCurv* piece = nullptr;
    struct Free {
      JsNurbCurv** a;
      JsNurbCurv** b;
      ~Free() {
        JkCrvFree(a);
        JkCrvFree(b);
      }
    } release{&sub, &piece};
    // The part of the wire on the leg's side of the corner: from the corner to the curve's end, or
    // from its start to the corner when the leg runs backwards.
    const double t0 = along ? corner->t : crv->kv.t0, t1 = along ? crv->kv.t1 : corner->t;
    if (!(t1 - t0 > kEps)) return DbErrLog(kDbErrBadArg, "CdSymEndTtLeg: no curve beyond the corner");
    if (ExtractSubCurve(crv, t0, t1, &sub) != 0 || !sub) return 1;
    // After the reversal the piece starts at the corner in both cases, so distances along it can
    // be measured from its start.
    if (!along && JkCrvRvrsDir(sub) != 0) return 1;
    const double total = JkCrvArcLenTot(sub);
    if (!(total > JgTolPoint)) return DbErrLog(kDbErrBadArg, "CdSymEndTtLeg: no curve beyond the corner");
    const double len = std::min(length, total);
    JsPoint e{}, tan{};
    if (Sym::PointAtDist(sub, total, len, &e, &tan) != 0) return 1;
    end[0] = e.x;
    end[1] = e.y;
    *used = len;
    // The piece from the corner to the end, as a polyline.
    double te = sub->kv.t1;
    JsPoint foot{};
    // When the leg takes up the whole piece, te stays the end parameter and no projection is
    // needed.
    if (len < total && JkDistPntCurv(&e, sub, &te, &foot) != 0) return 1;
    if (ExtractSubCurve(sub, sub->kv.t0, te, &piece) != 0 || !piece) return 1;
    int dim = 0, n = 0;
    double* pts = nullptr;
    if (JkCrvAproxPoly(0.1 * JgTolCrvDsp, piece, &dim, &n, &pts) != 0) return 1;
    for (int k = 0; k < n; ++k) run.push_back(JsPoint{pts[k * dim], pts[k * dim + 1], 0.0});
    JkMemFree(&pts);
    if (run.size() < 2) return 1;
    // Returns straight away because the polyline is stored in the list by CdSymPolyRun; only a
    // solid symbol goes on to the outline.
    if (!solid) return CdSymPolyRun(run, f->elements);
  }
  if (solid) AddLeg(run, first, outline);
  return out.st != 0 ? 1 : 0;
}

int CdSymEndTtCurves(JsCdSym* sym, int wire1, int wire2, double leg1, double leg2) {
  if (!sym || sym->kind != kCdSymEndTt) return DbErrLog(kDbErrNullArg, "CdSymEndTtCurves");
  JsCdSymEndTt& f = sym->u.endTt;
  WireGeom w1(wire1), w2(wire2);
  if (w1.Read() != 0 || w2.Read() != 0) return 1;
  double t1 = 0.0, t2 = 0.0, x[2] = {0.0, 0.0};
  if (CdSymEndGetIsectPnt(w1.g.crv, w2.g.crv, f.refPoint, &t1, &t2, x) != 0)
    return DbErrLog(kDbErrBadArg, "CdSymEndTtCurves: the wires do not meet");
  std::vector<JsPoint> outline;
  double used = 0.0, e1[2] = {0, 0}, e2[2] = {0, 0};
  // Both legs share the corner point, but each wire has its own parameter there.
  const JsCdSymCorner c1{x[0], x[1], t1}, c2{x[0], x[1], t2};
  if (CdSymEndTtLeg(w1.g.crv, leg1, &c1, 1, &used, e1, &f, &outline) != 0) return 1;
  if (CdSymEndTtLeg(w2.g.crv, leg2, &c2, 0, &used, e2, &f, &outline) != 0) return 1;
  JsNurbCurv* chord = nullptr;
  struct FreeChord {
    JsNurbCurv** c;
    ~FreeChord() { JkCrvFree(c); }
  } release{&chord};
  if (JkNrbMkCrv(kCrvLine, 2, e1, e2, JgTolPoint, &chord) != 0 || !chord) return 1;
  for (const JsNurbCurv* w : {w1.g.crv, w2.g.crv}) {
    IsectRecs r;
    // Mode 2 carries arcs on to full circles but leaves lines alone, so the chord itself is not
    // lengthened.
    if (CdSymWireIsect(chord, w, 2, &r.n, &r.recs) != 0) return 1;
    int points = 0;
    for (int i = 0; i < r.n; ++i) points += IsPoint(r.recs[i]) ? 1 : 0;
    // The chord ends on each wire, so one crossing per wire is expected; a second means that it
    // passes through the wire elsewhere. The legs are stored by then, so those of an unfilled
    // symbol stay in the list.
    if (points > 1) return DbErrLog(kDbErrBadArg, "CdSymEndTtCurves: the chord cuts a wire again");
  }
  Sym::EntOut out{f.elements};
  if (!f.solid) {
    out.Add(Sym::LineEnt(e1[0], e1[1], e2[0], e2[1]));
    return out.st != 0 ? 1 : 0;
  }
  JsListObj* list = nullptr;
  try {
    // An exception from building the list is turned into a logged return here.
    list = CdSymListFromVec(outline);
  } catch (const JK::JkException&) {
    return DbErrLog(kDbErrNoMemory, "CdSymEndTtCurves: the outline");
  }
  const int n = list->count;
  int* tris = nullptr;
  // A polygon of n points splits into at most n - 2 triangles of three indices: five points need
  // room for nine. With fewer than three points tris stays null and m becomes -1.
  if (n >= 3 && JkMemAlloc(sizeof(int) * 3 * static_cast<size_t>(n - 2), &tris) != 0) {
    JkListDel(&list);
    return 1;
  }
  const auto* pts = static_cast<const JsPoint*>(list->data);
  const int m = tris ? JkPolyToTri(pts, n, tris) : -1;
  for (int k = 0; k < m && out.st == 0; ++k) {
    JsCdSymEnt e{};
    e.type = kCdSymEntPoly;
    e.u.poly.fill = 1;
    e.u.poly.closed = 1;
    e.u.poly.count = 3;
    for (int j = 0; j < 3; ++j) {
      e.u.poly.pts[j][0] = pts[tris[3 * k + j]].x;
      e.u.poly.pts[j][1] = pts[tris[3 * k + j]].y;
    }
    out.Add(e);
  }
  // The points lie in the list's data, so the list can go only after the last triangle is stored.
  // The test of m follows, so both blocks are released on failure too.
  JkMemFree(&tris);
  JkListDel(&list);
  if (m < 0) return DbErrLog(kDbErrBadArg, "CdSymEndTtCurves: the region has no area");
  return out.st != 0 ? 1 : 0;
}

int CdSymEndTtEval(JsCdSym* sym) {
  if (!sym || sym->kind != kCdSymEndTt) return DbErrLog(kDbErrNullArg, "CdSymEndTtEval");
  if (CdSymEntListMk(sym) != 0) return 1;
  const JsCdSymEndTt& f = sym->u.endTt;
  double l1 = f.legs[0], l2 = f.legs[1];
  // The factor must be applied before the first leg is copied to the second. Legs 4 and 6 stay as
  // they are for size type 0, become 4 and 4 for type 1, and both 4 times the factor for type 2.
  if (f.sizeType == 2) l1 *= kCdSymEndThickFac;
  if (f.sizeType > 0) l2 = l1;
  // Slot 4 stays active to the end of the function, so the owner view and the wires are all looked
  // up in it.
  ActiveSlotScope slot(kSymSlot);
  const int view = CdSymOwnerView(sym);
  if (view > 0) {
    double scale = 1.0;
    CdObjVarGetIdx(view, kViewVarScale, &scale);
    l1 *= scale;
    l2 *= scale;
  }
  // Tested after scaling, so a view scale that is zero, negative or not finite is refused here as
  // well.
  if (!(l1 > 0.0) || !(l2 > 0.0) || !std::isfinite(l1) || !std::isfinite(l2))
    return DbErrLog(kDbErrBadArg, "CdSymEndTtEval: leg length");
  // Two wires of the plain line class are tried as a single triangle first. If their geometry
  // turns out not to be lines, the code falls through to the general construction below.
  if (CdObjClassIdx(kSymSlot, f.wires[0]) == kCdSymLine2Cls && CdObjClassIdx(kSymSlot, f.wires[1]) == kCdSymLine2Cls) {
    const int st = CdSymEndTtLines(sym, f.wires[0], f.wires[1], l1, l2);
    if (st != kCdSymEndTtNotLines) return st != 0 ? 1 : 0;
  }
  return CdSymEndTtCurves(sym, f.wires[0], f.wires[1], l1, l2);
}
