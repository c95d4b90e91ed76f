// Group vertex buffers: which members join the set and which are drawn one
// by one, the build (and its failure, retried by the next draw), the draw
// in the highlight colour, and the erasures that keep the cache current.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "TestTarg.h"
#include "access/CdTarg.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "display/CdDispAttr.h"
#include "display/CdGroupVbo.h"
#include "gl/GlRec.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdEchoState.h"
#include "pick/CdPickState.h"
#include "view/CdViewState.h"

namespace {

constexpr int kLineCls = 56;    // joins the set everywhere
constexpr int kArcCls = 63;     // joins the set on a sheet only
constexpr int kOtherCls = 479;  // drawn one by one
constexpr int kSheetCls = 90;

std::vector<int> gAdded;  // members that answered message 118
std::vector<int> gDrawn;  // members drawn one by one (their display message)
int gFailAt = 0;          // the member whose message 118 fails
// Plays the part of a class's handler for message 118: arg1 points to the number of the set being
// filled, and one segment from (0,0,0) to (1,0,0) goes into it. The failure check comes first, so
// a member that fails is not recorded in gAdded.
int Add118(JsObjHandle* h, JsObjMsg* m) {
  if (h->idx == gFailAt) return 1;
  const int* set = reinterpret_cast<const int*>(m->arg1);
  gAdded.push_back(h->idx);
  const float p[6] = {0, 0, 0, 1, 0, 0};
  DiWireAttr at{};
  return diVBOSet_AddLine3(*set, &at, p, p + 3);
}
int DrawMsg(JsObjHandle* h, JsObjMsg*) {
  gDrawn.push_back(h->idx);
  return 0;
}

class GroupVbo : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    JkErrTestClear();
    for (int c : {kLineCls, kArcCls, kOtherCls}) {
      OmMethodSet(c, 118, Add118);
      OmMethodSet(c, 6, DrawMsg);
    }
    gAdded.clear();
    gDrawn.clear();
    gFailAt = 0;
    JgInstArraysEnable = 1;
    savedTarg = JgTargObj;
    // Buffers are looked up by document name together with the group index, so Buffer() needs the
    // name of this document's first bin.
    docName = OmNameGet(doc->bins[0]);
  }
  void TearDown() override {
    YsDi::Module::bufMan().clear();
    // Handlers are registered per class with no document named, so freeing the document is not
    // relied on to remove them.
    for (int c : {kLineCls, kArcCls, kOtherCls}) {
      OmMethodSet(c, 118, static_cast<JfOmMethodFn>(nullptr));
      OmMethodSet(c, 6, static_cast<JfOmMethodFn>(nullptr));
    }
    JgInstArraysEnable = 0;
    JgEchoIsActive = 0;
    // Sheet() points the global at a member of the fixture, which would dangle once the test
    // object is destroyed.
    JgTargObj = savedTarg;
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  int Obj(int cls) {
    int32_t rec = 0;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  // Members are added in the order given, and the tests expect buffers and drawing to follow that
  // order. An empty list gives a group without members, which serves as a nested group.
  int Group(const std::vector<int>& members) {
    int head = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, doc->activeBin, 0, 0, &head), 0);
    JsObjHandle hh{head, nullptr, 0};
    EXPECT_EQ(OmBinGrpCreate(doc->activeBin, &hh), 0);
    for (int m : members) EXPECT_EQ(OmGrpAdd(head, m), 0);
    return head;
  }
  // The result is null when the manager has no entry, and also when the entry is not a GroupVBO,
  // since dynamic_cast passes null through. The tests read null as "no buffer for this group".
  const YsDi::GroupVBO* Buffer(int group) {
    return dynamic_cast<const YsDi::GroupVBO*>(YsDi::Module::bufMan().find(docName, group, 0));
  }
  void Sheet() {
    sheet = TestTarg("sheet", 1, kSheetCls);
    JgTargObj = &sheet;
  }
  JsObjDoc* doc = nullptr;
  const char* docName = "";
  JsTargObj* savedTarg = nullptr;
  JsTargObj sheet{};
};

