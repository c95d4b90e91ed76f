// The radial sort of an edge's pre-images: faces at right angles, tangent
// faces ordered by curvature, the comparison rules and bad edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TtBuild.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "table/EdgRadSort.h"

using namespace tttest;

namespace {

constexpr double kPi = 3.14159265358979323846;

class RadSort : public ::testing::Test {
 protected:
  void TearDown() override {
    JkTopTabDel(t.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  // A face of its own shell whose first pre-edge runs along the z axis from
  // (0, 0, 0) to (0, 0, 1) and whose surface leaves the axis along dir.
  int PlaneFace(Builder& b, JsPoint dir) {
    const double box[6] = {0, 1, 0, 1, 0, 1};
    const int shl = b.Shell(1, box);
    int surf = -1;
    const int face = b.Face(shl, MakePlane({0, 0, 0}, {0, 0, 1}, dir, 0, 1, 0, 1), MakeLabel(1, 1, 0), box, &surf);
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return b.Loop(shl, face, sq, 4);
  }
  // The same on a cylinder of radius r whose axis is parallel to z through
  // r (z x dir): it leaves the z axis along dir and bends to its left.
  int CylinderFace(Builder& b, double r, JsPoint dir = {1, 0, 0}) {
    JsNurbCurv* prof = MakeLine3({0, 0, 0}, {0, 0, 1});
    JsRevDef def{{-r * dir.y, r * dir.x, 0}, {0, 0, 1}, prof, 0.0, kPi / 2};
    JsNurbSurf* srf = nullptr;
    EXPECT_EQ(JkNrbMkSrf(6, &def, &srf), 0);
    JkCrvFree(&prof);
    const double box[6] = {0, r, 0, r, 0, 1};
    const int shl = b.Shell(1, box);
    int surf = -1;
    const int face = b.Face(shl, srf, MakeLabel(1, 2, 0), box, &surf);
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, kPi / 2}, {0, kPi / 2}};
    return b.Loop(shl, face, sq, 4);
  }
  std::vector<int> LoopsOf(int edge) {
    std::vector<int> out;
    JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
    for (int i = 0; i < JkTtCount(e->list_img); ++i) {
      JsXRef2 r{};
      EXPECT_EQ(JkListGet(e->list_img, i, &r), 0);
      out.push_back(r.a);
    }
    return out;
  }
  void SetOrder(int edge, const std::vector<int>& loops) {
    JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
    ASSERT_EQ(JkListReset(e->list_img), 0);
    for (int l : loops) AppendRef(e->list_img, {l, 0});
  }
  const long live = JkMemTestLiveBlocks();
  Table t;
};

// The direction at angle a about +z on the axes the sort takes.
JsPoint AtAngle(double a) {
  const double tan[3] = {0, 0, 1};
  double x[3];
  EXPECT_EQ(JkV3PerpUnit(tan, x), 0);
  const double y[3] = {-x[1], x[0], 0};
  return {std::cos(a) * x[0] + std::sin(a) * y[0], std::cos(a) * x[1] + std::sin(a) * y[1], 0};
}

}  // namespace

