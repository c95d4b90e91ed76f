// The part's traversals: which groups each walks and in what order, the
// stopping rule, the switches and state filter around a walk, the
// recursive assembly walks and the operations built on the traversals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "PartStateFixture.h"
#include "access/CdAccessState.h"
#include "base/ApBase.h"
#include "om/OmArray.h"
#include "om/OmInh.h"
#include "om/OmName.h"
#include "part/CdEdge.h"
#include "part/CdFace.h"
#include "part/CdFaceFacet.h"
#include "part/CdPartAt.h"
#include "part/CdPartExtra.h"
#include "settings/DbTravSwitches.h"

namespace {

using namespace part_state_test;

constexpr int kVarPmiClass = 502;  // a PMI manager or view double

// One visit of the recording callback: the object, the switches and the
// state filter it saw.
struct Visit {
  int idx;
  int ftrMsgOff;
  int replayList;
  int filter;
};
std::vector<Visit> gVisits;
int gStopAt = 0;     // the visit (1-based) that answers gStopWith, 0 none
int gStopWith = 0;   // that answer

int Record(JsObjHandle* h, JsObjMsg* msg) {
  gVisits.push_back({h->idx, JgFtrMsgOff, JgTraversingReplayList, msg->end});
  return static_cast<int>(gVisits.size()) == gStopAt ? gStopWith : 0;
}

std::vector<int> Visited() {
  std::vector<int> out;
  for (const Visit& v : gVisits) out.push_back(v.idx);
  return out;
}

class PartTravTest : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    gVisits.clear();
    gStopAt = gStopWith = 0;
    JgFtrMsgOff = 0;
    JgTraversingReplayList = 0;
    CdPartRmTmpPrf();
  }
  void TearDown() override {
    CdPartRmTmpPrf();
    PartStateTest::TearDown();
  }
  static JsObjMsg Msg(int32_t filter = -1) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&Record);
    m.end = filter;
    return m;
  }
  // A handle that is no part gets the answer without a log entry.
  void ExpectSilent(int (*walk)(JsObjHandle*, JsObjMsg*), int answer) {
    JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
    JsObjMsg m = Msg();
    JkErrTestClear();
    EXPECT_EQ(walk(&face, &m), answer);
    EXPECT_EQ(JkErrTestCount(), 0);
  }
  // A member of class cls put into the field's group of owner.
  int Member(int owner, int32_t JsCdPart::*field, int cls = kCdClsFeature) {
    const int m = Plain(cls);
    AddTo(owner, field, m);
    return m;
  }
};

using Walk = int (*)(JsObjHandle*, JsObjMsg*);

// ---- groups and their order ---------------------------------------------------

TEST_F(PartTravTest, SingleGroupWalksVisitTheirGroup) {
  struct Case {
    const char* what;
    Walk walk;
    int32_t JsCdPart::*field;
    bool state;  // the group is the current state's
  };
  const Case cases[] = {
      {"CdPartTravAnno", CdPartTravAnno, &JsCdPart::idxAnno, false},
      {"CdPartTravExplicit", CdPartTravExplicit, &JsCdPart::idxExplicit, false},
      {"CdPartTravGeom", CdPartTravGeom, &JsCdPart::idxGeom, false},
      {"CdPartTravAsmFtr", CdPartTravAsmFtr, &JsCdPart::idxAsmFtrs, false},
      {"CdPartTravAuxFtr", CdPartTravAuxFtr, &JsCdPart::idxAuxFtrs, false},
      {"CdPartTravHistDim", CdPartTravHistDim, &JsCdPart::idxHistDims, true},
      {"CdPartTravHistFtr", CdPartTravHistFtr, &JsCdPart::idxHistFtrs, true},
      {"CdPartTravHistObj", CdPartTravHistObj, &JsCdPart::idxHistObjs, true},
      {"CdPartLiteGrpMsg", CdPartLiteGrpMsg, &JsCdPart::idxLights, false},
      {"CdPartTravLyr", CdPartTravLyr, &JsCdPart::idxLayers, false},
      {"CdPartTravRef", CdPartTravRef, &JsCdPart::idxRefs, false},
      {"CdPartTravKernelPmi", CdPartTravKernelPmi, &JsCdPart::idxKernelPmi, true},
      {"CdPartTravKernelVisu", CdPartTravKernelVisu, &JsCdPart::idxVisu, true},
      {"CdPartTravAssyOwnAt", CdPartTravAssyOwnAt, &JsCdPart::idxAssyOwnAt, true},
      {"CdPartTravEq", CdPartTravEq, &JsCdPart::idxEqns, false},
      {"CdPartTravHist", CdPartTravHist, &JsCdPart::idxHist, false},
      {"CdPartTravExplicitComp", CdPartTravExplicitComp, &JsCdPart::idxAssy, false},
  };
  for (const Case& c : cases) {
    const Full f = MakeFull();
    // The same field of the other record holds a decoy that must not be
    // walked.
    const int owner = c.state ? f.state0 : f.part;
    const int other = c.state ? f.part : f.state0;
    const int cls = c.walk == CdPartTravExplicitComp ? kCdClsComp : kCdClsFeature;
    const int a = Member(owner, c.field, cls), b = Member(owner, c.field, cls);
    Member(other, c.field, cls);
    gVisits.clear();
    JsObjHandle p{f.part, nullptr, 0};
    JsObjMsg m = Msg();
    EXPECT_EQ(c.walk(&p, &m), 0) << c.what;
    EXPECT_EQ(Visited(), (std::vector<int>{a, b})) << c.what;
    // The first non-zero answer stops the walk and is returned.
    gVisits.clear();
    gStopAt = 1;
    gStopWith = 4;
    EXPECT_EQ(c.walk(&p, &m), 4) << c.what;
    EXPECT_EQ(Visited(), std::vector<int>{a}) << c.what;
    gStopAt = gStopWith = 0;
    // A handle that is no part.
    JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
    EXPECT_EQ(c.walk(&face, &m), 1) << c.what;
  }
}

