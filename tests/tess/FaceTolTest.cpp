// The face triangulator holds its tolerance: on untrimmed planes, cylinders,
// spheres and tori at two tolerances, on a trimmed torus with a hole and on
// the side of a cylinder body, every triangle lies within the tolerance of
// the surface at the (u, v) middle of itself and of its edges, and none has
// no area or repeats another.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../geom/GeomHardUtil.h"
#include "../geom/GeomTestUtil.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/TrmFaceMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "table/TtShapes.h"
#include "tess/FaceTri.h"
#include "tess/FacetChecks.h"
#include "tess/SrfFaces.h"
#include "tess/TessFaces.h"

using namespace tesstest;

namespace {

struct SrfFree {
  void operator()(JsNurbSurf* s) const { JkSrfFree(s); }
};
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfFree>;

JsNurbSurf* Plane() {
  JsPlaneDef def{};
  def.width = 3;
  def.height = 2;
  def.frame.m[0][0] = def.frame.m[1][1] = 1;
  JsNurbSurf* s = nullptr;
  return JkNrbMkSrf(0, &def, &s) == 0 ? s : nullptr;
}

double Diagonal(const JsNurbSurf* s) {
  const double* b = s->box;
  return std::sqrt((b[1] - b[0]) * (b[1] - b[0]) + (b[3] - b[2]) * (b[3] - b[2]) + (b[5] - b[4]) * (b[5] - b[4]));
}

class FaceTol : public HungRepTest {
 protected:
  void TearDown() override {
    JkMemFree(&tris);
    FaceRepFree(&rep);
    HungRepTest::TearDown();
  }
  // The face triangulated at tol: within it, no flat or repeated triangle.
  void Check(const JsNurbSurf* srf, const JsXRef2& f, double tol) {
    JkMemFree(&tris);
    FaceRepFree(&rep);
    ASSERT_EQ(JkTriFace(tol, &f, t.get(), &count, &tris, &rep), 0);
    ASSERT_GT(count, 0);
    EXPECT_LE(UvDeviation(srf, rep, tris, count), tol);
    int flat = -1, repeated = -1;
    FlatAndRepeated(rep, tris, count, 0.0, &flat, &repeated);
    EXPECT_EQ(flat, 0);
    EXPECT_EQ(repeated, 0);
    DeleteEdgeReps(t.get(), &f);
  }
  FtrVersion version{2300};
  int count = 0;
  JsTriIdx* tris = nullptr;
  FaceRep* rep = nullptr;
};

TEST_F(FaceTol, UntrimmedSurfacesAtBothTolerances) {
  const struct {
    const char* name;
    JsNurbSurf* (*make)();
  } cases[] = {
      {"plane", Plane},
      {"cylinder", [] { return geomtest::Cylinder(1.0, 2.0); }},
      {"sphere", [] { return geomtest::Sphere(1.0); }},
      {"torus", [] { return hardtest::Torus(3.0, 1.0); }},
  };
  for (const auto& c : cases)
    for (double frac : {1e-3, 1e-2}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(frac));
      SrfPtr srf(c.make());
      ASSERT_NE(srf, nullptr);
      JsXRef2 f{};
      ASSERT_TRUE(SrfFace(t.get(), srf.get(), &f));
      Check(srf.get(), f, Diagonal(srf.get()) * frac);
    }
}

// A torus trimmed to a (u, v) rectangle with a rectangular hole, its loops
// made by the trimmed-face maker.
TEST_F(FaceTol, TrimmedTorusWithAHole) {
  SrfPtr srf(hardtest::Torus(3.0, 1.0));
  ASSERT_NE(srf, nullptr);
  int shape = -1, shell = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &shell), 0);
  auto rect = [](double u0, double u1, double v0, double v1, bool ccw) {
    std::vector<JsPoint2> p{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    if (!ccw) std::reverse(p.begin(), p.end());
    std::vector<JsNurbCurv*> out;
    for (size_t i = 0; i < 4; ++i) out.push_back(MakeLine2(p[i], p[(i + 1) % 4]));
    return out;
  };
  std::vector<JsNurbCurv*> outer = rect(0.4, 5.7, 0.5, 5.5, true), hole = rect(1.2, 2.9, 2.0, 3.5, false);
  std::vector<JsNurbCurv> oc, hc;
  for (JsNurbCurv* c : outer) oc.push_back(*c);
  for (JsNurbCurv* c : hole) hc.push_back(*c);
  JsTrmBndNode nodes[2] = {{4, -1, 1, oc.data()}, {4, -1, -1, hc.data()}};
  srf->trim = nodes;
  srf->ntrim = 2;
  int face = -1;
  const int st = JkTrmFaceMk(t.get(), shell, srf.get(), &face);
  srf->trim = nullptr;
  srf->ntrim = 0;
  for (JsNurbCurv* c : outer) JkCrvFree(&c);
  for (JsNurbCurv* c : hole) JkCrvFree(&c);
  ASSERT_EQ(st, 0);
  const JsFace* fc = FaceRec(t.get(), shell, face);
  ASSERT_GE(At<JsLoop>(t->tbl_loop, fc->lp_indx)->lp_in, 0);
  for (double tol : {0.005, 0.05}) {
    SCOPED_TRACE(tol);
    Check(srf.get(), JsXRef2{shell, face}, tol);
  }
}

// The side of the table fixture's cylinder body (its caps share its circle
// edges).
TEST_F(FaceTol, SideOfACylinderBody) {
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  SrfPtr srf(MakeRevCylSrf(1.0, 2.0));
  for (double tol : {0.002, 0.02}) {
    SCOPED_TRACE(tol);
    Check(srf.get(), JsXRef2{c.shell, c.side}, tol);
  }
}

}  // namespace
