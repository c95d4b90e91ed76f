// The checks and repairs of a cell polygon: the least-squares normal, flat
// polygons, spikes, near points and the crossing made a touch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CellFaces.h"
#include "tess/CellPolyCheck.h"

using namespace tttest;
using namespace tesstest;

namespace {

class CellPolyCheck : public HungRepTest {
 protected:
  void SetUp() override {
    HungRepTest::SetUp();
    h = MakeHoledFace(t.get());  // the plane (u, v) -> (u, v, 0)
    rep = Hang(h.shell, h.face);
    b.rep = rep;
  }
  // A polygon of the nodes made at the points, in order; capacity spare
  // places beyond them.
  void Poly(const std::vector<JsPoint2>& pts, int spare = 0) {
    if (p.p.points) JkMemFree(&p.p.points);
    ASSERT_EQ(JkMemAlloc(sizeof(JsCellPnt) * (pts.size() + spare), &p.p.points), 0);
    p.p.count = static_cast<int>(pts.size());
    p.p.capacity = p.p.count + spare;
    for (size_t k = 0; k < pts.size(); ++k) {
      const int n = b.Node(kNodeVertex, pts[k].u, pts[k].v);
      p.p.points[k] = JsCellPnt{Uv(pts[k].u, pts[k].v), n, 0, 0, -1, n};
    }
  }
  // A polygon whose points are the given nodes.
  void NodePoly(const std::vector<int>& nodes) {
    if (p.p.points) JkMemFree(&p.p.points);
    ASSERT_EQ(JkMemAlloc(sizeof(JsCellPnt) * nodes.size(), &p.p.points), 0);
    p.p.count = p.p.capacity = static_cast<int>(nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k)
      p.p.points[k] = JsCellPnt{rep->nodes[nodes[k]].pnt, nodes[k], 0, 0, -1, nodes[k]};
  }
  int Prepare(int mode) {
    const JsXRef2 f{h.shell, h.face};
    return CellPolyPrepare(t.get(), &f, mode, &p.p, rep->nodes, rep->bnd, 1e-3, &first, &second);
  }
  void TearDown() override {
    if (p.p.points) JkMemFree(&p.p.points);
    HungRepTest::TearDown();
  }
  HoledFace h;
  FaceRep* rep = nullptr;
  RepBuilder b{nullptr};
  OwnedPoly p;
  int first = 7, second = 7;
};

std::vector<double> Normal(const std::vector<double>& pts) {
  double n[3] = {9, 9, 9};
  EXPECT_EQ(EstNormalAxis(static_cast<int>(pts.size() / 3), pts.data(), n), 0);
  return {n[0], n[1], n[2]};
}

}  // namespace

