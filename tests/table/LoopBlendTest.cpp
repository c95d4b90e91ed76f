// Blend rings: the section chain of one ring, coincident ring vertices, an
// edge on its neighbour, the ring search and hand-over and the three-edge hole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "split/EdgsBlendFcs.h"
#include "core/JkMsg.h"
#include "edit/EntDel.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomTol.h"
#include "query/LoopBlend.h"
#include "repair/EdgOpnAddShlFc.h"
#include "split/LoopBlendFcs.h"
#include "table/TopoErr.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// The edges of a loop in loop order.
std::vector<int> LoopEdges(JsApplTopTable* tt, int loop) {
  std::vector<int> out;
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) out.push_back(At<JsPreEdge>(lp->list_uvcv, i)->edg_indx);
  return out;
}

// Runs the edge the other way: vertices swapped, curve reversed, uses' edge_dir negated.
void FlipEdge(JsApplTopTable* tt, int edge) {
  JsEdge* e = At<JsEdge>(tt->tbl_edge, edge);
  std::swap(e->vertices[0], e->vertices[1]);
  ASSERT_EQ(JkCrvRvrsDir(At<JsLocGeomDat>(tt->list_geom, e->geom_idx)->geom_ent.crv), 0);
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2 r{};
    ASSERT_EQ(JkListGet(e->list_img, i, &r), 0);
    At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, r.a)->list_uvcv, r.b)->edge_dir *= -1;
  }
}

// A new open shell with one triangle face (0,0), (1,0), (0,1) on the plane
// z = 0; its loop is answered.
int TriangleLoop(Builder& b) {
  const double box[6] = {0, 1, 0, 1, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
  const JsPoint2 tri[3] = {{0, 0}, {1, 0}, {0, 1}};
  return b.Loop(shell, face, tri, 3);
}

struct IntList {
  JsListObj* list = nullptr;
  explicit IntList(const std::vector<int>& v) {
    for (int x : v) AppendInt(list, x);
  }
  ~IntList() { JkListDel(&list); }
};

JsPoint End(const JsNurbCurv* crv, int end) {
  JsPoint p{};
  EXPECT_EQ(JkCrvEvalEndPnt(crv, end, &p), 0);
  return p;
}

void ExpectAt(const JsPoint& p, const JsPoint& q) {
  EXPECT_NEAR(p.x, q.x, 1e-9);
  EXPECT_NEAR(p.y, q.y, 1e-9);
  EXPECT_NEAR(p.z, q.z, 1e-9);
}

class LoopBlendTest : public TableTest {
 protected:
  void SetUp() override {
    shell = builder.SquareFace(1.0, &face, &loop);
    e = LoopEdges(t.get(), loop);  // (0,0)->(1,0)->(1,1)->(0,1)
  }
  Builder builder{t.get()};
  int shell = -1, face = -1, loop = -1;
  std::vector<int> e;
};

}  // namespace

