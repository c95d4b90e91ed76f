// The connectivity graph's pre-edges at a vertex: the candidates at a split
// edge's end through the vertex's uv images, along a pole side and by the
// older uv end-point test, the dangling pairs dropped, the pole side, seam
// flag and gap tolerance at the vertex, and the faults that raise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FcgVtxFixture.h"
#include "TtShapes.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "split/FaceConGraphPEdgs.h"

using namespace tttest;
using namespace fcgtest;

namespace {

// The square [0, 10]^2 of the plane z = 0, loop L0 counter-clockwise from
// A (0, 0): pre-edges AB, BC, CD, DA on edges 0 to 3.
class SquarePEdgsTest : public TableTest {
 protected:
  void SetUp() override {
    b = std::make_unique<Builder>(t.get());
    int f = -1;
    shell = b->SquareFace(10.0, &f, &L0);
    face = {shell, f};
    A = b->Vertex({0, 0, 0});
    C = b->Vertex({10, 10, 0});
  }
  // A hole of L0 made of one closed edge at vertex w, its one pre-edge on
  // the uv curve crv: the hole's loop.
  int RingHole(int w, JsNurbCurv* crv, int loopDir) {
    const int ring = AddEdge(t.get(), w, w);
    JsLoop hole{};
    JkTopTabObjInit(4, 3, &hole);
    hole.face_indx = face;
    const int H = Append<JsLoop>(t->tbl_loop, 4, &hole);
    At<JsLoop>(t->tbl_loop, L0)->lp_in = H;
    AddPEdg(t.get(), H, ring, crv, 0, 1, loopDir);
    return H;
  }
  const JsNurbSurf* Srf() {
    const JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face.b);
    return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, fc->surf)->geom_ent.blk);
  }
  std::unique_ptr<Builder> b;
  int shell = -1, L0 = -1, A = -1, C = -1;
  JsXRef2 face{};
};