TEST_F(GroupVbo, MembersAreClassifiedByClassAndTarget) {
  struct Case {
    int cls;
    bool sheet;
    int answer;
  };
  // Answer 0 means the member joins the set, 1 that it does not. Class 58 shows the effect of the
  // target: 0 on a sheet, 1 elsewhere. Class 54 answers 1 in both cases here because its exception
  // also needs the view-curve path set further down.
  const Case cases[] = {
      {10, false, 1},  {15, false, 1}, {73, true, 1}, {56, false, 0}, {64, false, 0}, {75, false, 0},
      {457, false, 0}, {458, true, 0}, {58, true, 0}, {58, false, 1}, {63, true, 0},  {126, false, 1},
      {111, true, 0},  {54, false, 1}, {54, true, 1}, {43, false, 1}, {46, true, 1},
  };
  for (const Case& c : cases) {
    // The previous case may have left the sheet as target, so every case starts again from the
    // saved one.
    JgTargObj = savedTarg;
    if (c.sheet) Sheet();
    const int obj = Obj(c.cls);
    JsObjHandle h{obj, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(CdGroupVboClassify(&h), c.answer) << "class " << c.cls << (c.sheet ? " on a sheet" : "");
  }
  // A 2D NURBS curve on a sheet joins the set while the view-curve path
  // ends in a 3D view.
  Sheet();
  const JsPickPath savedPath = JgViewCurvPPath;
  JsObjHandle curve{Obj(54), nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&curve), 0);
  // With a count of 2, ent[1] is the end of the path. Class 87 there gives 0; putting class 479 in
  // the same place gives 1, so the last entry decides and not the first.
  JgViewCurvPPath.count = 2;
  JgViewCurvPPath.ent[0] = Obj(kOtherCls);
  JgViewCurvPPath.ent[1] = Obj(87);
  EXPECT_EQ(CdGroupVboClassify(&curve), 0);
  JgViewCurvPPath.ent[1] = Obj(kOtherCls);
  EXPECT_EQ(CdGroupVboClassify(&curve), 1);
  JgViewCurvPPath = savedPath;
  // No object has this index, and the answer is the same as for a null handle: not in the set.
  JsObjHandle none{9999, nullptr, 0};
  EXPECT_EQ(CdGroupVboClassify(&none), 1);
  EXPECT_EQ(CdGroupVboClassify(nullptr), 1);
}

TEST_F(GroupVbo, ABuildPutsTheSetMembersInTheSetAndDrawsTheRestOneByOne) {
  const int line = Obj(kLineCls);
  const int arc = Obj(kArcCls);
  const int other = Obj(kOtherCls);
  // The nested group should turn up in neither list, neither added to the set nor drawn singly.
  const int nested = Group({});
  const int g = Group({line, arc, other, nested});
  EXPECT_EQ(CdGrpInstDraw(g), 0);
  const YsDi::GroupVBO* b = Buffer(g);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->type(), YsDi::GroupVBO::kType);
  EXPECT_EQ(b->members(), std::vector<int32_t>{line});
  EXPECT_EQ(b->individual(), (std::vector<int32_t>{arc, other})) << "an arc joins the set on a sheet only";
  EXPECT_EQ(gAdded, std::vector<int>{line});
  EXPECT_EQ(gDrawn, (std::vector<int>{arc, other}));
  DiVboInfo set{};
  ASSERT_EQ(DiTestVboInfo("Set", "", b->set(), &set), 0);
  EXPECT_EQ(set.loaded, 1);
  EXPECT_EQ(set.drawn, 1);
  // The second draw uses the buffer: nothing is added again.
  EXPECT_EQ(CdGrpInstDraw(g), 0);
  EXPECT_EQ(gAdded, std::vector<int>{line});
  // The buffer spares the set members a second message 118, but the individual members still get
  // their display message on each draw.
  EXPECT_EQ(gDrawn, (std::vector<int>{arc, other, arc, other}));
}

