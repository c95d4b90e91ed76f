// Drawing and picking a dimension: through its datums, or a text type
// through its display object at the text location; what draws nothing; the
// name display that follows the switch; the pick's path and report.
#include <gtest/gtest.h>

#include <vector>

#include "DimFixture.h"
#include "access/CdTarg.h"
#include "annotobj/CdAnnotObjState.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimDispDat.h"
#include "annotobj/CdDimDraw.h"
#include "common/DbClasses.h"
#include "curve/CdCop2.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

constexpr int kHit = 99999;

// What a display object or a datum was asked, and the placement then.
struct Asked {
  std::vector<int> idx;
  JsMat3 mat{};
  int pathCount = -1;
  int pathTop = -1;
};
Asked gAsked;
int Record(JsObjHandle* h, JsObjMsg* msg) {
  gAsked.idx.push_back(h->idx);
  gAsked.mat = YeDispPubVars::get(nullptr)->curMat;
  if (msg->method == kOmMethodPick) {
    const auto* rec = reinterpret_cast<const JsPickRec*>(msg->arg1);
    gAsked.pathCount = rec->path.count;
    gAsked.pathTop = rec->path.count >= 1 ? rec->path.ent[rec->path.count - 1] : -1;
  }
  return 0;
}

class DimDraw : public OneDatDimTest {
 protected:
  void SetUp() override {
    OneDatDimTest::SetUp();
    CdCop2ClassSetup();
    DiTestReset();
    targ.cls = 200;  // a plan view
    targ.handle = {dim, nullptr, 0};
    JgTargObj = &targ;
    savedNames = JgShowDimNames;
    gAsked = Asked{};
  }
  void TearDown() override {
    JgShowDimNames = savedNames;
    JgTargObj = nullptr;
    DiTestReset();
    OneDatDimTest::TearDown();
  }
  void Tune(JsDimAttr* at) override { at->valueLabelOff = 1; }
  YeDispPubVars* Pv() { return YeDispPubVars::get(nullptr); }
  // The dimension made a text type whose display object is a drawn stream.
  void MakeText(int idx, double x, double y) {
    float v[] = {1, 2, 0, 0, 1, 1};
    int cop = -1;
    ASSERT_EQ(CdCop2Create(0, 6, v, &cop), 0);
    JsCdDim* r = Dim(idx);
    r->type = -6;
    r->disp = cop;
    r->datGrp = -1;
    r->nums[0] = x;
    r->nums[1] = y;
    r->nums[4] = 10;
    r->nums[5] = 20;
  }
  JsTargObj targ{};
  int savedNames = 0;
};

