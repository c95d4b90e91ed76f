// The colour-pick buffer: what the polygon, point and line entries and the
// pin pick buffers draw in a colour pick is read back by pixel, the
// frontmost identifier winning.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkMem.h"
#include "disp/DispColorBuf.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "gl/YeGL.h"

namespace {

class ColorBuf : public ::testing::Test {
 protected:
  void SetUp() override { DiTestReset(); }
  void TearDown() override { DiTestReset(); }
  static YeDispPubVars* Pv() { return YeDispPubVars::get(nullptr); }
  // Triangle (0,0) (1,0) (0,1) scaled by s, moved by x, at depth z.
  static void Tri(int id, float s, float x, float z) {
    const float c[9] = {x, 0, z, x + s, 0, z, x, s, z};
    const int32_t idx[3] = {0, 1, 2};
    DiPolygonRec r{kDiPolygonTriangles, 3, c, 3, idx};
    diColorPickSetID(0, id);
    ASSERT_EQ(Pv()->fn.polygon(-1, &r), 0);
  }
  static std::vector<int> Read(bool closest, int x, int y, int w, int h) {
    int n = 0, *ids = nullptr;
    const int st = closest ? diColorPickInqClosestPickedIDs(x, y, w, h, 0, &n, &ids)
                           : diColorPickInqPickedIDs(x, y, w, h, 0, &n, &ids);
    EXPECT_EQ(st, 0);
    std::vector<int> out(ids, ids + n);
    JkMemFree(&ids);
    return out;
  }
};

}  // namespace

// The default view: 6 pixels a unit, the origin at pixel (400, 300).
TEST_F(ColorBuf, FrontmostIdentifierOfEachPixel) {
  ASSERT_EQ(diColorPickStart(0), 0);
  Tri(7, 10, 0, 0);    // pixels 400..460 x 300..360
  Tri(9, 10, 0, 1);    // the same, nearer the eye
  Tri(4, 10, 20, -1);  // pixels 520..580
  ASSERT_EQ(diColorPickEnd(), 0);
  EXPECT_EQ(Read(false, 410, 310, 2, 2), (std::vector<int>{9}));
  EXPECT_EQ(Read(false, 500, 310, 300, 20), (std::vector<int>{4, 9}));
  EXPECT_EQ(Read(false, 300, 100, 10, 10), (std::vector<int>{}));
  // Nearest first over a window holding both.
  EXPECT_EQ(Read(true, 530, 310, 400, 40), (std::vector<int>{4, 9}));
}

// A point carries its identifier in its colour; YeGLColor sets the
// identifier of what follows; lines take the identifier in force.
TEST_F(ColorBuf, PointsColoursAndLines) {
  ASSERT_EQ(diColorPickStart(0), 0);
  DiPointRec p{};
  p.rgb[0] = 0x34;
  p.rgb[1] = 0x12;
  p.rgb[2] = 0x01;
  p.p[0] = 1;  // pixel (406, 300)
  ASSERT_EQ(Pv()->fn.point(&p), 0);
  ASSERT_EQ(YeGLColor(5, 0, 0), 0);
  const float c[9] = {10, 0, 0, 12, 0, 0, 10, 2, 0};
  const int32_t idx[3] = {0, 1, 2};
  DiPolygonRec r{kDiPolygonTriangles, 3, c, 3, idx};
  ASSERT_EQ(Pv()->fn.polygon(-1, &r), 0);  // pixels 460..472
  diColorPickSetID(0, 11);
  DiLineRec l{};
  l.flag = 1;
  l.p0[0] = 20;
  l.p1[0] = 22;  // pixels 520..532 on y 300
  ASSERT_EQ(Pv()->fn.line(-1, &l), 0);
  ASSERT_EQ(diColorPickEnd(), 0);
  EXPECT_EQ(Read(false, 406, 300, 2, 2), (std::vector<int>{0x011234}));
  EXPECT_EQ(Read(false, 462, 302, 2, 2), (std::vector<int>{5}));
  EXPECT_EQ(Read(false, 526, 300, 2, 2), (std::vector<int>{11}));
}

// The pin pick buffer of a block draws face i as first + i, or its edges
// and corners as first + 3i + r.
TEST_F(ColorBuf, PinPickBufferIdentifiers) {
  const float tri[9] = {0, 0, 0, 10, 0, 0, 0, 10, 0};
  ASSERT_EQ(diVBOPinPickList_LoadFrontFaceData(3, 9, tri, 40), 0);
  ASSERT_EQ(diVBOPinPickList_LoadFrontPntData(4, 9, tri, 7), 0);
  ASSERT_EQ(diColorPickStart(0), 0);
  diVBOPinPickList_Draw(3);
  ASSERT_EQ(diColorPickEnd(), 0);
  EXPECT_EQ(Read(false, 410, 310, 2, 2), (std::vector<int>{40}));
  ASSERT_EQ(diColorPickStart(0), 0);
  diVBOPinPickList_Draw(4);
  ASSERT_EQ(diColorPickEnd(), 0);
  // Corner 1 (10, 0) at pixel (460, 300); the white occluder inside.
  EXPECT_EQ(Read(false, 460, 300, 2, 2), (std::vector<int>{8}));
  EXPECT_EQ(Read(false, 420, 320, 2, 2), (std::vector<int>{0xFFFFFF}));
}

// Nothing drawn by the recorded entries: every identifier set answers, as
// before; the device in force is the one selected last.
TEST_F(ColorBuf, NothingDrawnAndTheDevice) {
  ASSERT_EQ(diColorPickStart(0), 0);
  diColorPickSetID(0, 3);
  diColorPickSetID(0, 2);
  ASSERT_EQ(diColorPickEnd(), 0);
  EXPECT_EQ(Read(false, 0, 0, 1, 1), (std::vector<int>{2, 3}));
  EXPECT_EQ(diInqDspDev(), 0);
  diSetDspDev(5);
  EXPECT_EQ(diInqDspDev(), 5);
}
