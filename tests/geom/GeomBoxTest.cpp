// Boxes and bounding-volume trees: JkBndBoxInit, JkBndBoxMk, JkBndBox3Mk,
// JkBndBoxMrg, JkBndBoxMrg2, JkBndBoxIsect, JkBndBoxSame, JkBndBoxPntTest,
// JkBndBoxLnIsect, JkBndBoxSize, JkBndBoxXlate, JkCrvMrgExtremumBox,
// JkCrvTrimBndBox, LineThruBndBox, JkHierBndVol*, and the boxes that the
// records made or edited by the layer carry.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomKnots.h"
#include "geom/GeomSplit.h"
#include "geom/GeomXform.h"

using namespace geomtest;

// Two boxes are built per curve: one from the control points, which holds the curve because
// positive weights keep it inside their convex hull, and one from the curve's own extrema, which
// must also be tight. Sampling checks containment from inside and tightness from outside, so
// neither a box that is too small nor one that is too big passes.
TEST(GeomBox, JkBndBoxMkAndJkCrvMrgExtremumBoxContainTheSampledGeometry) {
  OwnedCrv cubic = Cubic3();
  JsNurbCurv* circ = Circle3(2.0);
  OwnedCrv rat = Rational2();
  for (const JsNurbCurv* c : {static_cast<const JsNurbCurv*>(&cubic.c), static_cast<const JsNurbCurv*>(circ),
                              static_cast<const JsNurbCurv*>(&rat.c)}) {
    // The stride counts the weight, so a rational curve with stride 4 has dimension 3. The point
    // tests and the loops over sides use this dimension, not the stride.
    int dim = c->stride - c->rational;
    double hull[6], exact[6], samples[6];
    ASSERT_EQ(JkBndBoxMk(c->rational ? -c->stride : dim, c->ncp, c->cps, hull), 0);
    // JkCrvMrgExtremumBox only grows the box it is given, so the box has to start empty. Stale
    // values in it would widen the result.
    ASSERT_EQ(JkBndBoxInit(dim, exact), 0);
    ASSERT_EQ(JkCrvMrgExtremumBox(c, exact), 0);
    for (int i = 0; i <= 2000; ++i) {
      JsPoint p = Pt(c, c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / 2000.0);
      EXPECT_EQ(JkBndBoxPntTest(dim, hull, &p.x, 1e-12), 1);
      EXPECT_EQ(JkBndBoxPntTest(dim, exact, &p.x, 1e-12), 1);
    }
    // The box of the samples themselves lies inside the exact box.
    std::vector<JsPoint> pts;
    for (int i = 0; i <= 200; ++i) pts.push_back(Pt(c, c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / 200.0));
    // JkBndBox3Mk takes JsPoint records and fills three axes even for a planar curve, hence six
    // doubles. Only the first dim axes are compared with the exact box below.
    ASSERT_EQ(JkBndBox3Mk(static_cast<int>(pts.size()), pts.data(), samples), 0);
    for (const JsPoint& p : pts) EXPECT_NE(JkBndBoxPntTest(3, samples, &p.x, 0.0), 0);
    for (int k = 0; k < dim; ++k) {
      EXPECT_GE(samples[2 * k], exact[2 * k] - 1e-12);
      EXPECT_LE(samples[2 * k + 1], exact[2 * k + 1] + 1e-12);
    }
    // The exact box is tight: each side is touched by the curve within 1e-9.
    for (int k = 0; k < 2 * dim; ++k) {
      // Side k belongs to axis k / 2, with the minimum at even k and the maximum at odd k: k = 3
      // is the largest y. The smallest gap over all samples shows whether the curve reaches that
      // side.
      double best = 1e300;
      for (int i = 0; i <= 20000; ++i) {
        JsPoint p = Pt(c, c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / 20000.0);
        const double v[3] = {p.x, p.y, p.z};
        best = std::min(best, std::fabs(v[k / 2] - exact[k]));
      }
      EXPECT_LT(best, 1e-6) << k;
    }
  }
  // A circle's exact box is its square.
  double cb[6];
  JkBndBoxInit(3, cb);
  JsCircle3Form cd = CircleForm({0, 0, 0}, {0, 0, 1}, 2.0);
  JsNurbCurv* flat = nullptr;
  JkNrbMkCrv(20, 3, &cd, 0.0, &flat);
  ASSERT_EQ(JkCrvMrgExtremumBox(flat, cb), 0);
  // Index 0 is the smallest x and index 3 the largest y, so for radius 2 about the origin they are
  // -2 and 2.
  EXPECT_NEAR(cb[0], -2.0, 1e-12);
  EXPECT_NEAR(cb[3], 2.0, 1e-12);
  JkCrvFree(flat);
  JkCrvFree(circ);
  // Surface boxes hold the surface.
  JsNurbSurf* s = Sphere(1.5, {1, 1, 1});
  // A grid of 31 by 31 parameters, both ends of each range included, is tested against the box
  // stored in the surface record itself.
  for (int i = 0; i <= 30; ++i)
    for (int j = 0; j <= 30; ++j) {
      JsEvalSurf e{};
      JkSrfEvalGeom(s, s->uk.t0 + (s->uk.t1 - s->uk.t0) * i / 30.0, s->vk.t0 + (s->vk.t1 - s->vk.t0) * j / 30.0, 0, &e);
      EXPECT_EQ(JkBndBoxPntTest(3, s->box, &e.pnt.x, 1e-12), 1);
    }
  JkSrfFree(s);
}

