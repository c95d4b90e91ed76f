#pragma once
// A document whose active bin holds datums (class 95, registered), with a
// stand-in owner (a record of the part class whose add message answers as
// the test says) and helpers to send messages and read records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "OmTestAdd.h"
#include "annotobj/CdDtm.h"
#include "common/DbClasses.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

class DtmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    CdDtmClassSetup();
    OmReviseSet(kCdClsPart, nullptr, 0, 16);
    OmMethodSet(kCdClsPart, kOmMethodAddTo, OwnerAdd);
    gOwnerAnswer = 0;
    JkErrTestClear();
  }
  void TearDown() override {
    OmMethodSet(kCdClsPart, kOmMethodAddTo, static_cast<JfOmMethodFn>(nullptr));
    OmReviseSet(kCdClsPart, nullptr, 0, 0);
    JgOm = nullptr;
    OmDocFree(&doc);
    JkErrTestClear();
  }
  JsObjBin* Bin() { return doc->activeBin; }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  JsCdDtm* Dtm(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<JsCdDtm*>(o->record) : nullptr;
  }
  int Count() {
    int n = 0;
    for (int i = 1; i < 200; ++i) {
      const JsOmObj* o = Head(i);
      if (o && o->classId == kCdClsDatum) ++n;
    }
    return n;
  }
  // A copy of the bytes as an object of the class at a revision; its index.
  int AddRaw(int cls, const void* rec, size_t bytes, uint8_t revision) {
    JsOmAddHead head = TestAddHead(const_cast<void*>(rec), bytes, OmClassWord(static_cast<uint16_t>(cls), revision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  int Owner() { return TestAddPlain(doc, kCdClsPart).idx; }
  // A plain datum of a mode and name at the identity.
  int Make(uint8_t mode = kCdDtmModePlaneXY, const char* name = "D1") {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdDtmCreate2(mode, name, nullptr, nullptr, 0, -1, &h), 0);
    return h.idx;
  }
  int Send(int idx, int method, const void* a1, const void* a2) {
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    m.arg1 = reinterpret_cast<uintptr_t>(a1);
    m.arg2 = reinterpret_cast<uintptr_t>(a2);
    return OmDocObjMsgIdx(doc, Bin(), idx, &m);
  }
  // Message 27 with a key and a value; the key word as the handler left it
  // into keyOut.
  int Var(int idx, int32_t key, void* value, int32_t* keyOut = nullptr) {
    const int st = Send(idx, kOmMethodVar, &key, value);
    if (keyOut) *keyOut = key;
    return st;
  }

  JsObjDoc* doc = nullptr;
  static inline int gOwnerAnswer = 0;  // what the owner's add message answers

 private:
  static int OwnerAdd(JsObjHandle*, JsObjMsg*) { return gOwnerAnswer; }
};
