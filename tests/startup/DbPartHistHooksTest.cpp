// The callers below the part that wait for its history, kernel-body and
// frozen-bar answers reach the part: its own operations once start-up has
// filled their hooks, its variables by message.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "access/CdCompPath.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "common/DbCallbacks.h"
#include "startup/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "disp/DispVbo.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"
#include "part/CdPartHist.h"
#include "part/CdPartHistSlots.h"
#include "part/CdPartShell.h"
#include "part/PartStateFixture.h"
#include "settings/CdFreezeBar.h"

namespace {

class PartHooks : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    DbInitCb();
    // An editable target bin of its own name in slot 4.
    ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
    bin = doc->bins[4];
    doc->activeBin = bin;
    part = MakePart();
    targ = JsTargObj{};
    std::strcpy(targ.fileName, "part");
    targ.cls = kCdClsPart;
    targ.handle = JsObjHandle{part, nullptr, 0};
    JgTargObj = &targ;
  }
  void TearDown() override {
    JgTargObj = nullptr;
    doc->bins[4] = nullptr;
    doc->activeBin = doc->bins[0];
    OmBinClose(&bin);
    bin = doc->bins[0];
    JgDbObjCalls = JsDbObjCalls{};
    JgDbTargCalls = JsDbTargCalls{};
    JgCdPartHistCalls = JsCdPartHistCalls{};
    PartStateTest::TearDown();
  }
  int part = -1;
  JsTargObj targ{};
};

TEST_F(PartHooks, StartUpInstallsThePartsOperations) {
  EXPECT_EQ(JgDbObjCalls.partGetAuxFtrIdx, &CdPartGetAuxFtrIdx);
  EXPECT_EQ(JgDbObjCalls.partIsAsm, &CdPartIsAsm);
  EXPECT_EQ(JgDbObjCalls.partHasFrozenBar, &CdPartHasFrozenBar);
  EXPECT_EQ(JgDbTargCalls.partKernelBrep, &CdPartGetKernelBrep);
}

TEST_F(PartHooks, APartTargetsHistoryIsThePartsHistoryGroup) {
  const int a = Plain(kCdClsFeature), b = Plain(kCdClsFeature);
  AddTo(part, &JsCdPart::idxHist, a);
  AddTo(part, &JsCdPart::idxHist, b);
  int idx = 0;
  ASSERT_EQ(CdTargHistIdx(&idx), 0);
  EXPECT_EQ(idx, a);
  ASSERT_EQ(CdTargHistLastIdx(&idx), 0);
  EXPECT_EQ(idx, b);
}

TEST_F(PartHooks, APartTargetsKernelBodiesAreTheStatesWords) {
  EXPECT_EQ(CdTargGetKernelBrepIdx(), -1);
  EXPECT_EQ(CdTargGetKernelVisuIdx(), -1);
  Rec(part)->idx2336 = 31;
  Rec(part)->idxVisu = 32;
  EXPECT_EQ(CdTargGetKernelBrepIdx(), 31);
  EXPECT_EQ(CdTargGetKernelVisuIdx(), 32);
}

TEST_F(PartHooks, TheHistoryObjectsBuffersOfAPartTargetAreDeleted) {
  // No history objects: nothing to delete.
  EXPECT_EQ(CdTargUpdHistObjDisp(), 0);
  const int e = Plain(kCdClsFeature);
  AddTo(part, &JsCdPart::idxHistObjs, e);
  const char* docName = OmNameGet(JgOm->bins[0]);
  auto& man = YsDi::Module::bufMan();
  // Another target: nothing.
  ASSERT_EQ(man.insert(docName, e, new YsDi::VertexBuffer(e, 11)), 0);
  targ.cls = kCdClsSketch;
  EXPECT_EQ(CdTargUpdHistObjDisp(), 0);
  EXPECT_NE(man.find(docName, e), nullptr);
  // The part target: the display's erasure start-up filled in.
  targ.cls = kCdClsPart;
  EXPECT_EQ(CdTargUpdHistObjDisp(), 0);
  EXPECT_EQ(man.find(docName, e), nullptr);
  man.clear();
}

// The part answers the groups the lower folders ask for by message 27 (its
// variables 85, 56 and 386); an object of a class that answers none of them
// gives the failure of each question.
TEST_F(PartHooks, TheGroupsComeFromThePartsOwnVariables) {
  const int hist = Plain(kCdClsFeature), obj = Plain(kCdClsFeature);
  AddTo(part, &JsCdPart::idxHist, hist);
  AddTo(part, &JsCdPart::idxHistObjs, obj);
  Rec(part)->idxVisu = 44;
  int idx = 0;
  ASSERT_EQ(CdTargHistIdx(&idx), 0);
  EXPECT_EQ(idx, hist);
  EXPECT_EQ(CdTargGetKernelVisuIdx(), 44);
  // A target of the part's class whose object answers no variables.
  targ.handle = JsObjHandle{Plain(kCdClsFeature), nullptr, 0};
  idx = 0;
  EXPECT_EQ(CdTargHistIdx(&idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CdTargHistLastIdx(&idx), 1);
  EXPECT_EQ(CdTargGetKernelVisuIdx(), -1);
  EXPECT_EQ(CdTargUpdHistObjDisp(), 1);
  EXPECT_EQ(CdTargExplicitDataIdx(), 0);
}

TEST_F(PartHooks, TheFrozenSetAsksThePartForItsBar) {
  // A part without a bar answers 1 before its groups are read; the answer
  // comes from the part, not from a missing hook.
  JkErrTestClear();
  EXPECT_EQ(CdUpdFrzFtrSet(), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
}

int DispObjIsTarget(JsObjHandle* out) {
  *out = JgTargObj->handle;
  return 0;
}

TEST_F(PartHooks, APartWithoutComponentsIsNoAssemblyForThePathUpdate) {
  JgDbObjCalls.vuGetDispObj = DispObjIsTarget;
  ASSERT_EQ(JgDbObjCalls.partIsAsm, &CdPartIsAsm);  // the path update asks the part itself
  JkErrTestClear();
  EXPECT_EQ(CdSetCurFileCompsPath(), 0);
  JsObjHandle p{part, nullptr, 0};
  EXPECT_EQ(CdPartIsAsm(&p), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
}

}  // namespace