TEST_F(SquarePEdgsTest, TheCornerEndGetsTheTwoBoundaryPreEdges) {
  FtrVersion fv(2300);
  const int split = AddEdge(t.get(), A, C);
  const int S = AddSlit(t.get(), face, split, {0, 0}, {10, 10});
  struct Case {
    const char* what;
    int mode;
    int end;
    JsPoint2 p;
    Cands want;
  } cases[] = {
      {"images, corner A", 0, 0, {0, 0}, {{{L0, 0}, 0}, {{L0, 3}, 1}}},
      {"images, corner C", 0, 1, {10, 10}, {{{L0, 1}, 1}, {{L0, 2}, 0}}},
      {"older, corner A", 1, 0, {0, 0}, {{{L0, 0}, 0}, {{L0, 3}, 1}}},
      {"older, corner C", 1, 1, {10, 10}, {{{L0, 1}, 1}, {{L0, 2}, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Lists l;
    JsCornerPEdgs out{};
    ASSERT_EQ(VtxCollectCornerPEdgs(t.get(), k.mode, face, k.p, 1e-6, 1e-6, JK_POLE_NONE, 0, 0, 0, 0, split, k.end, 0,
                                    l.cands, l.flags, &out),
              0);
    EXPECT_EQ(l.Got(), k.want);
    EXPECT_EQ(out.nOwn, 2);
    EXPECT_EQ(out.own[0], (JsXRef2{S, 0}));
    EXPECT_EQ(out.own[1], (JsXRef2{S, 1}));
    EXPECT_EQ(out.own[2], (JsXRef2{-1, -1}));
    EXPECT_EQ(out.isolated, 0);
  }
}

TEST_F(SquarePEdgsTest, TheOlderCollectionTestsEndPointsWhenWidened) {
  FtrVersion fv(2300);
  const int split = AddEdge(t.get(), A, C);
  AddSlit(t.get(), face, split, {0, 0}, {10, 10});
  // Widened, the tolerances double: 0.3 passes at 0.2 and fails at 0.1.
  struct Case {
    const char* what;
    JsPoint2 p;
    double tol;
    int version;
    Cands want;
    int isolated;
  } cases[] = {
      {"at the corner", {0, 0}, 1e-6, 2300, {{{L0, 0}, 0}, {{L0, 3}, 1}}, 0},
      {"off by 0.3, tolerance 0.2", {0.3, 0.3}, 0.2, 2300, {{{L0, 0}, 0}, {{L0, 3}, 1}}, 0},
      {"off by 0.3, tolerance 0.1", {0.3, 0.3}, 0.1, 2300, {}, 1},
      {"off by 0.3, tolerance 0.2, not doubled before 1900", {0.3, 0.3}, 0.2, 1850, {}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FtrVersion v(k.version);
    Lists l;
    JsCornerPEdgs out{};
    ASSERT_EQ(VtxCollectCornerPEdgs(t.get(), 1, face, k.p, k.tol, k.tol, JK_POLE_NONE, 0, 0, 0, 1, split, 0, 0, l.cands,
                                    l.flags, &out),
              0);
    EXPECT_EQ(l.Got(), k.want);
    EXPECT_EQ(out.isolated, k.isolated);
  }
}

TEST_F(SquarePEdgsTest, ASplitEdgeMeetingNothingIsIsolated) {
  FtrVersion fv(2300);
  const int w = b->Vertex({3, 7, 0}), x = b->Vertex({6, 7, 0});
  const int split = AddEdge(t.get(), w, x);
  AddSlit(t.get(), face, split, {3, 7}, {6, 7});
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Lists l;
    JsCornerPEdgs out{};
    ASSERT_EQ(VtxCollectCornerPEdgs(t.get(), mode, face, {3, 7}, 1e-6, 1e-6, JK_POLE_NONE, 0, 0, 0, 0, split, 0, 0,
                                    l.cands, l.flags, &out),
              0);
    EXPECT_EQ(l.Got(), Cands{});
    EXPECT_EQ(out.isolated, 1);
    EXPECT_EQ(out.nOwn, 2);
  }
}

TEST_F(SquarePEdgsTest, AClosedSplitEdgeOffersItsOwnPreEdgesAtItsSecondEnd) {
  FtrVersion fv(2300);
  const int w = b->Vertex({3, 7, 0});
  const int split = AddEdge(t.get(), w, w);
  const int S = AddSlit(t.get(), face, split, {3, 7}, {3, 7}, 1.0);
  struct Case {
    int end;
    Cands want;
    int isolated;
  } cases[] = {
      {0, {}, 1},
      {1, {{{S, 0}, 0}, {{S, 1}, 0}}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.end);
    Lists l;
    JsCornerPEdgs out{};
    ASSERT_EQ(VtxCollectCornerPEdgs(t.get(), 0, face, {3, 7}, 1e-6, 1e-6, JK_POLE_NONE, 0, 0, 0, 0, split, k.end, 0,
                                    l.cands, l.flags, &out),
              0);
    EXPECT_EQ(l.Got(), k.want);
    EXPECT_EQ(out.isolated, k.isolated);
  }
  // Pre-images from before the split are never the split edge's own.
  Lists l;
  JsCornerPEdgs out{};
  ASSERT_EQ(VtxCollectCornerPEdgs(t.get(), 0, face, {3, 7}, 1e-6, 1e-6, JK_POLE_NONE, 0, 0, 0, 0, split, 1, 2, l.cands,
                                  l.flags, &out),
            0);
  EXPECT_EQ(l.Got(), Cands{});
  EXPECT_EQ(out.nOwn, 0);
}

TEST_F(SquarePEdgsTest, TheOlderCollectionListsAClosedEdgeOncePerEnd) {
  FtrVersion fv(2300);
  // A hole of one closed edge at W (5, 5); the split edge from W to C.
  const int w = b->Vertex({5, 5, 0});
  const int H = RingHole(w, MakeLine2({5, 5}, {5, 5.5}), -1);
  const int split = AddEdge(t.get(), w, C);
  AddSlit(t.get(), face, split, {5, 5}, {10, 10});
  Lists l;
  JsCornerPEdgs out{};
  ASSERT_EQ(VtxCollectCornerPEdgs(t.get(), 1, face, {5, 5}, 1e-6, 1e-6, JK_POLE_NONE, 0, 0, 0, 0, split, 0, 0, l.cands,
                                  l.flags, &out),
            0);
  EXPECT_EQ(l.Got(), (Cands{{{H, 0}, 0}, {{H, 0}, 1}}));
}

TEST_F(SquarePEdgsTest, AClosedUvCurvePassesAtBothEnds) {
  // A hole of one closed edge at W (5, 5) on a uv circle through W, tested
  // (the widening flag set) at W: a curve marked closed gives end flag 2,
  // listed once per end; from feature version 1900 only when its range also
  // runs from its first to its last knot.
  struct Case {
    const char* what;
    int version;
    bool marked;
    bool wholeRange;
    Cands want;
  } cases[] = {
      {"not marked closed", 2300, false, true, {{{0, 0}, 0}}},
      {"marked, whole range", 2300, true, true, {{{0, 0}, 0}, {{0, 0}, 1}}},
      {"marked, part of its range", 2300, true, false, {{{0, 0}, 0}}},
      {"marked, part of its range, before 1900", 1850, true, false, {{{0, 0}, 0}, {{0, 0}, 1}}},
  };
  const int w = b->Vertex({5, 5, 0});
  const int H = RingHole(w, Ring({5, 5}, 1.0), 1);
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, H)->list_uvcv, 0);
  JsNurbCurv* crv = At<JsLocGeomDat>(t->list_geom, pe->uvcv)->geom_ent.crv;
  const double t1 = crv->kv.t1;
  const int split = AddEdge(t.get(), w, C);
  AddSlit(t.get(), face, split, {5, 5}, {10, 10});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FtrVersion fv(k.version);
    crv->kv.closed = k.marked ? 1 : 0;
    crv->kv.t1 = k.wholeRange ? t1 : t1 - 0.5;
    pe->interval[1] = crv->kv.t1;
    Lists l;
    JsCornerPEdgs out{};
    ASSERT_EQ(VtxCollectCornerPEdgs(t.get(), 1, face, {5, 5}, 1e-6, 1e-6, JK_POLE_NONE, 0, 0, 0, 1, split, 0, 0,
                                    l.cands, l.flags, &out),
              0);
    Cands want = k.want;
    for (auto& [ref, flag] : want) ref.a = H;
    EXPECT_EQ(l.Got(), want);
  }
  crv->kv.t1 = t1;
}

