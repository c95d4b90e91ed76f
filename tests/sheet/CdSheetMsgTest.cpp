// The sheet's message handlers: the display, pick and net passes over its
// groups in their orders, label search, times, limits, the wire attribute,
// the flag byte, the path walk, the net's dissolution and the dump.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DumpText.h"
#include "SheetTravFixture.h"
#include "access/CdAccessState.h"
#include "access/JsObjGenAt.h"
#include "disp/DispPubVars.h"
#include "display/CdSetWireAt.h"
#include "drawview/CdView3Glob.h"
#include "feature/CdObjGeneric.h"
#include "core/JkMsg.h"
#include "part/CdPartMsg.h"
#include "pick/CdPickRec.h"
#include "view/CdViewState.h"

namespace sheet_test {
namespace {

constexpr int kRecClass = 508;  // the members the passes are recorded by

std::vector<int>& Seen() {
  static std::vector<int> seen;
  return seen;
}
// A recording member: its name, the word in its record.
int Record(JsObjHandle* h, JsObjMsg*) {
  Seen().push_back(*static_cast<const int32_t*>(h->obj->record));
  return 0;
}

int gWireCount = 0;
JsWireAt gWire{};
int KeepWire(const JsWireAt* at, int) {
  if (gWireCount++ == 0) gWire = *at;
  return 0;
}

class SheetMsg : public SheetTravTest {
 protected:
  void SetUp() override {
    SheetTravTest::SetUp();
    for (int m : {kOmMethodDisp, kOmMethodPick, kOmMethodFindName, kOmMethodNetMsg, kOmMethodLblMatch})
      OmMethodSet(kRecClass, m, Record);
    Seen().clear();
    savedWire = CdSetWireAt;
    CdSetWireAt = KeepWire;
    gWireCount = 0;
  }
  void TearDown() override {
    CdSetWireAt = savedWire;
    SheetTravTest::TearDown();
  }
  int Member(int32_t word) { return WordObj(kRecClass, word); }
  // Every index word of the sheet from 312 to 412 holds one member named by
  // its offset (the attribute objects stay), the net (316) among them.
  void Fill(int s) {
    for (int off = 312; off <= 412; off += 4) {
      if (off == 360 || off == 364 || (off >= 368 && off <= 380) || off == 392 || off == 400 || off == 408) continue;
      const int m = Member(off);
      *reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(Sheet(s)) + off) = m;
    }
    Sheet(s)->obj888 = Member(888);
  }
  int Send(int idx, JsObjMsg* m) { return OmDocObjMsgIdx(doc, Bin(), idx, m); }
  int (*savedWire)(const JsWireAt*, int) = nullptr;
};

TEST_F(SheetMsg, TheDisplayPassDrawsTheSheetsGroupsOrItsDrawing) {
  const int s = BareSheet();
  Fill(s);
  Sheet(s)->dwgFolder = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Seen(), (std::vector<int>{336, 312, 316, 328, 332, 320, 352, 348, 388, 324}));
  EXPECT_EQ(gWireCount >= 1, true);
  const JsWireAt own{253, 254, 255, 0};
  EXPECT_EQ(std::memcmp(&gWire, &own, sizeof own), 0);
  EXPECT_EQ(JgViewCurvPPath.count, 0);
  // With a drawing: the drawing, then the net and the echo.
  Seen().clear();
  Sheet(s)->activeDwg = MakeDrawing();
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Seen(), (std::vector<int>{316, 348}));
  // Nothing while a highlight level is set.
  Seen().clear();
  JgCdActHighLightLvl = 1;
  EXPECT_EQ(Send(s, &m), 0);
  JgCdActHighLightLvl = 0;
  EXPECT_TRUE(Seen().empty());
  EXPECT_EQ(JgViewCurvPPath.count, 0);
}

TEST_F(SheetMsg, ThePickPassesOfferTheGroupsInTheirOrders) {
  const int s = BareSheet();
  Fill(s);
  Sheet(s)->dwgFolder = -1;
  auto pick = std::make_unique<PickScope>();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodPick);
  m.arg1 = reinterpret_cast<uintptr_t>(&pick->rec);
  JgCdViewGlobFlag = 1;  // the caller's flag comes back
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Seen(), (std::vector<int>{312, 324, 328, 332, 316, 320, 352, 388, 336, 336}));
  EXPECT_EQ(JgCdViewGlobFlag, 1);
  EXPECT_EQ(pick->rec.path.count, 0);
  JgCdViewGlobFlag = 0;
  // The name check pass.
  Seen().clear();
  JsObjMsgInit(&m, kOmMethodFindName);
  m.arg1 = reinterpret_cast<uintptr_t>(&pick->rec);
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Seen(), (std::vector<int>{340, 312, 316, 324, 320, 332, 352, 388}));
  // With a drawing: the drawing's own pass, then the net; the layers and
  // the net, then the drawing, in the name check.
  Seen().clear();
  Sheet(s)->activeDwg = MakeDrawing();
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Seen(), (std::vector<int>{340, 316}));
  Seen().clear();
  JsObjMsgInit(&m, kOmMethodPick);
  m.arg1 = reinterpret_cast<uintptr_t>(&pick->rec);
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Seen(), std::vector<int>{316});
  // A sheet the filter leaves out.
  Seen().clear();
  pick->trav[kCdSheetClass] = 0;
  EXPECT_EQ(Send(s, &m), 0);
  EXPECT_TRUE(Seen().empty());
}

