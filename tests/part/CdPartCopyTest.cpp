// Copying a part into another bin: its own groups, or the geometry and
// groups of the state it shows; the origin tag; the object manager's words,
// switches and backup option put back; failures undone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PartStateFixture.h"
#include "access/CdObjHelp.h"
#include "core/JkTime.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmInh.h"
#include "om/OmUndo.h"
#include "part/CdPartCopy.h"

namespace {

using namespace part_state_test;

constexpr int kMarkA = 501;  // an object only the shown state's groups hold
constexpr int kMarkB = 502;  // an object only the part's own groups hold
constexpr int kNow = 1234567;

class PartCopyTest : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    std::strcpy(bin->name, "source.prt");
    ASSERT_EQ(OmBinSetTarget("target.prt", 2, 0), 0);
    target = doc->bins[2];
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(OmBinSetActive(0), 0);
    ASSERT_EQ(doc->activeBin, bin);
    JkTimeTestSet(kNow);
  }
  void TearDown() override {
    JkTimeTestSet(0);
    doc->bins[2] = nullptr;
    OmBinClose(&target);
    PartStateTest::TearDown();
  }
  // The objects of the target bin by class.
  int InTarget(int cls) {
    JsObjBin* keep = doc->activeBin;
    doc->activeBin = target;
    const int n = CountClass(cls);
    doc->activeBin = keep;
    return n;
  }
  JsCdPart* TargetRec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle_Bin(target, &h) == 0 ? static_cast<JsCdPart*>(h.obj->record) : nullptr;
  }
  int TargetClass(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return idx >= 1 ? OmBinObjClass(target, &h) : -1;
  }
  // The origin tag's text of a part in a bin, "" none.
  std::string Tag(JsObjBin* b, int part) {
    JsObjHandle p{part, nullptr, 0}, t{-1, nullptr, 0};
    char* text = nullptr;
    if (OmBinObjGetInhSub(b, &p, kOmClassString, kCdPartOriginTagKind, &t) != 0 || t.idx < 1 ||
        OmBinStringInqStringPtr(b, t.idx, &text) != 0 || !text)
      return "";
    return text;
  }
  // The manager's words and switches a copy must put back.
  struct Words {
    int32_t src, tgt, slot;
    JsObjBin* active;
    JsObjBin* bin1;
    JsObjBin* bin2;
    int uid, ftrUid, zero;
    signed char backup;
    bool operator==(const Words&) const = default;
  };
  Words Now() const {
    return Words{doc->srcBin,  doc->tgtBin,  doc->activeSlot,    doc->activeBin, doc->bins[1],
                 doc->bins[2], JgUidDisable, JgFtrUidMapDisable, JgOmIdxMapZero, JgOmAutoBackupOption};
  }
  JsObjBin* target = nullptr;
};

TEST_F(PartCopyTest, APartWithoutStatesCopiesItsOwnGroups) {
  const int part = MakePart();
  const BoxBrep box = MakeBoxBrep(part);
  Rec(part)->idxBrep = box.brep;
  Rec(part)->idxHistObjs = Plain(kMarkB);
  const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(Rec(part)),
                                    reinterpret_cast<const uint8_t*>(Rec(part)) + sizeof(JsCdPart));
  const Words words = Now();
  int out = -1;
  ASSERT_EQ(CdPartCopyTo(doc, bin, part, target, &out), 0);
  ASSERT_GE(out, 1);
  EXPECT_EQ(Now(), words);
  const JsCdPart* c = TargetRec(out);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(TargetClass(c->idxBrep), kCdClsBrep);
  EXPECT_EQ(TargetClass(c->idxHistObjs), kMarkB);
  EXPECT_EQ(c->timeCreated, kNow);
  EXPECT_EQ(Tag(target, out), "source.prt");
  EXPECT_EQ(InTarget(kCdClsShell), 1);
  EXPECT_EQ(InTarget(kCdClsEdge), static_cast<int>(box.edges.size()));
  EXPECT_EQ(std::memcmp(before.data(), Rec(part), sizeof(JsCdPart)), 0);
}