TEST_F(SquarePEdgsTest, ADanglingPairIsDroppedFromMoreThanTwoCandidates) {
  FtrVersion fv(2300);
  // A hole [5, 7]^2 with its corner V (5, 5), a dangling edge from A to V
  // threaded into L0 after DA (A -> V, V -> A), and the split edge V -> C.
  const JsPoint2 sq[4] = {{5, 5}, {7, 5}, {7, 7}, {5, 7}};
  const int H = b->Loop(shell, face.b, sq, 4);
  const int v = b->Vertex({5, 5, 0});
  const int dangling = AddEdge(t.get(), A, v);
  for (int i = 0; i < 2; ++i)
    AddPEdg(t.get(), L0, dangling, MakeLine2({0, 0}, {5, 5}), i == 0 ? 5 : 0, 1, i == 0 ? 1 : -1);
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, L0)->list_uvcv, 3)->next = 4;
  const int split = AddEdge(t.get(), v, C);
  AddSlit(t.get(), face, split, {5, 5}, {10, 10});
  Lists l;
  VtxCollectPEdgsAtImage(t.get(), face, split, 0, {5, 5}, 0, l.cands, l.flags);
  ASSERT_EQ(l.Got(), (Cands{{{H, 0}, 0}, {{H, 3}, 1}, {{L0, 4}, 1}, {{L0, 5}, 1}}));
  VtxDropSpikePEdgs(t.get(), l.cands, l.flags);
  EXPECT_EQ(l.Got(), (Cands{{{H, 0}, 0}, {{H, 3}, 1}}));
  // Two candidates are left alone.
  Lists two;
  for (JsXRef2 ref : {JsXRef2{L0, 4}, JsXRef2{L0, 5}}) {
    AppendRef(two.cands, ref);
    AppendInt(two.flags, 1);
  }
  VtxDropSpikePEdgs(t.get(), two.cands, two.flags);
  EXPECT_EQ(two.Got(), (Cands{{{L0, 4}, 1}, {{L0, 5}, 1}}));
}

