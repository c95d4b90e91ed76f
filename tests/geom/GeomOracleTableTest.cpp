// The seeded tables: random valid records against independent oracles. Nearest
// points against dense samples of our own de Boor refined by Newton; 2D roots
// and overlaps against Open CASCADE's intersector (through the layer's
// converter) and constructed truths; traces and uv maps across the seams of
// closed surfaces against the closed forms of the surfaces.
#include <gtest/gtest.h>

#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <IntRes2d_IntersectionSegment.hxx>
#include <IntRes2d_Transition.hxx>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "GeomHardUtil.h"
#include "GeomIsectCases.h"
#include "GeomOracle.h"
#include "geom/GeomIsect.h"
#include "geom/GeomOcct.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"

using namespace hardtest;
using oracle::Rng;

namespace {

// Counts of one table, with the first cases of each kept for the message.
struct Tally {
  std::string name;
  int n = 0, bad = 0;
  std::ostringstream first;
  explicit Tally(std::string s) : name(std::move(s)) {}
  void add(bool ok, const std::string& what) {
    ++n;
    if (ok) return;
    if (++bad <= 5) first << "\n  " << what;
  }
  std::string text() const { return name + ": " + std::to_string(bad) + " of " + std::to_string(n) + first.str(); }
};

std::string Fmt(const char* f, double a, double b = 0, double c = 0, double d = 0) {
  char buf[256];
  std::snprintf(buf, sizeof buf, f, a, b, c, d);
  return buf;
}

double BoxSize(const JsNurbCurv& c) {
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  int rat = c.rational ? 1 : 0, dim = c.stride - rat;
  for (int i = 0; i < c.ncp; ++i) {
    const double* q = c.cps + (size_t)i * c.stride;
    double w = rat ? q[dim] : 1.0;
    for (int k = 0; k < dim; ++k) {
      lo[k] = std::min(lo[k], q[k] / w);
      hi[k] = std::max(hi[k], q[k] / w);
    }
  }
  double s = 0;
  for (int k = 0; k < dim; ++k) s += (hi[k] - lo[k]) * (hi[k] - lo[k]);
  return std::sqrt(s);
}

JsPoint RandDir(Rng& r, int dim) {
  JsPoint d{r.uni(-1, 1), r.uni(-1, 1), dim == 3 ? r.uni(-1, 1) : 0.0};
  return Unit(d);
}

JsPoint Add(JsPoint a, JsPoint b, double s = 1) { return JsPoint{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z}; }

}  // namespace

// ---- nearest points on curves ---------------------------------------------------------
TEST(GeomOracleTable, NearestPointsOnCurvesAreTheNearest) {
  Rng r(1901);
  Tally dist0("JkDistPntCrv over the interval"), dist2("JkDistPntCrv over the knot domain"),
      prj1("JkPntOnCrvPrj mode 1"), prj2("JkPntOnCrvPrj mode 2"), feet("feet on the curve at their parameter");
  for (int k = 0; k < 260; ++k) {
    geomtest::OwnedCrv oc = oracle::RandomCurve(r);
    JsNurbCurv& c = oc.c;
    if (r.chance(0.3)) {
      double a = c.kv.t0, b = c.kv.t1;
      c.kv.t0 = a + (b - a) * r.uni(0, 0.3);
      c.kv.t1 = b - (b - a) * r.uni(0, 0.3);
    }
    oracle::RefCrv ref(&c);
    JsGeomEnt ent = CurveEnt(&c);
    double size = BoxSize(c);
    for (int q = 0; q < 6; ++q) {
      JsPoint P{};
      if (q < 2) {
        P = Add(ref.point(r.uni(ref.k0, ref.k1)), RandDir(r, ref.dim), size * r.uni(0.1, 1.0));
      } else if (q < 4) {
        P = Add(ref.point(r.uni(ref.k0, ref.k1)), RandDir(r, ref.dim), size * r.uni(1e-4, 0.1));
      } else {
        double kn = ref.knots[r.range(ref.p, ref.n)];
        P = Add(ref.point(kn), RandDir(r, ref.dim), size * r.uni(1e-7, 1e-2));
      }
      double eps = 1e-9 * (1 + size);
      std::string what = Fmt("curve %g point %g (deg %g, dim %g)", k, q, ref.p, ref.dim);
      oracle::Foot fi = oracle::NearestOnCrv(ref, P, c.kv.t0, c.kv.t1);
      oracle::Foot fk = oracle::NearestOnCrv(ref, P, ref.k0, ref.k1);
      double t = 0, d = 0;
      JsPoint f{};
      int st = JkDistPntCrv(&P, &c, 0, &t, &f, &d);
      dist0.add(st == 0 && d <= fi.d + eps, what + Fmt(": %.17g against %.17g", d, fi.d));
      feet.add(st == 0 && Dist(f, ref.point(t)) <= eps, what);
      st = JkDistPntCrv(&P, &c, 2, &t, &f, &d);
      dist2.add(st == 0 && d <= fk.d + eps, what + Fmt(": %.17g against %.17g", d, fk.d));
      feet.add(st == 0 && Dist(f, ref.point(t)) <= eps, what);
      double t0 = r.uni(c.kv.t0, c.kv.t1);
      st = JkPntOnCrvPrj(&P, &ent, t0, 1e-9, 1, &d, &t, &f);
      prj1.add(st == 0 && d <= fi.d + eps, what + Fmt(": %.17g against %.17g", d, fi.d));
      st = JkPntOnCrvPrj(&P, &ent, t0, 1e-9, 2, &d, &t, &f);
      prj2.add(st == 0 && d <= fk.d + eps, what + Fmt(": %.17g against %.17g", d, fk.d));
    }
  }
  std::printf("%s\n%s\n%s\n%s\n%s\n", dist0.text().c_str(), dist2.text().c_str(), prj1.text().c_str(),
              prj2.text().c_str(), feet.text().c_str());
  EXPECT_EQ(dist0.bad, 0) << dist0.text();
  EXPECT_EQ(dist2.bad, 0) << dist2.text();
  EXPECT_EQ(prj1.bad, 0) << prj1.text();
  EXPECT_EQ(prj2.bad, 0) << prj2.text();
  EXPECT_EQ(feet.bad, 0) << feet.text();
}

