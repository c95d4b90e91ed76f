// The ray pick of edges: an edge is met where the line passes within the
// tolerance of its curve, inside its own stretch of the curve, at the place
// of its part; edges and faces come in one list by distance, under the same
// path selection as faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "../part/FaceOpsFixture.h"
#include "access/CdMatrix.h"
#include "access/CdObjLimits.h"
#include "access/CdPathAct.h"
#include "access/JsObjGenAt.h"
#include "assembly/CdRayPickEdge.h"
#include "assembly/CdRayPickSearch.h"
#include "core/JkMem.h"
#include "curve/CdNcurv.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "pick/CdRayPick.h"

namespace {

// The translation a component's entry pushes (none while zero).
double gShift = 0.0;
// The display mode byte a component answers (-1: none given).
int gMode = -1;

class RayPickEdge : public FaceOpsTest {
 protected:
  void SetUp() override {
    FaceOpsTest::SetUp();
    CdNcurvClassSetup();
    savedTarg = JgTargObj;
    JgTargObj = nullptr;
    savedUpd = JgCdUpdPathMsg;
    JgCdUpdPathMsg = JsObjMsg{};
    JgCdUpdPathMsg.method = kOmMethodUpdPath;
    gShift = 0.0;
    gMode = -1;
    // Entering a component places what lies below it gShift along z.
    OmMethodSet(kCdClsComp, kOmMethodUpdPath, [](JsObjHandle*, JsObjMsg*) {
      if (gShift == 0.0) return 0;
      JsMat3 m = JgIdentMat3;
      m.m[2][3] = gShift;
      m.ident = 0;
      return CdPushMat(&m);
    });
    OmMethodSet(kCdClsComp, kOmMethodGenAt, [](JsObjHandle*, JsObjMsg* msg) {
      auto* at = reinterpret_cast<JsObjGenAt*>(msg->arg1);
      if (gMode < 0 || !at) return 1;
      at->wire.last = static_cast<uint8_t>(gMode);
      at->validWire = 1;
      return 0;
    });
    ASSERT_EQ(JkHierBndVolMk(0, 0, &faces), 0);
    ASSERT_EQ(JkHierBndVolMk(0, 0, &edges), 0);
    ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsPickPath)), 4, 4, 0, &paths), 0);
  }
  void TearDown() override {
    EXPECT_EQ(CdRayPickFree(&faces, &edges, &paths), 0);
    OmMethodSet(kCdClsComp, kOmMethodGenAt, static_cast<JfOmMethodFn>(nullptr));
    JgTargObj = savedTarg;
    JgCdUpdPathMsg = savedUpd;
    FaceOpsTest::TearDown();
  }
  int AddPath(std::vector<int> ent) {
    JsPickPath p{};
    p.count = static_cast<int32_t>(ent.size());
    std::copy(ent.begin(), ent.end(), p.ent);
    EXPECT_EQ(JkListIns(paths, paths->count, &p), 0);
    return paths->count - 1;
  }
  int Comp() { return Plain(kCdClsComp, std::array<int32_t, 2>{}); }
  // An edge over [t0, t1] of its curve object (an owned copy of crv).
  int Edge(JsNurbCurv* crv, double t0 = 0.0, double t1 = 1.0) {
    int curve = -1;
    EXPECT_EQ(CdNcurvCreate(crv, nullptr, &curve), 0);
    JkCrvFree(&crv);
    JsCdEdge r{};
    r.domain[0] = t0;
    r.domain[1] = t1;
    r.tol = -1.0;
    r.brep = r.vertex[0] = r.vertex[1] = r.disp = r.pedgeList = r.shade[0] = r.shade[1] = -1;
    r.geom = curve;
    return Plain(kCdEdgeClass, r, kCdEdgeRevision);
  }
  int Segment(const double a[3], const double b[3]) {
    JsNurbCurv* c = nullptr;
    EXPECT_EQ(JkNrbMkCrv(1, 3, a, b, 1e-6, &c), 0);
    return Edge(c);
  }
  // A circle about c of radius r in the plane y = c.y (normal +y).
  int Circle(JsPoint c, double r) {
    JsCircle3Form f{{{1, 0, 0, c.x}, {0, 0, 1, c.y}, {0, -1, 0, c.z}, {0, 0, 0, 1}}, r};
    JsNurbCurv* crv = nullptr;
    EXPECT_EQ(JkNrbMkCrv(20, 3, &f, 0.0, &crv), 0);
    return Edge(crv, crv ? crv->kv.t0 : 0.0, crv ? crv->kv.t1 : 1.0);
  }
  // The edge's leaf in the edge tree, as the tree is built: its box from its
  // limits, moved by shift along z (the component's placement).
  void AddEdge(int e, int pathNo, double shift = 0.0) {
    JsMat3 move{0, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, shift}}};
    JsRayPickAddCtx ctx{nullptr, edges, pathNo, shift != 0.0 ? &move : nullptr};
    JsObjHandle h{e, nullptr, 0};
    ASSERT_EQ(CdRayPickAddFace(&h, &ctx), 0);
  }
  // A square plane face z = z0 over [0, 1] x [0, 1] into the face tree, its
  // box moved by shift along z.
  int FlatFace(double z0, int pathNo, double shift = 0.0) {
    const double cps[12] = {0, 0, z0, 1, 0, z0, 0, 1, z0, 1, 1, z0};
    const int f = Face(-1, -1, PlaneSurface(cps));
    F(f)->idx_first_loop = SquareLoop(f);
    const double box[6] = {0, 0, z0, 1, 1, z0};  // minima, then maxima
    std::memcpy(F(f)->box, box, sizeof(box));
    JsMat3 m = JgIdentMat3;
    m.m[2][3] = shift;
    m.ident = shift == 0.0 ? 1 : 0;
    JsRayPickAddCtx ctx{faces, nullptr, pathNo, &m};
    JsObjHandle h{f, nullptr, 0};
    EXPECT_EQ(CdRayPickAddFace(&h, &ctx), 0);
    return f;
  }
  int Pick(const double o[3], const double d[3], double tol, int farthest, int count, int selector = 1,
           JsHierBndVol* faceTree = nullptr) {
    hits.assign(static_cast<size_t>(count), JsRayPickHit{});
    found = -1;
    return CdRayPick(o, d, faceTree, edges, paths, selector, tol, farthest, count, hits.data(), &found);
  }
  std::vector<int> Order() const {
    std::vector<int> out;
    for (int i = 0; i < found; ++i) out.push_back(hits[static_cast<size_t>(i)].index);
    return out;
  }
  JsTargObj* savedTarg = nullptr;
  JsObjMsg savedUpd{};
  JsHierBndVol* faces = nullptr;
  JsHierBndVol* edges = nullptr;
  JsListObj* paths = nullptr;
  std::vector<JsRayPickHit> hits;
  int found = -1;
};

