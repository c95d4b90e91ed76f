// The 2D sketch's walks: group traversals and callback walks, curve
// gathering and the profile, names of objects and dimensions, duplicate
// ids, the copied sketch's label and the dependents of an object deleted;
// each with the groups behind a class-15 head and headless.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "FtrClassScope.h"
#include "OmTestAdd.h"
#include "SketchFixture.h"
#include "access/CdObjName.h"
#include "access/CdTargName.h"
#include "annot/CdDim.h"
#include "sketch/CdProfEdit.h"
#include "sketch/CdProfGetCrvs.h"
#include "sketch/CdProfName.h"
#include "sketch/CdProfTrav.h"
#include "sketch/CdRdTxt.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "access/CdNrb.h"
#include "feature/CdEq.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "settings/DbObjNames.h"
#include "sketch/CnsState.h"

namespace {

constexpr int kDimRec = 96;  // a dimension record long enough for its accessors

// The objects a callback walk reaches, in order, with the construction
// switch seen at each.
struct Seen {
  std::vector<int> idx;
  std::vector<int> skip;
  // The default -1 is the index of no object, so a walk that is not told where to stop runs to its
  // end.
  int stopAt = -1;  // answer 5 at this object
};
// A group's head (class 15) gets the message too; it is no member.
int SeeCb(JsObjHandle* h, JsObjMsg* msg) {
  // The Seen handed to CdProfTravCb arrives here in arg1, as an integer. The walk by index further
  // down fills arg1 and arg2 by hand to the same effect.
  auto* s = reinterpret_cast<Seen*>(msg->arg1);
  // Answering 0 without recording lets the walk go on past the head. That is why one expected list
  // serves both the headed and the headless run.
  if (h->obj && h->obj->classId == kOmClassHead) return 0;
  s->idx.push_back(h->idx);
  s->skip.push_back(JgSkipConstructGeom);
  // 5 differs from the 1 that the walks give for failures, so a test can tell an answer passed
  // through from one that was replaced.
  return h->idx == s->stopAt ? 5 : 0;
}

// The handlers a dimension needs here: its name (method 32: argument 1
// sets the text, argument 2 reads it) and its drawing (erasing is a draw).
std::map<int, std::string> gDimNames;
// One message may both set and read, and the set comes first. Reading an object never named gives
// an empty text, because the map lookup creates the entry.
int DimName(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1) gDimNames[h->idx] = reinterpret_cast<const char*>(msg->arg1);
  if (msg->arg2) OmNameSet(reinterpret_cast<JsOmName*>(msg->arg2), gDimNames[h->idx].c_str());
  return 0;
}
int DimDraw(JsObjHandle*, JsObjMsg*) { return 0; }