// ---- nearest points on surfaces ----------------------------------------------------------
TEST(GeomOracleTable, NearestPointsOnSurfacesAreTheNearest) {
  Rng r(1902);
  Tally direct("DistPntSrf"), meshed("DistPntSrfWithMeshEnt"), glbl("JkSrfPrjPntGlbl from no start");
  for (int k = 0; k < 60; ++k) {
    oracle::OwnedSrf os = oracle::RandomSurface(r);
    const JsNurbSurf* s = &os.s;
    oracle::RefSrf ref(s);
    JsSrfPtMesh* mesh = nullptr;
    ASSERT_EQ(DistPntSrfMeshInit(s, 0, &mesh), 0);
    for (int q = 0; q < 6; ++q) {
      JsPoint P;
      if (q < 3) {
        P = JsPoint{r.uni(-1, 5), r.uni(-1, 5), r.uni(-4, 4)};
      } else {
        // Near a corner or a knot line.
        double u = q == 3 ? ref.u0() : ref.U[r.range(ref.pu, ref.nu)],
               v = q == 3 ? ref.v0() : ref.V[r.range(ref.pv, ref.nv)];
        P = Add(ref.point(u, v), RandDir(r, 3), r.uni(0.01, 1));
      }
      oracle::FootUv o = oracle::NearestOnSrf(ref, P);
      double eps = 1e-8;
      std::string what = Fmt("surface %g point %g (deg %g x %g)", k, q, ref.pu, ref.pv);
      JsPoint2 uv{};
      JsPoint f{};
      double d = 0;
      int st = DistPntSrf(&P, s, 0, &uv, &f, &d);
      direct.add(st == 0 && d <= o.d + eps, what + Fmt(": %.12g against %.12g at (%g, %g)", d, o.d, o.u, o.v));
      st = DistPntSrfWithMeshEnt(&P, s, 0, &mesh, &uv, &f, &d);
      meshed.add(st == 0 && d <= o.d + eps, what + Fmt(": %.12g against %.12g", d, o.d));
      st = JkSrfPrjPntGlbl(s, &P, nullptr, nullptr, nullptr, 0, 1e-9, 1e-12, 1, nullptr, 0, &uv, &f);
      d = Dist(f, P);
      glbl.add((st == 0 || st == JK_PRJ_ON_BOUND) && d <= o.d + eps,
               what + Fmt(": %.12g against %.12g (status %g)", d, o.d, st));
    }
    SfPtMeshDealloc(&mesh);
  }
  // Closed surfaces, seams and poles included: the distance in closed form
  // (points whose foot lies inside the patch).
  struct Closed {
    JsNurbSurf* s;
    int kind;  // 0 cylinder r 1 on z in [-2, 2], 1 sphere r 1.5, 2 torus 3, 1
  };
  const JsPoint O{0, 0, 0}, Z{0, 0, 1};
  for (Closed cs : {Closed{Cylinder(O, Z, 1.0, -2, 2), 0}, Closed{Sphere(O, 1.5), 1}, Closed{Torus(3, 1), 2}}) {
    ASSERT_NE(cs.s, nullptr);
    for (int q = 0; q < 40; ++q) {
      double a = q < 8 ? kPi * 0.5 * (q % 4) + r.uni(-1e-6, 1e-6) : r.uni(0, 2 * kPi);
      JsPoint e{std::cos(a), std::sin(a), 0}, P{};
      double want = 0;
      if (cs.kind == 0) {
        double rho = r.uni(0.2, 3), z = r.uni(-1.9, 1.9);
        P = JsPoint{rho * e.x, rho * e.y, z};
        want = std::fabs(rho - 1);
      } else if (cs.kind == 1) {
        JsPoint dir = Unit(JsPoint{e.x, e.y, r.uni(-3, 3)});
        double rho = r.uni(0.1, 3);
        P = JsPoint{rho * dir.x, rho * dir.y, rho * dir.z};
        want = std::fabs(rho - 1.5);
      } else {
        double b = r.uni(0, 2 * kPi), rho = r.uni(0.1, 1.9);
        P = JsPoint{(3 + rho * std::cos(b)) * e.x, (3 + rho * std::cos(b)) * e.y, rho * std::sin(b)};
        want = std::fabs(rho - 1);
      }
      std::string what = Fmt("closed surface %g point %g", cs.kind, q);
      JsPoint2 uv{};
      JsPoint f{};
      double d = 0;
      int st = DistPntSrf(&P, cs.s, 0, &uv, &f, &d);
      bool inDomain = uv.u >= cs.s->uk.t0 && uv.u <= cs.s->uk.t1 && uv.v >= cs.s->vk.t0 && uv.v <= cs.s->vk.t1;
      direct.add(st == 0 && std::fabs(d - want) <= 1e-9 && inDomain, what + Fmt(": %.12g against %.12g", d, want));
      st = JkSrfPrjPntGlbl(cs.s, &P, nullptr, nullptr, nullptr, 0, 1e-9, 1e-12, 1, nullptr, 0, &uv, &f);
      glbl.add(st == 0 && std::fabs(Dist(f, P) - want) <= 1e-9, what + Fmt(": %.12g against %.12g", Dist(f, P), want));
    }
    JkSrfFree(cs.s);
  }
  std::printf("%s\n%s\n%s\n", direct.text().c_str(), meshed.text().c_str(), glbl.text().c_str());
  EXPECT_EQ(direct.bad, 0) << direct.text();
  EXPECT_EQ(meshed.bad, 0) << meshed.text();
  EXPECT_EQ(glbl.bad, 0) << glbl.text();
}

