// The 3D sketch drawn and picked group by group, with the editor's switches
// put back; the icon slots emptied before an active sketch's constraints;
// the label match and variable 75.
#include <cstring>
#include <string>
#include <vector>

#include "access/CdObjVar.h"
#include "display/CdDispRndr.h"
#include "DbLogged.h"
#include "FtrClassScope.h"
#include "OmTestAdd.h"
#include "Sketch3Fixture.h"
#include "sketch/CdCns3Icon.h"
#include "sketch/CdProfMsg.h"
#include "RenderingScope.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "disp/DispGlobals.h"
#include "display/CdDispState.h"
#include "display/CdSetWireAt.h"
#include "gl/GlRec.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "sketch/CnsState.h"

namespace {

// What the members were sent: their indices and the construction switch.
std::vector<int> gSeen;
std::vector<int> gSkip;
std::vector<int> gOverrides;  // the wire overrides in force at each draw
int Record(JsObjHandle* h, JsObjMsg*) {
  gSeen.push_back(h->idx);
  gSkip.push_back(JgSkipConstructGeom);
  gOverrides.push_back(CdWireAtOverrideCount());
  return 0;
}
int HitAll(JsObjHandle* h, JsObjMsg*) {
  gSeen.push_back(h->idx);
  return 0;
}
int gPicked = -1;
int PickCb(JsObjHandle* h, void*) {
  gPicked = h->idx;
  return 0;
}
class Prof3Draw : public Sketch3Test {
 protected:
  void SetUp() override {
    Sketch3Test::SetUp();
    ASSERT_EQ(OmMethodSet(kCdClsLine3, kOmMethodDisp, Record), 0);
    ASSERT_EQ(OmMethodSet(kCdClsLine3, kOmMethodPick, HitAll), 0);
    ASSERT_EQ(OmMethodSet(kCdClsCns3, kOmMethodDisp, Record), 0);
    ASSERT_EQ(OmMethodSet(kCdClsCns3, kOmMethodPick, HitAll), 0);
    gSeen.clear();
    gSkip.clear();
    gOverrides.clear();
    gPicked = -1;
    JgCdProfCalls = JsCdProfCalls{};
    JgCdErefDisp = 0;
    JgCdProfDimDisp = 0;
    JgDispSketchGrey = 0;
    JgC2ColorCode = 0;
  }
  void TearDown() override {
    JgCdProfCalls = JsCdProfCalls{};
    Sketch3Test::TearDown();
  }
  // One member in each group of the sketch; the members in a fixed order.
  struct Members {
    int geom, ref, dtm, pnt, pln, dim, cns;
  };
  // A pick record admitting every class, with the test callback.
  JsPickRec& PickRec() {
    trav_.assign(400, 1);
    pickable_.assign(400, 0);
    tables_[1] = trav_.data();
    tables_[2] = pickable_.data();
    rec_ = JsPickRec{};
    rec_.classTables = tables_;
    rec_.test = PickCb;
    rec_.ftrDepth = -1;
    return rec_;
  }
  std::vector<uint8_t> trav_, pickable_;
  uint8_t* tables_[3] = {nullptr, nullptr, nullptr};
  JsPickRec rec_{};
  Members Fill() {
    Members m{};
    m.geom = Line3(0, 0, 0, 1, 0, 0, &JsCdProf3::geomGrp);
    m.ref = Line3(0, 0, 0, 0, 1, 0, &JsCdProf3::refGrp);
    m.dtm = Line3(0, 0, 0, 0, 0, 1, &JsCdProf3::dtmGrp);
    m.pnt = Line3(1, 1, 1, 2, 2, 2, &JsCdProf3::pntGrp);
    m.pln = Line3(3, 3, 3, 4, 4, 4, &JsCdProf3::plnGrp);
    m.dim = Line3(5, 5, 5, 6, 6, 6, &JsCdProf3::dimGrp);
    m.cns = Line3(7, 7, 7, 8, 8, 8, &JsCdProf3::cnsGrp);
    // The placeholder and the notes are empty objects; the placeholder is
    // drawn last, so a drawable object stands in for it here.
    S()->holder = Line3(9, 9, 9, 9, 9, 8, nullptr);
    return m;
  }
};

TEST_F(Prof3Draw, ANewSketchDrawsAndPicksWithItsEmptyObjects) {
  ASSERT_EQ(Send(sk, kOmMethodDisp), 0);
  S()->active = 1;
  const RenderingScope notRendering(false);
  ASSERT_EQ(Send(sk, kOmMethodDisp), 0);
  EXPECT_TRUE(gSeen.empty());
}

TEST_F(Prof3Draw, AnInactiveSketchDrawsItsGeometryReferencesAndPoints) {
  const Members m = Fill();
  ASSERT_EQ(Send(sk, kOmMethodDisp), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{m.geom, m.ref, m.pnt, S()->holder}));
  EXPECT_EQ(gSkip, (std::vector<int>{0, 1, 0, 0}));  // construction skipped for the references
  EXPECT_EQ(JgSkipConstructGeom, 0);
  // With the dimensions shown they come last, in any display mode.
  gSeen.clear();
  gSkip.clear();
  JgCdProfDimDisp = 1;
  S()->dispMode = 1;
  ASSERT_EQ(Send(sk, kOmMethodDisp), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{m.dim}));
  // Suppressed or display mode 2: nothing.
  gSeen.clear();
  S()->dispMode = 2;
  ASSERT_EQ(Send(sk, kOmMethodDisp), 0);
  S()->dispMode = 0;
  S()->suppressed = 1;
  ASSERT_EQ(Send(sk, kOmMethodDisp), 0);
  EXPECT_TRUE(gSeen.empty());
}