TEST_F(RadSort, FourPlanesAtRightAnglesComeOutByIncreasingAngle) {
  Builder b(t.get());
  // Right angles, turned off the axes so that no face lies at exactly +-pi.
  JsPoint dirs[4];
  for (int k = 0; k < 4; ++k) dirs[k] = {std::cos(kPi / 6 + k * kPi / 2), std::sin(kPi / 6 + k * kPi / 2), 0};
  int loops[4];
  for (int k = 0; k < 4; ++k) loops[k] = PlaneFace(b, dirs[k]);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  const int edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loops[0])->list_uvcv, 0)->edg_indx;
  SetOrder(edge, {loops[2], loops[0], loops[3], loops[1]});
  // The expected order: by the angle of each face's direction about +z, on
  // the axes the sort itself takes.
  const double tan[3] = {0, 0, 1};
  double x[3];
  ASSERT_EQ(JkV3PerpUnit(tan, x), 0);
  const double y[3] = {tan[1] * x[2] - tan[2] * x[1], tan[2] * x[0] - tan[0] * x[2], tan[0] * x[1] - tan[1] * x[0]};
  std::vector<std::pair<double, int>> byAngle;
  for (int k = 0; k < 4; ++k) {
    const JsPoint& d = dirs[k];
    byAngle.push_back({std::atan2(d.x * y[0] + d.y * y[1], d.x * x[0] + d.y * x[1]), loops[k]});
  }
  std::sort(byAngle.begin(), byAngle.end());
  std::vector<int> want;
  for (auto& p : byAngle) want.push_back(p.second);

  ASSERT_EQ(JkEdgRadSort(t.get(), edge, JgTolPoint), 0);
  EXPECT_EQ(LoopsOf(edge), want);
  JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  EXPECT_EQ(e->sorted, 1);
  EXPECT_EQ(e->mod, JK_TT_MODIFIED);
  // A sorted edge is left as it is, even out of order.
  SetOrder(edge, {loops[1], loops[0], loops[3], loops[2]});
  e->mod = JK_TT_UN_MODIFIED;
  ASSERT_EQ(JkEdgRadSort(t.get(), edge, JgTolPoint), 0);
  EXPECT_EQ(LoopsOf(edge), (std::vector<int>{loops[1], loops[0], loops[3], loops[2]}));
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(RadSort, TangentPlaneAndCylinderAreOrderedBySignedCurvature) {
  Builder b(t.get());
  const int cyl = CylinderFace(b, 2.0);
  const int pln = PlaneFace(b, {1, 0, 0});
  const int edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, cyl)->list_uvcv, 0)->edg_indx;
  ASSERT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, pln)->list_uvcv, 0)->edg_indx, edge);
  EXPECT_EQ(LoopsOf(edge), (std::vector<int>{cyl, pln}));
  ASSERT_EQ(JkEdgRadSort(t.get(), edge, JgTolPoint), 0);
  EXPECT_EQ(LoopsOf(edge), (std::vector<int>{pln, cyl}));
}

TEST_F(RadSort, TangentFacesAcrossPlusMinusPiAreRotated) {
  // The plane just above -pi, the cylinder just below pi: by angle the plane
  // comes first, but across the seam they are tangent and the plane (the
  // smaller curvature) goes before the cylinder, so the cylinder leads.
  Builder b(t.get());
  const double d = 1e-7;
  const int pln = PlaneFace(b, AtAngle(-kPi + d));
  const int cyl = CylinderFace(b, 2.0, AtAngle(kPi - d));
  const int edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, pln)->list_uvcv, 0)->edg_indx;
  ASSERT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, cyl)->list_uvcv, 0)->edg_indx, edge);
  ASSERT_EQ(JkEdgRadSort(t.get(), edge, JgTolPoint), 0);
  EXPECT_EQ(LoopsOf(edge), (std::vector<int>{cyl, pln}));
}

TEST_F(RadSort, AComparisonTrueBothWaysEndsTheWrapAround) {
  // Two tangent planes across the seam, both with solid side 5 and the same
  // orientation: each compares before the other.
  Builder b(t.get());
  const int p1 = PlaneFace(b, AtAngle(-kPi + 1e-7));
  const int p2 = PlaneFace(b, AtAngle(kPi - 1e-7));
  for (int l : {p1, p2}) {
    const JsXRef2 f = At<JsLoop>(t->tbl_loop, l)->face_indx;
    At<JsFace>(At<JsShell>(t->tbl_shell, f.a)->list_face, f.b)->solid_side = 5;
  }
  const int edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, p1)->list_uvcv, 0)->edg_indx;
  ASSERT_EQ(JkEdgRadSort(t.get(), edge, JgTolPoint), 0);
  EXPECT_EQ(LoopsOf(edge).size(), 2u);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->sorted, 1);
}

TEST_F(RadSort, OnePreImageIsKeptAndTheEdgeMarkedSorted) {
  HoledFace h = MakeHoledFace(t.get());
  const int edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.outer)->list_uvcv, 1)->edg_indx;
  ASSERT_EQ(JkEdgRadSort(t.get(), edge, JgTolPoint), 0);
  EXPECT_EQ(LoopsOf(edge), (std::vector<int>{h.outer}));
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->sorted, 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->mod, JK_TT_MODIFIED);
}