TEST_F(SquarePEdgsTest, FailuresRaiseTheGraphsException) {
  FtrVersion fv(2300);
  const int w = b->Vertex({3, 7, 0}), x = b->Vertex({6, 7, 0});
  const int bare = AddEdge(t.get(), w, x);  // no pre-image on the face
  const int split = AddEdge(t.get(), A, C);
  AddSlit(t.get(), face, split, {0, 0}, {10, 10});
  Lists l;
  JsListObj* wide = nullptr;  // a list of another element size
  ASSERT_EQ(JkListMk(2, 4, 10, 10, 0, &wide), 0);
  JsCornerPEdgs out{};
  const std::pair<std::string, int> noUv{JK_FCG_FILE, JK_FCG_LINE_PE_NO_UV}, badEnd{JK_FCG_FILE, JK_FCG_LINE_PE_VTX},
      list{JK_FCG_FILE, JK_FCG_LINE_PE_LIST};
  EXPECT_EQ(Thrown([&] { VtxCollectPEdgsAtImage(t.get(), face, bare, 0, {3, 7}, 0, l.cands, l.flags); }), noUv);
  EXPECT_EQ(Thrown([&] {
              VtxCollectCornerPEdgs(t.get(), 0, face, {0, 0}, 1e-6, 1e-6, -1, 0, 0, 0, 0, split, 2, 0, l.cands, l.flags,
                                    &out);
            }),
            badEnd);
  EXPECT_EQ(
      Thrown([&] {
        VtxCollectCornerPEdgs(t.get(), 0, face, {0, 0}, 1e-6, 1e-6, -1, 0, 0, 0, 0, split, 0, 0, wide, l.flags, &out);
      }),
      list);
  // The older collection answers the list's status instead.
  EXPECT_EQ(
      VtxCollectCornerPEdgs(t.get(), 1, face, {0, 0}, 1e-6, 1e-6, -1, 0, 0, 0, 0, split, 0, 0, wide, l.flags, &out), 1);
  const std::pair<std::string, int> fetch{"topo/inc/JkTopoHndl", JK_HNDL_LINE_FETCH};
  EXPECT_EQ(Thrown([&] { VtxCollectPEdgsAtImage(t.get(), face, 99, 0, {0, 0}, 0, l.cands, l.flags); }), fetch);
  JkListDel(&wide);
}

TEST_F(SquarePEdgsTest, TheGapToleranceNeverFallsBelowTheGivenOne) {
  struct Case {
    const char* what;
    JsPoint moveA;  // where vertex A is put
    double tol;
    double want;
  } cases[] = {
      {"exact vertex", {0, 0, 0}, 1e-3, 1e-3},
      {"vertex 0.01 off its edges' ends", {0, 0, 0.01}, 1e-3, 0.02},
      {"gap below the tolerance", {0, 0, 0.01}, 0.5, 0.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    At<JsVertex>(t->tbl_vrtx, A)->pnt = k.moveA;
    EXPECT_NEAR(VtxFaceGapTol(t.get(), A, face, Srf(), k.tol), k.want, 1e-12);
  }
}

TEST_F(SquarePEdgsTest, APlaneCornerIsNoPoleNorSeam) {
  double du = 1e-6, dv = 2e-6;
  int pole = 7, seam = 7;
  VtxFindPoleSide(t.get(), A, face, Srf(), {0, 0}, &du, &dv, &pole, &seam);
  EXPECT_EQ(pole, JK_POLE_NONE);
  EXPECT_EQ(seam, 0);
  EXPECT_EQ(du, 1e-6);
  EXPECT_EQ(dv, 2e-6);
}

TEST(FaceConGraphPEdgs, Pt2NearestIdxTakesTheFirstNearest) {
  struct Case {
    JsPoint2 p;
    std::vector<JsPoint2> pts;
    int want;
  } cases[] = {
      {{0, 0}, {}, 0},
      {{0, 0}, {{5, 5}}, 0},
      {{1, 0}, {{5, 5}, {1, 0.5}, {0, 0}}, 1},
      {{0, 0}, {{1, 0}, {0, 1}, {-1, 0}}, 0},
      {{0, 6.2}, {{0, 6.28}, {0, 0}}, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(Pt2NearestIdx(k.p, k.pts), k.want);
}

// The side of the cylinder of MakeCylinder (u along the axis, v round it,
// the seam at v = 0 = 2 pi) with a split edge from the bottom seam vertex
// into the face.
class SeamPEdgsTest : public TableTest {
 protected:
  void SetUp() override {
    c = MakeCylinder(t.get(), 1.0, 2.0, true);
    face = {c.shell, c.side};
    Builder b(t.get());
    const int w = b.Vertex({0, 1, 1});
    split = AddEdge(t.get(), c.vb, w);
  }
  const JsNurbSurf* Srf() {
    const JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.side);
    return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, fc->surf)->geom_ent.blk);
  }
  Cylinder c;
  JsXRef2 face{};
  int split = -1;
};

