// Edge continuity and exactness and pre-edge exactness in their table forms,
// the exactness of a new pre-edge from its curve kind, and the tangency
// tests they are computed from.
#include <gtest/gtest.h>

#include <cmath>

#include "TtBuild.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "query/EdgGap.h"
#include "table/TtRecFlags.h"

using namespace tttest;

namespace {

class Flags : public ::testing::Test {
 protected:
  // The table is deleted here and not left to the member's destructor, which runs only after
  // TearDown, too late for the block count. A block that a test forgets to free makes the
  // comparison fail.
  void TearDown() override {
    JkTopTabDel(t.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  JsEdge* E(int i) { return At<JsEdge>(t->tbl_edge, i); }
  // Two faces leaving the z axis along dir0 and dir1 (unit, across z), each
  // in a shell of its own; their shared edge.
  int Fold(JsPoint dir0, JsPoint dir1) {
    // Both planes take the z axis as their u direction, so the side v = 0 of each lies on it, and
    // each normal is z x dir.
    return Fold(MakePlane({0, 0, 0}, {0, 0, 1}, dir0, 0, 1, 0, 1), MakePlane({0, 0, 0}, {0, 0, 1}, dir1, 0, 1, 0, 1));
  }
  // Two faces over the unit square of their surfaces, sharing the edge of
  // v = 0 (the z axis from 0 to 1 for both).
  int Fold(JsNurbSurf* s0, JsNurbSurf* s1) {
    Builder b(t.get());
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int loop = -1;
    for (JsNurbSurf* s : {s0, s1}) {
      const double box[6] = {0, 1, 0, 1, 0, 1};
      const int shl = b.Shell(1, box);
      int surf = -1;
      const int f = b.Face(shl, s, MakeLabel(1, 1, 0), box, &surf);
      // After the pass loop refers to the second face's loop. Either face would do for the lookup
      // below, as both use the shared edge.
      loop = b.Loop(shl, f, sq, 4);
    }
    // Clears the states left by building, so a test can tell whether a query modified a record.
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    // Pre-edge 0 runs from (0, 0) to (1, 0) in the parameter square, which is the side v = 0 on
    // the z axis.
    return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0)->edg_indx;
  }
  // Must stay declared before t: members are initialised in this order, and the count has to be
  // taken before the table allocates anything.
  const long live = JkMemTestLiveBlocks();
  Table t;
};

}  // namespace

TEST_F(Flags, ContinuityIsComputedOnceAndTouchesOnlyBefore2000) {
  MakeCube(t.get());
  {
    // Limited to this block, so the query on edge 1 below runs under the default version and
    // leaves the edge's state alone.
    FtrVersion v(1999);
    EXPECT_EQ(JkEdgGetCont(t.get(), 0), 0);
    EXPECT_EQ(E(0)->cont, 0);
    EXPECT_EQ(E(0)->mod, JK_TT_MODIFIED);
  }
  EXPECT_EQ(JkEdgGetCont(t.get(), 1), 0);
  EXPECT_EQ(E(1)->cont, 0);
  EXPECT_EQ(E(1)->mod, JK_TT_UN_MODIFIED);
  // A stored value is answered as it is.
  E(2)->cont = 1;
  // A cube edge would compute to 0, so the answer 1 can only be the stored value.
  EXPECT_EQ(JkEdgGetCont(t.get(), 2), 1);
  JkEdgClearCont(t.get(), 2);
  EXPECT_EQ(E(2)->cont, -1);
  EXPECT_EQ(E(2)->mod, JK_TT_MODIFIED);
  // The cube has 12 edges, so 40 is out of range: reading answers -1, and clearing below just has
  // to return.
  EXPECT_EQ(JkEdgGetCont(t.get(), 40), -1);
  JkEdgClearCont(t.get(), 40);
}

TEST_F(Flags, ExactnessOfAnEdgeIsItsTangencyAnywhere) {
  MakeCube(t.get());
  E(3)->exact = -1;
  EXPECT_EQ(JkEdgGetExact(t.get(), 3), 0);
  EXPECT_EQ(E(3)->exact, 0);
  // Not two pre-images: 1 without storing.
  E(4)->exact = -1;
  JsXRef2 r{};
  ASSERT_EQ(JkListGet(E(4)->list_img, 0, &r), 0);
  // Repeats the first pre-image, which makes three. The query then answers 1 for a right-angled
  // edge and leaves -1 stored, so the next query decides anew.
  AppendRef(E(4)->list_img, r);
  EXPECT_EQ(JkEdgGetExact(t.get(), 4), 1);
  EXPECT_EQ(E(4)->exact, -1);
  JkEdgSetExact(t.get(), 5, 0);
  EXPECT_EQ(JkEdgGetExact(t.get(), 5), 0);
  EXPECT_EQ(E(5)->mod, JK_TT_MODIFIED);
  JkEdgClearExact(t.get(), 5);
  EXPECT_EQ(E(5)->exact, -1);
  // Works on two records directly, without the table; edge 3 holds the 0 computed at the top of
  // the test.
  JkEdgCopyExact(E(3), E(6));
  EXPECT_EQ(E(6)->exact, 0);
  EXPECT_EQ(JkEdgGetExact(t.get(), 40), -1);
}

TEST_F(Flags, PreEdgeExactnessStoresZeroWhenUnknown) {
  Cube c = MakeCube(t.get());
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[1])->list_uvcv, 2);
  pe->exact = -1;
  // Unlike an edge without two pre-images, an unknown pre-edge has its answer 0 stored and is
  // marked as modified.
  EXPECT_EQ(JkPEdgGetExact(t.get(), c.loop[1], 2), 0);
  EXPECT_EQ(pe->exact, 0);
  EXPECT_EQ(pe->mod, JK_TT_MODIFIED);
  JkPEdgSetExact(t.get(), c.loop[1], 2, 1);
  EXPECT_EQ(JkPEdgGetExact(t.get(), c.loop[1], 2), 1);
  JkPEdgClearExact(t.get(), c.loop[1], 2);
  EXPECT_EQ(pe->exact, -1);
  JsPreEdge other{};
  // The source was cleared just before, so -1 is what gets copied and returned.
  EXPECT_EQ(JkPEdgCopyExact(pe, &other), -1);
  // A missing pre-edge or loop answers 0, where JkEdgGetExact answers -1 for a missing edge.
  EXPECT_EQ(JkPEdgGetExact(t.get(), c.loop[1], 9), 0);
  EXPECT_EQ(JkPEdgGetExact(t.get(), 40, 0), 0);
}

