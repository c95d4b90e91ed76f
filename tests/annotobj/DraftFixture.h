#pragma once
// A document whose active bin holds the objects of the drafting tests, with
// the cell, cell link and column format classes registered, and stand-ins
// for the dimension (class 77) and feature (class 48) classes whose records
// say whether a dimension is a hole callout: a dimension (a record of the
// dimension class's layout without its handlers) answers variable 110 with
// its type, its feature through the access layer's hook, and the feature
// stand-in answers variable 209 with its kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "OmTestAdd.h"
#include "access/AccessHooks.h"
#include "annotobj/CdCell.h"
#include "annotobj/CdCellLink.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdColfmt.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

// The stand-in record of a feature of a kind.
struct StandInFtr {
  uint8_t kind;  // variable 209: 4 a hole-callout feature
  uint8_t pad[7];
};

class DraftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    CdClass145Setup();
    CdCellLinkClassSetup();
    CdColfmtClassSetup();
    StandInSetup(kCdClsDim, DimVar, sizeof(JsCdDim));
    StandInSetup(kCdClsFeature, FtrVar, sizeof(StandInFtr));
    savedDimInqFtr = JgDbObjCalls.dimInqFtr;
    JgDbObjCalls.dimInqFtr = DimFtr;
    JkErrTestClear();
  }
  void TearDown() override {
    JgDbObjCalls.dimInqFtr = savedDimInqFtr;
    for (int cls : {kCdClsDim, kCdClsFeature}) {
      OmMethodSet(cls, kOmMethodVar, static_cast<JfOmMethodFn>(nullptr));
      OmReviseSet(cls, nullptr, 0, 0);
    }
    JgOm = nullptr;
    OmDocFree(&doc);
    JkErrTestClear();
  }
  JsObjBin* Bin() { return doc->activeBin; }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  template <class R>
  R* Rec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<R*>(o->record) : nullptr;
  }
  bool Alive(int idx) { return idx > 0 && Head(idx) != nullptr; }
  // The live objects of a class in the active bin.
  int CountOfClass(int cls) {
    int n = 0;
    for (int i = 1; i < 1000; ++i) {
      const JsOmObj* o = Head(i);
      if (o && o->classId == cls) ++n;
    }
    return n;
  }
  // A copy of the bytes as an object of the class at a revision; its index.
  int AddRaw(int cls, const void* rec, size_t bytes, uint8_t revision = 0) {
    JsOmAddHead head = TestAddHead(const_cast<void*>(rec), bytes, OmClassWord(static_cast<uint16_t>(cls), revision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  // A dimension of a type (76 a hole callout, 65 a balloon) without text
  // string nor datums; with hole set, one on a hole-callout feature.
  int Dimension(int16_t type, bool hole) {
    StandInFtr f{};
    f.kind = hole ? 4 : 0;
    JsCdDim d{};
    for (int32_t* w : {&d.mat, &d.disp, &d.pnts, &d.datGrp, &d.text, &d.stack}) *w = -1;
    d.type = type;
    d.ftr = AddRaw(kCdClsFeature, &f, sizeof f);
    return AddRaw(kCdClsDim, &d, sizeof d, kCdDimRevision);
  }
  int HoleCallout() { return Dimension(76, true); }
  int Send(int idx, int method, const void* a1, const void* a2) {
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    m.arg1 = reinterpret_cast<uintptr_t>(a1);
    m.arg2 = reinterpret_cast<uintptr_t>(a2);
    return OmDocObjMsgIdx(doc, Bin(), idx, &m);
  }
  // The stored size method 0 answers for an object.
  int StoredSize(int idx) {
    JsObjMsg m;
    JsObjMsgInit(&m, 0);
    EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
    return static_cast<int>(m.method);
  }
  // The active bin saved and loaded again (older records upgraded) as a
  // second bin; null when either step fails. The caller closes it.
  JsObjBin* Reloaded(const char* name) {
    void* bytes = nullptr;
    size_t size = 0;
    if (OmBinSaveMem(Bin(), &bytes, &size) != 0) return nullptr;
    std::strcat(Bin()->name, "~");  // an open bin may not share the stored name
    JsObjBin* loaded = nullptr;
    const int st = OmBinLoadMem(bytes, size, name, &loaded);
    JkMemFree(&bytes);
    return st == 0 ? loaded : nullptr;
  }
  std::string Text(int stringIdx) {
    char* t = nullptr;
    if (stringIdx < 1 || OmBinStringInqStringMem(Bin(), stringIdx, &t) != 0 || !t) return "<none>";
    std::string s = t;
    JkMemFree(&t);
    return s;
  }

  JsObjDoc* doc = nullptr;

 private:
  static int DimVar(JsObjHandle* h, JsObjMsg* msg) {
    auto* code = reinterpret_cast<int32_t*>(msg->arg1);
    if (*code != -110) {
      *code = 0;
      return 0;
    }
    std::memcpy(reinterpret_cast<void*>(msg->arg2), &static_cast<const JsCdDim*>(h->obj->record)->type, 2);
    return 0;
  }
  static int FtrVar(JsObjHandle* h, JsObjMsg* msg) {
    auto* code = reinterpret_cast<int32_t*>(msg->arg1);
    if (*code != -209) {
      *code = 0;
      return 0;
    }
    std::memcpy(reinterpret_cast<void*>(msg->arg2), h->obj->record, 1);
    return 0;
  }
  static int DimFtr(JsObjHandle* dim, int* feature, int* second) {
    if (OmUpdHandle(dim) != 0) return 1;
    if (feature) *feature = static_cast<const JsCdDim*>(dim->obj->record)->ftr;
    if (second) *second = -1;
    return 0;
  }
  static void StandInSetup(int cls, JfOmMethodFn var, size_t size) {
    OmReviseSet(cls, nullptr, cls == kCdClsDim ? kCdDimRevision : 0, static_cast<int>(size));
    OmMethodSet(cls, kOmMethodVar, var);
  }
  int (*savedDimInqFtr)(JsObjHandle*, int*, int*) = nullptr;
};
