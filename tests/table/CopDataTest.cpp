// Curve display data: primitive and approximated curve records, the kept
// approximation refreshed, control polygons and markers, frames, iso curves
// and the buffer left whole when it cannot grow.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "query/CopData.h"

namespace {

using tttest::MakePlane;

// A buffer that is released when the test ends.
struct Buf {
  // The count is in floats, not in records; the number of records is the first float of the
  // buffer. The calls grow d and n together, so one Buf can be passed to several calls in a row.
  int n = 0;
  float* d = nullptr;
  ~Buf() { JkMemFree(&d); }
  std::vector<float> v() const { return d ? std::vector<float>(d, d + n) : std::vector<float>{}; }
};

struct Crv {
  JsNurbCurv* c = nullptr;
  ~Crv() { JkCrvFree(&c); }
};

// A straight 3D line marked free form, so that it is approximated.
void FreeLine(Crv* l) {
  // A failed assertion in a helper leaves only the helper, so callers wrap this in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  const JsPoint a{0, 0, 0}, b{2, 1, 0};
  ASSERT_EQ(MakeLine(&a, &b, 3, &l->c), 0);
  l->c->kind = JK_CRV_FREE;
}

class CopData : public ::testing::Test {
 protected:
  // The body's Buf and Crv objects are destroyed before TearDown runs, so the number of live
  // blocks must be back at the value taken when the fixture was constructed.
  void TearDown() override { EXPECT_EQ(JkMemTestLiveBlocks(), live); }
  const long live = JkMemTestLiveBlocks();
};

TEST_F(CopData, A3DLineIsOneSegment) {
  Crv l;
  const JsPoint a{1, 2, 3}, b{4, 5, 6};
  ASSERT_EQ(MakeLine(&a, &b, 3, &l.c), 0);
  ASSERT_EQ(l.c->kind, JK_CRV_LINE);
  Buf out;
  ASSERT_EQ(CrvGetCopData(l.c, 0.01, &out.n, &out.d), 0);
  // The first float counts the records. The line's record follows: its type 2 and the two end
  // points, 7 floats, so a second one starts at index 8 and brings the total to 15.
  EXPECT_EQ(out.v(), (std::vector<float>{1, 2, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(out.n, 8);
  // A second record is appended and counted.
  ASSERT_EQ(CrvGetCopData(l.c, 0.01, &out.n, &out.d), 0);
  EXPECT_EQ(out.n, 15);
  EXPECT_EQ(out.d[0], 2.0f);
  EXPECT_EQ(out.d[8], 2.0f);
}

TEST_F(CopData, A2DCircleHasTheUnitAxesAndItsCentre) {
  Crv c;
  const double def[3] = {2, 3, 1.5};
  ASSERT_EQ(JkNrbMkCrv(JK_CRV_CIRCLE2, 2, def, 0.0, &c.c), 0);
  Buf out;
  ASSERT_EQ(CrvGetCopData(c.c, 0.01, &out.n, &out.d), 0);
  ASSERT_EQ(out.n, 15);
  // Record type 5 holds the x, y and z axes, the centre and the radius. The 2D centre (2, 3) is
  // filled up with z = 0.
  EXPECT_EQ(out.v(), (std::vector<float>{1, 5, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 0, 1.5f}));
}

TEST_F(CopData, AFreeformCurveIsApproximatedAtLevel4) {
  Crv l;
  ASSERT_NO_FATAL_FAILURE(FreeLine(&l));
  Buf out;
  ASSERT_EQ(CrvGetCopData(l.c, 0.01, &out.n, &out.d), 0);
  ASSERT_GE(out.n, 12);
  // Skips the record count, so r[0] is the type of the first record.
  const float* r = out.d + 1;
  EXPECT_EQ(r[0], 23.0f);
  EXPECT_EQ(r[1], 0.01f);
  EXPECT_EQ(r[4], 4.0f);
  const int na = static_cast<int>(r[2]), nb = static_cast<int>(r[3]);
  // The 12 is the record count and the 11 floats of the record's head; each of the na + nb entries
  // then takes four floats.
  EXPECT_EQ(out.n, 12 + 4 * (na + nb));
  EXPECT_LE(r[5], 0.0f);
  EXPECT_LE(r[6], 0.0f);
  EXPECT_GE(r[8], 2.0f);
  EXPECT_GE(r[9], 1.0f);
}

TEST_F(CopData, UpdateOfAPrimitiveTypeGivesToleranceAndRecord) {
  Crv l;
  const JsPoint a{1, 2, 3}, b{4, 5, 6};
  ASSERT_EQ(MakeLine(&a, &b, 3, &l.c), 0);
  const float old[3] = {1, 11, 0};
  Buf out;
  ASSERT_EQ(CrvUpdCopData(l.c, 0.01, 3, old, &out.n, &out.d), 0);
  // Two records come out. The first, type 11, carries 0 as in the old buffer and not the 0.01
  // passed in; the line's own record follows it.
  EXPECT_EQ(out.v(), (std::vector<float>{2, 11, 0, 2, 1, 2, 3, 4, 5, 6}));
}

TEST_F(CopData, UpdateReusesOnlyAWholeKeptApproximation) {
  Crv l;
  ASSERT_NO_FATAL_FAILURE(FreeLine(&l));
  Buf first;
  ASSERT_EQ(CrvGetCopData(l.c, 0.01, &first.n, &first.d), 0);
  Buf again;
  ASSERT_EQ(CrvUpdCopData(l.c, 0.01, first.n, first.d, &again.n, &again.d), 0);
  EXPECT_EQ(again.v(), first.v());
  // A kept record whose counts run past the buffer is not read.
  std::vector<float> cut = first.v();
  // Index 3 of the buffer is the first of the record's two counts. A million entries of four
  // floats would reach far past the end, so the counts must be checked against the size before the
  // record is read. The negative count below must be refused too.
  cut[3] = 1e6f;
  Buf fresh;
  ASSERT_EQ(CrvUpdCopData(l.c, 0.01, static_cast<int>(cut.size()), cut.data(), &fresh.n, &fresh.d), 0);
  EXPECT_EQ(fresh.v(), first.v());
  cut[3] = -3.0f;
  Buf fresh2;
  ASSERT_EQ(CrvUpdCopData(l.c, 0.01, static_cast<int>(cut.size()), cut.data(), &fresh2.n, &fresh2.d), 0);
  EXPECT_EQ(fresh2.v(), first.v());
  // An old buffer whose first record is not a record 23: afresh.
  const float other[3] = {1, 11, 0};
  Buf fresh3;
  ASSERT_EQ(CrvUpdCopData(l.c, 0.01, 3, other, &fresh3.n, &fresh3.d), 0);
  EXPECT_EQ(fresh3.v(), first.v());
  // A 2D curve gives no buffer.
  Crv l2;
  const double p[2] = {0, 0}, q[2] = {1, 1};
  ASSERT_EQ(MakeLine(p, q, 2, &l2.c), 0);
  l2.c->kind = JK_CRV_FREE;
  Buf none;
  // The status is 0 although nothing is produced, so the marker value is what shows that the count
  // was left alone.
  none.n = -7;
  ASSERT_EQ(CrvUpdCopData(l2.c, 0.01, 0, nullptr, &none.n, &none.d), 0);
  EXPECT_EQ(none.n, -7);
  EXPECT_EQ(none.d, nullptr);
  none.n = 0;
}

TEST_F(CopData, PrimitiveKinds) {
  JsCrvPrim arc{};
  arc.kind = 3;
  arc.centre = {1, 2, 3};
  arc.xdir = {0, 1, 0};
  arc.normal = {0, 0, 1};
  arc.radius = 2;
  arc.a0 = 0;
  arc.a1 = 1.5;
  Buf out;
  ASSERT_EQ(PrimCrvGetCopData(&arc, &out.n, &out.d), 0);
  // y = z x x = (-1, 0, 0).
  EXPECT_EQ(out.v(), (std::vector<float>{1, 6, 0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3, 2, 0, 1.5f}));
  JsCrvPrim seg{};
  seg.kind = 0;
  seg.p0 = {1, 2, 9};
  seg.p1 = {3, 4, 9};
  ASSERT_EQ(PrimCrvGetCopData(&seg, &out.n, &out.d), 0);
  // The arc's record takes 16 floats after the count, so the segment starts at index 17. Its z of
  // 9 is not kept: a segment of kind 0 is written with z = 0.
  EXPECT_EQ(std::vector<float>(out.d + 17, out.d + 24), (std::vector<float>{2, 1, 2, 0, 3, 4, 0}));
  const int n = out.n;
  // A kind that is not handled answers 1 and adds nothing, so the two records made before must
  // still be there.
  for (int kind : {-1, 6, 7}) {
    JsCrvPrim bad{};
    bad.kind = kind;
    EXPECT_EQ(PrimCrvGetCopData(&bad, &out.n, &out.d), 1) << kind;
  }
  EXPECT_EQ(out.n, n);
  EXPECT_EQ(out.d[0], 2.0f);
}

TEST_F(CopData, ControlNetOfARationalCurve) {
  // The points are stored multiplied by their weights: (2, 0, 0) with weight 2 is the point (1, 0,
  // 0), and (3, 3, 3) with weight 3 is (1, 1, 1). The array lives on the stack, so this curve must
  // not be given to JkCrvFree.
  double cps[16] = {2, 0, 0, 2, 0, 4, 0, 2, 3, 3, 3, 3, 1, 2, 3, 1};
  JsNurbCurv c{};
  c.kind = JK_CRV_FREE;
  c.rational = 1;
  c.stride = 4;
  c.ncp = 4;
  c.cps = cps;
  const double box[6] = {0, 1, 0, 2, 0, 3};
  for (int i = 0; i < 6; ++i) c.box[i] = box[i];
  Buf out;
  ASSERT_EQ(CrvNetGetCopData(&c, 9, 3, &out.n, &out.d), 0);
  // Six records: the attributes, the polygon with its point count, box and four divided points,
  // and then one marker of type 13 for each point. The 9 passed in appears in the attributes and
  // in the markers, the 3 in the markers only.
  const std::vector<float> want = {6, 12, 9, 0, 1, 3,  4, 0, 0, 0, 1, 2, 3,  1, 0, 0, 0, 2, 0, 1,  1, 1, 1, 2, 3, 13, 9,
                                   3, 2,  1, 0, 0, 13, 9, 3, 2, 0, 2, 0, 13, 9, 3, 2, 1, 1, 1, 13, 9, 3, 2, 1, 2, 3};
  EXPECT_EQ(out.v(), want);
}

TEST_F(CopData, AttributeAndFrameRecords) {
  Buf out;
  ASSERT_EQ(CGCD_FillAttrData(1, 2, 3, &out.n, &out.d), 0);
  JsMat3 m = JgIdentMat3;
  // The copied matrix is still flagged as the identity; the flag is cleared because a translation
  // is written next.
  m.ident = 0;
  m.m[0][3] = 7;
  m.m[1][3] = 8;
  m.m[2][3] = 9;
  ASSERT_EQ(CGCD_FillFrameData(&m, 5, &out.n, &out.d), 0);
  // The frame's record has the origin first, then the x and z axes and the trailing 5. The y axis
  // is not written.
  EXPECT_EQ(out.v(), (std::vector<float>{2, 12, 1, 2, 3, 17, 7, 8, 9, 1, 0, 0, 0, 0, 1, 5}));
}

TEST_F(CopData, AFailedGrowthLeavesTheBufferAndCount) {
  Buf out;
  ASSERT_EQ(CGCD_FillAttrData(1, 2, 3, &out.n, &out.d), 0);
  // Makes the next allocation fail; 0 switches this off again, which must happen before other code
  // allocates.
  JkMemTestFailAt(1);
  EXPECT_EQ(CGCD_FillAttrData(4, 5, 6, &out.n, &out.d), 2);
  JkMemTestFailAt(0);
  EXPECT_EQ(out.v(), (std::vector<float>{1, 12, 1, 2, 3}));
  Buf fresh;
  JkMemTestFailAt(1);
  EXPECT_EQ(CGCD_FillAttrData(4, 5, 6, &fresh.n, &fresh.d), 2);
  JkMemTestFailAt(0);
  EXPECT_EQ(fresh.n, 0);
  EXPECT_EQ(fresh.d, nullptr);
}

TEST_F(CopData, IsoCurvesOfASurface) {
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  ASSERT_NE(srf, nullptr);
  Buf out;
  ASSERT_EQ(JkSrfGetIso(srf, 0.25, 0, 0, 0, &out.n, &out.d), 0);
  // With no curves asked for in either direction the buffer still gets its tolerance record, so it
  // is never empty on success.
  EXPECT_EQ(out.v(), (std::vector<float>{1, 11, 0.25f}));
  EXPECT_EQ(JkSrfGetIso(srf, 0.25, -1, 0, 0, &out.n, &out.d), 1);
  EXPECT_EQ(JkSrfGetIso(srf, 0.25, 0, -1, 0, &out.n, &out.d), 1);
  Buf iso;
  ASSERT_EQ(JkSrfGetIso(srf, 0.25, 2, 1, 0, &iso.n, &iso.d), 0);
  // Two curves one way and one the other, plus the tolerance record, make four.
  EXPECT_EQ(iso.d[0], 4.0f);
  EXPECT_EQ(iso.d[1], 11.0f);
  JkSrfFree(&srf);
}

}  // namespace

namespace {

class FaceIso : public tttest::TableTest {};

TEST_F(FaceIso, IsoCurvesOfAFaceAndABadFace) {
  tttest::Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
  const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  b.Loop(shell, face, sq, 4);
  const JsXRef2 ref{shell, face};
  Buf out;
  ASSERT_EQ(JkFaceGetIso(t.get(), nullptr, &ref, 0.5, 1, 1, 0, &out.n, &out.d), 0);
  // One curve each way and the tolerance record; the tolerance itself is at index 2.
  EXPECT_EQ(out.d[0], 3.0f);
  EXPECT_EQ(out.d[2], 0.5f);
  // The shell has one face, so index 9 names none, and the call must fail without leaving a
  // buffer.
  const JsXRef2 bad{shell, 9};
  Buf none;
  EXPECT_NE(JkFaceGetIso(t.get(), nullptr, &bad, 0.5, 1, 1, 0, &none.n, &none.d), 0);
  EXPECT_EQ(none.d, nullptr);
}

}  // namespace
