#pragma once
// The part of an older data level: the state fixture's part and box brep
// (with the library's configurations and attribute items), test objects
// standing for features, dimensions, alignments, components, views, the PMI
// manager and explicit-brep entries, and doubles in every slot of the
// data-level update not built yet that record the order in which the steps
// reach them (the alignment and configuration steps are the assemblies'
// own).
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "FtrClassScope.h"
#include "PartCreateFixture.h"
#include "PartStateFixture.h"
#include "feature/CdFtr.h"
#include "sketch/CdProfMsg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "pick/PickHooks.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "part/CdPent.h"
#include "part/CdShell.h"
#include "part/CdEdge.h"
#include "part/CdPartAt.h"
#include "part/CdPartUpd.h"
#include "part/CdPartUpdSlots.h"

namespace part_upd_test {

constexpr int kThingDim = 77;    // a dimension
constexpr int kThingGeom = 503;  // a geometry object
constexpr int kThingView = 504;  // a view
constexpr int kThingPmi = 505;   // the PMI manager double

// The record of every test object: the variables the update reads and
// writes, its uid, feature, parent and a group it holds.
struct Thing {
  int32_t type;        // variable 38
  int32_t ftr;         // the feature (methods 63 and 68)
  int32_t parent;      // the parent (method 36)
  int32_t var378;      // variable 378
  int32_t grp;         // a group the object holds (method 31 adds to it)
  int32_t target;      // a component: the part its walk goes on into (-1 none)
  JsUid uid;           // method 15
  uint8_t icon;        // variable 160
  uint8_t notGeom;     // variable 238
  uint8_t isExplicit;  // variable 78
  uint8_t isMarker;    // read by the marker double
  char text40[256];    // variable 40
  char tpl[32];        // read by the template double
};

// What the doubles saw and how they answer.
struct Seen {
  std::vector<std::string> calls;           // slot names in call order (a repeat of the last one not added)
  std::string failAt;                       // the slot that answers 1
  double shellBox[6] = {0, 1, 0, 2, 0, 3};  // the box each part's shell holds
  int undoSeen = -1;                        // the document's undo switch as the first step saw it
  std::vector<JsCdAtItem> custom;           // the custom items of the old attribute record
};
inline Seen gUpd;

inline int Note(const char* name) {
  if (gUpd.calls.empty() || gUpd.calls.back() != name) gUpd.calls.emplace_back(name);
  return gUpd.failAt == name ? 1 : 0;
}

inline Thing* ThingOf(JsObjHandle* h) { return static_cast<Thing*>(h->obj->record); }

// Method 27 of the test objects.
inline int ThingVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  Thing* t = ThingOf(h);
  void* out = reinterpret_cast<void*>(msg->arg2);
  switch (*code) {
    case -kCdFtrVarType: std::memcpy(out, &t->type, 4); break;
    case -kCdFtrVarText40: std::memcpy(out, t->text40, sizeof t->text40); break;
    case kCdFtrVarText40: std::memcpy(t->text40, out, sizeof t->text40); break;
    case kCdFtrVarIcon: t->icon = *static_cast<uint8_t*>(out); break;
    case kCdFtrVarNotGeom: t->notGeom = *static_cast<uint8_t*>(out); break;
    case -78: *static_cast<uint8_t*>(out) = t->isExplicit; break;
    case -kCdExplRefVarObj: std::memcpy(out, &t->var378, 4); break;
    default: *code = 0;
  }
  return 0;
}
inline int ThingUid(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<JsUid*>(msg->arg2)) *out = ThingOf(h)->uid;
  return 0;
}
inline int ThingSetFtr(JsObjHandle* h, JsObjMsg* msg) {
  ThingOf(h)->ftr = *reinterpret_cast<int*>(msg->arg1);
  return 0;
}
inline int ThingSetPar(JsObjHandle* h, JsObjMsg* msg) {
  ThingOf(h)->parent = reinterpret_cast<JsObjHandle*>(msg->arg1)->idx;
  return 0;
}
inline int ThingAddTo(JsObjHandle* h, JsObjMsg* msg) {
  JsObjHandle m = *reinterpret_cast<JsObjHandle*>(msg->arg1);
  return OmDocGrpAddTo(JgOm, JgOm->activeBin, h, &m, &ThingOf(h)->grp);
}
// Method 86 of a component: the walk goes on into its part.
inline int ThingVisit(JsObjHandle* h, JsObjMsg* msg) {
  const int target = ThingOf(h)->target;
  return target >= 1 ? OmDocObjMsgIdx(JgOm, JgOm->activeBin, target, msg) : 0;
}

