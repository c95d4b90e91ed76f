#pragma once
// A document whose slot-0 bin is the active bin of JgOm, and small helpers
// for the object-manager tests of objects, messages, groups, names and undo.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "OmTestAdd.h"

namespace omcore {

// Class ids these tests register (the file tests use 440 and up).
constexpr int kRec = 400;    // a 16-byte record, no handlers
constexpr int kMsg = 401;    // answers method 7 and method 0
constexpr int kNet = 402;    // forwards method 5 along its record's word 0
constexpr int kDel = 403;    // method 22 deletes through OmDocObjDel
constexpr int kChild = 404;  // parent class kMsg

struct Rec {
  int32_t a;
  int32_t b;
  int32_t c;
  int32_t d;
};

class OmCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  int Add(int cls, Rec r) {
    JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  Rec* RecOf(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return nullptr;
    return static_cast<Rec*>(h.obj->record);
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
};

// Whether the error log holds manager alert n.
inline bool Logged(int n) {
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkOmErrID() && e.number == n) return true;
  }
  return false;
}

}  // namespace omcore