const double kUp[3] = {0, 0, 1};

// A segment along x: the line passing 0.05 beside it is a hit within 0.1
// (the flat box is met within the tolerance too), none within 0.01.
TEST_F(RayPickEdge, ALinePassingWithinTheToleranceHitsTheEdge) {
  AddPath({kCdPathAbsolute});
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  const int e = Segment(a, b);
  AddEdge(e, 0);
  const double o[3] = {0.25, 0.05, -2.0};
  ASSERT_EQ(Pick(o, kUp, 0.1, 0, 2), 0);
  ASSERT_EQ(found, 1);
  EXPECT_EQ(hits[0].index, e);
  ASSERT_EQ(hits[0].path.count, 2);  // the part's path, then the edge
  EXPECT_EQ(hits[0].path.ent[0], kCdPathAbsolute);
  EXPECT_EQ(hits[0].path.ent[1], e);
  EXPECT_NEAR(hits[0].pnt[0], 0.25, 1e-12);
  EXPECT_NEAR(hits[0].pnt[1], 0.0, 1e-12);
  EXPECT_NEAR(hits[0].pnt[2], 0.0, 1e-12);
  EXPECT_NEAR(hits[0].uv[0], 0.25, 1e-12);
  EXPECT_EQ(hits[0].uv[1], 0.0);
  EXPECT_NEAR(hits[0].dist, 2.0, 1e-12);
  EXPECT_EQ(hits[1].index, -1);
  ASSERT_EQ(Pick(o, kUp, 0.01, 0, 2), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(hits[0].index, -1);
}

// Only the edge's own stretch of its curve counts: an edge over [0.5, 1]
// of a segment is not met where the curve's other half lies.
TEST_F(RayPickEdge, OnlyTheEdgesStretchOfItsCurveIsMet) {
  AddPath({kCdPathAbsolute});
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, a, b, 1e-6, &c), 0);
  const int e = Edge(c, 0.5, 1.0);
  AddEdge(e, 0);
  const double before[3] = {0.25, 0.0, -2.0}, inside[3] = {0.75, 0.0, -2.0};
  ASSERT_EQ(Pick(before, kUp, 0.1, 0, 1), 0);
  EXPECT_EQ(found, 0);
  ASSERT_EQ(Pick(inside, kUp, 0.1, 0, 1), 0);
  ASSERT_EQ(found, 1);
  EXPECT_NEAR(hits[0].uv[0], 0.75, 1e-12);
}