TEST(EstNormalAxis, PlanesAndDegenerateSets) {
  EXPECT_EQ(Normal({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}), (std::vector<double>{0, 0, -1}));
  // The fitted coordinate's component is always negative: x = 2 and y = 3.
  EXPECT_EQ(Normal({2, 0, 0, 2, 1, 0, 2, 1, 1, 2, 0, 1}), (std::vector<double>{-1, 0, 0}));
  EXPECT_EQ(Normal({0, 3, 0, 1, 3, 0, 1, 3, 1, 0, 3, 2}), (std::vector<double>{0, -1, 0}));
  // z = x: the normal (1, 0, -1) / sqrt 2.
  const std::vector<double> tilt = Normal({0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0});
  EXPECT_NEAR(tilt[0], std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(tilt[1], 0.0, 1e-15);
  EXPECT_NEAR(tilt[2], -std::sqrt(0.5), 1e-15);
  // Collinear points determine no plane; nor do two.
  double n[3];
  const double line[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  EXPECT_EQ(EstNormalAxis(3, line, n), 1);
  EXPECT_EQ(EstNormalAxis(2, line, n), 1);
  EXPECT_EQ(EstNormalAxis(3, nullptr, n), 1);
}

TEST_F(CellPolyCheck, FlatPolygonsAreEmptied) {
  struct Case {
    const char* name;
    std::vector<JsPoint2> pts;
    int flat;
  };
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0},
      {"two points", {{0, 0}, {1, 0}}, 1},
      {"thin in v", {{0, 0}, {0.25, 2e-10}, {0.5, 0}, {0.75, 5e-10}, {1, 0}}, 1},
      {"thin in u", {{0, 0}, {5e-10, 0.5}, {0, 1}}, 1},
      {"two distinct", {{0, 0}, {1, 0}, {1e-10, 0}, {1, 1e-10}}, 1},
      {"triangle", {{0, 0}, {1, 0}, {1, 1}}, 0},
      {"out and back", {{0, 0}, {1, 0}, {1, 1}, {1, 0}}, 1},
      {"lobes that cancel", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Poly(c.pts);
    EXPECT_EQ(CellPolyIsFlat(p.p.count, p.p.points, 1e-9), c.flat);
  }
  // Through the check: a 5-point polygon spanning less than 1e-9 in v is
  // emptied, its polyline point's flag cleared.
  Poly({{0, 0}, {0.25, 2e-10}, {0.5, 0}, {0.75, 5e-10}, {1, 0}});
  rep->nodes[p.p.points[2].node].kind = kNodeBndPnt;
  rep->nodes[p.p.points[2].node].prevB = b.Bnd({h.outer, 0}, p.p.points[2].node);
  rep->bnd[0].flag = 1;
  EXPECT_EQ(Prepare(kCellModeU), 0);
  EXPECT_EQ(p.p.count, 0);
  EXPECT_EQ(rep->bnd[0].flag, 0);
}

TEST_F(CellPolyCheck, FigureEightGetsItsCrossingTwice) {
  // Segments 0 and 2 cross at (4/3, 2/3).
  Poly({{0, 0}, {2, 1}, {2, 0}, {0, 2}}, 0);
  const std::vector<int> before = PolyNodes(p.p);
  ASSERT_EQ(Prepare(kCellModeU), 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 4);
  ASSERT_EQ(p.p.count, 6);
  EXPECT_EQ(p.p.capacity, 6);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{before[0], before[1], before[1], before[2], before[3], before[3]}));
  for (int k : {1, 4}) {
    EXPECT_NEAR(p.p.points[k].pnt.u, 4.0 / 3, 1e-15);
    EXPECT_NEAR(p.p.points[k].pnt.v, 2.0 / 3, 1e-15);
    EXPECT_NEAR(p.p.points[k].pnt.x, 4.0 / 3, 1e-15);
    EXPECT_NEAR(p.p.points[k].pnt.y, 2.0 / 3, 1e-15);
    EXPECT_EQ(p.p.points[k].pnt.z, 0.0);
  }
  EXPECT_EQ(p.p.points[2].pnt.u, 2.0);
  // Checked again, the polygon touches itself at a vertex: no crossing.
  ASSERT_EQ(Prepare(kCellModeU), 0);
  EXPECT_EQ(p.p.count, 6);
}

TEST_F(CellPolyCheck, ModeTwoIsNeverChanged) {
  Poly({{0, 0}, {2, 1}, {2, 0}, {0, 2}});
  ASSERT_EQ(Prepare(kCellModeV), 0);
  EXPECT_EQ(p.p.count, 4);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(second, -1);
  Poly({{0, 0}, {1, 0}});
  ASSERT_EQ(Prepare(kCellModeV), 0);
  EXPECT_EQ(p.p.count, 2);
}

