// Edge concatenation: the join of two collinear edges between two faces,
// edges on one curve, the refusals (which leave the table as it was), the
// seam type and an allocation-failure walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "TtBuild.h"
#include "edit/EdgConcat.h"
#include "edit/EdgRepair.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// What a join may change, record by record, for the records present when it
// was taken.
struct Snapshot {
  std::vector<std::tuple<int, int, int, int, int, double, double, std::vector<int>>> edges;
  std::vector<std::tuple<int, int, int, int, double, double, int, int, int>> pedges;
  std::vector<std::tuple<int, std::vector<int>>> vertices;
  std::vector<std::tuple<int, int>> geoms;
  std::vector<std::vector<double>> boxes;
  std::vector<int> faceMods;
  int nEdges = 0, nGeoms = 0, nVtx = 0;
  bool operator==(const Snapshot&) const = default;
};

std::vector<int> Refs(JsListObj* list) {
  std::vector<int> out;
  for (int i = 0; i < JkTtCount(list); ++i) {
    JsXRef2 r{};
    EXPECT_EQ(JkListGet(list, i, &r), 0);
    out.push_back(r.a);
    out.push_back(r.b);
  }
  return out;
}

Snapshot Take(JsApplTopTable* tt) {
  Snapshot s;
  s.nEdges = JkTtCount(tt->tbl_edge);
  s.nGeoms = JkTtCount(tt->list_geom);
  s.nVtx = JkTtCount(tt->tbl_vrtx);
  for (int i = 0; i < s.nEdges; ++i) {
    const JsEdge* e = At<JsEdge>(tt->tbl_edge, i);
    s.edges.emplace_back(e->mod, e->type, e->vertices[0], e->vertices[1], e->geom_idx, e->interval[0], e->interval[1],
                         Refs(e->list_img));
  }
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    const JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
    s.boxes.emplace_back(lp->box, lp->box + 4);
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
      const JsPreEdge* p = At<JsPreEdge>(lp->list_uvcv, k);
      s.pedges.emplace_back(p->mod, p->edg_indx, p->next, p->uvcv, p->interval[0], p->interval[1], p->edge_dir,
                            p->loop_dir, p->exact);
    }
  }
  for (int v = 0; v < s.nVtx; ++v) {
    const JsVertex* r = At<JsVertex>(tt->tbl_vrtx, v);
    s.vertices.emplace_back(r->mod, Ints(r->edges));
  }
  for (int g = 0; g < s.nGeoms; ++g) {
    const JsLocGeomDat* r = At<JsLocGeomDat>(tt->list_geom, g);
    s.geoms.emplace_back(r->mod, r->cnt);
  }
  for (int sh = 0; sh < JkTtCount(tt->tbl_shell); ++sh) {
    JsListObj* faces = At<JsShell>(tt->tbl_shell, sh)->list_face;
    for (int f = 0; f < JkTtCount(faces); ++f) {
      const JsFace* fc = At<JsFace>(faces, f);
      s.boxes.emplace_back(fc->box, fc->box + 6);
      s.faceMods.push_back(fc->mod);
    }
  }
  return s;
}

// The records of before as they are now, for the part of the lists before
// had; records appended since must be DELETED.
void ExpectAsBefore(JsApplTopTable* tt, const Snapshot& before) {
  Snapshot now = Take(tt);
  for (int i = before.nEdges; i < now.nEdges; ++i)
    EXPECT_EQ(std::get<0>(now.edges[static_cast<size_t>(i)]), JK_TT_DELETED);
  for (int i = before.nGeoms; i < now.nGeoms; ++i)
    EXPECT_EQ(std::get<0>(now.geoms[static_cast<size_t>(i)]), JK_TT_DELETED);
  EXPECT_EQ(now.nVtx, before.nVtx);
  now.edges.resize(before.edges.size());
  now.geoms.resize(before.geoms.size());
  now.nEdges = before.nEdges;
  now.nGeoms = before.nGeoms;
  EXPECT_TRUE(now == before);
}

