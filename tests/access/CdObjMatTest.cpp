// The placement matrix of an object: its own, composed with its
// position-matrix object, relative to the target, set, transformed and
// cleared, and the local coordinate system taken from a datum.
#include <gtest/gtest.h>

#include <vector>

#include "OmTestAdd.h"
#include "access/CdAccessState.h"
#include "access/CdObjMat.h"
#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace {

constexpr int kMatCls = 474;
constexpr int kDatumCls = 95;
constexpr int kSketchCls = 70;  // a class with a matrix of its own

// The record behind each test object. The message handlers below read and write it, and its
// counters let a test see which words a call sent. mat and pos have no default, so Add supplies
// both.
struct MatRec {
  JsMat3 mat;
  int32_t pos;           // variable 120
  int32_t coord = -1;    // variable 201
  int32_t kind = -99;    // word 1 of the last method 23 (-99: none sent)
  int32_t matIdx = -1;   // methods 42 and 119
  int32_t xforms = 0;    // method 77 calls
  int32_t keepData = 0;  // method 77 calls with word 2 set
  int32_t set2 = 0;      // method 69 calls with word 2 set
};

// Needs a resolved handle: h->obj must be filled in before the call. The handlers receive one in
// that state, while Rec has to look the object up first.
MatRec* R(JsObjHandle* h) { return static_cast<MatRec*>(h->obj->record); }
// The incoming word is optional. A null arg1 puts kind back to -99, which is how a test tells a
// plain read from one that passes a kind.
int Get23(JsObjHandle* h, JsObjMsg* m) {
  R(h)->kind = m->arg1 ? *reinterpret_cast<const int32_t*>(m->arg1) : -99;
  *reinterpret_cast<JsMat3*>(m->arg2) = R(h)->mat;
  return 0;
}
int Set69(JsObjHandle* h, JsObjMsg* m) {
  R(h)->mat = *reinterpret_cast<const JsMat3*>(m->arg1);
  if (m->arg2) ++R(h)->set2;
  return 0;
}
// The sign of the code picks the direction: -120 copies pos out through arg2 and 120 stores it,
// and 201 does the same for coord. An unknown code is answered by writing 0 back into the caller's
// code word, with the status still 0.
int Var27(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -120) {
    *reinterpret_cast<int32_t*>(m->arg2) = R(h)->pos;
  } else if (*code == 120) {
    R(h)->pos = *reinterpret_cast<const int32_t*>(m->arg2);
  } else if (*code == -201) {
    *reinterpret_cast<int32_t*>(m->arg2) = R(h)->coord;
  } else if (*code == 201) {
    R(h)->coord = *reinterpret_cast<const int32_t*>(m->arg2);
  } else {
    *code = 0;
  }
  return 0;
}
int Xform77(JsObjHandle* h, JsObjMsg* m) {
  // The old matrix is copied first because diMultMat writes its product over the same record field
  // it would otherwise be reading.
  const JsMat3 own = R(h)->mat;
  diMultMat(reinterpret_cast<const JsMat3*>(m->arg1), &own, &R(h)->mat);
  ++R(h)->xforms;
  if (m->arg2) ++R(h)->keepData;
  return 0;
}
int SetIdx42(JsObjHandle* h, JsObjMsg* m) {
  R(h)->matIdx = *reinterpret_cast<const int32_t*>(m->arg1);
  return 0;
}
int GetIdx119(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<int32_t*>(m->arg2) = R(h)->matIdx;
  return 0;
}

// A pure translation along x, so composing matrices just adds the x values and an expected result
// is a plain sum. ident is cleared by hand, since the copy starts with the identity's flag; even
// Shift(0) is therefore not flagged as identity.
JsMat3 Shift(double x) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = x;
  return m;
}

class ObjMat : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    for (int cls : {kMatCls, kDatumCls, kSketchCls}) {
      OmMethodSet(cls, 23, Get23);
      OmMethodSet(cls, 69, Set69);
      OmMethodSet(cls, 27, Var27);
      OmMethodSet(cls, 77, Xform77);
      OmMethodSet(cls, 42, SetIdx42);
      OmMethodSet(cls, 119, GetIdx119);
    }
  }
  void TearDown() override {
    // These globals outlive the test. JgTargObj in particular is pointed at a local variable of
    // one test, and JgOm is cleared before the document it points to is freed.
    JgDbObjCalls.matCreate = nullptr;
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // pos is the index of the position-matrix object, -1 for none. It is stored unchecked, so 999
  // makes a link to an object that does not exist.
  int Add(double x, int pos, int cls = kMatCls) {
    MatRec r{Shift(x), pos};
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(cls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  // idx must name a live object: the class lookup is what fills h.obj, which R then follows.
  MatRec* Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmBinObjClass(doc->activeBin, &h) >= 0, true);
    return R(&h);
  }
  JsObjDoc* doc = nullptr;
};