// ---- roots of 2D curves ---------------------------------------------------------------------
namespace {

struct Root {
  double s, t;
  JsPoint p;
  bool tangent;
};
struct Stretch {
  double s0, s1, t0, t1;  // on A (increasing) and the matching ends on B
};

// Our answer for one pair.
struct Answer {
  std::vector<Root> pts;
  std::vector<Stretch> laps;
  int status = 0;
};
Answer Ours(const JsNurbCurv* a, const JsNurbCurv* b) {
  Answer an;
  JsGeomEnt ea = CurveEnt(a), eb = CurveEnt(b);
  IsectList l;
  an.status = JkIsectGeomEnts(1, &ea, 1, &eb, 1, nullptr, l.l);
  for (int i = 0; i < l.count(); ++i) {
    JsGenIsect& g = l.at(i);
    if (g.kind == 0)
      an.pts.push_back(Root{g.side[0].par[0], g.side[1].par[0], g.res.pnt, false});
    else
      an.laps.push_back(Stretch{g.side[0].par[0], g.side[0].par[1], g.side[1].par[0], g.side[1].par[1]});
  }
  return an;
}

// Open CASCADE's crossings and touching points of two 2D curves (over their
// intervals), kept only where both curves pass within tol.
std::vector<Root> OccRoots(const JsNurbCurv* a, const JsNurbCurv* b, double tol, int* segments) {
  std::vector<Root> out;
  *segments = 0;
  Handle(Geom2d_BSplineCurve) ha = geomocc::toOcc2d(a), hb = geomocc::toOcc2d(b);
  if (ha.IsNull() || hb.IsNull()) return out;
  Handle(Geom2d_TrimmedCurve) ta = new Geom2d_TrimmedCurve(ha, a->kv.t0, a->kv.t1);
  Handle(Geom2d_TrimmedCurve) tb = new Geom2d_TrimmedCurve(hb, b->kv.t0, b->kv.t1);
  Geom2dAPI_InterCurveCurve x(ta, tb, tol);
  oracle::RefCrv ra(a), rb(b);
  for (int i = 1; i <= x.NbPoints(); ++i) {
    const IntRes2d_IntersectionPoint& ip = x.Intersector().Point(i);
    double s = ip.ParamOnFirst(), t = ip.ParamOnSecond();
    JsPoint pa = ra.point(s), pb = rb.point(t);
    if (Dist(pa, pb) > 10 * tol) continue;
    bool tan = ip.TransitionOfFirst().TransitionType() == IntRes2d_Touch;
    JsPoint da[3], db[3];
    ra.eval(s, da);
    rb.eval(t, db);
    double cr = std::fabs(da[1].x * db[1].y - da[1].y * db[1].x) /
                (std::hypot(da[1].x, da[1].y) * std::hypot(db[1].x, db[1].y) + 1e-300);
    tan = tan || cr < 1e-3;
    // Open CASCADE may give a root at a knot once for each span.
    bool dup = false;
    for (Root& o : out)
      if (Dist(o.p, pa) <= 10 * tol && std::fabs(o.s - s) <= 1e-7 * (ra.t1 - ra.t0) &&
          std::fabs(o.t - t) <= 1e-7 * (rb.t1 - rb.t0))
        dup = true;
    if (!dup) out.push_back(Root{s, t, pa, tan});
  }
  *segments = x.NbSegments();
  return out;
}

// Every true root reported once (within tol of it in space, a touching point
// within the square root), and no reported root off both curves.
void CheckRoots(const JsNurbCurv* a, const JsNurbCurv* b, const std::vector<Root>& truth, const Answer& an, double tol,
                Tally& missed, Tally& twice, Tally& wrong, const std::string& what) {
  oracle::RefCrv ra(a), rb(b);
  double size = std::max(BoxSize(*a), BoxSize(*b));
  // Each answer counts for the true root nearest to it in parameters, when
  // its point is near that root's (a curve through one point twice has a
  // root there for each pass).
  std::vector<int> hits(truth.size(), 0);
  for (const Root& o : an.pts) {
    int best = -1;
    double bd = 1e300;
    for (size_t i = 0; i < truth.size(); ++i) {
      const Root& w = truth[i];
      double near = w.tangent ? 1e-3 * (1 + size) : 1e-6 * (1 + size);
      double pd = std::fabs(o.s - w.s) / (ra.t1 - ra.t0) + std::fabs(o.t - w.t) / (rb.t1 - rb.t0);
      if (Dist(o.p, w.p) <= near && pd < bd) {
        bd = pd;
        best = (int)i;
      }
    }
    if (best >= 0) ++hits[best];
  }
  for (size_t i = 0; i < truth.size(); ++i) {
    const Root& w = truth[i];
    for (const Stretch& o : an.laps)
      if (w.s >= o.s0 - 1e-9 && w.s <= o.s1 + 1e-9) ++hits[i];
    missed.add(hits[i] >= 1, what + Fmt(": root at s %.12g t %.12g (%g)", w.s, w.t, w.tangent));
    if (hits[i] >= 1) twice.add(hits[i] == 1, what + Fmt(": %g answers at s %.12g", hits[i], w.s));
  }
  // An answer is on both curves within the tolerance, or within what one
  // rounding step of each parameter moves its curve where that is more (a
  // curve that runs at 9e6 per parameter unit near t = 89 moves 1.3e-7 a step).
  auto step = [](const oracle::RefCrv& r, double u) {
    JsPoint T[3];
    r.eval(u, T);
    return std::hypot(T[1].x, T[1].y, T[1].z) * (std::nextafter(std::fabs(u), HUGE_VAL) - std::fabs(u));
  };
  for (const Root& o : an.pts)
    wrong.add(Dist(ra.point(o.s), rb.point(o.t)) <= 2 * tol + step(ra, o.s) + step(rb, o.t) &&
                  Dist(ra.point(o.s), o.p) <= 2 * tol,
              what + Fmt(": answer at s %.12g t %.12g gap %.3g", o.s, o.t, Dist(ra.point(o.s), rb.point(o.t))));
}

// A 2D curve that runs left to right (it never meets itself).
geomtest::OwnedCrv GraphCurve(Rng& r, int p, int n, double x0, double x1) {
  std::vector<double> U = oracle::Knots(r, p, n, 0, r.uni(1, 5));
  std::vector<double> P;
  for (int i = 0; i < n; ++i) {
    P.push_back(x0 + (x1 - x0) * (i + r.uni(-0.3, 0.3) * (i > 0 && i + 1 < n)) / (n - 1));
    P.push_back(r.uni(-1, 1));
  }
  return geomtest::OwnedCrv(p, U, P, 2);
}

JsNurbCurv* Sub(const JsNurbCurv* c, double t0, double t1) {
  JsNurbCurv* s = nullptr;
  EXPECT_EQ(ExtractSubCurve(c, t0, t1, &s), 0);
  return s;
}

}  // namespace