TEST_F(GroupVbo, AGroupOfOnlyUnlistedClassesBuildsAnEmptySet) {
  const int g = Group({Obj(10), Group({}), Obj(73)});
  EXPECT_EQ(CdGrpInstDraw(g), 0);
  const YsDi::GroupVBO* b = Buffer(g);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->members().empty());
  // Answer 1 from the classification does not by itself put a member on this list: classes 10 and
  // 73 and the nested group are left out altogether.
  EXPECT_TRUE(b->individual().empty());
  EXPECT_TRUE(gDrawn.empty());
}

TEST_F(GroupVbo, AFailedBuildLeavesNoBufferAndTheNextDrawTriesAgain) {
  const int a = Obj(kLineCls);
  const int b = Obj(kLineCls);
  const int g = Group({a, b});
  // The second member fails, so the set already holds the line of the first when the build is
  // given up. That makes the set count below a check on a partly filled set.
  gFailAt = b;
  EXPECT_EQ(CdGrpInstDraw(g), 1);
  EXPECT_EQ(YsDi::Module::bufMan().count(), 0);
  EXPECT_EQ(DiTestVboCount("Set"), 0) << "the failed build's set is deleted";
  gFailAt = 0;
  // The failed attempt has already recorded a, which would otherwise appear twice in the list
  // checked below.
  gAdded.clear();
  EXPECT_EQ(CdGrpInstDraw(g), 0);
  EXPECT_EQ(gAdded, (std::vector<int>{a, b}));
  ASSERT_NE(Buffer(g), nullptr);
}

TEST_F(GroupVbo, NothingIsDrawnThroughBuffersWhileTheyAreOff) {
  const int g = Group({Obj(kLineCls)});
  JgInstArraysEnable = 0;
  EXPECT_EQ(CdGrpInstDraw(g), 1);
  JgInstArraysEnable = 1;
  // TearDown does not assign this switch, so the test turns it back on itself.
  JgVBODisp = 0;
  EXPECT_EQ(CdGrpInstDraw(g), 1);
  JgVBODisp = 1;
  EXPECT_EQ(YsDi::Module::bufMan().count(), 0);
  EXPECT_EQ(CdGrpInstDraw(0), 0);
}

TEST_F(GroupVbo, AHighlightedDrawLeavesTheActiveWireAttributeAsItWas) {
  const int g = Group({Obj(kLineCls)});
  const DiWireAttr saved = JgActiveWireAt;
  // Three different values let a swapped or unrestored colour channel show up.
  JgActiveWireAt.rgb[0] = 1;
  JgActiveWireAt.rgb[1] = 2;
  JgActiveWireAt.rgb[2] = 3;
  const int hilite = JgCdActHighLightLvl;
  JgCdActHighLightLvl = 1;
  EXPECT_EQ(CdGrpInstDraw(g), 0);
  JgCdActHighLightLvl = hilite;
  EXPECT_EQ(JgActiveWireAt.rgb[0], 1);
  EXPECT_EQ(JgActiveWireAt.rgb[1], 2);
  EXPECT_EQ(JgActiveWireAt.rgb[2], 3);
  EXPECT_EQ(GlRecCountOf("diOrWireAt"), 2) << "or-ed in for the set and removed";
  JgActiveWireAt = saved;
}

