// Loop blend faces: a ring of edges filled with a trimmed plane, a loft or a
// blend surface in a new shell; the side merge, the face labels and the
// shell's clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/LoopFaceQry.h"
#include "sew/ShlMerge.h"
#include "split/LoopBlendFcs.h"
#include "table/TopoErr.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

// Owns a list filled from a vector. With an empty vector nothing is appended and the list pointer
// stays null.
struct IntList {
  JsListObj* list = nullptr;
  explicit IntList(const std::vector<int>& v) {
    for (int x : v) AppendInt(list, x);
  }
  ~IntList() { JkListDel(&list); }
};

// Reads the edge index of each use in the loop, in loop order. Nothing here depends on four sides,
// and the pentagon tests use it too.
std::vector<int> SquareEdges(JsApplTopTable* tt, int loop) {
  std::vector<int> out;
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) out.push_back(At<JsPreEdge>(lp->list_uvcv, i)->edg_indx);
  return out;
}

// Follows the face to its geometry record and answers the table's own surface, not a copy, so the
// pointer is good only while the table holds it. The shell and face must exist.
JsNurbSurf* FaceSrf(JsApplTopTable* tt, int shell, int face) {
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &fc), 0);
  return static_cast<JsNurbSurf*>(At<JsLocGeomDat>(tt->list_geom, fc->surf)->geom_ent.blk);
}

// fu and fv are fractions of the surface's knot ranges, so callers needn't know the
// parametrization: on a range from -1 to 3, a fraction of 0.5 evaluates at 1.
JsPoint SrfAt(const JsNurbSurf* s, double fu, double fv) {
  JsEvalSurf ev{};
  const double u = s->uk.t0 + fu * (s->uk.t1 - s->uk.t0), v = s->vk.t0 + fv * (s->vk.t1 - s->vk.t0);
  EXPECT_EQ(JkSrfEvalGeom(s, u, v, 0, &ev), 0);
  return ev.pnt;
}

class LoopBlendFcsTest : public TableTest {
 protected:
  void SetUp() override {
    shell0 = builder.SquareFace(1.0, &face0, &loop0);
    edges = SquareEdges(t.get(), loop0);  // (0,0)->(1,0)->(1,1)->(0,1)
  }
  int Faces(int shell) { return JkTtCount(At<JsShell>(t->tbl_shell, shell)->list_face); }
  Builder builder{t.get()};
  int shell0 = -1, face0 = -1, loop0 = -1;
  std::vector<int> edges;
};

TEST_F(LoopBlendFcsTest, CoplanarRingGivesOneTrimmedPlane) {
  IntList ring(edges);
  // Any starting value but the new index would do; the checks below need the call to overwrite it
  // with a shell other than the square's.
  int shell = 7;
  ASSERT_EQ(JkLpBlendFcs(1, t.get(), ring.list, nullptr, 0, 0, 0.0, 0, builder.shape, &shell), 0);
  ASSERT_NE(shell, shell0);
  ASSERT_EQ(Faces(shell), 1);
  const JsNurbSurf* s = FaceSrf(t.get(), shell, 0);
  EXPECT_EQ(s->uk.degree, 1);
  EXPECT_EQ(s->vk.degree, 1);
  // Degree 1 both ways with four control points is a single bilinear patch. The points are stored
  // as x, y, z in turn, so 3 * k + 2 below is the z of point k.
  EXPECT_EQ(s->ncp, 4);
  // The plane lies in z = 0; the face got a loop from the trim boundary of four curves.
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(s->cps[3 * k + 2], 0.0, 1e-12);
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), shell, 0, nullptr, &fc), 0);
  ASSERT_GE(fc->lp_indx, 0);
  EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, fc->lp_indx)->list_uvcv), 4);
}