TEST(GeomOracleTable, Roots2DAreFoundOnceAndOverlapsAreOneStretch) {
  Rng r(1903);
  const double tol = JgTolPoint2;
  Tally missed("roots missed"), twice("roots reported more than once"), wrong("answers off the curves"),
      laps("overlaps not one stretch with both ranges"), failed("calls failed");
  // Random pairs: Open CASCADE's roots.
  for (int k = 0; k < 120; ++k) {
    geomtest::OwnedCrv A = oracle::RandomCurve(r), B = oracle::RandomCurve(r);
    if (A.c.stride - A.c.rational != 2 || B.c.stride - B.c.rational != 2) {
      --k;
      continue;
    }
    int seg = 0;
    std::vector<Root> truth = OccRoots(&A.c, &B.c, tol, &seg);
    if (seg) continue;  // Open CASCADE sees an overlap: not a root table
    Answer an = Ours(&A.c, &B.c);
    std::string what = Fmt("random pair %g", k);
    failed.add(an.status == 0, what);
    CheckRoots(&A.c, &B.c, truth, an, tol, missed, twice, wrong, what);
  }
  // Constructed roots: a line through a knot, T junctions, ends meeting ends.
  for (int k = 0; k < 60; ++k) {
    int p = r.range(1, 5);
    geomtest::OwnedCrv A = GraphCurve(r, p, p + 1 + r.range(1, 5), 0, 4);
    oracle::RefCrv ra(&A.c);
    int kind = k % 3;
    double s;
    if (kind == 0) {
      s = ra.knots[r.range(p + 1, ra.n - 1)];
    } else if (kind == 1) {
      s = r.uni(ra.k0, ra.k1);
    } else {
      s = r.chance(0.5) ? ra.k0 : ra.k1;
    }
    JsPoint X = ra.point(s), T[3];
    ra.eval(s, T);
    // A direction well across the tangent.
    JsPoint n = Unit(JsPoint{-T[1].y, T[1].x, 0});
    double ang = r.uni(-1.0, 1.0);
    JsPoint dir = Unit(Add(n, Unit(T[1]), ang));
    JsPoint q0 = kind == 0 ? Add(X, dir, -r.uni(0.5, 2)) : X, q1 = Add(X, dir, r.uni(0.5, 2));
    if (kind == 2 && s == ra.k1) q1 = Add(X, Unit(T[1]), r.uni(0.5, 2));
    if (kind == 2 && s == ra.k0) q1 = Add(X, Unit(T[1]), -r.uni(0.5, 2));
    JsNurbCurv* B = Line(q0, q1, 2);
    ASSERT_NE(B, nullptr);
    int seg = 0;
    std::vector<Root> truth = OccRoots(&A.c, B, tol, &seg);
    bool have = false;
    for (const Root& w : truth)
      if (Dist(w.p, X) < 1e-6) have = true;
    if (!have) truth.push_back(Root{s, 0, X, false});
    Answer an = Ours(&A.c, B);
    std::string what = Fmt("constructed %g kind %g (deg %g)", k, kind, p);
    failed.add(an.status == 0, what);
    CheckRoots(&A.c, B, truth, an, tol, missed, twice, wrong, what);
    JkCrvFree(B);
  }
  // Touching points: a circle and a line at and within the tolerance.
  for (int k = 0; k < 24; ++k) {
    double cx = r.uni(-2, 2), cy = r.uni(-2, 2), rad = r.uni(0.3, 3), off = (k % 3) * 0.4 * tol;
    double ang = r.uni(0, 2 * kPi);
    JsPoint c{cx, cy, 0}, nrm{std::cos(ang), std::sin(ang), 0}, tan{-std::sin(ang), std::cos(ang), 0};
    JsPoint X = Add(c, nrm, rad + off);
    JsNurbCurv* A = Circle2(cx, cy, rad);
    JsNurbCurv* B = Line(Add(X, tan, -r.uni(0.5, 3)), Add(X, tan, r.uni(0.5, 3)), 2);
    std::vector<Root> truth{Root{0, 0, Add(c, nrm, rad), true}};
    Answer an = Ours(A, B);
    std::string what = Fmt("touching %g offset %g", k, off);
    failed.add(an.status == 0, what);
    CheckRoots(A, B, truth, an, tol, missed, twice, wrong, what);
    JkCrvFree(A);
    JkCrvFree(B);
  }
  // Overlaps: a curve and a piece of it (the same way or reversed), two
  // pieces of one curve that share a stretch.
  // One stretch from e0 to e1 (points of both curves at its ends); a point
  // answer is another root only outside it.
  auto checkLap = [&](const JsNurbCurv* a, const JsNurbCurv* b, JsPoint e0, JsPoint e1, const std::string& what) {
    Answer an = Ours(a, b);
    failed.add(an.status == 0, what);
    oracle::RefCrv ra(a), rb(b);
    double near = 1e-7 * (1 + std::max(BoxSize(*a), BoxSize(*b)));
    bool ok = an.laps.size() == 1;
    if (ok) {
      const Stretch& o = an.laps[0];
      ok = Dist(ra.point(o.s0), e0) <= near && Dist(ra.point(o.s1), e1) <= near && Dist(rb.point(o.t0), e0) <= near &&
           Dist(rb.point(o.t1), e1) <= near;
      for (const Root& q : an.pts)
        if (q.s >= o.s0 - 1e-9 && q.s <= o.s1 + 1e-9) ok = false;
    }
    std::string got;
    for (auto& o : an.laps) got += Fmt(" [%.9g %.9g / %.9g %.9g]", o.s0, o.s1, o.t0, o.t1);
    for (auto& o : an.pts) got += Fmt(" (%.9g / %.9g)", o.s, o.t);
    laps.add(ok, what + Fmt(": want (%.9g %.9g) to (%.9g %.9g) got", e0.x, e0.y, e1.x, e1.y) + got);
  };
  for (int k = 0; k < 90; ++k) {
    int p = r.range(1, 5);
    geomtest::OwnedCrv A = k < 45 ? GraphCurve(r, p, p + 1 + r.range(0, 5), 0, 4) : oracle::RandomCurve(r, true);
    if (A.c.stride - A.c.rational != 2) {
      --k;
      continue;
    }
    p = A.c.kv.degree;
    oracle::RefCrv ra(&A.c);
    double a0 = A.c.kv.t0, a1 = A.c.kv.t1, L = a1 - a0;
    std::string what = Fmt("overlap %g (deg %g)", k, p);
    if (k % 3 == 0) {
      double s0 = a0 + L * r.uni(0, 0.4), s1 = a1 - L * r.uni(0, 0.4);
      JsNurbCurv* B = Sub(&A.c, s0, s1);
      checkLap(&A.c, B, ra.point(s0), ra.point(s1), what + " piece");
      JkCrvFree(B);
    } else if (k % 3 == 1) {
      double s0 = a0 + L * r.uni(0, 0.4), s1 = a1 - L * r.uni(0, 0.4);
      JsNurbCurv* B = Sub(&A.c, s0, s1);
      JkCrvRvrsDir(B);
      checkLap(&A.c, B, ra.point(s0), ra.point(s1), what + " reversed piece");
      JkCrvFree(B);
    } else {
      double m0 = a0 + L * r.uni(0.3, 0.45), m1 = a0 + L * r.uni(0.55, 0.7);
      JsNurbCurv* A1 = Sub(&A.c, a0, m1);
      JsNurbCurv* B1 = Sub(&A.c, m0, a1);
      checkLap(A1, B1, ra.point(m0), ra.point(m1), what + " shared stretch");
      JkCrvFree(A1);
      JkCrvFree(B1);
    }
  }
  // Arcs of one circle, and a full circle against its arcs (through its seam).
  for (int k = 0; k < 12; ++k) {
    double cx = r.uni(-2, 2), cy = r.uni(-2, 2), rad = r.uni(0.3, 3);
    double a0 = r.uni(0, 3), a1 = a0 + r.uni(1.5, 3), b0 = a0 + r.uni(0.2, 1.2), b1 = a1 + r.uni(0.2, 1.5);
    JsNurbCurv* A = Arc2(cx, cy, rad, a0, a1);
    JsNurbCurv* B = k % 2 ? Arc2(cx, cy, rad, b0, b1) : Circle2(cx, cy, rad);
    auto at = [&](double ang) { return JsPoint{cx + rad * std::cos(ang), cy + rad * std::sin(ang), 0}; };
    if (k % 2) {
      checkLap(A, B, at(b0), at(a1), Fmt("arcs %g of one circle", k));
    } else if (std::fmod(a0, 2 * kPi) + (a1 - a0) <= 2 * kPi) {
      checkLap(A, B, at(a0), at(a1), Fmt("arc %g on its circle", k));
    }
    JkCrvFree(A);
    JkCrvFree(B);
  }
  {
    // A polyline that passes through the piece it overlaps: a crossing and the
    // stretch apart.
    geomtest::OwnedCrv A(1, {0, 0, 1, 2, 3, 3}, {3.5, -1, 3.5, 1, 3, 0, 5, 0}, 2);
    JsNurbCurv* B = Sub(&A.c, 2, 3);
    Answer an = Ours(&A.c, B);
    bool ok = an.laps.size() == 1 && an.pts.size() == 1 && std::fabs(an.pts[0].s - 0.5) < 1e-9 &&
              std::fabs(an.pts[0].t - 2.25) < 1e-9 && std::fabs(an.laps[0].s0 - 2) < 1e-9 &&
              std::fabs(an.laps[0].s1 - 3) < 1e-9;
    laps.add(ok, "the polyline through its own last leg");
    JkCrvFree(B);
  }
  // The recorded cases: a curve that retraces itself against a piece of it
  // (once two stretches that mixed the two matchings of its turn), a
  // transversal root once missed (a curve that runs at 9e6 per parameter
  // unit there), and a tangential root once answered 1.7e-5 along the
  // valley of a line 1e-9 off a circle.
  const std::vector<geomcases::Block> cases = geomcases::ReadCases(geomcases::kIsectCases);
  {
    const geomcases::Block& k = cases[0];
    const JsNurbCurv *A = &k.recs[0].crv->c, *B = &k.recs[1].crv->c;
    oracle::RefCrv rb(B);
    // The piece against its curve: one stretch, B whole.
    checkLap(B, A, rb.point(B->kv.t0), rb.point(B->kv.t1), k.what + ", the piece first");
    // The curve against its piece: that stretch, and its pass back over the
    // piece either side of its seam, each a stretch of its own.
    const std::vector<geomcases::Lap> want = geomcases::RetracedLaps(A->kv.t0, B->kv.t0, B->kv.t1);
    Answer an = Ours(A, B);
    failed.add(an.status == 0, k.what);
    bool ok = an.pts.empty() && an.laps.size() == want.size();
    for (size_t i = 0; ok && i < want.size(); ++i)
      ok = std::fabs(an.laps[i].s0 - want[i].s0) <= 1e-12 && std::fabs(an.laps[i].s1 - want[i].s1) <= 1e-12 &&
           std::fabs(an.laps[i].t0 - want[i].t0) <= 1e-9 && std::fabs(an.laps[i].t1 - want[i].t1) <= 1e-9;
    std::string got;
    for (auto& o : an.laps) got += Fmt(" [%.12g %.12g / %.12g %.12g]", o.s0, o.s1, o.t0, o.t1);
    laps.add(ok, k.what + ", the curve first: got" + got);
  }
  {
    const geomcases::Block& k = cases[1];  // the missed transversal root
    const JsNurbCurv *A = &k.recs[0].crv->c, *B = &k.recs[1].crv->c;
    const double s = 0.20887604330762097, t = 89.083930275866237;
    std::vector<Root> truth{Root{s, t, oracle::RefCrv(A).point(s), false}};
    Answer an = Ours(A, B);
    failed.add(an.status == 0, k.what);
    CheckRoots(A, B, truth, an, tol, missed, twice, wrong, k.what);
  }
  {
    const geomcases::Block& k = cases[2];  // the tangential root
    const JsNurbCurv *A = &k.recs[0].crv->c, *B = &k.recs[1].crv->c;
    // The recorded root (s 4.9230085367641934, t 0.50000102514369693) is
    // the oracle's and lies 1.7e-5 along the valley itself: the truth is the
    // point of the circle nearest the line, in closed form.
    oracle::RefCrv ra(A), rb(B);
    const JsPoint c0 = ra.point(0), c1 = ra.point(kPi), centre{0.5 * (c0.x + c1.x), 0.5 * (c0.y + c1.y), 0};
    const double rad = 0.5 * Dist(c0, c1);
    const JsPoint l0 = rb.point(0), l1 = rb.point(1), dir = Unit(JsPoint{l1.x - l0.x, l1.y - l0.y, 0});
    const double along = (centre.x - l0.x) * dir.x + (centre.y - l0.y) * dir.y;
    const JsPoint foot = Add(l0, dir, along), out = Unit(JsPoint{foot.x - centre.x, foot.y - centre.y, 0});
    std::vector<Root> truth{Root{4.9230085367641934, 0.5, Add(centre, out, rad), true}};
    Answer an = Ours(A, B);
    failed.add(an.status == 0, k.what);
    CheckRoots(A, B, truth, an, tol, missed, twice, wrong, k.what);
    // The touching point itself, not one along the flat valley about it
    // (where the gap changes by less than 1e-10 over 1e-5).
    double off = 1e300;
    for (const Root& o : an.pts) off = std::min(off, Dist(o.p, truth[0].p));
    missed.add(off <= 1e-7, k.what + Fmt(": the nearest answer %.3g from the touching point", off));
  }
  std::printf("%s\n%s\n%s\n%s\n%s\n", missed.text().c_str(), twice.text().c_str(), wrong.text().c_str(),
              laps.text().c_str(), failed.text().c_str());
  EXPECT_EQ(missed.bad, 0) << missed.text();
  EXPECT_EQ(twice.bad, 0) << twice.text();
  EXPECT_EQ(wrong.bad, 0) << wrong.text();
  EXPECT_EQ(laps.bad, 0) << laps.text();
  EXPECT_EQ(failed.bad, 0) << failed.text();
}