TEST_F(PartTravTest, MultiGroupWalksKeepTheirOrder) {
  const Full f = MakeFull();
  const int anno = Member(f.part, &JsCdPart::idxAnno);
  const int hist = Member(f.part, &JsCdPart::idxHist);
  const int geom = Member(f.part, &JsCdPart::idxGeom);
  const int aux = Member(f.part, &JsCdPart::idxAuxFtrs);
  const int expl = Member(f.part, &JsCdPart::idxExplicit);
  const int objs = Member(f.state0, &JsCdPart::idxHistObjs);
  const int dims = Member(f.state0, &JsCdPart::idxHistDims);
  const int holes = Member(f.state0, &JsCdPart::idxHoles);
  const int auxState = Member(f.state0, &JsCdPart::idxAuxFtrs);
  struct Case {
    const char* what;
    Walk walk;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"CdPartTravDim", CdPartTravDim, {anno, dims, objs, auxState, hist}},
      {"CdPartTravDtm", CdPartTravDtm, {hist, objs}},
      {"CdPartTravHoles", CdPartTravHoles, {holes, expl, geom}},
      {"CdPartTravProf", CdPartTravProf, {geom, hist, aux, objs}},
      {"CdPartTravAllGroups", CdPartTravAllGroups, {f.box.shell, hist, objs, dims}},
  };
  for (const Case& c : cases) {
    gVisits.clear();
    JsObjHandle p{f.part, nullptr, 0};
    JsObjMsg m = Msg();
    EXPECT_EQ(c.walk(&p, &m), 0) << c.what;
    EXPECT_EQ(Visited(), c.order) << c.what;
  }
}

TEST_F(PartTravTest, ChainPickAnswersOneForAnyStop) {
  const Full f = MakeFull();
  const int hist = Member(f.part, &JsCdPart::idxHist);
  const int objs = Member(f.state0, &JsCdPart::idxHistObjs);
  const int geom = Member(f.part, &JsCdPart::idxGeom);
  JsObjHandle p{f.part, nullptr, 0};
  JsObjMsg m = Msg();
  EXPECT_EQ(CdPartChnPick(&p, &m), 0);
  EXPECT_EQ(Visited(), (std::vector<int>{hist, objs, geom}));
  gVisits.clear();
  gStopAt = 2;
  gStopWith = -1;
  EXPECT_EQ(CdPartChnPick(&p, &m), 1);
  EXPECT_EQ(Visited(), (std::vector<int>{hist, objs}));
}

