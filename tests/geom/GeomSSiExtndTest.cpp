// The intersection of two surfaces continued from a point to the domain's end.
#include <gtest/gtest.h>

#include "GeomTestUtil.h"
#include "geom/GeomSSiExtnd.h"

namespace {

// The floor z = 0 over [0, 2] x [0, 2] and the wall x = 1 (u along y, v up).
struct TwoPlanes {
  JsNurbSurf* floor = nullptr;
  JsNurbSurf* wall = nullptr;
  TwoPlanes() {
    JsPlaneDef f{2.0, 2.0, JsMat3{0, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}}};
    // Each row gives one coordinate, with the offset last: x = 1, y = u, z = v. Wall parameters
    // (0.5, 0) are therefore the point (1, 0.5, 0).
    JsPlaneDef w{2.0, 2.0, JsMat3{0, {{0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}}}};
    EXPECT_EQ(JkNrbMkSrf(0, &f, &floor), 0);
    EXPECT_EQ(JkNrbMkSrf(0, &w, &wall), 0);
  }
  ~TwoPlanes() {
    JkSrfFree(&floor);
    JkSrfFree(&wall);
  }
};

TEST(JkSSiExtnd, PlanesMeetAlongTheLineToTheDomainEnd) {
  TwoPlanes s;
  // uv1 and uv2 must both describe p, each in its own surface's parameters.
  const JsPoint uv1{1, 0.5, 0}, uv2{0.5, 0, 0}, p{1, 0.5, 0}, t{0, 1, 0};
  JsGenIsect rec{};
  ASSERT_EQ(JkSSiExtnd(s.floor, s.wall, &uv1, &uv2, &p, &t, 1e-7, &rec), 0);
  ASSERT_EQ(rec.side[0].type, JK_IGEOM_UVCURVE);
  ASSERT_EQ(rec.side[1].type, JK_IGEOM_UVCURVE);
  JsPoint a{}, b{};
  ASSERT_EQ(JkCrvEvalEndPnt(&rec.side[0].crv, 0, &a), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(&rec.side[0].crv, 1, &b), 0);
  EXPECT_NEAR(a.x, 1.0, 1e-9);
  EXPECT_NEAR(a.y, 0.5, 1e-9);
  EXPECT_NEAR(b.x, 1.0, 1e-7);
  EXPECT_NEAR(b.y, 2.0, 1e-7);
  // On the wall the curve runs along the lower edge v = 0 from u = 0.5 to 2. Lying on that edge
  // does not end it; leaving the range of u does.
  ASSERT_EQ(JkCrvEvalEndPnt(&rec.side[1].crv, 1, &b), 0);
  EXPECT_NEAR(b.x, 2.0, 1e-7);
  EXPECT_NEAR(b.y, 0.0, 1e-7);
  JkGenIsectPurge(&rec);
}

TEST(JkSSiExtnd, TangentAgainstTheCrossProductIsFollowed) {
  TwoPlanes s;
  // The floor's normal +z crossed with the wall's +x gives +y, so this tangent points the other
  // way and the curve must end at y = 0.
  const JsPoint uv1{1, 0.5, 0}, uv2{0.5, 0, 0}, p{1, 0.5, 0}, t{0, -1, 0};
  JsGenIsect rec{};
  ASSERT_EQ(JkSSiExtnd(s.floor, s.wall, &uv1, &uv2, &p, &t, 1e-7, &rec), 0);
  ASSERT_EQ(rec.side[0].type, JK_IGEOM_UVCURVE);
  JsPoint b{};
  ASSERT_EQ(JkCrvEvalEndPnt(&rec.side[0].crv, 1, &b), 0);
  EXPECT_NEAR(b.y, 0.0, 1e-7);
  JkGenIsectPurge(&rec);
}

TEST(JkSSiExtnd, StartOnTheSideGivesPointsAndBadInputFails) {
  TwoPlanes s;
  // The start already lies at the end of the floor's v and the wall's u, and the tangent leads
  // outward, so no length is left for a curve.
  const JsPoint uv1{1, 2, 0}, uv2{2, 0, 0}, p{1, 2, 0}, t{0, 1, 0}, zero{0, 0, 0};
  JsGenIsect rec{};
  ASSERT_EQ(JkSSiExtnd(s.floor, s.wall, &uv1, &uv2, &p, &t, 1e-7, &rec), 0);
  EXPECT_EQ(rec.side[0].type, JK_IGEOM_POINT);
  EXPECT_EQ(rec.side[1].type, JK_IGEOM_POINT);
  EXPECT_NEAR(rec.side[1].pnt.x, 2.0, 1e-9);
  JkGenIsectPurge(&rec);
  // A zero tangent gives no direction to follow and is refused.
  EXPECT_EQ(JkSSiExtnd(s.floor, s.wall, &uv1, &uv2, &p, &zero, 1e-7, &rec), 1);
  EXPECT_EQ(JkSSiExtnd(s.floor, nullptr, &uv1, &uv2, &p, &t, 1e-7, &rec), 1);
}

}  // namespace