TEST_F(LoopBlendTest, ScrambledRingIsOrderedAndReversedEdgesTurned) {
  FlipEdge(t.get(), e[0]);  // now (1,0) -> (0,0)
  IntList ring({e[2], e[0], e[3], e[1]});
  JsLpBlndDesc d{};
  int io = 7;
  ASSERT_EQ(JkLpBlndInit(1e-6, t.get(), ring.list, 0, &io, &d), 0);
  EXPECT_EQ(io, -1);
  EXPECT_EQ(d.word0, 0);
  EXPECT_EQ(d.scale, 1.0);
  ASSERT_EQ(d.count, 4);
  const int order[4] = {e[2], e[3], e[0], e[1]};
  const JsPoint starts[4] = {{1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const JsLpBlndSect& s = d.sect[i];
    ASSERT_NE(s.edge, nullptr);
    EXPECT_EQ(*s.edge, order[i]);
    EXPECT_EQ(s.lastSup, 0);
    EXPECT_EQ(s.faceFlag, 0);
    EXPECT_EQ(s.sup->half[0].kind, JK_ENT_END);
    EXPECT_EQ(s.sup->half[1].kind, JK_ENT_END);
    ExpectAt(End(s.crv, 0), starts[i]);
    ExpectAt(End(s.crv, 1), starts[(i + 1) % 4]);
  }
  for (int k = 0; k < 3; ++k) EXPECT_EQ(d.refPnt[k], 1e20);
  // The table's own curve keeps its direction.
  ExpectAt(End(At<JsLocGeomDat>(t->list_geom, At<JsEdge>(t->tbl_edge, e[0])->geom_idx)->geom_ent.crv, 0), {1, 0, 0});
  EXPECT_EQ(JkLpBlndFree(&d), 0);
  EXPECT_EQ(d.sect, nullptr);
}

TEST_F(LoopBlendTest, FacesWantedCarryUvCurveAndSurface) {
  At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->face_dir = -1;
  const JsNurbSurf* tableSrf = static_cast<const JsNurbSurf*>(
      At<JsLocGeomDat>(t->list_geom, At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->surf)
          ->geom_ent.blk);
  IntList ring({e[0], e[1], e[2], e[3]});
  JsLpBlndDesc d{};
  int io = 0;
  ASSERT_EQ(JkLpBlndInit(1e-6, t.get(), ring.list, 2, &io, &d), 0);
  ASSERT_EQ(d.count, 4);
  const JsPoint2 uvStart[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const JsGeomEnt& h = d.sect[i].sup->half[0];
    EXPECT_EQ(d.sect[i].faceFlag, 2);
    ASSERT_EQ(h.kind, JK_ENT_UVCURVE);
    ASSERT_NE(h.crv, nullptr);
    ASSERT_NE(h.srf, nullptr);
    // The reversed face flips the uv copy once when it is made and once more
    // in the section, so the curve keeps its direction; the surface copy
    // comes turned by the face (orientation word 0) and is turned back.
    JsPoint2 p{};
    ASSERT_EQ(JkCrvEvalEndPnt(h.crv, 0, &p), 0);
    EXPECT_NEAR(p.u, uvStart[i].u, 1e-9);
    EXPECT_NEAR(p.v, uvStart[i].v, 1e-9);
    EXPECT_EQ(tableSrf->dir, 1);
    EXPECT_EQ(h.srf->dir, 1);
    EXPECT_EQ(d.sect[i].sup->half[1].kind, JK_ENT_END);
  }
  EXPECT_EQ(JkLpBlndFree(&d), 0);
}

TEST_F(LoopBlendTest, ClosedEdgeIsTakenWhereTheRingPassesItsVertex) {
  const int v3 = At<JsEdge>(t->tbl_edge, e[3])->vertices[0];  // (0,1)
  JsEdge ce{};
  JkTopTabObjInit(6, 3, &ce);
  ce.geom_idx = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine3({0, 1, 0}, {-1, 2, 0}), 1);
  ce.interval[1] = 1.0;
  ce.vertices[0] = ce.vertices[1] = v3;
  const int closed = Append<JsEdge>(t->tbl_edge, 6, &ce);
  IntList ring({closed, e[0], e[1], e[2], e[3]});
  JsLpBlndDesc d{};
  int io = 0;
  ASSERT_EQ(JkLpBlndInit(1e-6, t.get(), ring.list, 0, &io, &d), 0);
  ASSERT_EQ(d.count, 5);
  const int order[5] = {e[0], e[1], e[2], closed, e[3]};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(*d.sect[i].edge, order[i]) << i;
  JkLpBlndFree(&d);
}

TEST_F(LoopBlendTest, EndsApartWithinToleranceStillRing) {
  // e[3] ends at a vertex of its own a hair away from (0,0).
  const JsPoint p{1e-9, 0, 0};
  JsVertex v{};
  JkTopTabObjInit(7, 3, &v);
  v.pnt = p;
  const int lone = Append<JsVertex>(t->tbl_vrtx, 7, &v);
  At<JsEdge>(t->tbl_edge, e[3])->vertices[1] = lone;
  IntList ring({e[0], e[1], e[2], e[3]});
  JsLpBlndDesc d{};
  int io = 0;
  EXPECT_EQ(JkLpBlndInit(JgTolPoint, t.get(), ring.list, 0, &io, &d), 0);
  EXPECT_EQ(d.count, 4);
  JkLpBlndFree(&d);
}

TEST_F(LoopBlendTest, OpenChainOrLeftoverFailsAndHandsNothingBack) {
  int dir = 0;
  const int extra = builder.Edge(builder.Vertex({5, 5, 0}), builder.Vertex({6, 5, 0}), &dir);
  const std::vector<std::vector<int>> cases = {
      {e[0], e[1], e[2]}, {e[0], e[1], e[2], e[3], extra}, {e[0], e[1], e[2], e[3], 99}, {}};
  for (const auto& c : cases) {
    IntList ring(c);
    JsLpBlndDesc d{};
    d.count = 99;
    int io = 5;
    EXPECT_EQ(JkLpBlndInit(1e-6, t.get(), ring.list, 1, &io, &d), 1);
    EXPECT_EQ(d.count, 99);
    EXPECT_EQ(d.sect, nullptr);
    EXPECT_EQ(io, 5);
  }
}

