#pragma once
// Pick lists between two bins: the command's input records in the bin of
// slot 0, the picked entities and the lists in the input bin of slot 4, and
// a small entity class that records the messages its objects get.
#include <vector>

#include "entity/PointFixture.h"
#include "access/CdObjVar.h"
#include "access/JsObjGenAt.h"
#include "curve/CdLine2.h"
#include "sketch/CdPat.h"
#include "curvelist/CdPlist.h"
#include "display/CdSetWireAt.h"
#include "gl/GlRec.h"
#include "sketch/CdProf.h"
#include "sketch/CdProfMsg.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "feature/CdDmat.h"
#include "feature/CdObjGeneric.h"
#include "input/InData.h"
#include "om/OmBin.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "pick/CdPpath.h"

// The entity class the tests pick: a mode byte (its display mode) and what
// it was sent.
constexpr int kPlistTestCls = 509;
struct PlistTestEnt {
  int32_t mode;     // the display mode byte method 35 reports
  int32_t draws;    // method 6 deliveries
  int32_t picks;    // method 25 deliveries
  int32_t matches;  // method 48 deliveries
};

namespace plist_test {
inline PlistTestEnt* Ent(JsObjHandle* h) { return static_cast<PlistTestEnt*>(h->obj->record); }
// The wire overrides in force at each member draw.
inline std::vector<int> gOverrides;
inline int Draw(JsObjHandle* h, JsObjMsg*) {
  ++Ent(h)->draws;
  gOverrides.push_back(CdWireAtOverrideCount());
  return 0;
}
// The answer every pick of a test entity gives (99999: a hit).
inline int gPickAnswer = 0;
inline int Pick(JsObjHandle* h, JsObjMsg*) {
  ++Ent(h)->picks;
  return gPickAnswer;
}
// A list to send method 48 to again from inside a member's method 48
// (0: none), and that answer.
inline int gReenterList = 0;
inline int gReenterAnswer = -5;
inline int Match(JsObjHandle* h, JsObjMsg* msg) {
  ++Ent(h)->matches;
  if (gReenterList > 0) {
    const int list = gReenterList;
    gReenterList = 0;
    gReenterAnswer = OmDocObjMsgIdx(JgOm, JgOm->activeBin, list, msg);
  }
  return 0;
}
inline int Attrs(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (g->dir == kJsObjGenAtRead) {
    g->wire.last = static_cast<uint8_t>(Ent(h)->mode);
    g->validWire = 1;
    return 0;
  }
  if (g->validWire) Ent(h)->mode = g->wire.last;
  return 0;
}
}  // namespace plist_test

