#pragma once
// A part with configurations: the part, brep and configuration classes
// registered, the configuration calls of the part installed, and the part
// made with its default configuration C0, C1 and C2 derived from C1. A
// recording class stands in for the part's history objects and answers
// message 125 with what it was sent.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "BarePart.h"
#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdCfgDataMsg.h"
#include "assembly/CdCfg.h"
#include "assembly/CdCfgClass.h"
#include "assembly/CdCfgEntry.h"
#include "assembly/CdCfgKey.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdBrep.h"
#include "part/CdPart.h"
#include "part/CdPartState.h"
#include "part/CdPartUpdSlots.h"
#include "assembly/DbPartAsmCalls.h"
#include "style/CdDftSty.h"

namespace cfg_test {

constexpr int kRecorderCls = 481;  // a history object that records message 125

// What the recorders were sent, in order: (recorder, block).
struct Sent {
  int object;
  JsCfgDataMsg block;
};
inline std::vector<Sent> gSent;
inline int gFailCfgMsg = 0;  // non-zero: the recorders answer message 125 with it

inline int RecordCfgMsg(JsObjHandle* h, JsObjMsg* msg) {
  gSent.push_back(Sent{h->idx, *reinterpret_cast<const JsCfgDataMsg*>(msg->arg1)});
  return gFailCfgMsg;
}

// Overrides for the uid {1, 2, seq}: a suppression state, a value of a type
// with a number (3 and 13), a variable by name.
inline JsCfgEntryData Supp(int seq, int state) {
  JsCfgEntryData d{};
  d.type = kCfgEntrySupp;
  d.uid = JsUid{1, 2, seq};
  d.suppState = state;
  return d;
}
inline JsCfgEntryData Value(int type, int seq, const char* text, int number = 0) {
  JsCfgEntryData d{};
  d.type = type;
  d.uid = JsUid{1, 2, seq};
  d.text = text;
  d.number = number;
  return d;
}
inline JsCfgEntryData Var(const char* name, const char* text) {
  JsCfgEntryData d{};
  d.type = kCfgEntryVar;
  std::memcpy(d.name, name, strnlen(name, sizeof(d.name) - 1));  // d.name is zeroed: terminated
  d.text = text;
  return d;
}

}  // namespace cfg_test

class CfgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdDftStyGlobalsInit();
    CdPartClassSetup();
    CdBrepClassSetup();
    CdCfgClassSetup();
    CdCfgEntryClassSetup();
    CdCfgKeyClassSetup();
    savedObj = JgDbObjCalls;
    DbPartAsmCallsInit();
    OmMethodSet(cfg_test::kRecorderCls, kOmMethodCfgRequest, cfg_test::RecordCfgMsg);
    cfg_test::gSent.clear();
    cfg_test::gFailCfgMsg = 0;
    JkErrTestClear();
  }
  void TearDown() override {
    JgDbObjCalls = savedObj;
    JgOm = nullptr;
    OmDocFree(&doc);
  }

  // A part without states: every index field -1, an empty box.
  int MakePart() { return assy_test::MakeBarePart(doc, bin); }
  // A plain object of class cls holding the words.
  int Plain(int cls, std::vector<int32_t> words = {0, 0, 0, 0}) {
    JsOmAddHead head =
        TestAddHead(words.data(), words.size() * sizeof(int32_t), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // Appends member to the group held in the part's field.
  void AddTo(int owner, int32_t JsCdPart::*field, int member) {
    JsObjHandle o{owner, nullptr, 0}, m{member, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&o), 0);
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &o, &m, &(static_cast<JsCdPart*>(o.obj->record)->*field)), 0);
  }
  // The part with C0 (default, made by the part), C1 and C2 derived from C1,
  // and two recorders in its history.
  void MakeFixture() {
    part = MakePart();
    AddTo(part, &JsCdPart::idxHist, Plain(cfg_test::kRecorderCls));
    recorder2 = Plain(cfg_test::kRecorderCls);
    AddTo(part, &JsCdPart::idxHist, recorder2);
    JsObjHandle p{part, nullptr, 0};
    JsObjHandle c0{-1, nullptr, 0};
    ASSERT_EQ(CdPartDefaultCfgMake(&p, &c0), 0);
    C0 = c0.idx;
    JsObjHandle made{-1, nullptr, 0};
    ASSERT_EQ(CdCfgMake("C1", "first", &p, -1, &made), 0);
    C1 = made.idx;
    ASSERT_EQ(CdCfgMake("C2", "derived", &p, C1, &made), 0);
    C2 = made.idx;
    cfg_test::gSent.clear();
    JkErrTestClear();
  }

  JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }
  bool Live(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return idx >= 1 && OmUpdHandle(&h) == 0;
  }
  JsCdCfgRec* Cfg(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 && h.obj->classId == kCdClsCfg ? static_cast<JsCdCfgRec*>(h.obj->record) : nullptr;
  }
  JsCdCfgEntryRec* Entry(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 && h.obj->classId == kCdClsCfgEntry ? static_cast<JsCdCfgEntryRec*>(h.obj->record)
                                                                    : nullptr;
  }
  JsCdPart* PartRec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdPart*>(h.obj->record) : nullptr;
  }
  // The members of a group, in ring order.
  std::vector<int> Members(int group) {
    std::vector<int> out;
    if (group < 1) return out;
    int count = 0;
    int* list = nullptr;
    EXPECT_EQ(OmDocGrpList(doc, bin, group, &count, &list), 0);
    out.assign(list, list + count);
    JkMemFree(&list);
    return out;
  }
  // Object variable 47 written with level.
  int WriteOutdated(int cfg, int8_t level) {
    JsObjHandle h = H(cfg);
    int32_t code = kCdCfgVarOutdated;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodVar);
    m.arg1 = reinterpret_cast<uintptr_t>(&code);
    m.arg2 = reinterpret_cast<uintptr_t>(&level);
    return OmDocObjMsg(doc, bin, &h, &m);
  }
  // The live objects of the active bin (indices 1 to 400).
  int LiveCount() {
    int n = 0;
    for (int k = 1; k <= 400; ++k) n += Live(k) ? 1 : 0;
    return n;
  }
  // The text of a string object, "" when it is none.
  std::string Text(int idx) {
    char* t = nullptr;
    if (idx < 1 || OmBinStringInqStringPtr(bin, idx, &t) != 0 || !t) return "";
    return t;
  }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  int part = -1;
  int recorder2 = -1;
  int C0 = -1;
  int C1 = -1;
  int C2 = -1;
  JsDbObjCalls savedObj{};
};
