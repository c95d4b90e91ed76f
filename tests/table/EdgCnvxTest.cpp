// Edge convexity by face normals and by curvature across the edge, and the
// closed-chain search of the blend set-up.
#include <cmath>
#include <vector>

#include "TtShapes.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "query/EdgCnvx.h"

using namespace tttest;

namespace {

constexpr double kTol = 1e-4;

// The edge with two pre-images of a table of two faces.
int SharedEdge(JsApplTopTable* tt) {
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e)
    if (JkTtCount(At<JsEdge>(tt->tbl_edge, e)->list_img) == 2) return e;
  return -1;
}

// The floor of a slot (z = 0, x in [0, 1], normal +z) meeting the slot's
// wall at x = 1 (normal -x, the material beyond it): a concave edge.
int MakeSlotBottom(JsApplTopTable* tt) {
  Builder b(tt);
  const double box[6] = {0, 1, 0, 1, 0, 1};
  const int shell = b.Shell(1, box);
  const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  int surf = -1;
  const int floor = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
  b.Loop(shell, floor, sq, 4);
  const int wall = b.Face(shell, MakePlane({1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
  b.Loop(shell, wall, sq, 4);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return SharedEdge(tt);
}

// A plane (z = 0, x in [-1, 0]) continued tangentially at x = 0 by a quarter
// cylinder of radius 1 about an axis along y: bending down (a convex fillet)
// or up (a concave one). Both faces' natural normals point out (+z at the
// edge).
int MakePlaneFillet(JsApplTopTable* tt, bool concave) {
  Builder b(tt);
  const double box[6] = {-1, 1, 0, 1, -1, 1};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int plane = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 0, 0, 1), nullptr, box, &surf);
  const JsPoint2 sq[4] = {{-1, 0}, {0, 0}, {0, 1}, {-1, 1}};
  b.Loop(shell, plane, sq, 4);
  JsNurbCurv* arc[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    JsArc3Form a{};
    const double x[3] = {0, 0, concave ? -1.0 : 1.0}, y[3] = {1, 0, 0};
    const double n[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    const double c[3] = {0, static_cast<double>(k), concave ? 1.0 : -1.0};
    for (int i = 0; i < 3; ++i) {
      a.place[i][0] = x[i];
      a.place[i][1] = y[i];
      a.place[i][2] = n[i];
      a.place[i][3] = c[i];
    }
    a.radius = 1.0;
    a.a0 = 0.0;
    a.a1 = M_PI / 2;
    EXPECT_EQ(JkNrbMkCrv(21, 3, &a, 0.0, &arc[k]), 0);
  }
  JsNurbSurf* cyl = nullptr;
  EXPECT_EQ(JkCv2CvMkRule(1e-6, arc[0], arc[1], &cyl), 0);
  JkCrvFree(&arc[0]);
  JkCrvFree(&arc[1]);
  const double u0 = cyl->uk.t0, u1 = cyl->uk.t1;
  const int fillet = b.Face(shell, cyl, nullptr, box, &surf);
  const JsPoint2 cq[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
  b.Loop(shell, fillet, cq, 4);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return SharedEdge(tt);
}

}  // namespace

class EdgCnvxTest : public TableTest {};

TEST_F(EdgCnvxTest, NormalClassificationTellsConvexConcaveAndTangent) {
  struct Case {
    const char* name;
    int (*make)(JsApplTopTable*);
    int code;
  };
  const Case cases[] = {
      {"cube edge",
       [](JsApplTopTable* tt) {
         MakeCube(tt);
         return 0;
       },
       JK_CNVX_CONVEX},
      {"slot bottom", MakeSlotBottom, JK_CNVX_CONCAVE},
      {"plane to convex fillet", [](JsApplTopTable* tt) { return MakePlaneFillet(tt, false); }, JK_CNVX_TANGENT},
      {"plane to concave fillet", [](JsApplTopTable* tt) { return MakePlaneFillet(tt, true); }, JK_CNVX_TANGENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table tab;
    const int edge = c.make(tab.get());
    ASSERT_GE(edge, 0);
    int code = -7;
    EXPECT_EQ(JkEdgGetCnvx(tab.get(), edge, kTol, &code), 0);
    EXPECT_EQ(code, c.code);
    code = -7;
    EXPECT_EQ(JkEdgGetCnvxAtT(tab.get(), edge, 0.25, kTol, &code), 0);
    EXPECT_EQ(code, c.code);
  }
}

TEST_F(EdgCnvxTest, EveryCubeEdgeIsConvex) {
  MakeCube(t.get());
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
    int code = -7;
    EXPECT_EQ(JkEdgGetCnvx(t.get(), e, kTol, &code), 0) << e;
    EXPECT_EQ(code, JK_CNVX_CONVEX) << e;
  }
}

TEST_F(EdgCnvxTest, SameWayUsesTurnTheAnswerRound) {
  MakeCube(t.get());
  // The second pre-edge claimed to run against its loop: both uses now run
  // the same way along the edge and the answer swaps.
  JsXRef2 img{};
  ASSERT_EQ(JkListGet(At<JsEdge>(t->tbl_edge, 0)->list_img, 1, &img), 0);
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, img.a)->list_uvcv, img.b);
  ASSERT_EQ(pe->loop_dir, 1);
  pe->loop_dir = -1;
  int code = -7;
  EXPECT_EQ(JkEdgGetCnvxAtT(t.get(), 0, 0.5, kTol, &code), 0);
  EXPECT_EQ(code, JK_CNVX_CONCAVE);
}

