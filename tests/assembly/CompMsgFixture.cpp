// The component fixture: the stand-in matrix class and the components.
#include "CompMsgFixture.h"

#include "TestMat.h"

#include "access/CdMatrix.h"
#include "om/OmClass.h"
#include "om/OmObj.h"
#include "access/AccessHooks.h"

namespace assy_test {

int CompMsgTest::made = 0;

namespace {

FakeMat* MatRec(JsObjHandle* h) { return static_cast<FakeMat*>(h->obj->record); }

int MatGet(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<JsMat3*>(msg->arg2)) *out = MatRec(h)->m;
  return 0;
}
int MatSet(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* in = reinterpret_cast<const JsMat3*>(msg->arg1)) MatRec(h)->m = *in;
  return 0;
}
// The placement stays as it was, so a test checks the count and not a moved matrix.
int MatXform(JsObjHandle* h, JsObjMsg*) {
  ++MatRec(h)->xforms;
  return 0;
}
// Code -7 reads and 7 writes; any other code is zeroed in the sender's own variable, with 0 still
// returned.
int MatVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* v = reinterpret_cast<int32_t*>(msg->arg2);
  if (*code == -7)
    *v = MatRec(h)->var7;
  else if (*code == 7)
    MatRec(h)->var7 = *v;
  else
    *code = 0;
  return 0;
}

int MakeMat(const JsMat3* m, int, int* idx) {
  FakeMat r{*m, 0, 0};
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdClsMatrix, 0));
  if (OmDocObjAdd(JgOm, JgOm->activeBin, &head, idx) != 0) return 1;
  ++CompMsgTest::made;
  return 0;
}

}  // namespace

void CompMsgTest::SetUp() {
  CompTest::SetUp();
  CdCompExpClassSetup();
  // Must come after CompTest::SetUp, which installs its own read and write handlers and matCreate
  // for the same class.
  OmMethodSet(kCdClsMatrix, kOmMethodGetMat, MatGet);
  OmMethodSet(kCdClsMatrix, kOmMethodSetMat, MatSet);
  OmMethodSet(kCdClsMatrix, kOmMethodXform, MatXform);
  OmMethodSet(kCdClsMatrix, kOmMethodVar, MatVar);
  JgDbObjCalls.matCreate = MakeMat;
  made = 0;
}

void CompMsgTest::TearDown() { CompTest::TearDown(); }

int CompMsgTest::Comp(const char* base) {
  CdCompDesc d{};
  std::snprintf(d.base, sizeof(d.base), "%s", base);
  std::snprintf(d.file, sizeof(d.file), "bolt.prt");
  std::snprintf(d.root, sizeof(d.root), "BOLT");
  d.mat = Mat();
  d.partState = -1;
  d.rootCls = kCdClsPart;
  d.stamp = 1;
  int idx = -1;
  EXPECT_EQ(CdCompCreate(&d, &idx), 0);
  return idx;
}

int CompMsgTest::Mat(double x, double y, double z) {
  const JsMat3 m = TestTranslation(x, y, z);
  int idx = -1;
  EXPECT_EQ(MakeMat(&m, -1, &idx), 0);
  // Takes back MakeMat's increment, so that made counts just the matrices requested through the
  // slot.
  --made;
  return idx;
}

int CompMsgTest::OfClass(int cls) {
  int32_t rec[2] = {0, 0};
  JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(cls), 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
  return idx;
}

}  // namespace assy_test