TEST(FlagsKind, ANewPreEdgeIsExactForTheExactCurveKinds) {
  struct Case {
    int kind;
    int exact;
  };
  const Case cases[] = {{1, 1}, {2, 1}, {3, 1}, {11, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 1}, {4, 0}, {13, 0}, {0, 0}};
  for (const Case& k : cases) {
    JsPreEdge pe{};
    JsNurbCurv crv{};
    crv.kind = k.kind;
    JkPEdgMkSetCrvKind(&pe, &crv);
    EXPECT_EQ(pe.exact, k.exact) << k.kind;
    EXPECT_EQ(pe.mod, JK_TT_MODIFIED);
  }
  JsPreEdge pe{};
  // The record starts zeroed, so -1 shows that a null curve actively sets the exactness to
  // unknown.
  JkPEdgMkSetCrvKind(&pe, nullptr);
  EXPECT_EQ(pe.exact, -1);
}

TEST_F(Flags, FacesFoldedFlatAreTangentAndAtRightAnglesAreNot) {
  const int flat = Fold({1, 0, 0}, {1, 0, 0});
  EXPECT_EQ(JkEdgChkTanTol(t.get(), flat, 7, JgTolAngCos), 1);
  EXPECT_EQ(JkEdgChkTanAnywhere(t.get(), flat, JgTolAngCos), 1);
  EXPECT_EQ(JkEdgGetCont(t.get(), flat), 1);
  JsEdgContErr res{};
  ASSERT_EQ(EdgEvalContErr(t.get(), flat, 5, &res), 0);
  ASSERT_NE(res.samples, nullptr);
  EXPECT_EQ(res.count, 5);
  // The samples include the end of the edge: with five of them the last lies at t = 1.
  EXPECT_DOUBLE_EQ(res.samples[4].t, 1.0);
  EXPECT_NEAR(res.maxGap, 0.0, 1e-12);
  EXPECT_NEAR(res.maxAngle, 0.0, 1e-9);
  JkMemFree(&res.samples);
  // A single sample is too few; the call fails and the sample pointer is null.
  EXPECT_EQ(EdgEvalContErr(t.get(), flat, 1, &res), 1);
  EXPECT_EQ(res.samples, nullptr);
}

TEST_F(Flags, OppositeNormalsCountAsTangentAnywhereInBothRegimes) {
  const int edge = Fold({1, 0, 0}, {-1, 0, 0});
  // Both planes have normal z x d: +y and -y, which are opposite.
  EXPECT_EQ(JkEdgChkTanAnywhere(t.get(), edge, JgTolAngCos), 1);
  FtrVersion v(2199);
  EXPECT_EQ(JkEdgChkTanAnywhere(t.get(), edge, JgTolAngCos), 1);
  // Only the test against a tolerance tells 180 degrees from 0. It runs under 2199 here, since v
  // lasts to the end of the test.
  EXPECT_EQ(JkEdgChkTanTol(t.get(), edge, 7, JgTolAngCos), 0);
}