TEST_F(LoopBlendFcsTest, SkipPlanarBlendsTheFourSides) {
  IntList ring(edges);
  int shell = -1;
  // The fifth argument is now 1, which keeps the flat ring from being answered with a plane and
  // sends its four sides to the blend.
  ASSERT_EQ(JkLpBlendFcs(1, t.get(), ring.list, nullptr, 1, 0, 0.0, 0, builder.shape, &shell), 0);
  ASSERT_EQ(Faces(shell), 1);
  const JsNurbSurf* s = FaceSrf(t.get(), shell, 0);
  // The Coons patch of the square's sides is the square itself.
  const JsPoint mid = SrfAt(s, 0.5, 0.5);
  EXPECT_NEAR(mid.x, 0.5, 1e-12);
  EXPECT_NEAR(mid.y, 0.5, 1e-12);
  EXPECT_NEAR(mid.z, 0.0, 1e-12);
  const JsPoint c = SrfAt(s, 1.0, 1.0);
  EXPECT_NEAR(c.x, 1.0, 1e-12);
  EXPECT_NEAR(c.y, 1.0, 1e-12);
}

TEST_F(LoopBlendFcsTest, OneClosedSideIsSplitAndLofted) {
  Table t2;
  const Cylinder cyl = MakeCylinder(t2.get(), 1.0, 2.0, true);
  // The circle is one closed edge, so the ring has a single side and there is no second one to
  // loft to until it is split.
  IntList ring({cyl.bottomCircle});
  int shell = -1;
  ASSERT_EQ(JkLpBlendFcs(1, t2.get(), ring.list, nullptr, 1, 0, 0.0, 0, cyl.shape, &shell), 0);
  ASSERT_EQ(JkTtCount(At<JsShell>(t2->tbl_shell, shell)->list_face), 1);
  const JsNurbSurf* s = FaceSrf(t2.get(), shell, 0);
  // Ruled between the two halves of the circle, the second turned round: v
  // runs across the disc, linear.
  EXPECT_EQ(s->vk.degree, 1);
  // Both points begin a boundary of the loft, one on each half of the circle, so each lies at the
  // cylinder's radius of 1 from the axis.
  const JsPoint a = SrfAt(s, 0.0, 0.0), b = SrfAt(s, 0.0, 1.0);
  EXPECT_NEAR(a.z, 0.0, 1e-12);
  EXPECT_NEAR(std::hypot(a.x, a.y), 1.0, 1e-9);
  EXPECT_NEAR(std::hypot(b.x, b.y), 1.0, 1e-9);
}

TEST_F(LoopBlendFcsTest, ClosedPlanarSideGivesThePlane) {
  Table t2;
  const Cylinder cyl = MakeCylinder(t2.get(), 1.0, 2.0);
  IntList ring({cyl.topCircle});
  int shell = -1;
  ASSERT_EQ(JkLpBlendFcs(1, t2.get(), ring.list, nullptr, 0, 0, 0.0, 0, cyl.shape, &shell), 0);
  const JsNurbSurf* s = FaceSrf(t2.get(), shell, 0);
  // The top circle lies at the cylinder's height of 2, and so must every control point of its
  // plane.
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(s->cps[3 * k + 2], 2.0, 1e-9);
}

// A pentagon's ring, blended without the plane: five patches, sewn by the
// shell sewing and labelled by their two sides.
class PentagonBlendTest : public TableTest {
 protected:
  // The plane starts at the origin with unit axes, so the uv points of the pentagon are also its x
  // and y. Its range, -1 to 3 by 0 to 3, just encloses them.
  void SetUp() override {
    const double box[6] = {-1, 3, 0, 3, 0, 0};
    const int shell = b.Shell(1, box);
    int surf = -1;
    const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, 0, 3), nullptr, box, &surf);
    const JsPoint2 uv[5] = {{0, 0}, {2, 0}, {3, 2}, {1, 3}, {-1, 2}};
    edges = SquareEdges(t.get(), b.Loop(shell, face, uv, 5));
  }
  Builder b{t.get()};
  std::vector<int> edges;
};