// A circle the line crosses twice is one edge: met where it is crossed
// first, or last when the farthest are asked.
TEST_F(RayPickEdge, AnEdgeCrossedTwiceGivesOneHitAtTheNearOrTheFarCrossing) {
  AddPath({kCdPathAbsolute});
  const int e = Circle({0.25, 0.5, 0.0}, 1.0);
  AddEdge(e, 0);
  const double o[3] = {0.25, 0.5, -2.0};
  struct Case {
    int farthest;
    double z, dist;
  };
  for (const Case c : {Case{0, -1.0, 1.0}, Case{1, 1.0, 3.0}}) {
    ASSERT_EQ(Pick(o, kUp, 1e-6, c.farthest, 2), 0) << c.farthest;
    ASSERT_EQ(found, 1) << c.farthest;
    EXPECT_EQ(hits[0].index, e);
    EXPECT_NEAR(hits[0].pnt[2], c.z, 1e-9) << c.farthest;
    EXPECT_NEAR(hits[0].dist, c.dist, 1e-9) << c.farthest;
  }
}

// Faces at z 0 and 1, edges across the line at z -1 and 1.5: one list by
// distance, ascending or descending, the best list cut at count.
TEST_F(RayPickEdge, EdgesAndFacesComeInOneListByDistance) {
  AddPath({kCdPathAbsolute});
  const int nearFace = FlatFace(0.0, 0), farFace = FlatFace(1.0, 0);
  const double a0[3] = {0, 0.5, -1}, a1[3] = {1, 0.5, -1}, b0[3] = {0.25, 0, 1.5}, b1[3] = {0.25, 1, 1.5};
  const int before = Segment(a0, a1), beyond = Segment(b0, b1);
  AddEdge(before, 0);
  AddEdge(beyond, 0);
  const double o[3] = {0.25, 0.5, -2.0};
  ASSERT_EQ(Pick(o, kUp, 1e-9, 0, 4, 1, faces), 0);
  EXPECT_EQ(Order(), (std::vector<int>{before, nearFace, farFace, beyond}));
  const double nearest[4] = {1.0, 2.0, 3.0, 3.5};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(hits[static_cast<size_t>(i)].dist, nearest[i], 1e-9) << i;
  ASSERT_EQ(Pick(o, kUp, 1e-9, 1, 4, 1, faces), 0);
  EXPECT_EQ(Order(), (std::vector<int>{beyond, farFace, nearFace, before}));
  ASSERT_EQ(Pick(o, kUp, 1e-9, 0, 1, 1, faces), 0);
  EXPECT_EQ(Order(), (std::vector<int>{before}));
  ASSERT_EQ(Pick(o, kUp, 1e-9, 1, 2, 1, faces), 0);
  EXPECT_EQ(Order(), (std::vector<int>{beyond, farFace}));
  // Without the face tree only the edges are searched.
  ASSERT_EQ(Pick(o, kUp, 1e-9, 0, 4), 0);
  EXPECT_EQ(Order(), (std::vector<int>{before, beyond}));
}

// Paths 0 {a} and 1 {a, b}: the selector keeps and drops the edges of a
// path as it does faces, and a hidden component hides its edges.
TEST_F(RayPickEdge, TheSelectorAndHiddenPathsApplyToEdges) {
  const int a = Comp(), b = Comp();
  AddPath({kCdPathAbsolute, a});
  AddPath({kCdPathAbsolute, a, b});
  const double p0[3] = {0, 0.5, 0}, p1[3] = {1, 0.5, 0}, q0[3] = {0, 0.5, 1}, q1[3] = {1, 0.5, 1};
  const int first = Segment(p0, p1), second = Segment(q0, q1);
  AddEdge(first, 0);
  AddEdge(second, 1);
  const double o[3] = {0.25, 0.5, -2.0};
  struct Case {
    int selector, mode;
    std::vector<int> order;
  };
  const Case cases[] = {
      {0, -1, {first}},  {1, -1, {second}}, {-1, -1, {second}}, {-2, -1, {first}}, {2, -1, {first, second}},
      {4, -1, {second}}, {-4, -1, {first}}, {2, 255, {}},       {2, 253, {}},      {2, 254, {first, second}},
  };
  for (const Case& c : cases) {
    gMode = c.mode;
    ASSERT_EQ(Pick(o, kUp, 1e-9, 0, 3, c.selector), 0) << c.selector << " " << c.mode;
    EXPECT_EQ(Order(), c.order) << c.selector << " " << c.mode;
  }
}

