// Pre-edge events: boundary nodes and points of a face's loops, the
// neighbour search, the edges' node blocks, the release of the lists, and
// the pinch points of a boundary that touches itself.
#include <cmath>
#include <cstring>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "table/TtShapes.h"
#include "tess/GenPreEdgEvents.h"
#include "tess/PinchPointsFix.h"
#include "tess/TessErr.h"
#include "tess/TessFaces.h"
#include "tess/TessInit.h"

using namespace tttest;
using namespace tesstest;

namespace {

JsPreEdge* PEdg(JsApplTopTable* tt, int loop, int i) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, i);
}
JsFace* Face(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}

int Kinds(const FaceRep* rep, int kind) {
  int n = 0;
  for (int i = 0; i < rep->nNodes; ++i) n += rep->nodes[i].kind == kind ? 1 : 0;
  return n;
}

// A zeroed facet representation hung on the face, freed with the events.
using Events = HungRepTest;

}  // namespace

TEST_F(Events, ACircleMakesOneVertexNodeAndClosesOnIt) {
  const CircleFace c = MakeCircleFace(t.get());
  FaceRep* rep = Hang(c.shell, c.face);
  const JsXRef2 face{c.shell, c.face};
  ASSERT_EQ(GenPreEdgEvents(0, t.get(), &face, 0, 1e-3, 1e-8, 1e-8), 0);
  const JsBndPntList* l = PreEdgeBndList(PEdg(t.get(), c.loop, 0));
  ASSERT_NE(l, nullptr);
  const int p = l->count;
  ASSERT_GT(p, 8);
  EXPECT_EQ(rep->nBnd, p);
  EXPECT_EQ(rep->nNodes, p - 1);
  EXPECT_EQ(Kinds(rep, kNodeVertex), 1);
  EXPECT_EQ(Kinds(rep, kNodeBndPnt), p - 2);
  const int first = rep->bnd[l->idx[0]].node;
  EXPECT_EQ(rep->nodes[first].kind, kNodeVertex);
  EXPECT_EQ(rep->bnd[l->idx[p - 1]].node, first);
  EXPECT_EQ(rep->nodes[first].prevB, l->idx[p - 1]);
  EXPECT_EQ(rep->bnd[l->idx[0]].t, 0.0);
  EXPECT_EQ(rep->bnd[l->idx[p - 1]].t, 1.0);
  const JsXRef2 pe{c.loop, 0};
  int out = -1;
  EXPECT_EQ(PreEdgEventNeighbour(1, rep->bnd[l->idx[p - 2]].node, &pe, rep, t.get(), &out), 0);
  EXPECT_EQ(out, first);
  EXPECT_EQ(PreEdgEventNeighbour(0, first, &pe, rep, t.get(), &out), 0);
  EXPECT_EQ(out, rep->bnd[l->idx[p - 2]].node);
  // A node not on the pre-edge.
  EXPECT_EQ(PreEdgEventNeighbour(1, 10000, &pe, rep, t.get(), &out), kNeighbourNone);
  int pos = -1;
  JsBndPntList* found = nullptr;
  EXPECT_EQ(PreEdgeBndListFind(rep->bnd[l->idx[3]].node, &pe, rep, t.get(), &pos, &found), 0);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(found, l);
}

