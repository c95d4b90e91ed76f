// The evaluation of a matrix object's input record: the frame of an origin,
// an entity, a flip and an origin mode; the matrix object made from it in
// the target's bin, what a failure leaves; the regenerated feature's frame;
// the echo arrows and the echo object's reference.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "annotobj/CdArrow.h"
#include "access/CdAccessState.h"
#include "access/CdTargName.h"
#include "access/CdVersion.h"
#include "annot/CdNum.h"
#include "common/JsAttr.h"
#include "core/JkMem.h"
#include "curve/CdMatEval.h"
#include "curve/CurveHooks.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "entity/CdMat.h"
#include "TestMat.h"
#include "input/InputFixture.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"

namespace {

using input_test::InputFixture;
using input_test::kEntCls;

// A frame is evaluated from the fields of one input record and then stored as a matrix object,
// sent to a regenerated feature, or shown through echo arrows or a reference. Stub methods and
// services write what they receive into globals, which SetUp resets and the tests inspect. The
// input lives in the bin of slot 0 and results go to the target bin in slot 4, so leftovers are
// found by counting live objects there. Fields stay in the record between evaluations, so a loop
// must clear those its next case wants absent.
constexpr int kFtrCls = 491;   // a feature that takes a regenerated frame (method 69)
// The stub arrows and references are made with this class too, which is why it gets both the add
// method and the set-parent method.
constexpr int kListCls = 492;  // a list that collects members (method 31); members accept 36

// The entity's frame (method 23).
JsMat3 gEntFrame{};
// The caller passes the matrix to fill in arg2, whereas the set-matrix method below reads its
// frame from arg1.
int EntMat(JsObjHandle*, JsObjMsg* m) {
  *reinterpret_cast<JsMat3*>(m->arg2) = gEntFrame;
  return 0;
}
int gEntMatAnswer = 0;
// Writes no matrix, so an identity found after the failure must come from the evaluation.
int EntMatFails(JsObjHandle*, JsObjMsg*) { return gEntMatAnswer; }

// The regenerated feature: the frame and keep-data flag it was sent.
struct FtrSeen {
  int calls = 0;
  JsMat3 frame{};
  uint8_t flag = 0;
};
FtrSeen gFtr;
int gFtrAnswer = 0;
// The frame is copied by value, so the test can inspect it after the sender's matrix is gone. The
// call is recorded even when the answer is a failure.
int FtrSetMat(JsObjHandle*, JsObjMsg* m) {
  ++gFtr.calls;
  gFtr.frame = *reinterpret_cast<const JsMat3*>(m->arg1);
  gFtr.flag = m->flag;
  return gFtrAnswer;
}

std::vector<int> gListed;  // members the list took
// The comma expression turns the void push_back into the status 0 that the method must return.
int ListAdd(JsObjHandle*, JsObjMsg* m) { return gListed.push_back(reinterpret_cast<JsObjHandle*>(m->arg1)->idx), 0; }
int Parent(JsObjHandle*, JsObjMsg*) { return 0; }

// The echo's arrows as made.
struct ArrowMade {
  double base[3];
  double vec[3];
  JsWireAt at;
  int size;
};
std::vector<ArrowMade> gArrows;
int gArrowAnswer = 0;
// A nonzero answer returns before anything is recorded, so gArrows holds only arrows whose
// creation got past that point. A real object is added to the active bin because the caller lists
// the returned index as a member.
int ArrowCreate(const double base[3], const double vec[3], const JsWireAt* at, int size, int* index) {
  if (gArrowAnswer) return gArrowAnswer;
  ArrowMade a{};
  std::memcpy(a.base, base, sizeof a.base);
  std::memcpy(a.vec, vec, sizeof a.vec);
  a.at = *at;
  a.size = size;
  gArrows.push_back(a);
  int32_t body[2] = {0, 0};
  JsOmAddHead head = TestAddHead(body, sizeof body, OmClassWord(static_cast<uint16_t>(kListCls), 0));
  return OmDocObjAdd(JgOm, JgOm->activeBin, &head, index);
}
struct ErefMade {
  int calls = 0;
  JsMat3 frame{};
  int count = 0;
  int object = 0;
};
ErefMade gEref;
// Reads the first list entry without looking at the count, so the caller must pass at least one
// object.
int ErefCreate(const JsMat3* frame, int count, const int* list, int* index) {
  ++gEref.calls;
  gEref.frame = *frame;
  gEref.count = count;
  gEref.object = list[0];
  int32_t body[2] = {0, 0};
  JsOmAddHead head = TestAddHead(body, sizeof body, OmClassWord(static_cast<uint16_t>(kListCls), 0));
  return OmDocObjAdd(JgOm, JgOm->activeBin, &head, index);
}

class MatEval : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    ASSERT_EQ(OmBinSetTarget("model", 4, 0), 0);
    // The active bin is set explicitly once the target exists, so that the input objects the tests
    // build land in slot 0 and not among the results counted in slot 4.
    doc->activeBin = doc->bins[0];
    OmMethodSet(kEntCls, kOmMethodGetMat, EntMat);
    OmMethodSet(kFtrCls, kOmMethodSetMat, FtrSetMat);
    OmMethodSet(kListCls, kOmMethodAddTo, ListAdd);
    OmMethodSet(kListCls, kOmMethodSetParent, Parent);
    savedCalls = JgCdMatEvalCalls;
    JgCdMatEvalCalls = JsCdMatEvalCalls{ArrowCreate, ErefCreate};
    gEntFrame = TestTranslation(5, 0, 2);
    gFtr = FtrSeen{};
    gFtrAnswer = gArrowAnswer = gEntMatAnswer = 0;
    gListed.clear();
    gArrows.clear();
    gEref = ErefMade{};
    // With these settings an entity keeps its own origin, a given point is not projected, no
    // feature is being regenerated and there is no echo object. Each test changes only what it
    // needs.
    JgMatProjOrigin = 0;
    JgCdPlaneOrigin = 1;
    JgFtrRegen = 0;
    JgCdMatEchoIdx = -1;
  }
  void TearDown() override {
    JgCdMatEvalCalls = savedCalls;
    JgMatProjOrigin = 0;
    JgCdPlaneOrigin = 1;
    JgFtrRegen = 0;
    JgCdMatEchoIdx = -1;
    OmMethodSet(kEntCls, kOmMethodGetMat, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kFtrCls, kOmMethodSetMat, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kListCls, kOmMethodAddTo, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kListCls, kOmMethodSetParent, static_cast<JfOmMethodFn>(nullptr));
    // The target bin is taken out of its slot and the active bin moved to slot 0 before the close,
    // so the document keeps no pointer to a closed bin when the base fixture tears down.
    JsObjBin* b = doc->bins[4];
    doc->bins[4] = nullptr;
    doc->activeBin = doc->bins[0];
    OmBinClose(&b);
    InputFixture::TearDown();
  }
  // The coordinates fill the first 24 bytes of the record; the rest stays zero.
  int Point(double x, double y, double z) {
    uint8_t rec[160] = {};
    const double p[3] = {x, y, z};
    std::memcpy(rec, p, sizeof p);
    return AddObj(78, rec, sizeof rec);
  }
  int Int(int v) {
    JsObjHandle h{};
    EXPECT_EQ(CdNumCreate(kCdNumPlain, v, 0, 0, nullptr, -1, nullptr, &h), 0);
    return h.idx;
  }
  // The objects alive in a slot's bin.
  int Live(int slot) {
    // Handles resolve in the active bin, so it is switched for the count and put back. Indices 1
    // to 399 are probed; an object beyond that range would not be counted.
    JsObjBin* saved = doc->activeBin;
    doc->activeBin = doc->bins[slot];
    int n = 0;
    for (int idx = 1; idx < 400; ++idx) {
      JsObjHandle h{idx, nullptr, 0};
      n += OmUpdHandle(&h) == 0 ? 1 : 0;
    }
    doc->activeBin = saved;
    return n;
  }
  // The four lists are columns of the matrix: the X, Y and Z axes and then the origin, so the
  // origin's x is m[0][3].
  static void ExpectFrame(const JsMat3& f, std::initializer_list<double> x, std::initializer_list<double> y,
                          std::initializer_list<double> z, std::initializer_list<double> o) {
    int k = 0;
    for (const auto* col : {&x, &y, &z, &o}) {
      int i = 0;
      // The macro evaluates i++ once, before the message is built, so i - 1 names the row just
      // compared.
      for (double v : *col) EXPECT_NEAR(f.m[i++][k], v, 1e-12) << "column " << k << " row " << i - 1;
      ++k;
    }
  }
  JsCdMatEvalCalls savedCalls{};
};