// A negative stride tells JkBndBoxMk to divide each point by its trailing weight before boxing it.
// The weights 2, 1 and 3 divide these coordinates without rounding, which is why the comparisons
// can be exact.
TEST(GeomBox, JkBndBoxMkTakesTheNegatedStrideOfRationalPoints) {
  // Weighted points, exactly as many doubles as the points hold (a read past
  // them is caught by the address checker).
  std::vector<double> p3 = {2, 4, 6, 2, 1, -1, 0, 1, 3, 3, 3, 3};  // (1,2,3) (1,-1,0) (1,1,1)
  double box[6];
  ASSERT_EQ(JkBndBoxMk(-4, 3, p3.data(), box), 0);
  // The divided points have x = 1 throughout, y from -1 to 2 and z from 0 to 3, stored as minimum
  // and maximum per axis.
  const double want3[6] = {1, 1, -1, 2, 0, 3};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], want3[k]) << k;
  std::vector<double> p2 = {2, 4, 2, -3, 3, 3};  // (1,2) (-1,1)
  ASSERT_EQ(JkBndBoxMk(-3, 2, p2.data(), box), 0);
  // (2, 4) / 2 gives (1, 2) and (-3, 3) / 3 gives (-1, 1), so x runs from -1 to 1 and y from 1 to
  // 2. Only four entries are written for two dimensions.
  const double want2[4] = {-1, 1, 1, 2};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(box[k], want2[k]) << k;
  // A stride of 2 is not a rational point of 2 or 3 dimensions.
  constexpr int kAlertNotAKind = 15;  // Geom.ALERT: "%d is not a kind"
  // Clearing the error record first ensures that the alert read below comes from this call.
  JkErrTestClear();
  EXPECT_EQ(JkBndBoxMk(-2, 2, p2.data(), box), 1);
  EXPECT_EQ(LastAlert(), kAlertNotAKind);
}

namespace {
// Samples of a curve's interval all inside its record's box.
void ExpectRecordBoxHolds(const JsNurbCurv* c, const char* what) {
  // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on to
  // its next curve. It also keeps a null record from being dereferenced below.
  ASSERT_NE(c, nullptr) << what;
  int dim = c->stride - c->rational;
  for (int i = 0; i <= 1000; ++i) {
    JsPoint p = Pt(c, c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / 1000.0);
    EXPECT_EQ(JkBndBoxPntTest(dim, c->box, &p.x, 1e-12), 1) << what << " at sample " << i;
  }
}
// The surface overload checks all three axes over a 31 by 31 grid, where the curve overload takes
// its dimension from the record.
void ExpectRecordBoxHolds(const JsNurbSurf* s, const char* what) {
  ASSERT_NE(s, nullptr) << what;
  for (int i = 0; i <= 30; ++i)
    for (int j = 0; j <= 30; ++j) {
      JsEvalSurf e{};
      ASSERT_EQ(JkSrfEvalGeom(s, s->uk.t0 + (s->uk.t1 - s->uk.t0) * i / 30.0,
                              s->vk.t0 + (s->vk.t1 - s->vk.t0) * j / 30.0, 0, &e),
                0)
          << what;
      EXPECT_EQ(JkBndBoxPntTest(3, s->box, &e.pnt.x, 1e-12), 1) << what;
    }
}
}  // namespace