// Two faces of the plane z = 0 on either side of the x axis, sharing the two
// collinear edges e1 (0, 0, 0)-(1, 0, 0) and e2 (1, 0, 0)-(2, 0, 0) at the
// common vertex (1, 0, 0): above, face A over [0, 2] x [0, 1]; below, face B,
// (u, v) -> (u, v - 1, 0). Every record UN_MODIFIED.
class EdgConcatTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    const double box[6] = {0, 2, -1, 1, 0, 0};
    shell = b.Shell(1, box);
    int surf = -1;
    const double boxA[6] = {0, 2, 0, 1, 0, 0}, boxB[6] = {0, 2, -1, 0, 0, 0};
    fa = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 1), nullptr, boxA, &surf);
    const JsPoint2 above[5] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}};
    la = b.Loop(shell, fa, above, 5);
    fb = b.Face(shell, MakePlane({0, -1, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 1), nullptr, boxB, &surf);
    const JsPoint2 below[5] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
    lb = b.Loop(shell, fb, below, 5);
    e1 = PE(la, 0)->edg_indx;
    e2 = PE(la, 1)->edg_indx;
    common = Edge(e1)->vertices[1];
    v0 = Edge(e1)->vertices[0];
    v2 = Edge(e2)->vertices[1];
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    ASSERT_EQ(Edge(e2)->vertices[0], common);
    ASSERT_EQ(PE(lb, 2)->edg_indx, e2);
    ASSERT_EQ(PE(lb, 3)->edg_indx, e1);
  }
  JsEdge* Edge(int e) { return At<JsEdge>(t->tbl_edge, e); }
  JsPreEdge* PE(int loop, int k) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, k); }
  JsNurbCurv* Geom(int g) { return static_cast<JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, g)->geom_ent.blk); }
  int Concat(int a, int b, int vtx, int general = 0, double angTol = -1.0) {
    const int pair[2] = {a, b};
    out = 99;
    return JkEdgConcat(t.get(), pair, vtx, general, angTol, &out);
  }
  int shell = -1, fa = -1, fb = -1, la = -1, lb = -1;
  int e1 = -1, e2 = -1, common = -1, v0 = -1, v2 = -1;
  int out = 99;
};

TEST_F(EdgConcatTest, TwoCollinearLinesBetweenTwoFacesBecomeOneLine) {
  const int nEdges = JkTtCount(t->tbl_edge);
  const int type = Edge(e1)->type;
  ASSERT_EQ(Concat(e1, e2, common), 0);
  ASSERT_EQ(out, nEdges);
  const JsEdge* ne = Edge(out);
  EXPECT_EQ(ne->mod, JK_TT_MODIFIED);
  EXPECT_EQ(ne->type, type);
  EXPECT_EQ(ne->vertices[0], v0);
  EXPECT_EQ(ne->vertices[1], v2);
  EXPECT_EQ(Refs(ne->list_img), (std::vector<int>{la, 0, lb, 2}));
  // One straight curve from (0, 0, 0) to (2, 0, 0) over the new interval.
  const JsNurbCurv* c = Geom(ne->geom_idx);
  EXPECT_EQ(c->kv.degree, 1);
  JsEvalCurv s{}, f{};
  ASSERT_EQ(JkCrvEvalGeom(c, ne->interval[0], 0, 1, &s), 0);
  ASSERT_EQ(JkCrvEvalGeom(c, ne->interval[1], 0, 0, &f), 0);
  EXPECT_NEAR(s.pnt.x, 0.0, 1e-12);
  EXPECT_NEAR(f.pnt.x, 2.0, 1e-12);
  EXPECT_NEAR(std::fabs(s.pnt.y) + std::fabs(f.pnt.y), 0.0, 1e-12);
  // Old edges and the pre-edges that came second are DELETED; the new
  // pre-edges stand where the first ones stood and close their loops.
  EXPECT_EQ(Edge(e1)->mod, JK_TT_DELETED);
  EXPECT_EQ(Edge(e2)->mod, JK_TT_DELETED);
  EXPECT_EQ(PE(la, 1)->mod, JK_TT_DELETED);
  EXPECT_EQ(PE(lb, 3)->mod, JK_TT_DELETED);
  struct Want {
    int loop, pos, next, edgeDir;
  };
  for (const Want& w : {Want{la, 0, 2, 1}, Want{lb, 2, 4, -1}}) {
    const JsPreEdge* p = PE(w.loop, w.pos);
    EXPECT_EQ(p->mod, JK_TT_MODIFIED);
    EXPECT_EQ(p->edg_indx, out);
    EXPECT_EQ(p->next, w.next);
    EXPECT_EQ(p->loop_dir, 1);
    EXPECT_EQ(p->edge_dir, w.edgeDir);
  }
  // The new pre-edge of A runs (0, 0) -> (2, 0) in A's parameters.
  JsPoint2 a{}, z{};
  ASSERT_EQ(JkCrvEvalEndPnt(Geom(PE(la, 0)->uvcv), 0, &a), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(Geom(PE(la, 0)->uvcv), 1, &z), 0);
  EXPECT_NEAR(a.u, 0.0, 1e-12);
  EXPECT_NEAR(z.u, 2.0, 1e-12);
  // The common vertex lists none of the three edges and is gone; the far
  // ones list the new edge in place of the old.
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, common)->mod, JK_TT_DELETED);
  EXPECT_TRUE(Ints(At<JsVertex>(t->tbl_vrtx, common)->edges).empty());
  for (int v : {v0, v2}) {
    const std::vector<int> listed = Ints(At<JsVertex>(t->tbl_vrtx, v)->edges);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), out), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), e1), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), e2), 0);
  }
}

