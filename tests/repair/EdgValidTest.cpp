// Edge validity (HealEdgValid): every pre-edge's image within tol of the
// curve, strictly, and from feature version 1900 no self-crossing.
#include <gtest/gtest.h>

#include <vector>

#include "HealFix.h"
#include "geom/GeomCopy.h"
#include "repair/EdgHeal.h"

using namespace tttest;

namespace {

using healfix::Crv;
using healfix::Srf;

class EdgValid : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(JkMemTestLiveBlocks(), live); }
  const long live = JkMemTestLiveBlocks();
};

}  // namespace

TEST_F(EdgValid, ImagesWithinTolStrictlyAndNoCrossing) {
  Srf plane{MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 3)};
  Crv uv{MakeLine2({0, 0}, {1, 0})};
  // A planar cubic whose loop crosses itself, and a plain arc of one.
  Crv loop{healfix::MakeSpline(3, 3, false, {0, 0, 0, 3, 2, 0, -1, 2, 0, 2, 0, 0})};
  Crv arc{healfix::MakeSpline(3, 3, false, {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0})};
  struct Case {
    const char* what;
    int version;
    double z;  // height of the straight edge over the image
    int n;
    const JsNurbCurv* crv;
    int valid;
  };
  Crv at{MakeLine3({0, 0, 0.5}, {1, 0, 0.5})};
  Crv above{MakeLine3({0, 0, 0.5000001}, {1, 0, 0.5000001})};
  const Case cases[] = {
      {"exactly tol away", 1900, 0.5, 1, at.c, 1},
      {"beyond tol", 1900, 0.5000001, 1, above.c, 0},
      {"no pre-edge, crossing, 1900", 1900, 0, 0, loop.c, 0},
      {"no pre-edge, crossing, before 1900", 1899, 0, 0, loop.c, 1},
      {"no pre-edge, no crossing", 1900, 0, 0, arc.c, 1},
  };
  JsNurbCurv* uvs[1] = {uv.c};
  JsNurbSurf* srfs[1] = {plane.s};
  for (const Case& c : cases) {
    FtrVersion v(c.version);
    int valid = -1;
    EXPECT_EQ(HealEdgValid(0.5, c.crv, c.n, uvs, srfs, 20, &valid), 0) << c.what;
    EXPECT_EQ(valid, c.valid) << c.what;
  }
  // A distance that cannot be measured (a uv curve whose interval runs past
  // its knots): 1, valid still 1.
  Crv broken{MakeLine2({0, 0}, {1, 0})};
  broken.c->kv.t1 = 7.0;
  JsNurbCurv* bad[1] = {broken.c};
  int valid = -1;
  EXPECT_EQ(HealEdgValid(0.5, at.c, 1, bad, srfs, 20, &valid), 1);
  EXPECT_EQ(valid, 1);
}
