// The open-shell scan of a part and its components over a small assembly
// of the library's parts, breps, shells and components: a shell is open
// when a coedge of its faces runs over an edge no other coedge uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "DbLogged.h"
#include "PartStateFixture.h"
#include "TopoRecs.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "part/CdBrepOps.h"
#include "part/CdEdge.h"
#include "part/CdFace.h"
#include "part/CdLoop.h"
#include "part/CdPartShellScan.h"
#include "part/CdPedge.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"

namespace {

class PartShellScan : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    CdClass41Setup();
  }
  template <class R>
  int AddRec(int cls, const R& r) {
    return TopoRecAdd(doc, bin, cls, r);
  }
  // A part with a brep of its own; its index.
  int Part() {
    const int p = MakePart();
    int brep = -1;
    EXPECT_EQ(CdBrepCreate2(p, &brep), 0);
    Rec(p)->idxBrep = brep;
    return p;
  }
  // A shell of the part's brep with one face whose loop runs over two
  // edges: once each (open), or each twice (closed).
  int AddShell(int part, bool open) {
    int s = -1;
    EXPECT_EQ(CdShellCreate(Rec(part)->idxBrep, &s), 0);
    JsObjHandle b{Rec(part)->idxBrep, nullptr, 0}, h{s, nullptr, 0};
    EXPECT_EQ(CdBrepAddObj(&b, &h), 0);
    JsCdEdge e{};
    e.brep = e.geom = e.disp = e.pedgeList = -1;
    const int e1 = AddRec(kCdClsEdge, e), e2 = AddRec(kCdClsEdge, e);
    std::vector<int> edges{e1, e2};
    if (!open) edges = {e1, e2, e2, e1};
    JsCdFace f{};
    f.idx_first_loop = TopoLoopOver(doc, bin, edges);
    EXPECT_EQ(CdShellAddFace(s, AddRec(kCdClsFace, f)), 0);
    return s;
  }
  // A component of owner placing part.
  int AddComp(int owner, int part) {
    const int c = LinkedComp(part, "");
    AddTo(owner, &JsCdPart::idxAssy, c);
    return c;
  }
  int Scan(int part, int withComps, int* found) { return CdPartShellCompScan(part, withComps, found); }
};

TEST_F(PartShellScan, AnOpenShellOfThePartOrOfAComponentAtAnyDepthIsFound) {
  struct Case {
    const char* what;
    bool partOpen, compOpen, nestedOpen;  // which part holds an open shell
    int withComps;
    int found;
  };
  const Case cases[] = {
      {"all closed", false, false, false, 1, 0},
      {"the part's own", true, false, false, 1, 1},
      {"the part's own, components not asked", true, false, false, 0, 1},
      {"a component's", false, true, false, 1, 1},
      {"a component's, not asked", false, true, false, 0, 0},
      {"a nested component's", false, false, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int top = Part(), sub = Part(), nested = Part();
    AddShell(top, false);
    AddShell(top, c.partOpen);
    AddShell(sub, c.compOpen);
    AddShell(nested, c.nestedOpen);
    AddComp(top, sub);
    AddComp(sub, nested);
    JsObjBin* before = JgOm->activeBin;
    const int slot = JgOm->activeSlot;
    int found = 9;
    EXPECT_EQ(Scan(top, c.withComps, &found), 0);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(JgOm->activeBin, before);
    EXPECT_EQ(JgOm->activeSlot, slot);
  }
}

TEST_F(PartShellScan, AFailingShellTestOrComponentIsReturnedNotTakenAsClosed) {
  // A shell of the part that cannot be read.
  const int top = Part();
  AddShell(top, false);
  const int32_t broken[2] = {-1, -1};
  const int bad = AddRec(kCdClsShell, broken);
  JsObjHandle b{Rec(top)->idxBrep, nullptr, 0}, h{bad, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&b), 0);
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &b, &h, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
  int found = 7;
  EXPECT_EQ(Scan(top, 1, &found), 1);
  EXPECT_EQ(found, 0);
  // A component whose part cannot be located.
  const int assy = Part();
  AddShell(assy, false);
  const int sub = Part();
  const int comp = AddComp(assy, sub);
  JsObjHandle ch{comp, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&ch), 0);
  ASSERT_EQ(OmNameCreate(doc, bin, &static_cast<JsCdComp*>(ch.obj->record)->root, "NOWHERE"), 0);
  EXPECT_EQ(Scan(assy, 1, &found), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(Scan(assy, 0, &found), 0);  // the components not asked
}

// A component whose part lies in another file: locating it binds that
// file; the target and the active slot are put back after the component.
TEST_F(PartShellScan, TheTargetAndTheActiveSlotArePutBackAfterEachComponent) {
  ASSERT_EQ(OmBinSetTarget("scan-target", 1, 0), 0);
  JsObjBin* target = JgOm->bins[1];
  // The placed part, open, in a file of its own.
  ASSERT_EQ(OmBinSetTarget("scan-other", 2, 1), 0);
  JsObjBin* other = JgOm->activeBin;
  JsObjBin* const mine = bin;
  bin = other;
  const int placed = Part();
  AddShell(placed, true);
  ASSERT_EQ(OmRootAdd("PLACED", placed), 0);
  bin = mine;
  ASSERT_EQ(OmBinSetActive(0), 0);
  std::snprintf(JgOm->targName, sizeof(JgOm->targName), "%s", "scan-target");
  const int top = Part();
  AddShell(top, false);
  const int comp = LinkedComp(top, "scan-other");
  JsCdComp* r = static_cast<JsCdComp*>(Head(comp)->record);
  ASSERT_EQ(OmNameCreate(doc, bin, &r->root, "PLACED"), 0);
  AddTo(top, &JsCdPart::idxAssy, comp);
  int found = 0;
  EXPECT_EQ(Scan(top, 1, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(JgOm->bins[1], target);
  EXPECT_EQ(JgOm->activeSlot, 0);
  EXPECT_EQ(JgOm->activeBin, bin);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  for (JsObjBin* b : {target, other}) {
    for (JsObjBin*& slot : JgOm->bins)
      if (slot == b) slot = nullptr;
    JsObjBin* closing = b;
    OmBinClose(&closing);
  }
}

TEST_F(PartShellScan, ACyclicAssemblyEndsAtTheDepthLimit) {
  const int top = Part(), sub = Part();
  AddShell(top, false);
  AddShell(sub, false);
  AddComp(top, sub);
  AddComp(sub, top);  // the part is placed inside itself
  int found = 0;
  JkErrTestClear();
  EXPECT_EQ(Scan(top, 1, &found), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(found, 0);
}

TEST_F(PartShellScan, ANonPartOrMissingOutputGivesOne) {
  const int top = Part();
  const int s = AddShell(top, true);
  int found = 7;
  EXPECT_EQ(Scan(s, 1, &found), 1);
  EXPECT_EQ(found, 7);
  EXPECT_EQ(Scan(top, 1, nullptr), 1);
}

}  // namespace
