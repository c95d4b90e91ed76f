// The manufacturing-information entities (class 190) and their manager
// (class 189): type mapping, creation and what a failure leaves, drawing and
// picking through the source, the hidden state, the standard views, the
// traversals and member lists by type, and the variables.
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
#include "sketch/CdProfMsg.h"
#include "common/DbCallbacks.h"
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
#include "pick/CdPickState.h"
#include "pick/CdPpath.h"

namespace {

constexpr int kProbe = kOmMethodLastRegen;  // a message only the stand-ins answer: they log it
constexpr int kDimRec = 96;
constexpr int kNotAnnotation = 1;           // CdPMIEntCreate's refusal

// What the stand-in dimensions, symbols and views saw.
struct Seen {
  static inline std::vector<std::pair<int, int>> calls;  // {method, object}
  static inline std::map<int, int> dimType;               // dimension -> type
  static inline std::map<int, int8_t> mode;               // object -> display mode
  static inline int parentStatus = 0;
  static inline std::vector<int> parentOf;                // the parents set, in order
  static inline int pickAnswer = 0;
  static inline std::vector<int> updated;                 // dimUpdate's dimensions
  static inline int viewFailAt = -1;                      // the first view variable set that fails
  static inline int viewCalls = 0;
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
  static std::vector<int> Of(int method) {
    std::vector<int> out;
    for (auto& c : calls) {
      if (c.first == method) out.push_back(c.second);
    }
    return out;
  }
};


int Log(JsObjHandle* h, JsObjMsg* msg) {
  Seen::calls.push_back({static_cast<int>(msg->method), h->idx});
  return 0;
}
int PickLog(JsObjHandle* h, JsObjMsg* msg) {
  Log(h, msg);
  return Seen::pickAnswer;
}
int SetParentLog(JsObjHandle*, JsObjMsg* msg) {
  auto* p = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (Seen::parentStatus != 0) return Seen::parentStatus;
  Seen::parentOf.push_back(p ? p->idx : -1);
  return 0;
}
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  g->wire.last = static_cast<uint8_t>(Seen::mode.count(h->idx) ? Seen::mode[h->idx] : 0);
  g->validWire = 1;
  return 0;
}
// A symbol's variable 183 is its record's first word.
int SymVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code == -kCdSymbolVarPMI) {
    std::memcpy(reinterpret_cast<void*>(msg->arg2), h->obj->record, 4);
    return 0;
  }
  *code = 0;
  return 0;
}
// Method 27 of the views, failing from the call given on (-1 never).
int ViewVarFail(JsObjHandle*, JsObjMsg*) { return Seen::viewCalls++ >= Seen::viewFailAt ? 1 : 0; }
int Size96(JsObjHandle*, int* size) {
  *size = kDimRec;
  return 0;
}

