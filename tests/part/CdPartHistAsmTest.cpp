// The answers a part gives about its kind: explicit data, assembly and
// their settings.
#include <gtest/gtest.h>

#include <vector>

#include "PartHistFixture.h"
#include "access/CdTarg.h"
#include "om/OmBin.h"
#include "om/OmGrp.h"
#include "part/CdPent.h"

namespace {

using namespace part_hist_test;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class PartHistAsm : public PartHistOnFull {};

TEST_F(PartHistAsm, TheExplicitAssemblyAnswersFollowVersionAndSetting307) {
  // With the assembly mode on, version 1800 or later is explicit by itself, while 1799 needs
  // setting307 and is partial without it. With the mode off neither answer is 1, even at version
  // 1900.
  const struct {
    uint8_t asmMode;
    int32_t version;
    uint8_t s307;
    int explicitAsm;
    int partial;
  } cases[] = {{0, 1900, 1, 0, 0}, {1, 1800, 0, 1, 0}, {1, 1799, 0, 0, 1}, {1, 1799, 1, 1, 0}};
  for (const auto& c : cases) {
    Rec(f.part)->asmMode = c.asmMode;
    Rec(f.part)->version = c.version;
    Rec(f.part)->setting307 = c.s307;
    EXPECT_EQ(CdPartIsExplicitAsm(f.part), c.explicitAsm) << c.version;
    EXPECT_EQ(CdPartIsPartialExplicitAsm(&p), c.partial) << c.version;
  }
  // An object that is no part gives 0 to both questions, so a 0 from one does not imply a 1 from
  // the other.
  JsObjHandle notPart = H(f.box.shell);
  EXPECT_EQ(CdPartIsExplicitAsm(f.box.shell), 0);
  EXPECT_EQ(CdPartIsPartialExplicitAsm(&notPart), 0);
}

TEST_F(PartHistAsm, HasExplicitAt1750WithTheSettingsLooksAtNoHistory) {
  // A history whose first member is no backup of kind 2.
  Fill(f.part, &JsCdPart::idxHist, 1);
  // Both asmMode and setting186 are required, whatever the version. Given both, 1750 also needs
  // setting307 while 1800 does not, so {1, 1, 0} gives 0 at 1750 and 1 at 1800.
  const struct {
    uint8_t asmMode, s186, s307;
    int32_t version;
    int answer;
  } cases[] = {{1, 1, 1, 1750, 1}, {1, 1, 0, 1750, 0}, {1, 1, 0, 1800, 1}, {0, 1, 1, 1900, 0}, {1, 0, 1, 1900, 0}};
  for (const auto& c : cases) {
    Rec(f.part)->asmMode = c.asmMode;
    Rec(f.part)->setting186 = c.s186;
    Rec(f.part)->setting307 = c.s307;
    Rec(f.part)->version = c.version;
    EXPECT_EQ(CdPartHasExplicit(&p), c.answer) << c.version << int(c.s307);
  }
}

TEST_F(PartHistAsm, HasExplicitFallsBackOnGeometryAndTheHistorysBackup) {
  // The history's first member is a part entity whose backup kind decides.
  CdPentClassSetup();
  JsObjHandle pent{-1, nullptr, 0};
  ASSERT_EQ(CdPentCreate("start", -1, -1, 0, 0, &pent), 0);
  ASSERT_EQ(OmGrpAdd2(&Rec(f.part)->idxHist, pent.idx), 0);
  const int first = pent.idx;
  EXPECT_EQ(CdPartHasExplicit(&p), 0);
  static_cast<JsCdPentRec*>(Head(first)->record)->backupKind = kCdPentBackupExplicit;
  EXPECT_EQ(CdPartHasExplicit(&p), 1);
  // The backup kind is put back to 0, so the next 1 can come only from the geometry group.
  static_cast<JsCdPentRec*>(Head(first)->record)->backupKind = 0;
  Fill(f.part, &JsCdPart::idxGeom, 1);
  EXPECT_EQ(CdPartHasExplicit(&p), 1);
  JsObjHandle notPart = H(first);
  // An object that is no part answers 1 here, the opposite of the explicit-assembly questions;
  // callers cannot use the answer to recognise a part.
  EXPECT_EQ(CdPartHasExplicit(&notPart), 1);
}

TEST_F(PartHistAsm, StartDataIsTheFirstHistoryMembers) {
  EXPECT_EQ(CdPartHasStartData(&p), 0);
  const int first = Fill(f.part, &JsCdPart::idxHist, 2)[0];
  EXPECT_EQ(CdPartHasStartData(&p), 0);
  // Start data after the first member does not count.
  PutAt(f.part, &JsCdPart::idxHist, AddFtr(kCdFtrKindStartData), 2);
  EXPECT_EQ(CdPartHasStartData(&p), 0);
  // Position 1 makes this feature the head of the history, and only then does the answer change.
  PutAt(f.part, &JsCdPart::idxHist, AddFtr(kCdFtrKindStartData), 1);
  EXPECT_EQ(CdPartHasStartData(&p), 1);
  JsObjHandle notPart = H(first);
  // As with CdPartHasExplicit, an object that is no part answers 1.
  EXPECT_EQ(CdPartHasStartData(&notPart), 1);
}

TEST_F(PartHistAsm, APartIsAnAssemblyByAComponentOfItsHistoryOrItsGroups) {
  EXPECT_EQ(CdPartIsAsm(&p), 0);
  const int comp = AddObj(kCdClsComp);
  AddTo(f.part, &JsCdPart::idxHist, comp);
  EXPECT_EQ(CdPartIsAsm(&p), 1);
  // A component marked subPart does not make its part an assembly.
  ObjRec(comp)->subPart = 1;
  EXPECT_EQ(CdPartIsAsm(&p), 0);
  ObjRec(comp)->subPart = 0;
  // With the component-group mode the history is not asked.
  ASSERT_EQ(CdPartMkVarAssy(&p), 0);
  EXPECT_EQ(CdPartVarAssy(&p), 1);
  // The component is still in the history and counts again, yet the answer is 0, because only the
  // component groups are searched in this mode.
  EXPECT_EQ(CdPartIsAsm(&p), 0);
  EXPECT_EQ(Rec(f.part)->setting186, 0);
  const int c2 = AddObj(kCdClsComp);
  AddTo(f.state0, &JsCdPart::idxAssy2, c2);
  // Asking can write: setting186 keeps the last answer. The change from 0 to 1 marks the part
  // modified once; asking again with the same result must not mark it again.
  const int mods = Mods(f.part);
  EXPECT_EQ(CdPartIsAsm(&p), 1);
  EXPECT_EQ(Rec(f.part)->setting186, 1);
  EXPECT_EQ(Mods(f.part), mods + 1);
  EXPECT_EQ(CdPartVarIsAsm(&p), 1);
  EXPECT_EQ(Mods(f.part), mods + 1);
  // The stored answer is no shortcut: the group is searched again and setting186 falls back to 0.
  ObjRec(c2)->subPart = 1;
  EXPECT_EQ(CdPartVarIsAsm(&p), 0);
  EXPECT_EQ(Rec(f.part)->setting186, 0);
}

TEST_F(PartHistAsm, TheAssemblyFlagSkipsComponentsWithFlag41) {
  const int comp = AddObj(kCdClsComp);
  ObjRec(comp)->flag41 = 1;
  AddTo(f.part, &JsCdPart::idxHist, comp);
  // The flag alone does not hide the component; it is skipped only once asmMode is on.
  EXPECT_EQ(CdPartIsAsm(&p), 1);
  Rec(f.part)->asmMode = 1;
  EXPECT_EQ(CdPartIsAsm(&p), 0);
}

TEST_F(PartHistAsm, TheSmallAnswersReadTheirFields) {
  Rec(f.part)->isExplicit = 1;
  Rec(f.part)->setting349 = 1;
  Rec(f.part)->asmMode = 1;
  EXPECT_EQ(CdPartIsExplicit(&p), 1);
  EXPECT_EQ(CdPartIsInterPartEditing(&p), 1);
  EXPECT_EQ(CdPartAsmMode(f.part), 1);
  // A state answers its owner's mode.
  EXPECT_EQ(CdPartAsmMode(f.state1), 1);
  // Only the value 1 means editing, so the setting is not a plain non-zero test.
  Rec(f.part)->setting349 = 2;
  EXPECT_EQ(CdPartIsInterPartEditing(&p), 0);
  JsObjHandle notPart = H(f.box.shell);
  EXPECT_EQ(CdPartIsExplicit(&notPart), 0);
  // Index 0 and an object that is no part both give 0 instead of failing.
  EXPECT_EQ(CdPartAsmMode(0), 0);
  EXPECT_EQ(CdPartAsmMode(f.box.shell), 0);
  EXPECT_EQ(CdPartMkVarAssy(&notPart), 0);
}

}  // namespace

