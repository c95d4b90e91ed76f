// The assembly context: forks, barriers, component visitors, part and
// sub-part states, and the clearing of all contexts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DbLogged.h"
#include "access/CdAsmCtx.h"
#include "core/JkMsg.h"

using namespace JK::AssyCtx;

namespace {

// A root with children A {1,2,3} and B {4,5,6}; A has a child C {7,8,9}.
struct SmallTree {
  // Members are initialised in this order, leaf first, so each child list is ready before the node
  // that points to it. The pointers lead into this same object, so a copy of the tree would still
  // point to the nodes of the first one.
  CtxNode c{{7, 8, 9}, nullptr, nullptr};
  std::vector<CtxNode*> aKids{&c};
  CtxNode a{{1, 2, 3}, nullptr, &aKids};
  CtxNode b{{4, 5, 6}, nullptr, nullptr};
  std::vector<CtxNode*> rootKids{&a, &b};
  CtxNode root{{0, 0, 0}, nullptr, &rootKids};
};

// The cases share this manager, so each must end its forks and barriers before it returns, or the
// next would start with a context already current.
JkAssemblyContextManager& Mgr() { return JkAssemCtxManager(); }

// The depth counts the forks beneath the current one: one fork gives 0 and two give 1. No fork
// gives 0 as well, so only current() tells none from one.
TEST(AsmCtx, ForksNestAndHandBackInOrder) {
  ASSERT_EQ(Mgr().current(), nullptr);
  {
    JkAssemCtxFork outer;
    EXPECT_TRUE(outer.pushed());
    EXPECT_EQ(Mgr().current(), &outer);
    EXPECT_EQ(Mgr().depth(), 0);
    {
      JkAssemCtxFork inner;
      EXPECT_EQ(Mgr().current(), &inner);
      EXPECT_EQ(Mgr().depth(), 1);
    }
    EXPECT_EQ(Mgr().current(), &outer);
    EXPECT_EQ(Mgr().depth(), 0);
  }
  EXPECT_EQ(Mgr().current(), nullptr);
}

TEST(AsmCtx, ForkStartsEmpty) {
  SmallTree t;
  JkAssemCtxFork outer;
  outer.loadInitialNode(&t.root);
  outer.setPartState(5, 2);
  outer.setSubPartState("Bracket", 3);
  JkAssemCtxFork inner;
  int part = 0, state = 0;
  inner.GetPartState(&part, &state);
  EXPECT_EQ(part, -1);
  EXPECT_EQ(state, -1);
  EXPECT_EQ(inner.GetSubPartState("Bracket"), -1);
  EXPECT_EQ(inner.currentNode(), nullptr);
  EXPECT_TRUE(inner.recover());
  // The free function asks the current context, which is inner, so the state 2 that outer holds
  // for part 5 stays hidden.
  EXPECT_EQ(AssemPartState(5), -1);
}

// A fork made under a barrier still works as an object and keeps the states set on it, but it
// never enters the stack, so outer stays current throughout.
TEST(AsmCtx, ForkUnderBarrierChangesNothing) {
  JkAssemCtxFork outer;
  {
    JkAssemCtxBarrier barrier;
    EXPECT_TRUE(Mgr().isBlocked());
    {
      JkAssemCtxFork blocked;
      EXPECT_FALSE(blocked.pushed());
      EXPECT_EQ(Mgr().current(), &outer);
      EXPECT_EQ(Mgr().depth(), 0);
      blocked.setPartState(3, 4);
      blocked.reset();  // not pushed: the reset does nothing
      int part = 0, state = 0;
      blocked.GetPartState(&part, &state);
      EXPECT_EQ(part, 3);
      EXPECT_EQ(state, 4);
    }
    EXPECT_EQ(Mgr().current(), &outer);
    { JkAssemCtxBarrier nested; }
    EXPECT_TRUE(Mgr().isBlocked());  // the nested barrier put back "blocked"
  }
  EXPECT_FALSE(Mgr().isBlocked());
  EXPECT_EQ(Mgr().current(), &outer);
}

TEST(AsmCtx, DeepStackLogsAndStaysCurrent) {
  // The log is not cleared here, so the checks compare with the count at the start.
  const int before = DbLoggedCount(kDbErrAsmCtxStack);
  std::vector<std::unique_ptr<JkAssemCtxFork>> forks;
  // One fork more than the limit gives a depth equal to the limit, which is still allowed. The
  // next fork goes past it and logs one alert, yet it is pushed and becomes current all the same.
  for (int i = 0; i < kAsmCtxStackMax + 1; ++i) forks.push_back(std::make_unique<JkAssemCtxFork>());
  EXPECT_EQ(Mgr().depth(), kAsmCtxStackMax);
  EXPECT_EQ(DbLoggedCount(kDbErrAsmCtxStack), before);
  forks.push_back(std::make_unique<JkAssemCtxFork>());
  EXPECT_EQ(Mgr().depth(), kAsmCtxStackMax + 1);
  EXPECT_EQ(DbLoggedCount(kDbErrAsmCtxStack), before + 1);
  EXPECT_EQ(Mgr().current(), forks.back().get());
  while (!forks.empty()) forks.pop_back();  // innermost first
  EXPECT_EQ(Mgr().current(), nullptr);
  EXPECT_EQ(Mgr().depth(), 0);
  // This count holds only because the forks ended innermost first; one that ends while stacked
  // logs an alert too, as the next case shows.
  EXPECT_EQ(DbLoggedCount(kDbErrAsmCtxStack), before + 1);
}

TEST(AsmCtx, ForkEndedOutOfOrderLeavesTheStack) {
  const int before = DbLoggedCount(kDbErrAsmCtxStack);
  JkAssemCtxFork base;
  // Owned by pointers, so that a can end before b, which plain scopes would not allow.
  auto a = std::make_unique<JkAssemCtxFork>();
  auto b = std::make_unique<JkAssemCtxFork>();
  ASSERT_EQ(Mgr().depth(), 2);
  // With base, a and b the depth is 2. Ending a takes it out of the middle, so the depth drops to
  // 1 while b stays current.
  a.reset();  // a is stacked, not current
  EXPECT_EQ(DbLoggedCount(kDbErrAsmCtxStack), before + 1);
  EXPECT_EQ(Mgr().current(), b.get());
  EXPECT_EQ(Mgr().depth(), 1);
  b.reset();  // hands back base, never the freed a
  EXPECT_EQ(Mgr().current(), &base);
  EXPECT_EQ(Mgr().depth(), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrAsmCtxStack), before + 1);
}