TEST_F(SeamPEdgsTest, OnlyThePreEdgesAtTheSplitEndsImageAreCandidates) {
  FtrVersion fv(2300);
  const double tp = 2.0 * M_PI;
  struct Case {
    const char* what;
    JsPoint2 p;
    Cands want;
  } cases[] = {
      {"image v = 0", {0, 0}, {{{c.sideLoop, 3}, 0}, {{c.sideLoop, 0}, 0}}},
      {"image v = 2 pi", {0, tp}, {{{c.sideLoop, 1}, 0}, {{c.sideLoop, 0}, 1}}},
      {"near image v = 0", {0.01, 0.02}, {{{c.sideLoop, 3}, 0}, {{c.sideLoop, 0}, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const int S = AddSlit(t.get(), face, split, k.p, {0.5, M_PI / 2});
    Lists l;
    JsCornerPEdgs out{};
    ASSERT_EQ(VtxCollectCornerPEdgs(t.get(), 0, face, k.p, 1e-6, 1e-6, JK_POLE_NONE, 0, 1, 0, 0, split, 0,
                                    JkTtCount(At<JsEdge>(t->tbl_edge, split)->list_img) - 2, l.cands, l.flags, &out),
              0);
    EXPECT_EQ(l.Got(), k.want);
    EXPECT_EQ(out.own[0], (JsXRef2{S, 0}));
    EXPECT_EQ(out.nOwn, 2);
  }
}

TEST_F(SeamPEdgsTest, TheSeamFlagIsSetOnAClosedDirectionsBound) {
  struct Case {
    const char* what;
    JsPoint2 p;
    int seam;
  } cases[] = {
      {"v = 0", {0, 0}, 1},
      {"v = 2 pi", {0, 2.0 * M_PI}, 1},
      {"off the seam", {0, 1e-6}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    double du = 1e-6, dv = 1e-6;
    int pole = 7, seam = 7;
    VtxFindPoleSide(t.get(), c.vb, face, Srf(), k.p, &du, &dv, &pole, &seam);
    EXPECT_EQ(pole, JK_POLE_NONE);
    EXPECT_EQ(seam, k.seam);
  }
}

// A patch of the cone of MakeConeSrf (apex at v = 1) between u fractions
// 0.1 and 0.4 of its range, from the base up to the apex: loop base edge,
// side up to the apex, the degenerate edge along the apex, side down; and a
// split edge from the middle of the base up to the apex.
class PolePEdgsTest : public TableTest {
 protected:
  void SetUp() override {
    srf = MakeConeSrf(1.0, 2.0);
    ASSERT_NE(srf, nullptr);
    const double ua = srf->uk.knots[srf->uk.degree];
    const double ub = srf->uk.knots[srf->uk.nknots - srf->uk.degree - 1];
    u0 = ua + 0.1 * (ub - ua);
    u1 = ua + 0.4 * (ub - ua);
    urange = ub - ua;
    vb = srf->vk.knots[srf->vk.nknots - srf->vk.degree - 1];
    Builder b(t.get());
    const double box[6] = {-1, 1, -1, 1, 0, 2};
    const int shell = b.Shell(1, box);
    int surf = -1;
    const int f = b.Face(shell, srf, nullptr, box, &surf);
    face = {shell, f};
    const JsPoint2 uv[4] = {{u0, 0}, {u1, 0}, {u1, vb}, {u0, vb}};
    int vtx[4];
    JsEvalSurf ev{};
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(JkSrfEvalGeom(srf, uv[k].u, uv[k].v, 0, &ev), 0);
      vtx[k] = b.Vertex(ev.pnt);
    }
    apex = vtx[2];
    ASSERT_EQ(vtx[3], apex);
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.face_indx = face;
    L = Append<JsLoop>(t->tbl_loop, 4, &lp);
    At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, f)->lp_indx = L;
    for (int k = 0; k < 4; ++k) {
      const int e = AddEdge(t.get(), vtx[k], vtx[(k + 1) % 4]);
      AddPEdg(t.get(), L, e, MakeLine2(uv[k], uv[(k + 1) % 4]), (k + 1) % 4, 1, 1);
    }
    degen = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, L)->list_uvcv, 2)->edg_indx;
    At<JsEdge>(t->tbl_edge, degen)->type = JK_EDG_DEGEN;
    ASSERT_EQ(JkSrfEvalGeom(srf, 0.5 * (u0 + u1), 0, 0, &ev), 0);
    const int m = b.Vertex(ev.pnt);
    split = AddEdge(t.get(), m, apex);
  }
  JsNurbSurf* srf = nullptr;  // owned by the table
  double u0 = 0, u1 = 0, urange = 0, vb = 0;
  JsXRef2 face{};
  int L = -1, apex = -1, degen = -1, split = -1;
};

