#pragma once
// The manufacturing-information tests' document: stand-in dimensions,
// symbols and views that log what they are sent, the entity and manager
// classes set up, and helpers that make entities, managers and groups.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "geom/GeomTol.h"
#include "DbLogged.h"
#include "entity/PointFixture.h"
#include "access/JsObjGenAt.h"
#include "annot/CdDim.h"
#include "curvelist/CdPMIEnt.h"
#include "curvelist/CdPMIMgr.h"
#include "view/CdView.h"
#include "display/CdDispRndr.h"
#include "curvelist/CdPMISlots.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "dimeval/JsDimInfo.h"
#include "disp/DispPubVars.h"
#include "disp/DispTypes.h"
#include "disp/DispView.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "pick/CdPpath.h"

namespace pmi_test {

constexpr int kProbe = kOmMethodLastRegen;  // a message only the stand-ins answer: they log it
constexpr int kDimRec = 96;
constexpr int kNotAnnotation = 1;  // CdPMIEntCreate's refusal

// What the stand-in dimensions, symbols and views saw.
struct Seen {
  static inline std::vector<std::pair<int, int>> calls;  // {method, object}
  static inline std::map<int, int> dimType;              // dimension -> type
  static inline std::map<int, int8_t> mode;              // object -> display mode
  // Any non-zero value makes SetParentLog refuse with that status.
  static inline int parentStatus = 0;
  static inline std::vector<int> parentOf;  // the parents set, in order
  static inline int pickAnswer = 0;
  static inline std::vector<int> updated;  // dimUpdate's dimensions
  static inline int viewFailAt = -1;       // the first view variable set that fails
  static inline int viewCalls = 0;
  // The statics outlive a test, so a field added to Seen has to be cleared here too, or one test's
  // results reach the next.
  static void Reset() {
    calls.clear();
    dimType.clear();
    mode.clear();
    parentStatus = 0;
    parentOf.clear();
    pickAnswer = 0;
    updated.clear();
    viewFailAt = -1;
    viewCalls = 0;
  }
  static int Count(int method, int idx) {
    int n = 0;
    for (auto& c : calls) n += c.first == method && c.second == idx;
    return n;
  }
  // Objects come back in sending order with repeats kept, so a test can check both order and
  // double delivery.
  static std::vector<int> Of(int method) {
    std::vector<int> out;
    for (auto& c : calls) {
      if (c.first == method) out.push_back(c.second);
    }
    return out;
  }
};

inline int Log(JsObjHandle* h, JsObjMsg* msg) {
  Seen::calls.push_back({static_cast<int>(msg->method), h->idx});
  return 0;
}
inline int PickLog(JsObjHandle* h, JsObjMsg* msg) {
  Log(h, msg);
  return Seen::pickAnswer;
}
inline int SetParentLog(JsObjHandle*, JsObjMsg* msg) {
  auto* p = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  // The refusal comes before the push, so parentOf holds accepted parents only; a null parent
  // handle is recorded as -1.
  if (Seen::parentStatus != 0) return Seen::parentStatus;
  Seen::parentOf.push_back(p ? p->idx : -1);
  return 0;
}
inline int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  // The count test comes first because operator[] would insert an entry for an object that has no
  // mode; such an object reports mode 0.
  g->wire.last = static_cast<uint8_t>(Seen::mode.count(h->idx) ? Seen::mode[h->idx] : 0);
  g->validWire = 1;
  return 0;
}
// A symbol's variable 183 is its record's first word.
inline int SymVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  // A negative code asks for a variable's value. Any other code is zeroed and still answered with
  // status 0, leaving the caller's arg2 buffer untouched.
  if (*code == -kCdSymbolVarPMI) {
    std::memcpy(reinterpret_cast<void*>(msg->arg2), h->obj->record, 4);
    return 0;
  }
  *code = 0;
  return 0;
}
// Method 27 of the views, failing from the call given on (-1 never).
inline int ViewVarFail(JsObjHandle*, JsObjMsg*) { return Seen::viewCalls++ >= Seen::viewFailAt ? 1 : 0; }
inline int Size96(JsObjHandle*, int* size) {
  *size = kDimRec;
  return 0;
}

inline int AddRaw(int cls, const void* rec, int size) {
  JsOmAddHead head{};
  head.record = const_cast<void*>(rec);
  head.reqIdx = -1;
  head.size = size;
  head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
  int idx = -1;
  // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a value.
  EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
  return idx;
}