TEST_F(Flags, RightAnglesAreNeitherTangentWithinTolNorAnywhere) {
  const int edge = Fold({1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(JkEdgChkTanTol(t.get(), edge, 7, JgTolAngCos), 0);
  EXPECT_EQ(JkEdgChkTanAnywhere(t.get(), edge, JgTolAngCos), 0);
  JsEdgContErr res{};
  ASSERT_EQ(EdgEvalContErr(t.get(), edge, 3, &res), 0);
  EXPECT_NEAR(res.maxAngle, 90.0, 1e-9);
  // The planes keep the same angle along the whole edge, so the mean equals the maximum.
  EXPECT_NEAR(res.meanAngle, 90.0, 1e-9);
  JkMemFree(&res.samples);
}

TEST_F(Flags, AnEdgeTangentAtOneEndIsTangentAnywhereOnlyBefore2200) {
  // The second face is ruled from the z axis to the line (1, 0, 0)-(0, 1, 1):
  // its normal along the axis turns from +y (the first face's) to -x.
  JsNurbCurv* axis = MakeLine3({0, 0, 0}, {0, 0, 1});
  JsNurbCurv* far = MakeLine3({1, 0, 0}, {0, 1, 1});
  JsNurbSurf* ruled = nullptr;
  ASSERT_EQ(JkCv2CvMkRule(1e-9, axis, far, &ruled), 0);
  // The curves are only input to the ruled surface and stay with the test; without these calls the
  // block count in TearDown would not match.
  JkCrvFree(&axis);
  JkCrvFree(&far);
  const int edge = Fold(MakePlane({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0, 1, 0, 1), ruled);
  JsEdgContErr res{};
  ASSERT_EQ(EdgEvalContErr(t.get(), edge, 7, &res), 0);
  EXPECT_NEAR(res.maxAngle, 90.0, 1e-9);
  JkMemFree(&res.samples);
  // The faces are tangent at z = 0 and at right angles at z = 1. From 2200 on one sample out of
  // tolerance is enough for 0; before that one tangent sample is enough for 1.
  EXPECT_EQ(JkEdgChkTanAnywhere(t.get(), edge, JgTolAngCos), 0);
  FtrVersion v(2199);
  EXPECT_EQ(JkEdgChkTanAnywhere(t.get(), edge, JgTolAngCos), 1);
}

TEST_F(Flags, Before1910TheTangencyToleranceIsTheGlobalOne) {
  // Normals 0.1 rad apart along the whole edge.
  const int edge = Fold({1, 0, 0}, {std::cos(0.1), std::sin(0.1), 0});
  EXPECT_EQ(JkEdgChkTanTol(t.get(), edge, 7, 0.5), 1);
  EXPECT_EQ(JkEdgChkTanTol(t.get(), edge, 7, 0.05), 0);
  FtrVersion v(1909);
  // The 0.5 passed in is ignored here, and 0.1 rad is more than the global tolerance allows.
  EXPECT_EQ(JkEdgChkTanTol(t.get(), edge, 7, 0.5), 0);
}

TEST(TanSamplers, AnswersAndFlagsPerSample) {
  struct Case {
    int version;
    double angle;  // degrees
    int flagBefore;
    int answer;
    int flagAfter;
  };
  const double tol = 0.01;
  // The tolerance is in radians: 0.1 degrees is 0.0017 and passes, 30 degrees is 0.52 and does
  // not; 179.9 counts as 0.1 away from opposite. Before 2200 a tangent sample answers -1 and
  // raises the flag; from 2200 a sample that is not tangent answers -1 and lowers it.
  const Case cases[] = {
      {2199, 0.1, 0, -1, 1}, {2199, 179.9, 0, -1, 1}, {2199, 30.0, 0, 0, 0},
      {2200, 0.1, 0, 0, 1},  {2200, -179.9, 0, 0, 1}, {2200, 30.0, 1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    FtrVersion v(c.version);
    JsEdgContSmp smp{};
    smp.angle = c.angle;
    JsEdgTanAnywhereCtx ctx{c.flagBefore, tol};
    EXPECT_EQ(JkEdgTanAnywhereSmpl(&smp, &ctx), c.answer);
    EXPECT_EQ(ctx.flag, c.flagAfter);
  }
  JsEdgContSmp smp{};
  smp.angle = 10.0;  // 0.1745 rad
  // The 0.1745 rad of the sample lies between the two limits, so it exceeds 0.17 and stays within
  // 0.18.
  JsEdgTanTolCtx over{0.17, 0.1}, under{0.18, 0.1};
  EXPECT_EQ(JkEdgTanTolSmpl(&smp, &over), -1);
  EXPECT_EQ(JkEdgTanTolSmpl(&smp, &under), 0);
  // A missing context or a missing sample is answered with 1, apart from the 0 and -1 of a real
  // sample.
  EXPECT_EQ(JkEdgTanTolSmpl(&smp, nullptr), 1);
  EXPECT_EQ(JkEdgTanAnywhereSmpl(nullptr, &under), 1);
}
