// The per-shell pass of sewing: two half-boxes joined along all their
// common edges in one step, one shell sewn to itself in the translator
// mode, the more compact of two equal partners chosen, and the cases that
// leave the open count unwritten.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SewFixtures.h"
#include "geom/GeomTol.h"
#include "sew/CoinEdgByShl.h"

namespace {

using namespace tttest;

struct Xlator {
  int saved = JgCdXlatorActive;
  explicit Xlator(int on) { JgCdXlatorActive = on; }
  ~Xlator() { JgCdXlatorActive = saved; }
};

// A face of a new shell on the plane o + u x + v y over [0, 1]^2.
int PlaneFace(Builder& b, JsPoint o, JsPoint x, JsPoint y, const double box[6]) {
  b.edgeAt.clear();
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int f = b.Face(shell, MakePlane(o, x, y, 0, 1, 0, 1), nullptr, box, &surf);
  const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  b.Loop(shell, f, sq, 4);
  return shell;
}

TEST_F(TableTest, TwoHalfBoxesAreJoinedAlongAllTheirCommonEdgesInOneStep) {
  for (int version : {2000, 2300}) {
    SCOPED_TRACE(version);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    FtrVersion fv(version);
    Builder b(t.get());
    int shellA = -1, shellB = -1;
    HalfBoxes(b, &shellA, &shellB);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    int open = -7;
    ASSERT_EQ(JkCoinEdgByShl(t.get(), nullptr, 1e-6, -1, &open), 0);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(OpenEdgesOf(t.get()).size(), 0u);
    EXPECT_EQ(At<JsShell>(t->tbl_shell, shellB)->mod, JK_TT_DELETED);
    EXPECT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, shellA)->list_face), 6);
  }
}

TEST_F(TableTest, OneShellIsSewnToItselfOnlyInTheTranslatorMode) {
  struct Case {
    int version, xlator, open;  // -7: not written
    size_t openEdges;
  };
  for (const Case& c : {Case{2000, 1, 6, 6}, Case{2000, 0, -7, 8}, Case{1800, 1, -7, 8}}) {
    SCOPED_TRACE(c.version * 10 + c.xlator);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    FtrVersion fv(c.version);
    Xlator x(c.xlator);
    // Two faces of one shell on either side of a cut along y = 1.
    Builder b(t.get());
    const double box[6] = {0, 1, 0, 2, 0, 0};
    const int shell = b.Shell(1, box);
    for (double y0 : {0.0, 1.0}) {
      b.edgeAt.clear();
      int surf = -1;
      const int f = b.Face(shell, MakePlane({0, y0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
      const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      b.Loop(shell, f, sq, 4);
    }
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    int open = -7;
    ASSERT_EQ(JkCoinEdgByShl(t.get(), nullptr, 1e-6, -1, &open), 0);
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(OpenEdgesOf(t.get()).size(), c.openEdges);
  }
}

TEST_F(TableTest, OfTwoEqualPartnersTheMoreCompactUnionWins) {
  for (int version : {2000, 2300}) {
    SCOPED_TRACE(version);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    FtrVersion fv(version);
    Builder b(t.get());
    const double s = std::sqrt(0.5);
    // Q in z = 0 below y = 1; P1 rising and P2 falling from Q's top edge,
    // P1 with a far larger box.
    const double boxQ[6] = {0, 1, 0, 1, 0, 0};
    const int q = PlaneFace(b, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, boxQ);
    const double box1[6] = {0, 100, 1, 100, 0, 100};
    const int p1 = PlaneFace(b, {0, 1, 0}, {1, 0, 0}, {0, s, s}, box1);
    const double box2[6] = {0, 1, 1, 1 + s, -s, 0};
    const int p2 = PlaneFace(b, {0, 1, 0}, {1, 0, 0}, {0, s, -s}, box2);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    int open = -7;
    ASSERT_EQ(JkCoinEdgByShl(t.get(), nullptr, 1e-6, -1, &open), 0);
    EXPECT_EQ(At<JsShell>(t->tbl_shell, p2)->mod, JK_TT_DELETED);
    EXPECT_NE(At<JsShell>(t->tbl_shell, p1)->mod, JK_TT_DELETED);
    EXPECT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, p1)->list_face), 1);
    EXPECT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, q)->list_face), 2);
    // Q's three other edges, P1's four and P2's three others stay open.
    EXPECT_EQ(open, 10);
  }
}

TEST_F(TableTest, FewerThanTwoOpenEdgesOrShellsLeaveTheCountUnwritten) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  JsListObj* one = nullptr;
  AppendInt(one, 0);
  int open = -7;
  EXPECT_EQ(JkCoinEdgByShl(t.get(), one, 1e-6, -1, &open), 0);
  EXPECT_EQ(open, -7);
  Xlator x(0);
  EXPECT_EQ(JkCoinEdgByShl(t.get(), nullptr, 1e-6, -1, &open), 0);
  EXPECT_EQ(open, -7);
  EXPECT_EQ(JkCoinEdgByShl(t.get(), nullptr, 1e-6, -1, nullptr), 1);
  int same = -1;
  EXPECT_EQ(JkEdgsSame(t.get(), 1e-6, 0, 2, &same), 0);
  EXPECT_EQ(same, 0);
  EXPECT_EQ(JkEdgsSame(t.get(), 1e-6, 0, 0, &same), 0);
  EXPECT_EQ(same, 1);
  JkListDel(&one);
}

}  // namespace