// The hook of the position-matrix maker: a kMatCls object in the active bin.
ObjMat* gFixture = nullptr;
std::vector<int> gMade;
// The hook is a plain function pointer and carries no fixture, so a test sets gFixture before the
// hook can run. Only bin -1 is accepted; another bin gives 1 and makes nothing.
int MakeMat(const JsMat3* m, int bin, int* index) {
  if (bin != -1) return 1;
  *index = gFixture->Add(0, -1);
  gFixture->Rec(*index)->mat = *m;
  gMade.push_back(*index);
  return 0;
}

TEST_F(ObjMat, OwnMatrixComposedWithThePositionMatrix) {
  JsMat3 out = Shift(9);
  EXPECT_EQ(CdObjGetMat(0, &out), 0);
  EXPECT_EQ(out.m[0][3], 0.0);
  EXPECT_EQ(out.ident, JgIdentMat3.ident);
  const int alone = Add(2, -1);
  ASSERT_EQ(CdObjGetMat(alone, &out), 0);
  EXPECT_EQ(out.m[0][3], 2.0);
  const int pos = Add(10, -1);
  // Own 3 composed with position 10 gives 13. With JgCdTmpMatIgnore on, the position part is left
  // out and 3 remains.
  const int placed = Add(3, pos);
  ASSERT_EQ(CdObjGetMat(placed, &out), 0);
  EXPECT_EQ(out.m[0][3], 13.0);
  JgCdTmpMatIgnore = 1;
  ASSERT_EQ(CdObjGetMat(placed, &out), 0);
  EXPECT_EQ(out.m[0][3], 3.0);
  JgCdTmpMatIgnore = 0;
  // A dead object: its status, the identity.
  out = Shift(9);
  EXPECT_EQ(CdObjGetMat(999, &out), 1);
  EXPECT_EQ(out.m[0][3], 0.0);
  EXPECT_EQ(CdObjGetMat(alone, nullptr), 1);
}

TEST_F(ObjMat, SetSendsTheMatrix) {
  const int idx = Add(1, -1);
  JsObjHandle h{idx, nullptr, 0};
  const JsMat3 m = Shift(7);
  ASSERT_EQ(CdObjSetMat(&h, &m), 0);
  JsMat3 out{};
  ASSERT_EQ(CdObjGetMat(idx, &out), 0);
  EXPECT_EQ(out.m[0][3], 7.0);
  EXPECT_EQ(CdObjSetMat(&h, nullptr), 1);
}

}  // namespace