// Both edges on one line record with meeting intervals, both pre-edge pairs
// on one curve each: no geometry is made, the intervals are united.
TEST_F(EdgConcatTest, EdgesOnOneCurveShareItWithoutNewGeometry) {
  // e1 keeps its record, made the line to (2, 0, 0) over [0, 1]; e2 lies on
  // it over [0.5, 1].
  const int g3 = Edge(e1)->geom_idx;
  JsNurbCurv* line = Geom(g3);
  JsNurbCurv* longer = MakeLine3({0, 0, 0}, {2, 0, 0});
  std::swap(*line, *longer);
  JkCrvFree(&longer);
  Edge(e1)->interval[1] = 0.5;
  At<JsLocGeomDat>(t->list_geom, Edge(e2)->geom_idx)->cnt = 0;
  Edge(e2)->geom_idx = g3;
  Edge(e2)->interval[0] = 0.5;
  At<JsLocGeomDat>(t->list_geom, g3)->cnt = 2;
  // The same for A's two pre-edges and B's two.
  auto share = [&](int loop, int k1, int k2, JsPoint2 from, JsPoint2 to) {
    const int g = PE(loop, k1)->uvcv;
    JsNurbCurv* c = Geom(g);
    JsNurbCurv* l2 = MakeLine2(from, to);
    std::swap(*c, *l2);
    JkCrvFree(&l2);
    PE(loop, k1)->interval[1] = 0.5;
    At<JsLocGeomDat>(t->list_geom, PE(loop, k2)->uvcv)->cnt = 0;
    PE(loop, k2)->uvcv = g;
    PE(loop, k2)->interval[0] = 0.5;
    At<JsLocGeomDat>(t->list_geom, g)->cnt = 2;
    return g;
  };
  const int ga = share(la, 0, 1, {0, 0}, {2, 0});
  const int gb = share(lb, 2, 3, {2, 1}, {0, 1});
  const int nGeoms = JkTtCount(t->list_geom);
  ASSERT_EQ(Concat(e1, e2, common), 0);
  ASSERT_GE(out, 0);
  EXPECT_EQ(JkTtCount(t->list_geom), nGeoms);
  const JsEdge* ne = Edge(out);
  EXPECT_EQ(ne->geom_idx, g3);
  EXPECT_EQ(ne->interval[0], 0.0);
  EXPECT_EQ(ne->interval[1], 1.0);
  EXPECT_EQ(ne->vertices[0], v0);
  EXPECT_EQ(ne->vertices[1], v2);
  struct Want {
    int loop, pos, geom, edgeDir;
  };
  for (const Want& w : {Want{la, 0, ga, 1}, Want{lb, 2, gb, -1}}) {
    const JsPreEdge* p = PE(w.loop, w.pos);
    EXPECT_EQ(p->uvcv, w.geom);
    EXPECT_EQ(p->interval[0], 0.0);
    EXPECT_EQ(p->interval[1], 1.0);
    EXPECT_EQ(p->edge_dir, w.edgeDir);
  }
  for (int g : {g3, ga, gb}) {
    EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->cnt, 1);
    EXPECT_NE(At<JsLocGeomDat>(t->list_geom, g)->mod, JK_TT_DELETED);
  }
}

