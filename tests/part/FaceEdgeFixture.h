#pragma once
// A document whose slot-0 bin is the active bin, with the face, edge and
// brep classes registered: the objects, stored records and messages the face
// and edge tests share.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "entity/CdVertex.h"
#include "part/CdBrep.h"
#include "part/CdEdge.h"
#include "display/CdShdEchoSkip.h"
#include "part/CdEdgeDisp.h"
#include "part/CdFace.h"

class FaceEdgeTest : public ::testing::Test {
 protected:
  // Each case starts from an empty class registry and leaves one: what it
  // registers is its own.
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmClassesClear(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdFaceClassSetup();
    CdEdgeClassSetup();
    CdBrepClassSetup();
    JgCdEdgeDispCalls = JsCdEdgeDispCalls{};
    CdShdEchoSkipReplace(nullptr, 0);
    JkErrTestClear();
  }
  void TearDown() override {
    JgCdEdgeDispCalls = JsCdEdgeDispCalls{};
    CdShdEchoSkipReplace(nullptr, 0);
    JgOm = nullptr;
    OmDocFree(&doc);
    OmClassesClear();
  }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  template <class R>
  R* Rec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<R*>(o->record) : nullptr;
  }
  // An object of class cls at revision rev holding size bytes of rec.
  int Add(int cls, int rev, const void* rec, int size) {
    std::vector<uint8_t> copy(static_cast<const uint8_t*>(rec), static_cast<const uint8_t*>(rec) + size);
    JsOmAddHead head =
        TestAddHead(copy.data(), copy.size(), OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(rev)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // A plain object of class cls (no handlers).
  int Plain(int cls) {
    int32_t words[4] = {0, 0, 0, 0};
    return Add(cls, 0, words, sizeof(words));
  }
  int Null() {
    int n = -1;
    EXPECT_EQ(OmNullCreateForDisplay(&n), 0);
    return n;
  }
  int StoredSize(int idx) {
    JsObjMsg m;
    JsObjMsgInit(&m, 0);
    EXPECT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, idx, &m), 0);
    return static_cast<int>(m.method);
  }
  int Send(int idx, uint32_t m, const void* a1 = nullptr, const void* a2 = nullptr) {
    JsObjMsg msg;
    JsObjMsgInit(&msg, m);
    msg.arg1 = reinterpret_cast<uintptr_t>(a1);
    msg.arg2 = reinterpret_cast<uintptr_t>(a2);
    return OmDocObjMsgIdx(doc, doc->activeBin, idx, &msg);
  }
  JsCdEdge* E(int idx) { return Rec<JsCdEdge>(idx); }
  // The entries of an edge's coedge list (-2 for one that cannot be read).
  std::vector<int> List(int e) {
    std::vector<int> out;
    JsObjHandle l{E(e)->pedgeList, nullptr, 0};
    int n = 0;
    if (OmBinIdxListCount(bin, &l, &n) != 0) return out;
    for (int k = 1; k <= n; ++k) {
      int v = -2;
      OmBinIdxListGet(bin, &l, k, &v);
      out.push_back(v);
    }
    return out;
  }
  // A vertex object at (x, y, z) (the vertex class registered by the test).
  int Vertex(double x, double y, double z) {
    int v = -1;
    EXPECT_EQ(CdVertexEdgeObjAdd(&v), 0);
    JsCdVertex* r = Rec<JsCdVertex>(v);
    r->p[0] = x;
    r->p[1] = y;
    r->p[2] = z;
    return v;
  }
  // Saves the bin and loads it again as *loaded (the caller closes it).
  void SaveLoad(JsObjBin** loaded) {
    void* bytes = nullptr;
    size_t size = 0;
    ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
    std::strcat(bin->name, "~");
    ASSERT_EQ(OmBinLoadMem(bytes, size, "faces", loaded), 0);
    JkMemFree(&bytes);
  }
  // The record of object idx in bin b.
  template <class R>
  R* RecIn(JsObjBin* b, int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmBinObjGet(b, idx, &h) == 0 && h.obj ? static_cast<R*>(h.obj->record) : nullptr;
  }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
};