// Base fixture for the sketch's walks. Each test runs twice, once per value of the parameter, and
// the helpers hide the group's head, so the expectations need not ask which run it is.
class ProfTrav : public SketchTest {
 protected:
  void SetUp() override {
    SketchTest::SetUp();
    // The map is global and outlives a test, so a name left by an earlier one could turn up under
    // an index that is used again.
    gDimNames.clear();
    OmMethodSet(kCdDimClass, kOmMethodName, DimName);
    OmMethodSet(kCdDimClass, kOmMethodDisp, DimDraw);
  }
  // A dimension object (class 77) with the given label words (0-ended).
  int Dim(std::vector<int> lbl = {}, int32_t flags = 0) {
    // Everything but the flags stays zero. The flags are copied in by offset because the record is
    // handled here as raw bytes.
    uint8_t rec[kDimRec] = {};
    std::memcpy(rec + kCdDimOffFlags, &flags, 4);
    JsOmAddHead h = TestAddHead(rec, kDimRec, OmClassWord(kCdDimClass, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    // Dim({-77, line}) stores the words -77, line, 0. The vector is taken by value, so the added 0
    // does not reach the caller's list. With an empty list no label is set at all.
    if (!lbl.empty()) {
      lbl.push_back(0);
      JsObjHandle d{idx, nullptr, 0};
      EXPECT_EQ(OmLblSet(&d, lbl.data()), 0);
    }
    return idx;
  }
  // Each call starts with empty lists and returns them by value; the walk's own status goes to
  // last_, which the next Walk overwrites.
  Seen Walk(JfCdProfTrav trav, int stopAt = -1) {
    Seen s;
    s.stopAt = stopAt;
    JsObjHandle h = Sk();
    last_ = CdProfTravCb(&h, trav, SeeCb, &s);
    return s;
  }
  // The curve gathering: its status, count and the source of each entry.
  int Gather(int mode, int* count, std::vector<int>* src) {
    // The sources are copied out before the array is freed. Freeing also sets the count to 0, so
    // after a successful call the size of src tells how many curves came, not *count.
    JsObjHandle h = Sk();
    JsCdCrvRec* arr = nullptr;
    const int st = CdProfGetCurves(&h, mode, count, &arr);
    src->clear();
    for (int i = 0; arr && i < *count; ++i) {
      EXPECT_NE(arr[i].curve, nullptr);
      src->push_back(arr[i].object);
    }
    // This runs after a failed gathering too, where arr is null.
    CdProfCrvsFree(count, &arr);
    return st;
  }
  // A null array pointer asks for the number alone, so nothing has to be freed. Starting at -1
  // shows that the count was really written.
  int CountOnly(int mode) {
    JsObjHandle h = Sk();
    int n = -1;
    EXPECT_EQ(CdProfGetCurves(&h, mode, &n, nullptr), 0);
    return n;
  }
  // The cast is unchecked: the index must be that of a living line, since Head gives null for a
  // deleted object.
  JsCdLine2* L(int idx) { return static_cast<JsCdLine2*>(Head(idx)->record); }
  int last_ = -1;
};

INSTANTIATE_TEST_SUITE_P(Groups, ProfTrav, ::testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Headed" : "Headless"; });

// ---- traversals -----------------------------------------------------------

TEST_P(ProfTrav, GeometryThenReferencesSkippingConstructionWhileInactive) {
  const int a = Line(0, 0, 1, 0), b = Line(1, 0, 1, 1);
  const int r = Line(0, 0, 0, 1, &JsCdProf::refGrp);
  Seen s = Walk(CdProfTravGeom);
  EXPECT_EQ(last_, 0);
  EXPECT_EQ(s.idx, (std::vector<int>{a, b, r}));
  // Only the reference sees the switch raised: the geometry is walked with 0, and the switch is
  // back at 0 once the walk ends.
  EXPECT_EQ(s.skip, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(JgSkipConstructGeom, 0);
  S()->active = 1;
  s = Walk(CdProfTravGeom);
  // In an active sketch the switch stays down for the references as well.
  EXPECT_EQ(s.skip, (std::vector<int>{0, 0, 0}));
  // The first non-zero answer stops the walk and is the walk's.
  S()->active = 0;
  s = Walk(CdProfTravGeom, b);
  EXPECT_EQ(last_, 5);
  // The walk ends at b, so the reference behind it is not reached.
  EXPECT_EQ(s.idx, (std::vector<int>{a, b}));
}

TEST_P(ProfTrav, TheEquationsAreThoseOfTheSketchsEquationSet) {
  CdEqClassSetup();
  CdEqnsClassSetup();
  // This walk starts from the sketch's eqn field and not from one of its groups; a sketch without
  // a set is no error.
  Seen s = Walk(CdProfTravEq);  // no equation set: nothing, 0
  EXPECT_EQ(last_, 0);
  EXPECT_TRUE(s.idx.empty());
  int set = -1, e1 = -1, e2 = -1;
  ASSERT_EQ(CdEqnsCreate(&set), 0);
  ASSERT_EQ(CdEqCreate("D1", "1", &e1), 0);
  ASSERT_EQ(CdEqCreate("D2", "D1", &e2), 0);
  JsObjHandle hs{set, nullptr, 0}, h1{e1, nullptr, 0}, h2{e2, nullptr, 0};
  ASSERT_EQ(CdEqnsAddEq(&hs, &h1), 0);
  ASSERT_EQ(CdEqnsAddEq(&hs, &h2), 0);
  // Creating and filling the set does not tie it to the sketch; storing its index here does.
  S()->eqn = set;
  s = Walk(CdProfTravEq);
  EXPECT_EQ(last_, 0);
  EXPECT_EQ(s.idx, (std::vector<int>{e1, e2}));
  s = Walk(CdProfTravEq, e1);
  EXPECT_EQ(last_, 5);
  EXPECT_EQ(s.idx, (std::vector<int>{e1}));
}

TEST_P(ProfTrav, EveryTraversalWalksItsGroupsInOrder) {
  // Plain lines stand in for the members of all groups but the two of dimensions. That works
  // because these walks choose by group and not by the class of the object.
  const int g = Line(0, 0, 1, 0);
  const int c = Line(0, 0, 2, 0, &JsCdProf::cnsGrp);
  const int d = Dim(), d2 = Dim();
  AddTo(&JsCdProf::dimGrp, d);
  AddTo(&JsCdProf::dimGrp2, d2);
  const int t = Line(0, 0, 3, 0, &JsCdProf::txtGrp);
  const int p = Line(0, 0, 4, 0, &JsCdProf::pntGrp);
  const int dt = Line(0, 0, 5, 0, &JsCdProf::dtmGrp);
  const int bk = Line(0, 0, 6, 0, &JsCdProf::blkGrp);
  const int tc = Line(0, 0, 7, 0, &JsCdProf::tacGrp);
  const int hs = Line(0, 0, 8, 0, &JsCdProf::hatGrp);
  const int sy = Line(0, 0, 9, 0, &JsCdProf::symGrp);
  const int tr = Line(0, 0, 9, 1, &JsCdProf::trcGrp);
  struct Case {
    const char* what;
    JfCdProfTrav trav;
    std::vector<int> want;
  };
  // The wanted orders are fixed by the walks and not by creation: drag reaches the constraint
  // before the geometry and leaves out points, hatches, symbols and traces. Dimensions come from
  // two groups, and the datum walk takes the points first. An empty group, as for the references,
  // gives an empty list and status 0.
  const Case cases[] = {
      {"drag", CdProfTravDrag, {c, g, d, d2, dt, tc, bk, t}},
      {"dimensions", CdProfTravDim, {d, d2}},
      {"datums", CdProfTravDtm, {p, dt}},
      {"constraints", CdProfTravCons, {c}},
      {"texts", CdProfTravText, {t}},
      {"text along curves", CdProfTravRdTxt, {tc}},
      {"hatches", CdProfTravHat, {hs}},
      {"symbols", CdProfTravSym, {sy}},
      {"blocks", CdProfTravBlk, {bk}},
      {"traces", CdProfTravTrc, {tr}},
      {"references", CdProfTravRef, {}},
  };
  for (const Case& k : cases) {
    const Seen s = Walk(k.trav);
    EXPECT_EQ(last_, 0) << k.what;
    EXPECT_EQ(s.idx, k.want) << k.what;
  }
  // By index: the points, then the references.
  Seen s;
  // CdProfTravPnt takes the sketch's index and a finished message, so Walk cannot be used for it.
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&s);
  m.arg2 = reinterpret_cast<uintptr_t>(&SeeCb);
  EXPECT_EQ(CdProfTravPnt(sk, &m), 0);
  EXPECT_EQ(s.idx, std::vector<int>{p});
}

TEST_P(ProfTrav, DimensionWalkAnswersOneForAnyFailure) {
  const int d = Dim();
  AddTo(&JsCdProf::dimGrp, d);
  // SeeCb answers 5 at d, yet the walk reports 1: callers of this traversal cannot learn which
  // answer stopped it.
  Walk(CdProfTravDim, d);
  EXPECT_EQ(last_, 1);
  Walk(CdProfChnPick, -1);
  EXPECT_EQ(last_, 0);
}

TEST_P(ProfTrav, TraversalsRefuseAnObjectThatIsNoSketch) {
  const int line = Line(0, 0, 1, 0, nullptr);
  JsObjHandle h{line, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  for (JfCdProfTrav t : {CdProfTravGeom, CdProfTravDim, CdProfTravDrag, CdProfTravTrcEdg, CdProfChnPick}) {
    // Clearing on every round makes the count below belong to this traversal alone.
    JkErrTestClear();
    EXPECT_EQ(t(&h, &m), 1);
    EXPECT_GE(JkErrTestCount(), 1);
  }
  EXPECT_EQ(CdProfTravPnt(line, &m), 1);
}

// ---- queries --------------------------------------------------------------

TEST_P(ProfTrav, OriginPointIsTheAutoOriginPoint) {
  // Both points lie at the same place, so the coordinates cannot tell them apart; only the string
  // attached below does.
  const double xy[2] = {0, 0};
  int plain = -1, origin = -1, s = -1;
  ASSERT_EQ(CdPoint2Create(xy, nullptr, &plain), 0);
  ASSERT_EQ(CdPoint2Create(xy, nullptr, &origin), 0);
  ASSERT_EQ(OmStringCreate("auto_origin", 71, &s), 0);
  JsObjHandle oh{origin, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &oh, &s), 0);
  JsObjHandle h = Sk();
  // Starting at 0 shows that -1 is written when no origin point is found, which still counts as
  // success.
  int out = 0;
  ASSERT_EQ(CdProfGetOriginPntIdx(&h, &out), 0);
  EXPECT_EQ(out, -1);
  // The plain point goes in first, so the search has to pass over it.
  AddTo(&JsCdProf::pntGrp, plain);
  AddTo(&JsCdProf::pntGrp, origin);
  ASSERT_EQ(CdProfGetOriginPntIdx(&h, &out), 0);
  EXPECT_EQ(out, origin);
}

TEST_P(ProfTrav, DimensionFlagsAndNames) {
  JsObjHandle h = Sk();
  EXPECT_EQ(CdProfDimAddToVar(&h), 0);
  const int plain = Dim(), adds = Dim({}, kCdDimAddToVar);
  AddTo(&JsCdProf::dimGrp, plain);
  EXPECT_EQ(CdProfDimAddToVar(&h), 0);
  // The flagged dimension sits in the second group, so an answer of 1 proves that both groups are
  // searched.
  AddTo(&JsCdProf::dimGrp2, adds);
  EXPECT_EQ(CdProfDimAddToVar(&h), 1);
  JsObjHandle dh{plain, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&dh), 0);
  ASSERT_EQ(CdProfNameDim(&h, &dh), 0);
  // The name is the sketch's name, then _d, then the counter: Sketch1 and 0 give Sketch1_d0.
  EXPECT_EQ(CdProfEqIsDim(&h, "Sketch1_d0"), 1);
  EXPECT_EQ(CdProfEqIsDim(&h, "Sketch1_d1"), 0);
  JsObjHandle line{Line(0, 0, 1, 0, nullptr), nullptr, 0};
  // -1 marks a question that cannot be answered, no sketch or no name, and is distinct from 0, the
  // answer for a name that matches no dimension.
  EXPECT_EQ(CdProfEqIsDim(&line, "Sketch1_d0"), -1);
  EXPECT_EQ(CdProfEqIsDim(&h, nullptr), -1);
}

// ---- gathering ------------------------------------------------------------

TEST_P(ProfTrav, OneLineGathersOneCurve) {
  const int line = Line(0, 0, 1, 0);
  int n = 0;
  std::vector<int> src;
  ASSERT_EQ(Gather(0, &n, &src), 0);
  EXPECT_EQ(n, 0);  // freed by the helper
  EXPECT_EQ(src, std::vector<int>{line});
  EXPECT_EQ(CountOnly(0), 1);
}

TEST_P(ProfTrav, BlankedObjectsAreLeftOutInModeZeroOnly) {
  const int shown = Line(0, 0, 1, 0), blanked = Line(1, 0, 2, 0, &JsCdProf::geomGrp, 255);
  // Mode 0 gives one source and mode 1 gives both, in the order of the group.
  int n = 0;
  std::vector<int> src;
  ASSERT_EQ(Gather(0, &n, &src), 0);
  EXPECT_EQ(src, std::vector<int>{shown});
  ASSERT_EQ(Gather(1, &n, &src), 0);
  EXPECT_EQ(src, (std::vector<int>{shown, blanked}));
}

TEST_P(ProfTrav, ConstructionReferencesAreNeverGathered) {
  const int ref = Line(0, 0, 1, 0, &JsCdProf::refGrp), cons = Line(1, 0, 2, 0, &JsCdProf::refGrp);
  // The flag is set on one of two lines in the same group, so the other shows that references as
  // such are still gathered.
  L(cons)->cnstr = 1;
  int n = 0;
  std::vector<int> src;
  for (int mode : {0, 1}) {
    ASSERT_EQ(Gather(mode, &n, &src), 0) << mode;
    EXPECT_EQ(src, std::vector<int>{ref}) << mode;
  }
}

TEST_P(ProfTrav, TracesGiveTheirCurvesAlone) {
  Line(0, 0, 1, 0);
  // This line belongs to no group; it only lends its geometry to the trace's edge.
  const int shown = Line(5, 5, 6, 6, nullptr);
  JsObjHandle trace{-1, nullptr, 0}, edge{-1, nullptr, 0};
  ASSERT_EQ(CdTraceCreate(&trace), 0);
  const JsCdTrcedgData d{shown, shown, shown, shown, 1};
  ASSERT_EQ(CdTrcedgCreate(&d, &edge), 0);
  ASSERT_EQ(OmUpdHandle(&trace), 0);
  // With -1 the add makes a new group and returns its index, which must then be stored in the
  // trace's edgGrp for the edge to be found.
  int g = -1;
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &trace, &edge, &g), 0);
  ASSERT_EQ(OmUpdHandle(&trace), 0);
  static_cast<JsCdTrace*>(trace.obj->record)->edgGrp = g;
  AddTo(&JsCdProf::trcGrp, trace.idx);
  int n = 0;
  std::vector<int> src;
  ASSERT_EQ(Gather(0, &n, &src), 0);
  // The entry names the edge and not the line it was taken from. The sketch's own line is missing,
  // since a filled trace group replaces the geometry.
  EXPECT_EQ(src, std::vector<int>{edge.idx});
  EXPECT_EQ(CountOnly(0), 1);
}

