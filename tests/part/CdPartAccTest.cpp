// The part's accessors: attribute indices, time stamps and counters, the
// lists of its groups, the active layer, the material, the lights and the
// update of a component tree.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "PartNameFixture.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "feature/CdMtat.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmInh.h"
#include "access/CdObjVar.h"
#include "access/CdTargTrav.h"
#include "classes/CdLyr.h"
#include "classes/CdLyrVar.h"
#include "classes/CdPat.h"
#include "common/DbCallbacks.h"
#include "part/CdPartAsmAtSlots.h"
#include "part/CdPartMsgSlots.h"
#include "part/CdPartUpd.h"
#include "pick/CdLayer.h"

using namespace part_name_test;

namespace {

class PartAcc : public PartNameTest {
 protected:
  void SetUp() override {
    PartNameTest::SetUp();
    JgCdPartAsmAtCalls = JsCdPartAsmAtCalls{};
    OmMethodSet(kCdClsLayer, kOmMethodName, ObjName);
    OmMethodSet(kCdClsLayer, kOmMethodVar, ObjVar);
  }
  void TearDown() override {
    OmMethodSet(kCdClsLayer, kOmMethodName, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kCdClsLayer, kOmMethodVar, static_cast<JfOmMethodFn>(nullptr));
    JgCdPartAsmAtCalls = JsCdPartAsmAtCalls{};
    PartNameTest::TearDown();
  }
  // A named object of class cls.
  int NamedOf(int cls, const char* name) {
    Obj r{};
    JkStrCpy(r.name, name, sizeof(r.name));
    JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  std::vector<int> Array(int count, int* array) {
    std::vector<int> v(array, array + count);
    JkMemFree(reinterpret_cast<void**>(&array));
    return v;
  }
  std::vector<std::string> Names(int count, char* names) {
    std::vector<std::string> v;
    for (int k = 0; k < count; ++k) v.emplace_back(names + k * kCdPartListName);
    JkMemFree(reinterpret_cast<void**>(&names));
    return v;
  }
};

// ---- attribute objects and indices ----------------------------------------------

TEST_F(PartAcc, TheIndexAccessorsAnswerTheirFieldOrMinusOne) {
  const int p = NamedPart("Gear");
  JsCdPart* r = Rec(p);
  r->idxMtat = 11;
  r->idxCgat = 12;
  r->idxPat = 13;
  r->idxPmiMgr = 14;
  const int o = Named("Other");
  JsObjHandle h{p, nullptr, 0}, other{o, nullptr, 0};
  const struct {
    int (*fn)(JsObjHandle*);
    int want;
  } cases[] = {{CdPartGetMtat, 11}, {CdPartGetCgat, 12}, {CdPartGetPat, 13}, {CdPartGetPMIMgr, 14}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.fn(&h), c.want);
    EXPECT_EQ(c.fn(&other), -1);
  }
}

TEST_F(PartAcc, DisplayMaterialsByKind) {
  const int p = NamedPart("Gear");
  int head = -1;
  ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
  JsObjHandle hh{head, nullptr, 0};
  ASSERT_EQ(OmBinGrpCreate(bin, &hh), 0);
  const int m0 = Named("D0"), m1 = Named("D1"), m2 = Named("D2");
  for (int m : {m0, m1, m2}) ASSERT_EQ(OmGrpAdd(head, m), 0);
  Rec(p)->idxDmatGrp = head;
  JsObjHandle h{p, nullptr, 0};
  const struct {
    int kind, want;
  } grouped[] = {{0, m0}, {1, m1}, {2, m2}, {5, m1}, {-3, m1}};
  for (const auto& c : grouped) EXPECT_EQ(CdPartGetDmat(c.kind, &h), c.want) << c.kind;
  // A field that names a plain object: itself for kind 0 only.
  Rec(p)->idxDmatGrp = m2;
  EXPECT_EQ(CdPartGetDmat(0, &h), m2);
  EXPECT_EQ(CdPartGetDmat(1, &h), -1);
  Rec(p)->idxDmatGrp = -1;
  EXPECT_EQ(CdPartGetDmat(0, &h), -1);
}

TEST_F(PartAcc, TheEntityAttributeIndexAndTheAttributeItems) {
  const int p = NamedPart("Gear");
  Rec(p)->idx1880 = 21;
  JsObjHandle h{p, nullptr, 0};
  int out = 0;
  ASSERT_EQ(CdPartEntAtIdx(&h, &out), 0);
  EXPECT_EQ(out, 21);
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  EXPECT_EQ(CdPartEntAtIdx(&other, &out), 1);
  EXPECT_EQ(out, -1);

  int count = 9;
  JsCdPartAtEntry* items = reinterpret_cast<JsCdPartAtEntry*>(&count);
  JkErrTestClear();
  EXPECT_EQ(CdPartInqAt(&h, 1, &count, &items), 1);  // the item layer is not there
  EXPECT_EQ(count, 0);
  EXPECT_EQ(items, nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JgCdPartAccCalls.partAtAppend = [](JsObjHandle*, int kind, int* n, JsCdPartAtEntry** list) {
    if (JkMemAlloc(sizeof(JsCdPartAtEntry), list) != 0) return 1;
    (*list)[0] = JsCdPartAtEntry{nullptr, nullptr, kind};
    *n = 1;
    return 0;
  };
  ASSERT_EQ(CdPartInqAt(&h, 7, &count, &items), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(items[0].number, 7);
  JkMemFree(reinterpret_cast<void**>(&items));
}

TEST_F(PartAcc, ThePointAttributesValue) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  JsWireAt at{1, 1, 1, 1};
  EXPECT_EQ(CdPartGetPointAt(&h, &at), 1);  // no point attribute
  const JsWireAt value{5, 2, 3, 0};
  JsObjHandle pat{-1, nullptr, 0};
  ASSERT_EQ(CdPatCreate("Gear@PAT", &value, &pat), 0);
  Rec(p)->idxPat = pat.idx;
  ASSERT_EQ(CdPartGetPointAt(&h, &at), 0);
  EXPECT_EQ(at.color, 5);
  EXPECT_EQ(at.lineType, 2);
  EXPECT_EQ(at.width, 3);
  Rec(p)->idxPat = p;  // not a point attribute
  EXPECT_EQ(CdPartGetPointAt(&h, &at), 1);
}

TEST_F(PartAcc, TheTimeStampsAndTheirTexts) {
  const int p = NamedPart("Gear");
  Rec(p)->timeCreated = 1000000;
  Rec(p)->timeModified = 2000000;
  JsObjHandle h{p, nullptr, 0};
  int t = 0;
  char text[kCdPartTimeText] = "";
  ASSERT_EQ(CdPartStartTime(&h, &t, text), 0);
  EXPECT_EQ(t, 1000000);
  EXPECT_EQ(std::string(text), std::string(JkTimeToAsc(1000000)));
  ASSERT_EQ(CdPartEndTime(&h, nullptr, text), 0);
  EXPECT_EQ(std::string(text), std::string(JkTimeToAsc(2000000)));
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  EXPECT_EQ(CdPartStartTime(&other, &t, text), 1);
  EXPECT_EQ(t, 0);
  EXPECT_STREQ(text, "");
}

TEST_F(PartAcc, TheReferenceCounterHandsOutAndAdvances) {
  const int p = NamedPart("Gear");
  Rec(p)->attrLevel = 1;
  JsObjHandle h{p, nullptr, 0};
  const int mods = Head(p)->modCount;
  int out = 0;
  ASSERT_EQ(CdPartRefCnt(&h, &out), 0);
  EXPECT_EQ(out, 1);
  ASSERT_EQ(CdPartRefCnt(&h, &out), 0);
  EXPECT_EQ(out, 2);
  EXPECT_EQ(Rec(p)->attrLevel, 3);
  EXPECT_EQ(Head(p)->modCount, mods + 2);
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  EXPECT_EQ(CdPartRefCnt(&other, &out), 1);
  EXPECT_EQ(out, 0);
}

TEST_F(PartAcc, TheRegenerationMarkAdvancesAndHoldsTheModificationBelowIt) {
  const struct {
    int mark, modified;
    int result, newModified;
  } cases[] = {{10, 5, 11, 5}, {10, 11, 10, 10}, {10, 20, 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modified);
    const int p = NamedPart("Gear");
    Rec(p)->timeMark2 = c.mark;
    Rec(p)->timeModified = c.modified;
    JsObjHandle h{p, nullptr, 0};
    EXPECT_EQ(CdPartLastRegenInc(&h), c.result);
    EXPECT_EQ(Rec(p)->timeMark2, c.mark + 1);
    EXPECT_EQ(Rec(p)->timeModified, c.newModified);
  }
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  EXPECT_EQ(CdPartLastRegenInc(&other), kNamedCls);  // the class number of a non-part
  JsObjHandle none{9999, nullptr, 0};
  EXPECT_EQ(CdPartLastRegenInc(&none), -1);
}

TEST_F(PartAcc, TheRegenerationSwitchAndTheTargetTest) {
  const int p = NamedPart("Gear");
  Rec(p)->regenOn = 1;
  JsObjHandle h{p, nullptr, 0};
  EXPECT_EQ(CdPartRegenIsOn(&h), 1);
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  EXPECT_EQ(CdPartRegenIsOn(&other), 0);
  EXPECT_EQ(CdPartIsTarget(p), 0);  // no target
  Target(p);
  EXPECT_EQ(CdPartIsTarget(p), 1);  // slot 4 holds the active bin
  EXPECT_EQ(CdPartIsTarget(o), 0);
  ASSERT_EQ(OmBinSetTarget("acc-other", 2, 0), 0);  // another bin active
  JsObjBin* b2 = doc->activeBin;
  EXPECT_EQ(CdPartIsTarget(p), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  OmBinFileClose(b2, 1);
}

// ---- lists ------------------------------------------------------------------------

TEST_F(PartAcc, ExplodeViewsAreListedNamedFoundAndDeleted) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  int count = 5;
  int* array = nullptr;
  ASSERT_EQ(CdPartExpViewList(&h, &count, &array), 0);  // none: nothing
  EXPECT_EQ(count, 0);
  EXPECT_EQ(array, nullptr);
  int flag = 5;
  ASSERT_EQ(CdPartAnyExpView(&h, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(CdPartExpViewsDel(&h), 0);

  const int v1 = Named("Exploded");
  AddTo(p, &JsCdPart::idxExpViews, v1);
  ASSERT_EQ(CdPartAnyExpView(&h, &flag), 0);
  EXPECT_EQ(flag, 0);  // exactly one view
  const int v2 = Named("Service");
  AddTo(p, &JsCdPart::idxExpViews, v2);
  ASSERT_EQ(CdPartAnyExpView(&h, &flag), 0);
  EXPECT_EQ(flag, 1);

  ASSERT_EQ(CdPartExpViewList(&h, &count, &array), 0);
  EXPECT_EQ(Array(count, array), (std::vector<int>{v1, v2}));
  char* names = nullptr;
  ASSERT_EQ(CdPartExpViewNames(&h, &count, &names), 0);
  EXPECT_EQ(Names(count, names), (std::vector<std::string>{"Exploded", "Service"}));

  Target(p);
  int found = 0;
  ASSERT_EQ(CdPartExpViewFind("Service", &found), 0);
  EXPECT_EQ(found, v2);
  ASSERT_EQ(CdPartExpViewFind("Assembly", &found), 0);
  EXPECT_EQ(found, -1);

  const int mods = Head(p)->modCount;
  ASSERT_EQ(CdPartExpViewsDel(&h), 0);
  EXPECT_EQ(Rec(p)->idxExpViews, -1);
  EXPECT_EQ(Head(v1), nullptr);
  EXPECT_EQ(Head(v2), nullptr);
  EXPECT_EQ(Head(p)->modCount, mods + 1);
}

TEST_F(PartAcc, TheListsRefuseWhatIsNoPart) {
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  int count = 5;
  int* array = reinterpret_cast<int*>(&count);
  char* names = reinterpret_cast<char*>(&count);
  int flag = 3;
  EXPECT_EQ(CdPartExpViewList(&other, &count, &array), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(CdPartExpViewNames(&other, &count, &names), 1);
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(CdPartAnyExpView(&other, &flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(CdAsmRepGtList(&other, &count, &array), 1);
  EXPECT_EQ(CdPartAnimNames(&other, &count, &names), 1);
  EXPECT_EQ(CdPartInqViews(&other, &count, &array), 1);
  EXPECT_EQ(CdPartGetAllEq(&other, 1, &count, &array), 1);
  EXPECT_EQ(CdPartExpViewsDel(&other), 1);
  int found = 0;
  EXPECT_EQ(CdPartExpViewFind("x", &found), 1);  // no target part
  EXPECT_EQ(found, -1);
}

// The assembly representations are real layer objects: the layer class
// takes the place of the test's named objects for these cases.
class PartAccRep : public PartAcc {
 protected:
  void SetUp() override {
    PartAcc::SetUp();
    CdLyrClassSetup();
  }
  void TearDown() override {
    for (int m : {kOmMethodName, kOmMethodVar}) OmMethodSet(kCdClsLayer, m, static_cast<JfOmMethodFn>(nullptr));
    PartAcc::TearDown();
  }
  static constexpr int kVarLyrInfo = 236;  // a layer's description (JsLyrInfo)
  // The description and flag of layer idx as its description variable reads them.
  static JsLyrInfo Rep(int idx) {
    JsLyrInfo info{};
    info.mask = kCdLyrInfoName | kCdLyrInfoDesc | kCdLyrInfoVisible | kCdLyrInfoFlag;
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(CdObjVarGet(&h, kVarLyrInfo, &info), 0);
    return info;
  }
  // The live objects of the active bin.
  static int Live() {
    int n = 0;
    for (int i = 1; i < 256; ++i) n += OmBinObjClassIdx(JgOm->activeBin, i) != kOmNoClass ? 1 : 0;
    return n;
  }
};

TEST_F(PartAccRep, AssemblyRepresentationsAreAddedFoundAndNamed) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  JgCdPartCalls.layerInit = [](void* desc, const char*, int) {
    static_cast<JsLyrInfo*>(desc)->visible = 1;
    return 0;
  };
  ASSERT_EQ(CdPartAsmRepAdd(&h, "Simplified", "Fasteners hidden", 3), 0);
  ASSERT_EQ(CdPartAsmRepAdd(&h, "Full", nullptr, 1), 0);
  int count = 0;
  int* array = nullptr;
  ASSERT_EQ(CdAsmRepGtList(&h, &count, &array), 0);
  const std::vector<int> reps = Array(count, array);
  ASSERT_EQ(reps.size(), 2u);
  for (int r : reps) EXPECT_EQ(OmBinObjClassIdx(JgOm->activeBin, r), kCdClsLayer) << r;
  EXPECT_STREQ(Rep(reps[0]).name, "Simplified");
  EXPECT_STREQ(Rep(reps[0]).desc, "Fasteners hidden");
  EXPECT_EQ(Rep(reps[0]).flag, 3);
  EXPECT_EQ(Rep(reps[0]).visible, 1);  // from the initialised description
  EXPECT_STREQ(Rep(reps[1]).desc, "");
  EXPECT_EQ(Rep(reps[1]).flag, 1);
  int found = 0;
  ASSERT_EQ(CdPartAsmRepInq(&h, "Full", &found), 0);
  EXPECT_EQ(found, reps[1]);
  ASSERT_EQ(CdPartAsmRepInq(&h, "full", &found), 0);  // byte for byte
  EXPECT_EQ(found, -1);
  char name[32] = "";
  ASSERT_EQ(CdPartGetRepNam(reps[0], name), 0);
  EXPECT_STREQ(name, "Simplified");
  EXPECT_EQ(CdPartGetRepNam(p, name), 1);  // no layer

  // Present already: only its flag changes.
  ASSERT_EQ(CdPartAsmRepAdd(&h, "Simplified", "other text", 9), 0);
  ASSERT_EQ(CdAsmRepGtList(&h, &count, &array), 0);
  EXPECT_EQ(Array(count, array).size(), 2u);
  EXPECT_EQ(Rep(reps[0]).flag, 9);
  EXPECT_STREQ(Rep(reps[0]).desc, "Fasteners hidden");

  // A layer that cannot be made or joined adds nothing and leaves no object
  // behind; once the allocations succeed the third joins the group.
  const int before = Live();
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    const int st = CdPartAsmRepAdd(&h, "Third", "text", 0);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(Live(), before) << n;
    ASSERT_EQ(CdPartAsmRepInq(&h, "Third", &found), 0) << n;
    EXPECT_EQ(found, -1) << n;
    ASSERT_LT(n, 200);
  }
  ASSERT_EQ(CdAsmRepGtList(&h, &count, &array), 0);
  EXPECT_EQ(Array(count, array).size(), 3u);
}

TEST_F(PartAcc, AnimationsAreNamedFoundAndRemoved) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  const int a1 = Named("Spin");
  const int a2 = Named("Mesh");
  AddTo(p, &JsCdPart::idxAnims, a1);
  AddTo(p, &JsCdPart::idxAnims, a2);
  int count = 0;
  char* names = nullptr;
  ASSERT_EQ(CdPartAnimNames(&h, &count, &names), 0);
  EXPECT_EQ(Names(count, names), (std::vector<std::string>{"Spin", "Mesh"}));
  JsObjHandle found{0, nullptr, 0};
  ASSERT_EQ(CdPartAnimFind(&h, "Mesh", &found), 0);
  EXPECT_EQ(found.idx, a2);
  EXPECT_EQ(CdPartAnimFind(&h, "Roll", &found), 1);
  EXPECT_EQ(found.idx, -1);

  JkErrTestClear();
  EXPECT_EQ(CdPartAnimDel(&h, "Spin"), 1);  // the assembly context is not there
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(MembersOf(p, &JsCdPart::idxAnims), (std::vector<int>{a1, a2}));

  JgCdPartAsmAtCalls.ctxRemove = RemoveOwnAt;
  ASSERT_EQ(CdPartAnimDel(&h, "Spin"), 0);
  EXPECT_EQ(gSeen.removed, (std::vector<int>{a1}));
  EXPECT_EQ(MembersOf(p, &JsCdPart::idxAnims), (std::vector<int>{a2}));
  EXPECT_NE(Head(a1), nullptr);  // taken out, not deleted
  EXPECT_EQ(CdPartAnimDel(&h, "Spin"), 1);
}

TEST_F(PartAcc, ViewsComeFromTheGroupOrThePmiManager) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  const int v1 = Named("Front");
  AddTo(p, &JsCdPart::idxViews, v1);
  int count = 0;
  int* array = nullptr;
  ASSERT_EQ(CdPartInqViews(&h, &count, &array), 0);
  EXPECT_EQ(Array(count, array), (std::vector<int>{v1}));

  const int mgr = Named("PMI");
  Rec(p)->idxPmiMgr = mgr;
  JkErrTestClear();
  EXPECT_EQ(CdPartInqViews(&h, &count, &array), 1);  // the manager's lists are not there
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  static int sViews[2];
  sViews[0] = Named("Top");
  sViews[1] = Named("Side");
  JgCdPartSvcCalls.pmiMgrTrav = [](int, int kind, JsObjMsg* msg) {
    if (kind != kCdPmiKindViews) return 1;
    auto cb = reinterpret_cast<JfOmTravCb>(msg->arg2);
    for (int v : sViews) {
      JsObjHandle vh{v, nullptr, 0};
      if (OmUpdHandle(&vh) != 0 || cb(&vh, msg) != 0) return 1;
    }
    return 0;
  };
  ASSERT_EQ(CdPartInqViews(&h, &count, &array), 0);
  EXPECT_EQ(Array(count, array), (std::vector<int>{sViews[0], sViews[1]}));
}

TEST_F(PartAcc, EveryEquationOfThePartAndOnRequestOfItsSketches) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  const int e1 = NamedOf(kCdClsEquation, "d1=2");
  const int e2 = NamedOf(kCdClsEquation, "d2=3");
  const int e3 = NamedOf(kCdClsEquation, "d3=4");
  const int other = Named("Plane");
  const int sketch = NamedOf(kCdClsSketch, "Sketch1");
  AddTo(p, &JsCdPart::idxEqns, e1);
  AddTo(p, &JsCdPart::idxHistObjs, e2);
  AddTo(p, &JsCdPart::idxHist, other);
  AddTo(p, &JsCdPart::idxHist, sketch);
  AddTo(p, &JsCdPart::idxHist, e3);
  int count = 0;
  int* array = nullptr;
  ASSERT_EQ(CdPartGetAllEq(&h, 0, &count, &array), 0);
  EXPECT_EQ(Array(count, array), (std::vector<int>{e1, e2, e3}));

  JkErrTestClear();
  const JsDbTargCalls saved = JgDbTargCalls;
  JgDbTargCalls.trav[kDbTargSketch][kDbTravEq] = nullptr;
  EXPECT_EQ(CdPartGetAllEq(&h, 1, &count, &array), 1);  // the sketch's walk is not there
  EXPECT_EQ(array, nullptr);
  static int sInner;
  sInner = NamedOf(kCdClsEquation, "s1=5");
  JgDbTargCalls.trav[kDbTargSketch][kDbTravEq] = [](JsObjHandle*, JsObjMsg* msg) {
    JsObjHandle in{sInner, nullptr, 0};
    if (OmUpdHandle(&in) != 0) return 1;
    return reinterpret_cast<JfOmTravCb>(msg->arg2)(&in, msg);
  };
  const int st = CdPartGetAllEq(&h, 1, &count, &array);
  JgDbTargCalls = saved;
  ASSERT_EQ(st, 0);
  EXPECT_EQ(Array(count, array), (std::vector<int>{e1, e2, sInner, e3}));
}

// ---- changes ------------------------------------------------------------------------

TEST_F(PartAcc, TheActiveLayerIsReadAndStored) {
  const int p = NamedPart("Gear");
  JkStrCpy(Rec(p)->activeLayerName, "Layer0003", 32);
  Rec(p)->activeLayer = 3;
  JsObjHandle h{p, nullptr, 0};
  char name[kCdPartLayerName] = "";
  uint8_t flag = 0;
  ASSERT_EQ(CdPartActLyr(&h, 0, name, &flag), 0);
  EXPECT_STREQ(name, "Layer0003");
  EXPECT_EQ(flag, 3);
  const int mods = Head(p)->modCount;
  char next[kCdPartLayerName] = "Hidden";
  uint8_t nextFlag = 7;
  ASSERT_EQ(CdPartActLyr(&h, 1, next, &nextFlag), 0);
  EXPECT_STREQ(Rec(p)->activeLayerName, "Hidden");
  EXPECT_EQ(Rec(p)->activeLayer, 7);
  EXPECT_EQ(Head(p)->modCount, mods + 1);
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  EXPECT_EQ(CdPartActLyr(&other, 0, name, &flag), 1);
  EXPECT_EQ(CdPartActLyr(&h, 0, nullptr, &flag), 1);
}

class PartMaterial : public PartAcc {
 protected:
  void SetUp() override {
    PartAcc::SetUp();
    part = NamedPart("Gear");
    s1 = Named("Shell1");
    s2 = Named("Shell2");
    s3 = Named("Shell3");
    ShellBrep(part, {s1, s2, s3});
    ObjRec(s2)->own = 1;
    JkStrCpy(ObjRec(s1)->mat, "Steel", 32);
    ObjRec(s1)->density = 7.8;
    JgCdPartAccCalls.entAtDel = EntAtDel;
    JgCdPartAccCalls.entAtOwnMaterial = EntAtOwn;
    JgCdPartCalls.mtatAssign = MtatAssign;
    savedMat = JgActMtat;
  }
  void TearDown() override {
    JgActMtat = savedMat;
    PartAcc::TearDown();
  }
  int part = -1, s1 = -1, s2 = -1, s3 = -1;
  JsMtAt savedMat{};
};

TEST_F(PartMaterial, TheQueryReadsTheMaterialAttributeElseTheFirstShell) {
  char name[32] = "";
  double density = 0;
  ASSERT_EQ(CdPartMaterial(kCdPartMatQuery, part, name, &density), 0);
  EXPECT_STREQ(name, "Steel");
  EXPECT_EQ(density, 7.8);
  const int mtat = Named("Gear@MTAT");
  JkStrCpy(ObjRec(mtat)->mat, "Brass", 32);
  ObjRec(mtat)->density = 8.5;
  Rec(part)->idxMtat = mtat;
  ASSERT_EQ(CdPartMaterial(kCdPartMatQuery, part, name, nullptr), 0);
  EXPECT_STREQ(name, "Brass");
  ASSERT_EQ(CdPartMaterial(kCdPartMatQuery, part, nullptr, &density), 0);
  EXPECT_EQ(density, 8.5);
}

TEST_F(PartMaterial, ModeTwoClearsEveryShellsOwnMaterialAndAssignsAll) {
  const double density = 2.7;
  ASSERT_EQ(CdPartMaterial(kCdPartMatAssignAll, part, "Aluminium", &density), 0);
  for (int s : {s1, s2, s3}) {
    EXPECT_STREQ(ObjRec(s)->mat, "Aluminium") << s;
    EXPECT_EQ(ObjRec(s)->density, 2.7) << s;
  }
  EXPECT_EQ(gSeen.entAtDel, (std::vector<std::pair<int, int>>{{s1, 4}, {s2, 4}, {s3, 4}}));
}

TEST_F(PartMaterial, ModeOneKeepsAShellWithItsOwnMaterial) {
  const double density = 2.7;
  ASSERT_EQ(CdPartMaterial(kCdPartMatAssign, part, "Aluminium", &density), 0);
  EXPECT_STREQ(ObjRec(s1)->mat, "Aluminium");
  EXPECT_STREQ(ObjRec(s2)->mat, "");
  EXPECT_STREQ(ObjRec(s3)->mat, "Aluminium");
  EXPECT_TRUE(gSeen.entAtDel.empty());
}

TEST_F(PartMaterial, TheHistoryThePartsAttributeAndTheActiveMaterialFollow) {
  const int ftr = Named("Extrude1");
  AddTo(part, &JsCdPart::idxHist, ftr);
  const int inh = NamedOf(kCdClsMtatInh, "inherited");
  JsObjHandle owner{ftr, nullptr, 0}, obj{inh, nullptr, 0};
  ASSERT_EQ(OmDocObjInherit(doc, bin, &owner, &obj), 0);
  const int mtat = Named("Gear@MTAT");
  Rec(part)->idxMtat = mtat;
  const double density = 1.2;
  ASSERT_EQ(CdPartMaterial(kCdPartMatAssign, part, "Acrylic", &density), 0);
  EXPECT_EQ(gSeen.assigned, (std::vector<std::pair<int, std::string>>{{inh, "Acrylic"}, {mtat, "Acrylic"}}));
  EXPECT_EQ(gSeen.densities, (std::vector<double>{1.2, 1.2}));
  EXPECT_STREQ(OmNameGet(&JgActMtat.name), "Acrylic");
  EXPECT_EQ(JgActMtat.density, 1.2);
}

TEST_F(PartMaterial, WithoutAMaterialAttributeTheActiveMaterialStays) {
  JgActMtat.density = 4.0;
  const double density = 1.2;
  ASSERT_EQ(CdPartMaterial(kCdPartMatAssign, part, nullptr, &density), 0);
  EXPECT_EQ(JgActMtat.density, 4.0);
  EXPECT_EQ(ObjRec(s1)->density, 1.2);
  EXPECT_STREQ(ObjRec(s1)->mat, "Steel");  // no name given: kept
}

TEST_F(PartMaterial, AFailingServiceOrAPartWithoutBrepIsRefused) {
  JgCdPartAccCalls.entAtOwnMaterial = nullptr;
  const double density = 1.0;
  JkErrTestClear();
  EXPECT_EQ(CdPartMaterial(kCdPartMatAssign, part, "Oak", &density), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_STREQ(ObjRec(s1)->mat, "Steel");
  const int bare = NamedPart("Bare");
  EXPECT_EQ(CdPartMaterial(kCdPartMatQuery, bare, nullptr, nullptr), 1);
  EXPECT_EQ(CdPartMaterial(kCdPartMatQuery, s1, nullptr, nullptr), 1);
}

class PartLite : public PartAcc {
 protected:
  void SetUp() override {
    PartAcc::SetUp();
    part = NamedPart("Gear");
    for (const char* n : {"Sun", "Lamp"}) AddTo(part, &JsCdPart::idxLights, Named(n));
    JgCdPartAccCalls.liteSlotsOff = LiteOff;
    JgCdPartAccCalls.liteLog = LiteLog;
    JgCdPartAccCalls.liteEyeUpdate = LiteEye;
    JgCdPartAccCalls.liteReset = LiteReset;
    JgCdPartAccCalls.liteDefault = LiteDefault;
    savedLights = YeDispPubVars::get(nullptr)->nLights;
  }
  void TearDown() override {
    YeDispPubVars::get(nullptr)->nLights = savedLights;
    PartAcc::TearDown();
  }
  int part = -1;
  int savedLights = 0;
};

TEST_F(PartLite, ThePartsLightsAreCountedBetweenTheDisplayServices) {
  JgLiteAmbIdx = 4;
  JgLiteEyeIdx = 5;
  JsObjHandle h{part, nullptr, 0};
  ASSERT_EQ(CdPartLiteAct(&h), 0);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->nLights, 2);
  EXPECT_EQ(JgLiteAmbIdx, -1);
  EXPECT_EQ(JgLiteEyeIdx, -1);
  EXPECT_EQ(gSeen.lite, (std::vector<std::string>{"off", "eye", "reset", "default"}));
  EXPECT_EQ(Rec(part)->rsv1124, 0);  // setting 179 off: no stamp
}

TEST_F(PartLite, WithSetting179TheComponentsCountAndTheActivationIsStamped) {
  Rec(part)->setting179 = 1;
  AddTo(part, &JsCdPart::idxHist, Named("Comp"));  // the component walk meets the history
  JkTimeTestSet(5000);
  JsObjHandle h{part, nullptr, 0};
  const int st = CdPartLiteAct(&h);
  JkTimeTestSet(0);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->nLights, 3);
  EXPECT_EQ(Rec(part)->rsv1124, 5000);
}

TEST_F(PartLite, WithoutAPartTheTargetsLightsOnlyWhenOutOfDate) {
  EXPECT_EQ(CdPartLiteAct(nullptr), 0);  // no target
  EXPECT_TRUE(gSeen.lite.empty());
  Target(part);
  const struct {
    uint8_t setting179;
    int modified, activated;
    bool runs;
  } cases[] = {{0, 10, 5, false}, {1, 5, 5, false}, {1, 4, 5, false}, {1, 10, 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modified);
    gSeen.lite.clear();
    Rec(part)->setting179 = c.setting179;
    Rec(part)->timeModified = c.modified;
    Rec(part)->rsv1124 = c.activated;
    ASSERT_EQ(CdPartLiteAct(nullptr), 0);
    EXPECT_EQ(gSeen.lite.empty(), !c.runs);
    EXPECT_EQ(doc->activeSlot, kCdTargSlot);  // the target's bin stays current
  }
}

TEST_F(PartLite, AnAnimationTargetActivatesItsOwnLights) {
  const int anim = Named("Spin");
  Target(anim, kCdClsAnim);
  JkErrTestClear();
  EXPECT_EQ(CdPartLiteAct(nullptr), 1);  // the animation's lights are not there
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  static int sAnim;
  sAnim = -1;
  JgCdPartAccCalls.animLiteAct = [](JsObjHandle* a) {
    sAnim = a->idx;
    return 0;
  };
  ASSERT_EQ(CdPartLiteAct(nullptr), 0);
  EXPECT_EQ(sAnim, anim);
  EXPECT_TRUE(gSeen.lite.empty());
}

TEST_F(PartLite, AMissingOrFailingDisplayServiceFails) {
  JsObjHandle h{part, nullptr, 0};
  gSeen.failLiteReset = 1;
  EXPECT_EQ(CdPartLiteAct(&h), 1);
  EXPECT_EQ(gSeen.lite, (std::vector<std::string>{"off", "eye", "reset"}));
  JgCdPartAccCalls.liteLog = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdPartLiteAct(&h), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  EXPECT_EQ(CdPartLiteAct(&other), 1);
}

// The walk brings the part it enters up to the current level: a part at
// level 27 runs only the clean-up step and ends at 28.
TEST_F(PartAcc, TheUpdateRunsOnEveryPartOfTheTree) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  static_cast<JsCdPart*>(h.obj->record)->dataLevel = kCdUpdCleanup - 1;
  ASSERT_EQ(CdPartUpdateAll(p), 0);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(static_cast<JsCdPart*>(h.obj->record)->dataLevel, kCdUpdCleanup);
}

}  // namespace