TEST_F(PentagonBlendTest, FivePatchesAreSewnIntoTheirShell) {
  IntList ring(edges);
  int shell = -1;
  EXPECT_EQ(JkLpBlendFcs(1, t.get(), ring.list, nullptr, 1, 0, 0.0, 0, b.shape, &shell), 0);
  ASSERT_GE(shell, 0);
  EXPECT_EQ(LiveFaces(t.get(), shell), 5);
  // Each of the five seams between neighbouring patches is one edge of two
  // pre-images.
  int seams = 0;
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
    const JsEdge* r = At<JsEdge>(t->tbl_edge, e);
    // A seam has exactly two uses. Deleted edges are passed over, since sewing two edges into one
    // can leave such records in the table.
    if (r->mod == JK_TT_DELETED || JkTtCount(r->list_img) != 2) continue;
    const JsXRef2 i0 = *At<JsXRef2>(r->list_img, 0), i1 = *At<JsXRef2>(r->list_img, 1);
    // Both uses must lie in loops of the new shell; an edge shared with the original pentagon face
    // does not count. The comparison adds 1 or 0.
    seams += At<JsLoop>(t->tbl_loop, i0.a)->face_indx.a == shell && At<JsLoop>(t->tbl_loop, i1.a)->face_indx.a == shell;
  }
  EXPECT_EQ(seams, 5);
}

TEST_F(PentagonBlendTest, SewnAndLabelledByTheirTwoSides) {
  IntList ring(edges);
  // The label list is indexed by edge index, not by position in the ring, so it needs an entry for
  // each edge of the table; those outside the ring stay 0.
  std::vector<int> labels(static_cast<size_t>(JkTtCount(t->tbl_edge)), 0);
  for (int e : edges) labels[static_cast<size_t>(e)] = 100 + e;
  IntList lbl(labels);
  // The hook is global. It is put back right after the blend and ahead of the ASSERT lines, which
  // would leave the test early and let later tests run with this one.
  auto savedLbl = JkDbLblCompound;
  JkDbLblCompound = [](void* n, void* l, void* out, void*) {
    int32_t* blk = nullptr;
    // A count other than two fails the hook, so a status of 0 from the blend also shows that no
    // face was labelled from more or fewer sides.
    if (*static_cast<int*>(n) != 2 || JkMemAlloc(sizeof(int32_t) * 2, &blk) != 0) return 1;
    blk[0] = static_cast<int32_t*>(l)[0];
    blk[1] = static_cast<int32_t*>(l)[1];
    *static_cast<int32_t**>(out) = blk;
    return 0;
  };
  int shell = -1;
  const int st = JkLpBlendFcs(0, t.get(), ring.list, lbl.list, 1, 0, 0.0, 0, b.shape, &shell);
  JkDbLblCompound = savedLbl;
  ASSERT_EQ(st, 0);
  ASSERT_EQ(LiveFaces(t.get(), shell), 5);
  // The sides in ring order are the edges in loop order: face k takes the
  // first edges of sides k - 1 and k.
  for (int k = 0; k < 5; ++k) {
    const int32_t* got = At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, k)->label;
    ASSERT_NE(got, nullptr);
    // (k + 4) % 5 is k - 1 wrapped round the ring: face 0 takes sides 4 and 0, face 1 takes sides
    // 0 and 1.
    EXPECT_EQ(got[0], 100 + edges[static_cast<size_t>((k + 4) % 5)]);
    EXPECT_EQ(got[1], 100 + edges[static_cast<size_t>(k)]);
  }
}

TEST_F(LoopBlendFcsTest, BadRingsAreRefused) {
  // Two neighbouring sides of the square form a chain from (0,0) to (1,1) that never closes.
  IntList open({edges[0], edges[1]});
  int shell = 5;
  EXPECT_EQ(JkLpBlendFcs(1, t.get(), open.list, nullptr, 0, 0, 0.0, 0, builder.shape, &shell), 1);
  // A refused ring still overwrites the output, with -1 in place of the 5, and the count below
  // shows that no shell was added to the table.
  EXPECT_EQ(shell, -1);
  EXPECT_EQ(JkLpBlendFcs(1, nullptr, open.list, nullptr, 0, 0, 0.0, 0, builder.shape, &shell), 1);
  EXPECT_EQ(JkTtCount(t->tbl_shell), 1);
}