TEST_F(Events, PolylinePointsBecomeNodesAndBoundaryPoints) {
  // The top face's square ((u, v) -> (u, v, 1)) with polylines given: the
  // first pre-edge has two points one in (u, v); the second collapses to its
  // first point, where the third starts.
  const Cube c = MakeCube(t.get());
  const int loop = c.loop[kTop];
  FaceRep* rep = Hang(c.shell, c.face[kTop]);
  ASSERT_EQ(FaceRepGrowNodes(rep), 0);
  ASSERT_EQ(FaceRepGrowBndPnts(rep), 0);
  auto pt = [](double u, double v) { return JsPreEdgPolyPnt{u, v, u, v, 1, 0, 0, 1}; };
  PreEdgPolyMap map;
  map[{loop, 0}] = {pt(0, 0), pt(0.5, 0), pt(0.5, 0), pt(1, 0)};
  map[{loop, 1}] = {pt(1, 0), pt(1, 0), pt(1, 0)};
  map[{loop, 2}] = {pt(1, 0), pt(1, 1), pt(0, 1)};
  map[{loop, 3}] = {pt(0, 1), pt(0, 0)};
  LoopChainPreEdgEvents(t.get(), loop, 0, 1e-3, 1e-9, 1e-9, &map);
  const JsBndPntList* l0 = PreEdgeBndList(PEdg(t.get(), loop, 0));
  const JsBndPntList* l1 = PreEdgeBndList(PEdg(t.get(), loop, 1));
  const JsBndPntList* l2 = PreEdgeBndList(PEdg(t.get(), loop, 2));
  ASSERT_EQ(l0->count, 3);  // the repeated point left no boundary point
  ASSERT_EQ(l1->count, 2);  // one point there, given a second
  EXPECT_EQ(rep->bnd[l1->idx[0]].t, 0.0);
  EXPECT_EQ(rep->bnd[l1->idx[1]].t, 1.0);
  EXPECT_EQ(rep->bnd[l1->idx[0]].node, rep->bnd[l0->idx[2]].node);
  EXPECT_EQ(rep->bnd[l1->idx[1]].node, rep->bnd[l2->idx[0]].node);
  const JsPreEdgPolyPnt& a = rep->nodes[rep->bnd[l1->idx[0]].node].pnt;
  const JsPreEdgPolyPnt& b = rep->nodes[rep->bnd[l1->idx[1]].node].pnt;
  EXPECT_EQ(a.u, b.u);
  EXPECT_EQ(a.v, b.v);
  // Nodes: one at the start of each pre-edge (two at (1, 0)), one inside the
  // first pre-edge and one inside the third.
  EXPECT_EQ(rep->nNodes, 6);
  EXPECT_EQ(rep->nBnd, 10);
  EXPECT_EQ(Kinds(rep, kNodeVertex), 4);
  // The first pre-edge's middle point at half its length.
  EXPECT_EQ(rep->bnd[l0->idx[1]].t, 0.5);
}

TEST_F(Events, DegenerateEdgesAreMeasuredInTheParameterPlane) {
  // The middle point lies a quarter of the way in (u, v), three quarters in
  // space; a chain with no length in space is measured in (u, v).
  const struct {
    int type;
    double far;  // space x of the middle point
    double want;
  } cases[] = {{JK_EDG_STD, 0.75, 0.75}, {JK_EDG_DEGEN, 0.75, 0.25}};
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.type);
    Table tab;
    const Cube c = MakeCube(tab.get());
    const int loop = c.loop[kTop];
    JsFace* fc = Face(tab.get(), c.shell, c.face[kTop]);
    FaceRep rep{};
    fc->app.data = &rep;
    At<JsEdge>(tab->tbl_edge, PEdg(tab.get(), loop, 0)->edg_indx)->type = cs.type;
    auto pt = [](double u, double v, double x) { return JsPreEdgPolyPnt{u, v, x, v, 1, 0, 0, 1}; };
    PreEdgPolyMap map;
    map[{loop, 0}] = {pt(0, 0, 0), pt(0.25, 0, cs.far), pt(1, 0, 1)};
    map[{loop, 1}] = {pt(1, 0, 1), pt(1, 1, 1)};
    map[{loop, 2}] = {pt(1, 1, 1), pt(0, 1, 0)};
    map[{loop, 3}] = {pt(0, 1, 0), pt(0, 0, 0)};
    LoopChainPreEdgEvents(tab.get(), loop, 0, 1e-3, 1e-9, 1e-9, &map);
    const JsBndPntList* l0 = PreEdgeBndList(PEdg(tab.get(), loop, 0));
    EXPECT_DOUBLE_EQ(rep.bnd[l0->idx[1]].t, cs.want);
    const JsXRef2 f{c.shell, c.face[kTop]};
    FreePreEdgEvn(tab.get(), &f, 0);
    FaceRepPurge(&rep);
    fc->app.data = nullptr;
  }
}