namespace {

// Each change of a part through its change mark, with every allocation of
// the call failing in turn (undo on, so the mark takes a before-image):
// a failing call leaves the part's record as it was.
class PartAccAlloc : public PartAcc {
 protected:
  template <class Op>
  void Walk(int part, Op op) {
    doc->undoOn = 1;
    ASSERT_EQ(OmXnStart(0), 0);
    bool done = false;
    for (long n = 1; n < 60 && !done; ++n) {
      SCOPED_TRACE(n);
      const std::vector<uint8_t> before(static_cast<uint8_t*>(Head(part)->record),
                                        static_cast<uint8_t*>(Head(part)->record) + kCdPartSize);
      JkMemTestFailAt(n);
      const int st = op();
      JkMemTestFailAt(0);
      if (st == 0) {
        done = true;
      } else {
        EXPECT_EQ(std::memcmp(Head(part)->record, before.data(), kCdPartSize), 0);
      }
    }
    doc->undoOn = 0;
    EXPECT_TRUE(done);
  }
};

TEST_F(PartAccAlloc, TheNameCounterTheRefCountAndTheLayerStayOnAFailure) {
  const int p = NamedPart("Gear");
  Rec(p)->nameCounters0[2] = 5;
  Rec(p)->attrLevel = 1;
  JsObjHandle h{p, nullptr, 0};
  Walk(p, [&] {
    char name[kCdPartObjNameMax];
    return CdPartObjName(&h, 2, nullptr, name);
  });
  EXPECT_EQ(Rec(p)->nameCounters0[2], 6);
  Walk(p, [&] {
    int out = 0;
    return CdPartRefCnt(&h, &out);
  });
  EXPECT_EQ(Rec(p)->attrLevel, 2);
  Walk(p, [&] {
    char name[kCdPartLayerName] = "Hidden";
    uint8_t flag = 4;
    return CdPartActLyr(&h, 1, name, &flag);
  });
  EXPECT_EQ(Rec(p)->activeLayer, 4);
}

TEST_F(PartAccAlloc, TheRegenerationMarkAndTheAnimationGroupStayOnAFailure) {
  const int p = NamedPart("Gear");
  Rec(p)->timeMark2 = 3;
  Rec(p)->timeModified = 1;
  JsObjHandle h{p, nullptr, 0};
  Walk(p, [&] { return CdPartLastRegenInc(&h) == 4 ? 0 : 1; });
  EXPECT_EQ(Rec(p)->timeMark2, 4);
  AddTo(p, &JsCdPart::idxAnims, Named("Spin"));
  const int mesh = Named("Mesh");
  AddTo(p, &JsCdPart::idxAnims, mesh);
  JgCdPartAsmAtCalls.ctxRemove = RemoveOwnAt;
  Walk(p, [&] { return CdPartAnimDel(&h, "Spin"); });
  EXPECT_EQ(MembersOf(p, &JsCdPart::idxAnims), (std::vector<int>{mesh}));
}

}  // namespace

