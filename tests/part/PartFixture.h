#pragma once
// A document whose slot-0 bin is the active bin, with the part class
// registered and the drafting defaults at their start values; part records
// of any revision added as raw bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdPart.h"
#include "style/CdDftSty.h"

class PartTest : public ::testing::Test {
 protected:
  // Each case starts from an empty class registry and leaves one: what it
  // registers is its own.
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmClassesClear(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdDftStyGlobalsInit();
    CdPartClassSetup();
    JkErrTestClear();
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
    OmClassesClear();
  }
  // Adds the bytes as a class-89 object of the revision; its index.
  int AddRaw(std::vector<uint8_t> bytes, int revision) {
    JsOmAddHead h = TestAddHead(bytes.data(), bytes.size(), OmClassWord(89, static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &idx), 0);
    return idx;
  }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  JsCdPart* Rec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<JsCdPart*>(o->record) : nullptr;
  }
  template <class T>
  static T At(const void* rec, int off) {
    T v{};
    std::memcpy(&v, static_cast<const uint8_t*>(rec) + off, sizeof(T));
    return v;
  }
  template <class T>
  static void Put(std::vector<uint8_t>& b, int off, T v) {
    std::memcpy(b.data() + off, &v, sizeof(T));
  }
  // The fixture's bin saved and loaded again as the active bin; null when
  // either step fails. The caller closes it.
  JsObjBin* Reloaded(const char* name) {
    void* bytes = nullptr;
    size_t size = 0;
    if (OmBinSaveMem(bin, &bytes, &size) != 0) return nullptr;
    std::strcat(bin->name, "~");
    JsObjBin* loaded = nullptr;
    const int st = OmBinLoadMem(bytes, size, name, &loaded);
    JkMemFree(&bytes);
    if (st != 0) return nullptr;
    doc->activeBin = loaded;
    return loaded;
  }
  int StoredSize(int idx) {
    JsObjMsg m;
    JsObjMsgInit(&m, 0);
    EXPECT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, idx, &m), 0);
    return static_cast<int>(m.method);
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
};