TEST_F(Events, APointChainWithoutLengthInSpaceTakesItsParameterLength) {
  // The cone's apex pre-edge as a standard edge of three points distinct in
  // (u, v) and one in space: t by (u, v) length, never NaN.
  const ConeFace c = MakeConeFace(t.get());
  At<JsEdge>(t->tbl_edge, c.pole)->type = JK_EDG_STD;
  FaceRep* rep = Hang(c.shell, c.face);
  ASSERT_EQ(FaceRepGrowNodes(rep), 0);
  ASSERT_EQ(FaceRepGrowBndPnts(rep), 0);
  auto pt = [](double u, double v, double z) { return JsPreEdgPolyPnt{u, v, 0, 0, z, 0, 0, 1}; };
  const double mu = c.u1 - 0.25 * (c.u1 - c.u0);
  PreEdgPolyMap map;
  map[{c.loop, 0}] = {pt(c.u0, c.v0, 0), pt(c.u1, c.v0, 0)};
  map[{c.loop, 1}] = {pt(c.u1, c.v0, 0), pt(c.u1, c.v1, 2)};
  map[{c.loop, 2}] = {pt(c.u1, c.v1, 2), pt(mu, c.v1, 2), pt(c.u0, c.v1, 2)};
  map[{c.loop, 3}] = {pt(c.u0, c.v1, 2), pt(c.u0, c.v0, 0)};
  LoopChainPreEdgEvents(t.get(), c.loop, 0, 1e-3, 1e-9, 1e-9, &map);
  const JsBndPntList* l = PreEdgeBndList(PEdg(t.get(), c.loop, 2));
  ASSERT_EQ(l->count, 3);
  EXPECT_DOUBLE_EQ(rep->bnd[l->idx[1]].t, 0.25);
}

TEST_F(Events, TheEdgesRecordTheirNodesInTwoFaceBlocks) {
  const Cube c = MakeCube(t.get());
  JsFace* bottom = Face(t.get(), c.shell, c.face[kBottom]);
  bottom->db_idx = AppendDbIdx(t.get(), 1, 777);
  const int shared = CommonEdge(t.get(), c.shell, c.face[kBottom], c.face[kFront]);
  ASSERT_GE(shared, 0);
  for (int f : {kBottom, kFront}) {
    Hang(c.shell, c.face[f]);
    const JsXRef2 face{c.shell, c.face[f]};
    ASSERT_EQ(GenPreEdgEvents(0, t.get(), &face, 0, 1e-3, 1e-8, 1e-8), 0);
    ASSERT_EQ(FaceEdgRepNodesSet(Face(t.get(), c.shell, c.face[f]), t.get(), &face), 0);
  }
  const EdgRep* rep = At<JsEdge>(t->tbl_edge, shared)->edge_rep;
  ASSERT_NE(rep, nullptr);
  ASSERT_EQ(rep->face[0].count, 4);
  EXPECT_EQ(rep->face[0].block[0], 777);
  EXPECT_EQ(rep->face[0].block[1], 2);
  ASSERT_EQ(rep->face[1].count, 4);
  EXPECT_EQ(rep->face[1].block[0], -1);
  // Both taken: a third run records nothing and changes neither.
  const int32_t* b0 = rep->face[0].block;
  const int32_t* b1 = rep->face[1].block;
  const JsXRef2 again{c.shell, c.face[kBottom]};
  ASSERT_EQ(FaceEdgRepNodesSet(bottom, t.get(), &again), 0);
  EXPECT_EQ(rep->face[0].block, b0);
  EXPECT_EQ(rep->face[1].block, b1);
  EXPECT_EQ(rep->face[0].count, 4);
}