TEST_F(SheetMsg, TheNetPassFollowsTheSheetsWords) {
  const int s = BareSheet();
  Fill(s);
  Sheet(s)->dwgFolder = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodNetMsg);
  ASSERT_EQ(Send(s, &m), 0);
  // The attribute objects answer nothing of their own here; the members
  // are named by their words.
  const std::vector<int> without = {312, 316, 320, 324, 328, 332, 336, 340, 344,
                                    348, 352, 356, 384, 388, 396, 404, 888};
  EXPECT_EQ(Seen(), without);
  Seen().clear();
  Sheet(s)->activeDwg = Member(408);
  Sheet(s)->dwgFolder = Member(412);
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Seen(), (std::vector<int>{412, 316, 340, 344, 348, 356, 404, 888}));
}

TEST_F(SheetMsg, ALabelSearchOfDimensionsVisitsTheDimensionsOnly) {
  const int s = BareSheet();
  Fill(s);
  Sheet(s)->dwgFolder = -1;
  const int dims[] = {-77, 0};
  const int any[] = {5, 0};
  JsLblSearch search{dims, 0, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodLblMatch);
  m.arg1 = reinterpret_cast<uintptr_t>(&search);
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Seen(), std::vector<int>{320});
  EXPECT_EQ(search.depth, 0);
  Seen().clear();
  search.label = any;
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Seen(), (std::vector<int>{312, 320, 324, 328, 332}));
}

TEST_F(SheetMsg, TimesLimitsAndTheFlagByte) {
  const int s = MakeSheet();
  JsObjMsg m;
  int32_t answer = -1;
  auto ask = [&](int method, uintptr_t word1, uint8_t flag = 0) {
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    m.arg1 = word1;
    m.arg2 = reinterpret_cast<uintptr_t>(&answer);
    m.flag = flag;
    return Send(s, &m);
  };
  ASSERT_EQ(ask(51, 0), 0);
  EXPECT_EQ(answer, 0);  // a fresh sheet is not modified
  Sheet(s)->tCreate -= 1;
  Sheet(s)->tMod = Sheet(s)->tCreate;
  ASSERT_EQ(ask(52, 0), 0);  // modified now
  ASSERT_EQ(ask(51, 0), 0);
  EXPECT_EQ(answer, 1);
  ASSERT_EQ(ask(51, 1), 0);
  EXPECT_EQ(answer, 0);
  // The modification time asked: as it is, or raised to it.
  answer = Sheet(s)->tMod + 100;
  ASSERT_EQ(ask(52, 1, 1), 0);
  EXPECT_EQ(answer, Sheet(s)->tMod + 100);
  ASSERT_EQ(ask(52, 1, 0), 0);
  EXPECT_EQ(answer, Sheet(s)->tMod);
  ASSERT_EQ(ask(58, 1), 0);
  EXPECT_EQ(answer, Sheet(s)->tCreate);
  // The limits: with a drawing they are the drawing's; the sheet's box is
  // untouched.
  const double box[4] = {1, 2, 3, 4};
  const double before[4] = {Sheet(s)->lim[0], Sheet(s)->lim[1], Sheet(s)->lim[2], Sheet(s)->lim[3]};
  JsObjMsgInit(&m, kOmMethodLimits);
  m.arg1 = reinterpret_cast<uintptr_t>(box);
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(std::memcmp(Sheet(s)->lim, before, sizeof before), 0);
  EXPECT_EQ(std::memcmp(Drawing(Sheet(s)->activeDwg)->lim, box, sizeof box), 0);
  // Without a drawing: six doubles, the last two 0.
  const int bare = BareSheet();
  std::memcpy(Sheet(bare)->lim, box, sizeof box);
  double out[6] = {9, 9, 9, 9, 9, 9};
  JsObjMsgInit(&m, kOmMethodLimits);
  m.arg2 = reinterpret_cast<uintptr_t>(out);
  ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), bare, &m), 0);
  const double want[6] = {1, 2, 3, 4, 0, 0};
  EXPECT_EQ(std::memcmp(out, want, sizeof want), 0);
  // The flag byte: set when it differs, handed out.
  const uint8_t seven = 7;
  uint8_t got = 0;
  JsObjMsgInit(&m, 88);
  m.arg1 = reinterpret_cast<uintptr_t>(&seven);
  m.arg2 = reinterpret_cast<uintptr_t>(&got);
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Sheet(s)->flag, 7);
  EXPECT_EQ(got, 7);
}