TEST_F(LoopBlendFcsTest, LabelsOfOneFaceComeFromEverySide) {
  IntList ring(edges);
  std::vector<int> labels(static_cast<size_t>(JkTtCount(t->tbl_edge)), 0);
  // The sides get labels 10 to 13. With the third cleared, the hook is called once with the three
  // that remain.
  for (size_t i = 0; i < edges.size(); ++i) labels[static_cast<size_t>(edges[i])] = 10 + static_cast<int>(i);
  labels[static_cast<size_t>(edges[2])] = 0;  // a zero label is passed over
  IntList lbl(labels);
  // A lambda that captures nothing is needed to become a plain function pointer, so the record of
  // calls is static; it is cleared because it outlives the test body.
  static std::vector<std::vector<int>> seen;
  seen.clear();
  auto saved = JkDbLblCompound;
  JkDbLblCompound = [](void* n, void* l, void* out, void*) {
    const int cnt = *static_cast<int*>(n);
    const int32_t* in = static_cast<const int32_t*>(l);
    seen.emplace_back(in, in + cnt);
    int32_t* blk = nullptr;
    if (JkMemAlloc(sizeof(int32_t), &blk) != 0) return 1;
    *blk = cnt;
    *static_cast<int32_t**>(out) = blk;
    return 0;
  };
  int shell = -1;
  const int st = JkLpBlendFcs(0, t.get(), ring.list, lbl.list, 0, 0, 0.0, 0, builder.shape, &shell);
  JkDbLblCompound = saved;
  ASSERT_EQ(st, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].size(), 3u);
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), shell, 0, nullptr, &fc), 0);
  ASSERT_NE(fc->label, nullptr);
  // The hook wrote the number of labels it was given into its block, so a 3 here shows that the
  // block reached the face.
  EXPECT_EQ(fc->label[0], 3);
}

// ---- the steps on a blend data record of the test's own ----------------

// A blend data record whose sides are the given curves (owned), side k's first edge k.
struct Dat {
  JsNBlndDat d{};
  explicit Dat(const std::vector<JsNurbCurv*>& crvs) {
    const int n = static_cast<int>(crvs.size());
    // At least four sections are allocated and cleared, however few curves there are, as
    // JkLpBlndInit does for a ring of three. NBlndSplitSide relies on such room when it turns one
    // side into two.
    EXPECT_EQ(JkMemAlloc(sizeof(JsLpBlndSect) * static_cast<size_t>(std::max(n, 4)), &d.sect), 0);
    for (int i = 0; i < std::max(n, 4); ++i) d.sect[i] = JsLpBlndSect{};
    for (int i = 0; i < n; ++i) {
      JsLpBlndSect& s = d.sect[i];
      s.crv = crvs[static_cast<size_t>(i)];
      // The support and the edge index are blocks of their own from JkMemAlloc, because the
      // destructor hands the whole record to NBlndDatFree. Both halves are marked JK_ENT_END:
      // these sides have no neighbouring face.
      EXPECT_EQ(JkMemAlloc(sizeof(JsLpBlndSup), &s.sup), 0);
      for (JsGeomEnt& h : s.sup->half) h = JsGeomEnt{JK_ENT_END, {nullptr}, nullptr, nullptr, -1, -1};
      EXPECT_EQ(JkMemAlloc(sizeof(int32_t), &s.edge), 0);
      *s.edge = i;
    }
    d.count = n;
  }
  ~Dat() { NBlndDatFree(&d); }
};

JsPoint EndOf(const JsNurbCurv* c) {
  JsPoint p{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, &p), 0);
  return p;
}

TEST(NBlndMrgSides, TangentSidesJoinAboveTheLimitOnly) {
  struct Case {
    double cosine;
    int sides;
  };
  // The limit itself keeps the sides apart.
  const Case cases[] = {{0.996, 2}, {0.995, 3}, {0.5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cosine);
    JsNurbCurv* a = MakeLine3({-1, 0, 0}, {0, 0, 0});
    // A direction of exactly unit length in doubles, so that its cosine
    // against the x axis is the number given.
    JsPoint d{c.cosine, std::sqrt(1.0 - c.cosine * c.cosine), 0.0};
    // Rounding in the square root can leave the squared length a hair off 1, so y is moved one
    // double at a time towards it, at most 64 times. The ASSERT below stops the test if that was
    // not enough.
    for (int k = 0; k < 64 && d.x * d.x + d.y * d.y != 1.0; ++k)
      d.y = std::nextafter(d.y, d.x * d.x + d.y * d.y < 1.0 ? 2.0 : 0.0);
    ASSERT_EQ(d.x * d.x + d.y * d.y, 1.0);
    JsNurbCurv* b = MakeLine3({0, 0, 0}, {d.x, d.y, 0});
    const JsPoint e = EndOf(b);
    // The third side closes the ring. It runs almost straight back, so it is not tangent to either
    // neighbour and only a and b can join: three sides become two.
    JsNurbCurv* back = MakeLine3(e, {-1, 0, 0});
    Dat dat({a, b, back});
    ASSERT_EQ(NBlndMrgSides(&dat.d), 0);
    EXPECT_EQ(dat.d.count, c.sides);
    // The joined side keeps the edge of the side that comes first along it, here a.
    EXPECT_EQ(*dat.d.sect[0].edge, 0);
  }
}