TEST_F(RadSort, AnUnsetDirectionIsWorkedOutOnTheWay) {
  Cube c = MakeCube(t.get());
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[2])->list_uvcv, 0);
  const int want = pe->edge_dir;
  pe->edge_dir = 0;
  ASSERT_EQ(JkEdgRadSort(t.get(), pe->edg_indx, JgTolPoint), 0);
  EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[2])->list_uvcv, 0)->edge_dir, want);
}

TEST_F(RadSort, BadEdgesFailAndKeepTheirRecords) {
  Cube c = MakeCube(t.get());
  EXPECT_EQ(JkEdgRadSort(t.get(), 40, JgTolPoint), 1);
  // No pre-images at all.
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  JsListObj* imgs = e->list_img;
  e->list_img = nullptr;
  EXPECT_EQ(JkEdgRadSort(t.get(), 0, JgTolPoint), 1);
  EXPECT_EQ(e->sorted, 0);
  EXPECT_EQ(e->mod, JK_TT_UN_MODIFIED);
  JsListObj* empty = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 2, 2, 0, &empty), 0);
  e->list_img = empty;
  EXPECT_EQ(JkEdgRadSort(t.get(), 0, JgTolPoint), 1);
  EXPECT_EQ(e->list_img, empty);
  JkListDel(&e->list_img);
  e->list_img = imgs;
  // A pre-image whose loop does not exist.
  JsEdge* e1 = At<JsEdge>(t->tbl_edge, 1);
  JsListObj* before = e1->list_img;
  AppendRef(e1->list_img, {77, 0});
  EXPECT_EQ(JkEdgRadSort(t.get(), 1, JgTolPoint), 1);
  EXPECT_EQ(e1->list_img, before);
  EXPECT_EQ(e1->list_img->count, 3);
  EXPECT_EQ(e1->sorted, 0);
  EXPECT_EQ(e1->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkEdgRadSort(nullptr, 1, JgTolPoint), 1);
  (void)c;
}

TEST(RadSortCmp, RulesForFacesWithinTheAngleTolerance) {
  RadSortImage im[2] = {};
  im[0].prod = im[1].prod = 1;
  im[0].face = 3;
  im[1].face = 1;
  RadSortKey a{}, b{};
  a.index = 0;
  b.index = 1;
  a.rel_tol = b.rel_tol = 1e-6;
  // By angle.
  a.angle = -1.0;
  b.angle = 1.0;
  EXPECT_EQ(EdgRadSortCmp(a, b, im, 1e-6), 1);
  EXPECT_EQ(EdgRadSortCmp(b, a, im, 1e-6), -1);
  // Tangent: the smaller signed curvature first.
  b.angle = a.angle;
  a.curv = 0.0;
  b.curv = 0.5;
  EXPECT_EQ(EdgRadSortCmp(a, b, im, 1e-6), 1);
  EXPECT_EQ(EdgRadSortCmp(b, a, im, 1e-6), -1);
  // Same curvature, same orientation 1: the higher face index first.
  b.curv = 0.0;
  EXPECT_EQ(EdgRadSortCmp(a, b, im, 1e-6), 1);
  EXPECT_EQ(EdgRadSortCmp(b, a, im, 1e-6), 0);
  // Orientation -1: the lower face index first.
  im[0].prod = im[1].prod = -1;
  EXPECT_EQ(EdgRadSortCmp(a, b, im, 1e-6), 0);
  EXPECT_EQ(EdgRadSortCmp(b, a, im, 1e-6), 1);
  // Open solid sides 5 and 6 on both: by the first one's orientation.
  im[0].solid_side = 5;
  im[1].solid_side = 6;
  EXPECT_EQ(EdgRadSortCmp(a, b, im, 1e-6), -1);
  im[0].prod = 1;
  EXPECT_EQ(EdgRadSortCmp(a, b, im, 1e-6), 1);
  // Opposite orientations: curvature before 2210, orientation from 2210.
  im[0].solid_side = im[1].solid_side = 1;
  im[0].prod = -1;
  im[1].prod = 1;
  const int saved = JgFtrVersion;
  JgFtrVersion = 2209;
  EXPECT_EQ(EdgRadSortCmp(a, b, im, 1e-6), -1);
  JgFtrVersion = 2210;
  EXPECT_EQ(EdgRadSortCmp(a, b, im, 1e-6), -1);
  EXPECT_EQ(EdgRadSortCmp(b, a, im, 1e-6), 1);
  JgFtrVersion = saved;
}