namespace {

TEST_F(ObjMat, OwnReadsIgnoreThePositionMatrix) {
  const int pos = Add(10, -1);
  const int placed = Add(3, pos);
  JsObjHandle h{placed, nullptr, 0};
  JsMat3 out = Shift(9);
  ASSERT_EQ(CdObjGetMat2(&h, &out), 0);
  EXPECT_EQ(out.m[0][3], 3.0);
  EXPECT_EQ(Rec(placed)->kind, -99);
  ASSERT_EQ(CdObjGetXform(placed, 4, &out), 0);
  EXPECT_EQ(out.m[0][3], 3.0);
  EXPECT_EQ(Rec(placed)->kind, 4);
  JsObjHandle none{0, nullptr, 0};
  out = Shift(9);
  EXPECT_EQ(CdObjGetMat2(&none, &out), 0);
  EXPECT_EQ(out.m[0][3], 0.0);
  out = Shift(9);
  EXPECT_EQ(CdObjGetXform(-1, 4, &out), 0);
  EXPECT_EQ(out.m[0][3], 0.0);
}

TEST_F(ObjMat, PositionReadNeedsVariable120) {
  const int pos = Add(10, -1);
  const int placed = Add(3, pos);
  const int alone = Add(3, -1);
  JsMat3 out = Shift(9);
  ASSERT_EQ(CdObjGetPos(placed, &out), 0);
  // Only the position object's 10 comes back; the object's own 3 is not added.
  EXPECT_EQ(out.m[0][3], 10.0);
  out = Shift(9);
  EXPECT_EQ(CdObjGetPos(alone, &out), 1);
  EXPECT_EQ(out.m[0][3], 0.0);
  // A position matrix that is gone: its read fails, 1.
  const int dangling = Add(3, 999);
  EXPECT_EQ(CdObjGetPos(dangling, &out), 1);
}

TEST_F(ObjMat, TargetMatrixOfAClassWithoutOneOfItsOwn) {
  JsTargObj targ{};
  targ.mat = Shift(5);
  targ.inv = Shift(-5);
  JgTargObj = &targ;
  YeDispPubVars* dv = YeDispPubVars::get(doc);
  ASSERT_NE(dv, nullptr);
  dv->curMat = Shift(1);
  const int pos = Add(10, -1);
  const int placed = Add(2, pos);
  JsMat3 out{};
  ASSERT_EQ(CdObjGetTrgMat(placed, &out), 0);
  // Target inverse, current matrix, own matrix and position matrix add up to 8; without the
  // position matrix the result is -2.
  EXPECT_EQ(out.m[0][3], -5.0 + 1.0 + 2.0 + 10.0);
  JgCdTmpMatIgnore = 1;
  ASSERT_EQ(CdObjGetTrgMat(placed, &out), 0);
  JgCdTmpMatIgnore = 0;
  EXPECT_EQ(out.m[0][3], -5.0 + 1.0 + 2.0);
  // A sketch keeps its own matrix out of the target-relative one.
  const int sketch = Add(7, -1, kSketchCls);
  ASSERT_EQ(CdObjGetTrgMat(sketch, &out), 0);
  // Target inverse -5 plus current 1. The sketch's own 7 is missing because class 70 has a matrix
  // of its own.
  EXPECT_EQ(out.m[0][3], -4.0);
  out = Shift(9);
  EXPECT_EQ(CdObjGetTrgMat(0, &out), 0);
  EXPECT_EQ(out.m[0][3], 0.0);
  YeDispPubVars::release(doc);
}

TEST_F(ObjMat, UpdatePosMakesLinksAndTransformsThePositionMatrix) {
  gFixture = this;
  gMade.clear();
  const int obj = Add(3, -1);
  JsMat3 m = Shift(4);
  // Without the maker there is no position matrix to transform.
  EXPECT_EQ(CdObjUpdatePos(obj, &m), 1);
  EXPECT_EQ(Rec(obj)->pos, -1);
  JgDbObjCalls.matCreate = MakeMat;
  // Turned on to show that the call leaves undo as it found it.
  doc->undoOn = 1;
  ASSERT_EQ(CdObjUpdatePos(obj, &m), 0);
  EXPECT_EQ(doc->undoOn, 1);
  ASSERT_EQ(gMade.size(), 1u);
  EXPECT_EQ(Rec(obj)->pos, gMade[0]);
  EXPECT_EQ(Rec(gMade[0])->xforms, 1);
  EXPECT_EQ(m.ident, 0);
  JsMat3 out{};
  ASSERT_EQ(CdObjGetMat(obj, &out), 0);
  // Own 3 plus 4. The maker must have been given a matrix without a shift, because method 77 then
  // applies m once; starting from m itself would give 3 + 4 + 4 = 11.
  EXPECT_EQ(out.m[0][3], 7.0);
  // A second call transforms the same object; a near identity is flagged.
  JsMat3 near = JgIdentMat3;
  // The flag is cleared although the numbers differ from the identity by at most 1e-13, so the 1
  // expected below can only come from the call writing to the caller's matrix. The transform is
  // still sent, as the count of 2 shows.
  near.ident = 0;
  near.m[1][1] = 1.0 + 1e-14;
  near.m[2][3] = 1e-13;
  ASSERT_EQ(CdObjUpdatePos(obj, &near), 0);
  EXPECT_EQ(near.ident, 1);
  EXPECT_EQ(gMade.size(), 1u);
  EXPECT_EQ(Rec(gMade[0])->xforms, 2);
  gFixture = nullptr;
}

TEST_F(ObjMat, ClearPosDeletesAndUnlinks) {
  const int pos = Add(10, -1);
  const int placed = Add(3, pos);
  ASSERT_EQ(CdObjClearPos(placed), 0);
  EXPECT_EQ(Rec(placed)->pos, -1);
  JsObjHandle gone{pos, nullptr, 0};
  EXPECT_LT(OmBinObjClass(doc->activeBin, &gone), 0);
  // Nothing to delete: 0, nothing changes.
  EXPECT_EQ(CdObjClearPos(placed), 0);
  // A position matrix that is already gone: the delete's failure.
  const int dangling = Add(3, 999);
  EXPECT_EQ(CdObjClearPos(dangling), 1);
  // The link is cleared only once the delete has worked, so after this failure it still holds 999.
  EXPECT_EQ(Rec(dangling)->pos, 999);
}

TEST_F(ObjMat, LocalCoordinatesFromADatum) {
  const int obj = Add(0, -1);
  const int datum = Add(6, -1, kDatumCls);
  const int flat = Add(0, -1, kDatumCls);
  Rec(flat)->mat = JgIdentMat3;
  const int other = Add(2, -1);
  JsObjHandle h{obj, nullptr, 0};
  ASSERT_EQ(CdObjCoord(&h, datum), 0);
  EXPECT_EQ(Rec(obj)->coord, datum);
  EXPECT_EQ(JgLocalCoordIdx, datum);
  EXPECT_EQ(JgLocalCoordMat.m[0][3], 6.0);
  // 0 keeps a datum; a non-datum index leaves the variable.
  ASSERT_EQ(CdObjCoord(&h, 0), 0);
  EXPECT_EQ(JgLocalCoordIdx, datum);
  ASSERT_EQ(CdObjCoord(&h, other), 0);
  EXPECT_EQ(Rec(obj)->coord, datum);
  // A datum whose matrix is the identity is dropped.
  ASSERT_EQ(CdObjCoord(&h, flat), 0);
  EXPECT_EQ(Rec(obj)->coord, -1);
  EXPECT_EQ(JgLocalCoordIdx, -1);
  EXPECT_EQ(JgLocalCoordMat.ident, JgIdentMat3.ident);
  // Below 0 drops the reference.
  ASSERT_EQ(CdObjCoord(&h, datum), 0);
  ASSERT_EQ(CdObjCoord(&h, -1), 0);
  EXPECT_EQ(Rec(obj)->coord, -1);
  EXPECT_EQ(JgLocalCoordIdx, -1);
  // 0 with a reference to something that is not a datum clears it.
  Rec(obj)->coord = other;
  ASSERT_EQ(CdObjCoord(&h, 0), 0);
  EXPECT_EQ(Rec(obj)->coord, -1);
  // A null handle resets the globals.
  ASSERT_EQ(CdObjCoord(&h, datum), 0);
  ASSERT_EQ(CdObjCoord(nullptr, 0), 0);
  EXPECT_EQ(JgLocalCoordIdx, -1);
  EXPECT_EQ(JgLocalCoordMat.m[0][3], 0.0);
  JsObjHandle dead{999, nullptr, 0};
  EXPECT_EQ(CdObjCoord(&dead, datum), 1);
}

TEST_F(ObjMat, SettersAndTransformsSendTheirWords) {
  const int obj = Add(1, -1);
  JsObjHandle h{obj, nullptr, 0};
  const JsMat3 m = Shift(2);
  ASSERT_EQ(CdObjSetMat2(obj, &m), 0);
  EXPECT_EQ(Rec(obj)->set2, 1);
  ASSERT_EQ(CdObjSetMat3(obj, &m), 0);
  EXPECT_EQ(Rec(obj)->set2, 1);
  ASSERT_EQ(CdObjSetMatIdx(obj, 42), 0);
  int got = 0;
  ASSERT_EQ(CdObjGetMatIdx(obj, &got), 0);
  EXPECT_EQ(got, 42);
  got = 0;
  EXPECT_NE(CdObjGetMatIdx(999, &got), 0);
  EXPECT_EQ(got, -1);
  ASSERT_EQ(CdObjXform(&h, &m), 0);
  ASSERT_EQ(CdObjXform_KeepData(&h, &m), 0);
  EXPECT_EQ(Rec(obj)->xforms, 2);
  EXPECT_EQ(Rec(obj)->keepData, 1);
  // CdObjSetMat3 left 2, then two transforms add 2 each: 6. The second of them also sets word 2,
  // so keepData counts 1.
  EXPECT_EQ(Rec(obj)->mat.m[0][3], 6.0);
}

TEST_F(ObjMat, MatrixClassesAndPickedObjects) {
  struct Case {
    int cls;
    int has;
  };
  const Case cases[] = {{70, 1},  {76, 1}, {77, 1}, {88, 1}, {95, 1},  {99, 1},
                        {198, 1}, {0, 0},  {69, 0}, {94, 0}, {474, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(CdObjHasMat(c.cls), c.has) << c.cls;
  const int plain = Add(3, -1);
  JsObjHandle h{plain, nullptr, 0};
  JsMat3 out = Shift(9);
  EXPECT_EQ(CdPickPathGetMat(&h, &out), 1);
  EXPECT_EQ(out.m[0][3], 0.0);
  const int pos = Add(10, -1);
  const int sketch = Add(3, pos, kSketchCls);
  // CdPickPathGetMat puts the active bin into slot 1 and makes that slot active, so the document's
  // slots are saved here and put back at the end, before TearDown frees the document.
  JsObjBin* active = doc->activeBin;
  JsObjBin* slot1 = doc->bins[1];
  const int slot = doc->activeSlot;
  JsObjHandle s{sketch, nullptr, 0};
  ASSERT_EQ(CdPickPathGetMat(&s, &out), 0);
  EXPECT_EQ(out.m[0][3], 13.0);
  EXPECT_EQ(doc->activeSlot, 1);
  EXPECT_EQ(doc->bins[1], active);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  doc->bins[1] = slot1;
  doc->activeSlot = slot;
}

}  // namespace