TEST(NBlndMrgSides, LastSideJoinsTheFirstAcrossTheStart) {
  // A rectangle of four sides: no two neighbours are tangent, nothing joins.
  Dat dat({MakeLine3({0, 0, 0}, {2, 0, 0}), MakeLine3({2, 0, 0}, {2, 1, 0}), MakeLine3({2, 1, 0}, {0, 1, 0}),
           MakeLine3({0, 1, 0}, {0, 0, 0})});
  ASSERT_EQ(NBlndMrgSides(&dat.d), 0);
  EXPECT_EQ(dat.d.count, 4);
  // The bottom side cut in two at (1, 0) with the loop starting in its
  // middle: the last side runs straight on into the first.
  Dat wrap({MakeLine3({1, 0, 0}, {2, 0, 0}), MakeLine3({2, 0, 0}, {2, 1, 0}), MakeLine3({2, 1, 0}, {0, 1, 0}),
            MakeLine3({0, 1, 0}, {0, 0, 0}), MakeLine3({0, 0, 0}, {1, 0, 0})});
  ASSERT_EQ(NBlndMrgSides(&wrap.d), 0);
  ASSERT_EQ(wrap.d.count, 4);
  // The joined side sits at position 0 and runs from (0, 0) to (2, 0).
  JsPoint p0{}, p1{};
  ASSERT_EQ(JkCrvEvalEndPnt(wrap.d.sect[0].crv, 0, &p0), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(wrap.d.sect[0].crv, 1, &p1), 0);
  EXPECT_NEAR(p0.x, 0.0, 1e-12);
  EXPECT_NEAR(p1.x, 2.0, 1e-12);
  // The last side, with edge 4, comes first along the joined curve, so its edge is kept although
  // the result sits at position 0.
  EXPECT_EQ(*wrap.d.sect[0].edge, 4);
}

TEST(NBlndPlnCvCk, NoCurveAtAllFails) {
  Dat dat({});
  // The record claims two sides, but their sections were only cleared and hold no curve. The count
  // goes back to 0 before the destructor frees the record.
  dat.d.count = 2;
  int planar = 5;
  EXPECT_EQ(NBlndPlnCvCk(JgTolPoint, &dat.d, &planar), 1);
  EXPECT_EQ(planar, 0);
  dat.d.count = 0;
}

TEST(NBlndPlnCvCk, CurvesOutOfPlaneLeaveTheRecord) {
  // Three corners lie in z = 0 and the fourth is lifted to z = 1, so no plane holds all four
  // sides.
  Dat dat({MakeLine3({0, 0, 0}, {1, 0, 0}), MakeLine3({1, 0, 0}, {1, 1, 0}), MakeLine3({1, 1, 0}, {0, 1, 1}),
           MakeLine3({0, 1, 1}, {0, 0, 0})});
  int planar = 5;
  // Not being planar is an answer and not an error: the status is 0 and the result is in planar,
  // which changes from 5 to 0.
  ASSERT_EQ(NBlndPlnCvCk(JgTolPoint, &dat.d, &planar), 0);
  EXPECT_EQ(planar, 0);
  EXPECT_EQ(dat.d.surfCount, 0);
  EXPECT_EQ(dat.d.surfaces, nullptr);
}

