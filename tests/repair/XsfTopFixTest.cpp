// The extension topology fix: phase 1's joins of the offset uv curves to
// their neighbours (ends worked once per vertex, corners, join methods by
// version and mode, the blend fallback, crossings cut), the fit of an offset
// curve between its neighbours, the blend match, and the driver's phases
// and boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JkStr.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "repair/ShlExtnd.h"
#include "repair/XsfEdgMtchBlnd.h"
#include "repair/XsfModEdg.h"
#include "repair/XsfTopFix.h"
#include "query/GeomLoad.h"
#include "XsfCurveEnds.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// A square sheet face on z = 0 over [-1, 2]^2, its loop (0,0) (1,0) (1,1)
// (0,1) of edges e[0..3]; one record per edge, made by the record maker,
// each with the line of its pre-edge as its uv curve unless a test gives
// another.
class XsfTopFixTest : public TableTest {
 protected:
  void SetUp() override {
    const double box[6] = {0, 1, 0, 1, 0, 0};
    shell = b.Shell(1, box);
    face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 2, -1, 2), nullptr, box, &surf);
    const JsPoint2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    loop = b.Loop(shell, face, uv, 4);
    JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
    const JsXRef2 fc{shell, face};
    for (int i = 0; i < 4; ++i) {
      JsXsfEdgRec r{};
      EXPECT_EQ(XsfModEdgMk(t.get(), &fc, At<JsPreEdge>(lp->list_uvcv, i)->edg_indx, 0.0, &r), 0);
      r.UvCv = MakeLine2(uv[i], uv[(i + 1) % 4]);
      recs.push_back(r);
    }
    for (int i = 0; i < 4; ++i) {
      recs[i].adjEdg[0] = recs[(i + 3) % 4].id;
      recs[i].adjEdg[1] = recs[(i + 1) % 4].id;
      v[i] = recs[i].vtxIds[0];
    }
  }
  void TearDown() override {
    for (JsXsfEdgRec& r : recs) {
      JkCrvFree(&r.UvCv);
      JkCrvFree(&r.Cv3D);
    }
    JgXsfDbgTrace = 0;
    TableTest::TearDown();
  }
  // Record i offset by d with uv curve a -> b.
  void Offset(int i, double d, JsPoint2 a, JsPoint2 bb) {
    recs[i].Offset = d;
    Curve(i, a, bb);
  }
  void Curve(int i, JsPoint2 a, JsPoint2 bb) {
    JkCrvFree(&recs[i].UvCv);
    recs[i].UvCv = MakeLine2(a, bb);
  }
  int Count() const { return static_cast<int>(recs.size()); }
  Builder b{t.get()};
  int shell = -1, face = -1, loop = -1, surf = -1;
  int v[4] = {-1, -1, -1, -1};  // v[i] the vertex at (0,0), (1,0), (1,1), (0,1)
  std::vector<JsXsfEdgRec> recs;
};

void ExpectPoint(JsPoint2 p, double u, double vv, double tol = 1e-9) {
  EXPECT_NEAR(p.u, u, tol);
  EXPECT_NEAR(p.v, vv, tol);
}

}  // namespace

TEST_F(XsfTopFixTest, OffsetEdgeIsJoinedToBothNeighbours) {
  Offset(0, 0.25, {0, 0.25}, {1, 0.25});
  recs[2].fMod = 1;  // cleared by phase 1
  ASSERT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), 0), 0);
  ExpectPoint(Start(recs[0].UvCv), 0, 0.25);
  ExpectPoint(End(recs[0].UvCv), 1, 0.25);
  ExpectPoint(Start(recs[1].UvCv), 1, 0.25);
  ExpectPoint(End(recs[1].UvCv), 1, 1, 1e-12);
  ExpectPoint(Start(recs[3].UvCv), 0, 1, 1e-12);
  ExpectPoint(End(recs[3].UvCv), 0, 0.25);
  EXPECT_EQ(recs[0].fMod, 1);
  EXPECT_EQ(recs[1].fMod, 1);
  EXPECT_EQ(recs[2].fMod, 0);
  EXPECT_EQ(recs[3].fMod, 1);
}

