// What a brep runs over all its shapes, shells, faces, vertices and edges.
#include <vector>

#include "BrepDoubles.h"
#include "DbLogged.h"
#include "classes/CdVertex.h"
#include "part/CdEdge.h"
#include "OmTestAdd.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "display/CdObjDisp.h"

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

TEST_F(BrepShapes, ShellsAreTransformedWithTheirFaces) {
  Build();
  const int f1 = Obj(43), f2 = Obj(43);
  world.faces = {{s_[0], {f1}}, {s_[4], {f2}}};
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepTransShells(&h), 0);
  EXPECT_EQ(world.calls, (std::vector<int>{s_[0], f1, s_[1], s_[2], s_[3], s_[4], f2}));
  // A failing face transform stops the walk.
  world.calls.clear();
  world.failAt = f1;
  EXPECT_EQ(CdBrepTransShells(&h), 1);
  EXPECT_EQ(world.calls, (std::vector<int>{s_[0], f1}));
  // An escape stops before the first shell.
  world.calls.clear();
  world.failAt = 0;
  JgEscapeFlag = 1;
  EXPECT_EQ(CdBrepTransShells(&h), 1);
  JgEscapeFlag = 0;
  EXPECT_TRUE(world.calls.empty());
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