TEST_P(ProfTrav, TextAlongCurveOutlinesAreGatheredAfterTheGeometry) {
  CdClass185Setup();
  const int g = Line(0, 0, 1, 0);
  const int o1 = Line(5, 0, 6, 0, nullptr), o2 = Line(6, 0, 6, 1, nullptr);
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, 12, 4, 4, 0, &list), 0);
  for (int idx : {o1, o2}) {
    JsObjHandle m{idx, nullptr, 0};
    ASSERT_EQ(JkListSet(list, list->count, &m), 0);
  }
  JsCdRdTxt d{};
  d.text = "Along";
  d.font = "Sans";
  d.relCrv = -1;
  const JsWireAt at{4, 1, 2, 0};
  JsObjHandle t{-1, nullptr, 0};
  ASSERT_EQ(CdRdTxtCreate(&d, list, &at, &t), 0);
  // The list is gone before the gathering, and the two outlines are still found through the text.
  JkListDel(&list);
  AddTo(&JsCdProf::tacGrp, t.idx);
  int n = 0;
  std::vector<int> src;
  ASSERT_EQ(Gather(0, &n, &src), 0);
  EXPECT_EQ(src, (std::vector<int>{g, o1, o2}));
  EXPECT_EQ(CountOnly(0), 3);
  // A curve change reaches the text through the group's net.
  JsObjHandle h = Sk();
  int changed = 12345;
  EXPECT_EQ(CdProfUpdateRdtext(&h, &changed), 0);
}