TEST_F(MatEval, AnOriginAloneGivesTheIdentityRotationThere) {
  // The identity mark has a tolerance: an origin of 1e-13 still counts as the identity, while 1.5
  // does not. The frame comparison allows 1e-12, so it accepts 1e-13 whether or not it is rounded
  // to zero.
  const struct {
    double x;
    uint8_t ident;
  } cases[] = {{1.5, 0}, {1e-13, 1}, {0.0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    Set(kCdMatInOrigin, Point(c.x, 0, 0));
    JsMat3 f{};
    ASSERT_EQ(CdMatEvalMat(0, data, &f), 0);
    ExpectFrame(f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {c.x, 0, 0});
    EXPECT_EQ(f.ident, c.ident);
  }
  // Nothing given: the identity.
  JsObjHandle list{data, nullptr, 0};
  // Writing -1 makes the field absent; the loop above left a point in it.
  ASSERT_EQ(OmIdxListSet(&list, -1, kCdMatInOrigin, 2), 0);
  JsMat3 f{};
  ASSERT_EQ(CdMatEvalMat(0, data, &f), 0);
  EXPECT_EQ(f.ident, 1);
  EXPECT_EQ(CdMatEvalMat(0, data, nullptr), 1);
}

TEST_F(MatEval, TheFlipTurnsXAndZAndKeepsYAndTheOrigin) {
  Set(kCdMatInOrigin, Point(1, 2, 3));
  // Any nonzero value shown here flips, including -4.
  for (int flip : {0, 1, -4}) {
    SCOPED_TRACE(flip);
    Set(kCdMatInFlip, Int(flip));
    JsMat3 f{};
    ASSERT_EQ(CdMatEvalMat(0, data, &f), 0);
    if (flip == 0) {
      ExpectFrame(f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3});
    } else {
      // Turning both X and Z is a half turn about Y, so the frame stays right-handed: (-1,0,0) x
      // (0,1,0) = (0,0,-1).
      ExpectFrame(f, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 2, 3});
    }
    EXPECT_EQ(f.ident, 0);
  }
}

