// Pre-edge polylines from the edges' shared polylines.
#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "geom/GeomPoint.h"
#include "table/TtShapes.h"
#include "tess/CrvPoly.h"
#include "tess/PreEdgRepFrEdg.h"
#include "tess/TessFaces.h"

using namespace tttest;
using namespace tesstest;

namespace {

// Runs PreEdgRepFrEdg on faces of small table solids and compares the polylines it puts in a map
// with the representations kept on the edges. Map keys pair a loop with a pre-edge's position in
// that loop. The polyline in an edge's edge_rep supplies the space points, which come out in loop
// order with (u, v) and a normal added. A representation already on the edge is reused, so some
// tests hang their own there before the run. EdgRepMk is also called directly, and its result then
// belongs to the test until it is stored on an edge.
const JsCrvPolyPnt* RepPts(const EdgRep* rep) { return reinterpret_cast<const JsCrvPolyPnt*>(rep->pnts); }

JsEdge* Edge(JsApplTopTable* tt, int e) { return At<JsEdge>(tt->tbl_edge, e); }
// i is the position in the loop's own list, the second half of a map key, not an edge index.
JsPreEdge* PEdg(JsApplTopTable* tt, int loop, int i) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, i);
}

}  // namespace

class PreEdgRep : public TableTest {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so no test runs on topology that was not
  // set up.
  void SetUp() override { ASSERT_EQ(JkTopoGlobal(0, 0), 0); }
};

TEST_F(PreEdgRep, APlaneFaceTakesTheEdgePolylineAsItIs) {
  const Cube c = MakeCube(t.get());
  const JsXRef2 face{c.shell, c.face[kFront]};
  PreEdgPolyMap map;
  PreEdgRepFrEdg(0, t.get(), &face, 0, 1e-3, &map);
  const int loop = c.loop[kFront];
  ASSERT_EQ(map.size(), 4u);
  // The first corner is repeated at the end so that square[i + 1] also closes the last side, i =
  // 3.
  const JsPoint2 square[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const JsPreEdge* pe = PEdg(t.get(), loop, i);
    const EdgRep* rep = Edge(t.get(), pe->edg_indx)->edge_rep;
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->stride, kEdgRepStrideDisp);
    EXPECT_EQ(rep->params, nullptr);
    EXPECT_EQ(rep->tol, 1e-3);
    const std::vector<JsPreEdgPolyPnt>& e = map.at(JsXRef2{loop, i});
    ASSERT_EQ(static_cast<int>(e.size()), rep->npnt);
    // With 2 points and directions 1 and -1 the product is -1, so k = 0 is compared with record 1
    // and k = 1 with record 0.
    for (int k = 0; k < rep->npnt; ++k) {
      // In loop order: reversed where the pre-edge runs against its edge.
      const JsCrvPolyPnt& r = RepPts(rep)[pe->edge_dir * pe->loop_dir == 1 ? k : rep->npnt - 1 - k];
      // Space coordinates must be equal to the last bit because they are taken over from the edge;
      // (u, v) and the normal are only compared within a tolerance.
      EXPECT_EQ(e[k].x, r.x);
      EXPECT_EQ(e[k].y, r.y);
      EXPECT_EQ(e[k].z, r.z);
      EXPECT_NEAR(e[k].nx, 0.0, 1e-12);
      EXPECT_NEAR(std::fabs(e[k].ny), 1.0, 1e-12);
    }
    EXPECT_NEAR(e.front().u, square[i].u, 1e-9);
    EXPECT_NEAR(e.front().v, square[i].v, 1e-9);
    EXPECT_NEAR(e.back().u, square[i + 1].u, 1e-9);
    EXPECT_NEAR(e.back().v, square[i + 1].v, 1e-9);
  }
  // A second run, at another tolerance, empties the entries and fills them
  // alike from the same representations.
  std::vector<const EdgRep*> reps;
  // The pointers are kept to show that asking for 0.5 instead of 1e-3 does not replace a stored
  // representation.
  for (int i = 0; i < 4; ++i) reps.push_back(Edge(t.get(), PEdg(t.get(), loop, i)->edg_indx)->edge_rep);
  const PreEdgPolyMap before = map;
  PreEdgRepFrEdg(0, t.get(), &face, 0, 0.5, &map);
  ASSERT_EQ(map.size(), before.size());
  for (const auto& [key, pts] : before) {
    const std::vector<JsPreEdgPolyPnt>& now = map.at(key);
    ASSERT_EQ(now.size(), pts.size());
    for (size_t k = 0; k < pts.size(); ++k) EXPECT_EQ(std::memcmp(&now[k], &pts[k], sizeof(JsPreEdgPolyPnt)), 0);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Edge(t.get(), PEdg(t.get(), loop, i)->edg_indx)->edge_rep, reps[i]);
}

