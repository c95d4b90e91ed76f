// Gap lines between the pre-edge curves of a face's loops and of one loop:
// where two consecutive curves leave a gap, where they meet, the loop
// direction of a pre-edge, a missing neighbour, the size threshold of the
// loop form and its failures.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TtBuild.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "query/GapLines.h"

using namespace tttest;

namespace {

using GapFn = std::function<std::vector<JsGeomEnt>(const JsApplTopTable*, const JsTol2*, const JsNurbSurf*, int,
                                                   const JsGeomEnt*)>;

// The square [0, 1]^2 face of the plane z = 0 and one curve entity per
// pre-edge over (u, v) lines the test chooses (the loop's own corners unless
// moved).
class GapLinesTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    b.SquareFace(1.0, &face, &loop);
    srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
    tol2 = JsTol2{};
    tol2.srf = srf;
    tol2.tol = 1e-6;
    for (int k = 0; k < 4; ++k) Curve(k, corner[k], corner[(k + 1) % 4]);
  }
  void TearDown() override {
    for (JsGeomEnt& e : ents) JkGeomEntPurge(&e);
    JkSrfFree(&srf);
    TableTest::TearDown();
  }
  // Entity k over the line a-b.
  void Curve(int k, JsPoint2 a, JsPoint2 b) {
    if (ents.size() <= static_cast<size_t>(k))
      ents.resize(static_cast<size_t>(k) + 1, JsGeomEnt{JK_ENT_END, {}, nullptr, nullptr, -1, -1});
    JkGeomEntPurge(&ents[static_cast<size_t>(k)]);
    JsGeomEnt& e = ents[static_cast<size_t>(k)];
    e.kind = JK_ENT_CURVE;
    e.crv = MakeLine2(a, b);
    e.srf = srf;
    e.ref = nullptr;
    e.id = k;
    e.id2 = loop;
  }
  JsPreEdge* Pe(int k) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, k); }
  // The lines of fn over the first n entities, with their ends; released.
  struct Line {
    int id, id2;
    JsPoint from, to;
  };
  std::vector<Line> Lines(const GapFn& fn, int n = -1) {
    std::vector<JsGeomEnt> got = fn(t.get(), &tol2, srf, n < 0 ? static_cast<int>(ents.size()) : n, ents.data());
    std::vector<Line> out;
    for (JsGeomEnt& g : got) {
      Line l{g.id, g.id2, {}, {}};
      EXPECT_EQ(g.kind, JK_ENT_CURVE);
      EXPECT_EQ(g.srf, srf);
      EXPECT_EQ(g.ref, nullptr);
      EXPECT_EQ(JkCrvEvalEndPnt(g.crv, 0, &l.from), 0);
      EXPECT_EQ(JkCrvEvalEndPnt(g.crv, 1, &l.to), 0);
      out.push_back(l);
      JkGeomEntPurge(&g);
    }
    return out;
  }
  int face = -1, loop = -1;
  JsNurbSurf* srf = nullptr;
  JsTol2 tol2{};
  std::vector<JsGeomEnt> ents;
  const JsPoint2 corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
};

const GapFn kFace = FaceGetVtxEnts;
const GapFn kLoop = LoopGetVtxEnts;

TEST_F(GapLinesTest, CurvesThatMeetLeaveNoGap) {
  for (const GapFn& fn : {kFace, kLoop}) EXPECT_TRUE(Lines(fn).empty());
  // Within 1e-9 in u and in v is a meeting too.
  Curve(3, {5e-10, 1 - 5e-10}, {0, 0});
  for (const GapFn& fn : {kFace, kLoop}) EXPECT_TRUE(Lines(fn).empty());
  for (const GapFn& fn : {kFace, kLoop}) EXPECT_TRUE(fn(t.get(), &tol2, srf, 0, ents.data()).empty());
}

TEST_F(GapLinesTest, AGapInUBetweenTwoPreEdgesGivesOneLine) {
  Curve(3, {0.01, 1}, {0, 0});
  for (const GapFn& fn : {kFace, kLoop}) {
    const std::vector<Line> l = Lines(fn);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].id, 2);
    EXPECT_EQ(l[0].id2, loop);
    EXPECT_DOUBLE_EQ(l[0].from.x, 0.0);
    EXPECT_DOUBLE_EQ(l[0].from.y, 1.0);
    EXPECT_DOUBLE_EQ(l[0].to.x, 0.01);
    EXPECT_DOUBLE_EQ(l[0].to.y, 1.0);
  }
}