// The name must match in full and in case. A null name counts as the empty one, both when stored
// and when asked for, so null and "" find each other.
TEST(AsmCtx, SubPartStateMatchesTheWholeName) {
  struct Case {
    const char* stored;
    const char* asked;
    int answer;
  };
  const Case cases[] = {
      {"Bracket", "Bracket", 3},  {"Bracket", "Bracket1", -1}, {"Bracket", "Bracke", -1},
      {"Bracket", "bracket", -1}, {"Bracket", nullptr, -1},    {nullptr, "", 3},
      {"", nullptr, 3},           {nullptr, "x", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "(null)") + " / " + (c.asked ? c.asked : "(null)"));
    // A new fork for each row, so that no name from the row before can answer.
    JkAssemCtxFork f;
    AssemSetSubPartState(c.stored, 3);
    EXPECT_EQ(f.GetSubPartState(c.asked), c.answer);
    EXPECT_EQ(AssemPartState(c.asked), c.answer);
  }
}

TEST(AsmCtx, PartStateOfTheLoadedPartOnly) {
  JkAssemCtxFork f;
  f.setPartState(12, 4);
  const int parts[] = {12, 11, -1};
  const int states[] = {4, -1, -1};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(AssemPartState(parts[i]), states[i]) << parts[i];
}