TEST_F(EdgConcatTest, EdgesThatCannotBeJoinedLeaveTheTableAsItWas) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    int a, b, vtx, general, version;
    double angTol;
  };
  // e2's curve bent up by about 2.9 degrees at the common vertex.
  auto bend = [&] {
    JsNurbCurv* c = Geom(Edge(e2)->geom_idx);
    JsNurbCurv* bent = MakeLine3({1, 0, 0}, {2, 0.05, 0});
    std::swap(*c, *bent);
    JkCrvFree(&bent);
  };
  const Case cases[] = {
      {"a degenerate edge", [&] { Edge(e1)->type = JK_EDG_DEGEN; }, e1, e2, common, 0, kJkFtrVersionCurrent, -1},
      {"a closed edge", [&] { Edge(e1)->vertices[0] = common; }, e1, e2, common, 0, kJkFtrVersionCurrent, -1},
      {"an edge off the vertex", [] {}, e1, e2, v2, 0, 1910, -1},
      {"one edge twice", [] {}, e1, e1, common, 0, kJkFtrVersionCurrent, -1},
      {"a bend over one degree at a negative tolerance", bend, e1, e2, common, 1, kJkFtrVersionCurrent, -1},
      {"the bend at no general join", bend, e1, e2, common, 0, kJkFtrVersionCurrent, 0.1},
      {"one live pre-image against two", [&] { PE(lb, 2)->mod = JK_TT_DELETED; }, e1, e2, common, 0,
       kJkFtrVersionCurrent, -1},
      {"no pre-image list", [&] { JkListDel(&Edge(e1)->list_img); }, e1, e2, common, 0, kJkFtrVersionCurrent, -1},
      {"a deleted edge", [&] { Edge(e2)->mod = JK_TT_DELETED; }, e1, e2, common, 0, kJkFtrVersionCurrent, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    t.tt = JsApplTopTable{};
    SetUp();
    c.prepare();
    FtrVersion v(c.version);
    const Snapshot before = Take(t.get());
    EXPECT_EQ(Concat(c.a, c.b, c.vtx, c.general, c.angTol), 0);
    EXPECT_EQ(out, -1);
    ExpectAsBefore(t.get(), before);
  }
}

// The same bend within a tolerance of 0.1 rad joins into one curve through
// the three points.
TEST_F(EdgConcatTest, AGeneralJoinWithinTheAngleMakesOneCurve) {
  JsNurbCurv* c = Geom(Edge(e2)->geom_idx);
  JsNurbCurv* bent = MakeLine3({1, 0, 0}, {2, 0.05, 0});
  std::swap(*c, *bent);
  JkCrvFree(&bent);
  ASSERT_EQ(Concat(e1, e2, common, 1, 0.1), 0);
  ASSERT_GE(out, 0);
  const JsEdge* ne = Edge(out);
  const JsNurbCurv* j = Geom(ne->geom_idx);
  JsPoint s{}, f{};
  ASSERT_EQ(JkCrvEvalEndPnt(j, 0, &s), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(j, 1, &f), 0);
  EXPECT_NEAR(s.x, 0.0, 1e-9);
  EXPECT_NEAR(f.x, 2.0, 1e-9);
  EXPECT_NEAR(f.y, 0.05, 1e-9);
}

TEST_F(EdgConcatTest, BadArgumentsAreRefusedAndLogged) {
  const int pair[2] = {e1, e2};
  int got = 5;
  JkErrTestClear();
  EXPECT_EQ(JkEdgConcat(nullptr, pair, common, 0, -1, &got), 1);
  EXPECT_EQ(got, -1);
  EXPECT_EQ(JkEdgConcat(t.get(), nullptr, common, 0, -1, &got), 1);
  EXPECT_EQ(JkEdgConcat(t.get(), pair, common, 0, -1, nullptr), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 3);
  // An edge index past the list is a read failure.
  const Snapshot before = Take(t.get());
  EXPECT_EQ(Concat(e1, 999, common), 1);
  EXPECT_EQ(out, -1);
  ExpectAsBefore(t.get(), before);
}

