// The geometry of the alignment entities: to a frame and back, and the extra
// geometry placed or kept.
#include "AlignFixture.h"
#include "assembly/AssemblyHooks.h"

namespace align_test {
namespace {

// ---- geometry -------------------------------------------------------------

TEST_F(Align, GeometryToFrameAndBack) {
  JsAlnGeom p{};
  p.type = kCdAlnGeomPoint;
  p.pnt = JsPoint{1, 2, 3};
  // Starting from identity, with its flag set, shows that placing a point at (1, 2, 3) clears the
  // flag as well as writing the last column.
  JsMat3 m = JgIdentMat3;
  ASSERT_EQ(CdAlignGeomToMat(&p, &m), 0);
  EXPECT_EQ(m.ident, 0);
  EXPECT_EQ(m.m[0][3], 1.0);
  EXPECT_EQ(m.m[2][3], 3.0);
  JsAlnGeom l{};
  l.type = kCdAlnGeomLine;
  l.pnt = JsPoint{0, 0, 1};
  l.pnt2 = JsPoint{0, 2, 1};
  ASSERT_EQ(CdAlignGeomToMat(&l, &m), 0);
  // The line runs from (0, 0, 1) to (0, 2, 1). Its unit direction (0, 1, 0) becomes the first
  // column, its first point the last column, and the third column (0, 0, -1) is the cross product
  // of the first two.
  const double frame[3][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m.m[i][j], frame[i][j]) << i << " " << j;
  double dir[3] = {};
  // The direction is the plain difference of the two points and is not scaled to unit length,
  // hence 2.
  ASSERT_EQ(CdAlignGeomToDir(&l, dir), 0);
  EXPECT_EQ(dir[1], 2.0);
  JsAlnGeom back{};
  back.type = kCdAlnGeomLine;
  // The frame holds no length, so the second point comes back one unit from the first, at y 1
  // instead of 2.
  ASSERT_EQ(CdAlignMatToGeom(&m, &back), 0);
  EXPECT_EQ(back.pnt.z, 1.0);
  EXPECT_EQ(back.pnt2.y, 1.0);
  JsAlnGeom c{};
  c.type = kCdAlnGeomCircle;
  c.pnt = JsPoint{5, 0, 0};
  c.axis = JsPoint{0, 0, -3};
  ASSERT_EQ(CdAlignGeomToMat(&c, &m), 0);
  // In the frame the axis (0, 0, -3) is scaled to unit length as the third column, while the
  // direction call below returns it as stored.
  EXPECT_EQ(m.m[2][2], -1.0);
  EXPECT_EQ(m.m[0][3], 5.0);
  ASSERT_EQ(CdAlignGeomToDir(&c, dir), 0);
  EXPECT_EQ(dir[2], -3.0);
  JsAlnGeom s{};
  s.type = kCdAlnGeomPoint6;
  // The z component still holds -3 from the circle, so the 1 proves that the default direction (0,
  // 0, 1) was written.
  ASSERT_EQ(CdAlignGeomToDir(&s, dir), 0);
  EXPECT_EQ(dir[0], 0.0);
  EXPECT_EQ(dir[2], 1.0);
  // A type without a frame leaves the matrix.
  JsAlnGeom other{};
  other.type = 12;
  m = JgIdentMat3;
  ASSERT_EQ(CdAlignGeomToMat(&other, &m), 0);
  EXPECT_EQ(m.m[0][0], 1.0);
  EXPECT_EQ(CdAlignGeomToMat(nullptr, &m), 1);
}

TEST_F(Align, ExtraGeometryIsPlacedOrKept) {
  JkDbAlignGetMat = HostPlaced;
  JkDbDataEvalIgnoreFail = HostEval;
  gPlace = JgIdentMat3;
  gPlace.ident = 0;
  gPlace.m[0][3] = 10.0;
  struct Case {
    int type;
    uint8_t kept;
    double x0;  // block 1's first coordinate
    double x3;  // block 4's first coordinate
    int status;
  } cases[] = {
      {256, 0, 11.0, 13.0, 0}, {256, 1, 1.0, 3.0, 0},  {65536, 0, 11.0, 13.0, 0},
      {2, 0, 1.0, 3.0, 0},     {4096, 0, 1.0, 3.0, 1},
  };
  for (const Case& c : cases) {
    // With the shift of 10 in x, types 256 and 65536 move 1 to 11 and 3 to 13. The kept flag or
    // type 2 leaves the coordinates as stored, and type 4096 is refused.
    SCOPED_TRACE(c.type);
    JsObjHandle h{Make(c.type, Data()), nullptr, 0};
    JsCdAlign* r = A(h.idx);
    r->extraKept = c.kept;
    for (int k = 0; k < 4; ++k) r->extra[k][0] = k;
    r->extra[0][0] = 1.0;
    r->extra[0][5] = 1.0;
    double blocks[24] = {};
    EXPECT_EQ(CdAlignInpExtraGeom(&h, nullptr, blocks), c.status);
    if (c.status != 0) continue;
    EXPECT_EQ(blocks[0], c.x0);
    // The output is four blocks of six doubles, so block 4 starts at 3 * 6 = 18.
    EXPECT_EQ(blocks[18], c.x3);
    EXPECT_EQ(blocks[5], 1.0);  // the directions stay
  }
  // The placement is shared by the tests, so the shift is taken out again.
  gPlace = JgIdentMat3;
}

}  // namespace
}  // namespace align_test