TEST_P(ProfTrav, NothingToGatherIsError34) {
  int n = 5;
  std::vector<int> src;
  EXPECT_EQ(Gather(0, &n, &src), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(DbLoggedCount(kCdPrfErrNoCrv), 1);
  // Groups whose members give no curve: the same.
  Line(0, 0, 1, 0, &JsCdProf::geomGrp, 255);
  // The log is emptied so that the next count of 1 comes from the second attempt alone.
  JkErrTestClear();
  EXPECT_EQ(Gather(0, &n, &src), 1);
  EXPECT_EQ(DbLoggedCount(kCdPrfErrNoCrv), 1);
  JsObjHandle line{Line(0, 0, 1, 0, nullptr), nullptr, 0};
  // A pointer that is neither null nor usable shows that a refusal resets the caller's array to
  // null.
  JsCdCrvRec* arr = reinterpret_cast<JsCdCrvRec*>(8);
  EXPECT_EQ(CdProfGetCurves(&line, 0, &n, &arr), 1);
  EXPECT_EQ(arr, nullptr);
}

TEST_P(ProfTrav, BlockReferencesWaitForTheBlocks) {
  Line(0, 0, 1, 0);
  AddTo(&JsCdProf::blkGrp, Line(3, 3, 4, 4, nullptr));
  // The calls are a global table, so they are put back at the end for the tests that follow.
  const JsCdProfBlkCalls saved = JgCdProfBlkCalls;
  JgCdProfBlkCalls = {};
  int n = 0;
  std::vector<int> src;
  // One block reference that cannot be resolved fails the whole gathering, although the line alone
  // would have given a curve.
  EXPECT_EQ(Gather(0, &n, &src), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JgCdProfBlkCalls = saved;
}

// A block reference that claims fewer curves than it writes.
int gBlkClaim = 0;
const JsNurbCurv* gBlkCrv = nullptr;
int BlkNum(JsObjHandle*, int* n) {
  *n = gBlkClaim;
  return 0;
}
// Always two curves (copies of a line's), grown into the array handed in.
int BlkCrvs(JsObjHandle*, int, int, int, int, int* count, JsCdCrvRec** arr) {
  // With *count at 1 the array is resized to 3 records, and entries 1 and 2 are written.
  if (JkMemResize(sizeof(JsCdCrvRec) * static_cast<size_t>(*count + 2), arr) != 0) return 1;
  for (int i = 0; i < 2; ++i) {
    JsCdCrvRec r{};
    // Every record gets a copy of its own because the curves are freed with the array, while
    // gBlkCrv still belongs to the test.
    r.curve = JkCrvCpy(gBlkCrv);
    r.object = 99;
    (*arr)[(*count)++] = r;
  }
  return 0;
}

TEST_P(ProfTrav, BlockCurvesAreBoundedByTheRoomCounted) {
  Line(0, 0, 1, 0);
  AddTo(&JsCdProf::blkGrp, Line(3, 3, 4, 4, nullptr));
  const JsCdProfBlkCalls saved = JgCdProfBlkCalls;
  JgCdProfBlkCalls = {BlkNum, BlkCrvs};
  gBlkClaim = 2;
  JsObjHandle lh{Line(7, 7, 8, 8, nullptr), nullptr, 0};
  JsGeomEnt g{};
  ASSERT_EQ(CdNrbGet(&lh, 0, 0, 0, &g), 0);
  gBlkCrv = g.crv;
  int n = 0;
  std::vector<int> src;
  JsObjHandle h = Sk();
  JsCdCrvRec* arr = nullptr;
  ASSERT_EQ(CdProfGetCurves(&h, 0, &n, &arr), 0);
  // One curve from the line and two from the block make 3, which agrees with the count taken
  // without an array.
  EXPECT_EQ(n, 3);
  CdProfCrvsFree(&n, &arr);
  EXPECT_EQ(CountOnly(0), 3);
  // Claiming one and writing two would run past the room: refused before.
  gBlkClaim = 1;
  JkErrTestClear();
  // The room counted is 1 for the line and 1 claimed, 2 in all, while 3 records would be needed.
  // The call fails as a whole and hands back no partial array.
  EXPECT_EQ(CdProfGetCurves(&h, 0, &n, &arr), 1);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  JgCdProfBlkCalls = saved;
  CdNrbFree(&lh, &g);
}

TEST_P(ProfTrav, GatheringOutOfMemoryFreesWhatItGathered) {
  Line(0, 0, 1, 0);
  Line(1, 0, 1, 1);
  JsObjHandle h = Sk();
  // Taken after the lines exist, so a later difference can only come from the gathering.
  const long live = JkMemTestLiveBlocks();
  int st = 1;
  // Round k lets the k-th allocation fail. The rounds end when the call makes fewer than k
  // allocations and so succeeds; 60 only keeps a call that never succeeds from looping on.
  for (long k = 1; st != 0 && k < 60; ++k) {
    int n = -1;
    JsCdCrvRec* arr = nullptr;
    JkMemTestFailAt(k);
    st = CdProfGetCurves(&h, 0, &n, &arr);
    // The failure is disarmed at once, so that it cannot strike in a later allocation.
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(arr, nullptr) << k;
      EXPECT_EQ(n, 0) << k;
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << k;
    } else {
      EXPECT_EQ(n, 2);
      CdProfCrvsFree(&n, &arr);
    }
  }
  // This tells an end by success from an end by running out of rounds.
  EXPECT_EQ(st, 0);
}

TEST_P(ProfTrav, ProfileOfASquareIsOneLoopAndTheToleranceComesBack) {
  Line(0, 0, 1, 0);
  Line(1, 1, 1, 0);  // runs against the chain: reversed into it
  Line(1, 1, 0, 1);
  Line(0, 1, 0, 0);
  // A sketch tolerance unlike the global one is needed here; with equal values the check that the
  // global one comes back would prove nothing.
  S()->tol = JgTolPoint / 10.0;
  const double tol = JgTolPoint;
  JsObjHandle h = Sk();
  JsGeomPrf prf{};
  ASSERT_EQ(CdProfGetGeom(&h, 0, 0, &prf), 0);
  EXPECT_EQ(JgTolPoint, tol);
  EXPECT_EQ(prf.nLoops, 1);
  EXPECT_EQ(prf.nOpen, 0);
  ASSERT_NE(prf.loops, nullptr);
  EXPECT_EQ(prf.loops->bnd.count, 4);
  ASSERT_NE(prf.mat, nullptr);
  EXPECT_EQ(prf.mat[0], 1.0);
  EXPECT_EQ(prf.mat[5], 1.0);
  EXPECT_EQ(prf.mat[3], 0.0);
  JkPrfFree(&prf);
  EXPECT_EQ(prf.loops, nullptr);
}

TEST_P(ProfTrav, ProfileOfAnOpenChainHasNoLoop) {
  Line(0, 0, 1, 0);
  Line(1, 0, 2, 1);
  JsObjHandle h = Sk();
  JsGeomPrf prf{};
  ASSERT_EQ(CdProfGetGeom(&h, 0, 0, &prf), 0);
  EXPECT_EQ(prf.nLoops, 0);
  // The lines share the point (1, 0), so they count as one open chain and not as two.
  EXPECT_EQ(prf.nOpen, 1);
  JkPrfFree(&prf);
  // Nothing to gather: error 34, the tolerance back.
  const double tol = JgTolPoint;
  JsObjHandle other = Sk();
  // Unlinking the group leaves the sketch with nothing to gather.
  S()->geomGrp = -1;
  JkErrTestClear();
  EXPECT_EQ(CdProfGetGeom(&other, 0, 0, &prf), 1);
  EXPECT_EQ(JgTolPoint, tol);
  EXPECT_EQ(prf.loops, nullptr);
  EXPECT_EQ(prf.mat, nullptr);
  EXPECT_EQ(DbLoggedCount(kCdPrfErrNoCrv), 1);
}

TEST_P(ProfTrav, BoxOfTheGeometryAndReferences) {
  Line(-1, 2, 3, 4);
  Line(0, -5, 1, 0, &JsCdProf::refGrp);
  JsObjHandle h = Sk();
  double box[4] = {};
  ASSERT_EQ(CdProfGetGeomBndBox(&h, box), 0);
  // The order is lowest and highest x, then lowest and highest y. Here x runs from -1 to 3 and y
  // from -5 to 4, and the -5 comes from the reference.
  EXPECT_EQ(box[0], -1.0);
  EXPECT_EQ(box[1], 3.0);
  EXPECT_EQ(box[2], -5.0);
  EXPECT_EQ(box[3], 4.0);
}

TEST_P(ProfTrav, PlacementByMode) {
  JsObjHandle h = Sk();
  JsMat3 m{};
  for (int mode : {0, 3, -1}) {
    // The previous round left an identity in m; spoiling one field makes the comparison prove that
    // it was written again.
    m.ident = 0;
    ASSERT_EQ(CdProfGeomXform(&h, 0, mode, &m), 0) << mode;
    EXPECT_EQ(std::memcmp(&m, &JgIdentMat3, sizeof m), 0) << mode;
  }
}

// ---- names ----------------------------------------------------------------

TEST_P(ProfTrav, ObjectNamesByKind) {
  JsObjHandle h = Sk();
  char name[32] = "x";
  for (int kind : {120, -1, 500}) {
    JkErrTestClear();
    EXPECT_EQ(CdProfObjName(&h, kind, name), 1) << kind;
    EXPECT_EQ(DbLoggedCount(kCdPrfErrKind), 1) << kind;
  }
  std::strcpy(JgCdObjName[7], "Line");
  // With no reference the counter starts again at 0.
  EXPECT_EQ(S()->refNameCnt, 1);
  ASSERT_EQ(CdProfObjName(&h, 7, name), 0);
  // The counter stood at 1 but falls back to 0 without references, giving Line0, and is then
  // raised to 1. With a reference present the next name uses that 1 and leaves 2.
  EXPECT_STREQ(name, "Line0");
  EXPECT_EQ(S()->refNameCnt, 1);
  Line(0, 0, 1, 0, &JsCdProf::refGrp);
  ASSERT_EQ(CdProfObjName(&h, 7, name), 0);
  EXPECT_STREQ(name, "Line1");
  EXPECT_EQ(S()->refNameCnt, 2);
  // A pending feature name is handed out once, the sketch untouched.
  std::strcpy(JgFtrName, "Boss7");
  ASSERT_EQ(CdProfObjName(&h, 7, name), 0);
  EXPECT_STREQ(name, "Boss7");
  EXPECT_EQ(JgFtrName[0], '\0');
  EXPECT_EQ(S()->refNameCnt, 2);
}

TEST_P(ProfTrav, DimensionNamesFollowTheSketch) {
  JsObjHandle h = Sk();
  const int d1 = Dim(), d2 = Dim();
  // One dimension has to be in a group, or the counter of 3 set next would be thrown away.
  AddTo(&JsCdProf::dimGrp, d1);
  S()->dimNameCnt = 3;
  JsObjHandle dh{d2, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&dh), 0);
  ASSERT_EQ(CdProfNameDim(&h, &dh), 0);
  JsOmName n{};
  ASSERT_EQ(CdObjGetName(&dh, &n), 0);
  EXPECT_STREQ(OmNameGet(&n), "Sketch1_d3");
  EXPECT_EQ(S()->dimNameCnt, 4);
  // With both dimension groups empty the count starts again.
  S()->dimGrp = -1;
  ASSERT_EQ(CdProfNameDim(&h, &dh), 0);
  ASSERT_EQ(CdObjGetName(&dh, &n), 0);
  EXPECT_STREQ(OmNameGet(&n), "Sketch1_d0");
  EXPECT_EQ(S()->dimNameCnt, 1);
}

