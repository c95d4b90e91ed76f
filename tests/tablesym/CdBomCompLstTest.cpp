// The component list of a bill of materials: components of a scripted
// walk (stand-in visits of components and parts), the shells of the
// component's own part, the rows left out and the failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "BomFixture.h"
#include "tablesym/CdBomCompLst.h"

namespace {

using bom_test::gChildren;

// Returns success without calling the walk's pre callback, so the walk reports no component and
// the list stays empty.
int VisitNothing(JsObjHandle*, JsObjMsg*) { return 0; }
int VisitFails(JsObjHandle*, JsObjMsg*) { return 1; }

class BomCompLst : public bom_test::BomTest {
 protected:
  void TearDown() override {
    CdBomListFree(&list);
    BomTest::TearDown();
  }
  // Copies row k out of the list, so the result stays usable apart from it.
  JsBOMRefData Row(int k) {
    JsBOMRefData r{};
    EXPECT_EQ(JkListGet(list, k, &r), 0);
    return r;
  }
  // Takes one entry beyond pathCount on purpose, so comparisons also check the 0 that ends the
  // path.
  static std::vector<int> Path(const JsBOMRefData& r) { return {r.path, r.path + r.pathCount + 1}; }
  // Starts as a bogus pointer to show that the call clears it. TearDown frees the list, so each
  // test must make a call that sets it first.
  JsListObj* list = reinterpret_cast<JsListObj*>(1);
};

TEST_F(BomCompLst, NothingForIndexBelowOneOrAnEmptyWalk) {
  for (int index : {0, -4}) {
    list = reinterpret_cast<JsListObj*>(1);
    EXPECT_EQ(CdBomTblGetCompLst(index, 1, 0, &list), 0) << index;
    EXPECT_EQ(list, nullptr) << index;
  }
  Part("BOLT");
  const int comp = Component("BOLT");
  // Replaces the scripted visit that SetUp installed, so it has to come after SetUp and before the
  // call.
  OmMethodSet(kCdClsComp, kOmMethodVisit, VisitNothing);
  list = reinterpret_cast<JsListObj*>(1);
  EXPECT_EQ(CdBomTblGetCompLst(comp, 1, 0, &list), 0);
  EXPECT_EQ(list, nullptr);
}

TEST_F(BomCompLst, FailsForNoComponentOrAFailedWalk) {
  const int p = Part("BOLT");
  // The index is valid but belongs to a part, not a component; that fails, whereas an index below
  // 1 gives status 0.
  EXPECT_EQ(CdBomTblGetCompLst(p, 0, 0, &list), 1);
  EXPECT_EQ(list, nullptr);
  const int comp = Component("BOLT");
  OmMethodSet(kCdClsComp, kOmMethodVisit, VisitFails);
  list = reinterpret_cast<JsListObj*>(1);
  EXPECT_EQ(CdBomTblGetCompLst(comp, 0, 0, &list), 1);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(CdBomTblGetCompLst(comp, 0, 0, nullptr), 1);
}

TEST_F(BomCompLst, ComponentsInWalkOrderWithPathsWithoutParts) {
  const int top = Part("ASM");
  Part("BOLT");
  const int start = Component("ASM");
  const int a = Component("BOLT");
  const int merged = Component("BOLT", 1);
  // No part is registered under this root name, so the component exists but yields no row.
  const int lost = Component("NOWHERE");
  gChildren[start] = {top};
  gChildren[top] = {a, merged, lost};
  ASSERT_EQ(CdBomTblGetCompLst(start, 0, 0, &list), 0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 2);  // the merged one and the one without a part give none
  const JsBOMRefData r0 = Row(0), r1 = Row(1);
  EXPECT_STREQ(r0.name2, "ASM");
  EXPECT_EQ(Path(r0), (std::vector<int>{-1, start, 0}));
  EXPECT_EQ(r0.parentRef, 0);
  EXPECT_EQ(r0.index, start);
  EXPECT_STREQ(r1.name2, "BOLT");
  EXPECT_STREQ(r1.name1, "");
  // The walk passes through the part top between start and a, yet the path holds just the
  // components, between a leading -1 and a closing 0.
  EXPECT_EQ(Path(r1), (std::vector<int>{-1, start, a, 0}));
  EXPECT_EQ(r1.parentRef, 1);
  EXPECT_EQ(r1.isShell, 0);
}

TEST_F(BomCompLst, ShellsFollowTheFirstRowSuppressedOnesLeftOut) {
  const int top = Part("ASM");
  Part("BOLT");
  const int s1 = Shell(top), s2 = Shell(top);
  const int gone = Shell(top);
  // Written by raw byte offset, so this depends on the layout of the shell record.
  auto* bytes = static_cast<uint8_t*>(Head(gone)->record);  // suppressed: flag 156, display 253
  bytes[156] = 1;
  bytes[171] = 253;
  const int start = Component("ASM");
  const int a = Component("BOLT");
  gChildren[start] = {top};
  gChildren[top] = {a};
  ASSERT_EQ(CdBomTblGetCompLst(start, 1, 0, &list), 0);
  ASSERT_NE(list, nullptr);
  // Four rows: start, s1, s2 and a. The suppressed shell has none.
  ASSERT_EQ(list->count, 4);
  EXPECT_EQ(Row(0).index, start);
  for (int k : {1, 2}) {
    const JsBOMRefData r = Row(k);
    EXPECT_EQ(r.index, k == 1 ? s1 : s2);
    EXPECT_EQ(r.isShell, kCdBomShellClosed);
    EXPECT_EQ(r.parentRef, 1);
    EXPECT_EQ(r.value, 0);
    // A shell's path is that of its component; the shell itself appears only in index.
    EXPECT_EQ(Path(r), (std::vector<int>{-1, start, 0}));
    EXPECT_STREQ(r.name2, "ASM");
  }
  EXPECT_EQ(Row(3).index, a);
}

TEST_F(BomCompLst, DeepPathsLeaveTheComponentOut) {
  // a chain of components deeper than a row's path can hold
  Part("BOLT");
  std::vector<int> chain;
  for (int k = 0; k < 199; ++k) chain.push_back(Component("BOLT"));
  for (int k = 0; k + 1 < 199; ++k) gChildren[chain[k]] = {chain[k + 1]};
  ASSERT_EQ(CdBomTblGetCompLst(chain[0], 0, 0, &list), 0);
  ASSERT_NE(list, nullptr);
  // Row k has pathCount k + 2, counting the leading -1, so row 197 has 199 and its end sits at
  // path[199]. The 199th component would need 200 entries before the end, so it is left out while
  // the call still succeeds.
  EXPECT_EQ(list->count, 198);  // paths of up to 199 entries, then the end
  EXPECT_EQ(Row(197).pathCount, 199);
  EXPECT_EQ(Row(197).path[199], 0);
}

}  // namespace
