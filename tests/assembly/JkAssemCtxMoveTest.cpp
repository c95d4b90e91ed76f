// The flexible-component move scope: the key order of the flexible path
// set, exact and prefix look-ups, the view conjugation and the pushes.
#include <gtest/gtest.h>

#include <initializer_list>

#include "TestMat.h"
#include "assembly/JkAssemCtxMove.h"
#include "disp/DispMatrix.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"

using namespace JK::AssyCtx;

namespace {

// Checks how a move scope picks a transform for a pick path and what it leaves on the display
// matrix stack. The fixture fills a static path set with two nested keys, and each scope built
// from a path looks its transform up there. Exact look-ups yield the second transform of an entry,
// prefix look-ups the first. The view test sets the active matrix before building its scope, since
// the result depends on it.
JsPickPath Path(std::initializer_list<int> ents) {
  JsPickPath p{};
  for (int e : ents) p.ent[p.count++] = e;
  return p;
}

class MoveTest : public ::testing::Test {
 protected:
  // The set is static and outlives a test, so it is emptied here and again in TearDown. First
  // transforms move along x or y and second ones along z, so a translation alone tells which entry
  // and which of its two transforms was taken.
  void SetUp() override {
    DiTestReset();
    GlRecClear();
    auto& set = BinAttachedAssemOwnAtData::m_zFlexPathSet;
    set.clear();
    set[Path({-1, 5})] = JsFlexXform{TestTranslation(1, 0, 0), TestTranslation(0, 0, 9)};
    set[Path({-1, 5, 6})] = JsFlexXform{TestTranslation(0, 2, 0), TestTranslation(0, 0, 7)};
  }
  void TearDown() override {
    BinAttachedAssemOwnAtData::m_zFlexPathSet.clear();
    DiTestReset();
    GlRecClear();
  }
};

TEST(FlexPathOrder, CountFirstThenUnsignedBytes) {
  const JsPickPathLess less;
  struct Case {
    JsPickPath a, b;
    bool aFirst, bFirst;
  };
  const Case cases[] = {
      {Path({-1, 5}), Path({-1, 5, 6}), true, false}, {Path({-1, 9, 9}), Path({-1, 5, 6, 1}), true, false},
      {Path({-1, 1}), Path({-1, -2}), true, false},   // 0x01 before 0xfe
      {Path({-1, 256}), Path({-1, 1}), true, false},  // little-endian bytes: 00 01 before 01 00
      {Path({-1, 5}), Path({-1, 5}), false, false},
  };
  // Both directions are compared, so a pair ordered neither way must also count as the same path.
  for (const Case& c : cases) {
    EXPECT_EQ(less(c.a, c.b), c.aFirst);
    EXPECT_EQ(less(c.b, c.a), c.bFirst);
    EXPECT_EQ(JsPickPathSame(c.a, c.b), !c.aFirst && !c.bFirst);
  }
}

TEST_F(MoveTest, LookUpsTakeTheRightTransform) {
  struct Case {
    const char* what;
    JsPickPath path;
    int exact;
    double t[3];
    int ident;
  };
  // With keys {-1, 5} and {-1, 5, 6}, the prefix look-up of {-1, 5, 6, 7} gives (0, 2, 0) from the
  // longer key, while {-1, 5, 8} falls back to {-1, 5} and gives (1, 0, 0).
  const Case cases[] = {
      {"exact: transform B of the path", Path({-1, 5, 6}), 1, {0, 0, 7}, 0},
      {"exact: a deeper path has no entry", Path({-1, 5, 6, 7}), 1, {0, 0, 0}, 1},
      {"prefix: the longer of path and parent", Path({-1, 5, 6, 7}), 0, {0, 2, 0}, 0},
      {"prefix: the parent alone", Path({-1, 5, 8}), 0, {1, 0, 0}, 0},
      {"prefix: the path itself", Path({-1, 5}), 0, {1, 0, 0}, 0},
      {"no key begins the path", Path({-1, 4, 5}), 0, {0, 0, 0}, 1},
      {"one entry only", Path({-1}), 0, {0, 0, 0}, 1},
      {"not a path of the target's file", Path({-2, 5, 6}), 0, {0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JkAssemCtxMove move(c.path, c.exact, 0);
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(move.transform().m[r][3], c.t[r], 1e-15);
    EXPECT_EQ(move.transform().ident, c.ident);
  }
  BinAttachedAssemOwnAtData::m_zFlexPathSet.clear();
  JkAssemCtxMove none(Path({-1, 5}), 1, 0);
  EXPECT_EQ(none.transform().ident, 1);
}

TEST_F(MoveTest, PrefixTransformIsCarriedIntoTheView) {
  // The view turns 90 degrees about z: A (0, 2, 0) seen through it is
  // inverse(view) A view, a move by R^T (0, 2, 0) = (2, 0, 0).
  JsMat3 view = JgIdentMat3;
  // The matrix starts as a copy of the identity, so its flag has to be cleared once it holds a
  // rotation.
  view.ident = 0;
  view.m[0][0] = 0;
  view.m[0][1] = -1;
  view.m[1][0] = 1;
  view.m[1][1] = 0;
  ASSERT_EQ(diMatSetAct(&view), 0);
  JkAssemCtxMove move(Path({-1, 5, 6}), 0, 0);
  EXPECT_NEAR(move.transform().m[0][3], 2.0, 1e-12);
  EXPECT_NEAR(move.transform().m[1][3], 0.0, 1e-12);
  // The view's rotation cancels out in the product, leaving a pure translation.
  EXPECT_NEAR(move.transform().m[0][0], 1.0, 1e-12);
  EXPECT_EQ(move.transform().ident, 0);
}

TEST_F(MoveTest, PushesAndPopsOnlyAMove) {
  {
    JkAssemCtxMove move(Path({-1, 5, 6}), 1, 1);
    move.DoPush();
    EXPECT_EQ(move.pushCount(), 1);
    EXPECT_EQ(DiTestMatDepth(), 1);
  }
  EXPECT_EQ(DiTestMatDepth(), 0);  // the enabled scope popped it
  {
    JkAssemCtxMove move(Path({-1, 5, 6}), 1, 0);
    move.DoPush();
    // Recover pops at once even in a scope that is not enabled.
    move.Recover();
    EXPECT_EQ(DiTestMatDepth(), 0);
    move.Recover();  // nothing left to pop
    EXPECT_EQ(move.pushCount(), 0);
    move.DoPush();
  }
  EXPECT_EQ(DiTestMatDepth(), 1);  // not enabled: the scope leaves its push
  // The push left behind is removed by hand, and the record cleared, so the counts below cover the
  // identity scope alone.
  ASSERT_EQ(diMatPop(), 0);
  GlRecClear();
  {
    JkAssemCtxMove ident(Path({-1, 4}), 0, 1);
    ident.DoPush();
    EXPECT_EQ(ident.pushCount(), 0);
    ident.Recover();
  }
  EXPECT_EQ(GlRecCountOf("diMatPush"), 0);
  EXPECT_EQ(GlRecCountOf("diMatPop"), 0);
}

}  // namespace