TEST_F(CellPolyCheck, CrossingInsertionFailureLeavesThePolygon) {
  Poly({{0, 0}, {2, 1}, {2, 0}, {0, 2}});
  const std::vector<int> before = PolyNodes(p.p);
  JkMemTestFailAt(1);
  const int st = Prepare(kCellModeU);
  JkMemTestFailAt(0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(PolyNodes(p.p), before);
  EXPECT_EQ(p.p.capacity, 4);
}

TEST_F(CellPolyCheck, SpikesAreCutOff) {
  // Nodes a b c d c e f: out to d and back; d lies inside a polyline.
  std::vector<int> n;
  const double uv[6][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 5}, {2, 1}, {0, 1}};
  for (const auto& q : uv) n.push_back(b.Node(kNodeVertex, q[0], q[1]));
  rep->nodes[n[3]].kind = kNodeBndPnt;
  rep->nodes[n[3]].prevB = b.Bnd({h.outer, 0}, n[3]);
  rep->bnd[0].flag = 1;
  NodePoly({n[0], n[1], n[2], n[3], n[2], n[4], n[5]});
  EXPECT_EQ(CellPolySpikesRemove(rep->nodes, rep->bnd, &p.p), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{n[0], n[1], n[2], n[4], n[5]}));
  EXPECT_EQ(rep->bnd[0].flag, 0);
  // The spike at the start: the last point is the second's node.
  NodePoly({n[0], n[1], n[2], n[4], n[5], n[1]});
  EXPECT_EQ(CellPolySpikesRemove(rep->nodes, rep->bnd, &p.p), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{n[1], n[2], n[4], n[5]}));
  // Fewer than 6 points stay as they are; all spike: dropped.
  NodePoly({n[0], n[1], n[0], n[1], n[0]});
  EXPECT_EQ(CellPolySpikesRemove(rep->nodes, rep->bnd, &p.p), 0);
  EXPECT_EQ(p.p.count, 5);
  NodePoly({n[0], n[1], n[0], n[2], n[0], n[3], n[0]});
  EXPECT_EQ(CellPolySpikesRemove(rep->nodes, rep->bnd, &p.p), 1);
}

TEST_F(CellPolyCheck, NearPointsAreDropped) {
  // A point 1e-6 from the one before it: within 1e-5 (the limit 1e-10
  // squared), dropped; one 1e-3 away stays.
  Poly({{0, 0}, {1e-6, 0}, {1, 0}, {1, 1}, {1e-3, 1}, {0, 1}});
  const std::vector<int> all = PolyNodes(p.p);
  EXPECT_EQ(CellPolyNearPointsRemove(rep->nodes, rep->bnd, &p.p, 1e-3), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{all[0], all[2], all[3], all[4], all[5]}));
  // The second-last point at the last.
  Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1 + 1e-6}, {0, 1}});
  const std::vector<int> tail = PolyNodes(p.p);
  EXPECT_EQ(CellPolyNearPointsRemove(rep->nodes, rep->bnd, &p.p, 1e-3), 0);
  EXPECT_EQ(PolyNodes(p.p), (std::vector<int>{tail[0], tail[1], tail[2], tail[4]}));
  // Two points left: dropped; through the check in mode 1 it is emptied.
  Poly({{0, 0}, {1e-7, 0}, {1, 0}, {1, 1e-7}});
  EXPECT_EQ(CellPolyNearPointsRemove(rep->nodes, rep->bnd, &p.p, 1e-3), 1);
  Poly({{0, 0}, {1e-7, 0}, {2e-7, 0}, {1, 0}, {1, 1e-7}});
  EXPECT_EQ(Prepare(kCellModeU), 0);
  EXPECT_EQ(p.p.count, 0);
}

TEST_F(CellPolyCheck, BadInputIsRefused) {
  Poly({{0, 0}, {1, 0}, {1, 1}});
  EXPECT_EQ(CellPolyPrepare(t.get(), nullptr, 1, &p.p, rep->nodes, rep->bnd, 1e-3, &first, &second), 1);
  const JsXRef2 f{h.shell, h.face};
  EXPECT_EQ(CellPolyPrepare(t.get(), &f, 1, nullptr, rep->nodes, rep->bnd, 1e-3, &first, &second), 1);
  EXPECT_EQ(CellPolyPrepare(t.get(), &f, 1, &p.p, rep->nodes, rep->bnd, 1e-3, nullptr, &second), 1);
}
