// The shell chain of a brep's shape: unlinking, deleting and relinking.
#include <vector>

#include "BrepDoubles.h"
#include "DbLogged.h"
#include "common/DbMsg.h"

namespace {

using BrepChain = BrepWorldTest;

JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }

TEST_F(BrepChain, UnlinkingAShell) {
  Build();
  // The first shape's chain: s1 -> s2 -> s3 -> s5.
  Sh(s_[1])->nextShell = s_[2];
  Sh(s_[2])->nextShell = s_[4];
  JsObjHandle h = H(b);
  struct Case {
    int shell;
    std::vector<int> chain;  // the chain after the unlink
  };
  const std::vector<Case> cases = {
      {s_[0], {s_[1], s_[2], s_[4]}},  // the first: its next becomes the shape's first
      {s_[2], {s_[1], s_[4]}},         // in the middle: its predecessor relinked
      {s_[3], {s_[1], s_[4]}},         // not in the chain: unchanged
      {s_[4], {s_[1]}},                // the last
  };
  for (const Case& c : cases) {
    ASSERT_EQ(CdBrepRemShell(&h, c.shell), 0) << c.shell;
    EXPECT_EQ(Chain(shape_[0]), c.chain) << c.shell;
  }
}

TEST_F(BrepChain, UnlinkingFromACyclingChainEnds) {
  Build();
  Sh(s_[1])->nextShell = s_[0];  // s1 -> s2 -> s1 ...
  JsObjHandle h = H(b);
  JkErrTestClear();
  EXPECT_EQ(CdBrepRemShell(&h, s_[4]), 1);
  EXPECT_EQ(Sp(shape_[0])->firstShell, s_[0]);
  EXPECT_EQ(Sh(s_[0])->nextShell, s_[1]);
}

TEST_F(BrepChain, UnlinkingFromAShapeThatIsNone) {
  Build();
  JsObjHandle h = H(b);
  // The brep's shape group names an object that is no shape.
  Rec(b)->shapeGrp = s_[3];
  JkErrTestClear();
  EXPECT_EQ(CdBrepRemShell(&h, s_[0]), 1);
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[0], s_[1]}));
}

TEST_F(BrepChain, DeletingAShellDropsOrDeletesItsLiveEntities) {
  Build();
  const int shared = Obj(46, {0, 0, 0, 3});  // used three times: loses one use
  const int single = Obj(46, {0, 0, 0, 1});  // deleted
  const int dead = Obj(46, {0, 0, 0, 1});    // inactive: passed over
  const int backup = Obj(46, {0, 0, 0, 1});  // a backup copy: passed over
  for (int e : {shared, single, dead, backup}) {
    Put(b, e);
    FaceWith(s_[0], e);
  }
  Head(dead)->flags |= 0x10;
  Head(backup)->backupFlags = kOmBackupCopy;
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepDelShell(&h, s_[0]), 0);
  EXPECT_EQ(Chain(shape_[0]), std::vector<int>{s_[1]});
  EXPECT_EQ(W(shared)[3], 2);
  EXPECT_EQ(Head(single), nullptr);
  Head(dead)->flags &= static_cast<uint8_t>(~0x10);
  ASSERT_NE(Head(dead), nullptr);
  EXPECT_EQ(W(dead)[3], 1);
  ASSERT_NE(Head(backup), nullptr);
  EXPECT_EQ(W(backup)[3], 1);
  EXPECT_EQ(Members(Rec(b)->edgeGrp), (std::vector<int>{edge_[0], edge_[1], edge_[2], shared, dead, backup}));
  // An object that is no shell: its entities cannot be listed, 1.
  JkErrTestClear();
  EXPECT_EQ(CdBrepDelShell(&h, edge_[0]), 1);
  EXPECT_EQ(Chain(shape_[0]), std::vector<int>{s_[1]});
  EXPECT_NE(Head(edge_[0]), nullptr);
}

TEST_F(BrepChain, DeletingSuppressedShellsForGood) {
  Build();
  Sh(s_[2])->mode = 253;
  Sh(s_[4])->mode = 1;
  Sh(s_[0])->nextShell = -1;
  Sp(shape_[0])->firstShell = s_[2];
  Sh(s_[2])->nextShell = s_[4];
  const int curve = Obj(54, {0, 0, 0, 1});
  Put(b, curve);
  FaceWith(s_[2], curve);
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepDelPerma(&h), 0);
  EXPECT_EQ(Head(curve), nullptr);
  EXPECT_NE(Head(s_[4]), nullptr);
  EXPECT_EQ(Chain(shape_[0]), std::vector<int>{s_[4]});
}

TEST_F(BrepChain, RelinkingBuildsTheChainFromTheOuterShells) {
  Build();
  JsObjHandle h = H(b);
  // Four untagged shells: the listed shells become the chain in order, the
  // other shapes go; the enclosed shell stays out of the chain.
  ASSERT_EQ(CdBrepRelinkShells(&h, -1), 0);
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[0], s_[1], s_[2], s_[4]}));
  for (int s : s_) EXPECT_EQ(Head(s)->procIdx, 0);
  EXPECT_EQ(Members(Rec(b)->shapeGrp), std::vector<int>{shape_[0]});
  EXPECT_EQ(Head(shape_[1]), nullptr);
  EXPECT_EQ(Head(shape_[2]), nullptr);
}

TEST_F(BrepChain, OneOuterShellWithANextShellHeadsTheChain) {
  Build();
  // s2 and s5 enclosed by s1, s3 suppressed (listed, not counted).
  Enclose(s_[0], s_[1]);
  Enclose(s_[0], s_[4]);
  Suppress(s_[2]);
  Sh(s_[0])->nextShell = s_[1];
  JsObjHandle h = H(b);
  Sp(shape_[0])->firstShell = -1;
  ASSERT_EQ(CdBrepRelinkShells(&h, shape_[0]), 0);
  // s1 is the one untagged shell and has the next shell s2.
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[0], s_[1]}));
}

TEST_F(BrepChain, RelinkingWithoutAnOuterShellFails) {
  Build();
  // Every shell enclosed by another: s1 -> s2 -> s3 -> s1 and s3 -> s5.
  Sh(s_[0])->outer = s_[1];
  Sh(s_[1])->outer = s_[2];
  Sh(s_[2])->outer = s_[0];
  Enclose(s_[2], s_[4]);
  JsObjHandle h = H(b);
  JkErrTestClear();
  EXPECT_EQ(CdBrepRelinkShells(&h, -1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBrepNoOuterShell), 1);
  EXPECT_EQ(Members(Rec(b)->shapeGrp), (std::vector<int>{shape_[0], shape_[1], shape_[2]}));
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[0], s_[1]}));
}

TEST_F(BrepChain, RelinkingABrepWithoutShapeMakesOne) {
  const int e = Brep();
  const int s1 = Shell(e);
  const int s2 = Shell(e);
  JsObjHandle h = H(e);
  ASSERT_EQ(CdBrepRelinkShells(&h, -1), 0);
  const std::vector<int> shapes = Members(Rec(e)->shapeGrp);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(Chain(shapes[0]), (std::vector<int>{s1, s2}));
}

}  // namespace
