// The faulty tables the healing tests start from are as their makers say.
#include "HealFix.h"

using namespace tttest;

class HealFix : public TableTest {};

TEST_F(HealFix, CornersOpenCrossAndMeetAtThePole) {
  Builder b(t.get());
  const double tol = 1e-3;
  // The gap of 0.005 is well above the builder's vertex resolution of 1e-6, so the corner gets two
  // vertices, (1, 0) and (1.005, 0).
  const healfix::Corner gap = healfix::MakeGapSquare(b, tol, 5 * tol);
  EXPECT_NE(gap.a, gap.b);
  EXPECT_NEAR(At<JsVertex>(t->tbl_vrtx, gap.b)->pnt.x - At<JsVertex>(t->tbl_vrtx, gap.a)->pnt.x, 5 * tol, 1e-12);
  EXPECT_EQ(gap.pes, (std::vector<int>{0, 1, 2, 3}));
  JsLoop* lp = At<JsLoop>(t->tbl_loop, gap.plane.loop);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, k)->next, (k + 1) % 4);
  // Exact equality holds because the box takes the segment's u unchanged, while the vertex
  // distance above comes from a subtraction and needs a margin.
  EXPECT_EQ(lp->box[1], 1 + 5 * tol);

  Builder bx(t.get());
  const healfix::Corner x = healfix::MakeXCorner(bx, tol, 0.2);
  EXPECT_NEAR(At<JsVertex>(t->tbl_vrtx, x.a)->pnt.x, 1.2, 1e-12);
  EXPECT_NEAR(At<JsVertex>(t->tbl_vrtx, x.b)->pnt.y, -0.2, 1e-12);

  Builder bp(t.get());
  const healfix::PoleGap pole = healfix::MakePoleGap(bp, tol);
  // The uv ends (um, v1) and (u0, v1) differ but both evaluate to the apex, where sharing by
  // position makes them one vertex.
  EXPECT_EQ(pole.corner.a, pole.corner.b);
  EXPECT_EQ(pole.corner.a, pole.apex);
  const JsPoint apex = At<JsVertex>(t->tbl_vrtx, pole.apex)->pnt;
  EXPECT_NEAR(apex.z, 2.0, 1e-12);
  EXPECT_NEAR(apex.x, 0.0, 1e-12);
  EXPECT_EQ(pole.corner.pes.size(), 3u);

  Builder bb(t.get());
  const healfix::BoxCorner box = healfix::MakeBoxCornerOff(bb, {0.01, 0, 0});
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, box.vertex)->pnt.x, 1.01);
  // Three box edges meet at a corner, so this count shows the moved vertex is the box's own.
  EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, box.vertex)->edges), 3);
}
