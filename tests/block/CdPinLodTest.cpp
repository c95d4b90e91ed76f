// The levels of detail of a pin block: the level count, the quadrics and
// the cost buckets on tiny meshes, a refused fold, the strips of a mesh,
// the levels of a closed sphere and of an open square (about half the
// triangles each, the border kept, one shared vertex object, tolerances),
// the mirror rebuild, and every failure with what it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "MeshBlockFixture.h"
#include "PinSpheres.h"
#include "access/CdTarg.h"
#include "block/CdPinLod.h"
#include "block/PinLodBuild.h"
#include "core/JkMem.h"
#include "dispdata/CdHierStrip.h"
#include "om/OmMethods.h"

namespace {

namespace PinLod = Halvern::Tarvo::Db::PinLod;

// An octahedron's unit sphere split k times (8 x 4^k triangles), facing out.
JK::PIN Sphere(int k) {
  std::vector<std::array<double, 3>> pts = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  std::vector<std::array<int, 3>> tris = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                                          {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
  for (int s = 0; s < k; ++s) {
    std::map<std::pair<int, int>, int> mid;
    auto m = [&](int a, int b) {
      const auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      std::array<double, 3> p;
      double len = 0;
      for (int c = 0; c < 3; ++c) {
        p[c] = 0.5 * (pts[a][c] + pts[b][c]);
        len += p[c] * p[c];
      }
      for (double& c : p) c /= std::sqrt(len);
      pts.push_back(p);
      mid[key] = static_cast<int>(pts.size() - 1);
      return mid[key];
    };
    std::vector<std::array<int, 3>> next;
    for (const auto& t : tris) {
      const int ab = m(t[0], t[1]), bc = m(t[1], t[2]), ca = m(t[2], t[0]);
      next.insert(next.end(), {{t[0], ab, ca}, {ab, t[1], bc}, {ca, bc, t[2]}, {ab, bc, ca}});
    }
    tris.swap(next);
  }
  JK::PIN pin;
  for (const auto& p : pts) pin.Nodes().push_back({p[0], p[1], p[2]});
  JK::EdgesMap map;
  for (const auto& t : tris) pin.AddFace(t[0], t[1], t[2], map, true);
  return pin;
}

// The unit square split into n x n cells of two triangles each.
JK::PIN Square(int n) {
  JK::PIN pin;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) pin.Nodes().push_back({double(i) / n, double(j) / n, 0.0});
  JK::EdgesMap map;
  auto at = [n](int i, int j) { return j * (n + 1) + i; };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      pin.AddFace(at(i, j), at(i + 1, j), at(i, j + 1), map, true);
      pin.AddFace(at(i, j + 1), at(i + 1, j), at(i + 1, j + 1), map, true);
    }
  return pin;
}

// Counts the twin changes reported.
struct TwinCount : JK::TPinManipulationVisitor {
  int n = 0;
  void TwinChanged(int, int, int) override { ++n; }
};

TEST(PinLodCount, LevelsByTriangles) {
  const struct {
    int faces, levels;
  } cases[] = {{0, 1},          {150, 1},        {199, 1},
               {200, 1},        {400, 2},        {512, 2},
               {2048, 4},       {100 << 20, 20}, {(100 << 20) + 1, 20},
               {2000000000, 20}};
  for (const auto& c : cases) EXPECT_EQ(CdPinLodCount(c.faces), c.levels) << c.faces;
}

TEST(PinLodQueue, BucketBounds) {
  EXPECT_FLOAT_EQ(PinLod::BucketBound(0), 1e-8f);
  EXPECT_FLOAT_EQ(PinLod::BucketBound(4), 0.0008f * 0.0008f);
  EXPECT_FLOAT_EQ(PinLod::BucketBound(5), 1e-6f);
  EXPECT_FLOAT_EQ(PinLod::BucketBound(39), 8000.0f * 8000.0f);
  EXPECT_EQ(PinLod::BucketBound(40), 1e30f);
  const struct {
    float cost;
    int bucket;
  } cases[] = {{0.0f, 0},
               {PinLod::BucketBound(0), 1},
               {0.5f * PinLod::BucketBound(7), 7},
               {PinLod::BucketBound(39), 40},
               {1e15f, 40}};
  for (const auto& c : cases) EXPECT_EQ(PinLod::BucketOf(c.cost), c.bucket) << c.cost;
}

