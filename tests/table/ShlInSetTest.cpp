// The nesting of a set of shells after sewing: voids inside their outer
// shells, siblings, open shells at the end, layers, loose boxes, the order of
// the list, the shape's other shells, and a failing test.
#include <map>

#include "TtBuild.h"
#include "sew/ShlInSet.h"

namespace {
using namespace tttest;

// Box shells of one shape, built in order; each shell is closed and ADDED.
struct Boxes {
  Builder b;
  explicit Boxes(JsApplTopTable* tt) : b(tt) {}
  // Uses the same range on all three axes, so Add(1, 2) lies inside Add(0, 4). All shells come
  // from one Builder and so share its shape.
  int Add(double lo, double hi) {
    const double box[6] = {lo, hi, lo, hi, lo, hi};
    const int s = b.Shell(0, box);
    // All six sides are added, which is what makes the shell closed.
    AddBoxFaces(b, s, lo, hi, {0, 1, 2, 3, 4, 5});
    return s;
  }
};

JsShell* Shl(JsApplTopTable* tt, int s) { return At<JsShell>(tt->tbl_shell, s); }

// {shl_in, shl_nxt} of a shell.
std::pair<int, int> Links(JsApplTopTable* tt, int s) { return {Shl(tt, s)->shl_in, Shl(tt, s)->shl_nxt}; }

// Builds the list in the order given, since order is what several tests vary, and frees it before
// handing back the status.
int Nest(JsApplTopTable* tt, std::initializer_list<int> shells) {
  JsListObj* list = nullptr;
  for (int s : shells) AppendInt(list, s);
  const int st = JkShlInSet(tt, list);
  JkListDel(&list);
  return st;
}

TEST_F(TableTest, AVoidNestsInItsOuterShellWhateverTheOrder) {
  for (bool innerFirst : {false, true}) {
    SCOPED_TRACE(innerFirst);
    // A new table for each order, because a run rewrites the links that the next one would start
    // from.
    Table tab;
    Boxes bx(tab.get());
    const int outer = bx.Add(0, 4), inner = bx.Add(1, 2);
    ASSERT_EQ(innerFirst ? Nest(tab.get(), {inner, outer}) : Nest(tab.get(), {outer, inner}), 0);
    // The nested shell leaves the sibling chain: it is found through the outer shell's shl_in, and
    // the outer one has no next shell.
    EXPECT_EQ(Links(tab.get(), outer), std::make_pair(inner, -1));
    EXPECT_EQ(Links(tab.get(), inner), std::make_pair(-1, -1));
    EXPECT_EQ(At<JsShape>(tab->tbl_shape, bx.b.shape)->shl_indx, outer);
  }
}

TEST_F(TableTest, TwoDisjointShellsBecomeSiblings) {
  Boxes bx(t.get());
  const int a = bx.Add(0, 1), b = bx.Add(3, 4);
  ASSERT_EQ(Nest(t.get(), {a, b}), 0);
  EXPECT_EQ(Links(t.get(), a), std::make_pair(-1, b));
  EXPECT_EQ(Links(t.get(), b), std::make_pair(-1, -1));
  EXPECT_EQ(At<JsShape>(t->tbl_shape, bx.b.shape)->shl_indx, a);
}

TEST_F(TableTest, AnOpenShellIsNeverNestedAndComesLast) {
  Boxes bx(t.get());
  const int outer = bx.Add(0, 4), open = bx.Add(1, 2), inner = bx.Add(2.5, 3);
  // By its extent, 1 to 2, this shell would fit inside the outer one from 0 to 4; the flag is what
  // keeps it out. It is also listed first, yet has to end up behind outer.
  Shl(t.get(), open)->open_flag = 1;
  ASSERT_EQ(Nest(t.get(), {open, outer, inner}), 0);
  EXPECT_EQ(Links(t.get(), outer), std::make_pair(inner, open));
  EXPECT_EQ(Links(t.get(), inner), std::make_pair(-1, -1));
  EXPECT_EQ(Links(t.get(), open), std::make_pair(-1, -1));
}

TEST_F(TableTest, ShellsOnDifferentLayersAreNotNestedFromVersion2000) {
  // Layers keep two shells apart if both are set and differ, and the version is 2000. A layer of
  // -1 on either side does not hinder nesting, and at 1999 layers 1 and 2 nest all the same.
  struct Case {
    int version, outerLayer, innerLayer;
    bool nested;
  } cases[] = {
      {2000, 1, 2, false}, {2000, 2, 1, false}, {2000, 1, 1, true},
      {2000, -1, 2, true}, {2000, 2, -1, true}, {1999, 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // Puts both layers into one number for the trace: 1 and 2 give 12, -1 and 2 give -8.
    SCOPED_TRACE(c.outerLayer * 10 + c.innerLayer);
    Table tab;
    Boxes bx(tab.get());
    const int outer = bx.Add(0, 4), inner = bx.Add(1, 2);
    Shl(tab.get(), outer)->layer = c.outerLayer;
    Shl(tab.get(), inner)->layer = c.innerLayer;
    // Has to stand before the nesting call, whose outcome depends on the version.
    FtrVersion v(c.version);
    ASSERT_EQ(Nest(tab.get(), {outer, inner}), 0);
    EXPECT_EQ(Links(tab.get(), outer), c.nested ? std::make_pair(inner, -1) : std::make_pair(-1, inner));
  }
}

TEST_F(TableTest, ALooseBoxIsInnerWhenItsVerticesAreInside) {
  Boxes bx(t.get());
  const int outer = bx.Add(0, 4), inner = bx.Add(1, 2);
  // The box now reaches 4.5 on x, past the outer 4, so comparing boxes would reject the shell. Its
  // vertices still lie between 1 and 2, and they decide.
  Shl(t.get(), inner)->box[1] = 4.0 + 0.5;  // pokes out on x, its vertices do not
  ASSERT_EQ(Nest(t.get(), {outer, inner}), 0);
  EXPECT_EQ(Links(t.get(), outer), std::make_pair(inner, -1));
  EXPECT_TRUE(ShlVtxsInShl(t.get(), Shl(t.get(), inner), outer));
  EXPECT_FALSE(ShlVtxsInShl(t.get(), Shl(t.get(), outer), inner));
}

TEST_F(TableTest, TheNestingDoesNotDependOnTheListOrder) {
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order);
    Table tab;
    Boxes bx(tab.get());
    // b and c both fit in a and are clear of each other, so they become siblings inside it. They
    // keep the same mutual order in both lists; what changes is whether a comes before or after b.
    const int a = bx.Add(0, 4), b = bx.Add(0.5, 1.5), c = bx.Add(2.5, 3.5);
    ASSERT_EQ(order == 0 ? Nest(tab.get(), {b, a, c}) : Nest(tab.get(), {a, b, c}), 0);
    EXPECT_EQ(Links(tab.get(), a), std::make_pair(b, -1));
    EXPECT_EQ(Links(tab.get(), b), std::make_pair(-1, c));
    EXPECT_EQ(Links(tab.get(), c), std::make_pair(-1, -1));
    EXPECT_EQ(At<JsShape>(tab->tbl_shape, bx.b.shape)->shl_indx, a);
  }
}