// The slot doubles: each notes its name.
#define PART_UPD_TRAV(fn, name) \
  inline int fn(JsObjHandle*, JsObjMsg*) { return Note(name); }
PART_UPD_TRAV(ProfAng, "profVerAng2")
PART_UPD_TRAV(ExplComp, "explicitCompUpd")
#undef PART_UPD_TRAV
// The dimension conversions, the sketch's slots.
inline int DimStr(JsObjHandle*) {
  if (gUpd.undoSeen < 0) gUpd.undoSeen = JgOm->undoOn;
  return Note("dimStrConvert");
}
inline int DimAng(JsObjHandle*) { return Note("dimVerAng"); }
inline int CfgData(JsObjHandle*, JsObjHandle*) { return Note("cfgDataConvert"); }
inline int CompToAssy2(JsObjHandle*) { return Note("compToAssy2"); }
inline int OldAt(JsObjHandle*, JsCdPartOldAt* out) {
  std::strcpy(out->text[0], "Widget");
  std::strcpy(out->text[1], "   ");
  std::strcpy(out->text[9], "Steel");
  out->customCount = static_cast<int32_t>(gUpd.custom.size());
  out->custom = gUpd.custom.data();
  return Note("partGetOldAt");
}
inline void DtmUpd(JsObjHandle*) { Note("dtmPartUpdate"); }
// Every slot the update calls as its double: the dimension conversions are
// put into the sketch's table, the update's own table is returned.
inline JsCdPartUpdCalls AllDoubles() {
  JgCdProfCalls.dimStrConvert = DimStr;
  JgCdProfCalls.dimVerAng = DimAng;
  JsCdPartUpdCalls c{};
  c.dtmPartUpdate = DtmUpd;
  c.profVerAng2 = ProfAng;
  c.cfgDataConvert = CfgData;
  c.compToAssy2 = CompToAssy2;
  c.explicitCompUpd = ExplComp;
  c.partGetOldAt = OldAt;
  return c;
}

}  // namespace part_upd_test

class PartUpdTest : public PartStateTest {
 protected:
  // The feature classes for the case, registered after the base start
  // (which empties the class registry).
  std::optional<FtrClassScope> ftrClasses;
  void SetUp() override {
    PartStateTest::SetUp();
    ftrClasses.emplace();
    using namespace part_upd_test;
    using namespace part_test;
    CdPartAtClassSetup();
    savedPmi = JgCdPMICalls;
    PmiClassesSetup();
    OmMethodSet(kCdClsPMIMgr, kOmMethodAddTo, PmiMgrAddTo);
    gUpd = Seen{};
    for (int c : {kCdClsAlign, kCdClsComp, kThingDim, kThingGeom, kThingView, kThingPmi, kCdClsExplRef, kCdClsSketch,
                  kCdClsDatum}) {
      OmMethodSet(c, kOmMethodVar, ThingVar);
      OmMethodSet(c, kOmMethodUid, ThingUid);
      OmMethodSet(c, kOmMethodSetFeature, ThingSetFtr);
      OmMethodSet(c, kOmMethodSetParent, ThingSetPar);
      OmMethodSet(c, kOmMethodAddTo, ThingAddTo);
    }
    OmMethodSet(kCdClsComp, kOmMethodVisit, ThingVisit);
    CdAtItemClassSetup();
    JgCdPartUpdCalls = AllDoubles();
  }
  void TearDown() override {
    JgCdPartUpdCalls = JsCdPartUpdCalls{};
    JgCdProfCalls.dimStrConvert = nullptr;
    JgCdProfCalls.dimVerAng = nullptr;
    JgCdPMICalls = savedPmi;
    PartStateTest::TearDown();
  }
  JsCdPMICalls savedPmi{};  // the manager services before the case