TEST(PinLodQuadric, ClosedMeshHasOnlyFacePlanes) {
  JK::PIN pin = Sphere(0);
  JK::TPinManipulationVisitor v;
  PinLod::Decimator d(pin, v);
  d.Prepare();
  // Node 0 (1, 0, 0) meets the four planes x ± y ± z = 1.
  const float third = 1.0f / 3.0f;
  const PinLod::Quadric want = {4 * third, 0, 4 * third, 0, 0, 4 * third, -4 * third, 0, 0, 4 * third};
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(d.NodeQuadric(0)[size_t(k)], want[size_t(k)], 1e-6) << k;
  // A neighbour lies on two of a node's planes and 2 / sqrt 3 off the other
  // two: every half-edge costs 8 / 3, so each pair queues its lower index.
  const int bucket = PinLod::BucketOf(8.0f / 3.0f);
  EXPECT_EQ(bucket, 21);
  EXPECT_EQ(d.QueuedIn(bucket), 12);
  for (int e = 0; e < pin.EdgeCount(); ++e) {
    EXPECT_NEAR(d.Cost(e), 8.0f / 3.0f, 1e-5) << e;
    EXPECT_EQ(d.BucketOfEdge(e), e < pin.EdgeAt(e).twin ? bucket : -1) << e;
  }
}

TEST(PinLodQuadric, BorderPlanesWeighTenThousand) {
  JK::PIN pin = Square(1);
  JK::TPinManipulationVisitor v;
  PinLod::Decimator d(pin, v);
  d.Prepare();
  // Node 0 lies on the borders y = 0 and x = 0 and on one face z = 0.
  const PinLod::Quadric want = {10000, 0, 10000, 0, 0, 1, 0, 0, 0, 0};
  for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(d.NodeQuadric(0)[size_t(k)], want[size_t(k)]) << k;
  // The shared diagonal 1 -> 2: node 2 under node 1's quadric (borders
  // x = 1, y = 0 and both faces): 10000 + 10000.
  EXPECT_FLOAT_EQ(d.Cost(1), 20000.0f);
  EXPECT_FALSE(d.TowardsOrigin(1));
}

TEST(PinLodDecimate, OneCollapseJoinsTheTwinsAcrossBothTriangles) {
  // (An octahedron has no collapse: each would leave a triangle through
  // the centre, standing on edge.)
  JK::PIN pin = Sphere(1);
  TwinCount v;
  PinLod::Decimator d(pin, v);
  d.Prepare();
  // 32 triangles x 1/16 x 0.5: one collapse, two triangles gone, four twin
  // changes.
  EXPECT_EQ(d.Step(1.0 / 16.0), 1);
  EXPECT_EQ(v.n, 4);
  EXPECT_EQ(d.LiveTriangles(), 30);
  for (int e = 0; e < pin.EdgeCount(); ++e) {
    if (pin.EdgeAt(e).next == -1) continue;
    const int t = pin.EdgeAt(e).twin;
    ASSERT_GE(t, 0) << e;
    EXPECT_EQ(pin.EdgeAt(t).twin, e);
    EXPECT_EQ(pin.EdgeAt(t).node, pin.EdgeAt(pin.EdgeAt(e).next).node) << e;
  }
}

TEST(PinLodDecimate, AMeshWithoutNodeToEdgeEntriesHalves) {
  JK::PIN pin = Sphere(1);  // 32 triangles
  pin.NodeEdge().clear();
  JK::TPinManipulationVisitor v;
  PinLod::Decimator d(pin, v);
  d.Prepare();
  // trunc(32 x 0.5 x 0.5) = 8 collapses of two triangles.
  EXPECT_EQ(d.Step(0.5), 8);
  EXPECT_EQ(d.LiveTriangles(), 16);
  EXPECT_EQ(pin.FaceCount(), 16);
}

// A flat fan about node 0 whose collapse into node 1 (2, 0) would turn the
// triangle 0, 2, 3 over: the line 2-3 lies between them.
JK::PIN FoldFan() {
  JK::PIN pin;
  pin.Nodes() = {{0, 0, 0}, {2, 0, 0}, {0.5, 0.2, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0.5, -0.2, 0}};
  JK::EdgesMap map;
  for (int i = 1; i <= 6; ++i) pin.AddFace(0, i, i % 6 + 1, map, true);
  return pin;
}