TEST_F(PartTravTest, PartAttributeItemGroups) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  JsObjMsg m = Msg();
  EXPECT_EQ(CdPartTravAt(&p, &m), 0);
  // An attribute object whose standard, user and further groups hold one
  // member each.
  const int s1 = Plain(kCdClsAtItem), u1 = Plain(kCdClsAtItem), x1 = Plain(kCdClsAtItem);
  JsCdPartAt at{};
  at.owner = f.part;
  at.stdItems = s1;
  at.userItems = u1;
  at.calcAttr = -1;
  at.further = x1;
  JsOmAddHead head = TestAddHead(&at, sizeof(at), OmClassWord(kCdClsPartAt, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  Rec(f.part)->idxAttrib = idx;
  EXPECT_EQ(CdPartTravAt(&p, &m), 0);
  EXPECT_EQ(Visited(), (std::vector<int>{s1, u1, x1}));
  // An attribute index that names another class.
  Rec(f.part)->idxAttrib = s1;
  EXPECT_EQ(CdPartTravAt(&p, &m), 1);
}

TEST_F(PartTravTest, FeatureSwitchIsOnForTheHistoryOnly) {
  const Full f = MakeFull();
  const int anno = Member(f.part, &JsCdPart::idxAnno);
  const int hist = Member(f.part, &JsCdPart::idxHist);
  JgFtrMsgOff = 7;
  JsObjHandle p{f.part, nullptr, 0};
  JsObjMsg m = Msg();
  EXPECT_EQ(CdPartTravDim(&p, &m), 0);
  ASSERT_EQ(gVisits.size(), 2u);
  EXPECT_EQ(gVisits[0].idx, anno);
  EXPECT_EQ(gVisits[0].ftrMsgOff, 7);
  EXPECT_EQ(gVisits[1].idx, hist);
  EXPECT_EQ(gVisits[1].ftrMsgOff, 1);
  EXPECT_EQ(JgFtrMsgOff, 7);
}

TEST_F(PartTravTest, StopAtTheThirdAnnotationLeavesTheSwitch) {
  const Full f = MakeFull();
  std::vector<int> anno;
  for (int k = 0; k < 4; ++k) anno.push_back(Member(f.part, &JsCdPart::idxAnno));
  Member(f.part, &JsCdPart::idxHist);
  gStopAt = 3;
  gStopWith = 5;
  JsObjHandle p{f.part, nullptr, 0};
  JsObjMsg m = Msg();
  EXPECT_EQ(CdPartTravDim(&p, &m), 5);
  EXPECT_EQ(Visited(), (std::vector<int>{anno[0], anno[1], anno[2]}));
  EXPECT_EQ(JgFtrMsgOff, 0);
}

TEST_F(PartTravTest, ReplayWalkSetsBothSwitches) {
  const Full f = MakeFull();
  const int r = Member(f.part, &JsCdPart::idxReplay);
  JsObjHandle p{f.part, nullptr, 0};
  JsObjMsg m = Msg();
  EXPECT_EQ(CdPartTravReplay(&p, &m), 0);
  ASSERT_EQ(gVisits.size(), 1u);
  EXPECT_EQ(gVisits[0].idx, r);
  EXPECT_EQ(gVisits[0].ftrMsgOff, 1);
  EXPECT_EQ(gVisits[0].replayList, 1);
  EXPECT_EQ(JgFtrMsgOff, 0);
  EXPECT_EQ(JgTraversingReplayList, 0);
  // The history walk marks it as no replay.
  Member(f.part, &JsCdPart::idxHist);
  JgTraversingReplayList = 1;
  gVisits.clear();
  EXPECT_EQ(CdPartTravHist(&p, &m), 0);
  ASSERT_EQ(gVisits.size(), 1u);
  EXPECT_EQ(gVisits[0].replayList, 0);
  EXPECT_EQ(JgTraversingReplayList, 1);
  // A handle that is no part gives 0, silently.
  ExpectSilent(CdPartTravReplay, 0);
}

// ---- boundary representation -------------------------------------------------

TEST_F(PartTravTest, WalksOfTheBoxBrep) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  JsObjMsg m = Msg();
  const struct {
    const char* what;
    Walk walk;
    std::vector<int> order;
  } cases[] = {
      {"CdPartTravFaces", CdPartTravFaces, f.box.faces},
      {"CdPartTravEdges", CdPartTravEdges, f.box.edges},
      {"CdPartTravShells", CdPartTravShells, {f.box.shell}},
  };
  for (const auto& c : cases) {
    gVisits.clear();
    EXPECT_EQ(c.walk(&p, &m), 0) << c.what;
    EXPECT_EQ(Visited(), c.order) << c.what;
  }
  EXPECT_EQ(f.box.faces.size(), 6u);
  EXPECT_EQ(f.box.edges.size(), 12u);
  EXPECT_EQ(f.box.vertices.size(), 8u);
  gVisits.clear();
  EXPECT_EQ(CdPartTravShapes(&p, &m), 0);
  EXPECT_EQ(gVisits.size(), 1u);
}

TEST_F(PartTravTest, NoBrepWalksNothing) {
  const int part = MakePart();
  JsObjHandle p{part, nullptr, 0};
  JsObjMsg m = Msg();
  for (Walk w : {CdPartTravEdges, CdPartTravShapes, CdPartTravShells}) EXPECT_EQ(w(&p, &m), 0);
  EXPECT_EQ(CdPartTravFaces(&p, &m), 1);
  EXPECT_EQ(gVisits.size(), 0u);
  // The shell walk's class check is silent.
  ExpectSilent(CdPartTravShells, 1);
}

// ---- components and the state filter -----------------------------------------

TEST_F(PartTravTest, ComponentWalkOfAnAssemblySkipsTheHistory) {
  const Full f = MakeFull();
  const int hist = Member(f.part, &JsCdPart::idxHist);
  const int objs = Member(f.state0, &JsCdPart::idxHistObjs);
  const int comp = Member(f.part, &JsCdPart::idxAssy, kCdClsComp);
  const int comp2 = Member(f.state0, &JsCdPart::idxAssy2, kCdClsComp);
  JsObjHandle p{f.part, nullptr, 0};
  const struct {
    uint8_t mode;
    std::vector<int> order;
  } cases[] = {{0, {hist, objs, comp, comp2}}, {1, {comp, comp2}}};
  for (const auto& c : cases) {
    Rec(f.part)->compGrpMode = c.mode;
    gVisits.clear();
    JsObjMsg m = Msg();
    EXPECT_EQ(CdPartTravComp(&p, &m), 0) << int(c.mode);
    EXPECT_EQ(Visited(), c.order) << int(c.mode);
  }
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  JsObjMsg m = Msg();
  EXPECT_EQ(CdPartTravComp(&face, &m), 0);
}

