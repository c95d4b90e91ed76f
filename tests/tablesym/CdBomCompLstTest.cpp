// The component list of a bill of materials: components of a scripted
// walk (stand-in visits of components and parts), the shells of the
// component's own part, the rows left out and the failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "../assembly/BarePart.h"
#include "../assembly/CompFixture.h"
#include "om/OmGrp.h"
#include "om/OmName.h"
#include "part/CdBrep.h"
#include "part/CdShell.h"
#include "tablesym/CdBomCompLst.h"

namespace {

// The scripted subtree: what each visited object holds.
std::map<int, std::vector<int>> gChildren;

int VisitScripted(JsObjHandle* h, JsObjMsg* msg) {
  auto* walk = reinterpret_cast<JsCdPartPickTrav*>(msg->arg1);
  walk->path.ent[walk->path.count++] = h->idx;
  int st = walk->pre ? walk->pre(walk, h) : 0;
  for (int child : gChildren[h->idx]) {
    if (st != 0) break;
    JsObjMsg m = *msg;
    st = OmDocObjMsgIdx(JgOm, JgOm->activeBin, child, &m);
  }
  --walk->path.count;
  return st;
}
int VisitNothing(JsObjHandle*, JsObjMsg*) { return 0; }
int VisitFails(JsObjHandle*, JsObjMsg*) { return 1; }

class BomCompLst : public assy_test::CompTest {
 protected:
  void SetUp() override {
    CompTest::SetUp();
    CdPartClassSetup();
    CdShellClassSetup();
    gChildren.clear();
    OmMethodSet(kCdClsComp, kOmMethodVisit, VisitScripted);
    OmMethodSet(kCdClsPart, kOmMethodVisit, VisitScripted);
  }
  void TearDown() override {
    CdBomListFree(&list);
    gChildren.clear();
    CompTest::TearDown();
  }
  // A part of the active bin found as root name.
  int Part(const char* name) {
    const int p = assy_test::MakeBarePart(doc, bin);
    EXPECT_EQ(OmRootAdd(name, p), 0);
    return p;
  }
  // A component of the part root (in the active bin), merged as asked.
  int Component(const char* root, int merged = 0) {
    CdCompDesc d{};
    std::snprintf(d.base, sizeof(d.base), "%s-1", root);
    std::snprintf(d.root, sizeof(d.root), "%s", root);
    d.mat = Mat(Move(0, 0, 0));
    d.partState = 0;
    d.rootCls = kCdClsPart;
    d.stamp = 1;
    int idx = -1;
    EXPECT_EQ(CdCompCreate(&d, &idx), 0);
    if (JsCdComp* r = C(idx)) r->merged = static_cast<uint8_t>(merged);  // variable 41
    return idx;
  }
  // A shell in a brep of part p.
  int Shell(int p) {
    JsCdPart* r = static_cast<JsCdPart*>(Head(p)->record);
    if (r->idxBrep < 1) {
      int brep = -1;
      EXPECT_EQ(CdBrepCreate2(p, &brep), 0);
      static_cast<JsCdPart*>(Head(p)->record)->idxBrep = brep;
    }
    const int brep = static_cast<JsCdPart*>(Head(p)->record)->idxBrep;
    int s = -1;
    EXPECT_EQ(CdShellCreate(brep, &s), 0);
    JsObjHandle b{brep, nullptr, 0}, sh{s, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&b), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &b, &sh, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
    return s;
  }
  JsBOMRefData Row(int k) {
    JsBOMRefData r{};
    EXPECT_EQ(JkListGet(list, k, &r), 0);
    return r;
  }
  static std::vector<int> Path(const JsBOMRefData& r) { return {r.path, r.path + r.pathCount + 1}; }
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
  OmMethodSet(kCdClsComp, kOmMethodVisit, VisitNothing);
  list = reinterpret_cast<JsListObj*>(1);
  EXPECT_EQ(CdBomTblGetCompLst(comp, 1, 0, &list), 0);
  EXPECT_EQ(list, nullptr);
}

TEST_F(BomCompLst, FailsForNoComponentOrAFailedWalk) {
  const int p = Part("BOLT");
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
  EXPECT_EQ(Path(r1), (std::vector<int>{-1, start, a, 0}));
  EXPECT_EQ(r1.parentRef, 1);
  EXPECT_EQ(r1.isShell, 0);
}

TEST_F(BomCompLst, ShellsFollowTheFirstRowSuppressedOnesLeftOut) {
  const int top = Part("ASM");
  Part("BOLT");
  const int s1 = Shell(top), s2 = Shell(top);
  const int gone = Shell(top);
  auto* bytes = static_cast<uint8_t*>(Head(gone)->record);  // suppressed: flag 156, display 253
  bytes[156] = 1;
  bytes[171] = 253;
  const int start = Component("ASM");
  const int a = Component("BOLT");
  gChildren[start] = {top};
  gChildren[top] = {a};
  ASSERT_EQ(CdBomTblGetCompLst(start, 1, 0, &list), 0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 4);
  EXPECT_EQ(Row(0).index, start);
  for (int k : {1, 2}) {
    const JsBOMRefData r = Row(k);
    EXPECT_EQ(r.index, k == 1 ? s1 : s2);
    EXPECT_EQ(r.isShell, kCdBomShellClosed);
    EXPECT_EQ(r.parentRef, 1);
    EXPECT_EQ(r.value, 0);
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
  EXPECT_EQ(list->count, 198);  // paths of up to 199 entries, then the end
  EXPECT_EQ(Row(197).pathCount, 199);
  EXPECT_EQ(Row(197).path[199], 0);
}

}  // namespace
