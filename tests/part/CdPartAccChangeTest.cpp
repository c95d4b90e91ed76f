// The part's changes through its accessors: the active layer, the material,
// the lights, the update of a component tree, what a failed change leaves
// and the target entries that reach the part.

#include <cstdio>
#include <cstring>

#include "PartAccFixture.h"
#include "access/AccessHooks.h"
#include "disp/DispPubVars.h"
#include "display/CdLite.h"
#include "gl/GlRec.h"
#include "assembly/CdAnim.h"

using namespace part_name_test;
using namespace part_acc_test;

namespace {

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
    CdMtatClassSetup();
    CdEntAtClassSetup();
    part = NamedPart("Gear");
    s1 = Named("Shell1");
    s2 = Named("Shell2");
    s3 = Named("Shell3");
    ShellBrep(part, {s1, s2, s3});
    const double oak = 0.7;
    EXPECT_EQ(CdObjEntAtMtatSet(s2, "Oak", &oak), 0);  // s2 keeps a material of its own
    JkStrCpy(ObjRec(s1)->mat, "Steel", 32);
    ObjRec(s1)->density = 7.8;
    savedMat = JgActMtat;
  }
  void TearDown() override {
    JgActMtat = savedMat;
    PartAcc::TearDown();
  }
  // A material attribute of that name holding the material.
  int Mtat(const char* name, const char* material, double density) {
    JsMtAt m{};
    EXPECT_EQ(OmNameSet(&m.name, material), 0);
    m.density = density;
    int idx = -1;
    EXPECT_EQ(CdMtatCreate(name, &m, &idx), 0);
    return idx;
  }
  const JsCdMtat* MtatRec(int idx) { return static_cast<const JsCdMtat*>(Head(idx)->record); }
  // The own-material flag of the object's entity attribute (-1: none).
  static int OwnFlag(int object) {
    JsObjHandle h{object, nullptr, 0};
    JsObjHandle a{CdObjEntAtInq(&h), nullptr, 0};
    JsCdEntAt r{};
    return a.idx >= 1 && CdEntAtGet(&a, &r) == 0 ? r.ownMaterial : -1;
  }
  // The material attribute of the object's entity attribute (-1: none).
  static int MtatOf(int object) {
    JsObjHandle h{object, nullptr, 0};
    JsObjHandle a{CdObjEntAtInq(&h), nullptr, 0};
    JsCdEntAt r{};
    return a.idx >= 1 && CdEntAtGet(&a, &r) == 0 ? r.mtat : -1;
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
  Rec(part)->idxMtat = Mtat("Gear@MTAT", "Brass", 8.5);
  ASSERT_EQ(CdPartMaterial(kCdPartMatQuery, part, name, nullptr), 0);
  EXPECT_STREQ(name, "Brass");
  ASSERT_EQ(CdPartMaterial(kCdPartMatQuery, part, nullptr, &density), 0);
  EXPECT_EQ(density, 8.5);
}

TEST_F(PartMaterial, ModeTwoClearsEveryShellsOwnMaterialAndAssignsAll) {
  const int own = MtatOf(s2);
  ASSERT_GE(own, 1);
  const int mtat = Mtat("Gear@MTAT", "Brass", 8.5);
  Rec(part)->idxMtat = mtat;
  const double density = 2.7;
  ASSERT_EQ(CdPartMaterial(kCdPartMatAssignAll, part, "Aluminium", &density), 0);
  for (int s : {s1, s2, s3}) {
    EXPECT_STREQ(ObjRec(s)->mat, "Aluminium") << s;
    EXPECT_EQ(ObjRec(s)->density, 2.7) << s;
  }
  // The shell's own material attribute is gone, the part's stays and follows.
  EXPECT_EQ(OwnFlag(s2), 0);
  EXPECT_EQ(MtatOf(s2), -1);
  EXPECT_EQ(Head(own), nullptr);
  EXPECT_STREQ(MtatRec(mtat)->material, "Aluminium");
  EXPECT_EQ(MtatRec(mtat)->density, 2.7);
  EXPECT_EQ(OwnFlag(s1), -1);  // a shell without an entity attribute gets none
}