TEST_F(SheetMsg, TheWireAttributeIsGivenOrTaken) {
  const int s = MakeSheet();
  JsObjGenAt at{};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodGenAt);
  m.arg1 = reinterpret_cast<uintptr_t>(&at);
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(at.validWire, 1);
  EXPECT_EQ(at.wire.color, 253);
  at.dir = kJsObjGenAtWrite;
  at.wire = JsWireAt{3, 1, 2, 0};
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Sheet(s)->wire[0], 3);
  EXPECT_EQ(Sheet(s)->wire[2], 2);
}

int gVisits = 0;
int Visit(JsCdPartPickTrav*, JsObjHandle*) {
  ++gVisits;
  return 0;
}

TEST_F(SheetMsg, ThePathWalkPushesTheSheetAndNeedsACallback) {
  const int s = BareSheet();
  auto walk = std::make_unique<JsCdPartPickTrav>();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVisit);
  m.arg1 = reinterpret_cast<uintptr_t>(walk.get());
  EXPECT_EQ(Send(s, &m), 1);  // no callback: the walk ends
  EXPECT_EQ(walk->path.count, 0);
  walk->pre = walk->post = Visit;
  gVisits = 0;
  EXPECT_EQ(Send(s, &m), 0);
  EXPECT_EQ(gVisits, 2);
  EXPECT_EQ(walk->path.count, 0);
}

TEST_F(SheetMsg, ClassNameDumpAndCopy) {
  const int s = MakeSheet("Dumped");
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), JkMsg(JkDbMsgID(), 265));
  const std::string dump = DumpOf(doc, s);
  EXPECT_NE(dump.find("Dumped"), std::string::npos);
  // The remap outside a copy leaves the words, the unset groups unset.
  JsObjMsgInit(&m, kOmMethodRemap);
  const int32_t v3at = Sheet(s)->v3at;
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Sheet(s)->eqnGrp, -1);
  EXPECT_EQ(Sheet(s)->tblGrp, -1);
  EXPECT_EQ(Sheet(s)->v3at, v3at);
}

TEST_F(SheetMsg, DissolvingTheNetWithoutOneDoesNothing) {
  const int s = MakeSheet();
  Sheet(s)->net = -1;
  const int t0 = Touches(s);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDelTemp);
  EXPECT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Touches(s), t0);
}

}  // namespace
}  // namespace sheet_test

namespace sheet_test {
namespace {

// A root rename: counted only, renamed, or left alone where the request's
// mode names another document.
TEST_F(SheetMsg, ARootRenameFollowsTheRequestsRules) {
  const int s = MakeSheet("Old");
  auto rr = std::make_unique<JsCdPartRename>();
  std::strcpy(rr->oldName, "Old");
  std::strcpy(rr->newName, "New");
  JsObjMsg m;
  JsObjMsgInit(&m, 16);
  m.arg1 = reinterpret_cast<uintptr_t>(rr.get());
  rr->countOnly = 1;
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(rr->hits, 1);
  EXPECT_STREQ(OmNameGet(&Sheet(s)->name), "Old");
  rr->countOnly = 0;
  rr->onlyInDoc = 1;
  std::strcpy(rr->docPath, "another");
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(rr->hits, 1);
  EXPECT_STREQ(OmNameGet(&Sheet(s)->name), "Old");
  rr->onlyInDoc = 0;
  rr->docPath[0] = 0;
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(rr->hits, 2);
  EXPECT_STREQ(OmNameGet(&Sheet(s)->name), "New");
}

// The index check puts an attribute index of the wrong class right.
TEST_F(SheetMsg, TheIndexCheckMendsAnAttributeIndex) {
  const int s = MakeSheet();
  Sheet(s)->v3at = Plain();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodIdxCheck);
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Sheet(s)->v3at, -1);
}

}  // namespace
}  // namespace sheet_test

namespace sheet_test {
namespace {

// Message 96 with its first word 1: the views and the dimensions of a sheet
// without drawings; the drawing folder of one with drawings.
TEST_F(SheetMsg, ViewsAndDimensionsTakeMessage96) {
  const int s = BareSheet();
  Fill(s);
  Sheet(s)->dwgFolder = -1;
  OmMethodSet(kRecClass, kOmMethodClearDisp, Record);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClearDisp);
  m.arg1 = 1;
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Seen(), (std::vector<int>{336, 320}));
  Seen().clear();
  m.arg1 = 0;
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_TRUE(Seen().empty());
}

}  // namespace
}  // namespace sheet_test

namespace sheet_test {
namespace {

// The net dissolved: the update message over it, the net object deleted
// and the word unset; an inactive net object is only forgotten.
TEST_F(SheetMsg, DissolvingTheNetDeletesItsObject) {
  const int s = MakeSheet();
  const int net = Plain();
  Sheet(s)->net = net;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDelTemp);
  ASSERT_EQ(Send(s, &m), 0);
  EXPECT_EQ(Sheet(s)->net, -1);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), net), -1);  // deleted
  // While an undo runs nothing is done.
  const int again = Plain();
  Sheet(s)->net = again;
  JgCdUndoIsActive = 1;
  EXPECT_EQ(Send(s, &m), 0);
  JgCdUndoIsActive = 0;
  EXPECT_EQ(Sheet(s)->net, again);
}

}  // namespace
}  // namespace sheet_test