TEST_F(EdgCnvxTest, CurvatureClassificationTellsConvexAndConcaveFillets) {
  for (bool concave : {false, true}) {
    SCOPED_TRACE(concave ? "concave" : "convex");
    Table tab;
    const int edge = MakePlaneFillet(tab.get(), concave);
    int code = -7;
    EXPECT_EQ(JkEdgGtTanCnvx(tab.get(), edge, &code), 0);
    EXPECT_EQ(code, concave ? JK_CNVX_CONCAVE : JK_CNVX_CONVEX);
    code = -7;
    EXPECT_EQ(JkEdgGtTanCnvxT(tab.get(), edge, 0.3, &code), 0);
    EXPECT_EQ(code, concave ? JK_CNVX_CONCAVE : JK_CNVX_CONVEX);
  }
}

TEST_F(EdgCnvxTest, DegenerateAndUnknownEdgesAreNotClassifiedByAnyForm) {
  MakeCube(t.get());
  for (int type : {JK_EDG_DEGEN, JK_EDG_UNKNOWN}) {
    SCOPED_TRACE(type);
    At<JsEdge>(t->tbl_edge, 0)->type = type;
    // No geometry is looked at: the pre-images are gone too.
    JsListObj* saved = At<JsEdge>(t->tbl_edge, 0)->list_img;
    At<JsEdge>(t->tbl_edge, 0)->list_img = nullptr;
    int code[4] = {-7, -7, -7, -7};
    EXPECT_EQ(JkEdgGetCnvxAtT(t.get(), 0, 0.5, kTol, &code[0]), 0);
    EXPECT_EQ(JkEdgGetCnvx(t.get(), 0, kTol, &code[1]), 0);
    EXPECT_EQ(JkEdgGtTanCnvxT(t.get(), 0, 0.5, &code[2]), 0);
    EXPECT_EQ(JkEdgGtTanCnvx(t.get(), 0, &code[3]), 0);
    for (int c : code) EXPECT_EQ(c, JK_CNVX_UNKNOWN);
    At<JsEdge>(t->tbl_edge, 0)->list_img = saved;
  }
}