// A dimension draws through its datum; what draws nothing leaves the
// datum's placeholder.
TEST_F(DimDraw, ADimensionDrawsThroughItsDatums) {
  const struct {
    const char* name;
    int cls;
    uint8_t display;
    int drawKind, context;
    bool drawn;
  } kCases[] = {{"hidden", 200, 255, 0, 15, false},           {"not a plan view", 89, 0, 0, 15, false},
                {"no annotation pass", 200, 0, 5, 15, false}, {"sketch context", 200, 0, 0, 7, false},
                {"other context", 200, 0, 0, 3, false},       {"drawn", 200, 0, 0, 15, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    targ.cls = static_cast<uint16_t>(c.cls);
    Dim(dim)->wire.last = c.display;
    Pv()->drawKind = c.drawKind;
    Pv()->drawContext = c.context;
    GlRecClear();
    ASSERT_EQ(Send(dim, kOmMethodDisp, nullptr, nullptr), 0);
    EXPECT_EQ(OmBinObjClassIdx(Bin(), Dat(dat)->disp), c.drawn ? kCdCop2Class : kCdClsNullDisp);
    EXPECT_EQ(GlRecCountOf("diDrawCop2"), c.drawn ? 1 : 0);
  }
}

// Outside sheets the name display follows the switch.
TEST_F(DimDraw, TheNameDisplayFollowsTheSwitchOutsideSheets) {
  for (const auto& c : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}, std::pair{5, 3}}) {
    JgShowDimNames = c.first;
    ASSERT_EQ(Send(dim, kOmMethodDisp, nullptr, nullptr), 0);
    EXPECT_EQ(Dim(dim)->nameMode, c.second) << c.first;
  }
  // Font numbers left in the string: word 324 made positive.
  Dim(dim)->textStyle = -4;
  ASSERT_EQ(Send(dim, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(Dim(dim)->textStyle, 4);
}

// A text type draws its display object at its text location plus the
// offset; a second text at the same place is skipped by automatic hiding.
TEST_F(DimDraw, ATextTypeDrawsAtItsTextLocation) {
  MakeText(dim, 1, 2);
  OmMethodSet(kCdCop2Class, kOmMethodDisp, Record);
  const int saved = JgAutoHide;
  JgAutoHide = 0;
  ASSERT_EQ(Send(dim, kOmMethodDisp, nullptr, nullptr), 0);
  ASSERT_EQ(gAsked.idx, std::vector<int>{Dim(dim)->disp});
  EXPECT_EQ(gAsked.mat.m[0][3], 11.0);
  EXPECT_EQ(gAsked.mat.m[1][3], 22.0);
  // Automatic hiding: the second text near the first is not drawn.
  const int other = AddDim(NewDim(-6));
  MakeText(other, 1, 2);
  JgAutoHide = 1;
  CdDimTxtNearSet(1);
  gAsked = Asked{};
  ASSERT_EQ(Send(dim, kOmMethodDisp, nullptr, nullptr), 0);
  ASSERT_EQ(Send(other, kOmMethodDisp, nullptr, nullptr), 0);
  CdDimTxtNearSet(0);
  JgAutoHide = saved;
  EXPECT_EQ(gAsked.idx, std::vector<int>{Dim(dim)->disp});
}

int PickTest(JsObjHandle* h, void*) {
  gAsked.idx.push_back(h->idx);
  return OmBinObjClassIdx(JgOm->activeBin, h->idx) == kCdCop2Class ? kHit : 7;
}

// The pick: the datums of a dimension get it with the dimension on the
// path; a text type's hit is reported for the dimension or its feature.
TEST_F(DimDraw, APickGoesToTheDatumsOrTheTextsDisplayObject) {
  uint8_t pickable[256] = {};
  uint8_t* tables[3] = {nullptr, nullptr, pickable};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.ftrDepth = -1;
  rec.test = PickTest;
  auto pick = [&](int idx) {
    gAsked = Asked{};
    rec.path.count = 0;
    return Send(idx, kOmMethodPick, &rec, nullptr);
  };
  OmMethodSet(kCdClsDimDat, kOmMethodPick, Record);
  EXPECT_EQ(pick(dim), 0);  // class 77 not pickable
  EXPECT_TRUE(gAsked.idx.empty());
  pickable[kCdClsDim] = 1;
  EXPECT_EQ(pick(dim), 0);
  EXPECT_EQ(gAsked.idx, std::vector<int>{dat});
  EXPECT_EQ(gAsked.pathCount, 1);
  EXPECT_EQ(gAsked.pathTop, dim);
  EXPECT_EQ(rec.path.count, 0);
  // Blanked: only the external-reference byte unless blanked ones are
  // picked.
  const int savedBlanked = JgPickBlanked;
  JgPickBlanked = 0;
  Dim(dim)->wire.last = 0xFF;
  EXPECT_EQ(pick(dim), 0);
  EXPECT_TRUE(gAsked.idx.empty());
  Dim(dim)->wire.last = 0xFE;
  EXPECT_EQ(pick(dim), 0);
  EXPECT_EQ(gAsked.idx, std::vector<int>{dat});
  JgPickBlanked = savedBlanked;
  Dim(dim)->wire.last = 0;
  // A text type: its display object hit, the dimension reported, or its
  // feature with features pickable.
  MakeText(dim, 0, 0);
  Pv()->pickMode = 8;
  Pv()->curObject = 5;
  DiTestAnswers()->pickHitObject = 5;
  EXPECT_EQ(pick(dim), 7);
  EXPECT_EQ(gAsked.idx, (std::vector<int>{Dim(dim)->disp, dim}));
  Dim(dim)->ftr = dat;
  pickable[48] = 1;
  EXPECT_EQ(pick(dim), 7);
  EXPECT_EQ(gAsked.idx, (std::vector<int>{Dim(dim)->disp, dat}));
  Pv()->pickMode = 0;
}

}  // namespace
