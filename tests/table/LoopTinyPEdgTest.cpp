// The tiny pre-edges of a loop handed to the healing layer's remover in
// chain order: the walk from the first live pre-edge, the old rule for short
// loops, and the statuses of bad input.
#include <gtest/gtest.h>

#include <vector>

#include "PlaneLoop.h"
#include "repair/LoopTinyPEdg.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

constexpr double kTol = 1e-3;

// A face of the plane z = 0 with one loop through uv points, and a tolerance
// record of mode 1 (tu = tv = 3D tolerance = kTol).
class LoopTinyPEdgTest : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    JkErrTestClear();
  }
  void Face(const std::vector<JsPoint2>& uv) {
    const PlaneLoop p = MakePlaneLoop(b, uv, kTol);
    loop = p.loop;
    tol = p.tol;
  }
  JsPreEdge* Pe(int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, i); }
  std::vector<int> Live() {
    std::vector<int> out;
    for (int i = 0; i < At<JsLoop>(t->tbl_loop, loop)->list_uvcv->count; ++i)
      if (Pe(i)->mod != JK_TT_DELETED) out.push_back(i);
    return out;
  }
  Builder b{t.get()};
  int loop = -1;
  JsTol2 tol{};
};

// A square whose corners (1, 1) and (0, 1) each carry a short side: pre-edges
// 2 and 4 are tiny.
const std::vector<JsPoint2> kTwoStubs = {{0, 0}, {1, 0}, {1, 1}, {1 - 1e-4, 1}, {1e-4, 1}, {0, 1}};

TEST_F(LoopTinyPEdgTest, EveryTinyPreEdgeOfTheChainGoes) {
  Face(kTwoStubs);
  FtrVersion v(2300);
  int deleted = -1;
  ASSERT_EQ(DelTinyPEdgInLp(t.get(), loop, &tol, &deleted), 0);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(Live(), (std::vector<int>{0, 1, 3, 5}));
  EXPECT_EQ(Pe(1)->next, 3);
  EXPECT_EQ(Pe(3)->next, 5);
  EXPECT_EQ(Pe(5)->next, 0);
}

TEST_F(LoopTinyPEdgTest, TheWalkStartsAtTheFirstLivePreEdgeAndFollowsNext) {
  // Pre-edge 0 is DELETED and the chain runs 1 -> 2 -> 3 -> 4 -> 5 -> 1: the
  // walk still meets both stubs.
  Face(kTwoStubs);
  Pe(0)->mod = JK_TT_DELETED;
  Pe(5)->next = 1;
  FtrVersion v(2300);
  int deleted = -1;
  ASSERT_EQ(DelTinyPEdgInLp(t.get(), loop, &tol, &deleted), 0);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(Live(), (std::vector<int>{1, 3, 5}));
}

TEST_F(LoopTinyPEdgTest, ShortLoopsOfOldDocumentsAreLeftAlone) {
  // Three pre-edges, one of them short.
  struct Case {
    int version;
    int deleted;
    size_t live;
  };
  for (const Case& c : {Case{1809, 0, 3}, Case{1810, 1, 2}}) {
    SCOPED_TRACE(c.version);
    Table fresh;
    std::swap(fresh.tt, t.tt);
    b = Builder(t.get());
    Face({{0, 0}, {1, 0}, {1, 1e-4}});
    FtrVersion v(c.version);
    int deleted = -1;
    ASSERT_EQ(DelTinyPEdgInLp(t.get(), loop, &tol, &deleted), 0);
    EXPECT_EQ(deleted, c.deleted);
    EXPECT_EQ(Live().size(), c.live);
  }
}

TEST_F(LoopTinyPEdgTest, ALoopWithoutTinyOrLivePreEdgesIsLeftAlone) {
  Face({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  int deleted = -1;
  ASSERT_EQ(DelTinyPEdgInLp(t.get(), loop, &tol, &deleted), 0);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(Live().size(), 4u);
  for (int i = 0; i < 4; ++i) Pe(i)->mod = JK_TT_DELETED;
  deleted = -1;
  ASSERT_EQ(DelTinyPEdgInLp(t.get(), loop, &tol, &deleted), 0);
  EXPECT_EQ(deleted, 0);
}

TEST_F(LoopTinyPEdgTest, BadInputAnswersOne) {
  Face(kTwoStubs);
  const struct {
    const char* what;
    JsApplTopTable* tt;
    int loop;
    bool out;
  } cases[] = {
      {"null table", nullptr, 0, true},
      {"negative loop", t.get(), -1, true},
      {"unreadable loop", t.get(), 99, true},
      {"null output", t.get(), 0, false},
  };
  for (const auto& c : cases) {
    int deleted = -1;
    EXPECT_EQ(DelTinyPEdgInLp(c.tt, c.loop == 0 ? loop : c.loop, &tol, c.out ? &deleted : nullptr), 1) << c.what;
    if (c.out) {
      EXPECT_EQ(deleted, 0) << c.what;
    }
  }
  At<JsLoop>(t->tbl_loop, loop)->mod = JK_TT_DELETED;
  int deleted = -1;
  EXPECT_EQ(DelTinyPEdgInLp(t.get(), loop, &tol, &deleted), 1);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(Live().size(), 6u);  // nothing removed by any of them
}

TEST_F(LoopTinyPEdgTest, AFailingRemoverAnswersOne) {
  // The stub's curve record is gone: its test cannot read it.
  Face(kTwoStubs);
  Pe(2)->uvcv = 999;
  FtrVersion v(2300);
  int deleted = -1;
  EXPECT_EQ(DelTinyPEdgInLp(t.get(), loop, &tol, &deleted), 1);
}

}  // namespace
