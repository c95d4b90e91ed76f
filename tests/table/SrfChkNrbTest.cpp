// The surface validity test of the table checks: sound surfaces, broken
// knot records and the plane kind of the control net.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TtBuild.h"
#include "edit/SrfChkNrb.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"

using namespace tttest;

namespace {

// Damages a fresh unit plane in one way per case, runs JkSrfChkNrb on it and compares the fault
// code and the two plane kinds. The returned status only says whether the check could run: it is 0
// even when a fault is found, which is reported through code. The plane kinds are written only for
// code 14, so the outputs start at -9 to show when they are left alone.
struct SrfCase {
  const char* name;
  std::function<void(JsNurbSurf*)> damage;
  int code;
  int present;  // -9: left untouched
  int expected;
};

TEST(SrfChkNrb, SurfaceRecordsByFault) {
  const std::vector<SrfCase> cases = {
      {"sound plane", [](JsNurbSurf*) {}, 0, -9, -9},
      {"plane marked as not planar", [](JsNurbSurf* s) { s->planar = 0; }, 14, JK_CP_PLANE_3D, JK_CP_PLANE_PLANE},
      {"bent net marked planar", [](JsNurbSurf* s) { s->cps[s->stride * (s->ncp - 1) + 2] += 0.5; }, 14,
       JK_CP_PLANE_PLANE, JK_CP_PLANE_3D},
      {"plane kind never recorded", [](JsNurbSurf* s) { s->planar = -1; }, 0, -9, -9},
      {"u knots counted but missing",
       [](JsNurbSurf* s) {
         s->flags |= JK_NRB_SPLIT;
         // The pointer is dropped, not freed; the loop below keeps it in knots.
         s->uk.knots = nullptr;
       },
       10, -9, -9},
      {"decreasing v knots", [](JsNurbSurf* s) { s->vk.knots[s->vk.nknots - 1] = -5.0; }, 11, -9, -9},
      {"control points not behind the knots", [](JsNurbSurf* s) { s->vk.nknots -= 1; }, 13, -9, -9},
  };
  for (const SrfCase& c : cases) {
    SCOPED_TRACE(c.name);
    JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
    ASSERT_NE(srf, nullptr);
    double* knots = srf->uk.knots;
    c.damage(srf);
    int code = -9, present = -9, expected = -9;
    EXPECT_EQ(JkSrfChkNrb(srf, JgTolPoint, &code, &present, &expected), 0);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(present, c.present);
    EXPECT_EQ(expected, c.expected);
    // Puts back what the missing-knots case took away, so that JkSrfFree gets the original pointer
    // and flags.
    srf->uk.knots = knots;
    srf->flags &= ~JK_NRB_SPLIT;
    JkSrfFree(&srf);
  }
}

TEST(SrfChkNrb, AWrongPlaneKindIsCorrectedInTheRecord) {
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  ASSERT_NE(srf, nullptr);
  srf->planar = 0;
  int code = -9;
  EXPECT_EQ(JkSrfChkNrb(srf, JgTolPoint, &code, nullptr, nullptr), 0);
  EXPECT_EQ(code, 14);
  // The check also repairs: it stores the kind it found from the control net, so the second run
  // reports 0.
  EXPECT_EQ(srf->planar, 1);
  EXPECT_EQ(JkSrfChkNrb(srf, JgTolPoint, &code, nullptr, nullptr), 0);
  EXPECT_EQ(code, 0);
  // The code output is required, while the two plane kinds may be null, as above.
  EXPECT_EQ(JkSrfChkNrb(srf, JgTolPoint, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(JkSrfChkNrb(nullptr, JgTolPoint, &code, nullptr, nullptr), 1);
  JkSrfFree(&srf);
}

}  // namespace
