// The face triangulator end to end on table faces: a plane face with a
// hole (also with loops running the wrong way), the cube's faces, a
// cylinder side whose loop runs clockwise; what
// it leaves on the face and
// its edges, the older triangulator and a missing face.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/LoopLinks.h"
#include "query/LoopArea.h"
#include "table/EdgRep.h"
#include "tess/FaceTri.h"
#include "tess/TessFaces.h"
#include "table/TtShapes.h"

using namespace tttest;
using namespace tesstest;

namespace {

class FaceTri : public HungRepTest {
 protected:
  void TearDown() override {
    JkMemFree(&tris);
    FaceRepFree(&rep);
    HungRepTest::TearDown();
  }

  // No triangle turns against its nodes' normals (negated for a reversed
  // face; a crossing node that took a nearby boundary node's space point
  // leaves slivers of no area), and no directed edge is used twice: the
  // triangles are oriented alike and overlap nowhere.
  void ExpectConsistent(int faceDir) const {
    std::set<std::pair<int, int>> used;
    for (int k = 0; k < count; ++k) {
      const JsPreEdgPolyPnt* c[3] = {&rep->nodes[tris[k][0]].pnt, &rep->nodes[tris[k][1]].pnt,
                                     &rep->nodes[tris[k][2]].pnt};
      const double e[3] = {c[1]->x - c[0]->x, c[1]->y - c[0]->y, c[1]->z - c[0]->z};
      const double f[3] = {c[2]->x - c[0]->x, c[2]->y - c[0]->y, c[2]->z - c[0]->z};
      const double n[3] = {e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
      double dot = 0;
      for (const JsPreEdgPolyPnt* q : c) dot += n[0] * q->nx + n[1] * q->ny + n[2] * q->nz;
      EXPECT_GE(dot * faceDir, 0.0) << k;
      for (int j = 0; j < 3; ++j) EXPECT_TRUE(used.insert({tris[k][j], tris[k][(j + 1) % 3]}).second) << k;
    }
  }
  double UvArea() const { return TriUvArea(rep, tris, count); }
  double SpaceArea() const { return TriSpaceArea(rep, tris, count); }
  int count = -1;
  JsTriIdx* tris = nullptr;
  FaceRep* rep = nullptr;
};

TEST_F(FaceTri, HoledPlaneFaceIsCoveredOnce) {
  JgFtrVersion = 2300;
  HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 f{h.shell, h.face};
  ASSERT_EQ(JkTriFace(0.01, &f, t.get(), &count, &tris, &rep), 0);
  ASSERT_NE(rep, nullptr);
  EXPECT_GT(count, 0);
  for (int k = 0; k < count; ++k)
    for (int c = 0; c < 3; ++c) {
      ASSERT_GE(tris[k][c], 0);
      ASSERT_LT(tris[k][c], rep->nNodes);
    }
  // The plane's parameters are its coordinates: 2 x 1 less the 1 x 0.5 hole.
  EXPECT_NEAR(UvArea(), 1.5, 1e-9);
  EXPECT_NEAR(SpaceArea(), 1.5, 1e-9);
  EXPECT_EQ(FaceRec(t.get(), h.shell, h.face)->app.data, nullptr);
  EXPECT_EQ(FaceRec(t.get(), h.shell, h.face)->app.kind, 0);
}

// The plane face with a hole, its outer loop, its hole or both running the
// wrong way round: each is triangulated turned round, the face covered as
// before and the loops left as they were made.
TEST_F(FaceTri, LoopsRunningAgainstTheirDepthAreTurnedForTheRun) {
  JgFtrVersion = 2300;
  const struct {
    const char* name;
    bool outer, hole;
  } cases[] = {{"outer", true, false}, {"hole", false, true}, {"both", true, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    HoledFace h = MakeHoledFace(t.get());
    EXPECT_EQ(k.outer ? JkLoopRvrsDir(t.get(), h.outer) : 0, 0);
    EXPECT_EQ(k.hole ? JkLoopRvrsDir(t.get(), h.hole) : 0, 0);
    double before[2] = {0, 0};
    ASSERT_EQ(JkLoopUvArea(t.get(), h.outer, &before[0]), 0);
    ASSERT_EQ(JkLoopUvArea(t.get(), h.hole, &before[1]), 0);
    EXPECT_NEAR(before[0], k.outer ? -2.0 : 2.0, 1e-12);
    EXPECT_NEAR(before[1], k.hole ? 0.5 : -0.5, 1e-12);
    const JsXRef2 f{h.shell, h.face};
    ASSERT_EQ(JkTriFace(0.01, &f, t.get(), &count, &tris, &rep), 0);
    EXPECT_NEAR(UvArea(), 1.5, 1e-9);
    EXPECT_NEAR(SpaceArea(), 1.5, 1e-9);
    ExpectConsistent(1);
    double after[2] = {0, 0};
    ASSERT_EQ(JkLoopUvArea(t.get(), h.outer, &after[0]), 0);
    ASSERT_EQ(JkLoopUvArea(t.get(), h.hole, &after[1]), 0);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    JkMemFree(&tris);
    FaceRepFree(&rep);
  }
}

TEST_F(FaceTri, CubeFacesAreCoveredOnce) {
  JgFtrVersion = 2300;
  Cube c = MakeCube(t.get());
  for (int k = 0; k < 6; ++k) {
    const JsXRef2 f{c.shell, c.face[k]};
    ASSERT_EQ(JkTriFace(0.01, &f, t.get(), &count, &tris, &rep), 0) << k;
    EXPECT_NEAR(SpaceArea(), 1.0, 1e-9) << k;
    EXPECT_NEAR(std::fabs(UvArea()), 1.0, 1e-9) << k;
    JkMemFree(&tris);
    FaceRepFree(&rep);
  }
}

// The side of a cylinder of radius 1 and height 2 whose loop runs clockwise
// in (u, v) (u along the axis, v about it), with face_dir 1 and -1: the
// whole side, 4 pi, less the chords' shortfall, which the facetting
// tolerance bounds (a chord of sag s loses at most 4/3 s of its arc's length
// for each unit of radius); the triangles turn as the face's normals, and the
// loop's pre-edges are left as they were.
TEST_F(FaceTri, ClockwiseLoopOfACylinderSideIsCoveredOnce) {
  JgFtrVersion = 2300;
  const double tol = 0.001;
  for (int faceDir : {1, -1}) {
    Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
    FaceRec(t.get(), c.shell, c.side)->face_dir = faceDir;
    JsLoop* lp = At<JsLoop>(t->tbl_loop, c.sideLoop);
    std::vector<std::pair<int, int>> before;
    for (int k = 0; k < 4; ++k)
      before.push_back({At<JsPreEdge>(lp->list_uvcv, k)->next, At<JsPreEdge>(lp->list_uvcv, k)->loop_dir});
    const JsXRef2 f{c.shell, c.side};
    ASSERT_EQ(JkTriFace(tol, &f, t.get(), &count, &tris, &rep), 0) << faceDir;
    ASSERT_NE(rep, nullptr);
    EXPECT_NEAR(SpaceArea(), 4 * M_PI, 4 * M_PI * 4.0 / 3.0 * tol) << faceDir;
    EXPECT_LE(SpaceArea(), 4 * M_PI) << faceDir;
    // In (u, v) less only the slits of the slivers dropped where a crossing
    // took a boundary node's space point (each narrower than the 1e-7 an
    // isoline is nudged off a node by).
    EXPECT_NEAR(UvArea(), faceDir * 2 * M_PI, 1e-5) << faceDir;
    ExpectConsistent(faceDir);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, k)->next, before[k].first) << k;
      EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, k)->loop_dir, before[k].second) << k;
    }
    JkMemFree(&tris);
    FaceRepFree(&rep);
  }
}