TEST_F(EdgCnvxTest, OpenAndNonManifoldEdges) {
  {
    Table tab;
    MakeHoledFace(tab.get());
    int code = -7;
    EXPECT_EQ(JkEdgGetCnvxAtT(tab.get(), 0, 0.5, kTol, &code), 1);
    EXPECT_EQ(code, -7);
    EXPECT_EQ(JkEdgGetCnvx(tab.get(), 0, kTol, &code), 1);
    EXPECT_EQ(code, -7);
    EXPECT_EQ(JkEdgGtTanCnvxT(tab.get(), 0, 0.5, &code), 0);
    EXPECT_EQ(code, JK_CNVX_UNKNOWN);
  }
  MakeCube(t.get());
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  JsXRef2 first{};
  ASSERT_EQ(JkListGet(e->list_img, 0, &first), 0);
  AppendRef(e->list_img, first);
  int code = -7;
  EXPECT_EQ(JkEdgGetCnvxAtT(t.get(), 0, 0.5, kTol, &code), 1);
  EXPECT_EQ(code, -7);
  EXPECT_EQ(JkEdgGtTanCnvxT(t.get(), 0, 0.5, &code), 0);
  EXPECT_EQ(code, JK_CNVX_UNKNOWN);
}

TEST_F(EdgCnvxTest, SeamHasEqualNormalsAndIsTangent) {
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  int code = -7;
  EXPECT_EQ(JkEdgGetCnvx(t.get(), c.seam, kTol, &code), 0);
  EXPECT_EQ(code, JK_CNVX_TANGENT);
}

TEST_F(EdgCnvxTest, FacesInTwoShellsAreNotComputable) {
  MakeCube(t.get());
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  JsXRef2 img{};
  ASSERT_EQ(JkListGet(e->list_img, 1, &img), 0);
  At<JsLoop>(t->tbl_loop, img.a)->face_indx.a = 7;
  int code = -7;
  EXPECT_EQ(JkEdgGtTanCnvxT(t.get(), 0, 0.5, &code), JK_CNVX_NOT_COMPUTABLE);
  EXPECT_EQ(code, -7);
  EXPECT_EQ(JkEdgGtTanCnvx(t.get(), 0, &code), 1);
  EXPECT_EQ(code, -7);
}

TEST_F(EdgCnvxTest, SecondParameterIsTriedFromVersion2210) {
  // Edge 0's line becomes the cubic A, B, A, B: the same points, but
  // standing still at the middle of the interval (no tangent there), moving
  // at 0.45679.
  MakeCube(t.get());
  JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, At<JsEdge>(t->tbl_edge, 0)->geom_idx);
  JsNurbCurv* line = g->geom_ent.crv;
  const int st = line->stride;
  const double a[3] = {line->cps[0], line->cps[1], line->cps[2]};
  const double b[3] = {line->cps[st], line->cps[st + 1], line->cps[st + 2]};
  std::vector<double> knots{0, 0, 0, 0, 1, 1, 1, 1};
  std::vector<double> cps{a[0], a[1], a[2], b[0], b[1], b[2], a[0], a[1], a[2], b[0], b[1], b[2]};
  JsNurbCurv cubic{};
  cubic.kind = line->kind;
  cubic.flags = JK_NRB_BORROWED;
  cubic.kv.degree = 3;
  cubic.kv.nknots = 8;
  cubic.kv.knots = knots.data();
  cubic.kv.t0 = 0;
  cubic.kv.t1 = 1;
  cubic.stride = 3;
  cubic.ncp = 4;
  cubic.cps = cps.data();
  cubic.app.kind = -1;
  JsNurbCurv* owned = JkCrvCpy(&cubic);
  ASSERT_NE(owned, nullptr);
  JkCrvFree(&line);
  g->geom_ent.crv = owned;
  for (int v : {2209, 2210}) {
    SCOPED_TRACE(v);
    FtrVersion fv(v);
    int code = -7;
    EXPECT_EQ(JkEdgGetCnvx(t.get(), 0, kTol, &code), v >= 2210 ? 0 : 1);
    EXPECT_EQ(code, v >= 2210 ? JK_CNVX_CONVEX : -7);
  }
}