TEST_F(Events, BadLoopsThrow) {
  const HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 face{h.shell, h.face};
  FaceRep* rep = Hang(h.shell, h.face);
  At<JsLoop>(t->tbl_loop, h.hole)->mod = JK_TT_DELETED;
  const int before = JkErrTestCount();
  EXPECT_EQ(Thrown([&] { GenPreEdgEvents(0, t.get(), &face, 0, 1e-3, 1e-8, 1e-8); }),
            std::make_pair(std::string(kGenPreEdgEventsUnit), static_cast<int>(kGenEvLineDeleted)));
  ASSERT_EQ(JkErrTestCount(), before + 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(before, &e), 0);
  EXPECT_EQ(e.number, TESS_ERR_DELETED_LOOP);
  // The outer loop's events stay in the representation.
  EXPECT_EQ(rep->nNodes, 4);
  At<JsLoop>(t->tbl_loop, h.hole)->mod = JK_TT_UN_MODIFIED;
  // A live pre-edge without a polyline.
  PreEdgPolyMap map;
  EXPECT_EQ(Thrown([&] { LoopChainPreEdgEvents(t.get(), h.outer, 1, 1e-3, 1e-8, 1e-8, &map); }),
            std::make_pair(std::string(kGenPreEdgEventsUnit), static_cast<int>(kGenEvLineNoEntry)));
  // A face without a representation.
  Face(t.get(), h.shell, h.face)->app.data = nullptr;
  EXPECT_EQ(Thrown([&] { GenPreEdgEvents(0, t.get(), &face, 0, 1e-3, 1e-8, 1e-8); }),
            std::make_pair(std::string(kGenPreEdgEventsUnit), static_cast<int>(kGenEvLineNoRep)));
  Face(t.get(), h.shell, h.face)->app.data = rep;
}

TEST_F(Events, FreeingClearsTheListsOfEveryLoop) {
  const HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 face{h.shell, h.face};
  Hang(h.shell, h.face);
  ASSERT_EQ(GenPreEdgEvents(0, t.get(), &face, 0, 1e-3, 1e-8, 1e-8), 0);
  EXPECT_NE(PreEdgeBndList(PEdg(t.get(), h.hole, 2)), nullptr);
  FreePreEdgEvn(t.get(), &face, 1);
  EXPECT_EQ(PreEdgeBndList(PEdg(t.get(), h.outer, 2)), nullptr);
  EXPECT_NE(PreEdgeBndList(PEdg(t.get(), h.hole, 2)), nullptr);
  FreePreEdgEvn(t.get(), &face, 0);
  EXPECT_EQ(PreEdgeBndList(PEdg(t.get(), h.hole, 2)), nullptr);
}

TEST_F(Events, APinchIsDensifiedOnItsFourSegments) {
  const PinchedFace p = MakePinchedFace(t.get());
  const JsXRef2 face{p.shell, p.face};
  FaceRep* rep = Hang(p.shell, p.face);
  ASSERT_EQ(GenPreEdgEvents(0, t.get(), &face, 0, 1e-3, 1e-8, 1e-8), 0);
  // 5 + 3 vertex nodes and 16 boundary points, and 20 on each of four segments.
  EXPECT_EQ(rep->nNodes, 8 + 80);
  EXPECT_EQ(rep->nBnd, 16 + 80);
  EXPECT_EQ(Kinds(rep, kNodeBndPnt), 80);
  int paired = 0;
  for (int i = 0; i < rep->nNodes; ++i)
    if (rep->nodes[i].pairFlag == 1) {
      ++paired;
      EXPECT_EQ(rep->nodes[i].pnt.u, 1.0);
      EXPECT_EQ(rep->nodes[i].pnt.v, 0.0);
    }
  EXPECT_EQ(paired, 2);
  // Every boundary list's parameters still ascend from 0 to 1.
  for (int loop : {p.outer, p.hole})
    for (int i = 0; i < JkTtCount(At<JsLoop>(t->tbl_loop, loop)->list_uvcv); ++i) {
      const JsBndPntList* l = PreEdgeBndList(PEdg(t.get(), loop, i));
      EXPECT_EQ(rep->bnd[l->idx[0]].t, 0.0);
      EXPECT_EQ(rep->bnd[l->idx[l->count - 1]].t, 1.0);
      for (int k = 1; k < l->count; ++k) EXPECT_LT(rep->bnd[l->idx[k - 1]].t, rep->bnd[l->idx[k]].t);
    }
  // A node of three boundary points stops the whole step.
  const int nodes = rep->nNodes;
  PinchPointsFix(rep, t.get(), 0);
  EXPECT_EQ(rep->nNodes, nodes + 80);
  rep->bnd[5].node = rep->bnd[0].node;
  rep->bnd[6].node = rep->bnd[0].node;
  PinchPointsFix(rep, t.get(), 0);
  EXPECT_EQ(rep->nNodes, nodes + 80);
}

