#pragma once
// A document whose slot-0 bin is the active bin, with the brep class
// registered: the objects, messages and
// records the brep tests share.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GroupMembers.h"
#include "OmTestAdd.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmStore.h"
#include "part/CdBrep.h"

class BrepTest : public ::testing::Test {
 protected:
  // Each case starts from an empty class registry and leaves one: what it
  // registers is its own.
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmClassesClear(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdBrepClassSetup();
    // Plain shells and edges answer nothing: the handlers that earlier
    // suites of the process registered for them go back in TearDown.
    for (int cls : {42, 46}) {
      for (int method = 1; method < kOmMethodMax; ++method) {
        JfOmMethodFn fn = nullptr;
        ASSERT_EQ(OmMethodUpdate(cls, method, nullptr, &fn), 0);
        if (fn) bared_.push_back({cls, method, fn});
      }
    }
    JkErrTestClear();
  }
  void TearDown() override {
    for (auto it = bared_.rbegin(); it != bared_.rend(); ++it) OmMethodSet(it->cls, it->method, it->fn);
    bared_.clear();
    JgOm = nullptr;
    OmDocFree(&doc);
    OmClassesClear();
  }
  struct Bared {
    int cls;
    int method;
    JfOmMethodFn fn;
  };
  std::vector<Bared> bared_;  // handlers removed in SetUp, in order
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  JsCdBrep* Rec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<JsCdBrep*>(o->record) : nullptr;
  }
  // A plain object of class cls (no handlers unless a test registers them)
  // whose record is the given words.
  int Plain(int cls, std::vector<int32_t> words = {0, 0, 0, 0}) {
    JsOmAddHead head =
        TestAddHead(words.data(), words.size() * sizeof(int32_t), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // A stored record of an older revision: size bytes of words.
  int Old(int revision, int size, const std::vector<int32_t>& words) {
    std::vector<int32_t> w = words;
    w.resize(14, 0);
    JsOmAddHead head =
        TestAddHead(w.data(), static_cast<size_t>(size), OmClassWord(kCdBrepClass, static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  int Brep(int parent = -1) {
    int b = -1;
    EXPECT_EQ(CdBrepCreate2(parent, &b), 0);
    return b;
  }
  // The stored size method 0 answers.
  int StoredSize(int idx) {
    JsObjMsg m;
    JsObjMsgInit(&m, 0);
    EXPECT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, idx, &m), 0);
    return static_cast<int>(m.method);
  }
  // Sends method m with argument words 1 and 2.
  int Send(int idx, uint32_t m, const void* a1 = nullptr, const void* a2 = nullptr) {
    JsObjMsg msg;
    JsObjMsgInit(&msg, m);
    msg.arg1 = reinterpret_cast<uintptr_t>(a1);
    msg.arg2 = reinterpret_cast<uintptr_t>(a2);
    return OmDocObjMsgIdx(doc, bin, idx, &msg);
  }
  // Members of the group whose first member is group, in ring order.
  std::vector<int> Members(int group) { return GroupMembers(doc, bin, group); }
  // How often the object was marked changed (-1 when it is gone).
  int Mods(int idx) { return Head(idx) ? Head(idx)->modCount : -1; }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
};