TEST_F(PartTravTest, StateFilterDuringTheComponentWalk) {
  const Full f = MakeFull();
  Member(f.part, &JsCdPart::idxAssy, kCdClsComp);
  struct Case {
    const char* what;
    int active;   // idxActiveState
    int handle;   // the part or state walked
    int filter;   // seen during the walk
  };
  const Case cases[] = {
      {"the default state shown", -1, f.part, -1},
      {"state 1 walked while active", f.state1, f.part, -1},
      {"state 1 walked while the default is shown", -1, f.state1, 1},
      {"the default state walked while state 1 is active", f.state1, f.state0, 0},
  };
  for (const Case& c : cases) {
    Rec(f.part)->idxActiveState = c.active;
    for (bool grpMsg : {false, true}) {
      gVisits.clear();
      JsObjHandle h{c.handle, nullptr, 0};
      JsObjMsg m = Msg(42);
      EXPECT_EQ(grpMsg ? CdPartFtrGrpMsg(&h, &m, 0, 0, 0, 0) : CdPartTravAssy(&h, &m), 0) << c.what;
      ASSERT_EQ(gVisits.size(), 1u) << c.what;
      EXPECT_EQ(gVisits[0].filter, c.filter) << c.what;
      EXPECT_EQ(m.end, 42) << c.what;
    }
  }
  // The filter is put back after a stop too.
  gVisits.clear();
  gStopAt = 1;
  gStopWith = 9;
  JsObjHandle p{f.state1, nullptr, 0};
  JsObjMsg m = Msg(42);
  EXPECT_EQ(CdPartTravAssy(&p, &m), 9);
  EXPECT_EQ(m.end, 42);
}

TEST_F(PartTravTest, FeatureGroupMessageTakesTheGroupsItIsAskedFor) {
  const Full f = MakeFull();
  const int objs = Member(f.state0, &JsCdPart::idxHistObjs);
  const int dims = Member(f.state0, &JsCdPart::idxHistDims);
  const int comp = Member(f.part, &JsCdPart::idxAssy, kCdClsComp);
  JsObjHandle p{f.part, nullptr, 0};
  struct Case {
    int faces, edges, objects, dims;
    std::vector<int> order;
  };
  std::vector<int> all = f.box.faces;
  all.insert(all.end(), f.box.edges.begin(), f.box.edges.end());
  all.insert(all.end(), {objs, dims, comp});
  const Case cases[] = {
      {0, 0, 0, 0, {comp}},
      {0, 0, 1, 0, {objs, comp}},
      {0, 0, 0, 1, {dims, comp}},
      {1, 1, 1, 1, all},
  };
  for (const Case& c : cases) {
    gVisits.clear();
    JsObjMsg m = Msg();
    EXPECT_EQ(CdPartFtrGrpMsg(&p, &m, c.faces, c.edges, c.objects, c.dims), 0);
    EXPECT_EQ(Visited(), c.order);
  }
}

// ---- the temporary profile, PMI and the part extra ----------------------------

TEST_F(PartTravTest, TemporaryProfileComesBeforeTheHistory) {
  const Full f = MakeFull();
  const int hist = Member(f.part, &JsCdPart::idxHist);
  const int prf = Plain(kCdClsSketch);
  EXPECT_EQ(CdPartAddTmpPrf(prf), prf);
  JsObjHandle p{f.part, nullptr, 0};
  JsObjMsg m = Msg();
  EXPECT_EQ(CdPartTravHist(&p, &m), 0);
  EXPECT_EQ(Visited(), (std::vector<int>{prf, hist}));
  gVisits.clear();
  gStopAt = 1;
  gStopWith = -1;
  EXPECT_EQ(CdPartTravHist(&p, &m), -1);
  EXPECT_EQ(Visited(), std::vector<int>{prf});
  // It is visited even before the class check of a handle that is no part.
  gVisits.clear();
  gStopAt = 0;
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartTravHist(&face, &m), 1);
  EXPECT_EQ(Visited(), std::vector<int>{prf});
  CdPartRmTmpPrf();
  gVisits.clear();
  EXPECT_EQ(CdPartTravHist(&p, &m), 0);
  EXPECT_EQ(Visited(), std::vector<int>{hist});
}

TEST_F(PartTravTest, PmiManagerAnswersForTheViews) {
  const Full f = MakeFull();
  const int view = Member(f.part, &JsCdPart::idxViews);
  JsObjHandle p{f.part, nullptr, 0};
  JsObjMsg m = Msg();
  EXPECT_EQ(CdPartTravViews(&p, &m), 0);
  EXPECT_EQ(Visited(), std::vector<int>{view});
  static std::vector<std::pair<int, int>> asked;
  asked.clear();
  JgCdPartSvcCalls.pmiMgrTrav = [](int mgr, int kind, JsObjMsg*) {
    asked.emplace_back(mgr, kind);
    return 0;
  };
  const int mgr = Plain(kVarPmiClass);
  Rec(f.part)->idxPmiMgr = mgr;
  gVisits.clear();
  EXPECT_EQ(CdPartTravViews(&p, &m), 0);
  EXPECT_EQ(gVisits.size(), 0u);
  EXPECT_EQ(CdPartTravPMIEnt(&p, &m), 0);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{mgr, kCdPmiKindViews}, {mgr, kCdPmiKindEntities}}));
  // Without a manager the entity and tool walks have nothing to do.
  Rec(f.part)->idxPmiMgr = -1;
  EXPECT_EQ(CdPartTravPMIEnt(&p, &m), 0);
  EXPECT_EQ(CdPartTravToolsDims(&p, &m), 0);
  // With one and no service: 1, logged.
  Rec(f.part)->idxPmiMgr = mgr;
  JkErrTestClear();
  EXPECT_EQ(CdPartTravToolsDims(&p, &m), 1);
  EXPECT_EQ(CdPartTravDim(&p, &m), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 2);
}