// A component placed 10 along z: its edge (at z 0 in the part) and its
// face (at z 0.5) are met where the component puts them, not where the
// part holds them.
TEST_F(RayPickEdge, EdgesAndFacesAreMetWhereTheirComponentPlacesThem) {
  const int comp = Comp();
  AddPath({kCdPathAbsolute, comp});
  const double a[3] = {0, 0.5, 0}, b[3] = {1, 0.5, 0};
  const int e = Segment(a, b);
  AddEdge(e, 0, 10.0);
  const int f = FlatFace(0.5, 0, 10.0);
  gShift = 10.0;
  const double o[3] = {0.25, 0.5, -2.0};
  ASSERT_EQ(Pick(o, kUp, 1e-9, 0, 2, 1, faces), 0);
  ASSERT_EQ(found, 2);
  EXPECT_EQ(Order(), (std::vector<int>{e, f}));
  EXPECT_NEAR(hits[0].pnt[2], 10.0, 1e-9);
  EXPECT_NEAR(hits[0].dist, 12.0, 1e-9);
  EXPECT_NEAR(hits[0].uv[0], 0.25, 1e-9);
  ASSERT_EQ(hits[0].path.count, 3);
  EXPECT_EQ(hits[0].path.ent[1], comp);
  EXPECT_EQ(hits[0].path.ent[2], e);
  EXPECT_NEAR(hits[1].pnt[2], 10.5, 1e-9);
  EXPECT_NEAR(hits[1].dist, 12.5, 1e-9);
}

// An edge without a curve is not met, one whose curve cannot be had fails
// the search; a leaf of another class is no edge; bad arguments are
// refused.
TEST_F(RayPickEdge, EdgesWithoutCurvesAndBadArguments) {
  AddPath({kCdPathAbsolute});
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  const int e = Segment(a, b);
  AddEdge(e, 0);
  const int curve = Rec<JsCdEdge>(e)->geom;
  Rec<JsCdEdge>(e)->geom = -1;
  const double o[3] = {0.25, 0.0, -2.0};
  ASSERT_EQ(Pick(o, kUp, 0.1, 0, 1), 0);
  EXPECT_EQ(found, 0);
  // A curve that cannot be had ends the search with its failure, no hits.
  Rec<JsCdEdge>(e)->geom = curve + 1000;
  JkErrTestClear();
  EXPECT_EQ(Pick(o, kUp, 0.1, 0, 1), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(hits[0].index, -1);
  Rec<JsCdEdge>(e)->geom = curve;
  ASSERT_EQ(Pick(o, kUp, 0.1, 0, 1), 0);
  EXPECT_EQ(found, 1);
  JsRayPickLeaf leaf{e, kCdRayPickLeafKind, 0, 0, {}};
  EXPECT_EQ(CdRayPickIsEdge(&leaf), 1);
  leaf.index = FlatFace(0.0, 0);
  EXPECT_EQ(CdRayPickIsEdge(&leaf), 0);
  EXPECT_EQ(CdRayPickIsEdge(nullptr), 0);
  JsPickPath path{};
  JsRayPickHit hit{};
  int got = 7;
  JkErrTestClear();
  EXPECT_EQ(CdRayPickEdgeHit(nullptr, &path, o, kUp, 0.1, 0, &hit, &got), 1);
  EXPECT_EQ(CdRayPickEdgeHit(&leaf, &path, o, kUp, 0.1, 0, &hit, nullptr), 1);
  EXPECT_EQ(CdRayPickEdgeHit(&leaf, &path, o, kUp, 0.1, 0, &hit, &got), 1);  // a face is no edge
  EXPECT_EQ(got, 0);
  JkErrTestClear();
}

// Every allocation of a pick over an edge failing in turn: a failure and
// no hits, nothing leaked; then the hit.
TEST_F(RayPickEdge, AllocationFailureWalk) {
  AddPath({kCdPathAbsolute});
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  AddEdge(Segment(a, b), 0);
  const double o[3] = {0.25, 0.0, -2.0};
  const long live = JkMemTestLiveBlocks();
  bool done = false;
  for (long n = 1; n < 200 && !done; ++n) {
    JkMemTestFailAt(n);
    const int st = Pick(o, kUp, 0.1, 0, 1);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(found, 1) << n;
      done = true;
    } else {
      EXPECT_EQ(st, 1) << n;
      EXPECT_EQ(found, 0) << n;
      EXPECT_EQ(hits[0].index, -1) << n;
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  EXPECT_TRUE(done);
  JkErrTestClear();
}

}  // namespace