namespace {

// The target's layer, counter and light calls reach the part itself once
// its entries are installed (start-up installs the same three).
class PartTargEntries : public PartLite {
 protected:
  void SetUp() override {
    PartLite::SetUp();
    saved = JgDbTargCalls;
    JgDbTargCalls.actLyr[kDbTargPart] = CdPartActLyr;
    JgDbTargCalls.refCnt[kDbTargPart] = CdPartRefCnt;
    JgDbTargCalls.liteAct[kDbTargPart] = CdPartLiteAct;
    Target(part);
  }
  void TearDown() override {
    JgDbTargCalls = saved;
    PartLite::TearDown();
  }
  JsDbTargCalls saved{};
};

TEST_F(PartTargEntries, TheTargetsLayerCounterAndLightsAreThePartsOwn) {
  JkStrCpy(Rec(part)->activeLayerName, "Layer0002", 32);
  Rec(part)->activeLayer = 2;
  Rec(part)->attrLevel = 6;
  char name[kCdPartLayerName] = "";
  uint8_t flag = 0;
  ASSERT_EQ(CdTargActLyr(0, name, &flag), 0);
  EXPECT_STREQ(name, "Layer0002");
  EXPECT_EQ(flag, 2);
  int count = 0;
  ASSERT_EQ(CdTargRefCnt(&count), 0);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(Rec(part)->attrLevel, 7);
  ASSERT_EQ(CdTargLiteAct(), 0);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->nLights, 2);
  EXPECT_EQ(gSeen.lite, (std::vector<std::string>{"off", "eye", "reset", "default"}));
}

}  // namespace