TEST(PinLodDecimate, AFoldingCollapseIsRefusedForTheStep) {
  JK::PIN pin = FoldFan();
  JK::TPinManipulationVisitor v;
  PinLod::Decimator d(pin, v);
  d.Prepare();
  const int e = 0;  // 0 -> 1, its twin on the last triangle
  ASSERT_EQ(pin.EdgeAt(pin.EdgeAt(e).next).node, 1);
  EXPECT_EQ(d.BucketOfEdge(e), 0);
  EXPECT_FALSE(d.CanCollapse(e));
  // 6 triangles x 0.5: one collapse, into node 4 (-1, 0), the one spoke
  // that folds nothing; the spokes tried before it, 0 -> 1 first, were
  // each refused once.
  EXPECT_EQ(d.Step(1.0 / 3.0), 1);
  ASSERT_FALSE(d.Refused().empty());
  EXPECT_EQ(d.Refused().front(), e);
  EXPECT_EQ(std::count(d.Refused().begin(), d.Refused().end(), e), 1);
  EXPECT_EQ(pin.EdgeAt(pin.EdgeAt(e).next).node, 1);
  EXPECT_EQ(pin.EdgeAt(e).node, 4);
  EXPECT_EQ(d.LiveTriangles(), 4);
}

TEST(PinLodDecimate, AnInnerEdgeDoesNotPullABorderNodeIn) {
  JK::PIN pin = Square(2);
  JK::TPinManipulationVisitor v;
  PinLod::Decimator d(pin, v);
  d.Prepare();
  // Half-edge 1 runs from the border node 1 to the border node 3 across
  // the inside: refused; the one from the centre node 4 is not.
  ASSERT_NE(pin.EdgeAt(1).twin, -1);
  EXPECT_FALSE(d.CanCollapse(1));
}

TEST(PinLodDecimate, TwinLinksThatDoNotPairBackAreCut) {
  JK::PIN pin = Square(1);  // 0 -> 1 -> 2 and 2 -> 1 -> 3, paired on 1 - 2
  ASSERT_EQ(pin.EdgeAt(1).twin, 3);
  pin.Edges()[0].twin = 4;   // 4 has no twin
  pin.Edges()[2].twin = 99;  // no such half-edge
  TwinCount v;
  PinLod::Decimator d(pin, v);
  d.Prepare();
  EXPECT_EQ(v.n, 2);
  EXPECT_EQ(pin.EdgeAt(0).twin, -1);
  EXPECT_EQ(pin.EdgeAt(2).twin, -1);
  EXPECT_EQ(pin.EdgeAt(1).twin, 3);
  EXPECT_EQ(pin.EdgeAt(3).twin, 1);
  // Both now border edges: 0 -> 1 costs as one, as in a clean square.
  JK::PIN clean = Square(1);
  JK::TPinManipulationVisitor w;
  PinLod::Decimator c(clean, w);
  c.Prepare();
  EXPECT_FLOAT_EQ(d.Cost(0), c.Cost(0));
}

// The live triangles of a pin whose normal turns towards the centre.
int InwardFaces(const JK::PIN& pin) {
  int n = 0;
  for (int f = pin.NextFace(-1); f < pin.EdgeCount(); f = pin.NextFace(f)) {
    int c[3];
    JK::PinWalk::Corners(pin, f, c);
    const JK::TPoint<double>&a = pin.NodeAt(c[0]), &b = pin.NodeAt(c[1]), &p = pin.NodeAt(c[2]);
    const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, w[3] = {p.x - a.x, p.y - a.y, p.z - a.z};
    const double nx = u[1] * w[2] - u[2] * w[1], ny = u[2] * w[0] - u[0] * w[2], nz = u[0] * w[1] - u[1] * w[0];
    if (nx * (a.x + b.x + p.x) + ny * (a.y + b.y + p.y) + nz * (a.z + b.z + p.z) < 0.0) ++n;
  }
  return n;
}

// A fan about node 0 in the plane z = 0 (facing +z) but for the sliver
// 0, 1, 2 that stands on edge: its three nodes lie on the x axis, node 0 a
// little below. Moving node 0 onto node 3 keeps every triangle on its side
// in its own plane, yet turns the sliver into 3, 1, 2, which faces -z.
JK::PIN EdgeOnSliver() {
  JK::PIN pin;
  pin.Nodes() = {{2, 0, -0.001}, {0, 0, 0}, {1, 0, 0}, {2, -1, -0.001}, {3, 0, 0}, {2, 1, 0}};
  JK::EdgesMap map;
  for (const auto& t : {std::array<int, 3>{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}, {0, 5, 1}})
    pin.AddFace(t[0], t[1], t[2], map, true);
  return pin;
}