class PlistTest : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    CdPatClassSetup();
    CdDmatClassSetup();
    CdProfClassSetup();
    CdLine2ClassSetup();
    CdPpathClassSetup();
    CdPlistClassSetup();
    OmMethodSet(kPlistTestCls, kOmMethodDisp, plist_test::Draw);
    OmMethodSet(kPlistTestCls, kOmMethodPick, plist_test::Pick);
    OmMethodSet(kPlistTestCls, kOmMethodLblMatch, plist_test::Match);
    OmMethodSet(kPlistTestCls, kOmMethodGenAt, plist_test::Attrs);
    OmMethodSet(kPlistTestCls, kOmMethodSetMode, CdObjModeSet);
    savedCalls = JgCdPlistCalls;
    plist_test::gOverrides.clear();
    GlRecClear();
    plist_test::gPickAnswer = 0;
    plist_test::gReenterList = 0;
    plist_test::gReenterAnswer = -5;
    savedVersion = JgFtrVersion;
    ASSERT_EQ(OmBinSetTarget("plist-input", kCdPlistInputSlot, 0), 0);
    input = doc->bins[kCdPlistInputSlot];
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(OmBinSetActive(0), 0);
    JkErrTestClear();
  }
  void TearDown() override {
    JgCdPlistCalls = savedCalls;
    JgFtrVersion = savedVersion;
    for (int m : {kOmMethodDisp, kOmMethodPick, kOmMethodLblMatch, kOmMethodGenAt, kOmMethodSetMode})
      OmMethodSet(kPlistTestCls, m, static_cast<JfOmMethodFn>(nullptr));
    doc->activeBin = bin;
    doc->activeSlot = 0;
    doc->bins[kCdPlistInputSlot] = nullptr;
    OmBinClose(&input);
    PointTest::TearDown();
  }
  // Makes slot s active.
  void Slot(int s) { ASSERT_EQ(OmBinSetActive(s), 0); }
  // A test entity in the input bin.
  int Ent(int mode = 0) {
    Slot(kCdPlistInputSlot);
    PlistTestEnt e{mode, 0, 0, 0};
    JsOmAddHead head{};
    head.record = &e;
    head.reqIdx = -1;
    head.size = sizeof e;
    head.classWord = OmClassWord(kPlistTestCls, 0);
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, input, &head, &idx), 0);
    return idx;
  }
  // An object of class cls with a one-word record in the input bin.
  int Plain(int cls) {
    Slot(kCdPlistInputSlot);
    int32_t word = 0;
    JsOmAddHead head{};
    head.record = &word;
    head.reqIdx = -1;
    head.size = 4;
    head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, input, &head, &idx), 0);
    return idx;
  }
  PlistTestEnt* EntRec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmBinObjClass(input, &h) == kPlistTestCls ? static_cast<PlistTestEnt*>(h.obj->record) : nullptr;
  }
  // A 2D line in the input bin.
  int Line(double x0, double y0, double x1, double y1) {
    Slot(kCdPlistInputSlot);
    const double p[4] = {x0, y0, x1, y1};
    const JsWireAt at{2, 1, 1, 0};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(p, &at, 0, &idx), 0);
    return idx;
  }
  // A 2D sketch in the input bin.
  int Sketch() {
    Slot(kCdPlistInputSlot);
    int idx = -1;
    EXPECT_EQ(CdProfCreate("S", 0, 0, &idx), 0);
    return idx;
  }
  // An input record in the bin of slot 0 whose item 1 starts a ring of the
  // pick paths given (each as its words).
  int Input(const std::vector<std::vector<int>>& paths) {
    Slot(0);
    int data = -1;
    EXPECT_EQ(InDataCreate("Pick", 1, 1, &data), 0);
    int ring = -1;
    for (const std::vector<int>& p : paths) {
      JsObjHandle made{-1, nullptr, 0};
      EXPECT_EQ(CdPpathCreate(0, static_cast<int>(p.size()), p.data(), &made), 0);
      if (ring < 1) {
        EXPECT_EQ(OmBinGrpCreate(bin, &made), 0);
        JsObjHandle d{data, nullptr, 0};
        EXPECT_EQ(OmIdxListSet(&d, made.idx, 1, 2), 0);
        ring = made.idx;
      } else {
        EXPECT_EQ(OmDocGrpIns(doc, bin, ring, &made, -2), 0);
      }
    }
    return data;
  }
  // A pick list made in the input bin from the paths; -1 when it fails.
  int Create(const std::vector<std::vector<int>>& paths, int kind = 0) {
    const int data = Input(paths);
    Slot(kCdPlistInputSlot);
    int idx = -1;
    EXPECT_EQ(CdPlistCreate("L", data, kind, &idx), 0);
    return idx;
  }
  JsCdPlist* List(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmBinObjClass(input, &h) == kCdPlistClass ? static_cast<JsCdPlist*>(h.obj->record) : nullptr;
  }
  // The entities of the members, in walk order.
  std::vector<int> Members(int idx) {
    OmBinSetActive(kCdPlistInputSlot);
    std::vector<int> out;
    JsObjHandle h{idx, nullptr, 0};
    JsListObj* paths = nullptr;
    if (CdPlistGetPpaths(&h, &paths) != 0) return {-999};
    for (int i = 0; paths && i < paths->count; ++i) {
      JsCdPlistPath p{};
      JkListGet(paths, i, &p);
      out.push_back(p.ent[p.count - 1]);
    }
    JkListDel(&paths);
    return out;
  }
  // Method m to the object idx of the input bin with arguments 1 and 2.
  int Msg(int idx, uint32_t m, const void* a1 = nullptr, const void* a2 = nullptr) {
    JsObjMsg msg;
    JsObjMsgInit(&msg, m);
    msg.arg1 = reinterpret_cast<uintptr_t>(a1);
    msg.arg2 = reinterpret_cast<uintptr_t>(a2);
    OmBinSetActive(kCdPlistInputSlot);
    return OmDocObjMsgIdx(doc, input, idx, &msg);
  }
  // Variable n of the list as a byte (get), or set to v.
  uint8_t VarByte(int idx, int n) {
    int32_t code = -n;
    uint8_t v = 77;
    EXPECT_EQ(Msg(idx, kOmMethodVar, &code, &v), 0);
    return v;
  }

  JsObjBin* input = nullptr;
  JsCdPlistCalls savedCalls{};
  int savedVersion = 0;
};