TEST(NBlndSplitSide, OneSideBecomesTwoHalves) {
  Dat dat({MakeLine3({0, 0, 0}, {2, 0, 0})});
  ASSERT_EQ(NBlndSplitSide(&dat.d), 0);
  ASSERT_EQ(dat.d.count, 2);
  // The side from x = 0 to x = 2 is cut at its middle, so the first half ends at 1 and the second
  // at the old end. Both halves carry the edge index of the side they came from.
  EXPECT_NEAR(EndOf(dat.d.sect[0].crv).x, 1.0, 1e-12);
  EXPECT_NEAR(EndOf(dat.d.sect[1].crv).x, 2.0, 1e-12);
  EXPECT_EQ(*dat.d.sect[1].edge, 0);
  Dat two({MakeLine3({0, 0, 0}, {2, 0, 0}), MakeLine3({2, 0, 0}, {0, 0, 0})});
  // Only a record with a single side can be split; with two the call fails and the count stays.
  EXPECT_EQ(NBlndSplitSide(&two.d), 1);
  EXPECT_EQ(two.d.count, 2);
}

TEST(NBlndLoft2Sides, LoftValueByVersion) {
  // The sides follow the ring, so they run in opposite directions: the lower one towards +x, the
  // upper one towards -x. The surface between them is the unit square, with its centre at (0.5,
  // 0.5).
  Dat dat({MakeLine3({0, 0, 0}, {1, 0, 0}), MakeLine3({1, 1, 0}, {0, 1, 0})});
  ASSERT_EQ(NBlndLoft2Sides(&dat.d, 1, -0.5), 0);
  ASSERT_EQ(dat.d.surfCount, 1);
  const JsPoint mid = SrfAt(dat.d.surfaces[0], 0.5, 0.5);
  EXPECT_NEAR(mid.x, 0.5, 1e-12);
  EXPECT_NEAR(mid.y, 0.5, 1e-12);
}

class BlendLabelTest : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
    ASSERT_EQ(JkShlMk(t.get(), 3, 4, shape, &shell), 0);
    // Four faces give one more than the three surfaces of the first test, which shows that
    // labelling counts back from the end of the shell.
    for (int k = 0; k < 4; ++k) {
      JsFace fc{};
      JkTopTabObjInit(3, 3, &fc);
      fc.shell_indx = shell;
      ASSERT_EQ(JkTtSet(At<JsShell>(t->tbl_shell, shell)->list_face, k, &fc), 0);
    }
    for (int k = 0; k < 3; ++k) AppendEdge(t.get(), -1, -1, nullptr, false);
    saved = JkDbLblCompound;
    seen.clear();
    JkDbLblCompound = [](void* n, void* l, void* out, void*) {
      const int cnt = *static_cast<int*>(n);
      const int32_t* in = static_cast<const int32_t*>(l);
      int32_t* blk = nullptr;
      if (JkMemAlloc(sizeof(int32_t) * 2, &blk) != 0) return 1;
      blk[0] = in[0];
      blk[1] = cnt > 1 ? in[1] : 0;
      // Each call's labels are kept in order, so a test can check both how often the hook ran and
      // which sides it was given.
      seen.emplace_back(in, in + cnt);
      *static_cast<int32_t**>(out) = blk;
      return 0;
    };
  }
  // The hook goes back here and not in the tests, because TearDown also runs when an ASSERT ends a
  // test early.
  void TearDown() override {
    JkDbLblCompound = saved;
    TableTest::TearDown();
  }
  int32_t* Label(int face) { return At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->label; }
  int shape = -1, shell = -1;
  int (*saved)(void*, void*, void*, void*) = nullptr;
  static inline std::vector<std::vector<int>> seen;
};

TEST_F(BlendLabelTest, EachFaceTakesItsTwoSides) {
  Dat dat({MakeLine3({0, 0, 0}, {1, 0, 0}), MakeLine3({1, 0, 0}, {0, 1, 0}), MakeLine3({0, 1, 0}, {0, 0, 0})});
  IntList lbl({100, 200, 300});
  // The count is set by hand although no surface exists, as labelling goes by the number alone. It
  // is reset below so that the destructor sees a record without surfaces.
  dat.d.surfCount = 3;
  ASSERT_EQ(NBlndFacLblMk(t.get(), shell, &dat.d, nullptr, lbl.list), 0);
  dat.d.surfCount = 0;
  // The last three faces of the shell: sides (2, 0), (0, 1), (1, 2).
  EXPECT_EQ(Label(0), nullptr);
  ASSERT_NE(Label(1), nullptr);
  EXPECT_EQ(Label(1)[0], 300);
  EXPECT_EQ(Label(1)[1], 100);
  EXPECT_EQ(Label(2)[0], 100);
  EXPECT_EQ(Label(2)[1], 200);
  EXPECT_EQ(Label(3)[0], 200);
  EXPECT_EQ(Label(3)[1], 300);
}