// Every allocation of the join made to fail in turn: before the new records
// stand the table is as it was, after it the join is whole.
TEST_F(EdgConcatTest, AFailedAllocationLeavesTheTableAsItWasOrJoined) {
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    TearDown();
    t.tt = JsApplTopTable{};
    SetUp();
    const Snapshot before = Take(t.get());
    JkMemTestFailAt(n);
    const int st = Concat(e1, e2, common);
    JkMemTestFailAt(0);
    if (out == -1) {
      EXPECT_EQ(st, 1);
      ExpectAsBefore(t.get(), before);
      continue;
    }
    EXPECT_EQ(Edge(e1)->mod, JK_TT_DELETED);
    EXPECT_EQ(Edge(e2)->mod, JK_TT_DELETED);
    EXPECT_EQ(PE(la, 0)->edg_indx, out);
    EXPECT_EQ(PE(lb, 2)->edg_indx, out);
    if (st == 0) break;
  }
}

// Edges without pre-images (an empty pre-image list), curves of their own.
class EdgConcatWire : public TableTest {
 protected:
  int Vtx(JsPoint p) { return AppendVertex(t.get(), p); }
  int Edg(int v0, int v1, JsNurbCurv* crv) { return AppendEdge(t.get(), v0, v1, crv, true); }
  JsPoint End(int edge, int end) {
    const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
    JsNurbCurv* c = static_cast<JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, e->geom_idx)->geom_ent.blk);
    JsEvalCurv ev{};
    EXPECT_EQ(JkCrvEvalGeom(c, e->interval[end], 0, end == 0 ? 1 : 0, &ev), 0);
    return ev.pnt;
  }
};

TEST_F(EdgConcatWire, TwoArcsOfOneCircleBecomeOneArc) {
  const int o = Vtx({1, 0, 0}), w = Vtx({-1, 0, 0}), x = Vtx({0, -1, 0});
  const int upper = Edg(o, w, BareArc(0.0, M_PI));
  // Against the circle: from (0, -1, 0) back to (-1, 0, 0).
  const int quarter = Edg(x, w, BareArc(M_PI, 1.5 * M_PI));
  JkCrvRvrsDir(static_cast<JsNurbCurv*>(
      At<JsLocGeomDat>(t->list_geom, At<JsEdge>(t->tbl_edge, quarter)->geom_idx)->geom_ent.blk));
  const int pair[2] = {upper, quarter};
  int made = -1;
  ASSERT_EQ(JkEdgConcat(t.get(), pair, w, 0, -1.0, &made), 0);
  ASSERT_GE(made, 0);
  const JsEdge* ne = At<JsEdge>(t->tbl_edge, made);
  EXPECT_EQ(ne->vertices[0], o);
  EXPECT_EQ(ne->vertices[1], x);
  const JsPoint s = End(made, 0), f = End(made, 1);
  EXPECT_NEAR(s.x, 1.0, 1e-9);
  EXPECT_NEAR(s.y, 0.0, 1e-9);
  EXPECT_NEAR(f.x, 0.0, 1e-9);
  EXPECT_NEAR(f.y, -1.0, 1e-9);
  // The mid-point of the new interval lies on the circle at 3/4 pi.
  const JsNurbCurv* c = static_cast<JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, ne->geom_idx)->geom_ent.blk);
  JsPoint mid{};
  ASSERT_EQ(JkCrvEvalPnt(c, 0.5 * (ne->interval[0] + ne->interval[1]), &mid), 0);
  EXPECT_NEAR(std::hypot(mid.x, mid.y), 1.0, 1e-9);
  EXPECT_NEAR(mid.x, std::cos(0.75 * M_PI), 1e-9);
  EXPECT_TRUE(Ints(At<JsVertex>(t->tbl_vrtx, w)->edges).empty());
}