TEST_F(LoopBlendTest, FewerThanFourSectionsGetFourSlots) {
  Table t2;
  Builder b2(t2.get());
  IntList ring(LoopEdges(t2.get(), TriangleLoop(b2)));
  JsLpBlndDesc d{};
  int io = 0;
  ASSERT_EQ(JkLpBlndInit(1e-6, t2.get(), ring.list, 0, &io, &d), 0);
  ASSERT_EQ(d.count, 3);
  EXPECT_EQ(d.sect[3].crv, nullptr);
  EXPECT_EQ(d.sect[3].edge, nullptr);
  EXPECT_EQ(d.sect[3].sup, nullptr);
  EXPECT_EQ(d.sect[3].lastSup, 0);
  JkLpBlndFree(&d);
}

TEST_F(LoopBlendTest, VertexCheckGivesCoincidentVerticesOneIndex) {
  JsVertex v{};
  JkTopTabObjInit(7, 3, &v);
  v.pnt = {1e-9, 0, 0};
  const int twin = Append<JsVertex>(t->tbl_vrtx, 7, &v);
  v.pnt = {7, 7, 7};
  const int far = Append<JsVertex>(t->tbl_vrtx, 7, &v);
  const int v0 = At<JsEdge>(t->tbl_edge, e[0])->vertices[0];
  const int v1 = At<JsEdge>(t->tbl_edge, e[0])->vertices[1];
  std::vector<int> ends = {v0, v1, v1, twin, far, far};
  ASSERT_EQ(EdgBlndVtxChk(JgTolPoint, t.get(), 6, ends.data()), 0);
  EXPECT_EQ(ends, (std::vector<int>{v0, v1, v1, v0, far, far}));
}

TEST_F(LoopBlendTest, CoincidentAdjacentEdge) {
  const int v0 = At<JsEdge>(t->tbl_edge, e[0])->vertices[0];
  int dir = 0;
  const int half = builder.Edge(v0, builder.Vertex({0.5, 0, 0}), &dir);  // on e[0]
  int out = 7;
  ASSERT_EQ(CkCoincAdjEdg(t.get(), 1e-6, half, &out), 0);
  EXPECT_EQ(out, e[0]);
  ASSERT_EQ(CkCoincAdjEdg(t.get(), 1e-6, e[1], &out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(CkCoincAdjEdg(t.get(), 1e-6, 99, &out), 1);
}

namespace {

// The front end runs the real loop blend and the real single-shell sewing.
class EdgsBlendTest : public LoopBlendTest {
 protected:
  void SetUp() override {
    LoopBlendTest::SetUp();
    shells0 = JkTtCount(t->tbl_shell);
  }
  // The faces of the shell at index shell.
  int Faces(int shl) { return JkTtCount(At<JsShell>(t->tbl_shell, shl)->list_face); }
  // The surface of the shell's first face.
  const JsNurbSurf* FirstSrf(int shl) {
    const JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, shl)->list_face, 0);
    return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, fc->surf)->geom_ent.blk);
  }
  int shells0 = 0;  // the shells before the front end runs
};

}  // namespace

TEST_F(EdgsBlendTest, RingIsFoundAndFilledWithATrimmedPlane) {
  IntList edges({e[2], e[0], e[3], e[1]});
  int err = -1;
  EXPECT_EQ(JkEdgsBlendFcs(nullptr, 0, t.get(), edges.list, 1, 0, 0, 1e-6, 0, builder.shape, &err), 0);
  EXPECT_EQ(err, 0);
  // One new shell holding one plane in z = 0 bounded by a loop of four.
  ASSERT_EQ(JkTtCount(t->tbl_shell), shells0 + 1);
  const int made = shells0;
  ASSERT_EQ(Faces(made), 1);
  const JsNurbSurf* s = FirstSrf(made);
  EXPECT_EQ(s->uk.degree, 1);
  EXPECT_EQ(s->vk.degree, 1);
  ASSERT_EQ(s->ncp, 4);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(s->cps[3 * k + 2], 0.0, 1e-12);
  // The plane reaches past the square the loop trims it to.
  EXPECT_LT(s->cps[0], 0.0);
  EXPECT_GT(s->cps[9], 1.0);
  const JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, made)->list_face, 0);
  ASSERT_GE(fc->lp_indx, 0);
  EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, fc->lp_indx)->list_uvcv), 4);
  EXPECT_EQ(fc->label, nullptr);  // the front end hands no label list
}