TEST_F(PartMaterial, ModeOneKeepsAShellWithItsOwnMaterial) {
  const double density = 2.7;
  ASSERT_EQ(CdPartMaterial(kCdPartMatAssign, part, "Aluminium", &density), 0);
  EXPECT_STREQ(ObjRec(s1)->mat, "Aluminium");
  EXPECT_STREQ(ObjRec(s2)->mat, "");
  EXPECT_STREQ(ObjRec(s3)->mat, "Aluminium");
  EXPECT_EQ(OwnFlag(s2), 1);
  EXPECT_STREQ(MtatRec(MtatOf(s2))->material, "Oak");
  EXPECT_EQ(MtatRec(MtatOf(s2))->density, 0.7);
}

TEST_F(PartMaterial, TheHistoryThePartsAttributeAndTheActiveMaterialFollow) {
  const int ftr = Named("Extrude1");
  AddTo(part, &JsCdPart::idxHist, ftr);
  const int inh = Mtat("inherited", "Pine", 0.5);
  JsObjHandle owner{ftr, nullptr, 0}, obj{inh, nullptr, 0};
  ASSERT_EQ(OmDocObjInherit(doc, bin, &owner, &obj), 0);
  const int mtat = Mtat("Gear@MTAT", "Brass", 8.5);
  Rec(part)->idxMtat = mtat;
  const double density = 1.2;
  ASSERT_EQ(CdPartMaterial(kCdPartMatAssign, part, "Acrylic", &density), 0);
  for (int m : {inh, mtat}) {
    EXPECT_STREQ(MtatRec(m)->material, "Acrylic") << m;
    EXPECT_EQ(MtatRec(m)->density, 1.2) << m;
  }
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

TEST_F(PartMaterial, AFailingMaterialOrAPartWithoutBrepIsRefused) {
  // The part's material attribute names an object of another class: the
  // shells are assigned, the part's attribute refuses, the active material
  // stays.
  Rec(part)->idxMtat = s3;
  const double density = 1.0;
  JgActMtat.density = 4.0;
  JkErrTestClear();
  EXPECT_EQ(CdPartMaterial(kCdPartMatAssign, part, "Oak", &density), 1);
  EXPECT_STREQ(ObjRec(s1)->mat, "Oak");
  EXPECT_EQ(JgActMtat.density, 4.0);
  const int bare = NamedPart("Bare");
  EXPECT_EQ(CdPartMaterial(kCdPartMatQuery, bare, nullptr, nullptr), 1);
  EXPECT_EQ(CdPartMaterial(kCdPartMatQuery, s1, nullptr, nullptr), 1);
}

class PartLite : public PartAcc {
 protected:
  void SetUp() override {
    PartAcc::SetUp();
    CdLiteClassSetup();
    part = NamedPart("Gear");
    sun = Light("Sun", 1);
    lamp = Light("Lamp", 5);
    for (int l : {sun, lamp}) AddTo(part, &JsCdPart::idxLights, l);
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    savedLights = pv->nLights;
    std::memcpy(savedTable, pv->lights, sizeof savedTable);
    std::memset(pv->lights, 0, sizeof pv->lights);
  }
  void TearDown() override {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    pv->nLights = savedLights;
    std::memcpy(pv->lights, savedTable, sizeof savedTable);
    PartAcc::TearDown();
  }
  // A light object (switched on) of the given type in the active bin.
  static int Light(const char* name, int type) {
    JsCdLite r{};
    std::snprintf(r.name, sizeof r.name, "%s", name);
    r.type = type;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdLiteAddNew(&r, &h), 0);
    return h.idx;
  }
  int part = -1, sun = -1, lamp = -1;
  int savedLights = 0;
  DiLight savedTable[kDiLightCount]{};
};

// The display library's calls of an activation, in order.
std::vector<std::string> DisplayCalls() {
  std::vector<std::string> out;
  for (int i = 0; i < GlRecCount(); ++i) {
    GlRecEntry e{};
    if (GlRecGet(i, &e) == 0) out.emplace_back(e.call);
  }
  return out;
}