// Below feature version 1910 the older triangulator runs: its own isolines
// (the hole, which no knot value crosses, gets the u-isoline through the
// middle of its box, 1.0; the newer path places it past the middle) and the
// same cover of the face.
TEST_F(FaceTri, OlderVersionsTakeTheOlderTriangulator) {
  HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 f{h.shell, h.face};
  for (int version : {1909, 1910}) {
    SCOPED_TRACE(version);
    JgFtrVersion = version;
    ASSERT_EQ(JkTriFace(0.01, &f, t.get(), &count, &tris, &rep), 0);
    ASSERT_NE(rep, nullptr);
    EXPECT_NEAR(UvArea(), 1.5, 1e-9);
    EXPECT_NEAR(SpaceArea(), 1.5, 1e-9);
    ExpectConsistent(1);
    bool middle = false;
    for (int i = 0; i < rep->nu; ++i) middle = middle || rep->uIso[i].value == 1.0;
    EXPECT_EQ(middle, version == 1909);
    EXPECT_EQ(FaceRec(t.get(), h.shell, h.face)->app.data, nullptr);
    EXPECT_EQ(FaceRec(t.get(), h.shell, h.face)->app.kind, 0);
    JkMemFree(&tris);
    FaceRepFree(&rep);
  }
}

TEST_F(FaceTri, MissingFaceFails) {
  JgFtrVersion = 2300;
  HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 f{h.shell, h.face + 5};
  EXPECT_EQ(JkTriFace(0.01, &f, t.get(), &count, &tris, &rep), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(tris, nullptr);
  EXPECT_EQ(rep, nullptr);
}

}  // namespace