// A state set without a context is dropped, not kept for later, and neither the visitor nor the
// loader creates a context of its own.
TEST(AsmCtx, WithoutAContextNothingAnswers) {
  ASSERT_EQ(Mgr().current(), nullptr);
  const JsUid u{1, 2, 3};
  AssemSetSubPartState("Bracket", 2);
  EXPECT_EQ(AssemPartState("Bracket"), -1);
  EXPECT_EQ(AssemPartState(1), -1);
  EXPECT_EQ(AssemCtxEnterComponentAndAt(&u), nullptr);
  EXPECT_EQ(AssemCtxComponentAt(&u), nullptr);
  JkAssemCtxComponentVisitor v(&u);
  EXPECT_EQ(v.componentAt(), nullptr);
  JkAssemblyCtxLoadAssemOwnAtAuto load(nullptr, 5);
  EXPECT_FALSE(load.loaded());
  EXPECT_EQ(Mgr().current(), nullptr);
}

TEST(AsmCtx, VisitorFollowsTheComponentAndClimbsBack) {
  SmallTree t;
  JkAssemCtxFork f;
  f.loadInitialNode(&t.root);
  struct Case {
    JsUid uid;
    const CtxNode* inside;
  };
  // Only direct children are searched: {7, 8, 9} lies below A, so from the root the visitor stays
  // where it is, just as it does for {1, 2, 4}, which no node has.
  const Case cases[] = {{{1, 2, 3}, &t.a}, {{4, 5, 6}, &t.b}, {{7, 8, 9}, &t.root}, {{1, 2, 4}, &t.root}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid.seq);
    {
      JkAssemCtxComponentVisitor v(&c.uid);
      EXPECT_EQ(f.currentNode(), c.inside);
      EXPECT_EQ(v.componentAt(), nullptr);  // these nodes carry no attribute block
    }
    EXPECT_EQ(f.currentNode(), &t.root);
  }
  // Two levels down and back.
  const JsUid ua{1, 2, 3}, uc{7, 8, 9};
  {
    JkAssemCtxComponentVisitor va(&ua);
    {
      JkAssemCtxComponentVisitor vc(&uc);
      EXPECT_EQ(f.currentNode(), &t.c);
    }
    EXPECT_EQ(f.currentNode(), &t.a);
  }
  EXPECT_EQ(f.currentNode(), &t.root);
}

TEST(AsmCtx, VisitorDoesNothingWhileBlockedOrWithoutANode) {
  SmallTree t;
  const JsUid ua{1, 2, 3};
  JkAssemCtxFork f;
  {
    JkAssemCtxComponentVisitor v(&ua);  // no node yet
    EXPECT_EQ(f.currentNode(), nullptr);
  }
  f.loadInitialNode(&t.root);
  {
    JkAssemCtxBarrier barrier;
    // Declared after the barrier, so it also ends before it: the visitor is blocked at both ends
    // and the node never moves.
    JkAssemCtxComponentVisitor v(&ua);
    EXPECT_EQ(f.currentNode(), &t.root);
    EXPECT_EQ(AssemCtxEnterComponentAndAt(&ua), nullptr);
    EXPECT_EQ(f.currentNode(), &t.root);
  }
  EXPECT_EQ(f.currentNode(), &t.root);
}

// Unlike a visitor, which stays put for an unknown component, the enter function sets the node to
// null. From there no child can be found, so the walk cannot resume by itself.
TEST(AsmCtx, EnterUnknownComponentEndsTheWalk) {
  SmallTree t;
  JkAssemCtxFork f;
  f.loadInitialNode(&t.root);
  const JsUid ua{1, 2, 3}, uc{7, 8, 9}, unknown{9, 9, 9};
  EXPECT_EQ(AssemCtxComponentAt(&ua), nullptr);
  EXPECT_EQ(f.currentNode(), &t.root);  // the look-up does not move
  // No scope is tied to this call, so nothing climbs back and the walk stays in A for the next
  // step.
  AssemCtxEnterComponentAndAt(&ua);
  EXPECT_EQ(f.currentNode(), &t.a);
  AssemCtxEnterComponentAndAt(&unknown);
  EXPECT_EQ(f.currentNode(), nullptr);
  AssemCtxEnterComponentAndAt(&uc);  // C is below A, but the walk has ended
  EXPECT_EQ(f.currentNode(), nullptr);
  JkAssemCtxComponentVisitor v(&uc);
  EXPECT_EQ(f.currentNode(), nullptr);
}