TEST_F(PreEdgRep, TheEdgePolylineEndsOnTheVertices) {
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  for (int edge : {c.bottomCircle, c.seam}) {
    SCOPED_TRACE(edge);
    EdgRep* rep = nullptr;
    ASSERT_EQ(EdgRepMk(1e-3, edge, t.get(), &rep), 0);
    const JsEdge* e = Edge(t.get(), edge);
    const JsPoint v0 = At<JsVertex>(t->tbl_vrtx, e->vertices[0])->pnt,
                  v1 = At<JsVertex>(t->tbl_vrtx, e->vertices[1])->pnt;
    const JsCrvPolyPnt* p = RepPts(rep);
    // The ends must equal the vertex points exactly, not just within the tolerance, so that edges
    // meeting at a vertex share one point.
    EXPECT_EQ(p[0].x, v0.x);
    EXPECT_EQ(p[0].y, v0.y);
    EXPECT_EQ(p[0].z, v0.z);
    EXPECT_EQ(p[rep->npnt - 1].x, v1.x);
    EXPECT_EQ(p[rep->npnt - 1].y, v1.y);
    EXPECT_EQ(p[rep->npnt - 1].z, v1.z);
    EXPECT_EQ(rep->face[0].block, nullptr);
    EXPECT_EQ(e->edge_rep, nullptr);  // made, not stored
    if (edge == c.seam) {
      EXPECT_EQ(rep->npnt, 2);
    } else {
      EXPECT_GT(rep->npnt, 8);
    }
    // The purge comes first because it needs the record, which JkMemFree then releases.
    EdgeRepPurge(rep);
    JkMemFree(&rep);
  }
  // rep starts out non-null, so the null found after the failed call shows that EdgRepMk cleared
  // it.
  EdgRep dummy{};
  EdgRep* rep = &dummy;
  EXPECT_NE(EdgRepMk(1e-3, 99, t.get(), &rep), 0);
  EXPECT_EQ(rep, nullptr);
  EXPECT_EQ(EdgRepMk(0.0, c.seam, t.get(), &rep), 1);
  EXPECT_EQ(rep, nullptr);
}

TEST_F(PreEdgRep, ADegenerateEdgeGivesTwoPointsAtItsVertex) {
  const ConeFace c = MakeConeFace(t.get());
  const JsXRef2 face{c.shell, c.face};
  PreEdgPolyMap map;
  PreEdgRepFrEdg(0, t.get(), &face, 0, 1e-2, &map);
  ASSERT_EQ(map.size(), 4u);
  const std::vector<JsPreEdgPolyPnt>& pole = map.at(JsXRef2{c.loop, 2});
  ASSERT_EQ(pole.size(), 2u);
  // Both points are the apex in space and differ only in u, which runs back from u1 to u0 along
  // v1.
  for (const JsPreEdgPolyPnt& p : pole) {
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.z, 2.0);
  }
  EXPECT_EQ(pole[0].u, c.u1);
  EXPECT_EQ(pole[0].v, c.v1);
  EXPECT_EQ(pole[1].u, c.u0);
  EXPECT_EQ(pole[1].v, c.v1);
  EXPECT_EQ(Edge(t.get(), c.pole)->edge_rep, nullptr);
  // The seam's two uses run against each other.
  const std::vector<JsPreEdgPolyPnt>& up = map.at(JsXRef2{c.loop, 1});
  const std::vector<JsPreEdgPolyPnt>& down = map.at(JsXRef2{c.loop, 3});
  ASSERT_EQ(up.size(), down.size());
  EXPECT_EQ(up.front().z, 0.0);
  EXPECT_EQ(up.back().z, 2.0);
  EXPECT_EQ(down.front().z, 2.0);
  EXPECT_EQ(down.back().z, 0.0);
}