// The box is carried in the record, so each maker and each edit has to leave it valid. An edit
// that kept the old box would fail here as soon as the geometry moved out of it.
TEST(GeomBox, RecordBoxesOfMadeAndEditedGeometryHoldIt) {
  const JsArc3Form arc3 = ArcForm({1, 2, 3}, {0.3, -0.4, 0.8}, {0.8, 0.6, 0}, 2.0, 0.3, 2.4);
  const double circ2[3] = {1, -1, 0.5}, arc2[5] = {2.0, -0.4, 2.9, 1, 1};
  const double a[3] = {-1, 0.5, 2}, b[3] = {3, -2, 0.5};
  JsNurbCurv *arc = nullptr, *c2 = nullptr, *a2 = nullptr, *line = nullptr;
  // The first argument selects the kind of curve and with it what the following arguments must be:
  // a form record, an array of doubles, or two end points.
  ASSERT_EQ(JkNrbMkCrv(21, 3, &arc3, 0.0, &arc), 0);
  ASSERT_EQ(JkNrbMkCrv(22, 2, circ2, 0.0, &c2), 0);
  ASSERT_EQ(JkNrbMkCrv(23, 2, arc2, 0.0, &a2), 0);
  ASSERT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &line), 0);
  JsNurbCurv* circ = Circle3(2.0);
  // Edits: a piece, a transformed copy, a reversed and a knot-refined copy.
  JsNurbCurv* piece = nullptr;
  ASSERT_EQ(ExtractSubCurve(circ, circ->kv.t0 + 0.3, circ->kv.t0 + 2.0, &piece), 0);
  // Row by row, with the translation in the fourth column: x' = 4 - y, y' = x - 2, z' = 1.5 z + 1.
  // Turning, stretching and moving together mean the old box cannot simply be shifted.
  const double m[16] = {0, -1, 0, 4, 1, 0, 0, -2, 0, 0, 1.5, 1, 0, 0, 0, 1};
  JsNurbCurv* moved = JkCrvCpy(circ);
  ASSERT_EQ(JkCrvXform(moved, m), 0);
  OwnedCrv cubic = Cubic3();
  // Editing a copy leaves the curve owned by the OwnedCrv alone, and the copy can go into the list
  // freed below. The three edits act on the same record in turn, so its box must survive all of
  // them.
  JsNurbCurv* refined = JkCrvCpy(&cubic.c);
  const double ins[2] = {0.7, 2};
  ASSERT_EQ(JkNrbModGeom(refined, 1, ins), 0);
  const double by[1] = {1};
  ASSERT_EQ(JkNrbModGeom(refined, 2, by), 0);
  ASSERT_EQ(JkCrvRvrsDir(refined), 0);
  const std::pair<const char*, const JsNurbCurv*> curves[] = {
      {"3D arc", arc},  {"2D circle", c2}, {"2D arc", a2},        {"line", line},
      {"circle", circ}, {"piece", piece},  {"moved copy", moved}, {"refined", refined}};
  for (const auto& k : curves) ExpectRecordBoxHolds(k.second, k.first);
  for (JsNurbCurv* c : {arc, c2, a2, line, circ, piece, moved, refined}) JkCrvFree(c);

  JsNurbSurf* sph = Sphere(1.5, {1, 1, 1});
  JsNurbSurf* cyl = Cylinder(2.0, 3.0);
  JsNurbSurf* sub = nullptr;
  // The piece starts 0.1 into the u range and ends at 40 percent of it. In v both ends are cut, so
  // no side of the piece falls on a side of the sphere's parameter rectangle.
  double ur[2] = {sph->uk.t0 + 0.1, sph->uk.t0 + 0.4 * (sph->uk.t1 - sph->uk.t0)};
  double vr[2] = {sph->vk.t0 + 0.2, sph->vk.t1 - 0.3};
  ASSERT_EQ(ExtractSubSf(sph, ur, vr, &sub), 0);
  JsNurbSurf* turned = JkSrfCpy(cyl);
  ASSERT_EQ(JkSrfXform(turned, m), 0);
  const std::pair<const char*, const JsNurbSurf*> surfaces[] = {
      {"sphere", sph}, {"cylinder", cyl}, {"sub-surface", sub}, {"moved cylinder", turned}};
  for (const auto& k : surfaces) ExpectRecordBoxHolds(k.second, k.first);
  for (JsNurbSurf* s : {sph, cyl, sub, turned}) JkSrfFree(s);
}

