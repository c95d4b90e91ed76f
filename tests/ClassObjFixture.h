#pragma once
// A document whose active bin holds the objects of one small class's tests:
// the header of an index, a message sent with its argument words, raw
// records added and the objects of a class counted.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "OmTestAdd.h"
#include "core/JkMsg.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"

// The value of type T at byte offset at of a record.
template <class T>
T ValueAt(const void* record, int at) {
  T v;
  std::memcpy(&v, static_cast<const uint8_t*>(record) + at, sizeof(T));
  return v;
}

class ClassObjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    JkErrTestClear();
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
    JkErrTestClear();
  }
  JsObjBin* Bin() { return doc->activeBin; }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  // A copy of the bytes as an object of the class at revision 0; its index.
  int AddRaw(int cls, const void* rec, size_t bytes) {
    JsOmAddHead head = TestAddHead(const_cast<void*>(rec), bytes, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  int Send(int idx, int method, const void* a1, const void* a2, const void* a5 = nullptr) {
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    m.arg1 = reinterpret_cast<uintptr_t>(a1);
    m.arg2 = reinterpret_cast<uintptr_t>(a2);
    m.arg5 = reinterpret_cast<uintptr_t>(a5);
    return OmDocObjMsgIdx(doc, Bin(), idx, &m);
  }
  // The name the object gives through method 32 asked without a new name.
  std::string NameOf(int idx) {
    char buf[kOmNameCap] = "";
    JsOmName name{};
    OmNameProxy(&name, buf, sizeof buf);
    EXPECT_EQ(Send(idx, 32, nullptr, &name), 0);
    return OmNameGet(&name);
  }
  // The live objects of the class in the active bin.
  int CountOfClass(int cls) {
    struct Ctx {
      int cls, n;
    } ctx{cls, 0};
    auto cb = [](JsObjHandle* h, JsObjMsg* m) {
      auto* c = reinterpret_cast<Ctx*>(m->arg1);
      if (h->obj && h->obj->classId == c->cls) ++c->n;
      return 0;
    };
    OmBinTrav(cb, &ctx, 0, 0, 0);
    return ctx.n;
  }

  JsObjDoc* doc = nullptr;
};