TEST_F(EdgsBlendTest, OptionsReachTheLoopBlend) {
  // The second option is the blend's skipPlanar: set, the square's sides are
  // blended instead of planed, and the patch through them is the square.
  IntList edges({e[0], e[1], e[2], e[3]});
  int err = -1;
  EXPECT_EQ(JkEdgsBlendFcs(nullptr, 0, t.get(), edges.list, 0, 1, 0, 1e-6, 0, builder.shape, &err), 0);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(JkTtCount(t->tbl_shell), shells0 + 1);
  ASSERT_EQ(Faces(shells0), 1);
  const JsNurbSurf* s = FirstSrf(shells0);
  // Its corners are the square's own, where the trimmed plane reaches past.
  ASSERT_EQ(s->ncp, 4);
  const double corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(s->cps[3 * k + j], corners[k][j], 1e-12) << k << " " << j;
  JsEvalSurf ev{};
  ASSERT_EQ(JkSrfEvalGeom(s, 0.5 * (s->uk.t0 + s->uk.t1), 0.5 * (s->vk.t0 + s->vk.t1), 0, &ev), 0);
  EXPECT_NEAR(ev.pnt.x, 0.5, 1e-12);
  EXPECT_NEAR(ev.pnt.y, 0.5, 1e-12);
  EXPECT_NEAR(ev.pnt.z, 0.0, 1e-12);
}

TEST_F(EdgsBlendTest, NoRingGives68) {
  IntList open({e[0], e[1], e[2]});
  int err = 0;
  EXPECT_EQ(JkEdgsBlendFcs(nullptr, 0, t.get(), open.list, 0, 0, 0, 1e-6, 0, builder.shape, &err), 0);
  EXPECT_EQ(err, JK_BLEND_NO_RING);
  EXPECT_EQ(JkTtCount(t->tbl_shell), shells0);
  At<JsEdge>(t->tbl_edge, e[0])->type = JK_EDG_DEGEN;
  IntList degen({e[0]});
  err = 0;
  EXPECT_EQ(JkEdgsBlendFcs(nullptr, 0, t.get(), degen.list, 0, 0, 0, 1e-6, 0, builder.shape, &err), 0);
  EXPECT_EQ(err, JK_BLEND_NO_RING);
  EXPECT_EQ(JkTtCount(t->tbl_shell), shells0);
}

TEST_F(EdgsBlendTest, CoincidentEndsStillRing) {
  JsVertex v{};
  JkTopTabObjInit(7, 3, &v);
  v.pnt = {1e-9, 0, 0};
  At<JsEdge>(t->tbl_edge, e[3])->vertices[1] = Append<JsVertex>(t->tbl_vrtx, 7, &v);
  IntList edges({e[0], e[1], e[2], e[3]});
  int err = -1;
  EXPECT_EQ(JkEdgsBlendFcs(nullptr, 0, t.get(), edges.list, 0, 0, 0, 1e-6, 0, builder.shape, &err), 0);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(JkTtCount(t->tbl_shell), shells0 + 1);
  EXPECT_EQ(Faces(shells0), 1);
}

TEST_F(EdgsBlendTest, AFiveSidedRingIsBlendedIntoPatchesSewnIntoOneShell) {
  // A pentagon blended without the plane makes five patches, which the loop
  // blend sews into its new shell.
  Table t2;
  Builder b2(t2.get());
  const double box[6] = {-1, 3, 0, 3, 0, 0};
  const int shl = b2.Shell(1, box);
  int surf = -1;
  const int fc = b2.Face(shl, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, 0, 3), nullptr, box, &surf);
  const JsPoint2 uv[5] = {{0, 0}, {2, 0}, {3, 2}, {1, 3}, {-1, 2}};
  IntList edges(LoopEdges(t2.get(), b2.Loop(shl, fc, uv, 5)));
  const int shells = JkTtCount(t2->tbl_shell);
  int err = -1;
  EXPECT_EQ(JkEdgsBlendFcs(nullptr, 1, t2.get(), edges.list, 0, 1, 0, 1e-6, 0, b2.shape, &err), 0);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(JkTtCount(t2->tbl_shell), shells + 1);
  EXPECT_EQ(JkTtCount(At<JsShell>(t2->tbl_shell, shells)->list_face), 5);
}