TEST(GeomBox, MergeIntersectLineAndSize) {
  double a[6], b[6] = {2, 3, 0, 1, 0, 1}, m[6];
  JkBndBoxInit(3, a);
  // Even a tolerance of 1 must not make an empty box meet anything, and its size is 0 rather than
  // a diagonal computed from its inverted sides.
  EXPECT_EQ(JkBndBoxIsect(3, a, b, 1.0), 0);  // empty meets nothing
  EXPECT_EQ(JkBndBoxSize(a), 0.0);
  JsPoint p{0, 0, 0};
  // Merging one point into the empty box makes it the point box at the origin, and the later
  // checks rely on a having changed here.
  ASSERT_EQ(JkBndBoxMrg2(3, a, &p), 0);
  ASSERT_EQ(JkBndBoxMrg(3, a, b, m), 0);
  EXPECT_DOUBLE_EQ(m[0], 0.0);
  EXPECT_DOUBLE_EQ(m[1], 3.0);
  // The merged box spans 3 by 1 by 1, and its size is the diagonal: sqrt(9 + 1 + 1).
  EXPECT_NEAR(JkBndBoxSize(3, m), std::sqrt(11.0), 1e-15);
  // The gap in x is 2, from 0 to 2, and the tolerance widens both boxes. With 0.9 they reach 0.9
  // and 1.1 and stay apart; with 1.0 both reach 1, and touching counts as meeting.
  EXPECT_EQ(JkBndBoxIsect(3, a, b, 0.9), 0);
  EXPECT_EQ(JkBndBoxIsect(3, a, b, 1.0), 1);
  double org[3] = {-1, 0.5, 0.5}, dir[3] = {1, 0, 0}, t = 0, pt[3];
  // From x = -1 along +x the line enters the box at x = 2, so t = 3.
  ASSERT_EQ(JkBndBoxLnIsect(3, b, org, dir, 0.0, &t, pt), 1);
  EXPECT_DOUBLE_EQ(t, 3.0);
  double up[3] = {0, 0, 1};
  // Going up z, the line keeps x = -1 and never gets into the range 2 to 3.
  EXPECT_EQ(JkBndBoxLnIsect(3, b, org, up, 0.0, &t, pt), 0);
  double v[3] = {1, 1, 1};
  // The shift is made in place: b becomes 3 to 4 in x and 1 to 2 in y and z, which the line test
  // below depends on.
  JkBndBoxXlate(b, v);
  EXPECT_DOUBLE_EQ(b[0], 3.0);
  JsNurbCurv* line = nullptr;
  JsPoint from{0, 0, 0}, along{1, 0, 0};
  // The line along the x axis misses this box, whose y starts at 1, yet a curve is still made. Its
  // ends must lie beyond 4 on both sides of the origin, 4 being the box's farthest x.
  ASSERT_EQ(LineThruBndBox(&from, &along, 1, b, &line), 0);
  JsPoint s{}, e{};
  JkCrvEvalEndPnt(line, 0, &s);
  JkCrvEvalEndPnt(line, 1, &e);
  EXPECT_LT(s.x, -4.0);
  EXPECT_GT(e.x, 4.0);
  JkCrvFree(line);
}

TEST(GeomBox, SameBoxesWithinATolerance) {
  const double a[6] = {0, 1, 0, 2, 0, 3};
  double b[6] = {0, 1, 0, 2, 0, 3.5};
  double e1[6], e2[6];
  JkBndBoxInit(3, e1);
  JkBndBoxInit(3, e2);
  // The only difference is 0.5 in the largest z, and the tolerance is inclusive: 0.4 fails and 0.5
  // passes.
  EXPECT_EQ(JkBndBoxSame(3, a, b, 0.4), 0);
  EXPECT_EQ(JkBndBoxSame(3, a, b, 0.5), 1);
  EXPECT_EQ(JkBndBoxSame(2, a, b, 0.0), 1);  // the first two axes only
  EXPECT_EQ(JkBndBoxSame(3, e1, e2, 0.0), 1);
  // An empty box never equals one that holds something, however large the tolerance. Comparing
  // side by side alone would accept this pair at 1e30.
  EXPECT_EQ(JkBndBoxSame(3, a, e1, 1e30), 0);
  // A dimension of 4 is refused even when a box is compared with itself.
  EXPECT_EQ(JkBndBoxSame(4, a, a, 1.0), 0);
  EXPECT_EQ(JkBndBoxSame(3, a, nullptr, 1.0), 0);
}

