// What a brep runs over all its shapes, shells, faces, vertices and edges.
#include <vector>

#include "BrepDoubles.h"
#include "DbLogged.h"
#include "entity/CdVertex.h"
#include "part/CdEdge.h"
#include "OmTestAdd.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "display/CdObjDisp.h"
#include "om/OmGlobals.h"
#include "part/CdFace.h"
#include "part/CdFaceOps.h"

namespace {

using BrepShapes = BrepWorldTest;

JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }

TEST_F(BrepShapes, EveryShapeOfTheShapeGroupAndTheFirstFailureStops) {
  Build();
  const int other = Obj(54);  // not a shape: passed over
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->shapeGrp, other), 0);
  JsObjHandle h = H(b);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  using Op = int (*)(JsObjHandle*);
  const Op upd = CdBrepShapesShellUpd;
  const Op encl = [](JsObjHandle* x) {
    JsObjMsg r;
    JsObjMsgInit(&r, kOmMethodTrav);
    return CdBrepEnclosing(x, &r);
  };
  struct Case {
    Op op;
    int failAt;
    int status;
    std::vector<int> calls;
  };
  const std::vector<Case> cases = {
      {upd, 0, 0, {shape_[0], shape_[1], shape_[2]}},
      {upd, shape_[1], 1, {shape_[0], shape_[1]}},
      {encl, 0, 0, {shape_[0], shape_[1], shape_[2]}},
      {encl, shape_[0], 1, {shape_[0]}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    world.calls.clear();
    world.failAt = cases[k].failAt;
    EXPECT_EQ(cases[k].op(&h), cases[k].status) << k;
    EXPECT_EQ(world.calls, cases[k].calls) << k;
  }
  EXPECT_EQ(CdBrepEnclosing(&h, nullptr), 1);
}

// A face record of shell whose transparency byte is transparency.
int Face(int shell, uint8_t transparency) {
  JsCdFace r{};
  r.idx_shell = shell;
  reinterpret_cast<uint8_t*>(&r.surf_at)[35] = transparency;
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdClsFace, kCdFaceRevision));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
  return idx;
}

TEST_F(BrepShapes, ShellsAreTransformedWithTheirFaces) {
  Build();
  // A transparent face marks its shell transparent (the shell's transform
  // again); an opaque one leaves it.
  const int f1 = Face(s_[0], 7), f2 = Face(s_[4], 0);
  world.faces = {{s_[0], {f1}}, {s_[4], {f2}}};
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepTransShells(&h), 0);
  EXPECT_EQ(world.calls, (std::vector<int>{s_[0], s_[0], s_[1], s_[2], s_[3], s_[4]}));
  // A face that is not a whole face record stops the walk.
  const int bad = Obj(43);
  world.faces = {{s_[0], {bad, f1}}};
  world.calls.clear();
  EXPECT_EQ(CdBrepTransShells(&h), 1);
  EXPECT_EQ(world.calls, (std::vector<int>{s_[0]}));
  // An escape stops before the first shell.
  world.calls.clear();
  JgEscapeFlag = 1;
  EXPECT_EQ(CdBrepTransShells(&h), 1);
  JgEscapeFlag = 0;
  EXPECT_TRUE(world.calls.empty());
}

TEST_F(BrepShapes, FacesNamingAnInactiveFeatureLoseIt) {
  Build();
  const int gone = Obj(48), kept = Obj(48);
  JsObjHandle g{gone, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&g), 0);
  g.obj->flags |= 0x10;  // inactive
  const int f1 = Face(s_[0], 0), f2 = Face(s_[0], 0), f3 = Face(s_[4], 0);
  auto ftr = [](int f) {
    JsObjHandle h{f, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return static_cast<JsCdFace*>(h.obj->record);
  };
  ftr(f1)->idx_ftr = gone;
  ftr(f2)->idx_ftr = kept;
  ftr(f3)->idx_ftr = gone;
  world.faces = {{s_[0], {f1, f2}}, {s_[4], {f3}}};
  JgOmSkipAutoBackup = 0;
  EXPECT_EQ(CdBrepFixFtrIdx(b), 0);
  EXPECT_EQ(ftr(f1)->idx_ftr, -1);
  EXPECT_EQ(ftr(f2)->idx_ftr, kept);
  EXPECT_EQ(ftr(f3)->idx_ftr, -1);
  EXPECT_EQ(JgOmSkipAutoBackup, 0);
}

