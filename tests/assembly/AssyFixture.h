#pragma once
// A document whose slot-0 bin is the active bin, with the assembly classes
// registered and a plain class whose objects stand in for parts, matrices
// and face-attribute entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "assembly/CdAssyOwnAt.h"
#include "assembly/CdAssyOwnAtClass.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "part/PartHooks.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace assy_test {

constexpr int kPlainCls = 480;  // no handlers: a stand-in object

class AssyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdAssyOwnAtClassSetup();
    savedPart = JgDbAsmPartCalls;
    savedLayer = JgDbLayerCalls;
    savedObj = JgDbObjCalls;
    JkErrTestClear();
  }
  void TearDown() override {
    JgDbAsmPartCalls = savedPart;
    JgDbLayerCalls = savedLayer;
    JgDbObjCalls = savedObj;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // A plain object of the active bin; its index.
  int Plain(int32_t value = 0) {
    int32_t rec[2] = {value, 0};
    JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(kPlainCls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  bool Live(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0;
  }
  JsCdAssyOwnAtRec* At(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdAssyOwnAtRec*>(h.obj->record) : nullptr;
  }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  // A class-196 object of the active bin from the values given and a path
  // of count uids {10 k + 1, 10 k + 2, 10 k + 3}.
  int Create(const JsAssemOwnCompAt& at, int count = 1) {
    JsAssemOwnCompPath path{};
    path.count = count;
    for (int k = 0; k < count; ++k) path.uid[k] = JsUid{10 * k + 1, 10 * k + 2, 10 * k + 3};
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdAssyOwnAtCreate(doc, bin, &path, &at, &h), 0);
    return h.idx;
  }
  // An object of class cls holding the bytes as stored at the revision.
  int Stored(int cls, int revision, const std::vector<uint8_t>& bytes) {
    JsOmAddHead h = TestAddHead(const_cast<uint8_t*>(bytes.data()), bytes.size(),
                                OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  // The record size method 0 answers.
  int Size0(int idx) {
    JsObjMsg m;
    JsObjMsgInit(&m, 0);
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
    return static_cast<int>(m.method);
  }
  int Send(int idx, uint32_t method, uintptr_t a1 = 0, uintptr_t a2 = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = a1;
    m.arg2 = a2;
    return OmDocObjMsgIdx(doc, bin, idx, &m);
  }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsDbAsmPartCalls savedPart{};
  JsDbLayerCalls savedLayer{};
  JsDbObjCalls savedObj{};
};

// Writes v into the bytes at offset at.
template <class T>
void Put(std::vector<uint8_t>& b, int at, T v) {
  std::memcpy(b.data() + at, &v, sizeof(v));
}

}  // namespace assy_test