// The recover flag guards recoverTraverseNode only; updateTraverseNode sets the node even when the
// flag is off. Loading a node that is not null turns the flag on again.
TEST(AsmCtx, NodeSettersFollowTheRecoverFlag) {
  SmallTree t;
  JkAssemCtxFork f;
  f.setRecoverOff();
  f.recoverTraverseNode(&t.a);
  EXPECT_EQ(f.currentNode(), nullptr);
  f.updateTraverseNode(&t.b);
  EXPECT_EQ(f.currentNode(), &t.b);
  f.loadInitialNode(nullptr);  // a null node leaves the flag off
  EXPECT_FALSE(f.recover());
  f.loadInitialNode(&t.root);
  EXPECT_TRUE(f.recover());
  f.recoverTraverseNode(&t.a);
  EXPECT_EQ(f.currentNode(), &t.a);
  f.setPartState(3, 1);
  f.setSubPartState("Arm", 2);
  f.reset();
  int part = 0, state = 0;
  f.GetPartState(&part, &state);
  EXPECT_EQ(part, -1);
  EXPECT_EQ(state, -1);
  EXPECT_EQ(f.GetSubPartState("Arm"), -1);
  // After a reset there is no name at all, which differs from a stored empty name: that one would
  // answer its state here.
  EXPECT_EQ(f.GetSubPartState(""), -1);
  EXPECT_EQ(f.currentNode(), nullptr);
  EXPECT_TRUE(f.recover());  // reset keeps the flag
}

TEST(AsmCtx, ClearingResetsEveryContextAndOpenVisitorsStay) {
  SmallTree t;
  JkAssemCtxFork outer;
  outer.loadInitialNode(&t.root);
  outer.setPartState(4, 2);
  JkAssemCtxFork inner;
  inner.loadInitialNode(&t.root);
  inner.setSubPartState("Arm", 1);
  const JsUid ua{1, 2, 3};
  {
    JkAssemCtxComponentVisitor v(&ua);
    ASSERT_EQ(inner.currentNode(), &t.a);
    // Called while inner is current and a visitor is open, to show that clearing also reaches the
    // stacked outer. Unlike reset, it turns the recover flag off.
    AssemblyCtxClearAll();
    EXPECT_EQ(inner.currentNode(), nullptr);
  }
  // The visitor's saved node is not put back: the recover flag is off.
  EXPECT_EQ(inner.currentNode(), nullptr);
  for (const JkAssemContext* c :
       {static_cast<const JkAssemContext*>(&outer), static_cast<const JkAssemContext*>(&inner)}) {
    int part = 0, state = 0;
    c->GetPartState(&part, &state);
    EXPECT_EQ(part, -1);
    EXPECT_EQ(state, -1);
    EXPECT_EQ(c->GetSubPartState("Arm"), -1);
    EXPECT_EQ(c->currentNode(), nullptr);
    EXPECT_FALSE(c->recover());
  }
}

// Both children carry the same uid, so the address is what shows that the first one in the list
// was taken.
TEST(AsmCtx, FindChildTakesTheFirstSameUid) {
  CtxNode first{{1, 1, 1}, nullptr, nullptr}, second{{1, 1, 1}, nullptr, nullptr};
  std::vector<CtxNode*> kids{&first, &second};
  CtxNode root{{0, 0, 0}, nullptr, &kids};
  const JsUid u{1, 1, 1}, other{1, 1, 2};
  EXPECT_EQ(CtxNodeFindChild(&root, &u), &first);
  EXPECT_EQ(CtxNodeFindChild(&root, &other), nullptr);
  EXPECT_EQ(CtxNodeFindChild(&first, &u), nullptr);  // no children vector
  EXPECT_EQ(CtxNodeFindChild(nullptr, &u), nullptr);
  EXPECT_EQ(CtxNodeFindChild(&root, nullptr), nullptr);
}

}  // namespace