TEST(PinLodDecimate, ASliverOnEdgeIsNotTurnedOver) {
  JK::PIN pin = EdgeOnSliver();
  JK::TPinManipulationVisitor v;
  PinLod::Decimator d(pin, v);
  d.Prepare();
  const int e = 6;  // 0 -> 3, opening the third triangle
  ASSERT_EQ(pin.EdgeAt(e).node, 0);
  ASSERT_EQ(pin.EdgeAt(pin.EdgeAt(e).next).node, 3);
  ASSERT_EQ(pin.EdgeAt(pin.EdgeAt(e).twin).node, 3);
  EXPECT_FALSE(d.CanCollapse(e));
  // Whatever the step collapses, no triangle ends facing down.
  d.Step(1.0);
  for (int f = 0; f < pin.EdgeCount(); f += 3) {
    if (pin.EdgeAt(f).next == -1) continue;
    const JK::TPoint<double>& a = pin.NodeAt(pin.EdgeAt(f).node);
    const JK::TPoint<double>& b = pin.NodeAt(pin.EdgeAt(f + 1).node);
    const JK::TPoint<double>& c = pin.NodeAt(pin.EdgeAt(f + 2).node);
    EXPECT_GE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0) << f;
  }
}

TEST(PinLodDecimate, EveryLevelOfAFineSphereFacesOut) {
  // 488,600 triangles: the collapses about the poles build slivers along
  // the meridians, which a later collapse used to turn inwards.
  JK::PIN pin = LatLongSphere(350, 700);
  ASSERT_EQ(pin.EdgeCount(), 3 * 488600);
  JK::TPinManipulationVisitor v;
  PinLod::Decimator d(pin, v);
  d.Prepare();
  const int levels = CdPinLodCount(488600);
  ASSERT_EQ(levels, 12);
  for (int k = 1; k < levels; ++k) {
    const int live = d.LiveTriangles();
    // A closed mesh loses two triangles a collapse, and every step reaches
    // its target.
    const int want = static_cast<int>(std::trunc(live * 0.25));
    EXPECT_EQ(d.Step(0.5), want) << k;
    EXPECT_EQ(d.LiveTriangles(), live - 2 * want) << k;
    EXPECT_EQ(InwardFaces(pin), 0) << k;
  }
}

