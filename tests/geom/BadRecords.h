#pragma once
// Malformed curve and surface records, each with the alert number that the
// record check of the geometry layer gives it. Every operation that takes a
// curve or a surface runs through these tables (GeomBadInputTest.cpp and the
// other geometry tests): it must answer a non-zero status and log an error,
// never crash and never report success.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geom/GeomRecords.h"

namespace badrec {

// Alert numbers of Geom.ALERT (the record faults).
enum : int {
  kNull = 1,
  kNoArray = 2,
  kKnotCount = 3,
  kKnotDecr = 4,
  kWeight = 5,
  kNonFinite = 6,
  kDegree = 7,
  kStride = 8,
  kParam = 9,
  kDegenCrv = 10,
  kDegenSrf = 11,
  kInterval = 12,
  kSrfCount = 22,
};

// A curve over vectors of its own (arrays borrowed by the record).
struct Crv {
  std::string what;
  int fault = 0;
  bool null = false;        // pass a null record
  bool degenerate = false;  // well formed, but collapsed to a point
  std::vector<double> knots, cps;
  JsNurbCurv c{};
  Crv() = default;
  Crv(const Crv& o)
      : what(o.what), fault(o.fault), null(o.null), degenerate(o.degenerate), knots(o.knots), cps(o.cps), c(o.c) {
    fix();
  }
  Crv& operator=(const Crv& o) {
    if (this != &o) {
      what = o.what;
      fault = o.fault;
      null = o.null;
      degenerate = o.degenerate;
      knots = o.knots;
      cps = o.cps;
      c = o.c;
      fix();
    }
    return *this;
  }
  // Point the record at this object's vectors (after any change to them).
  void fix() {
    c.kv.knots = knots.empty() ? nullptr : knots.data();
    c.cps = cps.empty() ? nullptr : cps.data();
  }
  JsNurbCurv* ptr() { return null ? nullptr : &c; }
};

// A valid rational planar 3D quadratic (an arc-like piece) to spoil.
inline Crv GoodCrv(const char* what, int fault) {
  Crv r;
  r.what = what;
  r.fault = fault;
  r.knots = {0, 0, 0, 0.5, 1, 1, 1};
  r.cps = {0, 0, 0, 1, 0.8, 0.8, 0, 0.8, 2, 0, 0, 1, 1.6, -1.6, 0, 0.8};
  r.c.kind = 13;
  r.c.flags = JK_NRB_BORROWED;
  r.c.kv.degree = 2;
  r.c.kv.nknots = 7;
  r.c.kv.t0 = 0;
  r.c.kv.t1 = 1;
  r.c.rational = 1;
  r.c.stride = 4;
  r.c.ncp = 4;
  r.c.app.kind = -1;
  r.fix();
  return r;
}

inline std::vector<Crv> BadCurves() {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  std::vector<Crv> v;
  auto add = [&](const char* what, int fault, auto spoil) {
    Crv r = GoodCrv(what, fault);
    spoil(r);
    r.fix();
    v.push_back(r);
  };
  add("null record", kNull, [](Crv& r) { r.null = true; });
  add("no knot array", kNoArray, [](Crv& r) { r.knots.clear(); });
  add("no control points", kNoArray, [](Crv& r) { r.cps.clear(); });
  add("knot count", kKnotCount, [](Crv& r) {
    r.knots.push_back(1);
    r.c.kv.nknots = 8;
  });
  add("decreasing knots", kKnotDecr, [](Crv& r) { r.knots[3] = -0.5; });
  add("zero weight", kWeight, [](Crv& r) { r.cps[7] = 0.0; });
  add("negative weight", kWeight, [](Crv& r) { r.cps[11] = -1.0; });
  add("not a number", kNonFinite, [nan](Crv& r) { r.cps[5] = nan; });
  add("infinite knot", kNonFinite, [inf](Crv& r) { r.knots[6] = inf; });
  add("degree 0", kDegree, [](Crv& r) { r.c.kv.degree = 0; });
  add("degree above the points", kDegree, [](Crv& r) { r.c.kv.degree = 4; });
  add("coordinates per point", kStride, [](Crv& r) { r.c.stride = 7; });
  add("empty interval", kInterval, [](Crv& r) { r.c.kv.t1 = r.c.kv.t0; });
  add("interval outside the knots", kInterval, [](Crv& r) { r.c.kv.t1 = 3.0; });
  add("degenerate", kDegenCrv, [](Crv& r) {
    for (int i = 0; i < 4; ++i) {
      double w = r.cps[4 * i + 3];
      r.cps[4 * i] = 1.0 * w;
      r.cps[4 * i + 1] = 2.0 * w;
      r.cps[4 * i + 2] = (3.0 + 1e-9 * i) * w;
    }
    r.degenerate = true;
  });
  return v;
}

// A surface over vectors of its own.
struct Srf {
  std::string what;
  int fault = 0;
  bool null = false;
  bool degenerate = false;
  std::vector<double> uk, vk, cps;
  JsNurbSurf s{};
  Srf() = default;
  Srf(const Srf& o)
      : what(o.what), fault(o.fault), null(o.null), degenerate(o.degenerate), uk(o.uk), vk(o.vk), cps(o.cps), s(o.s) {
    fix();
  }
  Srf& operator=(const Srf& o) {
    if (this != &o) {
      what = o.what;
      fault = o.fault;
      null = o.null;
      degenerate = o.degenerate;
      uk = o.uk;
      vk = o.vk;
      cps = o.cps;
      s = o.s;
      fix();
    }
    return *this;
  }
  void fix() {
    s.uk.knots = uk.empty() ? nullptr : uk.data();
    s.vk.knots = vk.empty() ? nullptr : vk.data();
    s.cps = cps.empty() ? nullptr : cps.data();
  }
  JsNurbSurf* ptr() { return null ? nullptr : &s; }
};

// A valid bilinear-by-quadratic patch (3 x 2 points, non-rational).
inline Srf GoodSrf(const char* what, int fault) {
  Srf r;
  r.what = what;
  r.fault = fault;
  r.uk = {0, 0, 0, 1, 1, 1};
  r.vk = {0, 0, 2, 2};
  r.cps = {0, 0, 0, 1, 0, 0.5, 2, 0, 0, 0, 1, 0, 1, 1, 0.5, 2, 1, 0.2};
  r.s.kind = 13;
  r.s.flags = JK_NRB_BORROWED;
  r.s.uk.degree = 2;
  r.s.uk.nknots = 6;
  r.s.uk.t0 = 0;
  r.s.uk.t1 = 1;
  r.s.vk.degree = 1;
  r.s.vk.nknots = 4;
  r.s.vk.t0 = 0;
  r.s.vk.t1 = 2;
  r.s.stride = 3;
  r.s.ncp = 6;
  r.s.app.kind = -1;
  r.s.planar = -1;
  r.fix();
  return r;
}

inline std::vector<Srf> BadSurfaces() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Srf> v;
  auto add = [&](const char* what, int fault, auto spoil) {
    Srf r = GoodSrf(what, fault);
    spoil(r);
    r.fix();
    v.push_back(r);
  };
  add("null record", kNull, [](Srf& r) { r.null = true; });
  add("no control points", kNoArray, [](Srf& r) { r.cps.clear(); });
  add("no v knots", kNoArray, [](Srf& r) { r.vk.clear(); });
  add("u knot count", kSrfCount, [](Srf& r) {
    r.uk.push_back(1);
    r.s.uk.nknots = 7;
  });
  add("decreasing v knots", kKnotDecr, [](Srf& r) { r.vk = {0, 0, 2, 1}; });
  add("zero weight", kWeight, [](Srf& r) {
    std::vector<double> c;
    for (size_t i = 0; i < r.cps.size(); i += 3) c.insert(c.end(), {r.cps[i], r.cps[i + 1], r.cps[i + 2], 1.0});
    c[4 * 2 + 3] = 0.0;
    r.cps = c;
    r.s.rational = 1;
    r.s.stride = 4;
  });
  add("not a number", kNonFinite, [nan](Srf& r) { r.cps[7] = nan; });
  add("point count", kSrfCount, [](Srf& r) { r.s.ncp = 5; });
  add("degenerate", kDegenSrf, [](Srf& r) {
    for (size_t i = 0; i < r.cps.size(); ++i) r.cps[i] = 1.0 + 1e-9 * static_cast<double>(i % 3);
    r.degenerate = true;
  });
  return v;
}

}  // namespace badrec
