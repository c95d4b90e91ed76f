// Traversals of the active target and the messages sent to it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "AccessFixture.h"
#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "access/CdObjTrav.h"
#include "access/CdTargTrav.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "common/DbTtShared.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "table/TopTable.h"

using namespace access_test;

namespace {
constexpr int kSketch = 70, kPart = 89, kSheet = 90, kAnim = 163, kSketch3 = 192, kPlan = 200;
constexpr int kMember = 476;

// A target object or a member: its variables 190, 501 and 510, what it was
// told, and its suppression.
struct TRec {
  int32_t lights = -1;    // 190
  int32_t markup = -1;    // 501
  int32_t comments = -1;  // 510
  int32_t added = -1;     // message 31: the object added
  int32_t parent = -1;    // message 36: the parent given
  int32_t cleared = -99;  // message 96
  int32_t suppressed = -1;
  int32_t visits = 0;  // method 11 callbacks reaching it
};
TRec* R(JsObjHandle* h) { return static_cast<TRec*>(h->obj->record); }

int Var(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  int32_t* field = nullptr;
  switch (*code < 0 ? -*code : *code) {
    case 190: field = &R(h)->lights; break;
    case 501: field = &R(h)->markup; break;
    case 510: field = &R(h)->comments; break;
    default: *code = 0; return 0;
  }
  if (*code < 0)
    *reinterpret_cast<int32_t*>(m->arg2) = *field;
  else
    *field = *reinterpret_cast<const int32_t*>(m->arg2);
  return 0;
}
int AddTo(JsObjHandle* h, JsObjMsg* m) {
  R(h)->added = reinterpret_cast<JsObjHandle*>(m->arg1)->idx;
  return 0;
}
int SetPar(JsObjHandle* h, JsObjMsg* m) {
  R(h)->parent = reinterpret_cast<JsObjHandle*>(m->arg1)->idx;
  return 0;
}
int Clear(JsObjHandle* h, JsObjMsg* m) {
  R(h)->cleared = *reinterpret_cast<const int*>(m->arg1);
  return 0;
}
int Suppress(JsObjHandle* h, JsObjMsg* m) {
  R(h)->suppressed = *reinterpret_cast<const int*>(m->arg1);
  return 0;
}

// The class traversals as their subsystems would install them: the target
// is handed the caller's message (its callback is called for the target).
std::vector<int> gVisited;
int Visit(JsObjHandle* h, JsObjMsg*) {
  gVisited.push_back(h->idx);
  return 0;
}
int Hand(JsObjHandle* target, JsObjMsg* msg) {
  auto cb = reinterpret_cast<JfOmTravCb>(msg->arg2);
  return cb(target, msg);
}
int gPlanViews = 0;
int PlanViews(JsObjHandle* target, JsObjMsg*) {
  gPlanViews = target->idx;
  return 7;
}
// The update-path message the path activation sends to each level.
int Entered(JsObjHandle*, JsObjMsg*) { return 0; }
int gDrawing = -1;
int DrawingActive(JsObjHandle*, JsObjHandle* drawing) {
  *drawing = JsObjHandle{gDrawing, nullptr, 0};
  return gDrawing >= 1 ? 0 : 1;
}

class TargTrav : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    doc->bins[4] = bin;
    for (int cls : {kSketch, kPart, kSheet, kAnim, kSketch3, kPlan, kMember, 67}) {
      OmMethodSet(cls, 27, Var);
      OmMethodSet(cls, 31, AddTo);
      OmMethodSet(cls, 36, SetPar);
      OmMethodSet(cls, 96, Clear);
      OmMethodSet(cls, 56, Suppress);
      OmMethodSet(cls, 24, Entered);
    }
    savedUpd = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, 24);
    gVisited.clear();
  }
  void TearDown() override {
    for (int cls : {kSketch, kPart, kSheet, kAnim, kSketch3, kPlan, kMember, 67})
      for (int m : {27, 31, 36, 96, 56, 24}) OmMethodSet(cls, m, static_cast<JfOmMethodFn>(nullptr));
    JgCdUpdPathMsg = savedUpd;
    JgDbTargCalls = JsDbTargCalls{};
    JgDbObjCalls = JsDbObjCalls{};
    Halvern::Tarvo::Ap::Base::instance()->reset();
    JgTargObj = nullptr;
    AccessTest::TearDown();
  }
  int Obj(int cls, const TRec& r = TRec{}) {
    TRec copy = r;
    JsOmAddHead head = TestAddHead(&copy, sizeof(copy), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  TRec* At(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return R(&h);
  }
  // The target: path {-2, the given entries..., the target}.
  int Target(int cls, std::vector<int> above = {}, const TRec& r = TRec{}) {
    const int idx = Obj(cls, r);
    targ = JsTargObj{};
    targ.cls = static_cast<uint16_t>(cls);
    targ.handle = {idx, nullptr, 0};
    targ.path[0] = -2;
    int n = 1;
    for (int a : above) targ.path[n++] = a;
    targ.path[n++] = idx;
    targ.pathCount = n;
    std::snprintf(targ.fileName, sizeof(targ.fileName), "%s", bin->name);
    JgTargObj = &targ;
    return idx;
  }
  // A group of the given objects in that order; its first member.
  int GroupOf(std::vector<int> members) {
    int group = -1;
    for (int c : members) {
      JsObjHandle h{c, nullptr, 0};
      EXPECT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, &group), 0);
    }
    return group;
  }
  JsObjMsg savedUpd{};
  JsObjMsg Trav() {
    JsObjMsg m;
    JsObjMsgInit(&m, 11);
    m.arg2 = reinterpret_cast<uintptr_t>(&Visit);
    return m;
  }
  JsTargObj targ{};
};

