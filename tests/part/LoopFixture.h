#pragma once
// A document whose slot-0 bin is the active bin, with the loop, coedge and
// 2D line classes registered: coedges on 2D lines, loops holding them in a
// group, face and edge objects of the stored layout added as plain records,
// and a topology table with its lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "curve/CdLine2.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"

class LoopTest : public ::testing::Test {
 protected:
  // Each case starts from an empty class registry and leaves one: what it
  // registers is its own.
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmClassesClear(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdLine2ClassSetup();
    CdLoopClassSetup();
    CdPedgeClassSetup();
    JgCdLoopOrderTol = 0.0;
    JkErrTestClear();
  }
  void TearDown() override {
    if (tableMade) JkTopTabDel(&tt);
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
  JsCdPedge* Pe(int idx) { return Rec<JsCdPedge>(idx); }
  JsCdLoop* Lp(int idx) { return Rec<JsCdLoop>(idx); }
  // A plain object of class cls holding the bytes of rec.
  template <class T>
  int Plain(int cls, T rec, int revision = 0) {
    JsOmAddHead head =
        TestAddHead(&rec, sizeof(T), OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  int Line(double x0, double y0, double x1, double y1) {
    const double p[4] = {x0, y0, x1, y1};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(p, nullptr, 0, &idx), 0);
    return idx;
  }
  // A coedge on geometry geom over domain [t0, t1].
  int Coedge(int geom, double t0 = 0.0, double t1 = 1.0, int edgeDir = 1, int loopDir = 1, int edge = -1) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdPedgeCreate(&h), 0);
    JsCdPedge* r = Pe(h.idx);
    r->geom = geom;
    r->domain[0] = t0;
    r->domain[1] = t1;
    r->edgeDir = static_cast<int8_t>(edgeDir);
    r->loopDir = static_cast<int8_t>(loopDir);
    r->edge = edge;
    return h.idx;
  }
  // A loop whose coedges (in that order) form a ring in a headed group.
  int Loop(const std::vector<int>& coedges, int face = -1) {
    JsCdLoop r{};
    r.face = face;
    r.nextOuter = r.firstInner = r.pedgeGrp = -1;
    const int loop = Plain(kCdClsLoop, r);
    if (!coedges.empty()) {
      int head = -1;
      EXPECT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
      for (size_t k = 0; k < coedges.size(); ++k) {
        EXPECT_EQ(OmGrpAdd(head, coedges[k]), 0);
        Pe(coedges[k])->next = coedges[(k + 1) % coedges.size()];
        Pe(coedges[k])->loop = loop;
      }
      Lp(loop)->pedgeGrp = head;
    }
    return loop;
  }
  // The unit square [0, 1] x [0, 1] (or scaled) as four line coedges, counter-clockwise.
  std::vector<int> Square(double x0 = 0.0, double y0 = 0.0, double s = 1.0) {
    return {Coedge(Line(x0, y0, x0 + s, y0)), Coedge(Line(x0 + s, y0, x0 + s, y0 + s)),
            Coedge(Line(x0 + s, y0 + s, x0, y0 + s)), Coedge(Line(x0, y0 + s, x0, y0))};
  }
  int Send(int idx, uint32_t m, const void* a1 = nullptr, const void* a2 = nullptr) {
    JsObjMsg msg;
    JsObjMsgInit(&msg, m);
    msg.arg1 = reinterpret_cast<uintptr_t>(a1);
    msg.arg2 = reinterpret_cast<uintptr_t>(a2);
    return OmDocObjMsgIdx(doc, bin, idx, &msg);
  }
  int StoredSize(int idx) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
    return static_cast<int>(m.method);
  }
  int Mods(int idx) { return Head(idx) ? Head(idx)->modCount : -1; }
  // A table with its lists made (and deleted at the end).
  JsApplTopTable* Table() {
    if (!tableMade) {
      EXPECT_EQ(JkTopTabResiz(1, 1, 0, 1, 1, 1, 1, 1, &tt), 0);
      tableMade = true;
    }
    return &tt;
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsApplTopTable tt{};
  bool tableMade = false;
};