TEST_F(EdgsBlendTest, OpenOnlySewsTheFilledShellOntoTheRingsShell) {
  // The patch's shell is sewn onto the visible shells: its edges merge with
  // the ring's and the shell joins the square's (so the deletion of the
  // patch's shell from 2200 finds it gone already).
  FtrVersion fv(2199);
  const int made = JkTtCount(t->tbl_shell);
  IntList edges({e[0], e[1], e[2], e[3]});
  int err = -1;
  EXPECT_EQ(JkEdgsBlendFcs(nullptr, 1, t.get(), edges.list, 0, 0, 0, 1e-6, 0, builder.shape, &err), 0);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(JkTtCount(t->tbl_shell), made + 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, made)->mod, JK_TT_DELETED);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e[k])->list_img), 2) << k;
}

TEST_F(EdgsBlendTest, OpenOnlyLeavesSharedEdgesOut) {
  Table t2;
  MakeCube(t2.get());
  const int shells = JkTtCount(t2->tbl_shell);
  IntList edges({0, 1, 2, 3});
  int err = 0;
  EXPECT_EQ(JkEdgsBlendFcs(nullptr, 1, t2.get(), edges.list, 0, 0, 0, 1e-6, 0, 0, &err), 0);
  EXPECT_EQ(err, JK_BLEND_NO_RING);
  EXPECT_EQ(JkTtCount(t2->tbl_shell), shells);
}

TEST_F(TableTest, ThreeEdgeHoleWithOneEdgeOnItsNeighbour) {
  Builder b(t.get());
  const int loop = TriangleLoop(b);
  const std::vector<int> e = LoopEdges(t.get(), loop);
  int dir = 0;
  b.Edge(At<JsEdge>(t->tbl_edge, e[0])->vertices[0], b.Vertex({0.5, 0, 0}), &dir);  // e[0]'s mid point on it
  FtrVersion v(2000);
  int count = 0;
  JsXRef2 out{-1, -1};
  {
    IntList four({e[0], e[1], e[2], e[0]});
    EXPECT_EQ(JkEdg3HoleCoincFix(t.get(), four.list, 0, 1e-6, &count, &out), 1);
    IntList none({e[1], e[2], e[1]});
    EXPECT_EQ(JkEdg3HoleCoincFix(t.get(), none.list, 0, 1e-6, &count, &out), 1);
  }
  // e[0] goes; the two edges left are handed to the gap closing, which
  // finds them on one plane but refuses to replace the two edges of what is
  // now a loop of two: its refusal is the answer, the removal stays.
  IntList ring({e[0], e[1], e[2]});
  JkErrTestClear();
  EXPECT_EQ(JkEdg3HoleCoincFix(t.get(), ring.list, 0, 1e-6, &count, &out), 1);
  JkErrLogEntry last{};
  ASSERT_EQ(JkErrLast(&last), 0);
  EXPECT_NE(std::string(last.text).find("JkGetEdgRplcDat"), std::string::npos) << last.text;
  EXPECT_EQ(count, 0);
  EXPECT_EQ(out, (JsXRef2{-1, -1}));
  JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 0)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 2)->next, 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e[0])->mod, JK_TT_DELETED);
}

TEST_F(TableTest, ThreeEdgeHoleKeepsAnEdgeOtherFacesUse) {
  Builder b(t.get());
  const int loop = TriangleLoop(b);
  const std::vector<int> e = LoopEdges(t.get(), loop);
  int dir = 0;
  b.Edge(At<JsEdge>(t->tbl_edge, e[0])->vertices[0], b.Vertex({0.5, 0, 0}), &dir);
  // A second face below shares e[0].
  const double box[6] = {0, 1, -1, 0, 0, 0};
  const int shell = At<JsLoop>(t->tbl_loop, loop)->face_indx.a;
  int surf = -1;
  const int below = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 1, -1, 1), nullptr, box, &surf);
  const JsPoint2 tri[3] = {{1, 0}, {0, 0}, {0.5, -1}};
  b.Loop(shell, below, tri, 3);
  ASSERT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e[0])->list_img), 2);
  FtrVersion v(2000);
  IntList ring({e[0], e[1], e[2]});
  int count = 0;
  JsXRef2 out{-1, -1};
  EXPECT_EQ(JkEdg3HoleCoincFix(t.get(), ring.list, 0, 1e-6, &count, &out), 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e[0])->mod, JK_TT_ADDED);
  EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0)->mod, JK_TT_ADDED);
}