TEST_F(PolePEdgsTest, ThePoleSideIsFoundAndItsToleranceWidened) {
  int poles[4] = {0, 0, 0, 0};
  ASSERT_EQ(SrfFindPoles(srf, JgTolPoint, poles), 0);
  ASSERT_EQ(poles[3], 1);
  struct Case {
    const char* what;
    int version;
    double dv;  // the split end's offset from the pole side
    double du;  // du afterwards
  } cases[] = {
      {"on the side", 2300, 0.0, 0.0},
      {"within the tolerance", 2300, 5e-7, 0.0},
      {"outside it", 2300, 2e-6, 1e-6},
      {"before 1800 the tolerance is 1e-9", 1700, 5e-7, 1e-6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FtrVersion fv(k.version);
    double du = 1e-6, dv = 1e-6;
    int pole = 7, seam = 7;
    VtxFindPoleSide(t.get(), apex, face, srf, {0.5 * (u0 + u1), vb - k.dv}, &du, &dv, &pole, &seam);
    EXPECT_EQ(pole, JK_POLE_V_END);
    EXPECT_EQ(seam, 0);
    EXPECT_EQ(du, k.du == 0.0 ? urange / 1000.0 : k.du);
    EXPECT_EQ(dv, 1e-6);
  }
}

TEST_F(PolePEdgsTest, ThePreEdgesNearestAlongThePoleComeWithTheirNeighbours) {
  FtrVersion fv(2300);
  const int S = AddSlit(t.get(), face, split, {0.5 * (u0 + u1), 0}, {0.5 * (u0 + u1), vb});
  struct Case {
    const char* what;
    double u;
    Cands want;
  } cases[] = {
      {"nearer u1", u0 + 0.7 * (u1 - u0), {{{L, 1}, 1}, {{L, 2}, 0}}},
      {"nearer u0", u0 + 0.3 * (u1 - u0), {{{L, 2}, 1}, {{L, 3}, 0}}},
      {"halfway", 0.5 * (u0 + u1), {{{L, 1}, 1}, {{L, 2}, 0}, {{L, 3}, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Lists l;
    JsCornerPEdgs out{};
    ASSERT_EQ(VtxCollectCornerPEdgs(t.get(), 0, face, {k.u, vb}, 1e-6, 1e-6, JK_POLE_V_END, 0, 0, 0, 0, split, 1, 0,
                                    l.cands, l.flags, &out),
              0);
    EXPECT_EQ(l.Got(), k.want);
    EXPECT_EQ(out.own[0], (JsXRef2{S, 0}));
    EXPECT_EQ(out.isolated, 0);
  }
}

TEST_F(PolePEdgsTest, TheOlderCollectionFallsBackOnTheNearestEndAtThePole) {
  FtrVersion fv(2300);
  AddSlit(t.get(), face, split, {0.5 * (u0 + u1), 0}, {0.5 * (u0 + u1), vb});
  // Tolerances that nothing passes: the pole fallback takes the nearest end
  // at the apex of the side edges and its neighbour across the apex.
  struct Case {
    const char* what;
    double u;
    int version;
    Cands want;
    int isolated;
  } cases[] = {
      {"nearer u1", u0 + 0.7 * (u1 - u0), 2300, {{{L, 1}, 1}, {{L, 2}, 0}}, 0},
      {"nearer u0", u0 + 0.3 * (u1 - u0), 2300, {{{L, 3}, 0}, {{L, 2}, 1}}, 0},
      {"no fallback before 1810", u0 + 0.3 * (u1 - u0), 1800, {}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FtrVersion v(k.version);
    Lists l;
    JsCornerPEdgs out{};
    ASSERT_EQ(VtxCollectCornerPEdgs(t.get(), 1, face, {k.u, vb}, 1e-12, 1e-12, JK_POLE_V_END, 0, 0, 0, 1, split, 1, 0,
                                    l.cands, l.flags, &out),
              0);
    EXPECT_EQ(l.Got(), k.want);
    EXPECT_EQ(out.isolated, k.isolated);
  }
}

}  // namespace