int AddRaw(int cls, const void* rec, int size) {
  JsOmAddHead head{};
  head.record = const_cast<void*>(rec);
  head.reqIdx = -1;
  head.size = size;
  head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
  int idx = -1;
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
    saved_ = JgCdPMICalls;
    JgCdPMICalls.dimGet = [](int, JsObjHandle* d, JsDimInfo* info) {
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
    if (shown) E(idx)->shown = 1;
    return idx;
  }
  JsCdPMIEnt* E(int idx) { return Rec<JsCdPMIEnt>(idx); }
  JsCdPMIMgr* M(int idx) { return Rec<JsCdPMIMgr>(idx); }
  template <class R>
  R* Rec(int idx) {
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
    Seen::calls.clear();
    return idx;
  }
  int Var(int idx, int code, void* value) { return Send(idx, kOmMethodVar, &code, value); }
  // Each 32-bit variable written, then read back as written.
  struct WordCase {
    int var;      // the variable
    int32_t set;  // the value written
  };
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

// ---- entity types ----

TEST_F(PMITest, DimensionTypesMapToEntityTypes) {
  const struct {
    int dimType;  // the dimension's type
    int want;     // the entity type
  } kCases[] = {{64, 2},  {77, 4},  {78, 4},  {81, 4},  {82, 4},  {72, 8},  {73, 8}, {84, 8},
                {85, 8},  {67, 16}, {68, 16}, {66, 32}, {79, 32}, {86, 32}, {65, 1}, {0, 1}};
  for (const auto& c : kCases) {
    JsObjHandle d{Dim(c.dimType), nullptr, 0};
    EXPECT_EQ(CdObjMapPMIEntType(&d), c.want) << c.dimType;
  }
}

TEST_F(PMITest, SymbolsAndOtherObjects) {
  JsObjHandle s1{Sym(1), nullptr, 0}, s0{Sym(0), nullptr, 0}, s2{Sym(2), nullptr, 0};
  EXPECT_EQ(CdObjMapPMIEntType(&s1), kCdPMIEntSymbol);
  EXPECT_EQ(CdObjMapPMIEntType(&s0), kCdPMIEntNone);
  EXPECT_EQ(CdObjMapPMIEntType(&s2), kCdPMIEntNone);
  JsObjHandle p = Point(1, 2, 3);
  EXPECT_EQ(CdObjMapPMIEntType(&p), kCdPMIEntNone);
  // Without the dimension service a dimension is no entity, logged.
  JgCdPMICalls.dimGet = nullptr;
  JsObjHandle d{Dim(64), nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdObjMapPMIEntType(&d), kCdPMIEntNone);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

// ---- creation ----

TEST_F(PMITest, CreateFillsTheRecordAndParentsTheSource) {
  const int d = Dim(64);
  JsCdPMIEntDesc desc{};
  std::strcpy(desc.name, "Flatness");
  desc.source = d;
  desc.obj = 0;
  desc.ref1 = 11;
  desc.ref2 = -4;
  desc.hidden = 1;
  desc.obj2 = 9;
  desc.ival2 = 0;
  int idx = -1;
  ASSERT_EQ(CdPMIEntCreate(&desc, &idx), 0);
  ASSERT_GE(idx, 1);
  const JsCdPMIEnt r = *E(idx);
  EXPECT_STREQ(r.name, "Flatness");
  EXPECT_EQ(r.ival, -1);
  EXPECT_EQ(r.type, 2);
  EXPECT_EQ(r.source, d);
  EXPECT_EQ(r.net, -1);
  EXPECT_EQ(r.obj, -1);
  EXPECT_EQ(r.ref1, 11);
  EXPECT_EQ(r.ref2, -1);
  EXPECT_EQ(r.parent, -1);
  EXPECT_EQ(r.obj2, 9);
  EXPECT_EQ(r.ival2, -1);
  EXPECT_EQ(r.hidden, 1);
  EXPECT_EQ(r.shown, 0);
  EXPECT_EQ(Seen::parentOf, std::vector<int>{idx});
  EXPECT_EQ(StoredSize(idx), 76);
}

TEST_F(PMITest, CreateRefusesWhatIsNoAnnotation) {
  JsCdPMIEntDesc d = Desc(Sym(0));
  int idx = 5;
  JkErrTestClear();
  EXPECT_EQ(CdPMIEntCreate(&d, &idx), kNotAnnotation);
  EXPECT_EQ(idx, -1);
  EXPECT_TRUE(Seen::parentOf.empty());
  // Nothing was added.
  EXPECT_FALSE(Live(d.source + 1));
  EXPECT_EQ(CdPMIEntCreate(nullptr, &idx), 1);
}

TEST_F(PMITest, FailedParentLinkLeavesNothing) {
  const int d = Dim(66);
  JsCdPMIEntDesc desc = Desc(d);
  Seen::parentStatus = 1;
  int idx = 5;
  EXPECT_EQ(CdPMIEntCreate(&desc, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_FALSE(Live(d + 1));
}

// ---- drawing, picking, the hidden state ----

TEST_F(PMITest, NotShownDrawsAndPicksNothing) {
  const int d = Dim(64);
  const int e = Ent(d, false);
  EXPECT_EQ(Send(e, kOmMethodDisp), 0);
  uint8_t trav[256] = {};
  trav[kCdClsPMIEnt] = 1;
  trav[1] = 1;
  uint8_t* tables[3] = {nullptr, trav, trav};
  JsPickRec rec{};
  rec.classTables = tables;
  Seen::pickAnswer = 7;
  EXPECT_EQ(Send(e, kOmMethodPick, &rec), 0);
  EXPECT_TRUE(Seen::calls.empty());
  EXPECT_EQ(rec.path.count, 0);
  // Shown: the source draws and answers the pick.
  E(e)->shown = 1;
  EXPECT_EQ(Send(e, kOmMethodDisp), 0);
  EXPECT_EQ(Seen::Count(kOmMethodDisp, d), 1);
  EXPECT_EQ(Send(e, kOmMethodPick, &rec), 7);
  EXPECT_EQ(Seen::Count(kOmMethodPick, d), 1);
  EXPECT_EQ(rec.path.count, 0);
  // A blanked source hides the entity too.
  Seen::mode[d] = -1;
  Seen::calls.clear();
  EXPECT_EQ(Send(e, kOmMethodDisp), 0);
  EXPECT_TRUE(Seen::calls.empty());
}

// A null handle is a logged bad argument that reads as not shown.
TEST_F(PMITest, VisibilityOfANullHandleIsALoggedNo) {
  const int before = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(CdPMIEntIsVisible(nullptr), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdPMIEntIsVisible"), std::string::npos);
}

TEST_F(PMITest, PickHitOfTheSourceCallsTheContext) {
  const int d = Dim(64);
  const int e = Ent(d);
  uint8_t trav[256] = {};
  trav[kCdClsPMIEnt] = 1;
  trav[1] = 1;
  uint8_t* tables[3] = {nullptr, trav, trav};
  JsPickRec rec{};
  rec.classTables = tables;
  static int tested = 0;
  tested = 0;
  rec.test = [](JsObjHandle* h, void*) {
    tested = h->idx;
    return 3;
  };
  Seen::pickAnswer = 99999;
  EXPECT_EQ(Send(e, kOmMethodPick, &rec), 3);
  EXPECT_EQ(tested, e);
  // A counting window pick keeps the forward's answer.
  rec.cntCheck = 1;
  YeDispPubVars::get(nullptr)->pickMode = 1;
  tested = 0;
  EXPECT_EQ(Send(e, kOmMethodPick, &rec), 99999);
  EXPECT_EQ(tested, 0);
  YeDispPubVars::get(nullptr)->pickMode = 0;
  // Without entry 1 the source is not offered.
  trav[1] = 0;
  Seen::calls.clear();
  rec.cntCheck = 0;
  EXPECT_EQ(Send(e, kOmMethodPick, &rec), 0);
  EXPECT_TRUE(Seen::calls.empty());
}

TEST_F(PMITest, HiddenStateDrivesTheDimension) {
  const int d = Dim(64);
  const int e = Ent(d, false);
  JsObjHandle dh{d, nullptr, 0};
  int32_t v = 1;
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  EXPECT_EQ(E(e)->hidden, 1);
  EXPECT_EQ(CdDimGetState(&dh), -1);
  EXPECT_TRUE(Seen::updated.empty());
  v = 0;
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  EXPECT_EQ(CdDimGetState(&dh), 0);
  EXPECT_EQ(Seen::updated, std::vector<int>{d});
  // Shown: no update.
  E(e)->shown = 1;
  v = 1;
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  v = 0;
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  EXPECT_EQ(Seen::updated, std::vector<int>{d});
  int32_t out = -5;
  ASSERT_EQ(Var(e, -kCdPMIEntVarHidden, &out), 0);
  EXPECT_EQ(out, 0);
  // Without the update service the state is stored and the failure told.
  JgCdPMICalls.dimUpdate = nullptr;
  E(e)->shown = 0;
  v = 1;
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  v = 0;
  JkErrTestClear();
  EXPECT_EQ(Var(e, kCdPMIEntVarHidden, &v), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(E(e)->hidden, 0);
}

TEST_F(PMITest, HiddenSymbolDropsItsDisplayData) {
  const int s = Sym(1);
  const int e = Ent(s);
  int32_t v = 1;
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  EXPECT_EQ(Seen::Count(kOmMethodZeroDisp, s), 1);
  // A hidden entity draws its source but highlights nothing.
  Seen::calls.clear();
  EXPECT_EQ(Send(e, kOmMethodDisp), 0);
  EXPECT_EQ(Seen::Count(kOmMethodDisp, s), 1);
}

TEST_F(PMITest, EntityVariables) {
  const int d = Dim(70);
  const int e = Ent(d);
  WordsRoundTrip(e, {{kCdPMIEntVarRef1, 31}, {kCdPMIEntVarInt, 32}, {kCdPMIEntVarRef2, 33}, {kCdPMIEntVarType, 16}});
  int32_t out = 0;
  ASSERT_EQ(Var(e, -kCdPMIEntVarSource, &out), 0);
  EXPECT_EQ(out, d);
  int32_t v = 5;
  EXPECT_EQ(Var(e, kCdPMIEntVarSource, &v), 1);
  EXPECT_EQ(E(e)->source, d);
  uint8_t b = 0;
  ASSERT_EQ(Var(e, kCdPMIEntVarShown, &b), 0);
  EXPECT_EQ(E(e)->shown, 0);
  // An unknown code is zeroed.
  int code = 999;
  EXPECT_EQ(Send(e, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(code, 0);
  // Storing the net it already has deletes nothing.
  const int net = Sym(1);
  E(e)->net = net;
  v = net;
  ASSERT_EQ(Var(e, kCdPMIEntVarNet, &v), 0);
  EXPECT_TRUE(Live(net));
  EXPECT_EQ(E(e)->net, net);
}

TEST_F(PMITest, ParentAndName) {
  const int e = Ent(Dim(64));
  JsObjHandle p{42, nullptr, 0};
  ASSERT_EQ(Send(e, kOmMethodSetParent, &p), 0);
  JsObjHandle out{};
  ASSERT_EQ(Send(e, kOmMethodParent, nullptr, &out), 0);
  EXPECT_EQ(out.idx, 42);
  ASSERT_EQ(Send(e, kOmMethodName, "A name longer than thirty-two bytes, cut"), 0);
  EXPECT_EQ(std::strlen(E(e)->name), 31u);
  EXPECT_EQ(std::strncmp(E(e)->name, "A name longer than thirty-two b", 31), 0);
}

TEST_F(PMITest, RevisionZeroGrowsAndKeepsItsFlags) {
  JsOmObj head{};
  uint8_t* old = nullptr;
  ASSERT_EQ(JkMemAlloc(kCdPMIEntSize0, &old), 0);
  std::memset(old, 0, kCdPMIEntSize0);
  std::strcpy(reinterpret_cast<char*>(old), "old");
  for (int w = 0; w < 8; ++w) {
    const int32_t v = 100 + w;
    std::memcpy(old + 32 + 4 * w, &v, 4);
  }
  old[64] = 1;  // hidden
  old[65] = 1;  // shown
  head.record = old;
  head.size = kCdPMIEntSize0;
  head.revision = 0;
  ASSERT_EQ(CdPMIEntRevise(0, &head), 0);
  ASSERT_EQ(head.size, kCdPMIEntSize);
  EXPECT_EQ(head.revision, 1);
  EXPECT_EQ(head.flags & 3, 3);
  const auto* r = static_cast<const JsCdPMIEnt*>(head.record);
  EXPECT_STREQ(r->name, "old");
  EXPECT_EQ(r->ival, 100);
  EXPECT_EQ(r->parent, 107);
  EXPECT_EQ(r->obj2, -1);
  EXPECT_EQ(r->ival2, -1);
  EXPECT_EQ(r->hidden, 1);
  EXPECT_EQ(r->shown, 1);
  EXPECT_EQ(r->pad[0], 0);
  JkMemFree(&head.record);
}

TEST_F(PMITest, HighlightDrawsTheReferencedPaths) {
  const int d = Dim(64);
  const int target = Dim(0);  // the entity a reference path names
  const int plain = Dim(0);   // a member that is no pick path
  const int words[2] = {-2, target};
  JsObjHandle pp{};
  ASSERT_EQ(CdPpathCreate(0, 2, words, &pp), 0);
  JsCdPMIEntDesc desc = Desc(d);
  desc.ref1 = Group({plain, pp.idx});
  int e = -1;
  ASSERT_EQ(CdPMIEntCreate(&desc, &e), 0);
  E(e)->shown = 1;
  const int slot = JgOm->activeSlot;
  const double tol = JgTolPoint;
  JgCdActHighLightFlag = -1;  // a kind that always highlights
  const int lvl = JgCdActHighLightLvl, flag = JgCdActHighLightFlag;
  ASSERT_EQ(Send(e, kOmMethodDisp), 0);
  EXPECT_EQ(Seen::Count(kOmMethodDisp, d), 1);
  EXPECT_EQ(Seen::Count(kOmMethodDisp, plain), 0);
  // The path environment is put back after the reference is drawn.
  EXPECT_EQ(JgOm->activeSlot, slot);
  EXPECT_EQ(JgTolPoint, tol);
  EXPECT_EQ(JgCdActHighLightLvl, lvl);
  EXPECT_EQ(JgCdActHighLightFlag, flag);
  JgCdActHighLightFlag = 0;
}

// ---- the manager ----

TEST_F(PMITest, NewManagerHasEightStandardViews) {
  const int m = Mgr();
  ASSERT_GE(m, 1);
  const JsCdPMIMgr r = *M(m);
  EXPECT_EQ(r.viewKind, 7);
  EXPECT_EQ(r.i72, 20);
  EXPECT_EQ(r.toolDims, -1);
  EXPECT_EQ(r.moreViews, -1);
  EXPECT_EQ(r.grp1, -1);
  EXPECT_EQ(r.i48[1], -1);
  EXPECT_EQ(r.parent, -1);
  EXPECT_EQ(r.i88, -1);
  EXPECT_EQ(r.onlyCurShown, 1);
  EXPECT_EQ(r.b97, 1);
  EXPECT_EQ(r.pickRndr, 1);
  EXPECT_EQ(r.b99, 0);
  EXPECT_STREQ(r.text, "A");
  EXPECT_EQ(StoredSize(m), 136);
  int count = 0;
  int* views = nullptr;
  JsObjHandle mh{m, nullptr, 0};
  ASSERT_EQ(CdPMIMgrGetViews(&mh, kCdPMIMgrStdGroup, &count, &views), 0);
  ASSERT_EQ(count, 8);
  const int kKinds[8] = {7, 6, 2, 5, 0, 4, 1, 3};
  for (int i = 0; i < 8; ++i) {
    const JsCdView v = *Rec<JsCdView>(views[i]);
    EXPECT_EQ(v.value, kKinds[i]) << i;
    const uint8_t shown = kKinds[i] == 7 ? 1 : 0;
    EXPECT_EQ(v.option[0], shown) << i;
    EXPECT_EQ(v.option[1], 0) << i;
    EXPECT_EQ(std::string(v.name), JkMsg(JkDbMsgID(), kCdPMIMgrViewMsg0 + i)) << i;
  }
  // The top view (kind 2) carries the display's top frame.
  JsMat3 top{};
  ASSERT_EQ(diGetStdVuMat(2, &top), 0);
  const JsCdView v2 = *Rec<JsCdView>(views[2]);
  EXPECT_EQ(std::memcmp(v2.mat.m, top.m, sizeof top.m), 0);
  JkMemFree(&views);
}

TEST_F(PMITest, FailedViewLeavesNothing) {
  // The fourth view cannot take its variables: the three made before it,
  // the fourth and the group go again.
  auto live = [&] {
    int n = 0;
    for (int i = 1; i < 200; ++i) n += Live(i);
    return n;
  };
  const int before = live();
  OmMethodSet(kCdClsAnnoView, kOmMethodVar, ViewVarFail);
  Seen::viewFailAt = 6;  // two variables per view
  int idx = 5;
  EXPECT_EQ(CdPMIMgrCreate(&idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(Seen::viewCalls, 7);
  EXPECT_EQ(live(), before);  // no view and no group head stay
}

TEST_F(PMITest, TraversalsByTypeMask) {
  const int m = Mgr();
  std::map<int, int> member;
  for (int bit : {1, 2, 4, 8, 16, 32, 48, 0}) member[bit] = Dim(0);
  const int g1 = Group({member[1]}), g2 = Group({member[2]}), g4 = Group({member[4]}), g8 = Group({member[8]});
  const int g16 = Group({member[16]}), g32 = Group({member[32]}), gs = Group({member[48]}), gt = Group({member[0]});
  JsCdPMIMgr* r = M(m);
  r->grp1 = g1;
  r->grp2 = g2;
  r->grp4 = g4;
  r->grp8 = g8;
  r->grp16 = g16;
  r->grp32 = g32;
  r->grpSym = gs;
  r->toolDims = gt;
  JsObjHandle mh{m, nullptr, 0};
  const struct {
    int mask;                // the type mask
    std::vector<int> order;  // the members reached, by their bit (0 tool dims)
  } kCases[] = {{16, {16, 48}}, {48, {16, 32, 48}}, {32, {32, 48}}, {5, {1, 4}}, {63, {1, 2, 4, 8, 16, 32, 48}}};
  for (const auto& c : kCases) {
    Seen::calls.clear();
    JsObjMsg probe = Probe();
    ASSERT_EQ(CdPMIMgrTravEnts(&mh, c.mask, &probe), 0);
    std::vector<int> want;
    for (int bit : c.order) want.push_back(member[bit]);
    EXPECT_EQ(Seen::Of(kProbe), want) << c.mask;
    int count = -1;
    int* ents = nullptr;
    ASSERT_EQ(CdPMIMgrGetEnts(&mh, c.mask, &count, &ents), 0);
    EXPECT_EQ(std::vector<int>(ents, ents + count), want) << c.mask;
    JkMemFree(&ents);
  }
  Seen::calls.clear();
  JsObjMsg probe = Probe();
  ASSERT_EQ(CdPMIMgrTravToolsDims(&mh, &probe), 0);
  EXPECT_EQ(Seen::Of(kProbe), std::vector<int>{member[0]});
  int count = -1;
  int* ents = nullptr;
  ASSERT_EQ(CdPMIMgrGetEnts(&mh, kCdPMIMgrToolDims, &count, &ents), 0);
  EXPECT_EQ(std::vector<int>(ents, ents + count), std::vector<int>{member[0]});
  JkMemFree(&ents);
  // Messages 73 and 96 reach every entity, then the tool dimensions.
  Seen::calls.clear();
  double box[6] = {};
  ASSERT_EQ(Send(m, kOmMethodBox, box), 0);
  std::vector<int> want;
  for (int bit : {1, 2, 4, 8, 16, 32, 48, 0}) want.push_back(member[bit]);
  EXPECT_EQ(Seen::Of(kOmMethodBox), want);
}

TEST_F(PMITest, DimensionAndSymbolSourcesAreReached) {
  const int m = Mgr();
  const int d1 = Dim(64), d2 = Dim(66), s = Sym(1);
  const int e1 = Ent(d1), e2 = Ent(d2), es = Ent(s);
  const int stray = Dim(0);  // no entity: its source cannot be read
  M(m)->grp2 = Group({e1, stray});
  M(m)->toolDims = Group({e2});
  M(m)->grpSym = Group({es});
  JsObjHandle mh{m, nullptr, 0};
  Seen::calls.clear();
  JsObjMsg probe = Probe();
  ASSERT_EQ(CdPMIMgrTravDims(&mh, &probe), 0);
  EXPECT_EQ(Seen::Of(kProbe), (std::vector<int>{d1, d2}));
  Seen::calls.clear();
  ASSERT_EQ(CdPMIMgrTravSyms(&mh, &probe), 0);
  EXPECT_EQ(Seen::Of(kProbe), std::vector<int>{s});
}

TEST_F(PMITest, ViewListsAndTraversal) {
  const int m = Mgr();
  JsObjHandle mh{m, nullptr, 0};
  const JsDview3 blank{};
  int v1 = -1;
  ASSERT_EQ(CdViewCreate("More", &blank, &v1), 0);
  const int v2 = Sym(1);
  const int std = M(m)->stdViews;
  int count = -1;
  int* views = nullptr;
  ASSERT_EQ(CdPMIMgrGetViews(&mh, kCdPMIMgrMoreGroup, &count, &views), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(views, nullptr);
  M(m)->moreViews = Group({v1, v2});
  ASSERT_EQ(CdPMIMgrGetViews(&mh, kCdPMIMgrMoreGroup, &count, &views), 0);
  EXPECT_EQ(std::vector<int>(views, views + count), (std::vector<int>{v1, v2}));
  JkMemFree(&views);
  ASSERT_EQ(CdPMIMgrGetViews(&mh, kCdPMIMgrStdGroup | kCdPMIMgrMoreGroup, &count, &views), 0);
  ASSERT_EQ(count, 10);
  EXPECT_EQ(views[8], v1);
  JkMemFree(&views);
  // No group chosen: count 0.
  ASSERT_EQ(CdPMIMgrGetViews(&mh, 0, &count, &views), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(views, nullptr);
  M(m)->stdViews = Group({});
  Seen::calls.clear();
  JsObjMsg probe = Probe();
  ASSERT_EQ(CdPMIMgrTravViews(&mh, kCdPMIMgrStdGroup | kCdPMIMgrMoreGroup, &probe), 0);
  EXPECT_EQ(Seen::Of(kProbe), (std::vector<int>{v1, v2}));
  EXPECT_GE(std, 1);
}

TEST_F(PMITest, FailedListGivesNoArray) {
  const int m = Mgr();
  JsObjHandle mh{m, nullptr, 0};
  M(m)->grp4 = Group({Dim(0), Dim(0)});
  // Every allocation of the list failing in turn: the status, count 0, no
  // array.
  bool done = false;
  for (long n = 1; n < 20 && !done; ++n) {
    int count = 7;
    int* ents = reinterpret_cast<int*>(&count);
    JkMemTestFailAt(n);
    const int st = CdPMIMgrGetEnts(&mh, 4, &count, &ents);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(count, 2);
      JkMemFree(&ents);
      done = true;
    } else {
      EXPECT_EQ(st, 1);
      EXPECT_EQ(count, 0);
      EXPECT_EQ(ents, nullptr);
    }
  }
  EXPECT_TRUE(done);
}

TEST_F(PMITest, ManagerOfAnotherClassOrNone) {
  JsObjHandle p = Point(0, 0, 0);
  JsObjMsg probe = Probe();
  int count = 3;
  int* arr = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdPMIMgrTravEnts(&p, 63, &probe), 1);
  EXPECT_GE(JkErrTestCount(), 1);
  EXPECT_EQ(CdPMIMgrGetEnts(&p, 63, &count, &arr), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(arr, nullptr);
  // No manager named: the target's, whose service is missing here.
  JkErrTestClear();
  EXPECT_EQ(CdPMIMgrTravToolsDims(nullptr, &probe), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  // With the target's manager.
  const int m = Mgr();
  static int target = 0;
  target = m;
  JgCdPMICalls.targMgr = [](int* idx) {
    *idx = target;
    return 0;
  };
  const int d = Dim(0);
  M(m)->toolDims = Group({d});
  Seen::calls.clear();
  EXPECT_EQ(CdPMIMgrTravToolsDims(nullptr, &probe), 0);
  EXPECT_EQ(Seen::Of(kProbe), std::vector<int>{d});
}

TEST_F(PMITest, ManagerVariables) {
  const int m = Mgr();
  uint8_t b = 1;
  ASSERT_EQ(Var(m, kCdPMIMgrVarB99, &b), 0);
  EXPECT_EQ(M(m)->b99, 1);
  // The present value: nothing changes.
  b = 1;
  ASSERT_EQ(Var(m, kCdPMIMgrVarPickRndr, &b), 0);
  EXPECT_EQ(M(m)->b99, 1);
  b = 0;
  ASSERT_EQ(Var(m, kCdPMIMgrVarPickRndr, &b), 0);
  EXPECT_EQ(M(m)->pickRndr, 0);
  EXPECT_EQ(M(m)->b99, 0);
  char text[32] = {};
  ASSERT_EQ(Var(m, -kCdPMIMgrVarText, text), 0);
  EXPECT_STREQ(text, "A");
  ASSERT_EQ(Var(m, kCdPMIMgrVarText, const_cast<char*>("B2")), 0);
  EXPECT_STREQ(M(m)->text, "B2");
  // A longer text is cut at the 32-byte limit.
  ASSERT_EQ(Var(m, kCdPMIMgrVarText, const_cast<char*>("0123456789abcdefghijklmnopqrstuvwxyz")), 0);
  EXPECT_STREQ(M(m)->text, "0123456789abcdefghijklmnopqrstu");
  WordsRoundTrip(m, {{kCdPMIMgrVarViewKind, 3}, {kCdPMIMgrVarI88, 12}, {kCdPMIMgrVarToolDims, 44}});
  int32_t v = 9;
  EXPECT_EQ(Var(m, kCdPMIMgrVarMoreViews, &v), 1);
  EXPECT_EQ(M(m)->moreViews, -1);
  int code = 1234;
  EXPECT_EQ(Send(m, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(code, 0);
  // Message 52: the time asked, then a new mark.
  int32_t t = 0;
  const int one = 1;
  ASSERT_EQ(Send(m, kOmMethodLastMod, &one, &t), 0);
  EXPECT_EQ(t, M(m)->tMod);
  JkTimeTestSet(123456);
  ASSERT_EQ(Send(m, kOmMethodLastMod), 0);
  JkTimeTestSet(0);
  EXPECT_EQ(M(m)->tMod, 123456);
}

TEST_F(PMITest, ManagerDrawsToolDimensionsWhileRendering) {
  const int m = Mgr();
  const int tool = Dim(0), ent = Dim(0);
  M(m)->toolDims = Group({tool});
  M(m)->grp1 = Group({ent});
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // Outside rendering, on no drawing plan: nothing.
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_TRUE(Seen::calls.empty());
  // The display's render override makes the component render apply.
  JgCdRndrOverride = 1;
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_EQ(Seen::Of(kOmMethodDisp), (std::vector<int>{tool, ent}));
  pv->pmiHide = 1;
  Seen::calls.clear();
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_TRUE(Seen::calls.empty());
  pv->pmiHide = 0;
  // The override cleared again: outside rendering, nothing, and no failure.
  JgCdRndrOverride = 0;
  JkErrTestClear();
  Seen::calls.clear();
  EXPECT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_TRUE(Seen::calls.empty());
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
}

}  // namespace

namespace {

std::map<int, int> gParentOf;  // object -> the parent message 33 answers
int ParentFromMap(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  auto it = gParentOf.find(h->idx);
  out->idx = it == gParentOf.end() ? -1 : it->second;
  return 0;
}

// An object maps to the entity that wraps it, and only to that one.
TEST_F(PMITest, AnObjectMapsToTheEntityThatWrapsIt) {
  OmMethodSet(kCdClsDim, kOmMethodParent, ParentFromMap);
  const int d = Dim(64), d2 = Dim(64), loose = Dim(64);
  const int e = Ent(d);
  gParentOf = {{d, e}, {d2, e}};
  JsObjHandle h{d, nullptr, 0};
  JsObjHandle ent{};
  ASSERT_EQ(CdObjMapPMIEnt(&h, &ent), 0);
  EXPECT_EQ(ent.idx, e);
  // Parented to an entity that wraps another object, or not parented.
  for (int obj : {d2, loose}) {
    JsObjHandle o{obj, nullptr, 0};
    EXPECT_EQ(CdObjMapPMIEnt(&o, &ent), 1) << obj;
    EXPECT_EQ(ent.idx, -1) << obj;
  }
  EXPECT_EQ(CdObjMapPMIEnt(nullptr, &ent), 1);
  gParentOf.clear();
  OmMethodSet(kCdClsDim, kOmMethodParent, static_cast<JfOmMethodFn>(nullptr));
}

}  // namespace