TEST_F(TargTrav, AClassWithoutTheTraversalAnswersZero) {
  Target(kSketch);
  JsObjMsg m = Trav();
  EXPECT_EQ(CdTargTravFace(&m), 0);
  EXPECT_EQ(CdTargTravComp(&m), 0);
  EXPECT_TRUE(gVisited.empty());
}

TEST_F(TargTrav, AnInstalledTraversalGetsTheTargetAndTheMessage) {
  const int part = Target(kPart);
  JgDbTargCalls.trav[kDbTargPart][kDbTravFaces] = Hand;
  JsObjMsg m = Trav();
  ASSERT_EQ(CdTargTravFace(&m), 0);
  EXPECT_EQ(gVisited, std::vector<int>{part});
  // Plist of a part is its history.
  JgDbTargCalls.trav[kDbTargPart][kDbTravHist] = Hand;
  ASSERT_EQ(CdTargTravPlist(&m), 0);
  EXPECT_EQ(gVisited.size(), 2u);
}

TEST_F(TargTrav, ATraversalNotYetInstalledFails) {
  Target(kPart);
  JsObjMsg m = Trav();
  EXPECT_EQ(CdTargTravGeom(&m), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

TEST_F(TargTrav, ASketchVisitsTheHistoryOfItsPart) {
  JgDbTargCalls.trav[kDbTargPart][kDbTravHist] = Hand;
  JgDbTargCalls.trav[kDbTargPart][kDbTravShells] = Hand;
  const int part = Obj(kPart);
  Target(kSketch3, {part});
  JsObjMsg m = Trav();
  ASSERT_EQ(CdTargTravHist(&m), 0);
  ASSERT_EQ(CdTargTravShell(&m), 0);
  EXPECT_EQ(gVisited, (std::vector<int>{part, part}));
  // No part in the path: 1.
  Target(kSketch);
  EXPECT_EQ(CdTargTravHist(&m), 1);
}

TEST_F(TargTrav, APlanAsksTheApplication) {
  const int plan = Target(kPlan);
  JsObjMsg m = Trav();
  EXPECT_EQ(CdTargTravViews(&m), 0);  // no function 214
  Halvern::Tarvo::Ap::Base::instance()->setFunction(214, &PlanViews);
  EXPECT_EQ(CdTargTravViews(&m), 7);
  EXPECT_EQ(gPlanViews, plan);
  EXPECT_EQ(CdTargTravGeom(&m), 0);  // a plan has no geometry traversal
}

TEST_F(TargTrav, NoTargetOrNoPathFails) {
  JsObjMsg m = Trav();
  EXPECT_EQ(CdTargTravGeom(&m), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 1);
  Target(kPart);
  targ.path[0] = -6;  // a path the activation does not enter
  EXPECT_EQ(CdTargTravDim(&m), 1);
  // The layers need only the bin.
  JgDbTargCalls.trav[kDbTargPart][kDbTravLyr] = Hand;
  EXPECT_EQ(CdTargTravLyrNoActivate(&m), 0);
  EXPECT_EQ(CdTargTravLyr(&m, 0), 0);
  EXPECT_EQ(CdTargTravLyr(&m, 1), 1);
}

TEST_F(TargTrav, MarkupCommentsOfAPartOrSheet) {
  const int c1 = Obj(kMember), c2 = Obj(kMember);
  const int group = GroupOf({c1, c2});
  TRec holder;
  holder.comments = group;
  const int markup = Obj(kMember, holder);
  TRec t;
  t.markup = markup;
  Target(kSheet, {}, t);
  JsObjMsg m = Trav();
  ASSERT_EQ(CdTargTravMarkupCmmt(&m), 0);
  EXPECT_EQ(gVisited, (std::vector<int>{c1, c2}));
  gVisited.clear();
  Target(kSketch, {}, t);
  ASSERT_EQ(CdTargTravMarkupCmmt(&m), 0);
  EXPECT_TRUE(gVisited.empty());
}

TEST_F(TargTrav, AddToASheetGivesTheActiveDrawingAsParentButNotToALayer) {
  const int sheet = Target(kSheet);
  const int drawing = Obj(kMember);
  gDrawing = drawing;
  JgDbTargCalls.drawingActiveGet = DrawingActive;
  const int dim = Obj(kMember), layer = Obj(67);
  JsObjHandle d{dim, nullptr, 0}, l{layer, nullptr, 0};
  ASSERT_EQ(CdTargAddTo(&d, 0), 0);
  EXPECT_EQ(At(sheet)->added, dim);
  EXPECT_EQ(At(dim)->parent, drawing);
  ASSERT_EQ(CdTargAddTo(&l, 0), 0);
  EXPECT_EQ(At(layer)->parent, sheet);
  // Without an active drawing the sheet is the parent.
  gDrawing = -1;
  const int other = Obj(kMember);
  JsObjHandle o{other, nullptr, 0};
  ASSERT_EQ(CdTargAddTo(&o, 0), 0);
  EXPECT_EQ(At(other)->parent, sheet);
  // A class that keeps no owner (no handler of the owner message) is added
  // all the same.
  constexpr int kOwnerless = 250;
  const int bare = Obj(kOwnerless);
  JsObjHandle b{bare, nullptr, 0};
  ASSERT_EQ(CdTargAddTo(&b, 0), 0);
  EXPECT_EQ(At(sheet)->added, bare);
  EXPECT_EQ(At(bare)->parent, -1);
}

TEST_F(TargTrav, ClearDisplayWithoutATargetIsNoError) {
  EXPECT_EQ(CdTargClearDisp(3), 0);
  const int part = Target(kPart);
  ASSERT_EQ(CdTargClearDisp(3), 0);
  EXPECT_EQ(At(part)->cleared, 3);
}

// A regeneration as the part layer's: the table held before goes and
// another takes its place (two tables in turn), or a failure that leaves it.
JsApplTopTable gRegenTables[2];
int gRegens = 0, gRegenFrom = -1, gRegenStatus = 0;
int Regen(JsObjHandle* from, int) {
  gRegenFrom = from->idx;
  if (gRegenStatus != 0) return gRegenStatus;
  JgTt = &gRegenTables[gRegens++ % 2];
  return 0;
}

TEST_F(TargTrav, UpdatingTheTableGivesTheTableInForceAfterIt) {
  JsApplTopTable* const saved = JgTt;
  gRegens = 0;
  gRegenStatus = 0;
  JgTt = nullptr;
  const int part = Target(kPart);
  JgDbTargCalls.ttRegen = Regen;
  JsApplTopTable* got = saved;
  ASSERT_EQ(CdTargUpdTt(&got), 0);
  EXPECT_EQ(gRegenFrom, part);
  EXPECT_EQ(got, &gRegenTables[0]);
  // Another body: the table is replaced again.
  ASSERT_EQ(CdTargUpdTt(&got), 0);
  EXPECT_EQ(got, &gRegenTables[1]);
  EXPECT_EQ(JgTt, &gRegenTables[1]);
  // A failing regeneration answers its status with the table left in force.
  gRegenStatus = 1;
  got = nullptr;
  EXPECT_EQ(CdTargUpdTt(&got), 1);
  EXPECT_EQ(got, &gRegenTables[1]);
  // Without a target nothing is regenerated.
  JgTargObj = nullptr;
  got = nullptr;
  EXPECT_EQ(CdTargUpdTt(&got), 1);
  EXPECT_EQ(got, &gRegenTables[1]);
  JgTt = saved;
}

TEST_F(TargTrav, TwoLightTogglesPutTheLightsBack) {
  const int a = Obj(kMember), b = Obj(kMember);
  const int group = GroupOf({a, b});
  TRec t;
  t.lights = group;
  Target(kPart, {}, t);
  ASSERT_EQ(CdTargLiteVis(), 0);
  const int first = At(a)->suppressed;
  EXPECT_EQ(At(b)->suppressed, first);
  ASSERT_EQ(CdTargLiteVis(), 0);
  EXPECT_EQ(At(a)->suppressed, first ? 0 : 1);
  EXPECT_EQ(At(b)->suppressed, first ? 0 : 1);
}

// The part's variable 85, its history group, beside the others.
int gHist = -1;
int PartVar(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code != -85) return Var(h, m);
  *reinterpret_cast<int32_t*>(m->arg2) = gHist;
  return 0;
}

TEST_F(TargTrav, HistoryOfAPartTarget) {
  // An editable target bin of its own name.
  ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
  bin = doc->bins[4];
  doc->activeBin = bin;
  int idx = 5;
  EXPECT_EQ(CdTargHistIdx(&idx), 1);  // no target
  EXPECT_EQ(idx, -1);
  Target(kSketch);
  EXPECT_EQ(CdTargHistIdx(&idx), 0);  // not a part
  EXPECT_EQ(idx, -1);
  const int f1 = Obj(kMember), f2 = Obj(kMember);
  const int group = GroupOf({f1, f2});
  gHist = group;
  // The history comes from the part's own answer of variable 85.
  OmMethodSet(kPart, 27, PartVar);
  Target(kPart);
  ASSERT_EQ(CdTargHistIdx(&idx), 0);
  EXPECT_EQ(idx, group);
  ASSERT_EQ(CdTargHistLastIdx(&idx), 0);
  EXPECT_EQ(idx, f2);
  EXPECT_EQ(CdTargGetKernelBrepIdx(), -1);  // no kernel body hook
  EXPECT_EQ(CdTargGetKernelVisuIdx(), -1);  // the part answers no variable 386
  // A part class that answers no variables: the history cannot be read.
  OmMethodSet(kPart, 27, static_cast<JfOmMethodFn>(nullptr));
  EXPECT_EQ(CdTargHistIdx(&idx), 1);
  EXPECT_EQ(idx, -1);
  OmMethodSet(kPart, 27, Var);
  JgTargObj = nullptr;
  doc->activeBin = doc->bins[0];
  doc->bins[4] = nullptr;
  OmBinClose(&bin);
}

std::vector<int> gRedisplayed;
int Redisp(JsObjHandle* h, JsObjMsg*) {
  gRedisplayed.push_back(h->idx);
  return 0;
}
// Blocks are the objects of class 86 here; the geometry traversal visits
// the part, the history-object traversal the block.
int gBlock = -1;
int HavePin(JsObjHandle* h, JsObjMsg* m) {
  JsObjHandle o{h->idx, nullptr, 0};
  if (OmUpdHandle(&o) == 0 && o.obj->classId == 86) OmAddToList(reinterpret_cast<JsOmList*>(m->arg1), h->idx);
  return 0;
}
int HistObj(JsObjHandle*, JsObjMsg* msg) {
  JsObjHandle b{gBlock, nullptr, 0};
  return reinterpret_cast<JfOmTravCb>(msg->arg2)(&b, msg);
}

TEST_F(TargTrav, CleanThePickListsOfAPartHistory) {
  const int part = Target(kPart);
  EXPECT_EQ(CdTargCleanPlist(), 1);  // no redisplay installed
  JgDbTargCalls.plistRedisp = Redisp;
  JgDbTargCalls.trav[kDbTargPart][kDbTravHist] = Hand;
  gRedisplayed.clear();
  ASSERT_EQ(CdTargCleanPlist(), 0);
  EXPECT_EQ(gRedisplayed, std::vector<int>{part});
  Target(kSheet);
  gRedisplayed.clear();
  ASSERT_EQ(CdTargCleanPlist(), 0);
  EXPECT_TRUE(gRedisplayed.empty());
}

TEST_F(TargTrav, BlocksWithPointMeshesOfAPart) {
  gBlock = Obj(86);
  Target(kPart);
  EXPECT_TRUE(CdTargFindBlocksWithPin().empty());  // nothing installed
  JgDbTargCalls.blockHavePin = HavePin;
  JgDbTargCalls.trav[kDbTargPart][kDbTravGeom] = Hand;
  JgDbTargCalls.trav[kDbTargPart][kDbTravHistObj] = HistObj;
  EXPECT_EQ(CdTargFindBlocksWithPin(), std::vector<int>{gBlock});
  Target(kSketch);
  EXPECT_TRUE(CdTargFindBlocksWithPin().empty());
}

int gStop = 0;
int Stops(JsObjHandle*, JsObjMsg*) { return gStop; }
std::vector<uint32_t> gMethods;
int Assy(JsObjHandle* target, JsObjMsg* m) {
  gMethods.push_back(m->method);
  gVisited.push_back(target->idx);
  return 0;
}

TEST_F(TargTrav, EquationsOfThePartInTurnUntilOneStops) {
  const int part = Target(kPart);
  JsObjMsg m = Trav();
  EXPECT_EQ(CdTargTravEq(&m), 1);  // not installed
  JgDbTargCalls.trav[kDbTargPart][kDbTravEq] = Hand;
  JgDbTargCalls.trav[kDbTargPart][kDbTravHistObj] = Hand;
  JgDbTargCalls.trav[kDbTargPart][kDbTravHist] = Hand;
  ASSERT_EQ(CdTargTravEq(&m), 0);
  EXPECT_EQ(gVisited, (std::vector<int>{part, part, part}));
  gVisited.clear();
  gStop = 5;
  JgDbTargCalls.trav[kDbTargPart][kDbTravHistObj] = Stops;
  EXPECT_EQ(CdTargTravEq(&m), 5);
  EXPECT_EQ(gVisited, std::vector<int>{part});
  // A class without equations answers 0; a missing object 1.
  JsObjHandle member{Obj(kMember), nullptr, 0};
  EXPECT_EQ(CdObjTravEq(&member, &m), 0);
  JsObjHandle none{9999, nullptr, 0};
  EXPECT_EQ(CdObjTravEq(&none, &m), 1);
}

TEST_F(TargTrav, AlignmentsGoThroughTheAssembly) {
  EXPECT_EQ(CdTargDispAln(), 1);  // no target record
  const int anim = Target(kAnim);
  JgDbTargCalls.trav[kDbTargAnim][kDbTravAssy] = Assy;
  gMethods.clear();
  ASSERT_EQ(CdTargDispAln(), 0);
  EXPECT_EQ(gMethods, std::vector<uint32_t>{106});
  EXPECT_EQ(gVisited, std::vector<int>{anim});
  Target(kSheet);
  EXPECT_EQ(CdTargDispAln(), 0);
  EXPECT_EQ(gMethods.size(), 1u);
}

}  // namespace