TEST_F(EdgCnvxTest, BadArgumentsFail) {
  MakeCube(t.get());
  int code = -7;
  EXPECT_EQ(JkEdgGetCnvx(t.get(), 999, kTol, &code), 1);
  EXPECT_EQ(JkEdgGtTanCnvx(t.get(), 999, &code), 1);
  EXPECT_EQ(JkEdgGtTanCnvxT(t.get(), -1, 0.5, &code), 1);
  EXPECT_EQ(JkEdgGetCnvxAtT(nullptr, 0, 0.5, kTol, &code), 1);
  EXPECT_EQ(JkEdgGetCnvxAtT(t.get(), 0, 0.5, kTol, nullptr), 1);
  EXPECT_EQ(code, -7);
}

namespace {

struct Chain {
  std::vector<int> ids;
  std::vector<int> ends;
  std::vector<int> visits;
};

// The blend set-up's seeding: edge `seed` used, its second vertex counted,
// searched from there to its first vertex.
int Search(Chain& c, int seed, int* found, std::vector<int>* path) {
  JsListObj* list = nullptr;
  EXPECT_EQ(JkListMk(2, 4, 4, 4, 0, &list), 0);
  std::fill(c.visits.begin(), c.visits.end(), 0);
  const int from = c.ends[2 * seed + 1], to = c.ends[2 * seed];
  c.visits[from] = 1;
  c.ids[seed] = -1;
  *found = 0;
  const int st = JkSrchStrtVrt(to, from, c.ids.data(), static_cast<int>(c.ids.size()), c.ends.data(), c.visits.data(),
                               found, list);
  *path = Ints(list);
  JkListDel(&list);
  return st;
}

}  // namespace

TEST_F(EdgCnvxTest, ChainSearchFindsAClosedChainBackwards) {
  // A square 0-1-2-3 of edges with ids 10..13, and a loose edge 4-5.
  Chain c{{10, 11, 12, 13, 14}, {0, 1, 1, 2, 2, 3, 3, 0, 4, 5}, std::vector<int>(6)};
  int found = 0;
  std::vector<int> path;
  EXPECT_EQ(Search(c, 0, &found, &path), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(path, (std::vector<int>{13, 12, 11}));
}

TEST_F(EdgCnvxTest, ChainSearchStopsAtASecondVisit) {
  // Vertex 2 already counted: the first edge from 1 meets it again, and the
  // search stops although the next edge reaches the target.
  std::vector<int> ids{10, 11}, ends{1, 2, 1, 0}, visits{0, 1, 1};
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &list), 0);
  int found = 0;
  EXPECT_EQ(JkSrchStrtVrt(0, 1, ids.data(), 2, ends.data(), visits.data(), &found, list), JK_SRCH_VTX_TWICE);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(JkTtCount(list), 0);
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2}));
  JkListDel(&list);
}

TEST_F(EdgCnvxTest, ChainSearchBacksOutOfAStepBackToItsStart) {
  // From 1 over 1-2 and the parallel edge back to 1: that branch is given
  // up (its used marks stay), and the other parallel edge leads on through
  // 3 to the target.
  Chain c{{10, 11, 12, 13, 14}, {0, 1, 1, 2, 1, 2, 2, 3, 3, 0}, std::vector<int>(4)};
  int found = 0;
  std::vector<int> path;
  EXPECT_EQ(Search(c, 0, &found, &path), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(path, (std::vector<int>{14, 13, 12}));
}

TEST_F(EdgCnvxTest, ChainSearchWithoutAChainFindsNothing) {
  Chain c{{10, 11}, {0, 1, 1, 2}, std::vector<int>(3)};
  int found = 0;
  std::vector<int> path;
  EXPECT_EQ(Search(c, 0, &found, &path), 0);
  EXPECT_EQ(found, 0);
  int visits[3] = {0, 0, 0};
  EXPECT_EQ(JkSrchStrtVrt(0, 1, c.ids.data(), 2, c.ends.data(), visits, &found, nullptr), 1);
}
