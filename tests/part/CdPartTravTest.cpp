// The part's traversals: which groups each walks and in what order, the
// stopping rule, and the switches and state filter around a walk.

#include "PartCreateFixture.h"
#include "PartTravFixture.h"
#include "SketchEqs.h"
#include "curvelist/CdPMIMgr.h"
#include "feature/CdEq.h"

namespace {

using namespace part_state_test;
using namespace part_trav_test;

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
    int active;  // idxActiveState
    int handle;  // the part or state walked
    int filter;  // seen during the walk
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
  part_test::RealPmi real;
  int mgr = -1;
  ASSERT_EQ(CdPMIMgrCreate(&mgr), 0);
  const std::vector<int> stdViews = part_test::PmiStdViews(mgr);
  ASSERT_EQ(stdViews.size(), static_cast<size_t>(kCdPMIMgrStdViews));
  const int more = Plain(kVarPmiClass);
  const int ent = Plain(kVarPmiClass);
  const int tool = Plain(kVarPmiClass);
  ASSERT_EQ(part_test::PmiAdd(mgr, &JsCdPMIMgr::moreViews, more), 0);
  ASSERT_EQ(part_test::PmiAdd(mgr, &JsCdPMIMgr::grp1, ent), 0);
  ASSERT_EQ(part_test::PmiAdd(mgr, &JsCdPMIMgr::toolDims, tool), 0);
  Rec(f.part)->idxPmiMgr = mgr;
  // The manager's further views instead of the part's group (its standard
  // views are not the part's); its entities; its tool dimensions.
  gVisits.clear();
  EXPECT_EQ(CdPartTravViews(&p, &m), 0);
  EXPECT_EQ(Visited(), std::vector<int>{more});
  gVisits.clear();
  EXPECT_EQ(CdPartTravPMIEnt(&p, &m), 0);
  EXPECT_EQ(Visited(), std::vector<int>{ent});
  gVisits.clear();
  EXPECT_EQ(CdPartTravToolsDims(&p, &m), 0);
  EXPECT_EQ(Visited(), std::vector<int>{tool});
  // The dimension walk reaches the sources of the entities: these have none
  // that can be read, so they are skipped.
  gVisits.clear();
  EXPECT_EQ(CdPartTravDim(&p, &m), 0);
  EXPECT_EQ(Visited(), std::vector<int>{});
  // Without a manager the entity and tool walks have nothing to do.
  Rec(f.part)->idxPmiMgr = -1;
  gVisits.clear();
  EXPECT_EQ(CdPartTravPMIEnt(&p, &m), 0);
  EXPECT_EQ(CdPartTravToolsDims(&p, &m), 0);
  EXPECT_EQ(gVisits.size(), 0u);
  // A manager index of another class: 1, the class error logged.
  Rec(f.part)->idxPmiMgr = Plain(kVarPmiClass);
  JkErrTestClear();
  EXPECT_EQ(CdPartTravToolsDims(&p, &m), 1);
  EXPECT_EQ(CdPartTravDim(&p, &m), 1);
  EXPECT_EQ(CdPartTravViews(&p, &m), 1);
  EXPECT_EQ(JkErrTestCount(), 3);
  EXPECT_EQ(gVisits.size(), 0u);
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
  ASSERT_EQ(
      OmDocGrpAddTo(JgOm, JgOm->activeBin, &extra, &mh, &static_cast<JsCdPartExtra*>(extra.obj->record)->measures), 0);
  Rec(f.part)->idxExtra = extra.idx;
  part_test::RealPmi real;
  int mgr = -1;
  ASSERT_EQ(CdPMIMgrCreate(&mgr), 0);
  const int ent = Plain(kVarPmiClass);
  const int tool = Plain(kVarPmiClass);
  ASSERT_EQ(part_test::PmiAdd(mgr, &JsCdPMIMgr::grp2, ent), 0);
  ASSERT_EQ(part_test::PmiAdd(mgr, &JsCdPMIMgr::toolDims, tool), 0);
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
  gVisits.clear();
  EXPECT_EQ(CdPartTravPMIEnt(&p, &m), 0);
  EXPECT_EQ(CdPartTravToolsDims(&p, &m), 0);
  EXPECT_EQ(Visited(), (std::vector<int>{ent, tool}));
  // The others refuse.
  EXPECT_EQ(CdPartTravAnno(&p, &m), 1);
  EXPECT_EQ(CdPartTravViews(&p, &m), 1);
}

TEST_F(PartTravTest, AllEquationsWalkEquationsThenSketches) {
  const Full f = MakeFull();
  CdEqnsClassSetup();
  const int eq = Member(f.part, &JsCdPart::idxEqns, kCdClsEquation);
  const int inSketch = Plain(kCdClsEquation);
  const int inReplay = Plain(kCdClsEquation);
  const int sketch = SketchOfEqs(doc, bin, {inSketch});
  const int rsketch = SketchOfEqs(doc, bin, {inReplay});
  AddTo(f.part, &JsCdPart::idxHist, sketch);
  AddTo(f.part, &JsCdPart::idxReplay, rsketch);
  Member(f.part, &JsCdPart::idxHist, kCdClsFeature);
  OmMethodSet(kCdClsEquation, kOmMethodVar, Record);
  JsObjHandle p{f.part, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVar);
  int32_t code = 0;
  m.arg1 = reinterpret_cast<uintptr_t>(&code);
  // The sketches of the history and of the replay list hand the message to
  // the equations of their sets.
  EXPECT_EQ(CdPartTravAllEq(&p, &m), 0);
  EXPECT_EQ(Visited(), (std::vector<int>{eq, inSketch, inReplay}));
  // An equation set hands the message to its equations.
  int set = -1;
  ASSERT_EQ(CdEqnsCreate(&set), 0);
  AddTo(f.part, &JsCdPart::idxEqns, set);
  const int inSet = Plain(kCdClsEquation);
  JsObjHandle hs{set, nullptr, 0};
  JsObjHandle he{inSet, nullptr, 0};
  auto* sr = static_cast<JsCdEqns*>(Head(set)->record);
  int group = sr->eqGroup;
  ASSERT_EQ(OmDocGrpAddTo(JgOm, JgOm->activeBin, &hs, &he, &group), 0);
  static_cast<JsCdEqns*>(Head(set)->record)->eqGroup = group;
  gVisits.clear();
  EXPECT_EQ(CdPartTravAllEq(&p, &m), 0);
  EXPECT_EQ(Visited(), (std::vector<int>{eq, inSet, inSketch, inReplay}));
  // A sketch whose record cannot be read stops the walk with 1.
  AddTo(f.part, &JsCdPart::idxHist, Plain(kCdClsSketch));
  gVisits.clear();
  EXPECT_EQ(CdPartTravAllEq(&p, &m), 1);
  EXPECT_EQ(Visited(), (std::vector<int>{eq, inSet, inSketch}));
}

}  // namespace