#include "SrfFaces.h"
#include "../geom/GeomHardUtil.h"

namespace {

TEST_F(FaceTri, UntrimmedSurfacesAreCoveredOnce) {
  JgFtrVersion = 2300;
  // The chords of a convex surface lie inside it: the area comes out just
  // below the surface's (within 1e-3 of it at a 1e-3 tolerance).
  struct Case {
    const char* name;
    JsNurbSurf* srf;
    double area, lo;
  } cases[] = {
      {"plane", MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 3, 0, 2), 6.0, 6.0 - 1e-9},
      {"cylinder", geomtest::Cylinder(1.0, 2.0), 4 * M_PI, 4 * M_PI * (1 - 1e-3)},
      {"sphere", geomtest::Sphere(1.0), 4 * M_PI, 4 * M_PI * (1 - 1e-3)},
      {"torus", hardtest::Torus(3.0, 1.0), 12 * M_PI * M_PI, 12 * M_PI * M_PI * (1 - 1e-3)},
  };
  for (auto& c : cases) {
    ASSERT_NE(c.srf, nullptr) << c.name;
    JsXRef2 f{};
    ASSERT_TRUE(SrfFace(t.get(), c.srf, &f)) << c.name;
    EXPECT_EQ(JkTriFace(0.001, &f, t.get(), &count, &tris, &rep), 0) << c.name;
    ASSERT_NE(rep, nullptr) << c.name;
    const double a = SpaceArea();
    EXPECT_GE(a, c.lo) << c.name;
    EXPECT_LE(a, c.area + 1e-9) << c.name;
    JkMemFree(&tris);
    FaceRepFree(&rep);
    JkSrfFree(&c.srf);
  }
}

}  // namespace

namespace {

// Each triangulation leaves the face's boundary nodes on its edges in one
// per-face block (a second run replaces it, never adds one); DeleteEdgeReps
// drops the edges' representations whole.
TEST_F(FaceTri, EdgesKeepOneBlockPerFaceAndAreReleased) {
  JgFtrVersion = 2300;
  HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 f{h.shell, h.face};
  auto blocks = [&] {
    int n = 0;
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
      const EdgRep* r = At<JsEdge>(t->tbl_edge, e)->edge_rep;
      if (!r) continue;
      for (const EdgRepFace& fb : r->face) n += fb.block != nullptr;
    }
    return n;
  };
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(JkTriFace(0.01, &f, t.get(), &count, &tris, &rep), 0);
    EXPECT_EQ(blocks(), 8) << run;  // the eight edges of the two loops
    JkMemFree(&tris);
    FaceRepFree(&rep);
  }
  EXPECT_EQ(DeleteEdgeReps(t.get(), &f), 0);
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->edge_rep, nullptr);
  const JsXRef2 bad{h.shell, h.face + 9};
  EXPECT_EQ(DeleteEdgeReps(nullptr, &f), 1);
  EXPECT_EQ(DeleteEdgeReps(t.get(), &bad), 1);
}

}  // namespace

#include <thread>
#include <vector>

namespace {

// The six faces of a cube, whose edges they share, triangulated from six
// threads at once: the shared steps take the triangulators' critical
// section, each face comes out whole.
TEST_F(FaceTri, FacesOfOneTableFromSeveralThreads) {
  JgFtrVersion = 2300;
  Cube c = MakeCube(t.get());
  for (int round = 0; round < 3; ++round) {
    struct Result {
      int st = -1, count = 0;
      JsTriIdx* tris = nullptr;
      FaceRep* rep = nullptr;
    } r[6];
    std::vector<std::thread> threads;
    for (int k = 0; k < 6; ++k)
      threads.emplace_back([&, k] {
        const JsXRef2 f{c.shell, c.face[k]};
        r[k].st = JkTriFace(0.01, &f, t.get(), &r[k].count, &r[k].tris, &r[k].rep);
      });
    for (auto& th : threads) th.join();
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(r[k].st, 0) << round << " " << k;
      count = r[k].count;
      tris = r[k].tris;
      rep = r[k].rep;
      ASSERT_NE(rep, nullptr) << round << " " << k;
      EXPECT_NEAR(SpaceArea(), 1.0, 1e-9) << round << " " << k;
      JkMemFree(&tris);
      FaceRepFree(&rep);
    }
  }
}

}  // namespace