// The triangles of a tree, by points.
struct Tris {
  std::vector<std::array<float, 9>> t;
};
int Collect(void* ctx, const float* a, const float* b, const float* c) {
  auto* out = static_cast<Tris*>(ctx);
  out->t.push_back({a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
  return 0;
}

class PinLodTest : public MeshBlockTest {
 protected:
  void SetUp() override {
    MeshBlockTest::SetUp();
    CdHierStrip161ClassSetup();
    CdHierStripClassSetup();
  }
  // The levels of block b in group order.
  std::vector<int> Levels(int b) {
    std::vector<int> out;
    JsObjHandle h = H(b);
    int n = 0;
    int* list = nullptr;
    if (CdBlockGetList(&h, &n, &list) != 0) return out;
    out.assign(list, list + n);
    JkMemFree(&list);
    return out;
  }
  // The trees of level l.
  std::vector<int> Trees(int l) {
    int n = 0;
    int* list = nullptr;
    EXPECT_EQ(CdLodInqHierStrip(l, &n, &list), 0);
    std::vector<int> out(list, list + n);
    JkMemFree(&list);
    return out;
  }
  Tris Triangles(int l) {
    Tris t;
    for (int tree : Trees(l)) EXPECT_EQ(CdHierStripTreeWalk2(tree, Collect, &t), 0);
    return t;
  }
  // The nodes of a tree.
  int Nodes(int tree) {
    int strips = -1, left = -1, right = -1;
    if (tree < 1 || CdHierStripInqChild(tree, &strips, &left, &right) != 0) return 0;
    return 1 + Nodes(left) + Nodes(right);
  }
  int AllObjects() {
    int n = 0;
    auto cb = [](JsObjHandle* h, JsObjMsg* m) {
      if (h->obj) ++*reinterpret_cast<int*>(m->arg1);
      return 0;
    };
    OmBinTrav(cb, &n, 0, 0, 0);
    return n;
  }
  // A pin block of the mesh (its vertex object and pin object made).
  int PinBlockOf(const JK::PIN& pin) {
    const int b = Block();
    JsObjHandle h = H(b);
    CdBlockReplacePin(&h, pin);
    return b;
  }
};

TEST_F(PinLodTest, ASphereGetsLevelsOfHalfTheTrianglesFacingOut) {
  JK::PIN pin = Sphere(3);  // 512 triangles, 258 nodes
  const int b = PinBlockOf(pin);
  JsObjHandle h = H(b);
  ASSERT_EQ(CdPinToLOD(pin, &h), 0);
  const std::vector<int> lv = Levels(b);
  ASSERT_EQ(lv.size(), 2u);
  const JsLim1 box[3] = {{-1, 1}, {-1, 1}, {-1, 1}};
  EXPECT_DOUBLE_EQ(CdLodInqTol(lv[0]), PINTolForLod(512, box));
  EXPECT_DOUBLE_EQ(CdLodInqTol(lv[1]), PINTolForLod(256, box));
  // 128 collapses of two triangles each.
  const size_t want[2] = {512, 256};
  for (size_t k = 0; k < 2; ++k) {
    const Tris t = Triangles(lv[k]);
    EXPECT_EQ(t.t.size(), want[k]) << k;
    for (const auto& f : t.t) {
      const double u[3] = {f[3] - f[0], f[4] - f[1], f[5] - f[2]}, w[3] = {f[6] - f[0], f[7] - f[1], f[8] - f[2]};
      const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
      EXPECT_GT(n[0] * (f[0] + f[3] + f[6]) + n[1] * (f[1] + f[4] + f[7]) + n[2] * (f[2] + f[5] + f[8]), 0.0);
    }
  }
  // One vertex object, of all the nodes, that every level's strips use.
  int n = 0;
  int* vtx = nullptr;
  ASSERT_EQ(CdBlockInqVtxIdx(&h, &n, &vtx), 0);
  ASSERT_EQ(n, 1);
  const int v = vtx[0];
  JkMemFree(&vtx);
  EXPECT_EQ(CountOfClass(kCdClsTriVtx2), 1);
  int nv = 0;
  ASSERT_EQ(CdBlockInqVtxCnt(&h, 0.0, &nv), 0);
  EXPECT_EQ(nv, 258);
  for (int l : lv)
    for (int tree : Trees(l)) {
      int used = -1;
      ASSERT_EQ(CdHierStripInqTriVtx2(tree, &used), 0);
      EXPECT_EQ(used, v);
    }
  // The pin handed in ends as the coarsest mesh.
  EXPECT_EQ(pin.FaceCount(), 256);
}

TEST_F(PinLodTest, AnOpenSquareKeepsItsBorder) {
  JK::PIN pin = Square(15);  // 450 triangles
  const int b = PinBlockOf(pin);
  JsObjHandle h = H(b);
  ASSERT_EQ(CdPinToLOD(pin, &h), 0);
  const std::vector<int> lv = Levels(b);
  ASSERT_EQ(lv.size(), 2u);
  EXPECT_EQ(Triangles(lv[0]).t.size(), 450u);
  const Tris coarse = Triangles(lv[1]);
  // trunc(450 x 0.25) = 112 collapses at most, of two triangles inside and
  // one on the border.
  EXPECT_GE(coarse.t.size(), 450u - 2 * 112u);
  EXPECT_LE(coarse.t.size(), 450u - 112u);
  double area = 0;
  for (const auto& f : coarse.t) {
    area += 0.5 * ((f[3] - f[0]) * (f[7] - f[1]) - (f[4] - f[1]) * (f[6] - f[0]));
    for (int c = 0; c < 9; c += 3) {
      EXPECT_GE(f[size_t(c)], 0.0f);
      EXPECT_LE(f[size_t(c)], 1.0f);
    }
  }
  // Every triangle turned the same way, and the square's outline whole.
  EXPECT_NEAR(area, 1.0, 1e-5);
}

TEST_F(PinLodTest, ToleranceFlagZeroKeepsEachLevelsTolerance) {
  JK::PIN pin = Sphere(3);
  const int b = PinBlockOf(pin);
  JsObjHandle h = H(b);
  JsObjHandle lv[2];
  for (JsObjHandle& l : lv) {
    ASSERT_EQ(CdLodCreate(&l), 0);
    ASSERT_EQ(CdLodSet(0.25, nullptr, &l), 0);
  }
  JsLim1 box[3] = {{-1, 1}, {-1, 1}, {-1, 1}};
  ASSERT_EQ(PinCreateLODs(pin, box, 2, 512, 0, &h, lv), 0);
  for (JsObjHandle& l : lv) {
    EXPECT_DOUBLE_EQ(CdLodInqTol(l.idx), 0.25);
    EXPECT_EQ(Trees(l.idx).size(), 1u);
  }
  EXPECT_EQ(Triangles(lv[1].idx).t.size(), 256u);
}

TEST_F(PinLodTest, ASmallMeshGetsOneLevelOfItsStrips) {
  JK::PIN pin = TwoTriangles();
  const int b = PinBlockOf(pin);
  JsObjHandle h = H(b);
  ASSERT_EQ(CdPinToLOD(pin, &h), 0);
  const std::vector<int> lv = Levels(b);
  ASSERT_EQ(lv.size(), 1u);
  const std::vector<int> trees = Trees(lv[0]);
  ASSERT_EQ(trees.size(), 1u);
  int strips = 0, tris = 0;
  ASSERT_EQ(CdHierStripCount(trees[0], &strips, &tris), 0);
  // The two triangles make one strip of four nodes.
  EXPECT_EQ(strips, 1);
  EXPECT_EQ(tris, 2);
  double box[6];
  ASSERT_EQ(CdHierStripInqBox(trees[0], box), 0);
  EXPECT_EQ(std::vector<double>(box, box + 6), (std::vector<double>{0, 1, 0, 1, 0, 0}));
}

TEST_F(PinLodTest, TheTargetsBinIsUsedAndPutBack) {
  doc->bins[kCdTargSlot] = doc->bins[0];
  doc->activeSlot = 2;
  JK::PIN pin = TwoTriangles();
  const int b = PinBlockOf(pin);
  JsObjHandle h = H(b);
  JgOmActiveVBOFile = 7;
  ASSERT_EQ(CdPinToLOD(pin, &h), 0);
  EXPECT_EQ(doc->activeSlot, 2);
  EXPECT_EQ(doc->activeBin, doc->bins[0]);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  doc->bins[kCdTargSlot] = nullptr;
}

TEST_F(PinLodTest, AMirrorRebuildsTheLevelsOverOneVertexObject) {
  JK::PIN pin = Sphere(3);
  const int b = PinBlockOf(pin);
  JsObjHandle h = H(b);
  JK::PIN work = pin;
  ASSERT_EQ(CdPinToLOD(work, &h), 0);
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][0] = -1;
  ASSERT_EQ(Send(b, kOmMethodXform, &m, nullptr), 0);
  const std::vector<int> lv = Levels(b);
  ASSERT_EQ(lv.size(), 2u);
  EXPECT_EQ(Triangles(lv[1]).t.size(), 256u);
  h = H(b);
  int nv = 0;
  ASSERT_EQ(CdBlockInqVtxCnt(&h, 0.0, &nv), 0);
  EXPECT_EQ(nv, 258);
  // The old levels, their trees and vertex object are gone.
  EXPECT_EQ(CountOfClass(kCdClsTriVtx2), 1);
  EXPECT_EQ(CountOfClass(kCdLodClass), 2);
  int nodes = 0;
  for (int l : lv)
    for (int tree : Trees(l)) nodes += Nodes(tree);
  EXPECT_EQ(CountOfClass(kCdHierStripTreeClass), nodes);
  // The stored pin stays the full mesh.
  EXPECT_EQ(CdBlockNumFace(&h), 512);
  // Mirrored and reversed, the triangles still face out.
  for (const auto& f : Triangles(lv[0]).t) {
    const double u[3] = {f[3] - f[0], f[4] - f[1], f[5] - f[2]}, w[3] = {f[6] - f[0], f[7] - f[1], f[8] - f[2]};
    const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    EXPECT_GT(n[0] * (f[0] + f[3] + f[6]) + n[1] * (f[1] + f[4] + f[7]) + n[2] * (f[2] + f[5] + f[8]), 0.0);
  }
}

TEST_F(PinLodTest, BadArgumentsChangeNothing) {
  JK::PIN pin = TwoTriangles();
  const int b = PinBlockOf(pin);
  JsObjHandle h = H(b);
  JsObjHandle notBlock{Vtx({0, 0, 0}), nullptr, 0};
  const int before = AllObjects();
  EXPECT_EQ(CdPinToLOD(pin, nullptr), 1);
  EXPECT_EQ(CdPinToLOD(pin, &notBlock), 1);
  JK::PIN empty;
  EXPECT_EQ(CdPinToLOD(empty, &h), 1);
  JK::PIN broken = TwoTriangles();
  broken.Edges()[0].node = 9;
  EXPECT_EQ(CdPinToLOD(broken, &h), 1);
  JsLim1 box[3] = {{0, 1}, {0, 1}, {0, 0}};
  JsObjHandle lv{-1, nullptr, 0};
  EXPECT_EQ(PinCreateLODs(pin, box, 0, 2, 1, &h, &lv), 1);
  EXPECT_EQ(PinCreateLODs(pin, box, 21, 2, 1, &h, &lv), 1);
  EXPECT_EQ(PinCreateLODs(pin, nullptr, 1, 2, 1, &h, &lv), 1);
  EXPECT_EQ(AllObjects(), before);
  EXPECT_EQ(B(b)->members, -1);
}

TEST_F(PinLodTest, AFailureAnywhereLeavesTheBlockAsItWas) {
  const JK::PIN full = Sphere(2);  // 128 triangles: one level
  const int b = PinBlockOf(full);
  const int32_t vtx = B(b)->idxVtx;
  const int before = AllObjects();
  int st = 1;
  for (long n = 1; n < 5000 && st != 0; ++n) {
    JK::PIN pin = full;
    JsObjHandle h = H(b);
    JkMemTestFailAt(n);
    st = CdPinToLOD(pin, &h);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(B(b)->members, -1) << n;
    EXPECT_EQ(B(b)->idxVtx, vtx) << n;
    EXPECT_EQ(AllObjects(), before) << n;
  }
  EXPECT_EQ(st, 0);
  EXPECT_EQ(Levels(b).size(), 1u);
  EXPECT_NE(B(b)->idxVtx, vtx);
  EXPECT_EQ(CountOfClass(kCdClsTriVtx2), 1);
}

}  // namespace