TEST_F(BlendLabelTest, MoreSurfacesThanSidesStopAtTheSides) {
  Dat dat({MakeLine3({0, 0, 0}, {1, 0, 0}), MakeLine3({1, 0, 0}, {0, 0, 0})});
  IntList lbl({100, 200, 300});
  dat.d.surfCount = 4;
  ASSERT_EQ(NBlndFacLblMk(t.get(), shell, &dat.d, nullptr, lbl.list), 0);
  dat.d.surfCount = 0;
  // Four surfaces would mean faces 0 to 3, but there are only two sides, so labelling ends after
  // two calls: sides (1, 0) for face 0 and (0, 1) for face 1.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<int>{200, 100}));
  EXPECT_EQ(seen[1], (std::vector<int>{100, 200}));
  EXPECT_EQ(Label(2), nullptr);
  EXPECT_EQ(Label(3), nullptr);
}

TEST_F(BlendLabelTest, ZeroOrMissingLabelsFail) {
  Dat dat({MakeLine3({0, 0, 0}, {1, 0, 0}), MakeLine3({1, 0, 0}, {0, 0, 0})});
  IntList zero({100, 0, 300});
  dat.d.surfCount = 2;
  // With two surfaces each face needs both of its labels, and side 1 has none. A single surface
  // gathers labels from every side and passes over zeros, so below it fails only because all of
  // them are zero.
  EXPECT_EQ(NBlndFacLblMk(t.get(), shell, &dat.d, nullptr, zero.list), 1);
  IntList none({0, 0, 0});
  dat.d.surfCount = 1;
  EXPECT_EQ(NBlndFacLblMk(t.get(), shell, &dat.d, nullptr, none.list), 1);
  dat.d.surfCount = 0;
  EXPECT_EQ(Label(3), nullptr);
}

TEST_F(LoopBlendFcsTest, ShellCleanUpAllocationFailureGives2) {
  // The steps before the flag array, counted on their own: the allocation
  // after them is the array's.
  const long before = JkMemTestAllocCount();
  ASSERT_EQ(JkShlSetClsdFlg(t.get(), shell0), 0);
  int face = -1;
  ASSERT_EQ(JkShlGetFace(t.get(), shell0, &face), 0);
  // The counter runs on from earlier allocations, so the cost of the two calls is the difference.
  const long steps = JkMemTestAllocCount() - before;
  JkMemTestFailAt(steps + 1);
  const int st = NBlndShlClnUp(t.get(), shell0);
  JkMemTestFailAt(0);
  EXPECT_EQ(st, JK_NBLND_NO_MEMORY);
}

}  // namespace

namespace {

// Every allocation of the planar blend failing in turn: a failure answers
// non-zero and leaks nothing (the fixture counts the blocks), and the new
// shell, when made, holds no live face.
TEST_F(LoopBlendFcsTest, AllocationFailureWalk) {
  const long failures = AllocFailureWalk([&](long n) {
    Table t2;
    Builder b2(t2.get());
    int f = -1, l = -1;
    b2.SquareFace(1.0, &f, &l);
    IntList ring(SquareEdges(t2.get(), l));
    int shell = -1;
    // Failing starts only once the table, square and ring are built, so n counts the blend's own
    // allocations. It is switched off right after the call, before the checks and destructors run.
    JkMemTestFailAt(n);
    const int st = JkLpBlendFcs(1, t2.get(), ring.list, nullptr, 0, 0, 0.0, 0, b2.shape, &shell);
    JkMemTestFailAt(0);
    // Shell 0 is the square's. A second shell means the blend got as far as making its own at
    // index 1 before it failed, and the shell record stays in the table without live faces.
    if (st != 0 && JkTtCount(t2->tbl_shell) > 1) {
      EXPECT_EQ(LiveFaces(t2.get(), 1), 0) << "allocation " << n;
    }
    return st;
  });
  EXPECT_GT(failures, 2);  // the walk reached the operation's allocations
}

}  // namespace
