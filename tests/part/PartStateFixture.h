#pragma once
// A part with configurations and states: the part and brep classes
// registered, configuration objects (class 174) answering their default flag,
// doubles in the slots of the configuration, calculated-attribute and
// assembly services, and a brep whose shape, shell, faces, edges and vertices
// are objects standing for the table of MakeBox. MakeFull builds the part
// the state tests share: the default state (id 0, holding the box's brep,
// bound to the default configuration), state 1 (a new empty brep, bound to
// the second configuration) and the configuration group.
#include <cstring>
#include <map>
#include <vector>

#include "GroupMembers.h"
#include "PartFixture.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "om/OmStore.h"
#include "om/OmMethods.h"
#include "part/CdBrep.h"
#include "part/CdShell.h"
#include "part/CdCalcAttr.h"
#include "part/CdPartState.h"
#include "part/CdPartSvcSlots.h"
#include "part/CdPartTrav.h"
#include "table/TtBuild.h"

namespace part_state_test {

constexpr int kCfgClass = 174;

// The record of a configuration double: its default flag and the state
// bound to it.
struct Cfg {
  uint8_t isDefault;  // variable 271
  uint8_t pad[3];     // zero
  int32_t state;      // the bound state, -1 none
};

// The record of a shell double: the group of its faces.
using Shell = JsCdShell;  // the shell record (its face group first)

// What the doubles saw.
struct Seen {
  std::vector<std::pair<int, int>> migrated;  // (part, state) of each migration
  int failBind = 0;                           // non-zero: the binding fails
  int failMigrate = 0;                        // non-zero: the migration fails
};
inline Seen gSeen;

inline Cfg* CfgRec(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 && h.obj->classId == kCfgClass ? static_cast<Cfg*>(h.obj->record) : nullptr;
}

// Method 27 of the configuration: variable 271 is the default flag.
inline int CfgVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* r = static_cast<Cfg*>(h->obj->record);
  if (*code == -kCdCfgVarDefault) {
    *reinterpret_cast<uint8_t*>(msg->arg2) = r->isDefault;
  } else if (*code == kCdCfgVarDefault) {
    r->isDefault = *reinterpret_cast<const uint8_t*>(msg->arg2);
  } else {
    *code = 0;
  }
  return 0;
}

inline int CfgStateInq(int cfg, int* state) {
  const Cfg* c = CfgRec(cfg);
  if (!c) return 1;
  *state = c->state;
  return 0;
}
inline int CfgStateSet(int cfg, int state) {
  Cfg* c = CfgRec(cfg);
  if (!c || gSeen.failBind) return 1;
  c->state = state;
  return 0;
}
// The state id of the configuration's state (-1 for no configuration).
inline int CfgStateIdInq(JsObjHandle* cfg) {
  const Cfg* c = CfgRec(cfg->idx);
  if (!c) return -1;
  JsObjHandle s{c->state, nullptr, 0};
  if (c->state < 1 || OmUpdHandle(&s) != 0) return -1;
  return static_cast<const JsCdPart*>(s.obj->record)->stateId;
}
inline int Migrate(int part, int state) {
  if (gSeen.failMigrate) return 1;
  gSeen.migrated.emplace_back(part, state);
  return 0;
}
// Calculated-attribute objects: the library's own class.
constexpr int kCalcClass = kCdClsCalcAttr;
// The brep's object may change its parent (method 36).
inline int SetParentPlain(JsObjHandle*, JsObjMsg*) { return 0; }

}  // namespace part_state_test

