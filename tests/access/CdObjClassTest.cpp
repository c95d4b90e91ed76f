// Class sets, method and variable answers, and critical points.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AccessFixture.h"
#include "OmTestAdd.h"
#include "access/CdAccessState.h"
#include "access/CdObjClass.h"
#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"

namespace access_test {
namespace {

constexpr int kDefnCls = 479;  // data (38) and variables 94, 165, 51, 219 (27)
constexpr int kNurbsCls = 54;

// Stored byte for byte as the object's record and read back by the methods below, so it must stay
// a plain struct without pointers. In the references -1 stands for none.
struct DefnRec {
  int32_t data = -1;
  int32_t v94 = -1, v165 = -1, v51 = -1, v219 = -1;
  int32_t has = 0;  // bit per variable in the order above: the object has it
};

// Writes a handle only for an index of 1 or more; otherwise the caller's handle is left untouched
// and the return is still 0.
int Data38(JsObjHandle* h, JsObjMsg* m) {
  auto* r = static_cast<DefnRec*>(h->obj->record);
  if (r->data >= 1) *reinterpret_cast<JsObjHandle*>(m->arg2) = JsObjHandle{r->data, nullptr, 0};
  return 0;
}
int Var27(JsObjHandle* h, JsObjMsg* m) {
  auto* r = static_cast<DefnRec*>(h->obj->record);
  // Variables are asked for by their negated number, so -94 means variable 94. Setting the code to
  // 0 at the end tells the caller that the object does not have the variable.
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -9) {  // construction: v94 stands in for it
    // The width of the answer depends on the class: four bytes for 72 and a single byte for the
    // others.
    if (h->obj->classId == 72)
      *reinterpret_cast<int32_t*>(m->arg2) = r->v94;
    else
      *reinterpret_cast<uint8_t*>(m->arg2) = static_cast<uint8_t>(r->v94);
    return 0;
  }
  const int numbers[] = {94, 165, 51, 219};
  const int32_t values[] = {r->v94, r->v165, r->v51, r->v219};
  for (int i = 0; i < 4; ++i) {
    // Bit i of has belongs to the number at position i: 0x3 offers 94 and 165 but neither 51 nor
    // 219.
    if (-*code == numbers[i] && (r->has & (1 << i))) {
      *reinterpret_cast<int32_t*>(m->arg2) = values[i];
      return 0;
    }
  }
  *code = 0;
  return 0;
}

// Critical points of a closed test curve: 0 at (1,0,0), 1 at (0,1,0), none after.
int Crit30(JsObjHandle*, JsObjMsg* m) {
  // The number is both input and output: it comes in as the point wanted and is set to -1 past the
  // last one. Only the coordinate that is 1 is written, so the others keep what the caller put
  // there.
  auto* n = reinterpret_cast<int32_t*>(m->arg1);
  auto* p = reinterpret_cast<double*>(m->arg2);
  if (*n == 0)
    p[0] = 1.0;
  else if (*n == 1)
    p[1] = 1.0;
  else
    *n = -1;
  return 0;
}
int Wire64(JsObjHandle*, JsObjMsg*) { return 0; }
int EndsClosed(void*, int, double* pts) {
  // Both ends lie at (1,0,0), which closes the curve exactly at its critical point 0.
  const double ends[6] = {1, 0, 0, 1, 0, 0};
  std::memcpy(pts, ends, sizeof(ends));
  return 0;
}

class ObjClass : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    // The curve class and class 49 answer only what these cases install.
    for (int cls : {kDefnCls, kNurbsCls, 49}) Bare(cls);
    OmMethodSet(kDefnCls, 38, Data38);
    OmMethodSet(kDefnCls, 27, Var27);
    OmMethodSet(kNurbsCls, 30, Crit30);
    OmMethodSet(kNurbsCls, 64, Wire64);
  }
  void TearDown() override {
    OmMethodSet(kDefnCls, 38, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kDefnCls, 27, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kNurbsCls, 30, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kNurbsCls, 64, static_cast<JfOmMethodFn>(nullptr));
    for (int cls : {72, kNurbsCls}) OmMethodSet(cls, 27, static_cast<JfOmMethodFn>(nullptr));
    // The tests point this at a target on their own stack, so it must not outlast them.
    JgTargObj = nullptr;
    JkDbWireEndPnt = nullptr;
    JgCdVarAssy = 0;
    AccessTest::TearDown();
  }
  int AddRec(int cls, const void* rec, size_t size) {
    // The head is given a writable copy of the record, which lives until the object has been
    // added.
    std::vector<char> copy(static_cast<const char*>(rec), static_cast<const char*>(rec) + size);
    JsOmAddHead head = TestAddHead(copy.data(), size, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    // EXPECT is used because ASSERT cannot return from a function with a value; after a failure
    // the index -1 is normally what the caller gets.
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
};

TEST_F(ObjClass, ClassSets) {
  EXPECT_EQ(CdObjIsOp(88), 1);
  // With this set class 88 drops out of the operations while 48 stays in; TearDown sets it back to
  // 0.
  JgCdVarAssy = 1;
  EXPECT_EQ(CdObjIsOp(88), 0);
  EXPECT_EQ(CdObjIsOp(48), 1);
  EXPECT_EQ(CdObjCanRef(0), 1);
  EXPECT_EQ(CdObjCanRef(117), 1);
  EXPECT_EQ(CdObjCanRef(44), 0);
  EXPECT_EQ(CdObjIsCrv(117), 1);
  // The two geometry sets differ: 185 is only in the first and 86 only in the second.
  EXPECT_EQ(CdObjIsGeom(185), 1);
  EXPECT_EQ(CdObjIsGeom(86), 0);
  EXPECT_EQ(CdObjIsGeom2(86), 1);
  EXPECT_EQ(CdObjIsGeom2(185), 0);
  EXPECT_EQ(CdObjBelongsToBrep(43), 0);
  EXPECT_EQ(CdObjBelongsToBrep(117), 1);
  DefnRec r;
  // Class 117 is a curve to CdObjIsCrv and to CdObjIsCurvilinear but not to CdObjIsCurv, so these
  // tests cannot stand in for one another.
  JsObjHandle c117{AddRec(117, &r, sizeof(r)), nullptr, 0};
  JsObjHandle c54{AddRec(54, &r, sizeof(r)), nullptr, 0};
  EXPECT_EQ(CdObjIsCurv(&c117), 0);
  EXPECT_EQ(CdObjIsCurv(&c54), 1);
  EXPECT_EQ(CdObjIsCurvilinear(c117.idx), 1);
  JsObjHandle face{AddRec(43, &r, sizeof(r)), nullptr, 0};
  EXPECT_EQ(CdObjIsTopo(&face), 1);
  EXPECT_EQ(CdObjIsTopoIdx(face.idx), 1);
  // An index without an object is answered by 0.
  EXPECT_EQ(CdObjIsTopoIdx(9999), 0);
  EXPECT_EQ(CdObjClassIdx(0, face.idx), 43);
  EXPECT_EQ(doc->activeSlot, 0);
}

TEST_F(ObjClass, MethodAnswersKeepTheirPresetsWhenTheClassDoesNotAnswer) {
  JsObjHandle bare{Add(kBareCls), nullptr, 0};
  // The dimension is preset to 2 and the other two answers to 0, which is what a class without the
  // methods gives.
  EXPECT_EQ(CdObjDim(&bare), 2);
  EXPECT_EQ(CdObjIsLine(&bare), 0);
  EXPECT_EQ(CdObjHasGeom(&bare), 0);
}

TEST_F(ObjClass, HasDefnReadsTheReferencesUpToTheFirstMissingVariable) {
  // The fields are data, 94, 165, 51, 219 and the has bits. Variable 51 counts only above 0, so 0
  // is no definition. In the last row the 4 in 219 would count, but the reading ends at the
  // missing 51.
  struct Case {
    DefnRec rec;
    int result;
  } cases[] = {
      {{-1, 5, -1, -1, -1, 0x1}, 1},  // variable 94 set
      {{-1, -1, -1, 0, -1, 0xF}, 0},  // every reference -1, variable 51 at 0
      {{-1, -1, -1, 2, -1, 0x7}, 1},  // variable 51 above 0
      {{-1, -1, -1, -1, 4, 0xF}, 1},  // variable 219 set
      {{-1, -1, -1, -1, 4, 0x3}, 0},  // 51 missing: 219 is not read
  };
  for (const Case& c : cases) {
    JsObjHandle h{AddRec(kDefnCls, &c.rec, sizeof(c.rec)), nullptr, 0};
    EXPECT_EQ(CdObjHasDefn(&h), c.result) << c.rec.has;
  }
  DefnRec withData;
  JsObjHandle target{Add(kBareCls), nullptr, 0};
  withData.data = target.idx;
  // Its has bits are 0, so the result 1 can come only from the reference that method 38 gives.
  JsObjHandle h{AddRec(kDefnCls, &withData, sizeof(withData)), nullptr, 0};
  EXPECT_EQ(CdObjHasDefn(&h), 1);
  JsObjHandle bare{Add(kBareCls), nullptr, 0};
  EXPECT_EQ(CdObjHasDefn(&bare), 0);
}

TEST_F(ObjClass, CriticalPointsAndTheClosedCurveId) {
  DefnRec r;
  JsObjHandle crv{AddRec(kNurbsCls, &r, sizeof(r)), nullptr, 0};
  double p[3] = {9, 9, 9};
  EXPECT_EQ(CdObjPntCrit(&crv, 1, p), 0);
  EXPECT_EQ(p[1], 1.0);
  EXPECT_EQ(CdObjPntCrit(&crv, 2, p), -1);
  JsObjHandle bare{Add(kBareCls), nullptr, 0};
  EXPECT_EQ(CdObjPntCrit(&bare, 0, p), 1);
  const double at0[3] = {1, 0, 0};
  const double at1[3] = {0, 1, 0};
  const double nowhere[3] = {5, 5, 5};
  // A stale value, to show that the id is written. Finding no match is a success with id -1; an
  // object without the method returns 1, also with id -1.
  int id = 7;
  EXPECT_EQ(CdObjCritId(&crv, at1, 1e-6, &id), 0);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(CdObjCritId(&crv, nowhere, 1e-6, &id), 0);
  EXPECT_EQ(id, -1);
  // Without the curve subsystem's end points the closed answer cannot be given.
  EXPECT_EQ(CdObjCritId(&crv, at0, 1e-6, &id), 0);
  EXPECT_EQ(id, 0);
  // From here the curve is known to be closed, and the same point that gave id 0 above gives
  // 100000.
  JkDbWireEndPnt = EndsClosed;
  EXPECT_EQ(CdObjCritId(&crv, at0, 1e-6, &id), 0);
  EXPECT_EQ(id, 100000);
  EXPECT_EQ(CdObjCritId(&bare, at0, 1e-6, &id), 1);
  EXPECT_EQ(id, -1);
}

TEST_F(ObjClass, ConstructionNeedsATargetAndForCurvesASketch) {
  // Both classes answer the construction question with v94, so below only the target decides
  // between 0 and 1.
  for (int cls : {72, kNurbsCls}) OmMethodSet(cls, 27, Var27);
  DefnRec r;
  r.v94 = 1;
  JsObjHandle pent{AddRec(72, &r, sizeof(r)), nullptr, 0};
  JsObjHandle crv{AddRec(kNurbsCls, &r, sizeof(r)), nullptr, 0};
  EXPECT_EQ(CdObjIsCnstrct(&pent), 0);  // no target
  JsTargObj targ{};
  targ.handle = JsObjHandle{pent.idx, nullptr, 0};
  targ.cls = 89;
  JgTargObj = &targ;
  // The target counts together with its bin, so the slot is filled as well as JgTargObj.
  doc->bins[kCdTargSlot] = bin;
  EXPECT_EQ(CdObjIsCnstrct(&pent), 1);
  EXPECT_EQ(CdObjIsCnstrct(&crv), 0);  // a part target
  // JgTargObj points at this struct, so changing the class here changes the current target. The
  // curve is construction only now, while the class 72 object was accepted with class 89 too.
  targ.cls = 70;
  EXPECT_EQ(CdObjIsCnstrct(&crv), 1);
  doc->bins[kCdTargSlot] = nullptr;
}

// A point is a history object when the point class says it is external.
int gExternal = 0;
int IsExternalStub(JsObjHandle*) { return gExternal; }

TEST_F(ObjClass, APointIsHistoryWhenExternal) {
  uint8_t rec[160] = {};
  JsObjHandle point{AddRec(78, rec, sizeof(rec)), nullptr, 0};
  // The whole call table is saved, since one entry is replaced and later cleared; it is put back
  // at the end for other tests.
  const JsDbPnt3Calls saved = JgDbPnt3Calls;
  JgDbPnt3Calls.isExternal = IsExternalStub;
  for (int external : {1, 0}) {
    gExternal = external;
    EXPECT_EQ(CdObjIsHist(&point), external);
    EXPECT_EQ(CdObjIsHistIdx(point.idx), external);
  }
  // Without the point class: not a history object.
  JgDbPnt3Calls.isExternal = nullptr;
  // Set to 1 so that the 0 expected next can come only from the missing call, not from the stub's
  // answer.
  gExternal = 1;
  EXPECT_EQ(CdObjIsHist(&point), 0);
  JgDbPnt3Calls = saved;
}

TEST_F(ObjClass, HistoryTargetAndSizeAnswers) {
  DefnRec r;
  JsObjHandle ftr{AddRec(48, &r, sizeof(r)), nullptr, 0};
  JsObjHandle backup{AddRec(48, &r, sizeof(r)), nullptr, 0};
  // The object has the same class as ftr, so this flag alone is what keeps it from being a history
  // object.
  HeadOf(backup.idx)->backupFlags = 0x01;
  JsObjHandle other{AddRec(49, &r, sizeof(r)), nullptr, 0};
  EXPECT_EQ(CdObjIsHist(&ftr), 1);
  EXPECT_EQ(CdObjIsHist(&backup), 0);
  EXPECT_EQ(CdObjIsHistIdx(other.idx), 0);
  EXPECT_EQ(CdObjIsTarg(ftr.idx), 0);
  JsTargObj targ{};
  targ.handle = JsObjHandle{ftr.idx, nullptr, 0};
  JgTargObj = &targ;
  EXPECT_EQ(CdObjIsTarg(ftr.idx), 1);
  EXPECT_EQ(CdObjIsTarg(other.idx), 0);
  EXPECT_EQ(CdObjIsTarg2(bin, ftr.idx), 0);  // not the target's bin
  // CdObjIsTarg goes by the index alone; CdObjIsTarg2 also wants the bin to be the one in the
  // target slot.
  doc->bins[kCdTargSlot] = bin;
  EXPECT_EQ(CdObjIsTarg2(bin, ftr.idx), 1);
  doc->bins[kCdTargSlot] = nullptr;
  // The size is that of the record as added; an index without an object gives -1.
  EXPECT_EQ(CdObjSize(&other), static_cast<int>(sizeof(DefnRec)));
  JsObjHandle none{9999, nullptr, 0};
  EXPECT_EQ(CdObjSize(&none), -1);
}

}  // namespace
}  // namespace access_test