TEST_F(Prof3Draw, AnActiveSketchDrawsPlanesDatumsAndConstraintsWithFreshSlots) {
  const Members m = Fill();
  S()->active = 1;
  const RenderingScope notRendering(false);
  int slot = -1;
  ASSERT_EQ(CdCns3IconSlot(m.cns, m.geom, -1, &slot), 0);
  ASSERT_EQ(CdCns3IconSlot(99, m.geom, -1, &slot), 0);
  EXPECT_EQ(slot, 1);
  JgC2ColorCode = 3;
  ASSERT_EQ(Send(sk, kOmMethodDisp), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{m.pln, m.geom, m.ref, m.dtm, m.pnt, m.cns, S()->holder}));
  EXPECT_EQ(gSkip[2], 0);       // an active sketch's references keep construction geometry
  EXPECT_EQ(JgC2ColorCode, 3);  // put back
  ASSERT_EQ(CdCns3IconSlot(99, m.geom, -1, &slot), 0);
  EXPECT_EQ(slot, 0);  // the drawing emptied the slot tables
  // While rendering is active the drawing asks the host about the overlap
  // display; without a host it draws the same members and succeeds.
  const RenderingScope rendering(true);
  gSeen.clear();
  JkErrTestClear();
  EXPECT_EQ(Send(sk, kOmMethodDisp), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{m.pln, m.geom, m.ref, m.dtm, m.pnt, m.cns, S()->holder}));
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
}

TEST_F(Prof3Draw, AGreyedSketchDrawsUnderTheGreyOverride) {
  const Members m = Fill();
  JgDispSketchGrey = 1;
  GlRecClear();
  ASSERT_EQ(Send(sk, kOmMethodDisp), 0);
  // The geometry, references and points are drawn with the grey colour
  // pushed; the placeholder after its pop.
  EXPECT_EQ(gSeen, (std::vector<int>{m.geom, m.ref, m.pnt, S()->holder}));
  EXPECT_EQ(gOverrides, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(CdWireAtOverrideCount(), 0);
  ASSERT_EQ(GlRecCountOf("diOrWireAt"), 2);
  GlRecEntry push{}, pop{};
  ASSERT_EQ(GlRecGet(GlRecFind("diOrWireAt", 0), &push), 0);
  ASSERT_EQ(GlRecGet(GlRecFindLast("diOrWireAt"), &pop), 0);
  const DiColor& grey = JgColorEnv.color[7];
  EXPECT_EQ(std::vector<int>(push.ints, push.ints + push.nInts), (std::vector<int>{1, grey.r, grey.g, grey.b}));
  EXPECT_EQ(pop.nInts, 1);  // the pop: its kind alone
}

TEST_F(Prof3Draw, ThePickOffersTheTargetsGroupsFirst) {
  const Members m = Fill();
  JsPickRec& rec = PickRec();
  std::vector<uint8_t>& trav = trav_;
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodPick);
  msg.arg1 = reinterpret_cast<uintptr_t>(&rec);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, sk, &msg), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{m.ref, m.geom, m.pnt, m.dim}));  // not the target
  EXPECT_EQ(rec.path.count, 0);
  EXPECT_EQ(JgSkipConstructGeom, 0);
  // Not admitted by the traversal table: nothing offered.
  gSeen.clear();
  trav[kCdProf3Class] = 0;
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, sk, &msg), 0);
  EXPECT_TRUE(gSeen.empty());
}