TEST_F(PreEdgRep, InsertedPointsLieOnTheCurveOnlyWithTheExactTolerance) {
  // The bottom circle's representation is made coarse; the side face's run
  // at a fine tolerance then bisects where the cylinder bulges from a chord.
  for (int exact : {1, 0}) {
    SCOPED_TRACE(exact);
    // Each pass has its own table, so the representation stored by the first cannot be reused by
    // the second.
    Table tab;
    const Cylinder c = MakeCylinder(tab.get(), 1.0, 2.0, true);
    EdgRep* coarse = nullptr;
    // On the unit circle a chord over 90 degrees dips to radius 0.707, a sag of 0.293, which 0.3
    // still allows but 1e-3 does not.
    ASSERT_EQ(EdgRepMk(0.3, c.bottomCircle, tab.get(), &coarse), 0);
    const int coarseN = coarse->npnt;
    // Storing it before the run makes the side face start from these few points; the edge holds it
    // from here on, so the test does not free it.
    Edge(tab.get(), c.bottomCircle)->edge_rep = coarse;
    const JsXRef2 face{c.shell, c.side};
    PreEdgPolyMap map;
    PreEdgRepFrEdg(exact, tab.get(), &face, 0, 1e-3, &map);
    const std::vector<JsPreEdgPolyPnt>& e = map.at(JsXRef2{c.sideLoop, 0});
    EXPECT_GT(static_cast<int>(e.size()), coarseN);
    double lowest = 1.0;
    for (const JsPreEdgPolyPnt& p : e) {
      const double r = std::hypot(p.x, p.y);
      lowest = std::min(lowest, r);
      if (exact == 1) {
        EXPECT_NEAR(r, 1.0, 1e-9);
      }
      EXPECT_EQ(p.z, 0.0);
    }
    if (exact == 0) {
      // Without the exact tolerance inserted points stay off the circle, so at least one radius
      // must be below 0.999.
      EXPECT_LT(lowest, 1.0 - 1e-3);
    }
  }
}

