// The pre-edge explode: a pre-edge of a shared edge given an edge of its own.
#include <gtest/gtest.h>

#include <vector>

#include "FailWalk.h"
#include "TtBuild.h"
#include "edit/PEdgExplode.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// Copies the references out in list order, so that a test can compare an edge's whole list at
// once. A missing, extra or reordered reference then fails the comparison.
std::vector<JsXRef2> Imgs(JsApplTopTable* tt, int edge) {
  std::vector<JsXRef2> out;
  const JsEdge* e = At<JsEdge>(tt->tbl_edge, edge);
  for (int i = 0; i < JkTtCount(e->list_img); ++i) out.push_back(*At<JsXRef2>(e->list_img, i));
  return out;
}

// The position of ref in the loop's pre-edge list whose edge is edge.
int PEdgOn(JsApplTopTable* tt, int loop, int edge) {
  // The first match is returned, and -1 if the loop does not use the edge. A failed lookup would
  // thus reach the explode as a negative position.
  const JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i)
    if (At<JsPreEdge>(lp->list_uvcv, i)->edg_indx == edge) return i;
  return -1;
}

}  // namespace

TEST_F(TableTest, ExplodedPreEdgeGetsACopyOfItsSharedEdge) {
  const Cube c = MakeCube(t.get());
  // Neighbouring cube faces share one edge, so it has two references: one from the front loop,
  // which is exploded, and one from the bottom loop, which must stay.
  const int edge = CommonEdge(t.get(), c.shell, c.face[kBottom], c.face[kFront]);
  ASSERT_GE(edge, 0);
  const JsXRef2 pe{c.loop[kFront], PEdgOn(t.get(), c.loop[kFront], edge)};
  const JsXRef2 other{c.loop[kBottom], PEdgOn(t.get(), c.loop[kBottom], edge)};
  const int nEdges = JkTtCount(t->tbl_edge), nGeom = JkTtCount(t->list_geom);
  // Taken by value and not by pointer: the explode changes this record and also appends to the
  // same table, which may move its records.
  const JsEdge before = *At<JsEdge>(t->tbl_edge, edge);
  int out = -1;
  ASSERT_EQ(JkPEdgExplode(t.get(), &pe, &out), 0);
  // The new edge is appended, so its index equals the old edge count.
  EXPECT_EQ(out, nEdges);
  EXPECT_EQ(JkTtCount(t->list_geom), nGeom + 1);
  const JsEdge* n = At<JsEdge>(t->tbl_edge, out);
  EXPECT_EQ(n->mod, JK_TT_ADDED);
  EXPECT_EQ(n->type, before.type);
  EXPECT_EQ(n->interval[0], before.interval[0]);
  EXPECT_EQ(n->interval[1], before.interval[1]);
  EXPECT_EQ(n->vertices[0], before.vertices[0]);
  EXPECT_EQ(n->vertices[1], before.vertices[1]);
  // The ends and the interval are the same, but the curve is a copy under an index of its own.
  // Either edge can later change its geometry without moving the other.
  EXPECT_NE(n->geom_idx, before.geom_idx);
  // The reference is moved, not duplicated: the new edge holds only the exploded pre-edge and the
  // old one only the other. Together with edg_indx below, this keeps the links consistent in both
  // directions.
  EXPECT_EQ(Imgs(t.get(), out), (std::vector<JsXRef2>{pe}));
  EXPECT_EQ(Imgs(t.get(), edge), (std::vector<JsXRef2>{other}));
  const JsPreEdge* p = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, pe.a)->list_uvcv, pe.b);
  EXPECT_EQ(p->edg_indx, out);
  EXPECT_EQ(p->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->mod, JK_TT_MODIFIED);
  // Both end vertices must list the new edge, each exactly once, or a walk around the vertex would
  // miss it or meet it twice.
  for (int v : {before.vertices[0], before.vertices[1]}) {
    const JsVertex* vr = At<JsVertex>(t->tbl_vrtx, v);
    EXPECT_EQ(vr->mod, JK_TT_MODIFIED);
    const std::vector<int> edges = Ints(vr->edges);
    EXPECT_EQ(std::count(edges.begin(), edges.end(), out), 1);
  }
  // The pre-edge's edge now has one reference: exploding again gives it back.
  int again = -1;
  ASSERT_EQ(JkPEdgExplode(t.get(), &pe, &again), 0);
  EXPECT_EQ(again, out);
  // The second call added nothing: the count is still one above the count taken before the first.
  EXPECT_EQ(JkTtCount(t->tbl_edge), nEdges + 1);
}

