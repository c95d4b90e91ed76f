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

// Traversal callback: records each shell reached; answers 1 at the shell
// of word 1.
std::vector<int> gReached;
int Reach(JsObjHandle* h, JsObjMsg* msg) {
  gReached.push_back(h->idx);
  const int* failAt = reinterpret_cast<const int*>(msg->arg1);
  return failAt && *failAt == h->idx ? 1 : 0;
}

TEST_F(BrepShapes, EveryShapeOfTheShapeGroupAndTheFirstFailureStops) {
  Build();
  const int other = Obj(54);  // not a shape: passed over
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->shapeGrp, other), 0);
  JsObjHandle h = H(b);
  // The chain update: the enclosed s4 linked into the second chain leaves
  // it, and every shell left names the brep.
  Sh(s_[2])->nextShell = s_[3];
  for (int s : s_) Sh(s)->brep = 0;
  ASSERT_EQ(CdBrepShapesShellUpd(&h), 0);
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[0], s_[1]}));
  EXPECT_EQ(Chain(shape_[1]), std::vector<int>{s_[2]});
  EXPECT_EQ(Chain(shape_[2]), std::vector<int>{s_[4]});
  for (int k : {0, 1, 2, 4}) EXPECT_EQ(Sh(s_[k])->brep, b) << k;
  EXPECT_EQ(Sh(s_[3])->brep, 0);
  // A chain that comes back stops the update at its shape.
  for (int s : s_) Sh(s)->brep = 0;
  Sh(s_[2])->nextShell = s_[2];
  JkErrTestClear();
  EXPECT_EQ(CdBrepShapesShellUpd(&h), 1);
  EXPECT_EQ(Sh(s_[0])->brep, b);
  EXPECT_EQ(Sh(s_[4])->brep, 0);
  Sh(s_[2])->nextShell = -1;
  // The enclosing walk: each shape's outer shells, each followed by the
  // shells it encloses; the first failure stops it.
  struct Case {
    int failAt;
    int status;
    std::vector<int> reached;
  };
  const std::vector<Case> cases = {
      {0, 0, {s_[0], s_[1], s_[2], s_[3], s_[4]}},
      {s_[3], 1, {s_[0], s_[1], s_[2], s_[3]}},
      {s_[0], 1, {s_[0]}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    gReached.clear();
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&cases[k].failAt);
    m.arg2 = reinterpret_cast<uintptr_t>(&Reach);
    EXPECT_EQ(CdBrepEnclosing(&h, &m), cases[k].status) << k;
    EXPECT_EQ(gReached, cases[k].reached) << k;
  }
  EXPECT_EQ(CdBrepEnclosing(&h, nullptr), 1);
}

// A face record of shell whose transparency byte is transparency.
int FaceOf(int shell, uint8_t transparency) {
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
  const int f1 = FaceOf(s_[0], 7), f2 = FaceOf(s_[4], 0);
  ASSERT_EQ(CdShellAddFace(s_[0], f1), 0);
  ASSERT_EQ(CdShellAddFace(s_[4], f2), 0);
  for (int s : s_) Sh(s)->transparent = 1;
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepTransShells(&h), 0);
  const std::vector<int> after = {1, 0, 0, 0, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Sh(s_[k])->transparent, after[k]) << k;
  // A face that is not a whole face record stops the walk at its shell.
  const int bad = Obj(43);
  ASSERT_EQ(OmGrpAdd2(&Sh(s_[0])->faceGrp, bad), 0);
  for (int s : s_) Sh(s)->transparent = 1;
  EXPECT_EQ(CdBrepTransShells(&h), 1);
  EXPECT_EQ(Sh(s_[0])->transparent, 1);  // reset, then marked by f1
  EXPECT_EQ(Sh(s_[1])->transparent, 1);  // not reached
  // An escape stops before the first shell.
  for (int s : s_) Sh(s)->transparent = 0;
  Sh(s_[0])->transparent = 1;
  JgEscapeFlag = 1;
  EXPECT_EQ(CdBrepTransShells(&h), 1);
  JgEscapeFlag = 0;
  EXPECT_EQ(Sh(s_[0])->transparent, 1);
}

TEST_F(BrepShapes, FacesNamingAnInactiveFeatureLoseIt) {
  Build();
  const int gone = Obj(48), kept = Obj(48);
  JsObjHandle g{gone, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&g), 0);
  g.obj->flags |= 0x10;  // inactive
  const int f1 = FaceOf(s_[0], 0), f2 = FaceOf(s_[0], 0), f3 = FaceOf(s_[4], 0);
  auto ftr = [](int f) {
    JsObjHandle h{f, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return static_cast<JsCdFace*>(h.obj->record);
  };
  ftr(f1)->idx_ftr = gone;
  ftr(f2)->idx_ftr = kept;
  ftr(f3)->idx_ftr = gone;
  for (int f : {f1, f2}) ASSERT_EQ(CdShellAddFace(s_[0], f), 0);
  ASSERT_EQ(CdShellAddFace(s_[4], f3), 0);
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

std::vector<std::pair<int, uint32_t>> gDrawn;
int gGlobSeen = -1;
int DrawShell(JsObjHandle* h, JsObjMsg* msg) {
  gDrawn.push_back({h->idx, msg->method});
  gGlobSeen = JgCdShellGlobDisp;
  return JgCdDispAllSubObj == 1 && h->idx > 0 ? 0 : 1;
}

TEST_F(BrepShapes, DrawingPreparesEveryShellThenDrawsThem) {
  const int e = Brep();
  const int s1 = Shell(e), s2 = Shell(e);
  Sh(s2)->globalDisp2 = 1;
  Sh(s2)->dispSetting = 6;
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges}) OmMethodSet(42, m, DrawShell);
  for (uint32_t m : {6u, 114u, 117u}) {
    gDrawn.clear();
    JgCdDispAllSubObj = 0;
    JgCdShellGlobDisp = JgCdShellGlobSetting = 0;
    ASSERT_EQ(Send(e, m), 0) << m;
    // Both shells were prepared before the first was drawn: the last
    // prepared one's settings hold while they are drawn.
    EXPECT_EQ(gDrawn, (std::vector<std::pair<int, uint32_t>>{{s1, m}, {s2, m}})) << m;
    EXPECT_EQ(gGlobSeen, 1) << m;
    EXPECT_EQ(JgCdShellGlobSetting, 6) << m;
    EXPECT_EQ(JgCdDispAllSubObj, 0) << m;
  }
}

}  // namespace