TEST_F(PartCopyTest, APartShowingAStateCopiesTheStatesGeometryAlone) {
  const Full f = MakeFull();
  Rec(f.part)->idxActiveState = f.state1;
  Rec(f.part)->idxHist = Plain(kMarkB);
  Rec(f.part)->idxReplay = Plain(kMarkB);
  Rec(f.state1)->idxHistObjs = Plain(kMarkA);
  Rec(f.state0)->idxHistObjs = Plain(kMarkB);
  const int brep1 = Rec(f.state1)->idxBrep;
  const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(Rec(f.part)),
                                    reinterpret_cast<const uint8_t*>(Rec(f.part)) + sizeof(JsCdPart));
  const Words words = Now();
  int out = -1;
  ASSERT_EQ(CdPartCopyTo(doc, bin, f.part, target, &out), 0);
  EXPECT_EQ(Now(), words);
  const JsCdPart* c = TargetRec(out);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(TargetClass(c->idxBrep), kCdClsBrep);
  EXPECT_EQ(TargetClass(c->idxHistObjs), kMarkA);
  EXPECT_EQ(InTarget(kMarkA), 1);
  EXPECT_EQ(InTarget(kMarkB), 0);
  // The state's brep was empty: the box's shell and edges stayed behind.
  EXPECT_EQ(InTarget(kCdClsShell), 0);
  EXPECT_EQ(InTarget(kCdClsEdge), 0);
  for (int32_t v : {c->idxHist, c->idxReplay, c->idxCfgs, c->idxDefaultState, c->idxActiveState, c->idxStates,
                    c->idxCfg, c->idxOwnerPart, c->idxEqns, c->idxAssyOwnAt})
    EXPECT_EQ(v, -1);
  EXPECT_EQ(InTarget(kCdClsCfg), 0);
  EXPECT_EQ(InTarget(kCdClsPart), 1);
  // The source has every field it had.
  EXPECT_EQ(std::memcmp(before.data(), Rec(f.part), sizeof(JsCdPart)), 0);
  EXPECT_EQ(Rec(f.state1)->idxBrep, brep1);
}

TEST_F(PartCopyTest, AnOriginTagTravelsWithTheCopy) {
  const int part = MakePart();
  int tag = -1;
  ASSERT_EQ(OmDocStringCreate(doc, bin, "first.prt", kCdPartOriginTagKind, &tag), 0);
  JsObjHandle p{part, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &p, &tag), 0);
  int out = -1;
  ASSERT_EQ(CdPartCopyTo(doc, bin, part, target, &out), 0);
  EXPECT_EQ(Tag(target, out), "first.prt");
  EXPECT_EQ(Tag(bin, part), "first.prt");
  // A tag of another text on the copy's source gives way to the bin's name.
  ASSERT_EQ(OmDocStringMod(doc, bin, tag, ""), 0);
  ASSERT_EQ(CdPartCopyTo(doc, bin, part, target, &out), 0);
  EXPECT_EQ(Tag(target, out), "source.prt");
}

TEST_F(PartCopyTest, BadInputCopiesNothing) {
  const int face = Plain(kCdClsFace);
  const int part = MakePart();
  const Words words = Now();
  int out = 5;
  EXPECT_EQ(CdPartCopyTo(doc, bin, face, target, &out), 1);
  EXPECT_EQ(out, -1);
  out = 5;
  EXPECT_EQ(CdPartCopyTo(doc, bin, 9999, target, &out), 1);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(CdPartCopyTo(nullptr, bin, part, target, &out), 1);
  EXPECT_EQ(CdPartCopyTo(doc, bin, part, nullptr, &out), 1);
  EXPECT_EQ(CdPartCopyTo(doc, bin, part, target, nullptr), 1);
  // A state whose owner is gone cannot be loaded.
  const int orphan = MakePart();
  Rec(orphan)->idxOwnerPart = 9999;
  EXPECT_EQ(CdPartCopyTo(doc, bin, orphan, target, &out), 1);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(InTarget(kCdClsPart), 0);
  EXPECT_EQ(Now(), words);
}

TEST_F(PartCopyTest, AllocationFailuresRestoreTheSourceAndTheManager) {
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  const Full f = MakeFull();
  Rec(f.part)->idxActiveState = f.state1;
  Rec(f.state1)->idxHistObjs = Plain(kMarkA);
  const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(Rec(f.part)),
                                    reinterpret_cast<const uint8_t*>(Rec(f.part)) + sizeof(JsCdPart));
  const Words words = Now();
  int n = 1;
  bool copiedUntagged = false;  // a failure after the objects were copied
  for (; n < 2000; ++n) {
    const int parts = InTarget(kCdClsPart);
    int out = 5;
    JkMemTestFailAt(n);
    const int st = CdPartCopyTo(doc, bin, f.part, target, &out);
    JkMemTestFailAt(0);
    EXPECT_EQ(Now(), words) << n;
    EXPECT_EQ(std::memcmp(before.data(), Rec(f.part), sizeof(JsCdPart)), 0) << n;
    if (st == 0) {
      EXPECT_EQ(Tag(target, out), "source.prt");
      break;
    }
    ASSERT_EQ(st, 1) << n;
    EXPECT_EQ(out, -1) << n;
    if (InTarget(kCdClsPart) > parts) copiedUntagged = true;
  }
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 2000);
  EXPECT_TRUE(copiedUntagged);
}

}  // namespace
