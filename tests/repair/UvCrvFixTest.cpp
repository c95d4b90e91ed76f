// The direction two faces' intersection leaves a point in (IsectPntInDir),
// a parameter curve trimmed to two points (YeHealTrmUVCrvToPnts) and a new
// parameter curve put on the side of a seam its pre-edge lies on
// (YeFixNewUvCrvOnSeam).
#include <cmath>
#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "repair/IsectPntInDir.h"
#include "repair/UvCrvFix.h"
#include "table/GeomLoad.h"
#include "table/PlaneLoop.h"
#include "table/TopoErr.h"
#include "table/TtBuild.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

// Face A: the unit square of the plane z = 0 (its parameters x, y over
// [-1, 3]); face B: a plane through the point given by its two axes.
class IsectDir : public TableTest {
 protected:
  void Faces(JsPoint bOrigin, JsPoint bx, JsPoint by) {
    Builder b(t.get());
    sq = MakePlaneLoop(b, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1e-6);
    const double box[6] = {-5, 5, -5, 5, -5, 5};
    int surf = -1;
    faceB = b.Face(sq.shell, MakePlane(bOrigin, bx, by, -1, 3, -1, 3), nullptr, box, &surf);
  }
  JsIsectDirPnt Rec(JsPoint2 uvA, int edgeA, double tA, JsPoint2 uvB) const {
    JsIsectDirPnt r{};
    r.face[0] = {sq.shell, sq.face};
    r.face[1] = {sq.shell, faceB};
    r.uv[0][0] = uvA.u;
    r.uv[0][1] = uvA.v;
    r.uv[1][0] = uvB.u;
    r.uv[1][1] = uvB.v;
    r.edge[0] = edgeA;
    r.edge[1] = -1;
    r.t[0] = tA;
    r.t[1] = -1.0;
    r.user[0] = r.user[1] = -1;
    return r;
  }
  int Edge(int k) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop)->list_uvcv, k)->edg_indx; }
  PlaneLoop sq;
  int faceB = -1;
};

std::vector<double> Dir(const JsIsectDirPnt& r) {
  const double n = std::sqrt(r.dir[0] * r.dir[0] + r.dir[1] * r.dir[1] + r.dir[2] * r.dir[2]);
  return {r.dir[0] / n, r.dir[1] / n, r.dir[2] / n};
}

}  // namespace