TEST_F(PartTravTest, PartExtraAndTheLoadThatIsNotTested) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  JsObjMsg m = Msg();
  EXPECT_EQ(CdPartTravExtraEnt(&p, &m), 0);
  // An index of another class: 1, the class error logged.
  Rec(f.part)->idxExtra = Plain(kCdClsFace);
  JkErrTestClear();
  EXPECT_EQ(CdPartTravExtraEnt(&p, &m), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
  // A part extra: its groups' members are visited.
  CdPartExtraClassSetup();
  JsObjHandle extra{-1, nullptr, 0};
  ASSERT_EQ(CdPartExtraCreate(&extra), 0);
  const int measure = Plain(kCdClsMeasure);
  JsObjHandle mh{measure, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&extra), 0);
  ASSERT_EQ(OmDocGrpAddTo(JgOm, JgOm->activeBin, &extra, &mh, &static_cast<JsCdPartExtra*>(extra.obj->record)->measures), 0);
  Rec(f.part)->idxExtra = extra.idx;
  static std::vector<int> asked;
  asked.clear();
  JgCdPartSvcCalls.pmiMgrTrav = [](int mgr, int kind, JsObjMsg*) {
    asked.push_back(mgr * 100 + kind);
    return 0;
  };
  JgCdPartSvcCalls.pmiTravToolDims = [](int mgr, JsObjMsg*) {
    asked.push_back(-mgr);
    return 0;
  };
  const int mgr = Plain(kVarPmiClass);
  Rec(f.part)->idxPmiMgr = mgr;
  // A part whose state cannot be loaded still walks these.
  const int aux = Member(f.part, &JsCdPart::idxAuxFtrs);
  Rec(f.part)->idxActiveState = 99999;
  gVisits.clear();
  EXPECT_EQ(CdPartTravAuxFtr(&p, &m), 0);
  EXPECT_EQ(Visited(), std::vector<int>{aux});
  gVisits.clear();
  EXPECT_EQ(CdPartTravExtraEnt(&p, &m), 0);
  EXPECT_EQ(Visited(), std::vector<int>{measure});
  EXPECT_EQ(CdPartTravPMIEnt(&p, &m), 0);
  EXPECT_EQ(CdPartTravToolsDims(&p, &m), 0);
  EXPECT_EQ(asked, (std::vector<int>{mgr * 100 + kCdPmiKindEntities, -mgr}));
  // The others refuse.
  EXPECT_EQ(CdPartTravAnno(&p, &m), 1);
  EXPECT_EQ(CdPartTravViews(&p, &m), 1);
}

