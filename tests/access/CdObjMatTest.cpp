// The placement matrix of an object: its own, composed with its
// position-matrix object, and set through method 69.
#include <gtest/gtest.h>

#include "OmTestAdd.h"
#include "access/CdAccessState.h"
#include "access/CdObjMat.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace {

constexpr int kMatCls = 474;

struct MatRec {
  JsMat3 mat;
  int32_t pos;  // variable 120
  int32_t pad;
};

MatRec* R(JsObjHandle* h) { return static_cast<MatRec*>(h->obj->record); }
int Get23(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<JsMat3*>(m->arg2) = R(h)->mat;
  return 0;
}
int Set69(JsObjHandle* h, JsObjMsg* m) {
  R(h)->mat = *reinterpret_cast<const JsMat3*>(m->arg1);
  return 0;
}
int Var27(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -120) {
    *reinterpret_cast<int32_t*>(m->arg2) = R(h)->pos;
  } else {
    *code = 0;
  }
  return 0;
}

JsMat3 Shift(double x) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = x;
  return m;
}

class ObjMat : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    OmMethodSet(kMatCls, 23, Get23);
    OmMethodSet(kMatCls, 69, Set69);
    OmMethodSet(kMatCls, 27, Var27);
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  int Add(double x, int pos) {
    MatRec r{Shift(x), pos, 0};
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kMatCls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(ObjMat, OwnMatrixComposedWithThePositionMatrix) {
  JsMat3 out = Shift(9);
  EXPECT_EQ(CdObjGetMat(0, &out), 0);
  EXPECT_EQ(out.m[0][3], 0.0);
  EXPECT_EQ(out.ident, JgIdentMat3.ident);
  const int alone = Add(2, -1);
  ASSERT_EQ(CdObjGetMat(alone, &out), 0);
  EXPECT_EQ(out.m[0][3], 2.0);
  const int pos = Add(10, -1);
  const int placed = Add(3, pos);
  ASSERT_EQ(CdObjGetMat(placed, &out), 0);
  EXPECT_EQ(out.m[0][3], 13.0);
  JgCdTmpMatIgnore = 1;
  ASSERT_EQ(CdObjGetMat(placed, &out), 0);
  EXPECT_EQ(out.m[0][3], 3.0);
  JgCdTmpMatIgnore = 0;
  // A dead object: its status, the identity.
  out = Shift(9);
  EXPECT_NE(CdObjGetMat(999, &out), 0);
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
