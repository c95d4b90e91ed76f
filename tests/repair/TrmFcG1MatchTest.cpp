// The G1 match of trimmed faces (TrmFcG1MatchII) up to its refit: faces
// that share no edge, self-matched faces with and without a seam, DELETED
// faces and bad arguments, the application data put back; the smoothing
// weight and the continuity check after a refit (G1MatchCheck).
#include <gtest/gtest.h>

#include <cmath>

#include "core/JkMsg.h"
#include "repair/TrmFcG1Match.h"
#include "table/CubeEdge.h"
#include "table/TtBuild.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

constexpr int kNotBuilt = 920;  // the Topo alert of a step this build lacks

class G1Match : public TableTest {
 protected:
  void SetUp() override { cube = MakeCube(t.get()); }
  JsXRef2 F(int k) const { return JsXRef2{cube.shell, cube.face[k]}; }
  JsFace* Rec(const JsXRef2& f) { return At<JsFace>(At<JsShell>(t->tbl_shell, f.a)->list_face, f.b); }
  // Every face and edge record's state and application data unchanged.
  void ExpectUnchanged() {
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(Rec(F(k))->mod, JK_TT_UN_MODIFIED) << k;
      EXPECT_EQ(Rec(F(k))->app.kind, k == kFront ? 77 : 0) << k;
    }
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
      EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_UN_MODIFIED) << e;
      EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->app.kind, 0) << e;
    }
  }
  Cube cube;
};

TEST_F(G1Match, ResultsBeforeAnyChange) {
  int marker = 0;
  Rec(F(kFront))->app = JsAppData{77, &marker};
  struct Case {
    std::vector<int> chg, ref;
    int result;
  } cases[] = {
      {{kBottom}, {kTop}, kG1NotConnected},       // opposite faces share no edge
      {{kFront}, {kBottom, kBack}, kG1NoSeam},    // the back borders no face to change and has no seam
      {{kFront, kTop}, {kBottom}, kG1NotConnected},
  };
  for (const Case& c : cases) {
    std::vector<JsXRef2> chg, ref;
    for (int k : c.chg) chg.push_back(F(k));
    for (int k : c.ref) ref.push_back(F(k));
    EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), static_cast<int>(chg.size()), chg.data(), static_cast<int>(ref.size()),
                             ref.data(), 1.0),
              c.result);
    ExpectUnchanged();
  }
  EXPECT_EQ(Rec(F(kFront))->app.data, &marker);
}

// Faces that meet along an edge get as far as the refit, which this build
// lacks: 1 with its alert, and every record as it was.
TEST_F(G1Match, MatchStopsAtTheMissingFit) {
  int marker = 0;
  Rec(F(kFront))->app = JsAppData{77, &marker};
  const JsXRef2 chg[1] = {F(kFront)}, ref[1] = {F(kBottom)};
  JkErrTestClear();
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, chg, 1, ref, 3.0), 1);
  EXPECT_EQ(TopoAlertCount(kNotBuilt), 1);
  ExpectUnchanged();
  EXPECT_EQ(Rec(F(kFront))->app.data, &marker);
}

// A cylinder side in a shell of its own borders no face to change: it is
// matched to itself across its seam, which samples both of its uses.
TEST_F(G1Match, SeamedReferenceIsMatchedToItself) {
  const Cylinder cyl = MakeCylinder(t.get(), 1.0, 2.0, true);
  const JsXRef2 chg[1] = {F(kFront)}, ref[2] = {F(kBottom), {cyl.shell, cyl.side}};
  JkErrTestClear();
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, chg, 2, ref, 1.0), 1);
  EXPECT_EQ(TopoAlertCount(kNotBuilt), 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, cyl.seam)->app.kind, 0);
  // The cylinder's caps without their side's seam: no seam, 2.
  const JsXRef2 capRef[2] = {F(kBottom), {cyl.shell, cyl.top}};
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, chg, 2, capRef, 1.0), kG1NoSeam);
}

TEST_F(G1Match, DeletedFacesAndBadArguments) {
  const JsXRef2 chg[1] = {F(kFront)}, ref[1] = {F(kBottom)};
  Rec(F(kBottom))->mod = JK_TT_DELETED;
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, chg, 1, ref, 1.0), 1);
  Rec(F(kBottom))->mod = JK_TT_UN_MODIFIED;
  EXPECT_EQ(TrmFcG1MatchII(1e-3, nullptr, 1, chg, 1, ref, 1.0), 1);
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, nullptr, 1, ref, 1.0), 1);
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), -1, chg, 1, ref, 1.0), 1);
}

TEST(G1MatchWeight, GrowsWithTheFourthPowerOfTheLevel) {
  EXPECT_EQ(G1MatchSmoothWeight(1.0), 0.0);
  EXPECT_DOUBLE_EQ(G1MatchSmoothWeight(5.0), 1.0 / 500);
  EXPECT_DOUBLE_EQ(G1MatchSmoothWeight(3.0), 0.0625 / 500);
  EXPECT_DOUBLE_EQ(G1MatchSmoothWeight(9.0), 16.0 / 500);
}

// A cube edge turns by 90 degrees: not tangent; two squares of one plane
// meet tangentially.
TEST_F(G1Match, CheckTellsTangentEdges) {
  const int corner = BottomFrontEdge(t.get());
  ASSERT_GE(corner, 0);
  EXPECT_EQ(G1MatchCheck(t.get(), {corner}), kG1NotTangent);
  Table flat;
  const TwoSquares sq = MakeTwoSquares(flat.get());
  const int shared = CommonEdge(flat.get(), sq.shell, sq.face[0], sq.face[1]);
  ASSERT_GE(shared, 0);
  EXPECT_EQ(G1MatchCheck(flat.get(), {shared}), 0);
  EXPECT_EQ(G1MatchCheck(t.get(), {}), 0);
  EXPECT_EQ(G1MatchCheck(nullptr, {corner}), 1);
}

}  // namespace
