// Edge tolerance healing: an edge whose curves disagree recomputed between
// faces that meet at an angle, averaged between tangent faces, and the new
// uv curves trimmed to the edge's ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "repair/EdgHeal.h"
#include "sew/EdgHealTol.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

JsPoint End3(const JsNurbCurv* c, int end) {
  JsPoint p{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, end, &p), 0);
  return p;
}
JsPoint2 End2(const JsNurbCurv* c, int end) {
  JsPoint2 p{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, end, &p), 0);
  return p;
}
void ExpectNear(JsPoint a, JsPoint b, double eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
void ExpectNear(JsPoint2 a, JsPoint2 b, double eps) {
  EXPECT_NEAR(a.u, b.u, eps);
  EXPECT_NEAR(a.v, b.v, eps);
}

// What the edge healing hands the rebuild: the edge's curve and its live
// pre-images with their uv curves and surfaces.
struct Info {
  JsNurbCurv* crv = nullptr;
  int n = 0;
  JsXRef2* pEdgs = nullptr;
  JsNurbCurv** uv = nullptr;
  JsXRef2* faces = nullptr;
  JsNurbSurf** srfs = nullptr;
  Info(JsApplTopTable* tt, int edge) {
    EXPECT_EQ(HealGetEdgInfo(tt, At<JsEdge>(tt->tbl_edge, edge), edge, &crv, &n, &pEdgs, &uv, &faces, &srfs), 0);
  }
  ~Info() {
    JkCrvFree(&crv);
    for (int k = 0; k < n; ++k) {
      JkCrvFree(&uv[k]);
      JkSrfFree(&srfs[k]);
    }
    JkMemFree(&pEdgs);
    JkMemFree(&uv);
    JkMemFree(&faces);
    JkMemFree(&srfs);
  }
};

// What HealEdgFromPEs hands out.
struct Rebuilt {
  JsNurbCurv* crv = nullptr;
  int count = -1;
  JsXRef2* refs = nullptr;
  JsNurbCurv** uv = nullptr;
  ~Rebuilt() {
    JkCrvFree(&crv);
    for (int k = 0; uv && k < count; ++k) JkCrvFree(&uv[k]);
    JkMemFree(&uv);
    JkMemFree(&refs);
  }
};

class EdgHealTol : public TableTest {
 protected:
  JsEdge* E(int e) { return At<JsEdge>(t->tbl_edge, e); }
  JsNurbCurv* Geom(int idx) { return At<JsLocGeomDat>(t->list_geom, idx)->geom_ent.crv; }
  JsPreEdge* PE(const JsXRef2& r) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b); }
  // Moves a stored curve by (dx, dy, dz) (a uv curve by dx, dy).
  void Move(JsNurbCurv* c, double dx, double dy, double dz) {
    for (int i = 0; i < c->ncp; ++i) {
      c->cps[i * c->stride + 0] += dx;
      c->cps[i * c->stride + 1] += dy;
      if (c->stride > 2 && !c->rational) c->cps[i * c->stride + 2] += dz;
    }
  }
  // The corner of two perpendicular squares with the shared edge's curves a
  // little off: both uv curves 0.002 into their faces, the 3D curve 0.001 up.
  int Corner() {
    sq = MakeSquareCorner(t.get());
    const int e = CommonEdge(t.get(), sq.shell, sq.face[0], sq.face[1]);
    Move(Geom(E(e)->geom_idx), 0, 0, 0.001);
    for (int k = 0; k < 2; ++k) Move(Geom(PE(*At<JsXRef2>(E(e)->list_img, k))->uvcv), 0.002, 0, 0);
    // The floor's side runs at u = 1, the wall's at u = 0: into the floor
    // is -u.
    Move(Geom(PE(*At<JsXRef2>(E(e)->list_img, 0))->uvcv), -0.004, 0, 0);
    return e;
  }
  const double tol = 1e-6;
  TwoSquares sq;
};

}  // namespace