// ---- closed surfaces across the seam -------------------------------------------------------------
namespace {

// The closed form of a surface: its distance from a point.
struct Form {
  enum Kind { kPlane, kCylinder, kSphere, kTorus } kind;
  JsPoint o, a;  // origin; unit normal or axis
  double R = 0, r = 0;
  double dist(JsPoint p) const {
    JsPoint d = Add(p, o, -1);
    double h = d.x * a.x + d.y * a.y + d.z * a.z;
    JsPoint rad = Add(d, a, -h);
    double rho = std::sqrt(rad.x * rad.x + rad.y * rad.y + rad.z * rad.z);
    switch (kind) {
      case kPlane: return std::fabs(h);
      case kCylinder: return std::fabs(rho - R);
      case kSphere: return std::fabs(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) - R);
      case kTorus: return std::fabs(std::hypot(rho - R, h) - r);
    }
    return 1e300;
  }
};

// The parameters of a point of a surface by Open CASCADE's projection.
JsPoint2 OccUv(const JsNurbSurf* s, JsPoint p) {
  Handle(Geom_BSplineSurface) h = geomocc::toOcc(s);
  GeomAPI_ProjectPointOnSurf pr(gp_Pnt(p.x, p.y, p.z), h);
  double u = 0, v = 0;
  if (pr.NbPoints() > 0) pr.LowerDistanceParameters(u, v);
  return JsPoint2{u, v};
}