TEST_F(TableTest, ExplodingAClosedEdgeEntersItOnceAtItsVertex) {
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 0};
  const int shell = b.Shell(1, box);
  const int v = b.Vertex({0, 0, 0});
  // A closed edge (both ends at v) used by two pre-edges of two loops.
  JsEdge e{};
  JkTopTabObjInit(JK_TT_EDGE, JK_TT_UN_MODIFIED, &e);
  e.geom_idx = AppendGeom(t.get(), JK_TTGEOM_CURVE, BareCircle(0.0, 1.0), 1);
  e.interval[0] = 0.0;
  e.interval[1] = 1.0;
  // Both ends name one vertex, so code that enters the new edge once for each end would list it
  // twice there.
  e.vertices[0] = e.vertices[1] = v;
  const int edge = Append<JsEdge>(t->tbl_edge, JK_TT_EDGE, &e);
  AppendInt(At<JsVertex>(t->tbl_vrtx, v)->edges, edge);
  std::vector<int> loops;
  for (int k = 0; k < 2; ++k) {
    JsLoop lp{};
    JkTopTabObjInit(JK_TT_LOOP, JK_TT_UN_MODIFIED, &lp);
    lp.face_indx = {shell, k};
    const int l = Append<JsLoop>(t->tbl_loop, JK_TT_LOOP, &lp);
    JsPreEdge pe{};
    JkTopTabObjInit(JK_TT_PEDGE, JK_TT_UN_MODIFIED, &pe);
    pe.edg_indx = edge;
    // A loop of a single pre-edge closes on itself, so its next is its own position 0.
    pe.next = 0;
    Append<JsPreEdge>(At<JsLoop>(t->tbl_loop, l)->list_uvcv, JK_TT_PEDGE, &pe);
    // Both references must be entered. An edge with only one is given back as it is, and no copy
    // would be made.
    AppendRef(At<JsEdge>(t->tbl_edge, edge)->list_img, {l, 0});
    loops.push_back(l);
  }
  const JsXRef2 pe{loops[1], 0};
  int out = -1;
  ASSERT_EQ(JkPEdgExplode(t.get(), &pe, &out), 0);
  // The vertex started with the old edge alone and gains the new one once, behind it.
  EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, v)->edges), (std::vector<int>{edge, out}));
  EXPECT_EQ(Imgs(t.get(), out), (std::vector<JsXRef2>{pe}));
  EXPECT_EQ(Imgs(t.get(), edge), (std::vector<JsXRef2>{{loops[0], 0}}));
}

TEST_F(TableTest, ExplodeRefusesWhatItCannotRead) {
  const Cube c = MakeCube(t.get());
  const int nEdges = JkTtCount(t->tbl_edge);
  struct Case {
    const char* name;
    JsXRef2 pe;
  };
  // Position 9 lies past the end, since the loops of the cube have four pre-edges each.
  const Case cases[] = {{"no such loop", {99, 0}}, {"no such pre-edge", {c.loop[0], 9}}, {"negative loop", {-1, 0}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The log is emptied for every case, so the single alert counted below belongs to this call
    // and not to an earlier one.
    JkErrTestClear();
    // Starts at a value that is neither a result nor the refusal's -1, so the check below shows
    // that the call itself reset it.
    int out = 5;
    EXPECT_EQ(JkPEdgExplode(t.get(), &k.pe, &out), 1);
    EXPECT_EQ(out, -1);
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 1);
  }
  int out = 5;
  EXPECT_EQ(JkPEdgExplode(t.get(), nullptr, &out), 1);
  EXPECT_EQ(JkPEdgExplode(nullptr, &cases[0].pe, &out), 1);
  // None of the refusals may leave a half-made edge behind in the table.
  EXPECT_EQ(JkTtCount(t->tbl_edge), nEdges);
}

TEST(PEdgExplodeWalk, AFailureLeavesThePreEdgeOnItsEdge) {
  // Holds indices and counts instead of pointers, so the later callbacks can look the records up
  // afresh in whatever table they are handed.
  struct Ctx {
    JsXRef2 pe;
    int edge, nEdges;
  };
  FailWalk(
      "JkPEdgExplode",
      [](JsApplTopTable* tt) {
        const Cube c = MakeCube(tt);
        const int edge = CommonEdge(tt, c.shell, c.face[kBottom], c.face[kFront]);
        return Ctx{{c.loop[kFront], PEdgOn(tt, c.loop[kFront], edge)}, edge, JkTtCount(tt->tbl_edge)};
      },
      [](JsApplTopTable* tt, const Ctx& x) {
        int out = -1;
        return JkPEdgExplode(tt, &x.pe, &out);
      },
      [](JsApplTopTable* tt, const Ctx& x) {
        EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, x.pe.a)->list_uvcv, x.pe.b)->edg_indx, x.edge);
        // After a failure both references must be back on the shared edge, including the one that
        // was to move.
        EXPECT_EQ(JkTtCount(At<JsEdge>(tt->tbl_edge, x.edge)->list_img), 2);
        // A failed run may leave an appended record in the table, as long as it is marked deleted.
        // Records from nEdges onward are exactly those added since the setup.
        for (int e = x.nEdges; e < JkTtCount(tt->tbl_edge); ++e)
          EXPECT_EQ(At<JsEdge>(tt->tbl_edge, e)->mod, JK_TT_DELETED);
      });
}