TEST_P(ProfTrav, SharedUniqueIdsCountTwice) {
  const int a = Line(0, 0, 1, 0), b = Line(1, 0, 2, 0);
  Line(2, 0, 3, 0);
  L(a)->uid = JsUid{5, 6, 7};
  L(b)->uid = JsUid{5, 6, 7};
  JsObjHandle h = Sk();
  int n = -1;
  ASSERT_EQ(CdProfDupCount(&h, &n), 0);
  // Both holders of the shared id are counted, not just the extra one, so a pair gives 2. The
  // third line adds nothing.
  EXPECT_EQ(n, 2);
  EXPECT_EQ(CdProfChkDup(&h), 0);
}

TEST_P(ProfTrav, LabelOfACopiedSketchNeedsThreeParts) {
  FtrClassScope classes;
  S()->ftr = TestFtr("Copy1", "CdAllCopy");
  JsObjHandle h = Sk();
  // An odd start value shows that the label is set to null even when none is made. All three cases
  // answer 0, so callers must test the pointer and not the status.
  int32_t* lbl = reinterpret_cast<int32_t*>(8);
  // "Sketch1" has one part: no label.
  EXPECT_EQ(CdProfMkLbl(&h, &lbl), 0);
  EXPECT_EQ(lbl, nullptr);
  JsObjHandle notSketch{S()->ftr, nullptr, 0};
  EXPECT_EQ(CdProfMkLbl(&notSketch, &lbl), 0);
  EXPECT_EQ(lbl, nullptr);
  // A sketch whose feature is no feature makes no label either.
  S()->ftr = Line(9, 9, 8, 8, nullptr);
  EXPECT_EQ(CdProfMkLbl(&h, &lbl), 0);
  EXPECT_EQ(lbl, nullptr);
}