TEST_F(EdgHealTol, PerpendicularFacesGiveTheirMeetingLine) {
  const int e = Corner();
  JsNurbCurv* crv = nullptr;
  JsXRef2 pair[2];
  JsNurbCurv* uv[2] = {nullptr, nullptr};
  ASSERT_EQ(JkEdgHealTol(tol, t.get(), e, &crv, pair, uv), 0);
  EXPECT_EQ(pair[0], *At<JsXRef2>(E(e)->list_img, 0));
  EXPECT_EQ(pair[1], *At<JsXRef2>(E(e)->list_img, 1));
  // From (1, 0, 0) to (1, 1, 0), the edge's way; the floor's uv at u = 1,
  // the wall's at u = 0, both the same way.
  ExpectNear(End3(crv, 0), {1, 0, 0}, 1e-6);
  ExpectNear(End3(crv, 1), {1, 1, 0}, 1e-6);
  ExpectNear(End2(uv[0], 0), {1, 0}, 1e-6);
  ExpectNear(End2(uv[0], 1), {1, 1}, 1e-6);
  ExpectNear(End2(uv[1], 0), {0, 0}, 1e-6);
  ExpectNear(End2(uv[1], 1), {0, 1}, 1e-6);
  // The table is not changed.
  EXPECT_EQ(E(e)->mod, JK_TT_UN_MODIFIED);
  EXPECT_NEAR(End3(Geom(E(e)->geom_idx), 0).z, 0.001, 1e-12);
  JkCrvFree(&crv);
  for (JsNurbCurv*& c : uv) JkCrvFree(&c);
}

TEST_F(EdgHealTol, TooFewLivePreImagesAreRefused) {
  struct Case {
    const char* what;
    int status;
    int found;  // pre-images reported
  };
  for (const Case& c : {Case{"deleted edge", 1, 0}, Case{"one loop deleted", 1, 1}, Case{"open edge", 1, 0}}) {
    SCOPED_TRACE(c.what);
    Table tab;
    int e = -1;
    if (std::string(c.what) == "open edge") {
      Builder b(tab.get());
      int face = -1, loop = -1;
      b.SquareFace(10.0, &face, &loop);
      e = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, loop)->list_uvcv, 0)->edg_indx;
    } else {
      const TwoSquares s = MakeSquareCorner(tab.get());
      e = CommonEdge(tab.get(), s.shell, s.face[0], s.face[1]);
      if (c.found == 0)
        At<JsEdge>(tab->tbl_edge, e)->mod = JK_TT_DELETED;
      else
        At<JsLoop>(tab->tbl_loop, s.loop[1])->mod = JK_TT_DELETED;
    }
    JsNurbCurv* crv = nullptr;
    JsXRef2 pair[2] = {{5, 5}, {5, 5}};
    JsNurbCurv* uv[2] = {nullptr, nullptr};
    EXPECT_EQ(JkEdgHealTol(tol, tab.get(), e, &crv, pair, uv), c.status);
    EXPECT_EQ(crv, nullptr);
    EXPECT_EQ(uv[0], nullptr);
    EXPECT_EQ(uv[1], nullptr);
    EXPECT_EQ(pair[1], (JsXRef2{-1, -1}));
    if (c.found == 1) {
      EXPECT_EQ(pair[0], *At<JsXRef2>(At<JsEdge>(tab->tbl_edge, e)->list_img, 0));
    } else {
      EXPECT_EQ(pair[0], (JsXRef2{-1, -1}));
    }
  }
}

TEST_F(EdgHealTol, AnAngleIsRecomputedAndTheUvCurvesTrimmedToTheEdgeEnds) {
  const int e = Corner();
  Info info(t.get(), e);
  ASSERT_EQ(info.n, 2);
  // The edge's curve given is the middle stretch y in [0.2, 0.8].
  JsNurbCurv* shortCrv = nullptr;
  const JsPoint a{1, 0.2, 0.001}, b{1, 0.8, 0.001};
  ASSERT_EQ(MakeLine(&a, &b, 3, &shortCrv), 0);
  Rebuilt r;
  ASSERT_EQ(HealEdgFromPEs(tol, t.get(), 1, 30, e, shortCrv, info.n, info.pEdgs, info.uv, info.srfs, &r.crv, &r.count,
                           &r.refs, &r.uv),
            0);
  ASSERT_EQ(r.count, 2);
  EXPECT_EQ(r.refs[0], info.pEdgs[0]);
  EXPECT_EQ(r.refs[1], info.pEdgs[1]);
  // The recomputed 3D curve is handed out whole.
  ASSERT_NE(r.crv, nullptr);
  ExpectNear(End3(r.crv, 0), {1, 0, 0}, 1e-6);
  ExpectNear(End3(r.crv, 1), {1, 1, 0}, 1e-6);
  ExpectNear(End2(r.uv[0], 0), {1, 0.2}, 1e-6);
  ExpectNear(End2(r.uv[0], 1), {1, 0.8}, 1e-6);
  ExpectNear(End2(r.uv[1], 0), {0, 0.2}, 1e-6);
  ExpectNear(End2(r.uv[1], 1), {0, 0.8}, 1e-6);
  JkCrvFree(&shortCrv);
}