class PartStateTest : public PartTest {
 protected:
  void SetUp() override {
    PartTest::SetUp();
    // The body's other classes answer nothing here: the handlers that
    // earlier suites of the process registered for them go back in
    // TearDown.
    for (int cls : {kCdClsShape, kCdClsFace, kCdClsLoop, kCdClsCoedge, kCdClsEdge, kCdClsVertex}) {
      for (int method = 1; method < kOmMethodMax; ++method) {
        JfOmMethodFn fn = nullptr;
        ASSERT_EQ(OmMethodUpdate(cls, method, nullptr, &fn), 0);
        if (fn) bared_.push_back({cls, method, fn});
      }
    }
    CdBrepClassSetup();
    using namespace part_state_test;
    gSeen = Seen{};
    OmMethodSet(kCfgClass, kOmMethodVar, CfgVar);
    CdCalcAttrClassSetup();
    CdShellClassSetup();
    JgCdPartSvcCalls = JsCdPartSvcCalls{};
    JgCdPartSvcCalls.cfgPartStateInq = CfgStateInq;
    JgCdPartSvcCalls.cfgPartStateSet = CfgStateSet;
    JgCdPartSvcCalls.assemOwnAtMigrate = Migrate;
    savedCfg = JgDbCfgCalls;
    JgDbCfgCalls.cfgPartStateIdInq = CfgStateIdInq;
  }
  void TearDown() override {
    JgCdPartSvcCalls = JsCdPartSvcCalls{};
    JgDbCfgCalls = savedCfg;
    for (auto it = bared_.rbegin(); it != bared_.rend(); ++it) OmMethodSet(it->cls, it->method, it->fn);
    bared_.clear();
    PartTest::TearDown();
  }
  struct Bared {
    int cls;
    int method;
    JfOmMethodFn fn;
  };
  std::vector<Bared> bared_;  // handlers removed in SetUp, in order

