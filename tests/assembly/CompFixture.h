#pragma once
// Components to work on: the component and configuration-record classes
// registered, a stand-in matrix class (94) holding a JsMat3 that answers
// the read (23) and write (69) of a placement, the matrix maker and owner
// parts with an active part state.
#include <cstdio>
#include <cstring>
#include <string>

#include "AssyFixture.h"
#include "TestMat.h"
#include "feature/CdEq.h"
#include "om/OmArray.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompCfg.h"
#include "assembly/CdCompClass.h"
#include "common/DbClasses.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "part/CdPart.h"
#include "access/AccessHooks.h"

namespace assy_test {

class CompTest : public AssyTest {
 protected:
  void SetUp() override {
    AssyTest::SetUp();
    CdCompClassSetup();
    CdObjClass303Setup();
    OmMethodSet(kCdClsMatrix, kOmMethodGetMat, MatRead);
    OmMethodSet(kCdClsMatrix, kOmMethodSetMat, MatWrite);
    JgDbObjCalls.matCreate = MatCreate;
    CdEqClassSetup();
  }
  // A matrix object of the active bin holding m.
  int Mat(const JsMat3& m) {
    JsMat3 copy = m;
    JsOmAddHead h = TestAddHead(&copy, sizeof(copy), OmClassWord(kCdClsMatrix, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &h, &idx), 0);
    return idx;
  }
  // A translation by (x, y, z).
  static JsMat3 Move(double x, double y, double z) { return TestTranslation(x, y, z); }
  JsMat3* MatOf(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsMat3*>(h.obj->record) : nullptr;
  }
  // A component "bolt" of bolt.prt/BOLT placed by a matrix moved by x,
  // part state 3, owned by owner.
  int Comp(double x = 1.0, int owner = -1, const char* base = "bolt") {
    CdCompDesc d{};
    std::snprintf(d.base, sizeof(d.base), "%s", base);
    std::snprintf(d.file, sizeof(d.file), "bolt.prt");
    std::snprintf(d.root, sizeof(d.root), "BOLT");
    d.mat = Mat(Move(x, 0, 0));
    d.partState = 3;
    d.rootCls = kCdClsPart;
    d.stamp = 1;
    int idx = -1;
    EXPECT_EQ(CdCompCreate(&d, &idx), 0);
    if (JsCdComp* r = C(idx)) r->owner = owner;
    return idx;
  }
  JsCdComp* C(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 && h.obj->classId == kCdClsComp ? static_cast<JsCdComp*>(h.obj->record) : nullptr;
  }
  JsCdCompCfg* Cfg(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 && h.obj->classId == kCdClsCompCfg ? static_cast<JsCdCompCfg*>(h.obj->record) : nullptr;
  }
  // A part (class 89) whose active state carries stateId; the part's index.
  int OwnerPart(int stateId) {
    JsCdPart part{};
    part.idxActiveState = -1;
    part.idxOwnerPart = -1;
    JsOmAddHead h = TestAddHead(&part, sizeof(part), OmClassWord(kCdClsPart, kCdPartRevision));
    int p = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &h, &p), 0);
    JsCdPart state{};
    state.idxOwnerPart = p;
    state.stateId = stateId;
    state.idxActiveState = -1;
    h = TestAddHead(&state, sizeof(state), OmClassWord(kCdClsPart, kCdPartRevision));
    int s = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &h, &s), 0);
    JsObjHandle ph{p, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&ph), 0);
    static_cast<JsCdPart*>(ph.obj->record)->idxActiveState = s;
    return p;
  }
  std::string Text(int str) {
    char* t = nullptr;
    if (str < 1 || OmBinStringInqStringPtr(JgOm->activeBin, str, &t) != 0 || !t) return "<none>";
    return t;
  }
  static bool SameMat(const JsMat3& a, const JsMat3& b) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j)
        if (a.m[i][j] != b.m[i][j]) return false;
    return true;
  }

  static int MatRead(JsObjHandle* h, JsObjMsg* msg) {
    if (auto* out = reinterpret_cast<JsMat3*>(msg->arg2)) *out = *static_cast<JsMat3*>(h->obj->record);
    return 0;
  }
  static int MatWrite(JsObjHandle* h, JsObjMsg* msg) {
    const auto* in = reinterpret_cast<const JsMat3*>(msg->arg1);
    if (!in || OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
    *static_cast<JsMat3*>(h->obj->record) = *in;
    return 0;
  }
  static int MatCreate(const JsMat3* m, int, int* index) {
    JsMat3 copy = *m;
    JsOmAddHead h = TestAddHead(&copy, sizeof(copy), OmClassWord(kCdClsMatrix, 0));
    return OmDocObjAdd(JgOm, JgOm->activeBin, &h, index);
  }
};

}  // namespace assy_test
