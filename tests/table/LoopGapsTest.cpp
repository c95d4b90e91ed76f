// The first open junction of a loop: uv ends apart, vertices that differ in
// later documents, and a loop of one pre-edge closed in uv on an edge of two
// vertices.
#include <gtest/gtest.h>

#include "LoopNestFaces.h"
#include "edit/EntMk.h"
#include "edit/LoopGaps.h"
#include "geom/GeomMake.h"

using namespace tttest;

namespace {

class LoopGaps : public TableTest {};

// One way of disturbing a square and the junction expected for it; peA and peB are the pre-edges
// on either side, -1 when nothing is open.
struct GapCase {
  const char* name;
  int version;
  bool moveStart;  // pre-edge 2's curve starts at (9, 10) instead of (10, 10)
  bool flipDir;    // pre-edge 2 runs the other way along its edge
  int found, peA, peB;
};

// The disturbance sits at corner (10, 10), where pre-edge 1 ends and pre-edge 2 starts. The uv
// check applies at 1800 already, the vertex check from 1900 on.
TEST_F(LoopGaps, FirstOpenJunctionOfASquare) {
  const GapCase cases[] = {
      {"closed", 2300, false, false, 0, -1, -1},
      {"uv apart", 1800, true, false, 1, 1, 2},
      {"vertices differ, older document", 1800, false, true, 0, -1, -1},
      {"vertices differ", 1900, false, true, 1, 1, 2},
  };
  for (const GapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table tab;
    NestFaces nf(tab.get());
    const int lp = nf.Square(nf.A, 0, 0, 10);
    JsPreEdge* pe2 = At<JsPreEdge>(nf.Lp(lp)->list_uvcv, 2);
    if (c.moveStart) {
      auto* crv = static_cast<JsNurbCurv*>(At<JsLocGeomDat>(tab->list_geom, pe2->uvcv)->geom_ent.blk);
      // Overwrites the u of the first control point. A line starts at that point, so the junction
      // opens by 1 in u and v stays 10.
      crv->cps[0] = 9.0;
    }
    // The uv curves still meet, but pre-edge 2 now starts at the edge's other vertex. Its far end
    // is disturbed too, and the junction before it is the one reported because it comes first.
    if (c.flipDir) pe2->edge_dir = -pe2->edge_dir;
    FtrVersion fv(c.version);
    int found = 9, a = 9, b = 9;
    JsPoint2 uvA{-1, -1}, uvB{-1, -1};
    ASSERT_EQ(HealLpGapsValid(tab.get(), 1e-6, lp, &found, &a, &b, &uvA, &uvB), 0);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(a, c.peA);
    EXPECT_EQ(b, c.peB);
    if (c.found) {
      EXPECT_EQ(uvA.u, 10.0);
      EXPECT_EQ(uvA.v, 10.0);
      // When only the vertices differ, both uv points are the same corner (10, 10), so equal
      // points do not mean that nothing was found.
      EXPECT_EQ(uvB.u, c.moveStart ? 9.0 : 10.0);
      EXPECT_EQ(uvB.v, 10.0);
    }
  }
}

struct OneCase {
  const char* name;
  int version;
  bool oneVertex;  // the edge starts and ends at one vertex
  int found;
};

// With a single pre-edge the junction runs from its end to its own start, so a gap is reported as
// 0 and 0.
TEST_F(LoopGaps, OnePreEdgeClosedInUvNeedsAnEdgeThatClosesFromLaterDocuments) {
  const OneCase cases[] = {
      {"older document", 1800, false, 0},
      {"two vertices", 1900, false, 1},
      {"one vertex", 1900, true, 0},
  };
  for (const OneCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table tab;
    NestFaces nf(tab.get());
    int dir = 1;
    const int edge = nf.b.Edge(nf.b.Vertex({1, 1, 0}), nf.b.Vertex({2, 1, 0}), &dir);
    if (c.oneVertex) At<JsEdge>(tab->tbl_edge, edge)->vertices[1] = At<JsEdge>(tab->tbl_edge, edge)->vertices[0];
    int lp = -1;
    ASSERT_EQ(JkLoopMk(tab.get(), &lp), 0);
    nf.Lp(lp)->face_indx = {nf.shell, nf.A};
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    // A curve that ends where it starts: a circle of the parameter plane.
    const double circle[3] = {2, 2, 1};
    JsNurbCurv* uv = nullptr;
    ASSERT_EQ(JkNrbMkCrv(22, 2, circle, 0.0, &uv), 0);
    // The full parameter range is needed for the two ends to coincide; a shorter interval would
    // open the loop in uv and hide what the vertices do.
    pe.interval[0] = uv->kv.t0;
    pe.interval[1] = uv->kv.t1;
    pe.uvcv = AppendGeom(tab.get(), JK_TTGEOM_CURVE, uv, 1);
    pe.edg_indx = edge;
    pe.loop_index = lp;
    // The pre-edge follows itself, which is how a loop of one is closed.
    pe.next = 0;
    pe.edge_dir = 1;
    pe.loop_dir = 1;
    ASSERT_EQ(JkTtSet(nf.Lp(lp)->list_uvcv, 0, &pe), 0);
    FtrVersion fv(c.version);
    int found = 9, a = 9, b = 9;
    // The two uv outputs are optional and may be null.
    ASSERT_EQ(HealLpGapsValid(tab.get(), 1e-6, lp, &found, &a, &b, nullptr, nullptr), 0);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(a, c.found ? 0 : -1);
    EXPECT_EQ(b, c.found ? 0 : -1);
  }
}

// A loop without pre-edges is an error, while a DELETED loop succeeds with nothing found. Both
// reset the outputs, which is why they are set to 9 again in between.
TEST_F(LoopGaps, DeletedEmptyAndBadLoops) {
  NestFaces nf(t.get());
  const int sq = nf.Square(nf.A, 0, 0, 10);
  int empty = -1;
  ASSERT_EQ(JkLoopMk(t.get(), &empty), 0);
  int found = 9, a = 9, b = 9;
  EXPECT_EQ(HealLpGapsValid(t.get(), 1e-6, empty, &found, &a, &b, nullptr, nullptr), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, -1);
  nf.Lp(sq)->mod = JK_TT_DELETED;
  found = a = b = 9;
  EXPECT_EQ(HealLpGapsValid(t.get(), 1e-6, sq, &found, &a, &b, nullptr, nullptr), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(HealLpGapsValid(t.get(), 1e-6, 99, &found, &a, &b, nullptr, nullptr), 1);
  EXPECT_EQ(HealLpGapsValid(nullptr, 1e-6, sq, &found, &a, &b, nullptr, nullptr), 1);
  // The found pointer is required, unlike the uv points.
  EXPECT_EQ(HealLpGapsValid(t.get(), 1e-6, sq, nullptr, &a, &b, nullptr, nullptr), 1);
}

}  // namespace