TEST_F(MatEval, AnEntitysFrameTakesTheOriginModeAndThePoint) {
  const int ent = Ent();
  Set(kCdMatInEntity, Ppath(ent));
  // The entity's frame has its origin at (5,0,2) and its plane at z = 2. Flattening moves the
  // origin to the foot of the world origin on that plane, (0,0,2); projecting the point (7,8,9)
  // gives (7,8,2). When field 11 is present it outranks the switch. A macro recorded at 1899 keeps
  // the origin even though both the switch and field 11 ask for flattening, while 1900 flattens.
  const struct {
    const char* what;
    int planeOrigin;  // JgCdPlaneOrigin
    int field11;      // -1: absent
    int proj;         // JgMatProjOrigin
    bool point;       // field 2 gives (7, 8, 9)
    double o[3];
    int macro = 0;  // the version a running macro was recorded at, 0 none
  } cases[] = {
      {"kept", 1, -1, 0, false, {5, 0, 2}},
      {"flattened by the switch", 0, -1, 0, false, {0, 0, 2}},
      {"kept by field 11", 0, 1, 0, false, {5, 0, 2}},
      {"flattened by field 11", 1, 0, 0, false, {0, 0, 2}},
      {"the point replaces it", 1, -1, 0, true, {7, 8, 9}},
      {"the point projected onto the plane", 1, -1, 1, true, {7, 8, 2}},
      {"kept for a macro recorded before 1900", 0, 0, 0, false, {5, 0, 2}, 1899},
      {"flattened for a macro recorded at 1900", 0, 0, 0, false, {0, 0, 2}, 1900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JgMacQaIsRunning = c.macro != 0 ? 1 : 0;
    MacQaVersionSet(c.macro);
    JgCdPlaneOrigin = c.planeOrigin;
    JgMatProjOrigin = c.proj;
    JsObjHandle list{data, nullptr, 0};
    // The rows share one record, so an absent field has to be cleared. Otherwise the 0 from
    // "flattened by field 11" would still be there in the next row, which expects the field to be
    // missing.
    if (c.field11 >= 0)
      Set(kCdMatInOriginMode, Int(c.field11));
    else
      ASSERT_EQ(OmIdxListSet(&list, -1, kCdMatInOriginMode, 2), 0);
    if (c.point)
      Set(kCdMatInOrigin, Point(7, 8, 9));
    else
      ASSERT_EQ(OmIdxListSet(&list, -1, kCdMatInOrigin, 2), 0);
    // A nonzero seed, so the 0 checked below proves that the evaluation reset it.
    JgCdFacePick = 33;
    JsMat3 f{};
    ASSERT_EQ(CdMatEvalMat(0, data, &f), 0);
    ExpectFrame(f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {c.o[0], c.o[1], c.o[2]});
    EXPECT_EQ(JgCdFacePick, 0) << "not a face";
  }
  JgMacQaIsRunning = 0;
  MacQaVersionSet(0);
  // A regeneration keeps the origin whatever the switch says.
  JgCdPlaneOrigin = 0;
  JgMatProjOrigin = 0;
  JsObjHandle list{data, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&list, -1, kCdMatInOriginMode, 2), 0);
  ASSERT_EQ(OmIdxListSet(&list, -1, kCdMatInOrigin, 2), 0);
  // The switch is off and field 11 is absent, which would flatten x from 5 to 0. The flag is
  // lowered before the status is asserted, because a failing ASSERT leaves the test at once and
  // this fixture's TearDown does not reset it.
  JgCdRegenIsActive = 1;
  JsMat3 f{};
  const int st = CdMatEvalMat(0, data, &f);
  JgCdRegenIsActive = 0;
  ASSERT_EQ(st, 0);
  EXPECT_EQ(f.m[0][3], 5.0);
}