TEST_F(GapLinesTest, APreEdgeAgainstTheLoopEndsAtItsLowerBound) {
  // Pre-edge 2 runs against its curve: its end in the loop is parameter 0.
  Pe(2)->loop_dir = -1;
  Curve(2, {0, 1}, {1, 1});
  Curve(3, {0.01, 1}, {0, 0});
  for (const GapFn& fn : {kFace, kLoop}) {
    const std::vector<Line> l = Lines(fn);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].id, 2);
    EXPECT_DOUBLE_EQ(l[0].from.x, 0.0);
    EXPECT_DOUBLE_EQ(l[0].to.x, 0.01);
  }
}

TEST_F(GapLinesTest, NoNextPreEdgeOrNoEntityForItGivesNoLine) {
  Curve(3, {0.01, 1}, {0, 0});
  // Without the entity of pre-edge 3 the gap after pre-edge 2 is not seen.
  for (const GapFn& fn : {kFace, kLoop}) EXPECT_TRUE(Lines(fn, 3).empty());
  Pe(2)->next = -1;
  for (const GapFn& fn : {kFace, kLoop}) EXPECT_TRUE(Lines(fn).empty());
}

TEST_F(GapLinesTest, TheLoopFormDropsLinesTooSmallForTheTolerance) {
  // Tolerance 1 on the unit plane: a thousandth of it is 0.001 in u and v.
  tol2.tol = 1.0;
  struct Case {
    int version;
    double gap;
    size_t face, loop;
  } cases[] = {
      {2110, 1e-4, 1, 0},  // shorter than a thousandth both ways: dropped
      {2100, 1e-4, 1, 1},  // before 2110 every gap has its line
      {2110, 0.01, 1, 1},  // longer: kept
  };
  for (const Case& c : cases) {
    FtrVersion v(c.version);
    Curve(3, {c.gap, 1}, {0, 0});
    EXPECT_EQ(Lines(kFace).size(), c.face) << c.version << " " << c.gap;
    EXPECT_EQ(Lines(kLoop).size(), c.loop) << c.version << " " << c.gap;
  }
}

TEST_F(GapLinesTest, FailuresThrowWithTheirLines) {
  // The loop form: a loop that cannot be read, a pre-edge index the loop
  // does not have (negative included), and a curve that cannot be evaluated.
  std::vector<JsGeomEnt> bad = ents;
  bad[0].id2 = 99;
  EXPECT_EQ(Thrown([&] { LoopGetVtxEnts(t.get(), &tol2, srf, 4, bad.data()); }),
            std::make_pair(std::string("src/isect_tab/IsectTabGetCCi"), 754));
  bad = ents;
  bad[1].id = -1;
  EXPECT_EQ(Thrown([&] { LoopGetVtxEnts(t.get(), &tol2, srf, 4, bad.data()); }),
            std::make_pair(std::string("src/isect_tab/IsectTabGetCCi"), 758));
  bad[1].id = 7;
  EXPECT_EQ(Thrown([&] { LoopGetVtxEnts(t.get(), &tol2, srf, 4, bad.data()); }),
            std::make_pair(std::string("src/isect_tab/IsectTabGetCCi"), 758));
  // A curve record that cannot be evaluated, after a gap line was made.
  Curve(1, {1, 0.01}, {1, 1});
  bad = ents;
  JsNurbCurv broken = *bad[2].crv;
  broken.kv.nknots = 1;
  bad[2].crv = &broken;
  EXPECT_EQ(Thrown([&] { LoopGetVtxEnts(t.get(), &tol2, srf, 4, bad.data()); }),
            std::make_pair(std::string("src/isect_tab/IsectTabGetCCi"), 773));
  EXPECT_EQ(Thrown([&] { FaceGetVtxEnts(t.get(), &tol2, srf, 4, bad.data()); }),
            std::make_pair(std::string("src/isect_tab/IsectTabGetCCi"), 696));
  bad[0].crv = &broken;
  EXPECT_EQ(Thrown([&] { FaceGetVtxEnts(t.get(), &tol2, srf, 4, bad.data()); }),
            std::make_pair(std::string("src/isect_tab/IsectTabGetCCi"), 690));
  EXPECT_EQ(Thrown([&] { LoopGetVtxEnts(t.get(), &tol2, srf, 4, bad.data()); }),
            std::make_pair(std::string("src/isect_tab/IsectTabGetCCi"), 768));
}

}  // namespace