TEST_F(Events, LargeBoundariesAreNotDensified) {
  // 200 nodes or more: paired but not densified. 100 vertex nodes or more:
  // not examined.
  for (bool manyVertices : {false, true}) {
    SCOPED_TRACE(manyVertices);
    Table tab;
    Builder b(tab.get());
    const double box[6] = {0, 2, 0, 2, 0, 0};
    const int shell = b.Shell(1, box);
    int surf = -1;
    const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 3), nullptr, box, &surf);
    std::vector<JsPoint2> outer = {{0, 0}, {1, 0}, {2, 0}, {2, 2}};
    const int top = manyVertices ? 100 : 1;
    for (int i = 1; i <= top; ++i) outer.push_back({2.0 - 2.0 * i / top, 2});
    const int lo = b.Loop(shell, face, outer.data(), static_cast<int>(outer.size()));
    const JsPoint2 hole[3] = {{1, 0}, {1.5, 0.5}, {0.5, 0.5}};
    b.Loop(shell, face, hole, 3);
    SetAllMod(tab.get(), JK_TT_UN_MODIFIED);
    FaceRep rep{};
    Face(tab.get(), shell, face)->app.data = &rep;
    ASSERT_EQ(FaceRepGrowNodes(&rep, 400), 0);
    ASSERT_EQ(FaceRepGrowBndPnts(&rep, 400), 0);
    PreEdgPolyMap map;
    const JsXRef2 f{shell, face};
    PreEdgRepFrEdg(0, tab.get(), &f, 0, 1e-3, &map);
    if (!manyVertices) {
      // The top pre-edge given 200 points.
      std::vector<JsPreEdgPolyPnt>& topPoly = map.at(JsXRef2{lo, 3});
      const JsPreEdgPolyPnt a = topPoly.front(), e = topPoly.back();
      topPoly.clear();
      for (int k = 0; k <= 200; ++k) {
        const double f = k / 200.0;
        topPoly.push_back({a.u + f * (e.u - a.u), a.v, a.x + f * (e.x - a.x), a.y, 0, 0, 0, 1});
      }
    }
    LoopChainPreEdgEvents(tab.get(), lo, 0, 1e-3, 1e-8, 1e-8, &map);
    int paired = 0;
    for (int i = 0; i < rep.nNodes; ++i) paired += rep.nodes[i].pairFlag;
    EXPECT_EQ(paired, manyVertices ? 0 : 2);
    const int vertices = static_cast<int>(outer.size()) + 3;
    EXPECT_EQ(Kinds(&rep, kNodeBndPnt), manyVertices ? 0 : 199);
    EXPECT_EQ(Kinds(&rep, kNodeVertex), vertices);
    FreePreEdgEvn(tab.get(), &f, 0);
    FaceRepPurge(&rep);
    Face(tab.get(), shell, face)->app.data = nullptr;
  }
}