// A line running into an arc along its tangent: only a general join takes
// the pair.
TEST_F(EdgConcatWire, ALineAndAnArcJoinOnlyInAGeneralJoin) {
  struct Case {
    int general;
    bool joined;
  };
  for (const Case& k : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(k.general);
    TearDown();
    t.tt = JsApplTopTable{};
    const int a = Vtx({1, -1, 0}), o = Vtx({1, 0, 0}), w = Vtx({-1, 0, 0});
    const int line = Edg(a, o, MakeLine3({1, -1, 0}, {1, 0, 0}));
    const int arc = Edg(o, w, BareArc(0.0, M_PI));
    const int pair[2] = {line, arc};
    int made = 7;
    EXPECT_EQ(JkEdgConcat(t.get(), pair, o, k.general, -1.0, &made), 0);
    EXPECT_EQ(made >= 0, k.joined);
    if (made < 0) continue;
    EXPECT_NEAR(End(made, 0).y, -1.0, 1e-9);
    EXPECT_NEAR(End(made, 1).x, -1.0, 1e-9);
  }
}

// A face of the plane z = 0 over [0, 2] x [0, 1] whose loop runs round the
// rectangle through (2, 0.5) and (0, 0.5), its left side put onto the edges
// of its right side as if the plane were closed in u: the two right edges R1
// (2, 0)-(2, 0.5) and R2 (2, 0.5)-(2, 1) each have two pre-images in the
// loop whose parameter curves lie apart.
class EdgConcatSeam : public EdgConcatTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    const double box[6] = {0, 2, 0, 1, 0, 0};
    shell = b.Shell(1, box);
    int surf = -1;
    fa = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 1), nullptr, box, &surf);
    const JsPoint2 ring[6] = {{0, 0}, {2, 0}, {2, 0.5}, {2, 1}, {0, 1}, {0, 0.5}};
    la = b.Loop(shell, fa, ring, 6);
    e1 = PE(la, 1)->edg_indx;
    e2 = PE(la, 2)->edg_indx;
    common = Edge(e1)->vertices[1];
    // The left side's pre-edges run down the right edges.
    for (const auto& [pos, edge] : {std::pair{4, e2}, std::pair{5, e1}}) {
      JsPreEdge* p = PE(la, pos);
      JkListDel(&Edge(p->edg_indx)->list_img);
      Edge(p->edg_indx)->mod = JK_TT_DELETED;
      p->edg_indx = edge;
      p->edge_dir = -1;
      AppendRef(Edge(edge)->list_img, {la, pos});
    }
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  }
};

TEST_F(EdgConcatSeam, TheSeamTypeStandsOnlyWhenTheSeamCheckConfirmsIt) {
  ASSERT_EQ(Concat(e1, e2, common), 0);
  ASSERT_GE(out, 0);
  EXPECT_EQ(Edge(out)->type, JK_EDG_SEAM);
  EXPECT_EQ(Refs(Edge(out)->list_img), (std::vector<int>{la, 1, la, 4}));
  int answer = -5;
  ASSERT_EQ(JkEdgCkSeamSpur(t.get(), Edge(out), 0, &answer), 0);
  EXPECT_EQ(answer, JK_SEAM_SEAM);
}

// The two-face table with B's loop claiming face A: both new pre-edges lie
// on one face, in two loops, which the seam check does not confirm (from
// feature version 1800; before, the type stays).
TEST_F(EdgConcatTest, TwoPairsOnOneFaceInTwoLoopsAreNoSeam) {
  struct Case {
    int version, type;
  };
  for (const Case& c : {Case{kJkFtrVersionCurrent, JK_EDG_STD}, Case{1800, JK_EDG_STD}, Case{1799, JK_EDG_SEAM}}) {
    SCOPED_TRACE(c.version);
    TearDown();
    t.tt = JsApplTopTable{};
    SetUp();
    At<JsLoop>(t->tbl_loop, lb)->face_indx = {shell, fa};
    FtrVersion v(c.version);
    ASSERT_EQ(Concat(e1, e2, common), 0);
    ASSERT_GE(out, 0);
    EXPECT_EQ(Edge(out)->type, c.type);
  }
}

}  // namespace