  // A part without states: every index field -1 (none), no active or
  // default state, ids not started, an empty box, components in the
  // history (compGrpMode 0).
  int MakePart() {
    std::vector<uint8_t> b(kCdPartSize, 0);
    auto* r = reinterpret_cast<JsCdPart*>(b.data());
    for (int32_t* f : {&r->idxActiveState,  &r->idxRefs,      &r->idxGeom,         &r->idxNetLink,     &r->idxAnno,
                       &r->idxHist,         &r->idxHistDims,  &r->idxHistObjs,     &r->idxBrep,        &r->idxLayers,
                       &r->idxLights,       &r->idxReplay,    &r->idxViews,        &r->idxAttrib,      &r->idxAssy,
                       &r->idxHoles,        &r->idxHistFtrs,  &r->idxCfgs,         &r->idxAuxFtrs,     &r->idxEqns,
                       &r->idxAsmFtrs,      &r->idxStates,    &r->idxDefaultState, &r->idxCfg,         &r->idxPmiMgr,
                       &r->idxExplicitBrep, &r->idxAssy2,     &r->idx2336,         &r->idxVisu,        &r->idxAssyOwnAt,
                       &r->idxCalcAttr,     &r->idxKernelPmi, &r->idxExplicit,     &r->idxCfgKeyItems, &r->idxExtra})
      *f = -1;
    for (int k = 0; k < 3; ++k) {
      r->box[2 * k] = 1e20;
      r->box[2 * k + 1] = -1e20;
    }
    return AddRaw(b, kCdPartRevision);
  }
  // A plain object of class cls holding the words.
  int Plain(int cls, std::vector<int32_t> words = {0, 0, 0, 0}) {
    JsOmAddHead head =
        TestAddHead(words.data(), words.size() * sizeof(int32_t), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // Appends member to the group held in the part's (or state's) field.
  void AddTo(int owner, int32_t JsCdPart::*field, int member) {
    JsObjHandle o{owner, nullptr, 0}, m{member, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&o), 0);
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &o, &m, &(static_cast<JsCdPart*>(o.obj->record)->*field)), 0);
  }
  // A configuration in the part's configuration group.
  int AddCfg(int part, bool isDefault) {
    part_state_test::Cfg c{static_cast<uint8_t>(isDefault ? 1 : 0), {0, 0, 0}, -1};
    JsOmAddHead head = TestAddHead(&c, sizeof(c), OmClassWord(part_state_test::kCfgClass, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    AddTo(part, &JsCdPart::idxCfgs, idx);
    return idx;
  }

  // The brep of a MakeBox table: one shape, one shell whose faces are face
  // objects, and the table's edges and vertices, as objects in the brep's
  // groups.
  struct BoxBrep {
    int brep = -1;              // the brep container
    int shell = -1;             // the shell object
    std::vector<int> faces;     // its faces
    std::vector<int> edges;     // the edges
    std::vector<int> vertices;  // the vertices
  };
  BoxBrep MakeBoxBrep(int parent) {
    BoxBrep out;
    tttest::Table t;
    int shapeIdx = -1;
    const int shellIdx = tttest::MakeBox(t.get(), 0.0, 1.0, &shapeIdx);
    const auto* shellRec = static_cast<const JsShell*>(t->tbl_shell->data) + shellIdx;
    const int nFaces = shellRec->list_face->count;
    const int nEdges = t->tbl_edge->count;
    const int nVerts = t->tbl_vrtx->count;
    EXPECT_EQ(CdBrepCreate2(parent, &out.brep), 0);
    auto group = [&](int32_t JsCdBrep::*field, int member) {
      JsObjHandle b{out.brep, nullptr, 0}, m{member, nullptr, 0};
      ASSERT_EQ(OmUpdHandle(&b), 0);
      ASSERT_EQ(OmDocGrpAddTo(doc, bin, &b, &m, &(static_cast<JsCdBrep*>(b.obj->record)->*field)), 0);
    };
    group(&JsCdBrep::shapeGrp, Plain(kCdClsShape));
    EXPECT_EQ(CdShellCreate(out.brep, &out.shell), 0);
    group(&JsCdBrep::shellGrp, out.shell);
    for (int k = 0; k < nFaces; ++k) {
      const int f = Plain(kCdClsFace);
      out.faces.push_back(f);
      JsObjHandle s{out.shell, nullptr, 0}, m{f, nullptr, 0};
      EXPECT_EQ(OmUpdHandle(&s), 0);
      EXPECT_EQ(OmDocGrpAddTo(doc, bin, &s, &m, &static_cast<part_state_test::Shell*>(s.obj->record)->faceGrp), 0);
    }
    for (int k = 0; k < nEdges; ++k) {
      out.edges.push_back(Plain(kCdClsEdge));
      group(&JsCdBrep::edgeGrp, out.edges.back());
    }
    for (int k = 0; k < nVerts; ++k) {
      out.vertices.push_back(Plain(kCdClsVertex));
      group(&JsCdBrep::vertexGrp, out.vertices.back());
    }
    return out;
  }

  // The shared part: the box's brep, the default configuration and a
  // second one, the default state (id 0) and state 1 bound to the second.
  struct Full {
    int part = -1;        // the part
    BoxBrep box;          // the box's brep, held by the default state
    int cfgDefault = -1;  // the default configuration
    int cfg1 = -1;        // the configuration of state 1
    int state0 = -1;      // the default state
    int state1 = -1;      // state 1
  };
  Full MakeFull() {
    Full f;
    f.part = MakePart();
    f.box = MakeBoxBrep(f.part);
    Rec(f.part)->idxBrep = f.box.brep;
    f.cfgDefault = AddCfg(f.part, true);
    f.cfg1 = AddCfg(f.part, false);
    JsObjHandle p{f.part, nullptr, 0};
    JsObjHandle s1{-1, nullptr, 0};
    EXPECT_EQ(CdPartMakePartState(&p, &s1), 0);
    f.state0 = Rec(f.part)->idxDefaultState;
    f.state1 = s1.idx;
    EXPECT_EQ(part_state_test::CfgStateSet(f.cfg1, f.state1), 0);
    Rec(f.state1)->idxCfg = f.cfg1;
    return f;
  }
  // Members of the group whose first member is group, in ring order.
  std::vector<int> Members(int group) { return GroupMembers(doc, bin, group); }
  int Mods(int idx) { return Head(idx) ? Head(idx)->modCount : -1; }
  // The live objects of class cls in the bin.
  static int CountClass(int cls) {
    struct Count {
      int cls;
      int n;
    } c{cls, 0};
    OmBinTrav(
        [](JsObjHandle* h, JsObjMsg* m) {
          auto* k = reinterpret_cast<Count*>(m->arg1);
          if (h->obj && h->obj->classId == k->cls) ++k->n;
          return 0;
        },
        &c, 0, 0, 0);
    return c.n;
  }
  bool Alive(int idx) { return Head(idx) != nullptr; }

  JsDbCfgCalls savedCfg{};
};
