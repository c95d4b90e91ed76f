#pragma once
// A started library with a document whose slot-0 bin is the input bin and
// whose slot-4 bin is a target bin, and test classes standing in for the
// input objects: pick paths (82) whose label conversion (method 49) is
// recorded, their filters (131), and entities (421) whose variable 78 says
// whether they are explicit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "om/OmInh.h"
#include "om/OmObj.h"
#include "startup/DbInit.h"

namespace inp_test {

constexpr int kPpath = 82;
constexpr int kFilter = 131;
constexpr int kEntity = 421;

// One label-conversion message as a pick path received it.
struct Cvt {
  int slot;
  int index;
  int mode;
};
inline std::vector<Cvt>& Calls() {
  static std::vector<Cvt> calls;
  return calls;
}
// What a path's handler adds to the evaluation list in mode 1 (0: nothing).
inline int& MarkOnEval() {
  static int mark = 0;
  return mark;
}

// Method 49 of the test paths: records the call; mode 0 turns the record's
// first word into -1 (persistent), another mode into 1 (current) and adds
// MarkOnEval() to the list.
inline int PathCvt(JsObjHandle* h, JsObjMsg* msg) {
  const int mode = *reinterpret_cast<const int32_t*>(msg->arg1);
  Calls().push_back({JgOm->activeSlot, h->idx, mode});
  if (OmDocObjTouch(JgOm, JgOm->activeBin, h) != 0 || OmUpdHandle(h) != 0) return 1;
  static_cast<int32_t*>(h->obj->record)[0] = mode == 0 ? -1 : 1;
  auto* list = reinterpret_cast<JsOmList*>(msg->arg2);
  if (mode != 0 && list && MarkOnEval() != 0) return OmAddToList(list, MarkOnEval());
  return 0;
}

// Method 27 of the test entities: variable 78 is the record's first byte.
inline int EntityVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code != -78) {
    *code = 0;
    return 0;
  }
  std::memcpy(reinterpret_cast<void*>(msg->arg2), h->obj->record, 1);
  return 0;
}

class InpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }

  void SetUp() override {
    JkErrTestClear();
    Calls().clear();
    MarkOnEval() = 0;
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    ASSERT_EQ(OmBinSetTarget("inp-target", 4, 0), 0);
    ASSERT_EQ(OmBinSetActive(0), 0);
    ASSERT_EQ(OmMethodSet(kPpath, 49, &PathCvt), 0);
    ASSERT_EQ(OmMethodSet(kEntity, 27, &EntityVar), 0);
  }
  void TearDown() override {
    OmMethodSet(kPpath, 49, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kEntity, 27, static_cast<JfOmMethodFn>(nullptr));
    if (doc->bins[4]) OmBinUnMap(doc->bins[4]);
    JgOm = nullptr;
    OmDocFree(&doc);
  }

  static int AddObj(int cls, std::vector<int32_t> words) {
    JsOmAddHead h = TestAddHead(words.data(), 4 * words.size(), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &h, &idx), 0);
    return idx;
  }
  // A pick path of the active bin (first word 0: current).
  static int Path() { return AddObj(kPpath, {0, 7, 0}); }
  // A pick path carrying a filter: a pick-all input.
  static int PickAll() {
    int p = Path();
    int f = AddObj(kFilter, {0});
    JsObjHandle owner{p, nullptr, 0}, filt{f, nullptr, 0};
    EXPECT_EQ(OmDocObjInherit(JgOm, JgOm->activeBin, &owner, &filt), 0);
    return p;
  }
  static int Record(int fields) {
    int r = -1;
    EXPECT_EQ(OmIdxListCreate(0, fields, &r), 0);
    return r;
  }
  static void Set(int record, int field, int idx) {
    JsObjHandle list{record, nullptr, 0};
    ASSERT_EQ(OmIdxListSet(&list, idx, field, 2), 0);
  }
  static int Entry(int record, int field) {
    JsObjHandle list{record, nullptr, 0};
    int got = -99;
    EXPECT_EQ(OmBinIdxListGet(JgOm->activeBin, &list, field, &got), 0);
    return got;
  }
  static int ClassOf(int idx) { return OmBinObjClassIdx(JgOm->activeBin, idx); }
  static int FirstWord(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return -99;
    return static_cast<int32_t*>(h.obj->record)[0];
  }

  JsObjDoc* doc = nullptr;
};

}  // namespace inp_test