TEST_F(PartLite, ThePartsLightsAreLoggedIntoSlotsSwitchedOffFirst) {
  JgLiteAmbIdx = 4;
  JgLiteEyeIdx = 5;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->lights[5].on = 1;  // a slot of lights no longer in force
  pv->lights[5].type = 2;
  GlRecClear();
  JsObjHandle h{part, nullptr, 0};
  ASSERT_EQ(CdPartLiteAct(&h), 0);
  EXPECT_EQ(pv->lights[0].objIdx, sun);
  EXPECT_EQ(pv->lights[1].objIdx, lamp);
  EXPECT_EQ(pv->lights[0].on, 1);
  EXPECT_EQ(pv->lights[1].on, 1);
  EXPECT_EQ(pv->lights[5].on, 0);
  EXPECT_EQ(pv->lights[5].type, 2) << "only the on byte is cleared";
  EXPECT_EQ(JgLiteAmbIdx, 0);
  EXPECT_EQ(JgLiteEyeIdx, 1);
  EXPECT_EQ(pv->nLights, 2) << "the display's reset keeps the count stored";
  // The eye light, then the reset; entry 0 is on: the defaults are left alone.
  EXPECT_EQ(DisplayCalls(), (std::vector<std::string>{"diUpdEyeLite", "diResetLites"}));
  EXPECT_EQ(Rec(part)->rsv1124, 0);  // setting 179 off: no stamp
}

TEST_F(PartLite, WithSetting179TheComponentsCountAndTheActivationIsStamped) {
  Rec(part)->setting179 = 1;
  AddTo(part, &JsCdPart::idxHist, Light("Comp", 2));  // the component walk meets the history
  JkTimeTestSet(5000);
  JsObjHandle h{part, nullptr, 0};
  const int st = CdPartLiteAct(&h);
  JkTimeTestSet(0);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->lights[2].on, 1) << "the component's light is logged third";
  EXPECT_EQ(Rec(part)->rsv1124, 5000);
}

TEST_F(PartLite, WithoutAPartTheTargetsLightsOnlyWhenOutOfDate) {
  GlRecClear();
  EXPECT_EQ(CdPartLiteAct(nullptr), 0);  // no target
  EXPECT_EQ(GlRecCount(), 0);
  Target(part);
  const struct {
    uint8_t setting179;
    int modified, activated;
    bool runs;
  } cases[] = {{0, 10, 5, false}, {1, 5, 5, false}, {1, 4, 5, false}, {1, 10, 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modified);
    GlRecClear();
    Rec(part)->setting179 = c.setting179;
    Rec(part)->timeModified = c.modified;
    Rec(part)->rsv1124 = c.activated;
    ASSERT_EQ(CdPartLiteAct(nullptr), 0);
    EXPECT_EQ(GlRecCountOf("diResetLites"), c.runs ? 1 : 0);
    EXPECT_EQ(doc->activeSlot, kCdTargSlot);  // the target's bin stays current
  }
}

TEST_F(PartLite, AnAnimationTargetActivatesItsOwnLights) {
  // Something of the animation's class that is no animation: its lights
  // cannot be read.
  Target(Named("Spin"), kCdClsAnim);
  JkErrTestClear();
  EXPECT_EQ(CdPartLiteAct(nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  // An animation resets the display's lights itself.
  CdAnimClassSetup();
  JsObjHandle anim{-1, nullptr, 0};
  ASSERT_EQ(CdAnimCreate("Spin", 0, 0, 0, &anim), 0);
  Target(anim.idx, kCdClsAnim);
  GlRecClear();
  ASSERT_EQ(CdPartLiteAct(nullptr), 0);
  EXPECT_EQ(GlRecCountOf("diUpdEyeLite"), 1);
  GlRecClear();
}

TEST_F(PartLite, AHandleThatIsNoPartFails) {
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
  EXPECT_EQ(YeDispPubVars::get(nullptr)->lights[1].objIdx, lamp);
  EXPECT_EQ(GlRecCountOf("diResetLites"), 1);
}

}  // namespace