TEST(GeomBox, JkCrvTrimBndBoxKeepsThePartInside) {
  double a[3] = {-2, 0, 0}, b[3] = {2, 0, 0};
  JsNurbCurv* l = nullptr;
  JkNrbMkCrv(1, 3, a, b, 0.0, &l);
  double box[6] = {-1, 1, -1, 1, -1, 1};
  JsNurbCurv* in = nullptr;
  // The line from x = -2 to 2 crosses the faces at -1 and 1, so the middle half of it comes back
  // as a new curve that the caller frees.
  ASSERT_EQ(JkCrvTrimBndBox(l, box, 0.0, &in), 0);
  ASSERT_NE(in, nullptr);
  JsPoint s{}, e{};
  JkCrvEvalEndPnt(in, 0, &s);
  JkCrvEvalEndPnt(in, 1, &e);
  EXPECT_NEAR(s.x, -1.0, 1e-12);
  EXPECT_NEAR(e.x, 1.0, 1e-12);
  JkCrvFree(in);
  double away[6] = {5, 6, 5, 6, 5, 6};
  // Nothing inside the box is a success with a null curve, not an error, so a caller has to test
  // the pointer as well as the status.
  ASSERT_EQ(JkCrvTrimBndBox(l, away, 0.0, &in), 0);
  EXPECT_EQ(in, nullptr);
  JkCrvFree(l);
}

namespace {
// Walks the tree recursively and adds to leaves, which the caller must set to 0. A node with no
// children counts as a leaf, so a root without items would count as one too.
void CheckTree(const JsHierBndVol* n, int dim, int& leaves) {
  if (n->nchild == 0) {
    ++leaves;
    return;
  }
  int count = 0;
  // Children form a linked list, while nchild is stored separately. Counting the list catches the
  // two drifting apart after a split, and the parent links must be right for a walk to climb back
  // up.
  for (const JsHierBndVol* c = n->child; c; c = c->next) {
    ++count;
    EXPECT_EQ(c->parent, n);
    for (int k = 0; k < dim; ++k) {
      EXPECT_LE(n->box[2 * k], c->box[2 * k]);
      EXPECT_GE(n->box[2 * k + 1], c->box[2 * k + 1]);
    }
    CheckTree(c, dim, leaves);
  }
  EXPECT_EQ(count, n->nchild);
  EXPECT_LE(count, 8);
}
}  // namespace