TEST_F(MatEval, AnEntityThatFailsGivesTheFailureAndTheIdentity) {
  const int ent = Ent();
  Set(kCdMatInEntity, Ppath(ent));
  OmMethodSet(kEntCls, kOmMethodGetMat, EntMatFails);
  gEntMatAnswer = 4;
  // Starts as a translation, so the identity seen after the failure must have been written by the
  // call. The entity's own status, 4, is passed on unchanged.
  JsMat3 f = TestTranslation(1, 1, 1);
  EXPECT_EQ(CdMatEvalMat(0, data, &f), 4);
  EXPECT_EQ(f.ident, 1);
  EXPECT_EQ(f.m[0][3], 0.0);
  // A path to no object cannot be resolved: 1.
  Set(kCdMatInEntity, Ppath(ent + 100));
  JkErrTestClear();
  EXPECT_EQ(CdMatEvalMat(0, data, &f), 1);
  EXPECT_EQ(f.ident, 1);
}

TEST_F(MatEval, TheDriverMakesAMatrixObjectInTheTargetsBin) {
  Set(kCdMatInOrigin, Point(1, 2, 3));
  const int before = Live(4);
  // Both entry points must behave alike on the same input, and each run adds its own objects.
  for (auto* eval : {&CdMatEval, &CdMatEval2}) {
    int idx = -7;
    ASSERT_EQ(eval(data, &idx), 0);
    ASSERT_GE(idx, 1);
    EXPECT_EQ(doc->activeBin, doc->bins[0]) << "the active bin is put back";
    // The returned index means something only in the target's bin, so that bin must be active
    // while the matrix object and its copied input are resolved.
    doc->activeBin = doc->bins[4];
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    ASSERT_EQ(h.obj->classId, kCdMatClass);
    const auto* r = static_cast<const JsCdMat*>(h.obj->record);
    EXPECT_EQ(r->current.m[1][3], 2.0);
    EXPECT_EQ(r->frame.m[2][3], 3.0);
    ASSERT_GE(r->data, 1);
    JsObjHandle d{r->data, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&d), 0) << "the copy of the input lives in the target's bin";
    doc->activeBin = doc->bins[0];
  }
  // Two runs of three objects each give the 6.
  EXPECT_EQ(Live(4), before + 6) << "each: the matrix object, the record copy and its point";
}

