#pragma once
// A document whose slot-0 bin is the active bin, with the two point classes
// registered and the display started afresh.
#include <gtest/gtest.h>

#include <cstring>

#include "DumpText.h"
#include "curve/CdPoint2.h"
#include "entity/CdPoint3.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

class PointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdPoint3ClassSetup();
    CdPoint2ClassSetup();
    DiTestReset();
    GlRecClear();
    JkErrTestClear();
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
    GlRecClear();
  }
  // A point object of the given point and attribute.
  JsObjHandle Point(double x, double y, double z, JsWireAt at = JsWireAt{2, 3, 1, 0}) {
    const double p[3] = {x, y, z};
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdPoint3Create(p, &at, &h), 0);
    return h;
  }
  JsCdPoint3* P3(JsObjHandle h) { return OmUpdHandle(&h) == 0 ? static_cast<JsCdPoint3*>(h.obj->record) : nullptr; }
  JsCdPoint2* P2(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdPoint2*>(h.obj->record) : nullptr;
  }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  // The fixture's bin saved and loaded again (upgrading older records) as
  // the active bin; null when either step fails. The caller closes it.
  JsObjBin* Reloaded(const char* name) {
    void* bytes = nullptr;
    size_t size = 0;
    if (OmBinSaveMem(bin, &bytes, &size) != 0) return nullptr;
    JsObjBin* loaded = nullptr;
    const int st = OmBinLoadMem(bytes, size, name, &loaded);
    JkMemFree(&bytes);
    if (st != 0) return nullptr;
    doc->activeBin = loaded;
    return loaded;
  }
  // The stored size method 0 answers.
  int StoredSize(int idx) {
    JsObjMsg m;
    JsObjMsgInit(&m, 0);
    EXPECT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, idx, &m), 0);
    return static_cast<int>(m.method);
  }
  // Sends method m with argument words 1, 2 and 5.
  int Send(int idx, uint32_t m, const void* a1 = nullptr, const void* a2 = nullptr, const void* a5 = nullptr) {
    JsObjMsg msg;
    JsObjMsgInit(&msg, m);
    msg.arg1 = reinterpret_cast<uintptr_t>(a1);
    msg.arg2 = reinterpret_cast<uintptr_t>(a2);
    msg.arg5 = reinterpret_cast<uintptr_t>(a5);
    return OmDocObjMsgIdx(doc, bin, idx, &msg);
  }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
};