TEST_F(PartTravTest, AllEquationsWalkEquationsThenSketches) {
  const Full f = MakeFull();
  const int eq = Member(f.part, &JsCdPart::idxEqns, kCdClsEquation);
  const int sketch = Member(f.part, &JsCdPart::idxHist, kCdClsSketch);
  const int rsketch = Member(f.part, &JsCdPart::idxReplay, kCdClsSketch);
  Member(f.part, &JsCdPart::idxHist, kCdClsFeature);
  static std::vector<int> sketches;
  sketches.clear();
  OmMethodSet(kCdClsEquation, kOmMethodVar, Record);
  const JsDbTargCalls saved = JgDbTargCalls;
  JgDbTargCalls.trav[kDbTargSketch][kDbTravEq] = [](JsObjHandle* h, JsObjMsg*) {
    sketches.push_back(h->idx);
    return 0;
  };
  JsObjHandle p{f.part, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVar);
  int32_t code = 0;
  m.arg1 = reinterpret_cast<uintptr_t>(&code);
  EXPECT_EQ(CdPartTravAllEq(&p, &m), 0);
  EXPECT_EQ(Visited(), std::vector<int>{eq});
  EXPECT_EQ(sketches, (std::vector<int>{sketch, rsketch}));
  // An equation set without its traversal: 1, logged.
  Member(f.part, &JsCdPart::idxEqns, kCdClsEqns);
  JkErrTestClear();
  EXPECT_EQ(CdPartTravAllEq(&p, &m), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JgDbTargCalls = saved;
}

// ---- recursive assembly walks ---------------------------------------------------

// The component double's part: word 0 of its record.
int CompPart(JsObjHandle* comp, JsObjHandle* part) {
  if (OmUpdHandle(comp) != 0) return 1;
  *part = JsObjHandle{static_cast<const int32_t*>(comp->obj->record)[0], nullptr, 0};
  return 0;
}

struct Seen {
  std::vector<int> objects;
  std::vector<std::vector<int>> paths;
};
int Visitor(JsObjHandle* h, JsCdPartTravCtx* ctx) {
  auto* s = static_cast<Seen*>(ctx->user);
  s->objects.push_back(h->idx);
  s->paths.emplace_back(ctx->path->entries, ctx->path->entries + ctx->path->count);
  return 7;  // ignored: the walk visits the whole tree
}

class PartTravAllTest : public PartTravTest {
 protected:
  void SetUp() override {
    PartTravTest::SetUp();
    saved = JgDbShellScanCalls;
    JgDbShellScanCalls.compInqPart2 = CompPart;
  }
  void TearDown() override {
    JgDbShellScanCalls = saved;
    PartTravTest::TearDown();
  }
  // A component of owner referencing part.
  int Comp(int owner, int part) {
    const int c = Plain(kCdClsComp, {part, 0, 0, 0});
    AddTo(owner, &JsCdPart::idxAssy, c);
    return c;
  }
  JsDbShellScanCalls saved{};
};

TEST_F(PartTravAllTest, BlocksOfTheWholeTreeWithTheirPaths) {
  const int top = MakePart(), sub = MakePart();
  const int b1 = Member(top, &JsCdPart::idxGeom, kCdClsBlock);
  Member(top, &JsCdPart::idxGeom, kCdClsFeature);
  const int c = Comp(top, sub);
  const int b2 = Member(sub, &JsCdPart::idxGeom, kCdClsBlock);
  // A component back to the top part is a cycle and is skipped.
  Comp(sub, top);
  Seen seen;
  JsCdPartTravCtx ctx{&seen, Visitor, nullptr};
  EXPECT_EQ(CdPartTravAllBlock(top, &ctx), 0);
  EXPECT_EQ(seen.objects, (std::vector<int>{b1, b2}));
  EXPECT_EQ(seen.paths, (std::vector<std::vector<int>>{{b1}, {c, b2}}));
  EXPECT_EQ(ctx.path, nullptr);
}

TEST_F(PartTravAllTest, ExtrasOfTheWholeTree) {
  const int top = MakePart(), sub = MakePart(), plain = MakePart();
  const int x1 = Plain(kCdClsPartExtra), x2 = Plain(kCdClsPartExtra);
  Rec(top)->idxExtra = x1;
  Rec(sub)->idxExtra = x2;
  const int c1 = Comp(top, sub);
  Comp(top, plain);
  Seen seen;
  JsCdPartTravCtx ctx{&seen, Visitor, nullptr};
  EXPECT_EQ(CdPartTravAllDispPart(top, &ctx), 0);
  EXPECT_EQ(seen.objects, (std::vector<int>{x1, x2}));
  EXPECT_EQ(seen.paths, (std::vector<std::vector<int>>{{x1}, {c1, x2}}));
}

TEST_F(PartTravAllTest, APathBeyondTwoHundredEntriesIsRefused) {
  struct Case {
    int depth;    // components in the chain
    int result;   // the walk's answer
    size_t seen;  // blocks visited
  };
  const Case cases[] = {{199, 0, 1}, {200, 1, 0}};
  for (const Case& c : cases) {
    std::vector<int> parts{MakePart()};
    for (int k = 0; k < c.depth; ++k) {
      parts.push_back(MakePart());
      Comp(parts[parts.size() - 2], parts.back());
    }
    Member(parts.back(), &JsCdPart::idxGeom, kCdClsBlock);
    Seen seen;
    JsCdPartTravCtx ctx{&seen, Visitor, nullptr};
    JkErrTestClear();
    EXPECT_EQ(CdPartTravAllBlock(parts[0], &ctx), c.result) << c.depth;
    ASSERT_EQ(seen.objects.size(), c.seen) << c.depth;
    if (c.seen) {
      EXPECT_EQ(seen.paths[0].size(), 200u) << c.depth;
    }
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), c.result) << c.depth;
  }
}

// ---- operations built on the traversals ------------------------------------------