TEST_F(XsfTopFixTest, AnOffsetBelowTheLimitIsNeverExtended) {
  Offset(0, 5e-10, {0, 0.25}, {1, 0.25});
  Offset(2, -5e-10, {1, 0.75}, {0, 0.75});
  ASSERT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), 0), 0);
  ExpectPoint(Start(recs[1].UvCv), 1, 0, 0.0);
  ExpectPoint(End(recs[1].UvCv), 1, 1, 0.0);
  ExpectPoint(End(recs[3].UvCv), 0, 0, 0.0);
  for (const JsXsfEdgRec& r : recs) EXPECT_EQ(r.fMod, 0);
}

TEST_F(XsfTopFixTest, AVertexSharedByTwoOffsetEdgesIsWorkedOnce) {
  Offset(0, 0.25, {0, 0.25}, {1, 0.25});
  Offset(1, 0.25, {0.75, 0}, {0.75, 1});
  JgXsfDbgTrace = 1;
  JkPrintTestCapture(1);
  const int st = XsfTopXtndPE(t.get(), Count(), recs.data(), 0);
  const std::string out = JkPrintTestOutput();
  JkPrintTestCapture(0);
  ASSERT_EQ(st, 0);
  // Record 0 at both its vertices, record 1 only at its far one.
  std::vector<std::string> worked;
  for (size_t at = out.find("Extending"); at != std::string::npos; at = out.find("Extending", at + 1)) {
    worked.push_back(out.substr(at, out.find('\n', at) - at));
  }
  EXPECT_EQ(worked, (std::vector<std::string>{"Extending Edge=0, Meth=1, idxVtx=" + std::to_string(v[0]) + ".",
                                              "Extending Edge=0, Meth=1, idxVtx=" + std::to_string(v[1]) + ".",
                                              "Extending Edge=1, Meth=1, idxVtx=" + std::to_string(v[2]) + "."}));
  ExpectPoint(End(recs[0].UvCv), 0.75, 0.25);
  ExpectPoint(Start(recs[1].UvCv), 0.75, 0.25);
  ExpectPoint(End(recs[1].UvCv), 0.75, 1);
  ExpectPoint(Start(recs[2].UvCv), 0.75, 1);
}

TEST_F(XsfTopFixTest, AVertexOutsideTheTableSkipsThatEnd) {
  Offset(0, 0.25, {0, 0.25}, {1, 0.25});
  recs[0].vtxIds[1] = 99;
  ASSERT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), 0), 0);
  ExpectPoint(End(recs[3].UvCv), 0, 0.25);      // end 0 joined
  ExpectPoint(Start(recs[1].UvCv), 1, 0, 0.0);  // end 1 left
  recs[0].vtxIds[0] = -2;
  Curve(3, {0, 1}, {0, 0});
  ASSERT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), 0), 0);
  ExpectPoint(End(recs[3].UvCv), 0, 0, 0.0);
}

TEST_F(XsfTopFixTest, JoinMethodFollowsVersionAndMode) {
  struct Case {
    int version, mode;
    double meet;  // v where the offset edge and its neighbour e[1] meet
  };
  const Case cases[] = {{1399, 0, 0.125}, {1400, 0, 0.25}, {1399, 1, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 10 + c.mode);
    FtrVersion fv(c.version);
    Offset(0, 0.25, {0, 0.25}, {1, 0.25});
    Curve(1, {1, 0}, {1, 1});
    recs[0].adjEdg[0] = -1;
    ASSERT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), c.mode), 0);
    ExpectPoint(End(recs[0].UvCv), 1, c.meet);
    ExpectPoint(Start(recs[1].UvCv), 1, c.meet);
  }
}

TEST_F(XsfTopFixTest, AFailedJoinIsBlendedUnlessModeIsThree) {
  // The neighbour runs parallel to the offset edge: they never meet.
  Offset(0, 0.25, {0, 0.25}, {1, 0.25});
  recs[0].adjEdg[0] = -1;
  Curve(1, {1.5, 0}, {3, 0});
  EXPECT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), 3), 1);
  ExpectPoint(Start(recs[1].UvCv), 1.5, 0, 0.0);  // both as they were, each its own way round
  ExpectPoint(End(recs[1].UvCv), 3, 0, 0.0);
  ExpectPoint(End(recs[0].UvCv), 1, 0.25, 0.0);
  ASSERT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), 0), 0);
  ExpectPoint(Start(recs[1].UvCv), 1, 0.25, 1e-12);  // bridged to the offset edge's end
  ExpectPoint(End(recs[1].UvCv), 3, 0, 1e-12);
  ExpectPoint(End(recs[0].UvCv), 1, 0.25, 1e-12);
  EXPECT_EQ(recs[0].fMod, 1);
  EXPECT_EQ(recs[1].fMod, 1);
}