TEST_F(BrepShapes, TolerancesOfVerticesThenEdges) {
  CdVertexClassSetup();
  const int e = Brep();
  int v1 = -1, v2 = -1;
  ASSERT_EQ(CdVertexEdgeObjAdd(&v1), 0);
  ASSERT_EQ(CdVertexEdgeObjAdd(&v2), 0);
  for (int v : {v1, v2}) {
    static_cast<JsCdVertex*>(Head(v)->record)->tol = 0.5;
    Put(e, v);
  }
  // Edge objects with a known tolerance or continuity, and one already reset.
  auto edge = [&](double tol, int8_t cont) {
    JsCdEdge r{};
    r.tol = tol;
    r.cont = cont;
    r.brep = r.vertex[0] = r.vertex[1] = r.geom = r.disp = r.pedgeList = -1;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdEdgeClass, kCdEdgeRevision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
    return idx;
  };
  const int e1 = edge(0.5, 1), e2 = edge(-1.0, 0), e3 = edge(-1.0, -1);
  for (int x : {e1, e2, e3}) Put(e, x);
  const int mods3 = Head(e3)->modCount;
  JsObjHandle h = H(e);
  ASSERT_EQ(CdBrepTolReset(&h), 0);
  for (int v : {v1, v2}) EXPECT_EQ(static_cast<JsCdVertex*>(Head(v)->record)->tol, -1.0);
  for (int x : {e1, e2, e3}) {
    EXPECT_EQ(static_cast<JsCdEdge*>(Head(x)->record)->tol, -1.0) << x;
    EXPECT_EQ(static_cast<JsCdEdge*>(Head(x)->record)->cont, -1) << x;
  }
  EXPECT_EQ(Head(e3)->modCount, mods3);  // nothing to reset: not marked
  // An edge whose record is short: the vertices are reset, then 1.
  static_cast<JsCdVertex*>(Head(v1)->record)->tol = 0.5;
  Put(e, Obj(46));
  EXPECT_EQ(CdBrepTolReset(&h), 1);
  EXPECT_EQ(static_cast<JsCdVertex*>(Head(v1)->record)->tol, -1.0);
}

}  // namespace

namespace {

int gSubObjSeen = -1;
std::vector<std::pair<int, uint32_t>> gDrawn;
int DrawPrep(JsObjHandle* h, JsObjMsg*) {
  gSubObjSeen = JgCdDispAllSubObj;
  gDrawn.push_back({h->idx, 11});
  return 0;
}
int DrawShell(JsObjHandle* h, JsObjMsg* msg) {
  gDrawn.push_back({h->idx, msg->method});
  return 0;
}

TEST_F(BrepShapes, DrawingPreparesEveryShellThenDrawsThem) {
  const int e = Brep();
  const int s1 = Obj(42, {-1}), s2 = Obj(42, {-1});
  Put(e, s1);
  Put(e, s2);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges}) OmMethodSet(42, m, DrawShell);
  JgCdShapeShellCalls.shellDrawCb = DrawPrep;
  for (uint32_t m : {6u, 114u, 117u}) {
    gDrawn.clear();
    JgCdDispAllSubObj = 0;
    ASSERT_EQ(Send(e, m), 0) << m;
    EXPECT_EQ(gDrawn, (std::vector<std::pair<int, uint32_t>>{{s1, 11}, {s2, 11}, {s1, m}, {s2, m}})) << m;
    EXPECT_EQ(gSubObjSeen, 1) << m;
    EXPECT_EQ(JgCdDispAllSubObj, 0) << m;
  }
  // Without the preparation nothing is drawn; the switch is put back.
  JgCdShapeShellCalls.shellDrawCb = nullptr;
  gDrawn.clear();
  JgCdDispAllSubObj = 0;
  EXPECT_EQ(Send(e, 6), 1);
  EXPECT_TRUE(gDrawn.empty());
  EXPECT_EQ(JgCdDispAllSubObj, 0);
}

}  // namespace