TEST_F(PartTravTest, ViewByNameAndTheNameBound) {
  OmMethodSet(kVarPmiClass, kOmMethodName, [](JsObjHandle* h, JsObjMsg* msg) {
    if (auto* out = reinterpret_cast<JsOmName*>(msg->arg2)) OmNameSet(out, static_cast<const char*>(h->obj->record));
    return 0;
  });
  const Full f = MakeFull();
  auto named = [&](const std::string& name) {
    std::vector<int32_t> w(80, 0);
    std::memcpy(w.data(), name.c_str(), name.size() + 1);
    const int v = Plain(kVarPmiClass, w);
    AddTo(f.part, &JsCdPart::idxViews, v);
    return v;
  };
  named("Front");
  const int top = named("Top");
  JsObjHandle p{f.part, nullptr, 0};
  JsObjHandle out{5, nullptr, 0};
  EXPECT_EQ(CdPartGetView(&p, "Top", &out), 0);
  EXPECT_EQ(out.idx, top);
  EXPECT_EQ(CdPartGetView(&p, "Side", &out), 0);
  EXPECT_EQ(out.idx, -1);
  const std::string fits(255, 'v'), tooLong(256, 'v');
  const int longView = named(fits);
  EXPECT_EQ(CdPartGetView(&p, fits.c_str(), &out), 0);
  EXPECT_EQ(out.idx, longView);
  JkErrTestClear();
  EXPECT_EQ(CdPartGetView(&p, tooLong.c_str(), &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartGetView(&face, "Top", &out), 1);
}

TEST_F(PartTravTest, HoleOrThreadStopsAtTheFirstWalkThatFinds) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  EXPECT_EQ(CdPartHasHoleOrThread(&p), 0);
  Member(f.state0, &JsCdPart::idxHoles, kCdClsHole);
  EXPECT_EQ(CdPartHasHoleOrThread(&p), 1);
  // A threaded face of the brep is found by the face walk.
  const Full g = MakeFull();
  JsObjHandle face{g.box.faces[3], nullptr, 0};
  JsObjHandle thread{Plain(kCdClsThread), nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&face), 0);
  ASSERT_EQ(OmDocObjInherit(doc, bin, &face, &thread), 0);
  JsObjHandle q{g.part, nullptr, 0};
  EXPECT_EQ(CdPartHasHoleOrThread(&q), 1);
  JsObjHandle other{Plain(kCdClsFace), nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdPartHasHoleOrThread(&other), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(PartTravTest, ExplicitFeaturesAndDimensionLookUp) {
  const Full f = MakeFull();
  const int f1 = Member(f.part, &JsCdPart::idxHist);
  const int f2 = Member(f.part, &JsCdPart::idxHist);
  static int wanted = -1;
  wanted = f2;
  JgCdPartSvcCalls.ftrIsExplicit = [](JsObjHandle* h) { return h->idx == wanted ? 1 : 0; };
  JsObjHandle p{f.part, nullptr, 0};
  JsOmList list{};
  EXPECT_EQ(CdPartExplicitFeatures(&p, &list), 0);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.array[0], f2);
  JkMemFree(reinterpret_cast<void**>(&list.array));
  // The dimension whose id is 4 and key 9 answers second value 44.
  JgCdPartSvcCalls.dimMatch = [](JsObjHandle* h, int id, int key, int* second) {
    if (h->idx != wanted || id != 4 || key != 9) return 0;
    *second = 44;
    return 1;
  };
  int second = 0;
  EXPECT_EQ(CdPartFtrDimGet(&p, 4, 9, &second), f2);
  EXPECT_EQ(second, 44);
  second = 0;
  EXPECT_EQ(CdPartFtrDimGet(&p, 4, 8, &second), -1);
  EXPECT_EQ(second, 0);
  (void)f1;
}

TEST_F(PartTravTest, AssemblyObjectsUpdateThroughTheComponentWalk) {
  const Full f = MakeFull();
  Rec(f.part)->compGrpMode = 1;
  const int comp = Member(f.part, &JsCdPart::idxAssy, kCdClsComp);
  const int aln = Member(f.part, &JsCdPart::idxAssy, kCdClsAlign);
  Member(f.part, &JsCdPart::idxAssy, kCdClsFeature);
  static std::vector<int> comps, alns;
  comps.clear();
  alns.clear();
  JgCdPartSvcCalls.compSuppUpd = [](JsObjHandle* h) {
    comps.push_back(h->idx);
    return 0;
  };
  JgCdPartSvcCalls.alnValUpd = [](JsObjHandle* h) {
    alns.push_back(h->idx);
    return 0;
  };
  JsObjHandle p{f.part, nullptr, 0};
  EXPECT_EQ(CdPartAsmObjSuppUpd(&p), 0);
  EXPECT_EQ(comps, std::vector<int>{comp});
  EXPECT_EQ(alns, std::vector<int>{aln});
}

TEST_F(PartTravTest, EdgeToleranceResetOncePerPart) {
  const Full f = MakeFull();
  // The net of the part reaches the brep's edges through the brep's group
  // forwarding when the part forwards to its brep.
  OmMethodSet(kCdClsPart, kOmMethodNetMsg, [](JsObjHandle* h, JsObjMsg* msg) {
    const int brep = static_cast<const JsCdPart*>(h->obj->record)->idxBrep;
    return brep >= 1 ? OmNetMsgIdx(brep, msg) : 0;
  });
  JsCdEdge edgeRec{};
  edgeRec.tol = 0.25;
  edgeRec.cont = 2;
  const int edge = Plain(kCdClsEdge, std::vector<int32_t>(sizeof(JsCdEdge) / 4, 0));
  std::memcpy(Head(edge)->record, &edgeRec, sizeof(edgeRec));
  JsObjHandle b{Rec(f.state0)->idxBrep, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&b), 0);
  JsObjHandle e{edge, nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &b, &e, &static_cast<JsCdBrep*>(b.obj->record)->edgeGrp), 0);
  // The default state's record is walked through the part's own brep field.
  Rec(f.part)->idxBrep = Rec(f.state0)->idxBrep;
  JsObjHandle p{f.part, nullptr, 0};
  EXPECT_EQ(CdPartEdgeTolReset(&p), 0);
  const auto* er = static_cast<const JsCdEdge*>(Head(edge)->record);
  EXPECT_EQ(er->tol, -1.0);
  EXPECT_EQ(er->cont, -1);
  EXPECT_EQ(Rec(f.part)->byte1101, 2);
  EXPECT_EQ(JgIgnoreAssemblyOwnData, 0);
  // Once done it is not done again.
  static_cast<JsCdEdge*>(Head(edge)->record)->tol = 0.5;
  EXPECT_EQ(CdPartEdgeTolReset(&p), 0);
  EXPECT_EQ(static_cast<const JsCdEdge*>(Head(edge)->record)->tol, 0.5);
  CdPartClassSetup();
}