TEST_F(MatEval, ADriverThatFailsLeavesNothingInTheTargetsBin) {
  Set(kCdMatInOrigin, Point(1, 2, 3));
  // The evaluation fails: nothing made.
  const int ent = Ent();
  Set(kCdMatInEntity, Ppath(ent + 100));
  const int before = Live(4);
  // Seeded with a plausible index, so the -1 afterwards shows that a failure overwrites the
  // output.
  int idx = 5;
  JkErrTestClear();
  EXPECT_EQ(CdMatEval(data, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(Live(4), before);
  // Every allocation of the copy, the persistence and the creation in turn.
  JsObjHandle list{data, nullptr, 0};
  // Removes the unresolvable entity, leaving a valid origin, so failures from here on come from
  // memory alone.
  ASSERT_EQ(OmIdxListSet(&list, -1, kCdMatInEntity, 2), 0);
  bool failed = false;
  // Fails the first allocation, then the second, and so on until a run finishes because the
  // failure point lies beyond its last allocation. The bound of 200 keeps the loop finite.
  for (long n = 1; n < 200; ++n) {
    SCOPED_TRACE(n);
    JkMemTestFailAt(n);
    idx = 5;
    const int st = CdMatEval(data, &idx);
    // Disarmed before the checks, so that a pending failure cannot strike them instead of the
    // driver.
    JkMemTestFailAt(0);
    EXPECT_EQ(doc->activeBin, doc->bins[0]);
    if (st == 0) {
      EXPECT_GE(idx, 1);
      break;
    }
    failed = true;
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(Live(4), before) << "the input's copy is deleted";
  }
  // Guards against an empty proof: if the first run had succeeded, no failure path would have been
  // exercised.
  EXPECT_TRUE(failed);
}

TEST_F(MatEval, ARegeneratedFeatureTakesTheFrameAndKeepsItsData) {
  Set(kCdMatInOrigin, Point(4, 0, 0));
  // The feature is added to the target's bin, where the driver must find it by JgFtrIndex. It
  // exists before the count is taken, so it does not disturb the comparison.
  doc->activeBin = doc->bins[4];
  int32_t body[2] = {0, 0};
  JsOmAddHead head = TestAddHead(body, sizeof body, OmClassWord(static_cast<uint16_t>(kFtrCls), 0));
  int ftr = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->bins[4], &head, &ftr), 0);
  doc->activeBin = doc->bins[0];
  const int before = Live(4);
  JgFtrRegen = 1;
  JgFtrIndex = ftr;
  // The feature's status becomes the driver's status. The index is -1 even for answer 0, since the
  // frame goes into the existing feature and no matrix object is made.
  for (int answer : {0, 3}) {
    SCOPED_TRACE(answer);
    gFtrAnswer = answer;
    int idx = 5;
    EXPECT_EQ(CdMatEval(data, &idx), answer);
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(gFtr.flag, 1);
    EXPECT_EQ(gFtr.frame.m[0][3], 4.0);
    EXPECT_EQ(Live(4), before) << "no matrix object, no copy";
  }
  EXPECT_EQ(gFtr.calls, 2);
}