// A corner at v[1]: the neighbour e[1] is shared with another face (record
// 4, its use there), where record 5 is offset to the same vertex.
class XsfCornerTest : public XsfTopFixTest {
 protected:
  void SetUp() override {
    XsfTopFixTest::SetUp();
    Offset(0, 0.25, {0, 0.25}, {1, 0.25});
    recs[0].adjEdg[0] = -1;
    recs[1].fOpen = 0;
    JsXsfEdgRec use = recs[1];
    use.UvCv = MakeLine2({1, 0}, {1, 1});
    recs.push_back(use);
    JsXsfEdgRec other = recs[2];
    other.vtxIds[0] = v[1];
    other.adjEdg[0] = other.adjEdg[1] = -1;
    other.Offset = 0.25;
    other.UvCv = MakeLine2({1.25, 0.5}, {0.5, 0.5});
    recs.push_back(other);
  }
};

TEST_F(XsfCornerTest, ACornerIsCutWhereEachOffsetCurveCrossesTheSharedEdge) {
  const int before = TopoAlertCount(913);
  ASSERT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), 0), 0);
  EXPECT_EQ(TopoAlertCount(913), before);
  ExpectPoint(End(recs[0].UvCv), 1, 0.25);
  ExpectPoint(Start(recs[1].UvCv), 1, 0.25);  // the neighbour on the offset edge's face
  ExpectPoint(End(recs[1].UvCv), 1, 1, 1e-12);
  ExpectPoint(Start(recs[4].UvCv), 1, 0.5);  // its use on the other face
  ExpectPoint(Start(recs[5].UvCv), 1, 0.5);
  ExpectPoint(End(recs[5].UvCv), 0.5, 0.5, 1e-12);
  for (int i : {0, 1, 4, 5}) EXPECT_EQ(recs[i].fMod, 1) << i;
  // Without a second use of the neighbour edge the corner is a single join.
  Curve(1, {1, 0}, {1, 1});
  Curve(0, {0, 0.25}, {1.5, 0.25});
  recs[4].id = -5;
  ASSERT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), 0), 0);
  ExpectPoint(Start(recs[1].UvCv), 1, 0.25);
  ExpectPoint(End(recs[0].UvCv), 1, 0.25);
}

TEST_F(XsfCornerTest, AFailedCornerEndsInTwoSingleJoins) {
  // The other face's offset curve runs parallel to the shared edge: the
  // corner cannot join it there without the blend (mode 3), and neither can
  // the single join that follows.
  Curve(5, {0.5, 0.9}, {0.5, 0.5});
  JgXsfDbgTrace = 1;
  JkPrintTestCapture(1);
  const int st = XsfTopXtndPE(t.get(), Count(), recs.data(), 3);
  const std::string out = JkPrintTestOutput();
  JkPrintTestCapture(0);
  EXPECT_EQ(st, 1);
  EXPECT_NE(out.find("\n*** ERR: returned from XsfSSiXtndPE try corner.\n"), std::string::npos);
  // The first single join was made; the other face's curves stay as they were.
  ExpectPoint(End(recs[0].UvCv), 1, 0.25);
  ExpectPoint(Start(recs[1].UvCv), 1, 0.25);
  ExpectPoint(Start(recs[5].UvCv), 0.5, 0.9, 0.0);
  ExpectPoint(Start(recs[4].UvCv), 1, 0, 0.0);
}

TEST_F(XsfTopFixTest, AClosedRecordJoinsAtItsNearestPairOfEnds) {
  // Record 0 closed at v[0]; its nearest pair of ends with record 1 is both
  // starts: record 1 is turned so that it ends there.
  recs[0].vtxIds[1] = recs[0].vtxIds[0];
  Offset(0, 0.25, {0, 0.25}, {1, 0.25});
  Curve(1, {0.1, 0}, {0.1, -1});
  ASSERT_EQ(XsfJoinAdjPE(1e-7, nullptr, 0, 1, v[0], recs.data(), 0), 0);
  ExpectPoint(Start(recs[0].UvCv), 0.1, 0.25);
  ExpectPoint(End(recs[0].UvCv), 1, 0.25);
  ExpectPoint(Start(recs[1].UvCv), 0.1, 0.25);
  ExpectPoint(End(recs[1].UvCv), 0.1, -1);
}