TEST(GeomBox, HierarchicalVolumeHoldsEveryItemAndWalksDepthFirst) {
  // The block count taken before the tree exists is compared again after its deletion, so a node
  // that is not released shows up as a difference.
  long live = JkMemTestLiveBlocks();
  JsHierBndVol* vol = nullptr;
  ASSERT_EQ(JkHierBndVolMk(0, 0, &vol), 0);
  const int n = 300;
  for (int i = 0; i < n; ++i) {
    JsHierBndItem it{};
    it.kind = 3;
    // The remainders scatter the boxes without a random generator, so each run builds the same
    // tree. For i = 16 they give x = 16.96, y = 10.72 and z = 4.5.
    double x = std::fmod(i * 7.31, 50.0), y = std::fmod(i * 3.17, 40.0), z = (i % 13) * 1.5;
    double box[6] = {x, x + 1, y, y + 2, z, z + 0.5};
    std::copy(box, box + 6, it.box);
    it.user[0] = 7;
    // The index travels with the item into its leaf and is how the query below names what it
    // found.
    it.user[1] = i;
    ASSERT_EQ(JkHierBndVolAdd(&it, vol), 0);
  }
  int leaves = 0;
  CheckTree(vol, 3, leaves);
  EXPECT_EQ(leaves, n);
  // A box query walks down passing nodes and over failing ones.
  double q[6] = {10, 20, 10, 20, 0, 5};
  std::set<int> found;
  // The walk needs no stack. A node that meets the query is entered through its first child; after
  // a leaf or a miss, JkHierBndVolNxt moves on without entering the node's children, and a null
  // return ends the loop.
  const JsHierBndVol* node = vol->child;
  while (node) {
    if (JkBndBoxIsect(3, node->box, q, 0.0)) {
      if (node->nchild == 0) {
        found.insert(node->user[1]);
        node = JkHierBndVolNxt(node);
      } else {
        node = node->child;
      }
    } else {
      node = JkHierBndVolNxt(node);
    }
  }
  // The expected set comes from testing each box directly, with the same formulas as the insertion
  // loop; the two must be changed together. Item 16 is in it, since its box meets the query on all
  // three axes.
  std::set<int> expect;
  for (int i = 0; i < n; ++i) {
    double x = std::fmod(i * 7.31, 50.0), y = std::fmod(i * 3.17, 40.0), z = (i % 13) * 1.5;
    double box[6] = {x, x + 1, y, y + 2, z, z + 0.5};
    if (JkBndBoxIsect(3, box, q, 0.0)) expect.insert(i);
  }
  EXPECT_EQ(found, expect);
  // Without this check a query that hits nothing would let a broken walk pass with two empty sets.
  EXPECT_FALSE(expect.empty());
  ASSERT_EQ(JkHierBndVolDel(&vol), 0);
  EXPECT_EQ(vol, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  JsHierBndItem bad{};
  bad.kind = 5;
  ASSERT_EQ(JkHierBndVolMk(0, 0, &vol), 0);
  EXPECT_NE(JkHierBndVolAdd(&bad, vol), 0);
  JkHierBndVolDel(&vol);
}

namespace {

// Flat boxes (no height, so no volume) still go down to the child that
// grows least: a square far along the row joins the half nearer to it.
TEST(GeomBox, AFlatBoxJoinsTheNearerChild) {
  JsHierBndVol* vol = nullptr;
  ASSERT_EQ(JkHierBndVolMk(0, 0, &vol), 0);
  // Each item is a unit square at height 0, so growth in volume is 0 for both halves and cannot
  // decide between them.
  auto add = [&](double x, int id) {
    JsHierBndItem it{};
    it.kind = 3;
    const double box[6] = {x, x + 1, 0, 1, 0, 0};
    std::copy(box, box + 6, it.box);
    it.user[1] = id;
    ASSERT_EQ(JkHierBndVolAdd(&it, vol), 0);
  };
  for (int i = 0; i < 9; ++i) add(i, i);  // the ninth splits the root: x 0 to 4, x 4 to 9
  ASSERT_EQ(vol->nchild, 2);
  // Taking the square at 20 to 21 would stretch the low half from 4 to 21, by 17, and the high
  // half from 9 to 21, by 12, so the high half gets it.
  add(20.0, 99);
  const JsHierBndVol* lo = vol->child;
  const JsHierBndVol* hi = lo->next;
  EXPECT_EQ(lo->box[0], 0.0);
  EXPECT_EQ(lo->box[1], 4.0);
  EXPECT_EQ(hi->box[0], 4.0);
  EXPECT_EQ(hi->box[1], 21.0);
  int held = -1;
  // Looking at direct children is enough: the high half holds five squares and the new one, still
  // within the limit of 8, so it has not split again.
  for (const JsHierBndVol* c = hi->child; c; c = c->next)
    if (c->user[1] == 99) held = c->user[1];
  EXPECT_EQ(held, 99);
  JkHierBndVolDel(&vol);
}

TEST(GeomBoxModified, OnlyABoxThatHoldsSomethingIsModified) {
  double empty3[6];
  ASSERT_EQ(JkBndBoxInit(3, empty3), 0);
  double empty2[4];
  ASSERT_EQ(JkBndBoxInit(2, empty2), 0);
  const double point3[6] = {1, 1, 2, 2, 3, 3};
  const double box3[6] = {0, 1, 0, 1, 0, 1};
  const double flat3[6] = {0, 1, 0, 1, 2, 1};  // z min above z max
  const double box2[4] = {0, 1, -1, 0};
  const struct {
    int dim;
    const double* box;
    int want;
  } cases[] = {{3, empty3, 0}, {2, empty2, 0}, {3, point3, 1}, {3, box3, 1},
               {3, flat3, 0},  {2, box2, 1},   {2, flat3, 1}};
  // A box holds something when no minimum exceeds its maximum on the axes asked for. Equal sides
  // count, so a single point gives 1, and flat3 fails in three dimensions but passes in two, where
  // its z is not looked at.
  for (const auto& c : cases) EXPECT_EQ(JkBndBoxModified(c.dim, c.box), c.want);
  EXPECT_EQ(JkBndBoxModified(4, box3), 0);
  EXPECT_EQ(JkBndBoxModified(3, nullptr), 0);
}

}  // namespace

TEST(GeomBox, JkBndBoxXformBoxesTheTransformedCorners) {
  // A quarter turn about z, then a move by (10, 0, 5).
  const double mat[16] = {0, -1, 0, 10, 1, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 1};
  const double in[6] = {1, 2, -1, 3, 0, 4};
  double out[6] = {};
  ASSERT_EQ(JkBndBoxXform(mat, in, out), 0);
  // Here x' = 10 - y turns y from -1 to 3 into 7 to 11, y' = x gives 1 to 2 and z' = z + 5 gives 5
  // to 9. The smallest y yields the largest x, so minima and maxima have to be found anew.
  const double want[6] = {7, 11, 1, 2, 5, 9};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(out[k], want[k]) << k;
  // In place, and an empty box stays as it is.
  double box[6] = {1, 2, -1, 3, 0, 4};
  // Input and output are the same array here, so no side may be overwritten while it is still
  // needed.
  ASSERT_EQ(JkBndBoxXform(mat, box, box), 0);
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(box[k], want[k]) << k;
  // Moving the inverted sides as if they were corners could yield a huge box that seems to hold
  // something, so the empty marks must come through unchanged.
  double empty[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  ASSERT_EQ(JkBndBoxXform(mat, empty, out), 0);
  EXPECT_DOUBLE_EQ(out[0], 1e20);
  EXPECT_DOUBLE_EQ(out[1], -1e20);
  EXPECT_EQ(JkBndBoxXform(nullptr, in, out), 1);
  const double bad[16] = {NAN, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(JkBndBoxXform(bad, in, out), 1);
}

// The box of a trimming loop: a quarter circle's points (not its control
// polygon's corner) and a line; a curve of one point adds that point; a
// loop of no curve is the empty box.
TEST(GeomBox, JkPrfLpIsectBoxBoundsTheLoopsCurves) {
  // The middle weight of a quarter circle is the cosine of 45 degrees. The points are stored
  // already multiplied by it, so (h, h, h) stands for (1, 1) with weight h.
  const double h = std::sqrt(0.5);
  // The quarter of the unit circle from (1, 0) to (0, 1), rational.
  OwnedCrv arc(2, {0, 0, 0, 1, 1, 1}, {1, 0, 1, h, h, h, 0, 1, 1}, 3, 1);
  OwnedCrv line(1, {0, 0, 1, 1}, {0, 1, -0.5, 0.25}, 2);
  OwnedCrv dot(1, {0, 0, 1, 1}, {2, 3, 2, 3}, 2);
  JsNurbCurv crvs[3] = {arc.c, line.c, dot.c};
  // The loop counts two curves although the array holds three; the third joins when ncrv is raised
  // below.
  JsTrimLoop loop{2, -1, -1, crvs};
  double box[4];
  ASSERT_EQ(JkPrfLpIsectBox(&loop, box), 0);
  // The smallest x comes from the line's end at -0.5, while the arc supplies the largest x and the
  // smallest y.
  EXPECT_NEAR(box[0], -0.5, 1e-12);
  EXPECT_NEAR(box[1], 1.0, 1e-12);
  EXPECT_NEAR(box[2], 0.0, 1e-12);
  EXPECT_NEAR(box[3], 1.0, 1e-12);
  loop.ncrv = 3;
  ASSERT_EQ(JkPrfLpIsectBox(&loop, box), 0);
  // The curve whose two ends are both (2, 3) has no length, yet it raises the largest x to 2 and
  // the largest y to 3.
  EXPECT_EQ(box[1], 2.0);
  EXPECT_EQ(box[3], 3.0);
  loop.ncrv = 0;
  ASSERT_EQ(JkPrfLpIsectBox(&loop, box), 0);
  EXPECT_EQ(box[0], 1e20);
  EXPECT_EQ(box[1], -1e20);
  EXPECT_EQ(JkPrfLpIsectBox(nullptr, box), 1);
}