TEST_F(MatEval, TheEchoAddsTheXAndYArrows) {
  Set(kCdMatInOrigin, Point(1, 2, 3));
  Set(kCdMatInFlip, Int(1));
  int32_t body[2] = {0, 0};
  JsOmAddHead head = TestAddHead(body, sizeof body, OmClassWord(static_cast<uint16_t>(kListCls), 0));
  JsObjHandle list{-1, nullptr, 0};
  ASSERT_EQ(OmDocObjAdd(doc, doc->bins[0], &head, &list), 0);
  // Saved here because the fixture does not restore the echo attributes.
  const JsWireAt savedAt = JgCdEchoAt;
  // Color 9 is replaced by 2 for the X arrow and 1 for the Y arrow, while line type 3 carries
  // through.
  JgCdEchoAt = JsWireAt{9, 3, 2, 0};
  ASSERT_EQ(CdMatEval2Echo(data, &list), 0);
  ASSERT_EQ(gArrows.size(), 2U);
  EXPECT_EQ(gArrows[0].at.color, 2);
  EXPECT_EQ(gArrows[0].at.lineType, 3);
  EXPECT_EQ(gArrows[0].vec[0], -1.0) << "the flipped X axis";
  EXPECT_EQ(gArrows[1].at.color, 1);
  EXPECT_EQ(gArrows[1].vec[1], 1.0);
  for (const auto& a : gArrows) {
    EXPECT_EQ(a.base[2], 3.0);
    EXPECT_EQ(a.size, 1);
  }
  EXPECT_EQ(gListed.size(), 2U);
  EXPECT_EQ(JgCdEchoAt.color, 9) << "the echo attributes are not changed";
  // A failing arrow stops the echo with its status; nothing more is listed.
  gArrowAnswer = 6;
  // The first arrow already fails, so the list keeps the two members from the successful run.
  EXPECT_EQ(CdMatEval2Echo(data, &list), 6);
  EXPECT_EQ(gListed.size(), 2U);
  // Without the arrow service: 1, logged.
  JgCdMatEvalCalls.arrowCreate = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdMatEval2Echo(data, &list), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JgCdEchoAt = savedAt;
}

TEST_F(MatEval, TheEchoMakesArrowObjectsWithTheArrowClass) {
  CdArrowClassSetup();
  // The real creator replaces the stub, while the list's add method is still the stub, so gListed
  // supplies the indices to inspect. TearDown puts the saved services back.
  JgCdMatEvalCalls.arrowCreate = CdArrowCreate;
  Set(kCdMatInOrigin, Point(1, 2, 3));
  int32_t body[2] = {0, 0};
  JsOmAddHead head = TestAddHead(body, sizeof body, OmClassWord(static_cast<uint16_t>(kListCls), 0));
  JsObjHandle list{-1, nullptr, 0};
  ASSERT_EQ(OmDocObjAdd(doc, doc->bins[0], &head, &list), 0);
  ASSERT_EQ(CdMatEval2Echo(data, &list), 0);
  ASSERT_EQ(gListed.size(), 2U);
  for (int idx : gListed) {
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    ASSERT_EQ(h.obj->classId, kCdClsArrow);
    const auto* a = static_cast<const JsCdArrow*>(h.obj->record);
    EXPECT_EQ(a->base[2], 3.0);
    EXPECT_EQ(a->size, 1);
    EXPECT_EQ(a->screen, 0);
  }
}

TEST_F(MatEval, TheEchoObjectIsReferencedAtTheFrame) {
  Set(kCdMatInOrigin, Point(0, 6, 0));
  int32_t body[2] = {0, 0};
  JsOmAddHead head = TestAddHead(body, sizeof body, OmClassWord(static_cast<uint16_t>(kListCls), 0));
  JsObjHandle list{-1, nullptr, 0};
  ASSERT_EQ(OmDocObjAdd(doc, doc->bins[0], &head, &list), 0);
  // No echo object: nothing.
  ASSERT_EQ(CdMatEval2EO(data, &list), 0);
  EXPECT_EQ(gEref.calls, 0);
  // The stub only records this index and does not resolve it, so no object 44 has to exist.
  JgCdMatEchoIdx = 44;
  ASSERT_EQ(CdMatEval2EO(data, &list), 0);
  EXPECT_EQ(gEref.calls, 1);
  EXPECT_EQ(gEref.count, 1);
  EXPECT_EQ(gEref.object, 44);
  EXPECT_EQ(gEref.frame.m[1][3], 6.0);
  EXPECT_EQ(gListed.size(), 1U);
  // A failing evaluation makes nothing.
  const int ent = Ent();
  Set(kCdMatInEntity, Ppath(ent + 100));
  JkErrTestClear();
  // The count stays at 1: the evaluation has to succeed before the reference service is called.
  EXPECT_EQ(CdMatEval2EO(data, &list), 1);
  EXPECT_EQ(gEref.calls, 1);
}

}  // namespace