// The application base's busy query and progress report of the facet
// update.
int gBusy = 0;
std::vector<int> gReports;
int Busy() { return gBusy; }
void Report(int result, const char*) { gReports.push_back(result); }

// The per-vertex records the facet update asks for; gVtxStopWith non-zero:
// the next one is refused with it.
std::vector<int> gVtxMade;
int gVtxStopWith = 0;
int TriVtx2New(int* vtx) {
  if (gVtxStopWith) return gVtxStopWith;
  int32_t w[4] = {};
  JsOmAddHead head = TestAddHead(w, sizeof(w), OmClassWord(kCdClsTriVtx2, 0));
  const int st = OmDocObjAdd(JgOm, JgOm->activeBin, &head, vtx);
  gVtxMade.push_back(*vtx);
  return st;
}

class PartFctTest : public PartTravTest {
 protected:
  void SetUp() override {
    PartTravTest::SetUp();
    savedFacet_ = JgCdFacetCalls;
    JgCdFacetCalls = JsCdFacetCalls{};
    gVtxMade.clear();
    gVtxStopWith = 0;
  }
  void TearDown() override {
    JgCdFacetCalls = savedFacet_;
    PartTravTest::TearDown();
  }
  // A face record without vertex data or a triangle placeholder, joined to
  // the shell's faces.
  int RealFace(int shell) {
    JsCdFace f{};
    f.idx_geom = f.idx_facets = f.idx_vtx = f.idx_tri = -1;
    JsOmAddHead head = TestAddHead(&f, sizeof f, OmClassWord(kCdFaceClass, kCdFaceRevision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    JsObjHandle s{shell, nullptr, 0}, m{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&s), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &s, &m, &static_cast<part_state_test::Shell*>(s.obj->record)->faceGrp), 0);
    return idx;
  }
  const JsCdFace* FaceRec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<const JsCdFace*>(o->record) : nullptr;
  }
  JsCdFacetCalls savedFacet_{};
};

TEST_F(PartFctTest, FacetUpdateWalksTheFacesUnlessBusy) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  const int face = RealFace(f.box.shell);
  // Without the per-vertex record's maker the face's update fails and so
  // the walk.
  JkErrTestClear();
  EXPECT_EQ(CdPartFctUpdate(&p), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_NE(DbLoggedText(kDbErrNoService).find("CdTriVtx2Create"), std::string::npos);
  EXPECT_EQ(FaceRec(face)->idx_vtx, -1);
  JgCdFacetCalls.triVtx2New = TriVtx2New;
  auto* base = Halvern::Tarvo::Ap::Base::instance();
  ASSERT_EQ(base->setFunction(47, Busy), 0);
  ASSERT_EQ(base->setFunction(48, Report), 0);
  gReports.clear();
  gBusy = 1;
  EXPECT_EQ(CdPartFctUpdate(&p), 0);
  EXPECT_EQ(gVtxMade.size(), 0u);
  EXPECT_EQ(FaceRec(face)->idx_vtx, -1);
  EXPECT_EQ(gReports, std::vector<int>{});
  gBusy = 0;
  EXPECT_EQ(CdPartFctUpdate(&p), 0);
  // The box's stand-in faces hold no face record and are left; the real
  // face gets its per-vertex record and a triangle placeholder.
  ASSERT_EQ(gVtxMade.size(), 1u);
  EXPECT_EQ(FaceRec(face)->idx_vtx, gVtxMade[0]);
  const int tri = FaceRec(face)->idx_tri;
  ASSERT_GE(tri, 1);
  EXPECT_EQ(OmBinObjClassIdx(bin, tri), kOmClassNull);
  EXPECT_EQ(gReports, std::vector<int>{0});
  // Once on the strip model a face asks for nothing more.
  EXPECT_EQ(CdPartFctUpdate(&p), 0);
  EXPECT_EQ(gVtxMade.size(), 1u);
  EXPECT_EQ(FaceRec(face)->idx_tri, tri);
  // A face that stops the walk: its answer is reported and returned.
  const int second = RealFace(f.box.shell);
  gVtxStopWith = 3;
  EXPECT_EQ(CdPartFctUpdate(&p), 3);
  EXPECT_EQ(FaceRec(second)->idx_vtx, -1);
  EXPECT_EQ(gReports, (std::vector<int>{0, 0, 3}));
  base->setFunction(47, static_cast<ApBaseFunc>(nullptr));
  base->setFunction(48, static_cast<ApBaseFunc>(nullptr));
}

}  // namespace