namespace {

// The strips of a strip set, each its length word and nodes, in tree order.
void CollectStrips(const JsHierStripNode* n, std::vector<std::vector<int32_t>>* out) {
  if (!n) return;
  for (int i = 0; i < n->nWords;) {
    const int m = std::abs(n->words[i]);
    out->emplace_back(n->words + i, n->words + i + m + 1);
    i += m + 1;
  }
  CollectStrips(n->left, out);
  CollectStrips(n->right, out);
}

}  // namespace

// A column of three unit squares, their diagonals alternating. The first
// strip's back part is one triangle (odd), and the other alternation runs on
// past two, so it is not walked to its end and that one triangle is given
// back. Every triangle lands in a strip of two.
TEST(PinLodStrips, ASecondBackWalkStopsOneTrianglePastTheFirst) {
  JK::PIN pin;
  for (int y = 0; y <= 3; ++y)
    for (int x = 0; x <= 1; ++x) pin.Nodes().push_back({double(x), double(y), 0.0});
  JK::EdgesMap map;
  for (int y = 0; y < 3; ++y) {
    const int a = 2 * y, b = a + 1, c = a + 3, d = a + 2;  // the square's corners, anticlockwise
    if (y % 2 == 1) {
      pin.AddFace(a, b, c, map, true);
      pin.AddFace(a, c, d, map, true);
    } else {
      pin.AddFace(a, b, d, map, true);
      pin.AddFace(b, c, d, map, true);
    }
  }
  JsLim1 box[3] = {{0.0, 1.0}, {0.0, 3.0}, {0.0, 0.0}};
  JsHierStripSet* set = nullptr;
  ASSERT_EQ(PinLod::BuildStrips(pin, box, &set), 0);
  std::vector<std::vector<int32_t>> strips;
  CollectStrips(JkHierStripRoot(set), &strips);
  JkHierStripFree(&set);
  std::sort(strips.begin(), strips.end());
  const std::vector<std::vector<int32_t>> want = {{4, 3, 2, 1, 0}, {4, 3, 5, 2, 4}, {4, 7, 6, 5, 4}};
  EXPECT_EQ(strips, want);
}
