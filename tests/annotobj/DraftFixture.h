#pragma once
// A document whose active bin holds the objects of the drafting tests, with
// the cell, cell link and column format classes registered, and stand-ins
// for the dimension (class 77) and feature (class 48) classes whose records
// say whether a dimension is a hole callout: a dimension stand-in answers
// variable 110 with its kind, its feature through the access layer's hook,
// and the feature stand-in answers variable 209 with its kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "OmTestAdd.h"
#include "access/AccessHooks.h"
#include "annotobj/CdCell.h"
#include "annotobj/CdCellLink.h"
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

// The stand-in records: a dimension of a kind with its feature, a feature
// of a kind.
struct StandInDim {
  uint16_t kind;  // variable 110: 76 a hole callout, 65 a balloon
  uint16_t pad;
  int32_t feature;  // the dimension's feature, -1 none
};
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
    StandInSetup(kCdClsDim, DimVar);
    StandInSetup(kCdClsFeature, FtrVar);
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
  // A dimension stand-in of a kind; with hole set, one on a hole-callout
  // feature.
  int Dimension(uint16_t kind, bool hole) {
    StandInFtr f{};
    f.kind = hole ? 4 : 0;
    const int ftr = AddRaw(kCdClsFeature, &f, sizeof f);
    StandInDim d{kind, 0, ftr};
    return AddRaw(kCdClsDim, &d, sizeof d);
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
    std::memcpy(reinterpret_cast<void*>(msg->arg2), h->obj->record, 2);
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
    if (feature) *feature = static_cast<const StandInDim*>(dim->obj->record)->feature;
    if (second) *second = -1;
    return 0;
  }
  static void StandInSetup(int cls, JfOmMethodFn var) {
    OmReviseSet(cls, nullptr, 0, 8);
    OmMethodSet(cls, kOmMethodVar, var);
  }
  int (*savedDimInqFtr)(JsObjHandle*, int*, int*) = nullptr;
};