TEST_F(EdgHealTol, TangentFacesAreAveraged) {
  sq = MakeTwoSquares(t.get());
  const int e = CommonEdge(t.get(), sq.shell, sq.face[0], sq.face[1]);
  Move(Geom(E(e)->geom_idx), 0, 0, 0.01);
  Info info(t.get(), e);
  Rebuilt r;
  ASSERT_EQ(HealEdgFromPEs(1e-3, t.get(), 1, 30, e, info.crv, info.n, info.pEdgs, info.uv, info.srfs, &r.crv, &r.count,
                           &r.refs, &r.uv),
            0);
  ASSERT_EQ(r.count, info.n);
  for (int k = 0; k < info.n; ++k) EXPECT_EQ(r.refs[k], info.pEdgs[k]) << k;
  // The average of the two images: the line x = 1 of the plane.
  ExpectNear(End3(r.crv, 0), {1, 0, 0}, 1e-3);
  ExpectNear(End3(r.crv, 1), {1, 1, 0}, 1e-3);
}

TEST_F(EdgHealTol, AnOpenEdgeIsAveraged) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(10.0, &face, &loop);
  const int e = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0)->edg_indx;
  Move(Geom(E(e)->geom_idx), 0, 0, 0.01);
  Info info(t.get(), e);
  ASSERT_EQ(info.n, 1);
  Rebuilt r;
  ASSERT_EQ(HealEdgFromPEs(1e-3, t.get(), 1, 30, e, info.crv, info.n, info.pEdgs, info.uv, info.srfs, &r.crv, &r.count,
                           &r.refs, &r.uv),
            0);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.refs[0], info.pEdgs[0]);
  ExpectNear(End3(r.crv, 0), {0, 0, 0}, 1e-3);
  ExpectNear(End3(r.crv, 1), {10, 0, 0}, 1e-3);
}

TEST_F(EdgHealTol, BadArgumentsClearTheOutputs) {
  sq = MakeTwoSquares(t.get());
  const int e = CommonEdge(t.get(), sq.shell, sq.face[0], sq.face[1]);
  Info info(t.get(), e);
  Rebuilt r;
  r.count = 7;
  EXPECT_EQ(HealEdgFromPEs(1e-3, t.get(), 1, 30, e, info.crv, 0, info.pEdgs, info.uv, info.srfs, &r.crv, &r.count,
                           &r.refs, &r.uv),
            1);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(r.crv, nullptr);
  EXPECT_EQ(r.refs, nullptr);
  EXPECT_EQ(r.uv, nullptr);
}

TEST(UvCrvTrimToEdgEnds, TheBoundsFollowTheEdgeEnds) {
  // The uv line (1, 0) -> (1, 1) of the plane z = 0, its bounds [0, 1] or
  // trimmed to [0.3, 1] first.
  struct Case {
    const char* what;
    double t0;     // the uv curve's start bound before the call
    JsPoint a, b;  // the edge's ends
    int status;
    double lo, hi;  // the bounds after
  };
  const Case cases[] = {
      {"middle", 0.0, {1, 0.2, 0}, {1, 0.8, 0}, 0, 0.2, 0.8},
      {"reversed edge", 0.0, {1, 0.8, 0}, {1, 0.2, 0}, 0, 0.2, 0.8},
      {"ends snap", 0.0, {1, 5e-10, 0}, {1, 1 - 5e-10, 0}, 0, 0.0, 1.0},
      {"no stretch", 0.0, {1.5, 0.5, 0}, {0.5, 0.5, 0}, 0, 0.0, 1.0},
      {"beyond the bound", 0.3, {1, 0.1, 0}, {1, 0.8, 0}, 1, 0.3, 1.0},
  };
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsNurbCurv* uv = MakeLine2({1, 0}, {1, 1});
    uv->kv.t0 = c.t0;
    JsNurbCurv* edge = MakeLine3(c.a, c.b);
    EXPECT_EQ(UvCrvTrimToEdgEnds(edge, srf, uv), c.status);
    EXPECT_NEAR(uv->kv.t0, c.lo, 1e-9);
    EXPECT_NEAR(uv->kv.t1, c.hi, 1e-9);
    JkCrvFree(&uv);
    JkCrvFree(&edge);
  }
  JkSrfFree(&srf);
}