TEST_F(Events, ACollapsedLastPreEdgeClosesItsOwnLoop) {
  const int version = JgFtrVersion;
  JgFtrVersion = 2200;  // m counts the live pre-edges
  auto pt = [](double u, double v) { return JsPreEdgPolyPnt{u, v, u, v, 0, 0, 0, 1}; };
  {
    // Within one loop: the point before the collapsed one closes the loop,
    // and the collapsed pre-edge's own point refers to the first node too.
    const Cube c = MakeCube(t.get());
    const int loop = c.loop[kTop];
    FaceRep* rep = Hang(c.shell, c.face[kTop]);
    ASSERT_EQ(FaceRepGrowNodes(rep), 0);
    ASSERT_EQ(FaceRepGrowBndPnts(rep), 0);
    PreEdgPolyMap map;
    map[{loop, 0}] = {pt(0, 0), pt(1, 0)};
    map[{loop, 1}] = {pt(1, 0), pt(1, 1)};
    map[{loop, 2}] = {pt(1, 1), pt(0, 0)};
    map[{loop, 3}] = {pt(0, 0), pt(0, 0)};
    LoopChainPreEdgEvents(t.get(), loop, 0, 1e-3, 1e-9, 1e-9, &map);
    const int lastB = rep->nBnd - 1;
    EXPECT_EQ(rep->bnd[lastB - 1].node, 0);
    EXPECT_EQ(rep->bnd[lastB].node, 0);
    EXPECT_EQ(rep->nodes[0].prevB, lastB - 1);
  }
  {
    // A hole whose one live pre-edge collapsed: it closes on itself and the
    // outer loop keeps its closing point.
    Table tab;
    const HoledFace h = MakeHoledFace(tab.get());
    for (int i = 1; i < 4; ++i) PEdg(tab.get(), h.hole, i)->mod = JK_TT_DELETED;
    JsFace* fc = Face(tab.get(), h.shell, h.face);
    FaceRep rep{};
    fc->app.data = &rep;
    ASSERT_EQ(FaceRepGrowNodes(&rep), 0);
    ASSERT_EQ(FaceRepGrowBndPnts(&rep), 0);
    PreEdgPolyMap map;
    const JsPoint2 outer[5] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i) map[{h.outer, i}] = {pt(outer[i].u, outer[i].v), pt(outer[i + 1].u, outer[i + 1].v)};
    map[{h.hole, 0}] = {pt(0.5, 0.25), pt(0.5, 0.25)};
    LoopChainPreEdgEvents(tab.get(), h.outer, 0, 1e-3, 1e-9, 1e-9, &map);
    EXPECT_EQ(rep.nBnd, 9);
    EXPECT_EQ(rep.bnd[7].node, 0);
    EXPECT_EQ(rep.nodes[0].prevB, 7);
    EXPECT_EQ(rep.bnd[8].node, 4);
    EXPECT_EQ(rep.nodes[4].prevB, 8);
    // A list of one boundary point has no neighbour either way.
    const JsXRef2 one{h.hole, 0};
    int out = -1;
    EXPECT_EQ(PreEdgEventNeighbour(1, 4, &one, &rep, tab.get(), &out), kNeighbourNone);
    EXPECT_EQ(PreEdgEventNeighbour(0, 4, &one, &rep, tab.get(), &out), kNeighbourNone);
    EXPECT_EQ(out, -1);
    const JsXRef2 f{h.shell, h.face};
    FreePreEdgEvn(tab.get(), &f, 0);
    FaceRepPurge(&rep);
    fc->app.data = nullptr;
  }
  JgFtrVersion = version;
}

TEST_F(Events, EveryAllocationFailingLeavesWholeRecordsAndNoLeak) {
  int arrayFailures = 0;
  const long failures = AllocFailureWalk([&](long n) {
    const long live = JkMemTestLiveBlocks();
    int st = 0;
    {
      Table tab;
      const HoledFace h = MakeHoledFace(tab.get());
      JsFace* fc = Face(tab.get(), h.shell, h.face);
      FaceRep* rep = nullptr;
      EXPECT_EQ(JkMemAlloc(sizeof(FaceRep), &rep), 0);
      std::memset(rep, 0, sizeof(FaceRep));
      fc->app.data = rep;
      const JsXRef2 face{h.shell, h.face};
      const int logged = JkErrTestCount();
      JkMemTestFailAt(n);
      try {
        st = GenPreEdgEvents(0, tab.get(), &face, 0, 1e-3, 1e-8, 1e-8);
      } catch (const JK::JkException& ex) {
        st = 1;
        // The node and boundary arrays report their alert before the throw.
        const int alert = ex.line() == kGenEvLineNodes     ? TESS_ERR_NODES
                          : ex.line() == kGenEvLineBndPnts ? TESS_ERR_BND_PNTS
                                                           : 0;
        if (alert != 0) {
          ++arrayFailures;
          JkErrLogEntry e{};
          EXPECT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
          EXPECT_EQ(e.number, alert) << "allocation " << n;
          EXPECT_GT(JkErrTestCount(), logged);
        }
      }
      JkMemTestFailAt(0);
      // An edge carries a whole representation or none.
      for (int e = 0; e < JkTtCount(tab->tbl_edge); ++e) {
        const EdgRep* r = At<JsEdge>(tab->tbl_edge, e)->edge_rep;
        if (r) {
          EXPECT_GE(r->npnt, 2) << "allocation " << n;
          EXPECT_NE(r->pnts, nullptr) << "allocation " << n;
        }
      }
      FreePreEdgEvn(tab.get(), &face, 0);
      FaceRepFree(&rep);
      fc->app.data = nullptr;
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << n;
    return st;
  });
  EXPECT_GT(failures, 10);
  EXPECT_EQ(arrayFailures, 2);  // the node array, then the boundary point array
}