TEST_F(GroupVbo, AnUpdateErasesTheBuffersThatHoldTheObject) {
  const int shared = Obj(kLineCls);
  const int own = Obj(kLineCls);
  // An object is in one group ring at a time: the first buffer is built
  // before the object moves to the second group, so both list it.
  const int g1 = Group({shared});
  ASSERT_EQ(CdGrpInstDraw(g1), 0);
  const int g2 = Group({shared});
  const int g3 = Group({own});
  for (int g : {g2, g3}) ASSERT_EQ(CdGrpInstDraw(g), 0);
  ASSERT_EQ(Buffer(g1)->members(), std::vector<int32_t>{shared});
  ASSERT_EQ(Buffer(g2)->members(), std::vector<int32_t>{shared});
  // During an echo nothing changes.
  JgEchoIsActive = 1;
  EXPECT_EQ(CdGroupVboUpdate(shared), 0);
  EXPECT_EQ(YsDi::Module::bufMan().count(), 3);
  JgEchoIsActive = 0;
  // Building may also initialise the limits, so the checks compare against the count taken here.
  const int limits = GlRecCountOf("diDispLimitsInit");
  EXPECT_EQ(CdGroupVboUpdate(shared), 0);
  EXPECT_EQ(Buffer(g1), nullptr);
  EXPECT_EQ(Buffer(g2), nullptr);
  EXPECT_NE(Buffer(g3), nullptr);
  // Two buffers were erased by that one update, yet the limits are initialised once, not once per
  // buffer.
  EXPECT_EQ(GlRecCountOf("diDispLimitsInit"), limits + 1);
  // An object in no buffer: the limits are left alone.
  EXPECT_EQ(CdGroupVboUpdate(Obj(kLineCls)), 0);
  EXPECT_EQ(GlRecCountOf("diDispLimitsInit"), limits + 1);
  // A group: its own buffer.
  EXPECT_EQ(CdGroupVboUpdate(g3), 0);
  EXPECT_EQ(YsDi::Module::bufMan().count(), 0);
}

TEST_F(GroupVbo, DeletionsEraseOneGroupOrAll) {
  const int g1 = Group({Obj(kLineCls)});
  const int g2 = Group({Obj(kLineCls)});
  ASSERT_EQ(CdGrpInstDraw(g1), 0);
  ASSERT_EQ(CdGrpInstDraw(g2), 0);
  EXPECT_EQ(CdGroupVboDelete(g1), 0);
  EXPECT_EQ(Buffer(g1), nullptr);
  EXPECT_NE(Buffer(g2), nullptr);
  EXPECT_EQ(CdGroupVboDelete(g1), 0) << "nothing left to erase";
  EXPECT_EQ(CdGroupVboDeleteAll(), 0);
  EXPECT_EQ(YsDi::Module::bufMan().count(), 0);
  EXPECT_EQ(DiTestVboCount("Set"), 0) << "each set deleted with its buffer";
}

// A buffer made under a size limit more than 1.1 times the current one is
// dropped so that the next drawing rebuilds it.
TEST_F(GroupVbo, ABufferMadeUnderAFarLargerLimitIsDropped) {
  void* keep = JgDspPtrs[28];
  double limit = 100.0;
  JgDspPtrs[28] = &limit;
  const int g = Group({Obj(kLineCls)});
  ASSERT_EQ(CdGrpInstDraw(g), 0);
  ASSERT_NE(Buffer(g), nullptr);
  // This is about 90.919, and 1.1 times it is about 100.011, still above the 100 the buffer was
  // built under, so it stays.
  limit = 100.0 / 1.1 + 0.01;  // the buffer's limit just within 1.1 times
  EXPECT_EQ(CdGroupVboDropOversized(g), 0);
  EXPECT_NE(Buffer(g), nullptr);
  // Now 1.1 times the limit is 99, below 100, so the buffer goes.
  limit = 90.0;
  EXPECT_EQ(CdGroupVboDropOversized(g), 1);
  EXPECT_EQ(Buffer(g), nullptr);
  EXPECT_EQ(CdGroupVboDropOversized(g), 0) << "no buffer left";
  JgDspPtrs[28] = nullptr;
  EXPECT_EQ(CdGroupVboDropOversized(g), 0) << "no current limit";
  // The table entry pointed to a local variable, so it must be put back before the test returns.
  JgDspPtrs[28] = keep;
}

}  // namespace