TEST_F(TableTest, TheShapesOtherShellsStayInItsChain) {
  Boxes bx(t.get());
  const int other = bx.Add(10, 11), outer = bx.Add(0, 4), inner = bx.Add(1, 2);
  // Made first, so it heads the shape's chain, and it is not in the list passed below.
  ASSERT_EQ(At<JsShape>(t->tbl_shape, bx.b.shape)->shl_indx, other);
  ASSERT_EQ(Nest(t.get(), {outer, inner}), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, bx.b.shape)->shl_indx, outer);
  // outer takes over the head and the shell that stood there follows it, so an unlisted shell is
  // still reached from the shape.
  EXPECT_EQ(Links(t.get(), outer), std::make_pair(inner, other));
  EXPECT_EQ(Links(t.get(), other), std::make_pair(-1, -1));
}

TEST_F(TableTest, AFailingTestLeavesTheNestingAsItWas) {
  Boxes bx(t.get());
  const int outer = bx.Add(0, 4), inner = bx.Add(1, 2);
  // A closed shell without faces inside the others: its edge mid point
  // cannot be had.
  const double box[6] = {2.5, 3, 2.5, 3, 2.5, 3};
  const int bare = bx.b.Shell(0, box);
  // The links are noted before the call and compared for all three shells. outer and inner could
  // nest by themselves, but one failing test must leave that pair unlinked too.
  std::map<int, std::pair<int, int>> before;
  for (int s : {outer, inner, bare}) before[s] = Links(t.get(), s);
  const int head = At<JsShape>(t->tbl_shape, bx.b.shape)->shl_indx;
  EXPECT_EQ(Nest(t.get(), {outer, inner, bare}), 1);
  for (int s : {outer, inner, bare}) EXPECT_EQ(Links(t.get(), s), before[s]) << s;
  EXPECT_EQ(At<JsShape>(t->tbl_shape, bx.b.shape)->shl_indx, head);
  EXPECT_EQ(JkShlInSet(t.get(), nullptr), 1);
}

TEST_F(TableTest, EveryAllocationFailureLeavesTheNestingAsItWas) {
  bool done = false;
  // Each round lets a later allocation fail, until n lies beyond the last one and the call
  // succeeds. The limit of 400 ends the loop if that does not happen, and the check on done then
  // reports it.
  for (long n = 1; !done && n < 400; ++n) {
    SCOPED_TRACE(n);
    Table tab;
    Boxes bx(tab.get());
    const int outer = bx.Add(0, 4), inner = bx.Add(1, 2);
    // The wider box forces the test by vertices, so that its allocations are among those made to
    // fail.
    Shl(tab.get(), inner)->box[1] = 4.5;  // accepted by its vertices
    const auto o = Links(tab.get(), outer), i = Links(tab.get(), inner);
    JsListObj* list = nullptr;
    for (int s : {outer, inner}) AppendInt(list, s);
    // Armed after the shells and the list are built and switched off right after the call, so the
    // failure falls within JkShlInSet and not in the set-up or the checks.
    JkMemTestFailAt(n);
    const int st = JkShlInSet(tab.get(), list);
    JkMemTestFailAt(0);
    JkListDel(&list);
    if (st == 0) {
      done = true;
      EXPECT_EQ(Links(tab.get(), outer), std::make_pair(inner, -1));
    } else {
      EXPECT_EQ(st, 1);
      EXPECT_EQ(Links(tab.get(), outer), o);
      EXPECT_EQ(Links(tab.get(), inner), i);
    }
  }
  EXPECT_TRUE(done);
}

}  // namespace