TEST_F(XsfTopFixTest, AClosedRecordBetweenTwoUsesOfOneEdgeTakesTheNearerAtEachEnd) {
  // Record 0 closed at v[0] with the same neighbour edge at both ends, of
  // which the loop holds two records: one near its start, one near its end.
  recs[0].vtxIds[1] = recs[0].vtxIds[0];
  recs[0].adjEdg[0] = recs[0].adjEdg[1] = recs[1].id;
  Offset(0, 0.25, {0, 0.25}, {1, 0.25});
  Curve(1, {-0.5, 0}, {-0.5, 1});
  JsXsfEdgRec nearEnd = recs[1];
  nearEnd.UvCv = MakeLine2({1.5, 1}, {1.5, 0});
  recs.push_back(nearEnd);
  ASSERT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), 0), 0);
  ExpectPoint(Start(recs[0].UvCv), -0.5, 0.25);
  ExpectPoint(End(recs[0].UvCv), 1.5, 0.25);
  ExpectPoint(Start(recs[1].UvCv), -0.5, 0.25);
  ExpectPoint(End(recs[1].UvCv), -0.5, 1, 1e-12);
  ExpectPoint(Start(recs[4].UvCv), 1.5, 1, 1e-12);
  ExpectPoint(End(recs[4].UvCv), 1.5, 0.25);
  for (int i : {0, 1, 4}) EXPECT_EQ(recs[i].fMod, 1) << i;
  // Not matched (the neighbours differ): only marked, end 0 alone.
  recs[0].adjEdg[1] = recs[2].id;
  Curve(0, {0, 0.5}, {1, 0.5});
  ASSERT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), 0), 0);
  ExpectPoint(Start(recs[0].UvCv), 0, 0.5, 0.0);
  EXPECT_EQ(recs[0].fMod, 1);
  EXPECT_EQ(recs[1].fMod, 0);
}

TEST_F(XsfTopFixTest, FromVersion2300ALaterCrossingCutsBoth) {
  // Record 1 ends where record 0 starts, and record 0 comes back across it.
  recs[0].vtxIds[0] = 7;
  recs[1].vtxIds[0] = 8;
  Curve(1, {0, 0}, {1, 0});
  JsNurbCurv* up = MakeLine2({1, 0}, {1, 1});
  JsNurbCurv* back = MakeLine2({1, 1}, {0.5, -1});
  const JsNurbCurv* pair[2] = {up, back};
  JkCrvFree(&recs[0].UvCv);
  ASSERT_EQ(JkNrbMkCrv(9, 2, pair, 0.0, &recs[0].UvCv), 0);
  JkCrvFree(&up);
  JkCrvFree(&back);
  {
    FtrVersion fv(2299);
    ASSERT_EQ(XsfJoinAdjPE(1e-7, nullptr, 0, 1, 7, recs.data(), 0), 0);
    ExpectPoint(End(recs[1].UvCv), 1, 0);
  }
  FtrVersion fv(2300);
  ASSERT_EQ(XsfJoinAdjPE(1e-7, nullptr, 0, 1, 7, recs.data(), 0), 0);
  ExpectPoint(Start(recs[1].UvCv), 0, 0, 1e-12);
  ExpectPoint(End(recs[1].UvCv), 0.75, 0);
  ExpectPoint(Start(recs[0].UvCv), 0.75, 0);
  ExpectPoint(End(recs[0].UvCv), 0.5, -1, 1e-12);
}

TEST_F(XsfTopFixTest, FitCutsTheOffsetCurveBackToItsNeighbours) {
  Offset(0, 0.25, {-0.2, 0.25}, {1.2, 0.25});
  ASSERT_EQ(XsfFixUvCrv(0, Count(), recs.data(), nullptr), 0);
  ExpectPoint(Start(recs[0].UvCv), 0, 0.25);
  ExpectPoint(End(recs[0].UvCv), 1, 0.25);
  // A curve running against its edge is fitted the same way and keeps its
  // direction; the neighbours are only read.
  recs[0].edgDir = -1;
  Curve(0, {1.2, 0.25}, {-0.2, 0.25});
  ASSERT_EQ(XsfFixUvCrv(0, Count(), recs.data(), nullptr), 0);
  ExpectPoint(Start(recs[0].UvCv), 1, 0.25);
  ExpectPoint(End(recs[0].UvCv), 0, 0.25);
  ExpectPoint(End(recs[3].UvCv), 0, 0, 0.0);
  // Without a record of a neighbour nothing is done.
  Curve(0, {1.2, 0.25}, {-0.2, 0.25});
  recs[0].adjEdg[1] = -1;
  ASSERT_EQ(XsfFixUvCrv(0, Count(), recs.data(), nullptr), 0);
  ExpectPoint(Start(recs[0].UvCv), 1.2, 0.25, 0.0);
  EXPECT_EQ(XsfFixUvCrv(9, Count(), recs.data(), nullptr), 1);
}

