/*
 * Gives each alignment test a fresh document, made current through JgOm, and logs the messages
 * that reach class 483 objects in lists shared by the namespace. SetUp registers the logging
 * handlers, empties the lists and saves the alignment call table; TearDown puts the table back and
 * clears the host hooks and display flags. The library itself is started once for the suite.
 * Objects come from Make, Stored or Plain, get messages through Send, and are read back through A
 * or Head, which return null when the index does not resolve.
 */
#pragma once
// The alignment tests' fixture: a started library with a document whose
// slot-0 bin is active, a recording class for the display, network and name
// messages, and stand-ins for the host's input fetch.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "OmTestAdd.h"
#include "access/CdCfgDataMsg.h"
#include "feature/CdCfgKeyItem.h"
#include "access/JsObjGenAt.h"
#include "annot/CdNum.h"
#include "assembly/CdAlign.h"
#include "assembly/CdAlignClass.h"
#include "assembly/CdAlignDisp.h"
#include "assembly/CdAlignGeom.h"
#include "assembly/CdAlignInp.h"
#include "assembly/CdAlignSlots.h"
#include "common/DbCallbacks.h"
#include "assembly/AssemblyHooks.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "input/InData.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/DbObjNames.h"
#include "startup/DbInit.h"

namespace align_test {

constexpr int kRecCls = 483;     // records the display messages it receives
// Holds one entry per message in order of arrival, so an object told twice appears twice.
inline std::vector<int> gShown;  // the objects that received a display message

inline int Shown(JsObjHandle* h, JsObjMsg*) {
  gShown.push_back(h->idx);
  return 0;
}
// The objects that received a network or name-update message.
inline std::vector<std::pair<int, uint32_t>> gPassed;
// Serves two methods, the network message and the name update, so the method number is kept beside
// the index to tell them apart.
inline int Passed(JsObjHandle* h, JsObjMsg* msg) {
  gPassed.emplace_back(h->idx, msg->method);
  return 0;
}

// The name the recording objects answer with method 32.
inline std::string gNameText;
// A null arg2 is answered with 0 and nothing is written.
inline int NameOf(JsObjHandle*, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  return name ? OmNameSet(name, gNameText.c_str()) : 0;
}

// The host's input fetch: entity class 1 lies in component gComp[0], any
// other class in gComp[1].
inline int gComp[2] = {-1, -1};
inline int gCls1 = 2;
// Null outputs are skipped. The class is compared with gCls1, not with a fixed number: while gCls1
// is 2, an input of class 2 gets gComp[0] and one of class 1 gets gComp[1].
inline int HostGetMat(int, int cls, int, int* comp, JsMat3* mat, JsAlnGeom* geom) {
  if (comp) *comp = cls == gCls1 ? gComp[0] : gComp[1];
  if (mat) *mat = JgIdentMat3;
  if (geom) *geom = JsAlnGeom{};
  return 0;
}
inline int HostEval(int, int) { return 0; }
// The host's fetch without components: every input placed by gPlace.
inline JsMat3 gPlace = JgIdentMat3;
inline int HostPlaced(int, int, int, int* comp, JsMat3* mat, JsAlnGeom* geom) {
  if (comp) *comp = -1;
  if (mat) *mat = gPlace;
  if (geom) *geom = JsAlnGeom{};
  return 0;
}

// The type of v decides how many bytes are written, so Put(b, 8, 1.0) fills bytes 8 to 15. The
// vector is not grown: at + sizeof(v) must lie within it. Copying bytewise lets at be unaligned.
template <class T>
void Put(std::vector<uint8_t>& b, int at, T v) {
  std::memcpy(b.data() + at, &v, sizeof(v));
}

class Align : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }

  void SetUp() override {
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    OmMethodSet(kRecCls, kOmMethodDisp, Shown);
    OmMethodSet(kRecCls, kOmMethodName, NameOf);
    OmMethodSet(kRecCls, kOmMethodNetMsg, Passed);
    OmMethodSet(kRecCls, kOmMethodUpdName, Passed);
    gPassed.clear();
    gShown.clear();
    std::snprintf(JgCdObjName[156], 32, "%s", "Mate");
    // The whole table is copied, so a test may replace any of its calls and TearDown still
    // restores them all.
    savedCalls = JgCdAlignCalls;
  }
  void TearDown() override {
    JgCdAlignCalls = savedCalls;
    JkDbAlignGetMat = nullptr;
    JkDbDataEvalIgnoreFail = nullptr;
    JgAsAlnDisp = 0;
    JgAsAlnDispForPick = 0;
    // Cleared before the document is freed, so the global does not point at freed memory.
    JgOm = nullptr;
    OmDocFree(&doc);
  }

  // The two inputs differ in geometry, pick and class, so a swap of the two shows in a test. With
  // gCls1 at 2, HostGetMat puts input 0 (cls1 = 2) in gComp[0] and input 1 in gComp[1]. The value
  // 12.5 lies inside the range -1 to 30, which is switched on.
  static JsCdAlignDef Def(int type = 2) {
    JsCdAlignDef d{};
    d.type = type;
    d.ent[0].geom.type = kCdAlnGeomPlane;
    d.ent[1].geom.type = kCdAlnGeomLine;
    d.ent[0].pick = JsPoint{1, 2, 3};
    d.ent[1].pick = JsPoint{4, 5, 6};
    d.ent[0].pickUv = JsPoint2{0.25, 0.5};
    d.ent[1].pickUv = JsPoint2{0.75, 1.0};
    d.gear = 1.0;
    d.value = 12.5;
    d.rangeMin = -1.0;
    d.rangeMax = 30.0;
    d.rangeOn = 1;
    d.flip = 1;
    d.extraKept = 1;
    d.extra[3][5] = 7.0;
    d.cls1 = 2;
    d.cls2 = 1;
    d.pathType = 4;
    return d;
  }
  int Make(int type = 2, int inputData = 0) {
    const JsCdAlignDef d = Def(type);
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdAlignCreate(&d, inputData, &h), 0);
    return h.idx;
  }
  // The record is cast without a look at the class, so idx must be that of an alignment.
  JsCdAlign* A(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdAlign*>(h.obj->record) : nullptr;
  }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  // The bytes are filed under the given revision, not the current one, so a test can add a record
  // in an earlier layout. The revision is cut to eight bits: 0 to 255.
  int Stored(int revision, const std::vector<uint8_t>& bytes) {
    JsOmAddHead h = TestAddHead(const_cast<uint8_t*>(bytes.data()), bytes.size(),
                                OmClassWord(kCdAlignClass, static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  int Plain(int cls = kRecCls) {
    int32_t rec[4] = {};
    JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  // The message is local, so whatever a handler writes into it is lost; replies come back through
  // pointers passed in a1 or a2, or as the status returned.
  int Send(int idx, uint32_t method, uintptr_t a1 = 0, uintptr_t a2 = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = a1;
    m.arg2 = a2;
    return OmDocObjMsgIdx(doc, bin, idx, &m);
  }
  // An input list of fields 0 to 39.
  int Data() {
    int data = -1;
    EXPECT_EQ(OmIdxListCreate(0, 40, &data), 0);
    return data;
  }
  // The number becomes an object first, since the list takes its index. A failed ASSERT leaves
  // this helper but not the calling test. For a list from Data, field runs from 0 to 39.
  void SetNum(int data, int field, double v) {
    JsObjHandle n{};
    ASSERT_EQ(CdNumCreate(kCdNumPlain, v, 0, 0, nullptr, -1, nullptr, &n), 0);
    JsObjHandle list{data, nullptr, 0};
    ASSERT_EQ(OmIdxListSet(&list, n.idx, field, 2), 0);
  }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsCdAlignCalls savedCalls{};
};

}  // namespace align_test
