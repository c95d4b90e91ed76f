// The text display update: what a sheet, a sketch and another target lose
// of their display data, the dimensions and symbols the sheet's visit
// clears or keeps, and the target's failure.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DimTestInfo.h"
#include "DbLogged.h"
#include "ClassObjFixture.h"
#include "SheetObjs.h"
#include "OmTestAdd.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimClass.h"
#include "feature/CdDmat.h"
#include "om/OmDoc.h"
#include "om/OmMethods.h"
#include "access/CdTarg.h"
#include "annotobj/CdDimCreate.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "gl/GlRec.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSymbol.h"
#include "tablesym/CdTextUpdate.h"

namespace {

constexpr int kMsgZeroDisp = 101;
std::vector<int> gCleared;  // the objects message 101 reached, in order

int Cleared(JsObjHandle* h, JsObjMsg* m) {
  EXPECT_EQ(m->arg1, 0u);
  EXPECT_EQ(m->depth, 250);
  EXPECT_EQ(m->end, -1);
  gCleared.push_back(h->idx);
  return 0;
}
// Variable 183 of the stand-in symbols: the kind byte of the record.
int SymVar(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code != -kCdTextUpdSymKindVar) return 1;
  *reinterpret_cast<uint8_t*>(m->arg2) = static_cast<const JsCdSymbolRec*>(h->obj->record)->kind;
  return 0;
}

class TextUpdateTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdDatClassSetup();
    CdDmatClassSetup();
    CdDimClassSetup();
    std::strcpy(Bin()->name, "sheet1");
    doc->bins[kCdTargSlot] = Bin();  // the target's bin also for a target that is no sheet
    savedAt = JgCdDimAttr;
    JgCdDimAttr = JsDimAttr{};
    JgCdDimAttr.scale = 1.0;
    OmMethodSet(kCdClsText, kMsgZeroDisp, Cleared);
    OmMethodSet(kCdClsDim, kMsgZeroDisp, Cleared);
    OmMethodSet(kCdClsSymbol, kOmMethodVar, SymVar);
    gCleared.clear();
    GlRecClear();
  }
  void TearDown() override {
    JgTargObj = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    JgCdDimAttr = savedAt;
    OmClassesClear();
    ClassObjTest::TearDown();
  }
  int Target(uint16_t cls) {
    if (cls == kCdSheetClass) return TestSheetTarget(doc, &targ);
    const int32_t word = 0;
    const int idx = AddRaw(cls, &word, sizeof word);
    targ = JsTargObj{};
    targ.cls = cls;
    targ.handle = {idx, nullptr, 0};
    JgTargObj = &targ;
    return idx;
  }
  JsSheet* Sh(int s) { return static_cast<JsSheet*>(Head(s)->record); }
  int Group(const std::vector<int>& members) { return TestGroup(doc, members); }
  int Text() {
    const int32_t word = 0;
    return AddRaw(kCdClsText, &word, sizeof word);
  }
  // A dimension of type 3 with one member, its text list filled or not.
  int Dimension(bool withText) {
    JsDimInfo info{};
    JsPerDmAttr* m = TestDimOneMember(&info, 3);
    info.flags[1] = 1;
    std::strcpy(info.text, "10");
    if (withText) {
      EXPECT_EQ(dmVLAlloc(kDmVLByte, 3, &m->text), 0);
      std::memcpy(m->text.data, "t0", 2);
      m->text.count = 2;
    }
    int idx = -1;
    EXPECT_EQ(CdDimCreate(&info, 0, &idx), 0);
    dmFreeDimInfo(&info);
    return idx;
  }
  // A symbol record of the kind whose entities are the group's members.
  int Symbol(uint8_t kind, int group) {
    JsCdSymbolRec r{};
    r.kind = kind;
    r.blockObj = -1;
    r.members = group;
    JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(kCdClsSymbol, kCdSymbolRevision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }

  JsTargObj targ{};
  JsDimAttr savedAt{};
};

TEST_F(TextUpdateTest, ASheetClearsItsTextsTheDimensionsWithTextDataAndItsBlockSymbols) {
  const int s = Target(kCdSheetClass);
  const int t1 = Text(), t2 = Text();
  const int withText = Dimension(true), without = Dimension(false);
  const int part1 = Text(), part2 = Text(), other = Text();
  const int block = Symbol(0, Group({part1, part2}));
  const int surf = Symbol(1, Group({other}));
  Sh(s)->textGrp = Group({t1, t2});
  Sh(s)->dimGrp = Group({withText, without});
  Sh(s)->symGrp = Group({block, surf});
  ASSERT_EQ(CdTextUpdate(), 0);
  EXPECT_EQ(gCleared, (std::vector<int>{t1, t2, withText, part1, part2}));
  ASSERT_EQ(GlRecCountOf("diVBOClearFile"), 1);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOClearFile", 0), &e), 0);
  EXPECT_EQ(std::string(e.text), Bin()->name);
}

TEST_F(TextUpdateTest, AFormatRegenerationThatFailsLeavesTheRest) {
  const int s = Target(kCdSheetClass);
  const int t = Text();
  Sh(s)->textGrp = Group({t});
  ASSERT_EQ(CdTextUpdate(), 0);  // no root bin: the format's sketches cannot be listed
  EXPECT_EQ(gCleared, std::vector<int>{t});
  EXPECT_EQ(GlRecCountOf("diVBOClearFile"), 1);
}

TEST_F(TextUpdateTest, APartOnlyDropsTheBuffersNoTargetNothing) {
  Target(kCdClsPart);
  Text();
  ASSERT_EQ(CdTextUpdate(), 0);
  EXPECT_TRUE(gCleared.empty());
  EXPECT_EQ(GlRecCountOf("diVBOClearFile"), 1);
  GlRecClear();
  JgTargObj = nullptr;
  EXPECT_EQ(CdTextUpdate(), 1);
  EXPECT_EQ(GlRecCountOf("diVBOClearFile"), 0);
}

TEST_F(TextUpdateTest, TheVisitAnswersOfEachObject) {
  Target(kCdSheetClass);
  const int part = Text();
  const int block = Symbol(0, Group({part}));
  JsObjHandle h{block, nullptr, 0};
  EXPECT_EQ(CdTextUpdateVisit(&h, nullptr), 0);
  EXPECT_EQ(gCleared, std::vector<int>{part});
  // A symbol whose kind cannot be read: 1, nothing sent.
  OmMethodSet(kCdClsSymbol, kOmMethodVar, [](JsObjHandle*, JsObjMsg*) { return 1; });
  gCleared.clear();
  EXPECT_EQ(CdTextUpdateVisit(&h, nullptr), 1);
  EXPECT_TRUE(gCleared.empty());
  // A text, visited: nothing.
  JsObjHandle t{part, nullptr, 0};
  EXPECT_EQ(CdTextUpdateVisit(&t, nullptr), 0);
  EXPECT_TRUE(gCleared.empty());
}

}  // namespace