namespace {

using namespace part_hist_test;

// Answers the parent message for sketches: arg2 carries the address of the caller's handle, which
// is filled with the parent's index and a null pointer.
int SketchParent(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<JsObjHandle*>(m->arg2) = JsObjHandle{ObjRec(h->idx)->parent, nullptr, 0};
  return 0;
}

TEST_F(PartHistAsm, TheActiveSketchIsAnAuxiliaryFeatureInItsPartsGroup) {
  OmMethodSet(kCdClsSketch, kOmMethodParent, SketchParent);
  const int sketch = AddObj(kCdClsSketch);
  ObjRec(sketch)->parent = f.part;
  JsTargObj targ{};
  targ.cls = kCdClsSketch;
  targ.handle = H(sketch);
  JgTargObj = &targ;
  // The parent is already the part, but that is not enough: the sketch must also be in the
  // auxiliary group.
  EXPECT_EQ(CdTargIsActAuxFtr(), 0);
  const int first = AddObj();
  AddTo(f.part, &JsCdPart::idxAuxFtrs, first);
  // Added behind another member, so the search has to go past the head of the group.
  AddTo(f.part, &JsCdPart::idxAuxFtrs, sketch);
  EXPECT_EQ(CdTargIsActAuxFtr(), 1);
  // The answer must not depend on which bin is active, and slot 0 must still be the active one
  // after the call.
  ASSERT_EQ(OmBinSetActive(0), 0);
  EXPECT_EQ(CdTargIsActAuxFtr(), 1);
  EXPECT_EQ(doc->activeSlot, 0);
  // The handle still names the sketch in the group; the target's class alone turns the answer to
  // 0.
  targ.cls = kCdClsPart;
  EXPECT_EQ(CdTargIsActAuxFtr(), 0);
  // The target is a local variable, so the global must not keep pointing at it after the test
  // returns.
  JgTargObj = nullptr;
}

}  // namespace