TEST_F(PreEdgRep, InnerLoopsAndDeletedPreEdges) {
  const HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 face{h.shell, h.face};
  PreEdgPolyMap map;
  PreEdgRepFrEdg(0, t.get(), &face, 1, 1e-3, &map);
  EXPECT_EQ(map.size(), 4u);
  EXPECT_EQ(map.count(JsXRef2{h.hole, 0}), 0u);
  map.clear();
  // A loop with all its pre-edges deleted adds no entries, yet the walk must still go on to the
  // hole.
  for (int i = 0; i < 4; ++i) PEdg(t.get(), h.outer, i)->mod = JK_TT_DELETED;
  PreEdgRepFrEdg(0, t.get(), &face, 0, 1e-3, &map);
  EXPECT_EQ(map.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(map.count(JsXRef2{h.hole, i}), 1u);
}

TEST_F(PreEdgRep, FailuresThrowWhereTheyAreFoundAndKeepTheEntriesMade) {
  const Cube c = MakeCube(t.get());
  const JsXRef2 face{c.shell, c.face[kTop]};
  const int loop = c.loop[kTop];
  PreEdgPolyMap map;
  PEdg(t.get(), loop, 2)->edg_indx = 99;
  EXPECT_EQ(Thrown([&] { PreEdgRepFrEdg(0, t.get(), &face, 0, 1e-3, &map); }),
            std::make_pair(std::string(kPreEdgRepUnit), static_cast<int>(kPreEdgRepLineEdgRep)));
  // Entries 0 and 1 are filled, entry 2 was made before its edge failed and stays empty, and
  // pre-edge 3 is not reached.
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at(JsXRef2{loop, 1}).size(), 2u);
  EXPECT_TRUE(map.at(JsXRef2{loop, 2}).empty());
  // A sibling loop that is not there.
  At<JsLoop>(t->tbl_loop, loop)->lp_nxt = 99;
  // Pre-edge 2 borrows its neighbour's edge so that the run gets past this loop and reaches the
  // bad sibling index.
  PEdg(t.get(), loop, 2)->edg_indx = PEdg(t.get(), loop, 1)->edg_indx;
  EXPECT_EQ(Thrown([&] { PreEdgRepFrEdg(0, t.get(), &face, 0, 1e-3, &map); }),
            std::make_pair(std::string(kPreEdgRepUnit), static_cast<int>(kPreEdgRepLineChain)));
  // A loop chain that comes back on itself.
  At<JsLoop>(t->tbl_loop, loop)->lp_nxt = loop;
  EXPECT_EQ(Thrown([&] { PreEdgRepFrEdg(0, t.get(), &face, 0, 1e-3, &map); }),
            std::make_pair(std::string(kPreEdgRepUnit), static_cast<int>(kPreEdgRepLineChain)));
  At<JsLoop>(t->tbl_loop, loop)->lp_nxt = -1;
  // A missing face.
  const JsXRef2 none{c.shell, 42};
  EXPECT_EQ(Thrown([&] { PreEdgRepFrEdg(0, t.get(), &none, 0, 1e-3, &map); }),
            std::make_pair(std::string("topo/inc/JkTopoHndl"), 102));
}

TEST_F(PreEdgRep, ACoordinateOnlyRepresentationIsReusedByItsParameters) {
  // The table edges' own polyline form: coordinates, the parameters apart.
  const Cube c = MakeCube(t.get());
  const int loop = c.loop[kFront];
  const JsPreEdge* pe = PEdg(t.get(), loop, 0);
  JsEdge* e = Edge(t.get(), pe->edg_indx);
  const JsPoint a = At<JsVertex>(t->tbl_vrtx, e->vertices[0])->pnt, b = At<JsVertex>(t->tbl_vrtx, e->vertices[1])->pnt;
  EdgRep* rep = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(EdgRep), &rep), 0);
  // Zeroing leaves the members not set below, such as the face blocks, null.
  std::memset(rep, 0, sizeof(EdgRep));
  rep->npnt = 3;
  rep->stride = kEdgRepStridePline;
  ASSERT_EQ(JkMemAlloc(9 * sizeof(double), &rep->pnts), 0);
  ASSERT_EQ(JkMemAlloc(3 * sizeof(double), &rep->params), 0);
  const double mid[3] = {0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.5 * (a.z + b.z)};
  const double xyz[9] = {a.x, a.y, a.z, mid[0], mid[1], mid[2], b.x, b.y, b.z};
  std::memcpy(rep->pnts, xyz, sizeof xyz);
  const double ts[3] = {0.0, 0.5, 1.0};
  std::memcpy(rep->params, ts, sizeof ts);
  e->edge_rep = rep;
  const JsXRef2 face{c.shell, c.face[kFront]};
  PreEdgPolyMap map;
  PreEdgRepFrEdg(0, t.get(), &face, 0, 1e-3, &map);
  const std::vector<JsPreEdgPolyPnt>& got = map.at(JsXRef2{loop, 0});
  // Three points show reuse: a straight edge made afresh would have only two.
  ASSERT_EQ(got.size(), 3u);
  // k only tells which end holds vertex a, index 0 or 2; the middle point is at index 1 either
  // way.
  const int k = pe->edge_dir * pe->loop_dir == 1 ? 1 : -1;
  EXPECT_EQ(got[1].x, mid[0]);
  EXPECT_EQ(got[1].z, mid[2]);
  EXPECT_EQ(got[k == 1 ? 0 : 2].x, a.x);
  EXPECT_EQ(e->edge_rep, rep);
}