// ---- dependents -----------------------------------------------------------

TEST_P(ProfTrav, DependentsOfAnObjectAreDeleted) {
  const int line = Line(0, 0, 1, 0), other = Line(1, 0, 2, 0);
  // The object counts as a dependency only where its index stands as a positive word; dimMarker
  // holds the same number negated and must survive.
  const int dimOn = Dim({-77, line}), dimOff = Dim({-77, other}), dimMarker = Dim({-line, other});
  AddTo(&JsCdProf::dimGrp, dimOn);
  AddTo(&JsCdProf::dimGrp, dimOff);
  AddTo(&JsCdProf::dimGrp2, dimMarker);
  JsCns2Data on{}, off{};
  on.ents[0] = other;
  // The line sits in the second slot, so a search of the first one alone would miss it.
  on.ents[1] = line;
  off.ents[0] = other;
  int cOn = -1, cOff = -1;
  ASSERT_EQ(CdCns2Create(&on, nullptr, &cOn), 0);
  ASSERT_EQ(CdCns2Create(&off, nullptr, &cOff), 0);
  AddTo(&JsCdProf::cnsGrp, cOn);
  AddTo(&JsCdProf::cnsGrp, cOff);
  JsObjHandle h = Sk();
  // An index of -1 is refused before anything is deleted.
  EXPECT_EQ(CdProfDelRelatedDimAndCns(&h, -1), 1);
  EXPECT_NE(Head(dimOn), nullptr);
  ASSERT_EQ(CdProfDelRelatedDimAndCns(&h, line), 0);
  EXPECT_EQ(Head(dimOn), nullptr);
  EXPECT_EQ(Head(cOn), nullptr);
  EXPECT_NE(Head(dimOff), nullptr);
  EXPECT_NE(Head(dimMarker), nullptr);
  EXPECT_NE(Head(cOff), nullptr);
  // Only the dependents go; the object itself is left for the caller.
  EXPECT_NE(Head(line), nullptr);
}