class PMITest : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    Seen::Reset();
    CdClass189Setup();
    CdClass190Setup();
    for (int cls : {kCdClsDim, kCdClsSymbol}) {
      OmReviseSet(cls, nullptr, 0, kDimRec);
      OmMethodSet(cls, kOmMethodSize, Size96);
      OmMethodSet(cls, kOmMethodSetParent, SetParentLog);
      OmMethodSet(cls, kOmMethodGenAt, GenAt);
      for (int m : {kProbe, kOmMethodDisp, kOmMethodZeroDisp, kOmMethodBox}) OmMethodSet(cls, m, Log);
      OmMethodSet(cls, kOmMethodPick, PickLog);
    }
    OmMethodSet(kCdClsSymbol, kOmMethodVar, SymVar);
    CdViewClassSetup();
    OmMethodSet(kCdClsAnnoView, kProbe, Log);
    // Saved before the entries below are overwritten, since TearDown restores the table from this
    // copy.
    saved_ = JgCdPMICalls;
    JgCdPMICalls.dimGet = [](int, JsObjHandle* d, JsDimInfo* info) {
      // A dimension that Dim did not register reads as type 0.
      info->type = Seen::dimType.count(d->idx) ? Seen::dimType[d->idx] : 0;
      return 0;
    };
    JgCdPMICalls.dimUpdate = [](JsObjHandle* d, int) {
      Seen::updated.push_back(d->idx);
      return 0;
    };
    JgCdPMICalls.targMgr = nullptr;
    JgCdRndrOverride = 0;
  }
  void TearDown() override {
    JgCdPMICalls = saved_;
    JgCdRndrOverride = 0;
    PointTest::TearDown();
  }
  int Dim(int type) {
    uint8_t r[kDimRec] = {};
    const int idx = AddRaw(kCdClsDim, r, kDimRec);
    Seen::dimType[idx] = type;
    return idx;
  }
  int Sym(int32_t var183) {
    uint8_t r[kDimRec] = {};
    std::memcpy(r, &var183, 4);
    return AddRaw(kCdClsSymbol, r, kDimRec);
  }
  JsCdPMIEntDesc Desc(int source) {
    JsCdPMIEntDesc d{};
    d.source = source;
    d.obj = d.ref1 = d.ref2 = d.obj2 = d.ival2 = -1;
    return d;
  }
  // An entity over source, shown when asked.
  int Ent(int source, bool shown = true) {
    JsCdPMIEntDesc d = Desc(source);
    int idx = -1;
    EXPECT_EQ(CdPMIEntCreate(&d, &idx), 0);
    // Written straight into the record, so showing the entity sends no message and adds nothing to
    // Seen::calls.
    if (shown) E(idx)->shown = 1;
    return idx;
  }
  JsCdPMIEnt* E(int idx) { return Rec<JsCdPMIEnt>(idx); }
  JsCdPMIMgr* M(int idx) { return Rec<JsCdPMIMgr>(idx); }
  template <class R>
  R* Rec(int idx) {
    // The cast is unchecked: R must be the record type of the object's class. An index whose
    // handle cannot be resolved gives null.
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<R*>(h.obj->record) : nullptr;
  }
  bool Live(int idx) { return OmBinObjClassIdx(bin, idx) > 0; }
  int Group(std::initializer_list<int> members) {
    int head = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
    JsObjHandle hh{head, nullptr, 0};
    EXPECT_EQ(OmBinGrpCreate(bin, &hh), 0);
    for (int m : members) EXPECT_EQ(OmGrpAppend(head, m), 0);
    return head;
  }
  int Mgr() {
    int idx = -1;
    EXPECT_EQ(CdPMIMgrCreate(&idx), 0);
    // Drops whatever creation logged, so counts start from here; earlier entries go too, but
    // parentOf and updated stay.
    Seen::calls.clear();
    return idx;
  }
  // The code is a local copy, so a handler that zeroes it does not change the caller's value.
  int Var(int idx, int code, void* value) { return Send(idx, kOmMethodVar, &code, value); }
  // Each 32-bit variable written, then read back as written.
  struct WordCase {
    int var;      // the variable
    int32_t set;  // the value written
  };
  // A case {5, 7} sends code 5 with 7, then code -5, and expects 7 back. A failed ASSERT leaves
  // only this helper; the calling test goes on.
  void WordsRoundTrip(int idx, std::initializer_list<WordCase> cases) {
    for (const WordCase& w : cases) {
      int32_t v = w.set;
      ASSERT_EQ(Var(idx, w.var, &v), 0) << w.var;
      int32_t out = 0;
      ASSERT_EQ(Var(idx, -w.var, &out), 0);
      EXPECT_EQ(out, w.set) << w.var;
    }
  }
  JsObjMsg Probe() {
    JsObjMsg m;
    JsObjMsgInit(&m, kProbe);
    return m;
  }
  JsCdPMICalls saved_{};
};

}  // namespace pmi_test
