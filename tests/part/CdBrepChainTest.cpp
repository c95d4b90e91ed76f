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
  W(s_[1])[0] = s_[2];
  W(s_[2])[0] = s_[4];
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
  W(s_[1])[0] = s_[0];  // s1 -> s2 -> s1 ...
  JsObjHandle h = H(b);
  JkErrTestClear();
  EXPECT_EQ(CdBrepRemShell(&h, s_[4]), 1);
  EXPECT_EQ(W(shape_[0])[0], s_[0]);
  EXPECT_EQ(W(s_[0])[0], s_[1]);
}

TEST_F(BrepChain, UnlinkingWithoutTheShapeOperations) {
  Build();
  JsObjHandle h = H(b);
  JgCdShapeShellCalls.shapeFirstShell = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdBrepRemShell(&h, s_[0]), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[0], s_[1]}));
}

TEST_F(BrepChain, DeletingAShellDropsOrDeletesItsLiveEntities) {
  Build();
  const int shared = Obj(46, {0, 0, 0, 3});   // used three times: loses one use
  const int single = Obj(46, {0, 0, 0, 1});   // deleted
  const int dead = Obj(46, {0, 0, 0, 1});     // inactive: passed over
  const int backup = Obj(46, {0, 0, 0, 1});   // a backup copy: passed over
  for (int e : {shared, single, dead, backup}) Put(b, e);
  Head(dead)->flags |= 0x10;
  Head(backup)->backupFlags = kOmBackupCopy;
  world.entities[s_[0]] = {shared, single, dead, backup};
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
  // Without the entity list: 1 after the unlink.
  JgCdShapeShellCalls.shellEnt = nullptr;
  EXPECT_EQ(CdBrepDelShell(&h, s_[1]), 1);
  EXPECT_TRUE(Chain(shape_[0]).empty());
}

TEST_F(BrepChain, DeletingSuppressedShellsForGood) {
  Build();
  W(s_[2])[5] = 253;
  W(s_[4])[5] = 1;
  W(s_[0])[0] = -1;
  W(shape_[0])[0] = s_[2];
  W(s_[2])[0] = s_[4];
  world.entities[s_[2]] = {s_[2]};
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepDelPerma(&h), 0);
  EXPECT_EQ(Head(s_[2]), nullptr);
  EXPECT_NE(Head(s_[4]), nullptr);
  EXPECT_EQ(Chain(shape_[0]), std::vector<int>{s_[4]});
}

TEST_F(BrepChain, RelinkingBuildsTheChainFromTheOuterShells) {
  Build();
  JsObjHandle h = H(b);
  // Four untagged shells: the listed shells become the chain in order, the
  // other shapes go.
  ASSERT_EQ(CdBrepRelinkShells(&h, -1), 0);
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[0], s_[1], s_[2], s_[4]}));
  EXPECT_EQ(Members(Rec(b)->shapeGrp), std::vector<int>{shape_[0]});
  EXPECT_EQ(Head(shape_[1]), nullptr);
  EXPECT_EQ(Head(shape_[2]), nullptr);
}

TEST_F(BrepChain, OneOuterShellWithANextShellHeadsTheChain) {
  Build();
  world.marks = {{s_[1], 1}, {s_[2], 3}, {s_[3], 1}, {s_[4], 1}};
  JsObjHandle h = H(b);
  W(shape_[0])[0] = -1;
  ASSERT_EQ(CdBrepRelinkShells(&h, shape_[0]), 0);
  // s1 is the one untagged shell and has the next shell s2.
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[0], s_[1]}));
}

TEST_F(BrepChain, RelinkingWithoutAnOuterShellFails) {
  Build();
  world.marks = {{s_[0], 1}, {s_[1], 1}, {s_[2], 1}, {s_[3], 1}, {s_[4], 1}};
  JsObjHandle h = H(b);
  JkErrTestClear();
  EXPECT_EQ(CdBrepRelinkShells(&h, -1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBrepNoOuterShell), 1);
  EXPECT_EQ(Members(Rec(b)->shapeGrp), (std::vector<int>{shape_[0], shape_[1], shape_[2]}));
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[0], s_[1]}));
  EXPECT_EQ(world.newShapes, 0);
}

TEST_F(BrepChain, RelinkingABrepWithoutShapeMakesOne) {
  const int e = Brep();
  const int s1 = Obj(42, {-1});
  const int s2 = Obj(42, {-1});
  Put(e, s1);
  Put(e, s2);
  JsObjHandle h = H(e);
  ASSERT_EQ(CdBrepRelinkShells(&h, -1), 0);
  EXPECT_EQ(world.newShapes, 1);
  const std::vector<int> shapes = Members(Rec(e)->shapeGrp);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(Chain(shapes[0]), (std::vector<int>{s1, s2}));
}

}  // namespace