JsPoint SrfAt(const JsNurbSurf* s, double u, double v, int* st) {
  JsEvalSurf e{};
  *st = JkSrfEvalGeom(s, u, v, 0, &e);
  return e.pnt;
}

struct TracePair {
  const char* name;
  JsNurbSurf* s1;
  JsNurbSurf* s2;
  Form f1, f2;
  std::function<JsPoint(double)> curve;         // the intersection loop by angle
  std::vector<std::pair<double, double>> arcs;  // (from, to); equal: the whole loop
};

}  // namespace

TEST(GeomOracleTable, TracesAndUvCurvesCrossTheSeams) {
  const double tol = 1e-6;
  Tally traced("traces"), onBoth("trace samples on both surfaces"), uvOn("uv curve samples on both surfaces"),
      uvEnds("uv curve ends at the given points"), mapped("CrvSpaceToUV of arcs"), closedFlags("closed flags");
  std::vector<TracePair> pairs;
  const JsPoint O{0, 0, 0}, Z{0, 0, 1};
  {
    // Cylinder r 1 about z and the coaxial sphere of radius 1.5: circles at z = +-sqrt(1.25).
    double h = std::sqrt(1.25);
    pairs.push_back({"cylinder and coaxial sphere",
                     Cylinder(O, Z, 1.0, -2, 2),
                     Sphere(O, 1.5),
                     Form{Form::kCylinder, O, Z, 1.0},
                     Form{Form::kSphere, O, Z, 1.5},
                     [h](double a) {
                       return JsPoint{std::cos(a), std::sin(a), h};
                     },
                     {{1.2, 2.0}, {1.4, 1.9}, {1.0, 1.0}, {-0.4, 0.5}, {0.3, -0.3}, {2.5, 0.2}}});
  }
  {
    // Torus R 3, r 1 about z and the plane through the axis at 40 degrees:
    // the tube circle there.
    double phi = 0.7;
    JsPoint nrm{-std::sin(phi), std::cos(phi), 0}, e{std::cos(phi), std::sin(phi), 0};
    pairs.push_back({"torus and plane through the axis",
                     Torus(3, 1),
                     Plane(JsPoint{-5 * e.x, -5 * e.y, -2}, e, Z, 10, 4),
                     Form{Form::kTorus, O, Z, 3, 1},
                     Form{Form::kPlane, O, nrm},
                     [e](double a) {
                       return JsPoint{(3 + std::cos(a)) * e.x, (3 + std::cos(a)) * e.y, std::sin(a)};
                     },
                     {{-2.0, -1.0}, {-1.3, -1.9}, {2.0, 2.0}, {-0.5 * kPi, -0.5 * kPi}, {2.8, 3.6}, {4.0, 5.2}}});
  }
  {
    // Cylinder r 1 about z and the cylinder r 0.6 about x: two loops.
    JsPoint X{1, 0, 0};
    pairs.push_back({"perpendicular cylinders",
                     Cylinder(O, Z, 1.0, -2, 2),
                     Cylinder(JsPoint{-2, 0, 0}, X, 0.6, 0, 4),
                     Form{Form::kCylinder, O, Z, 1.0},
                     Form{Form::kCylinder, O, X, 0.6},
                     [](double a) {
                       double y = 0.6 * std::cos(a), z = 0.6 * std::sin(a);
                       return JsPoint{std::sqrt(1 - y * y), y, z};
                     },
                     {{-0.5, 0.5}, {1.0, 2.2}, {0.2, 0.2}, {2.5, 4.0}}});
  }
  {
    // Sphere r 2 and the plane z = 0.8.
    double rr = std::sqrt(4 - 0.64);
    pairs.push_back({"sphere and plane",
                     Sphere(O, 2.0),
                     Plane(JsPoint{-3, -3, 0.8}, JsPoint{1, 0, 0}, JsPoint{0, 1, 0}, 6, 6),
                     Form{Form::kSphere, O, Z, 2.0},
                     Form{Form::kPlane, JsPoint{0, 0, 0.8}, Z},
                     [rr](double a) {
                       return JsPoint{rr * std::cos(a), rr * std::sin(a), 0.8};
                     },
                     {{-0.6, 0.6}, {0.5, -0.5}, {0.0, 0.0}, {3.0, 3.0}, {5.5, 0.9}}});
  }
  for (TracePair& tp : pairs) {
    ASSERT_NE(tp.s1, nullptr);
    ASSERT_NE(tp.s2, nullptr);
    for (auto& arc : tp.arcs) {
      JsPoint pa = tp.curve(arc.first), pb = tp.curve(arc.second);
      JsSSiPnt a{pa, {OccUv(tp.s1, pa), OccUv(tp.s2, pa)}}, b{pb, {OccUv(tp.s1, pb), OccUv(tp.s2, pb)}};
      double d[4] = {0, 0, 0, 0};
      JsGenIsect rec;
      std::memset(&rec, 0, sizeof rec);
      std::string what = std::string(tp.name) + Fmt(" from %g to %g", arc.first, arc.second);
      bool loop = arc.first == arc.second;
      int st = JkSSi2PtValSlvr(tp.s1, tp.s2, &a, &b, nullptr, 2, 1, 1, 0, -1.0, tol, d, 0, &rec);
      std::string why;
      if (st != 0 && st != JK_SSI_CLOSED) {
        JkErrLogEntry e{};
        if (JkErrTestEntry(JkErrTestCount() - 1, &e) == 0) why = std::string(" ") + e.text;
      }
      traced.add(st == (loop ? JK_SSI_CLOSED : 0), what + Fmt(": status %g", st) + why);
      if (st != 0 && st != JK_SSI_CLOSED) continue;
      const JsNurbCurv& c = rec.res.crv;
      double worst = 0;
      for (int k = 0; k <= 60; ++k) {
        JsPoint p = CrvPt(&c, c.kv.t0 + (c.kv.t1 - c.kv.t0) * k / 60);
        worst = std::max(worst, std::max(tp.f1.dist(p), tp.f2.dist(p)));
      }
      onBoth.add(worst <= tol, what + Fmt(": %.3g off", worst));
      for (int side = 0; side < 2; ++side) {
        const JsNurbCurv& uv = rec.side[side].crv;
        const JsNurbSurf* s = side == 0 ? tp.s1 : tp.s2;
        double w = 0;
        bool evalOk = true;
        for (int k = 0; k <= 60; ++k) {
          JsPoint q = CrvPt(&uv, uv.kv.t0 + (uv.kv.t1 - uv.kv.t0) * k / 60);
          int es = 0;
          JsPoint p = SrfAt(s, q.x, q.y, &es);
          evalOk = evalOk && es == 0;
          w = std::max(w, std::max(tp.f1.dist(p), tp.f2.dist(p)));
        }
        uvOn.add(evalOk && w <= tol, what + Fmt(": side %g %.3g off (evaluated %g)", side, w, evalOk));
        int e0 = 0, e1 = 0;
        JsPoint q0 = CrvPt(&uv, uv.kv.t0), q1 = CrvPt(&uv, uv.kv.t1);
        JsPoint p0 = SrfAt(s, q0.x, q0.y, &e0), p1 = SrfAt(s, q1.x, q1.y, &e1);
        uvEnds.add(e0 == 0 && e1 == 0 && Dist(p0, pa) <= tol && Dist(p1, pb) <= tol,
                   what + Fmt(": side %g ends %.3g, %.3g off", side, Dist(p0, pa), Dist(p1, pb)));
      }
      JkGenIsectPurge(&rec);
    }
  }
  {
    // The recorded torus and the plane across its axis: the two circles of
    // constant tube angle where the plane cuts the tube, each traced as a
    // closed loop from points on and off the seam of the angle about the
    // axis (the loop runs through it).
    const std::vector<geomcases::Block> cases = geomcases::ReadCases(geomcases::kIsectCases);
    const geomcases::Block& k = cases[3];
    const JsNurbSurf *T = &k.recs[0].srf->s, *P = &k.recs[1].srf->s;
    const double side = P->uk.t1;
    const JsPoint o = SrfPt(P, 0, 0), pu = SrfPt(P, side, 0), pv = SrfPt(P, 0, side);
    const JsPoint nrm =
        Unit(Cross(JsPoint{pu.x - o.x, pu.y - o.y, pu.z - o.z}, JsPoint{pv.x - o.x, pv.y - o.y, pv.z - o.z}));
    auto above = [&](JsPoint p) { return (p.x - o.x) * nrm.x + (p.y - o.y) * nrm.y + (p.z - o.z) * nrm.z; };
    // The tube angles of the two circles, by bisection on the plane's side.
    auto cut = [&](double lo, double hi) {
      const bool up = above(SrfPt(T, lo, 0)) > 0;
      for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (lo + hi);
        ((above(SrfPt(T, m, 0)) > 0) == up ? lo : hi) = m;
      }
      return 0.5 * (lo + hi);
    };
    // Each surface first in turn (the loop runs the other way round), from
    // points on and off the seam.
    for (bool torusFirst : {true, false})
      for (double uc : {cut(0, 1), cut(2, 3)})
        for (double v0 : {0.0, 1.0, 3.0, 2 * kPi, 2 * kPi - 1e-12}) {
          const JsPoint p = SrfPt(T, uc, v0);
          const JsPoint2 onT{uc, v0}, onP = OccUv(P, p);
          JsSSiPnt a{p, {torusFirst ? onT : onP, torusFirst ? onP : onT}};
          double d[4] = {0, 0, 0, 0};
          JsGenIsect rec;
          std::memset(&rec, 0, sizeof rec);
          const std::string what = k.what + Fmt(": the circle at tube angle %.6f from %.17g", uc, v0) +
                                   (torusFirst ? ", torus first" : ", plane first");
          const int st = torusFirst ? JkSSi2PtValSlvr(T, P, &a, &a, nullptr, 2, 1, 1, 0, -1.0, tol, d, 0, &rec)
                                    : JkSSi2PtValSlvr(P, T, &a, &a, nullptr, 2, 1, 1, 0, -1.0, tol, d, 0, &rec);
          traced.add(st == JK_SSI_CLOSED, what + Fmt(": status %g", st));
          if (st != JK_SSI_CLOSED) continue;
          const JsNurbCurv &c = rec.res.crv, &uv = rec.side[torusFirst ? 0 : 1].crv;
          double worst = 0, drift = 0;
          bool evalOk = true;
          for (int j = 0; j <= 60; ++j) {
            worst = std::max(worst, std::fabs(above(CrvPt(&c, c.kv.t0 + (c.kv.t1 - c.kv.t0) * j / 60))));
            const JsPoint q = CrvPt(&uv, uv.kv.t0 + (uv.kv.t1 - uv.kv.t0) * j / 60);
            int es = 0;
            const JsPoint on = SrfAt(T, q.x, q.y, &es);
            evalOk = evalOk && es == 0;
            worst = std::max(worst, std::fabs(above(on)));
            drift = std::max(drift, std::fabs(q.x - uc));
          }
          onBoth.add(worst <= tol, what + Fmt(": %.3g off the plane", worst));
          uvOn.add(evalOk && drift <= 1e-6, what + Fmt(": the uv curve leaves its tube angle by %.3g", drift));
          const JsPoint q0 = CrvPt(&uv, uv.kv.t0), q1 = CrvPt(&uv, uv.kv.t1);
          uvEnds.add(std::fabs(std::fabs(q1.y - q0.y) - 2 * kPi) <= 1e-6,
                     what + Fmt(": the loop runs %.9g about the axis", std::fabs(q1.y - q0.y)));
          JkGenIsectPurge(&rec);
        }
  }
  // Exact arcs on the closed surfaces into their parameter spaces across the
  // seam (and away from it).
  auto arc3 = [](JsPoint c, JsPoint x, JsPoint y, double rad, double a0, double a1) {
    JsArc3Form d = geomtest::ArcForm(c, Cross(x, y), x, rad, a0, a1);
    JsNurbCurv* out = nullptr;
    EXPECT_EQ(JkNrbMkCrv(21, 3, &d, 0.0, &out), 0);
    return out;
  };
  struct MapCase {
    const char* name;
    const JsNurbSurf* s;
    JsNurbCurv* c;
  };
  JsNurbSurf* cyl = pairs[0].s1;
  JsNurbSurf* sph = pairs[0].s2;
  JsNurbSurf* tor = pairs[1].s1;
  JsPoint X{1, 0, 0}, Y{0, 1, 0};
  std::vector<MapCase> maps;
  for (double a0 : {-0.8, 0.9, 1.3, 2.0, -2.5, -0.3, 5.8}) {
    double z = 0.5 * std::sin(a0);
    maps.push_back({"cylinder parallel", cyl, arc3(JsPoint{0, 0, z}, X, Y, 1.0, a0, a0 + 1.5)});
    maps.push_back({"sphere parallel", sph, arc3(JsPoint{0, 0, z}, X, Y, std::sqrt(2.25 - z * z), a0, a0 + 1.2)});
    maps.push_back({"torus outer circle", tor, arc3(JsPoint{0, 0, 0}, X, Y, 4.0, a0, a0 + 1.7)});
    double phi = 0.3 * a0;
    JsPoint e{std::cos(phi), std::sin(phi), 0};
    maps.push_back(
        {"torus tube circle", tor, arc3(JsPoint{3 * e.x, 3 * e.y, 0}, e, JsPoint{0, 0, 1}, 1.0, a0, a0 + 1.4)});
  }
  for (MapCase& m : maps) {
    ASSERT_NE(m.c, nullptr);
    JsNurbCurv* uv = nullptr;
    int st = CrvSpaceToUV(m.c, m.s, 1e-9, 1e-9, 3, &uv);
    double w = 0;
    bool evalOk = true;
    if (st == 0)
      for (int k = 0; k <= 60; ++k) {
        double t = m.c->kv.t0 + (m.c->kv.t1 - m.c->kv.t0) * k / 60;
        JsPoint q = CrvPt(uv, t);
        int es = 0;
        JsPoint p = SrfAt(m.s, q.x, q.y, &es);
        evalOk = evalOk && es == 0;
        w = std::max(w, Dist(p, CrvPt(m.c, t)));
      }
    mapped.add(st == 0 && evalOk && w <= JgTolPoint,
               std::string(m.name) + Fmt(" from %g: status %g, %.3g off", m.c->kv.t0, st, w));
    if (uv) JkCrvFree(uv);
    JkCrvFree(m.c);
  }
  // Every maker of a closed surface says so.
  closedFlags.add(cyl->vk.closed == 1 && cyl->uk.closed == 0, "cylinder");
  closedFlags.add(sph->vk.closed == 1 && sph->uk.closed == 0, "sphere");
  closedFlags.add(tor->uk.closed == 1 && tor->vk.closed == 1, "torus");
  for (TracePair& tp : pairs) {
    JkSrfFree(tp.s1);
    JkSrfFree(tp.s2);
  }
  std::printf("%s\n%s\n%s\n%s\n%s\n%s\n", traced.text().c_str(), onBoth.text().c_str(), uvOn.text().c_str(),
              uvEnds.text().c_str(), mapped.text().c_str(), closedFlags.text().c_str());
  EXPECT_EQ(traced.bad, 0) << traced.text();
  EXPECT_EQ(onBoth.bad, 0) << onBoth.text();
  EXPECT_EQ(uvOn.bad, 0) << uvOn.text();
  EXPECT_EQ(uvEnds.bad, 0) << uvEnds.text();
  EXPECT_EQ(mapped.bad, 0) << mapped.text();
  EXPECT_EQ(closedFlags.bad, 0) << closedFlags.text();
}