TEST_F(XsfTopFixTest, FromVersion2300TheOffsetCurveIsFittedFirst) {
  // The overhang is cut before the joins: the neighbours are then only
  // made to meet the fitted ends.
  Offset(0, 0.25, {-0.2, 0.25}, {1.2, 0.25});
  FtrVersion fv(2300);
  ASSERT_EQ(XsfTopXtndPE(t.get(), Count(), recs.data(), 0), 0);
  ExpectPoint(Start(recs[0].UvCv), 0, 0.25);
  ExpectPoint(End(recs[0].UvCv), 1, 0.25);
  ExpectPoint(Start(recs[1].UvCv), 1, 0.25);
}

TEST_F(XsfTopFixTest, BlendMatchBridgesAlongTheEndTangents) {
  JsNurbCurv* c1 = MakeLine2({0, 0}, {1, 0});
  JsNurbCurv* c2 = MakeLine2({2, 1}, {2, 2});
  ASSERT_EQ(XsfEdgMtchBlnd(nullptr, c1, c2, 2), 0);
  ExpectPoint(Start(c1), 0, 0, 1e-12);
  ExpectPoint(End(c1), 2, 1, 1e-12);
  JsPoint d[2];
  ASSERT_EQ(JkCrvEvalDeriv(c1, c1->kv.t1, 1, d), 0);
  EXPECT_NEAR(d[1].x, 0.0, 1e-9);  // arrives along c2's start tangent
  EXPECT_GT(d[1].y, 0.0);
  ExpectPoint(Start(c2), 2, 1, 0.0);  // c2 only read
  EXPECT_EQ(XsfEdgMtchBlnd(nullptr, c1, c2, 1), 1);
  EXPECT_EQ(XsfEdgMtchBlnd(nullptr, nullptr, c2, 2), 1);
  JkCrvFree(&c1);
  JkCrvFree(&c2);
}

TEST_F(XsfTopFixTest, ATableWithoutVerticesStopsTheFix) {
  Table empty;
  JgXsfDbgTrace = 1;
  JkPrintTestCapture(1);
  EXPECT_EQ(XsfTopFix(empty.get(), 0, 0, nullptr, 0), 1);
  const std::string out = JkPrintTestOutput();
  JkPrintTestCapture(0);
  EXPECT_EQ(out, "\n\n*** Mod Edg Table *** All mod edges - pre topo fix\n\n\n*** ERR: returned from XsfTopXtndPE.\n");
}

TEST_F(XsfTopFixTest, DriverRunsThePhasesThenRenewsTheBoxes) {
  Offset(0, 0.25, {0, 0.25}, {1, 0.25});
  JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  for (int k = 0; k < 4; ++k) lp->box[k] = 5.0 + k;
  JsShell* sh = At<JsShell>(t->tbl_shell, shell);
  for (int k = 0; k < 6; ++k) sh->box[k] = 7.0;
  const int e0 = recs[0].id;
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  ASSERT_EQ(XsfTopFix(t.get(), shell, Count(), recs.data(), 0), 0);
  // The offset edge ends at two new vertices; its old ones, left without
  // edges, are gone; its neighbours were moved with it.
  const JsEdge* e = At<JsEdge>(t->tbl_edge, e0);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(e->vertices[k], recs[0].vtxNew[k]) << k;
    EXPECT_NE(e->vertices[k], recs[0].vtxIds[k]) << k;
    const JsPoint p = At<JsVertex>(t->tbl_vrtx, e->vertices[k])->pnt;
    EXPECT_NEAR(p.x, k, 1e-9);
    EXPECT_NEAR(p.y, 0.25, 1e-9);
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, recs[0].vtxIds[k])->mod, JK_TT_DELETED) << k;
  }
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, recs[1].id)->vertices[0], recs[0].vtxNew[1]);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, recs[3].id)->vertices[1], recs[0].vtxNew[0]);
  EXPECT_EQ(e->mod, JK_TT_MODIFIED);
  // The curves of the changed records are the table's now.
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(JkPEdgGetCrv2d(t.get(), recs[1].pe, loop, &uv), 0);
  ExpectPoint(Start(uv), 1, 0.25);
  JkCrvFree(&uv);
  JsNurbCurv* c3 = nullptr;
  ASSERT_EQ(JkEdgGetCrv(t.get(), e0, &c3), 0);
  JsPoint a{};
  ASSERT_EQ(JkCrvEvalEndPnt(c3, 0, &a), 0);
  EXPECT_NEAR(a.y, 0.25, 1e-7);
  JkCrvFree(&c3);
  lp = At<JsLoop>(t->tbl_loop, loop);
  EXPECT_NEAR(lp->box[0], 0.0, 1e-9);
  EXPECT_NEAR(lp->box[1], 1.0, 1e-9);
  EXPECT_NEAR(lp->box[2], 0.25, 1e-9);
  EXPECT_NEAR(lp->box[3], 1.0, 1e-9);
  sh = At<JsShell>(t->tbl_shell, shell);
  EXPECT_NEAR(sh->box[0], 0.0, 1e-9);
  EXPECT_NEAR(sh->box[1], 1.0, 1e-9);
}

