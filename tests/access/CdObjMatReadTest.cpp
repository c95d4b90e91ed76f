// Placement matrices: what a missing object or a failing read answers, and
// the classes with a matrix of their own.
#include <gtest/gtest.h>

#include <cstring>

#include "AccessFixture.h"
#include "OmTestAdd.h"
#include "TestMat.h"
#include "access/CdAccessState.h"
#include "access/CdObjMat.h"

using namespace access_test;

namespace {

constexpr int kMatCls = 480;  // method 23 answers its matrix, variable 120 its position object

// A failWith other than 0 makes method 23 return that status; pos is the index of the position
// object, or -1 for none.
struct MatRec {
  JsMat3 mat;
  int32_t pos;
  int32_t failWith;
};

MatRec* Rec(JsObjHandle* h) { return static_cast<MatRec*>(h->obj->record); }

int Mat23(JsObjHandle* h, JsObjMsg* m) {
  // Returns before the matrix is written, so on failure the caller's output is left to the
  // function under test.
  if (Rec(h)->failWith) return Rec(h)->failWith;
  std::memcpy(reinterpret_cast<void*>(m->arg2), &Rec(h)->mat, sizeof(JsMat3));
  return 0;
}

int Var27(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  // Only code -120 is answered, with the position index. Other codes are set to 0 to show that the
  // variable is unknown.
  if (*code == -120) {
    std::memcpy(reinterpret_cast<void*>(m->arg2), &Rec(h)->pos, sizeof(int32_t));
    return 0;
  }
  *code = 0;
  return 0;
}

class ObjMatReads : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    OmMethodSet(kMatCls, 23, Mat23);
    OmMethodSet(kMatCls, 27, Var27);
  }
  void TearDown() override {
    OmMethodSet(kMatCls, 23, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kMatCls, 27, static_cast<JfOmMethodFn>(nullptr));
    JgCdTmpMatIgnore = 0;
    AccessTest::TearDown();
  }
  int AddMat(const JsMat3& m, int pos, int failWith = 0) {
    MatRec r{m, pos, failWith};
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(kMatCls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
};

TEST_F(ObjMatReads, NoObjectGivesIdentityAndFailuresPassThrough) {
  // Starts as a translation so that the identity expected for index 0 must really be written.
  JsMat3 out = TestTranslation(5, 5, 5);
  EXPECT_EQ(CdObjGetMat(0, &out), 0);
  EXPECT_EQ(std::memcmp(&out, &JgIdentMat3, sizeof out), 0);
  const int bad = AddMat(TestTranslation(1, 0, 0), -1, 7);
  EXPECT_EQ(CdObjGetMat(bad, &out), 7);
  // A position object that cannot be read: its status, own matrix kept.
  const int obj = AddMat(TestTranslation(1, 0, 0), bad);
  EXPECT_EQ(CdObjGetMat(obj, &out), 7);
  // This element is the x shift of the object's own translation (1, 0, 0).
  EXPECT_EQ(out.m[0][3], 1.0);
  EXPECT_EQ(CdObjGetMat(obj, nullptr), 1);
}

TEST_F(ObjMatReads, MatrixClasses) {
  for (int c : {70, 76, 77, 88, 95, 99, 198}) EXPECT_EQ(CdObjHasMat(c), 1) << c;
  // 94 and 197 lie directly below the listed 95 and 198, so a test by range would fail here.
  for (int c : {0, 43, 46, 78, 94, 197}) EXPECT_EQ(CdObjHasMat(c), 0) << c;
}

}  // namespace