TEST_F(IsectDir, OffEveryEdgeTheSidesOfTheParameterRangeDecide) {
  // B is the plane x = 0.5 with the normal +x: nA x nB = (0, 1, 0).
  Faces({0.5, 0, 0}, {0, 1, 0}, {0, 0, 1});
  struct Case {
    const char* name;
    JsPoint2 uvA, uvB;
    std::vector<double> dir;
    int found;
  };
  const Case cases[] = {
      // Inside both ranges both score 0: the first candidate, not found.
      {"interior", {0.5, 0.5}, {0.5, 0.0}, {0, 1, 0}, 0},
      // On A's low v side +y runs in, on its high v side -y does.
      {"low v side", {0.5, -1.0}, {-1.0, 0.0}, {0, 1, 0}, 1},
      {"high v side", {0.5, 3.0}, {3.0, 0.0}, {0, -1, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsIsectDirPnt r = Rec(c.uvA, -1, 0.0, c.uvB);
    int found = 7;
    ASSERT_EQ(IsectPntInDir(t.get(), 1e-6, &r, &found), 0);
    EXPECT_EQ(Dir(r), c.dir);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(r.user[0], -1);
  }
}

TEST_F(IsectDir, OnAnEdgeTheCandidateEnteringTheFaceWins) {
  // B is the plane x = 0.5 with the normal -x: the first candidate (0, -1, 0)
  // leaves the square over its edge y = 0, the second enters it.
  Faces({0.5, 0, 0}, {0, 0, 1}, {0, 1, 0});
  JsIsectDirPnt r = Rec({0.5, 0.0}, Edge(0), 0.5, {0.0, 0.0});
  int found = 7;
  ASSERT_EQ(IsectPntInDir(t.get(), 1e-6, &r, &found), 0);
  EXPECT_EQ(Dir(r), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(found, 1);
}

TEST_F(IsectDir, AtACornerTheCandidateIntoTheSectorWins) {
  // B is the vertical plane through the diagonal x = y with its normal
  // (-1, 1, 0): the second candidate runs into the square's corner (0, 0).
  const double a = 1.0 / std::sqrt(2.0);
  Faces({0, 0, 0}, {0, 0, 1}, {a, a, 0});
  JsIsectDirPnt r = Rec({0.0, 0.0}, Edge(0), 0.0, {0.0, 0.0});
  int found = 7;
  ASSERT_EQ(IsectPntInDir(t.get(), 1e-6, &r, &found), 0);
  const std::vector<double> d = Dir(r);
  EXPECT_NEAR(d[0], a, 1e-12);
  EXPECT_NEAR(d[1], a, 1e-12);
  EXPECT_NEAR(d[2], 0.0, 1e-12);
  EXPECT_EQ(found, 1);
}

TEST_F(IsectDir, AFaceThatCannotBeReadAndNullArgumentsFail) {
  Faces({0.5, 0, 0}, {0, 0, 1}, {0, 1, 0});
  int found = 7;
  // A face that cannot be read, and null arguments.
  JsIsectDirPnt bad = Rec({0.5, 0.5}, -1, 0.0, {0.5, 0.0});
  bad.face[1].b = 42;
  EXPECT_EQ(IsectPntInDir(t.get(), 1e-6, &bad, &found), 1);
  EXPECT_EQ(IsectPntInDir(nullptr, 1e-6, &bad, &found), 1);
  EXPECT_EQ(IsectPntInDir(t.get(), 1e-6, nullptr, &found), 1);
}

namespace {

struct Crv {
  JsNurbCurv* c;
  ~Crv() { JkCrvFree(&c); }
};

}  // namespace

TEST(YeHealTrmUVCrvToPnts, TheRangeBetweenTheTwoPoints) {
  struct Case {
    const char* name;
    JsPoint a, b;
    int st;
    double t0, t1;
  };
  const Case cases[] = {
      {"inside", {1, 0, 0}, {3, 0, 0}, 0, 0.25, 0.75},           {"reversed", {3, 0, 0}, {1, 0, 0}, 0, 0.25, 0.75},
      {"ends already there", {0, 0, 0}, {4, 0, 0}, 0, 0.0, 1.0}, {"one end", {0, 0, 0}, {2, 0, 0}, 0, 0.0, 0.5},
      {"one parameter", {2, 0, 0}, {2, 0, 0}, 1, 0.0, 1.0},      {"off the curve", {1, 0.1, 0}, {3, 0, 0}, 1, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Crv line{MakeLine2({0, 0}, {4, 0})};
    EXPECT_EQ(YeHealTrmUVCrvToPnts(line.c, &c.a, &c.b, 1e-6, 1e-6), c.st);
    EXPECT_DOUBLE_EQ(line.c->kv.t0, c.t0);
    EXPECT_DOUBLE_EQ(line.c->kv.t1, c.t1);
  }
  const JsPoint p{0, 0, 0};
  EXPECT_EQ(YeHealTrmUVCrvToPnts(nullptr, &p, &p, 1e-6, 1e-6), 1);
}

class SeamSide : public TableTest {};

TEST_F(SeamSide, ANewCurveOnTheOtherSideOfTheSeamIsMovedOver) {
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  JsNurbSurf* srf = nullptr;
  ASSERT_EQ(JkFaceGetSrf(t.get(), c.side, c.shell, &srf), 0);
  const double tp = 2.0 * M_PI;
  struct Case {
    const char* name;
    int pe;         // 1 lies on v = 2 pi, 3 on v = 0
    JsPoint2 a, b;  // the new curve
    int replaced;
    double v;  // the moved curve's v when replaced
  };
  const Case cases[] = {
      {"on the other side", 1, {0, 0}, {1, 0}, 1, tp},
      {"on its own side", 3, {1, 0}, {0, 0}, 0, 0.0},
      {"on no seam", 1, {0.5, 1}, {0.5, 2}, 0, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Crv fresh{MakeLine2(k.a, k.b)};
    int replaced = 7;
    JsNurbCurv* flipped = reinterpret_cast<JsNurbCurv*>(&replaced);
    ASSERT_EQ(YeFixNewUvCrvOnSeam(t.get(), c.sideLoop, k.pe, srf, fresh.c, 1e-6, 1e-6, &replaced, &flipped), 0);
    EXPECT_EQ(replaced, k.replaced);
    if (k.replaced) {
      ASSERT_NE(flipped, nullptr);
      JsPoint2 e0{}, e1{};
      EXPECT_EQ(JkCrvEvalEndPnt(flipped, 0, &e0), 0);
      EXPECT_EQ(JkCrvEvalEndPnt(flipped, 1, &e1), 0);
      EXPECT_DOUBLE_EQ(e0.u, k.a.u);
      EXPECT_DOUBLE_EQ(e0.v, k.v);
      EXPECT_DOUBLE_EQ(e1.u, k.b.u);
      EXPECT_DOUBLE_EQ(e1.v, k.v);
      EXPECT_DOUBLE_EQ(flipped->box[2], k.v);
      EXPECT_DOUBLE_EQ(flipped->box[3], k.v);
      JkCrvFree(&flipped);
    } else {
      EXPECT_EQ(flipped, nullptr);
    }
  }
  // The present curve cannot be read: 1, nothing handed out.
  Crv fresh{MakeLine2({0, 0}, {1, 0})};
  int replaced = 7;
  JsNurbCurv* flipped = nullptr;
  EXPECT_EQ(YeFixNewUvCrvOnSeam(t.get(), c.sideLoop, 9, srf, fresh.c, 1e-6, 1e-6, &replaced, &flipped), 1);
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(flipped, nullptr);
  JkSrfFree(&srf);
}