TEST_F(Prof3Draw, ANestedLabelSearchMatchesTheSketchItself) {
  const int label[2] = {5, 0};
  JsLblSearch search{label, 0, 1};  // a nested visit
  ASSERT_EQ(Send(sk, kOmMethodLblMatch, &search), 0);
  EXPECT_EQ(search.depth, 1);
  const int dimTag[2] = {-77, 0};
  const Members m = Fill();
  ASSERT_EQ(OmMethodSet(kCdClsLine3, kOmMethodLblMatch, Record), 0);
  JsLblSearch dims{dimTag, 0, 1};
  ASSERT_EQ(Send(sk, kOmMethodLblMatch, &dims), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{m.dim}));  // only the dimensions
  EXPECT_EQ(dims.depth, 1);
  gSeen.clear();
  JsLblSearch outer{label, 0, 0};
  ASSERT_EQ(Send(sk, kOmMethodLblMatch, &outer), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{m.ref, m.dtm, m.pnt, m.geom, m.dim}));
  EXPECT_EQ(outer.depth, 0);
}

TEST_F(Prof3Draw, Variable75FollowsTheDrivingFeature) {
  FtrClassScope classes;
  const int ftr = TestFtr("F", "");
  JsObjHandle fh{ftr, nullptr, 0};
  const int32_t version = 100000;  // a feature of a late version
  ASSERT_EQ(CdObjVarSet(&fh, kCdFtrVarVersion, &version), 0);
  const struct {
    uint8_t var104;   // byte 267
    int feature;      // the owning feature
    const char* tpl;  // its template
    int32_t want;     // the answer (the preset 7 when nothing is written)
  } cases[] = {
      {1, -1, "", 1},        // byte 267 set
      {0, -1, "", 0},        // no feature
      {0, 1, "FtDraft", 0},  // a feature that drives no sketch
      {0, 1, "FtBoss", 7},   // its late version: nothing written
  };
  for (const auto& c : cases) {
    S()->var104 = c.var104;
    S()->ftr = c.feature > 0 ? ftr : -1;
    ASSERT_EQ(CdFtrTplSet(&fh, c.tpl), 0);
    int32_t code = -75;
    int32_t out = 7;
    ASSERT_EQ(Send(sk, kOmMethodVar, &code, &out), 0);
    EXPECT_EQ(out, c.want) << c.tpl;
  }
}

}  // namespace

namespace {

// Method 40: the sketch's own name is checked first (no hit here), then its
// groups are offered: references, datums, points, geometry, constraints and
// dimensions; the path is popped again.
TEST_F(Prof3Draw, ThePickByNameOffersEveryGroup) {
  ASSERT_EQ(OmMethodSet(kCdClsLine3, kOmMethodFindName, HitAll), 0);
  const Members m = Fill();
  JsPickRec& rec = PickRec();
  std::strcpy(rec.wantName, "another");
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodFindName);
  msg.arg1 = reinterpret_cast<uintptr_t>(&rec);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, sk, &msg), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{m.ref, m.dtm, m.pnt, m.geom, m.cns, m.dim}));
  EXPECT_EQ(gPicked, -1);
  EXPECT_EQ(rec.path.count, 0);
}

}  // namespace