// ---- edits ----------------------------------------------------------------

TEST_P(ProfTrav, GridToggleSavesAndRestoresTheStyle) {
  JsObjHandle h = Sk();
  S()->gridStyle = 2;
  // Switching off moves the 2 from the sketch into the saved style; switching on moves it back and
  // leaves 0 saved.
  ASSERT_EQ(CdProfTogGrid(&h), 0);
  EXPECT_EQ(S()->gridStyle, 0);
  EXPECT_EQ(CdProfSavedGridStyle(), 2);
  ASSERT_EQ(CdProfTogGrid(&h), 0);
  EXPECT_EQ(S()->gridStyle, 2);
  EXPECT_EQ(CdProfSavedGridStyle(), 0);
  // No saved style: the configured one, else 1.
  S()->gridStyle = 0;
  const int cfg = JgCdGridStyle;
  // A configured style of 0 counts as none, which is what brings in the fallback of 1.
  JgCdGridStyle = 0;
  ASSERT_EQ(CdProfTogGrid(&h), 0);
  EXPECT_EQ(S()->gridStyle, 1);
  JgCdGridStyle = cfg;
}

TEST_P(ProfTrav, EchoRefusesMissingItems) {
  EXPECT_EQ(CdProfSetEcho(0), 1);
  EXPECT_EQ(CdProfSetEcho(2, static_cast<const int32_t*>(nullptr), static_cast<const int32_t*>(nullptr)), 1);
  // The count covers both calls: two missing items in one call log a single error, and the call
  // with no items logs none of this kind.
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

TEST_P(ProfTrav, KeyItemChainFollowsTheSuppressionSetting) {
  JsObjHandle h = Sk();
  S()->keyItem = -1;
  ASSERT_EQ(CdProfPartUpdCb(&h), 0);
  EXPECT_EQ(S()->keyItem, -1);
  int chain = -1;
  const int words[2] = {1, 2};
  ASSERT_EQ(OmDocIntegerCreate(doc, bin, 0, 2, words, &chain), 0);
  S()->keyItem = chain;
  S()->state = 0;
  ASSERT_EQ(CdProfPartUpdCb(&h), 0);
  // The chain is deleted and the field goes back to -1 together, so the sketch keeps no index of a
  // dead object.
  EXPECT_EQ(S()->keyItem, -1);
  EXPECT_EQ(Head(chain), nullptr);
}

}  // namespace
