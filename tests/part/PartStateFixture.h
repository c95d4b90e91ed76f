#pragma once
// A part with configurations and states: the part, brep and configuration
// classes registered (the configurations are the library's own, class 174),
// and a brep whose shape, shell, faces, edges and vertices are objects
// standing for the table of MakeBox. MakeFull builds the part
// the state tests share: the default state (id 0, holding the box's brep,
// bound to the default configuration), state 1 (a new empty brep, bound to
// the second configuration) and the configuration group.
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "GroupMembers.h"
#include "PartFixture.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "access/CdAsmCtxNode.h"
#include "assembly/CdCfg.h"
#include "assembly/CdComp.h"
#include "om/OmBin.h"
#include "om/OmName.h"
#include "assembly/CdCfgClass.h"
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

// The record of a shell double: the group of its faces.
using Shell = JsCdShell;  // the shell record (its face group first)

// The record of a configuration (class 174), null for another object.
inline JsCdCfgRec* CfgRec(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 && h.obj->classId == kCdClsCfg ? static_cast<JsCdCfgRec*>(h.obj->record) : nullptr;
}
// Binds the state to the configuration.
inline int CfgStateSet(int cfg, int state) {
  JsObjHandle h{cfg, nullptr, 0};
  return CdCfgPartStateSet(&h, state);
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
    CdCfgClassSetup();
    CdCalcAttrClassSetup();
    CdShellClassSetup();
    JgCdPartSvcCalls = JsCdPartSvcCalls{};
  }
  void TearDown() override {
    JgCdPartSvcCalls = JsCdPartSvcCalls{};
    JK::AssyCtx::BinAttachedAssemOwnAtData::BinClosing(bin);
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
  // A configuration in the part's configuration group (CdCfgCreate), the
  // default one when isDefault.
  int AddCfg(int part, bool isDefault) {
    char name[32];
    std::snprintf(name, sizeof(name), "Cfg%d", ++cfgMade);
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdCfgCreate(name, "", part, -1, -1, &h), 0);
    if (JsCdCfgRec* r = part_state_test::CfgRec(h.idx)) r->isDefault = isDefault ? 1 : 0;
    return h.idx;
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
  // A component (class 88) whose root is part: its root name (added for
  // the part when the bin has none) looked up in the bin of file (the
  // active bin for ""). Its uid is {index, 77, 3}.
  int LinkedComp(int part, const char* file) {
    char root[32];
    std::snprintf(root, sizeof(root), "ROOT%d", part);
    JsObjHandle found{-1, nullptr, 0};
    if (OmBinRootGet(bin, root, &found) != 0 || found.idx < 1) {
      EXPECT_EQ(OmRootAdd(root, part), 0);
    }
    JsCdComp r{};
    r.owner = -1;
    r.mat = -1;
    r.rootCls = kCdClsPart;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdClsComp, kCdCompRevision));
    int c = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &c), 0);
    auto* rec = static_cast<JsCdComp*>(Head(c)->record);
    EXPECT_EQ(OmNameCreate(doc, bin, &rec->file, file), 0);
    EXPECT_EQ(OmNameCreate(doc, bin, &rec->root, root), 0);
    rec->uid = Head(c)->uid = JsUid{c, 77, 3};
    return c;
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

  int cfgMade = 0;  // configurations made, for their names
};