TEST_F(XsfTopFixTest, AFailingPhaseStopsTheFixWithItsStatus) {
  struct Case {
    int rec, lp, pe;  // the record given a loop or pre-edge it does not have
    const char* trace;
  };
  const Case cases[] = {
      {2, 99, -2, "\n*** ERR: returned from XsfTopVtxMk.\n"},
      {0, -2, 99, "\n*** ERR: returned from XsfTopEdgFix.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    Table fresh;
    Builder fb(fresh.get());
    const double box[6] = {0, 1, 0, 1, 0, 0};
    int srf = -1;
    const int shl = fb.Shell(1, box);
    const int fc = fb.Face(shl, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 2, -1, 2), nullptr, box, &srf);
    const JsPoint2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int lpi = fb.Loop(shl, fc, uv, 4);
    std::vector<JsXsfEdgRec> rs;
    const JsXRef2 ref{shl, fc};
    for (int i = 0; i < 4; ++i) {
      JsXsfEdgRec r{};
      ASSERT_EQ(XsfModEdgMk(fresh.get(), &ref, At<JsPreEdge>(At<JsLoop>(fresh->tbl_loop, lpi)->list_uvcv, i)->edg_indx,
                            0.0, &r),
                0);
      r.UvCv = MakeLine2(uv[i], uv[(i + 1) % 4]);
      rs.push_back(r);
    }
    for (int i = 0; i < 4; ++i) {
      rs[i].adjEdg[0] = rs[(i + 3) % 4].id;
      rs[i].adjEdg[1] = rs[(i + 1) % 4].id;
    }
    rs[0].Offset = 0.25;
    JkCrvFree(&rs[0].UvCv);
    rs[0].UvCv = MakeLine2({0, 0.25}, {1, 0.25});
    if (c.lp != -2) rs[c.rec].lp = c.lp;
    if (c.pe != -2) rs[c.rec].pe = c.pe;
    JgXsfDbgTrace = 1;
    JkPrintTestCapture(1);
    EXPECT_EQ(XsfTopFix(fresh.get(), shl, 4, rs.data(), 0), 1);
    const std::string out = JkPrintTestOutput();
    JkPrintTestCapture(0);
    JgXsfDbgTrace = 0;
    ASSERT_GE(out.size(), std::string(c.trace).size());
    EXPECT_EQ(out.substr(out.size() - std::string(c.trace).size()), c.trace);
    for (JsXsfEdgRec& r : rs) {
      JkCrvFree(&r.UvCv);
      JkCrvFree(&r.Cv3D);
    }
  }
}

TEST_F(XsfTopFixTest, BadArgumentsAreRefused) {
  EXPECT_EQ(XsfTopFix(nullptr, shell, Count(), recs.data(), 0), 1);
  EXPECT_EQ(XsfTopFix(t.get(), shell, 2, nullptr, 0), 1);
  EXPECT_EQ(XsfTopXtndPE(t.get(), -1, recs.data(), 0), 1);
  EXPECT_EQ(XsfJoinAdjPE(1e-7, nullptr, 0, 0, v[0], recs.data(), 0), 1);
  JkCrvFree(&recs[1].UvCv);
  EXPECT_EQ(XsfJoinAdjPE(1e-7, nullptr, 0, 1, v[1], recs.data(), 0), 1);
}