  // A test object of class cls.
  int AddThing(int cls, part_upd_test::Thing t = Blank()) {
    JsOmAddHead h = TestAddHead(&t, sizeof t, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  static part_upd_test::Thing Blank() {
    part_upd_test::Thing t{};
    t.ftr = t.parent = t.var378 = t.grp = t.target = -1;
    return t;
  }
  part_upd_test::Thing* ThingAt(int idx) { return static_cast<part_upd_test::Thing*>(Head(idx)->record); }
  // A feature (class 48) of that name, template, type and kind.
  int AddFtr(const char* name, const char* tpl, int type = 0, uint8_t kind = kCdFtrKindPlain) {
    const JsCdFtrDef d{name, tpl, type, kind, 0, 0, 0, kCdFtrRoleNone};
    int idx = -1;
    EXPECT_EQ(CdFtrCreate(&d, &idx), 0);
    return idx;
  }
  JsCdFtr* FtrAt(int idx) { return static_cast<JsCdFtr*>(Head(idx)->record); }
  // An edge object whose shading data is missing.
  int AddEdge() {
    JsCdEdge e{};
    e.disp = -1;
    e.shade[0] = e.shade[1] = -1;
    JsOmAddHead h = TestAddHead(&e, sizeof e, OmClassWord(kCdClsEdge, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }

  // The older part every step has something to do in: a feature in the
  // history, a dimension in the annotations, a geometry object, the box
  // brep (one shell, an edge object), an attribute list, one default
  // configuration, one component that is not explicit, two views and no
  // PMI manager or part attribute.
  struct Old {
    int part = -1;            // the part
    int ftr = -1;             // the history's feature
    int dim = -1;             // the dimension in idx_anno
    int geom = -1;            // the geometry object
    int edge = -1;            // the brep's edge object
    int cfg = -1;             // the configuration
    int shell = -1;           // the brep's shell (its box the case's shellBox)
    int comp = -1;            // the component
    int views[2] = {-1, -1};  // the views
  };
  // An explicit-data backup entity (kind 2) whose geometry, an index list,
  // names the group of its contents at entry 4 (contents -1: none).
  int Backup(int contents) {
    int list = -1;
    EXPECT_EQ(OmIdxListCreate(0, 4, &list), 0);
    JsObjHandle l{list, nullptr, 0};
    if (contents >= 1) {
      EXPECT_EQ(OmIdxListSet(&l, contents, 4, 2), 0);
    }
    JsObjHandle pent{-1, nullptr, 0};
    EXPECT_EQ(CdPentCreate("backup", -1, list, 0, 0, &pent), 0);
    static_cast<JsCdPentRec*>(Head(pent.idx)->record)->backupKind = kCdPentBackupExplicit;
    return pent.idx;
  }
  // The shell's box (valid).
  void SetShellBox(int shell, const double box[6]) {
    auto* s = static_cast<JsCdShell*>(Head(shell)->record);
    std::memcpy(s->box, box, sizeof s->box);
    s->calcFlags |= kCdShellCalcBox;
  }
  Old MakeOld(int level, int version = 1100) {
    using namespace part_upd_test;
    Old o;
    o.part = MakePart();
    const BoxBrep box = MakeBoxBrep(o.part);
    JsCdPart* r = Rec(o.part);
    r->idxBrep = box.brep;
    o.shell = box.shell;
    SetShellBox(o.shell, gUpd.shellBox);
    r->dataLevel = static_cast<uint8_t>(level);
    r->version = version;
    r->nChanges = 7;
    r->asmMode = 0;
    o.ftr = AddFtr("Blank1", "CdBlankFtr", 2);
    AddTo(o.part, &JsCdPart::idxHist, o.ftr);
    o.dim = AddThing(kThingDim);
    AddTo(o.part, &JsCdPart::idxAnno, o.dim);
    o.geom = AddThing(kThingGeom);
    AddTo(o.part, &JsCdPart::idxGeom, o.geom);
    o.edge = AddEdge();
    JsObjHandle b{box.brep, nullptr, 0};
    JsObjHandle e{o.edge, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&b), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &b, &e, &static_cast<JsCdBrep*>(b.obj->record)->edgeGrp), 0);
    AddTo(o.part, &JsCdPart::idx1880, Plain(kCdClsFace));
    o.cfg = AddCfg(o.part, true);
    o.comp = AddThing(kCdClsComp);
    AddTo(o.part, &JsCdPart::idxAssy, o.comp);
    for (int& v : o.views) {
      v = AddThing(kThingView);
      AddTo(o.part, &JsCdPart::idxViews, v);
    }
    return o;
  }
  int Update(int part) {
    JsObjHandle h{part, nullptr, 0};
    return CdPartUpdate(&h);
  }
};
