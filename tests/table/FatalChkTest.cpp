// The fatal-error check of a topology table: the gate, its switches and
// callback, the repairs it makes when healing and the faults it stops on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "HealTableTest.h"
#include "TableImage.h"
#include "TtBuild.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkMsg.h"
#include "edit/EntMk.h"
#include "geom/GeomKnots.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"
#include "table/check/TtChkErrStr.h"
#include "ttcheck/FatalErrChk.h"

using namespace tttest;

namespace {

class FatalChk : public HealTableTest {
 public:
  using HealTableTest::t;  // the cases of a table below edit it
  void SetUp() override {
    HealTableTest::SetUp();
    JgTtShwIndxTyp = 0;
  }
  void TearDown() override {
    JgTtShwIndxTyp = 1;
    JkTopTabEnableLabelChk();
    JkEscTestTrigger(0);
    HealTableTest::TearDown();
  }
  // The codes a check reports to a recording callback (whose answers never
  // stop it), in order.
  std::vector<int> Codes(int heal, int level) {
    ChkRecs().clear();
    JgChkErrCb = ChkRecord;
    EXPECT_EQ(JkTopTabFatalErrChk(t.get(), heal, level, 0), 0);
    JgChkErrCb = nullptr;
    std::vector<int> out;
    for (const PuErrRec& r : ChkRecs()) {
      if (r.errnum != 22) out.push_back(r.errnum);  // the empty index list of every fixture
    }
    return out;
  }
  int Check(int heal, int level = 1) { return JkTopTabFatalErrChk(t.get(), heal, level, 0); }
  JsShell* Shell(int s) { return At<JsShell>(t->tbl_shell, s); }
  JsFace* Face(int s, int f) { return At<JsFace>(Shell(s)->list_face, f); }
};

int Count(const std::vector<int>& codes, int code) {
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

// ---- the gate ------------------------------------------------------------------

TEST_F(FatalChk, CleanCubePassesAndLeavesNoCallbackInstalled) {
  MakeCube(t.get());
  ASSERT_EQ(JgChkErrCb, nullptr);
  EXPECT_EQ(JkTopTabFatalErrChk(t.get(), 0, 1, 0), 0);
  EXPECT_EQ(JgChkErrCb, nullptr);
  EXPECT_EQ(Codes(0, 1), std::vector<int>{});
  // Also after a check that failed.
  Vertex(0)->mod = 7;
  EXPECT_EQ(JkTopTabFatalErrChk(t.get(), 0, 1, 0), 1);
  EXPECT_EQ(JgChkErrCb, nullptr);
}

TEST_F(FatalChk, ACallersCallbackStaysAndDisablesTheStopPolicy) {
  MakeCube(t.get());
  Vertex(0)->mod = 7;
  JgChkErrCb = ChkRecord;
  EXPECT_EQ(JkTopTabFatalErrChk(t.get(), 0, 1, 0), 0);
  EXPECT_EQ(JgChkErrCb, ChkRecord);
  ASSERT_EQ(ChkRecs().size(), 2u);  // 118, and 22 for the empty index list
  EXPECT_EQ(ChkRecs()[0].errnum, 118);
  EXPECT_EQ(ChkRecs()[0].type, 3);
  EXPECT_EQ(ChkRecs()[0].vtx[0], 0);
  EXPECT_EQ(Vertex(0)->mod, 7);  // heal 0 repairs nothing
}

TEST_F(FatalChk, SkipAnswersZeroOnceWithoutLooking) {
  MakeCube(t.get());
  Vertex(0)->mod = 7;
  JkTopTabSkipFatalErrChk();
  EXPECT_EQ(Check(0), 0);
  EXPECT_EQ(Vertex(0)->mod, 7);
  EXPECT_EQ(Check(0), 1);
}

TEST_F(FatalChk, DocumentsBelow1910AreNotChecked) {
  MakeCube(t.get());
  Vertex(0)->mod = 7;
  {
    FtrVersion v(1909);
    EXPECT_EQ(Check(0), 0);
  }
  FtrVersion v(1910);
  EXPECT_EQ(Check(0), 1);
}

TEST_F(FatalChk, NullTableIsRefusedAndLogged) {
  const int before = JkErrTestCount();
  EXPECT_EQ(JkTopTabFatalErrChk(nullptr, 1, 1, 0), 1);
  EXPECT_EQ(JkErrTestCount(), before + 1);
}

TEST_F(FatalChk, AnEscapeStopsTheCheckAndRestoresTheCallback) {
  MakeCube(t.get());
  JkEscTestTrigger(1);
  EXPECT_EQ(Check(1), 1);
  EXPECT_EQ(JgChkErrCb, nullptr);
  JgChkErrCb = ChkRecord;
  JkEscTestTrigger(1);
  EXPECT_EQ(Check(1), 1);
  EXPECT_EQ(JgChkErrCb, ChkRecord);
}

TEST_F(FatalChk, TheFaultThatStopsTheCheckIsLogged) {
  MakeCube(t.get());
  Vertex(3)->mod = 7;
  const int before = JkErrTestCount();
  EXPECT_EQ(Check(0), 1);
  ASSERT_EQ(JkErrTestCount(), before + 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
  EXPECT_STREQ(e.text, "V[3]->mod is invalid");
}

// ---- healable faults: heal 0 stops, heal 1 repairs and passes ---------------------

TEST_F(FatalChk, InvalidVertexStateIsRepairedToModified) {
  MakeCube(t.get());
  Vertex(0)->mod = 7;
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Vertex(0)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Check(0), 0);
}

TEST_F(FatalChk, AnEdgeListedThreeTimesKeepsOneEntryAfterTwoReports) {
  MakeCube(t.get());
  JsVertex* v = Vertex(0);
  ASSERT_EQ(v->edges->count, 3);
  int32_t e = -1;
  JkListGet(v->edges, 0, &e);
  AppendInt(v->edges, e);
  AppendInt(v->edges, e);
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Count(Codes(0, 1), 109), 2);
  EXPECT_EQ(Vertex(0)->edges->count, 5);
  EXPECT_EQ(Check(1), 0);
  v = Vertex(0);
  ASSERT_EQ(v->edges->count, 3);
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    int32_t x = -1;
    JkListGet(v->edges, i, &x);
    n += x == e;
  }
  EXPECT_EQ(n, 1);
  EXPECT_EQ(v->mod, JK_TT_MODIFIED);
}

TEST_F(FatalChk, AnInvalidSortedByteBecomesZero) {
  MakeCube(t.get());
  Edge(2)->sorted = 5;
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Codes(0, 1), std::vector<int>{229});
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Edge(2)->sorted, 0);
  EXPECT_EQ(Edge(2)->mod, JK_TT_MODIFIED);
}

TEST_F(FatalChk, BlendMethodOutsideMinusOneToSevenBecomesZero) {
  const Cube c = MakeCube(t.get());
  struct Case {
    int ftIndx;
    int fatal;
  };
  for (const Case& k : {Case{8, 1}, Case{-2, 1}, Case{-1, 0}, Case{7, 0}}) {
    SCOPED_TRACE(k.ftIndx);
    Face(c.shell, 2)->ft_indx = k.ftIndx;
    EXPECT_EQ(Check(0), k.fatal);
    EXPECT_EQ(Check(1), 0);
    EXPECT_EQ(Face(c.shell, 2)->ft_indx, k.fatal ? 0 : k.ftIndx);
  }
}

TEST_F(FatalChk, ALayerOutsideTheRangeBecomesMinusOne) {
  const Cube c = MakeCube(t.get());
  Shell(c.shell)->layer = 300;
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Codes(0, 1), std::vector<int>{520});
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Shell(c.shell)->layer, -1);
  EXPECT_EQ(Shell(c.shell)->mod, JK_TT_MODIFIED);
}

TEST_F(FatalChk, AShellInNoShapeIsAttachedToTheFirstShape) {
  const Cube c = MakeCube(t.get());
  At<JsShape>(t->tbl_shape, c.shape)->shl_indx = -1;
  EXPECT_EQ(Check(0), 1);
  const std::vector<int> codes = Codes(0, 1);
  EXPECT_EQ(Count(codes, 512), 1);
  EXPECT_EQ(ChkRecs()[0].errnum, 512);
  EXPECT_EQ(ChkRecs()[0].shell[0], c.shell);
  EXPECT_EQ(Check(1), 0);
  JsShape* shp = At<JsShape>(t->tbl_shape, c.shape);
  EXPECT_EQ(shp->shl_indx, c.shell);
  EXPECT_EQ(shp->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Check(0), 0);
}

TEST_F(FatalChk, AShellInNoShapeWhoseChainLeadsBackToItselfIsAttachedOnce) {
  // The shell's next link names the shell itself: the link is cut and the
  // shell goes to the first shape, so a second healing run finds nothing.
  const Cube c = MakeCube(t.get());
  At<JsShape>(t->tbl_shape, c.shape)->shl_indx = -1;
  Shell(c.shell)->shl_nxt = c.shell;
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Shell(c.shell)->shl_nxt, -1);
  EXPECT_EQ(JkTtCount(t->tbl_shape), 1);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, c.shape)->shl_indx, c.shell);
  EXPECT_EQ(Codes(1, 1), std::vector<int>{});
}

// All pre-edges of a loop deleted: the face goes when the loop is its first.
TEST_F(FatalChk, AFirstLoopWithoutLivePreEdgesTakesItsFaceAlong) {
  const Cube c = MakeCube(t.get());
  for (int p = 0; p < 4; ++p) PEdge(c.loop[kTop], p)->mod = JK_TT_DELETED;
  EXPECT_EQ(Check(0), 1);
  {
    Table copy;
    MakeCube(copy.get());
    for (int p = 0; p < 4; ++p)
      At<JsPreEdge>(At<JsLoop>(copy->tbl_loop, c.loop[kTop])->list_uvcv, p)->mod = JK_TT_DELETED;
    JgChkErrCb = ChkRecord;
    EXPECT_EQ(JkTopTabFatalErrChk(copy.get(), 1, 1, 0), 0);
    JgChkErrCb = nullptr;
    int n306 = 0;
    for (const PuErrRec& r : ChkRecs()) {
      if (r.errnum == 306) {
        ++n306;
        EXPECT_EQ(r.loop[0], c.loop[kTop]);
      }
    }
    EXPECT_EQ(n306, 1);
  }
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Face(c.shell, c.face[kTop])->mod, JK_TT_DELETED);
  EXPECT_EQ(Loop(c.loop[kTop])->mod, JK_TT_DELETED);
  EXPECT_EQ(Face(c.shell, c.face[kBottom])->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Check(0), 0);
}

// A hole whose pre-edges are all gone is deleted alone: the holes after it
// keep their place in the face's loop tree.
TEST_F(FatalChk, AnInnerLoopWithoutLivePreEdgesGoesAloneAndItsSiblingsStay) {
  const HoledFace h = MakeHoledFace(t.get());
  Builder b(t.get());
  const JsPoint2 second[4] = {{1.7, 0.25}, {1.7, 0.75}, {1.9, 0.75}, {1.9, 0.25}};
  const int hole2 = b.Loop(h.shell, h.face, second, 4);
  At<JsShape>(t->tbl_shape, b.shape)->mod = JK_TT_DELETED;  // the builder's own, unused shape
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) Vertex(v)->shape_indx = h.shape;
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  At<JsShape>(t->tbl_shape, b.shape)->mod = JK_TT_DELETED;
  ASSERT_EQ(Loop(h.hole)->lp_nxt, hole2);
  EXPECT_EQ(Check(1), 0);
  for (int p = 0; p < 4; ++p) PEdge(h.hole, p)->mod = JK_TT_DELETED;
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Face(h.shell, h.face)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Loop(h.hole)->mod, JK_TT_DELETED);
  EXPECT_EQ(Loop(h.outer)->lp_in, hole2);
  EXPECT_EQ(Loop(hole2)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Check(0), 0);
}

// ---- fatal even when healing ---------------------------------------------------

TEST_F(FatalChk, AnEdgeWhoseVertexIsDeletedStopsTheCheck) {
  MakeCube(t.get());
  Vertex(0)->mod = JK_TT_DELETED;
  EXPECT_EQ(Check(1), 1);
  const std::vector<int> codes = Codes(1, 1);
  EXPECT_EQ(Count(codes, 211), 3);
}

TEST_F(FatalChk, APreEdgeIntervalBeyondItsCurveBy1e8StopsBy1e10Passes) {
  const Cube c = MakeCube(t.get());
  PEdge(c.loop[kFront], 1)->interval[1] = 1.0 + 1e-10;
  EXPECT_EQ(Check(0), 0);
  PEdge(c.loop[kFront], 1)->interval[1] = 1.0 + 1e-8;
  EXPECT_EQ(Check(1), 1);
  EXPECT_EQ(Codes(1, 1), std::vector<int>{715});
  EXPECT_DOUBLE_EQ(PEdge(c.loop[kFront], 1)->interval[1], 1.0 + 1e-8);
}

TEST_F(FatalChk, AFaceWithoutLabelStopsTheCheckWhileTheLabelCheckIsOn) {
  const Cube c = MakeCube(t.get());
  JkMemFree(&Face(c.shell, c.face[kLeft])->label);
  EXPECT_EQ(Check(1), 1);
  EXPECT_EQ(Codes(1, 1), std::vector<int>{609});
  JkTopTabDisableLabelChk();
  EXPECT_EQ(Check(1), 0);
  JkTopTabEnableLabelChk();
  EXPECT_EQ(Check(1), 1);
}

// A face direction cannot be repaired: the rest of the shell is looked at
// and repaired first, then the check stops.
TEST_F(FatalChk, AnInvalidFaceDirectionStopsAfterTheRestOfItsShell) {
  const Cube c = MakeCube(t.get());
  Face(c.shell, c.face[kBottom])->face_dir = 0;
  Face(c.shell, c.face[kRight])->ft_indx = 8;
  EXPECT_EQ(Check(1), 1);
  EXPECT_EQ(Face(c.shell, c.face[kBottom])->face_dir, 0);
  EXPECT_EQ(Face(c.shell, c.face[kRight])->ft_indx, 0);
}

// ---- reported but never fatal --------------------------------------------------

// One face whose hole runs along an edge of its outer loop: the edge and its
// two vertices are used by two loops of the face.
TEST_F(FatalChk, AHoleSharingAnOuterEdgeIsReportedAndPasses) {
  Builder b(t.get());
  const double box[6] = {0, 2, 0, 1, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face =
      b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2), MakeLabel(1, 1, 0), box, &surf);
  const JsPoint2 outer[4] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  const JsPoint2 hole[3] = {{0, 0}, {1, 0.5}, {2, 0}};
  b.Loop(shell, face, outer, 4);
  b.Loop(shell, face, hole, 3);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  EXPECT_EQ(Check(0), 0);
  const std::vector<int> codes = Codes(0, 1);
  EXPECT_EQ(Count(codes, 222), 1);
  EXPECT_EQ(Count(codes, 117), 2);
  // At level 0 only modified records are named.
  EXPECT_EQ(Codes(0, 0), std::vector<int>{});
}

TEST_F(FatalChk, AShellInTwoEdgeDisjointGroupsIsReportedAndPasses) {
  Builder b(t.get());
  const double box[6] = {0, 6, 0, 1, 0, 0};
  const int shell = b.Shell(1, box);
  const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (double x0 : {0.0, 5.0}) {
    int surf = -1;
    const double fbox[6] = {x0, x0 + 1, 0, 1, 0, 0};
    const int f =
        b.Face(shell, MakePlane({x0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), MakeLabel(1, 1, 0), fbox, &surf);
    b.Loop(shell, f, sq, 4);
  }
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  EXPECT_EQ(Check(0), 0);
  EXPECT_EQ(Codes(0, 1), std::vector<int>{507});
  EXPECT_EQ(ChkRecs()[0].shell[0], shell);
  EXPECT_EQ(ChkRecs()[0].shell[1], shell);
  EXPECT_EQ(ChkRecs()[0].face[0], 1);
  EXPECT_EQ(ChkRecs()[0].face[1], 0);
}

TEST_F(FatalChk, ALoopOfOnePreEdgeBetweenTwoVerticesIsReportedAndPasses) {
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face =
      b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), MakeLabel(1, 1, 0), box, &surf);
  const int va = b.Vertex({0, 0, 0}), vb = b.Vertex({1, 0, 0});
  int dir = 0;
  const int edge = b.Edge(va, vb, &dir);
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {shell, face};
  lp.box[0] = 0;
  lp.box[1] = 1;
  lp.box[2] = 0;
  lp.box[3] = 0;
  const int loop = Append<JsLoop>(t->tbl_loop, 4, &lp);
  Face(shell, face)->lp_indx = loop;
  JsPreEdge pe{};
  JkTopTabObjInit(5, 3, &pe);
  pe.interval[0] = 0.0;
  pe.interval[1] = 1.0;
  pe.uvcv = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine2({0, 0}, {1, 0}), 1);
  pe.edg_indx = edge;
  pe.loop_index = loop;
  pe.next = 0;
  pe.edge_dir = 1;
  pe.loop_dir = 1;
  const int p = Append<JsPreEdge>(Loop(loop)->list_uvcv, 5, &pe);
  AppendRef(Edge(edge)->list_img, {loop, p});
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  EXPECT_EQ(Check(0), 0);
  EXPECT_EQ(Codes(0, 1), std::vector<int>{704});
  EXPECT_EQ(ChkRecs()[0].edg[0], edge);
  EXPECT_EQ(ChkRecs()[0].loop[0], loop);
  EXPECT_EQ(ChkRecs()[0].pedg[0], p);
}

// ---- report mode ---------------------------------------------------------------

TEST_F(FatalChk, ReportModeLogsEachFaultOnceAndNeverStops) {
  MakeCube(t.get());
  Vertex(1)->mod = 7;
  Edge(4)->sorted = 9;
  const int before = JkErrTestCount();
  EXPECT_EQ(JkTopTabFatalErrChk(t.get(), 0, 1, 1), 0);
  std::vector<std::string> texts;
  for (int i = before; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    ASSERT_EQ(JkErrTestEntry(i, &e), 0);
    texts.push_back(e.text);
    EXPECT_EQ(e.level, 1);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"V[1]->mod is invalid", "E[4]->sorted is invalid",
                                             "toptbl->list_idxs is empty"}));
  EXPECT_EQ(Vertex(1)->mod, 7);
}

TEST_F(FatalChk, ReportModeLeavesOutTheCurveAndSurfaceSteps) {
  MakeCube(t.get());
  // A curve whose knots lie too close for use: the curve step stops on it.
  JsNurbCurv* crv = At<JsLocGeomDat>(t->list_geom, Edge(0)->geom_idx)->geom_ent.crv;
  const double ins[2] = {0.5, 1};
  ASSERT_EQ(JkNrbModGeom(crv, 1, ins), 0);
  crv->kv.knots[2] = 5e-11;
  ASSERT_EQ(JkCrvValid(crv), 0);
  EXPECT_EQ(JkTopTabFatalErrChk(t.get(), 0, 1, 1), 0);
  EXPECT_EQ(Check(0), 1);
}

TEST_F(FatalChk, ReportModePassesOverBadCrossReferences) {
  MakeCube(t.get());
  // Vertex 0 lists an edge that does not end at it.
  int far = -1;
  for (int e = 0; e < JkTtCount(t->tbl_edge) && far < 0; ++e) {
    if (Edge(e)->vertices[0] != 0 && Edge(e)->vertices[1] != 0) far = e;
  }
  AppendInt(Vertex(0)->edges, far);
  const int before = JkErrTestCount();
  EXPECT_EQ(JkTopTabFatalErrChk(t.get(), 0, 1, 1), 0);
  EXPECT_EQ(JkErrTestCount(), before + 1);  // only the empty index list
  EXPECT_EQ(Check(0), 1);                   // left over with heal 0
  EXPECT_EQ(Check(1), 0);                   // released from the vertex
  EXPECT_EQ(Vertex(0)->edges->count, 3);
}

// ---- the curve repair ------------------------------------------------------------

// A curve whose knots are closer than its knot test accepts is scaled by 100;
// the intervals on it are scaled too, an end within 1e-9 of the domain's end
// landing exactly on 100 times it.
TEST_F(FatalChk, ACurveWithTooCloseKnotsIsScaledByAHundred) {
  MakeCube(t.get());
  JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, Edge(0)->geom_idx);
  JsNurbCurv* crv = g->geom_ent.crv;
  const double ins[2] = {0.5, 1};
  ASSERT_EQ(JkNrbModGeom(crv, 1, ins), 0);
  crv->kv.knots[2] = 5e-11;
  Edge(0)->interval[0] = 0.25;
  Edge(0)->interval[1] = 1.0 - 5e-10;
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Check(1), 0);
  g = At<JsLocGeomDat>(t->list_geom, Edge(0)->geom_idx);
  EXPECT_EQ(JkCrvValid(g->geom_ent.crv), 1);
  EXPECT_DOUBLE_EQ(g->geom_ent.crv->kv.knots[0], 0.0);
  EXPECT_DOUBLE_EQ(g->geom_ent.crv->kv.knots[g->geom_ent.crv->kv.nknots - 1], 100.0);
  EXPECT_EQ(g->mod, JK_TT_MODIFIED);
  EXPECT_DOUBLE_EQ(Edge(0)->interval[0], 25.0);
  EXPECT_EQ(Edge(0)->interval[1], 100.0);
  EXPECT_EQ(Edge(0)->mod, JK_TT_MODIFIED);
}

// ---- the traps -------------------------------------------------------------------

TEST_F(FatalChk, AVertexNamingAnEdgeOutsideTheListStopsEvenWhenHealing) {
  MakeCube(t.get());
  AppendInt(Vertex(0)->edges, 99);
  EXPECT_EQ(Check(1), 1);
  EXPECT_EQ(Count(Codes(1, 1), 201), 1);
}

TEST_F(FatalChk, BelowVersion2000TheLastShapeIsTheFirstShape) {
  MakeCube(t.get());
  const Cube second = MakeCube(t.get());
  {
    FtrVersion v(1999);
    EXPECT_EQ(Codes(1, 1), std::vector<int>{});
    EXPECT_EQ(JkTtCount(t->tbl_shape), 2);
  }
  EXPECT_EQ(Codes(0, 1), std::vector<int>{409});
  EXPECT_EQ(ChkRecs()[0].shape[0], second.shape);
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, second.shape)->mod, JK_TT_DELETED);
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) EXPECT_EQ(Vertex(v)->shape_indx, 0);
  EXPECT_EQ(Check(0), 0);
}

TEST_F(FatalChk, ANegativeLevelChecksEveryEdgeButOnlyModifiedOthers) {
  MakeCube(t.get());
  Edge(1)->sorted = 3;
  int32_t e = -1;
  JkListGet(Vertex(2)->edges, 0, &e);
  AppendInt(Vertex(2)->edges, e);
  EXPECT_EQ(Codes(0, 0), std::vector<int>{});
  EXPECT_EQ(Codes(0, -1), std::vector<int>{229});
  EXPECT_EQ(Codes(0, 1), (std::vector<int>{109, 229}));
  Vertex(2)->mod = JK_TT_MODIFIED;
  EXPECT_EQ(Codes(0, 0), std::vector<int>{109});
}

// ---- further rules of the steps -----------------------------------------------------

TEST_F(FatalChk, AnEdgeOfUnknownTypeBecomesStandardByTheSeamTest) {
  MakeCube(t.get());
  Edge(3)->type = JK_EDG_UNKNOWN;
  EXPECT_EQ(Codes(0, 1), std::vector<int>{226});
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Edge(3)->type, JK_EDG_STD);
}

TEST_F(FatalChk, AVertexWhoseOnlyEdgeIsDeletedLosesItAndGoes) {
  const Cube c = MakeCube(t.get());
  JsEdge dead{};
  JkTopTabObjInit(6, JK_TT_DELETED, &dead);
  const int e = Append<JsEdge>(t->tbl_edge, 6, &dead);
  Edge(e)->mod = JK_TT_DELETED;
  JsVertex v{};
  JkTopTabObjInit(7, JK_TT_ADDED, &v);
  v.shape_indx = c.shape;
  const int vi = Append<JsVertex>(t->tbl_vrtx, 7, &v);
  AppendInt(Vertex(vi)->edges, e);
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Codes(0, 1), std::vector<int>{108});
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Vertex(vi)->mod, JK_TT_DELETED);
}

TEST_F(FatalChk, EdgeDirectionZeroIsAWarningAndFiveAFault) {
  const Cube c = MakeCube(t.get());
  const int dir = PEdge(c.loop[kBack], 2)->edge_dir;
  PEdge(c.loop[kBack], 2)->edge_dir = 0;
  EXPECT_EQ(Check(0), 0);
  Codes(0, 1);
  ASSERT_EQ(ChkRecs().size(), 2u);
  EXPECT_EQ(ChkRecs()[0].errnum, 716);
  EXPECT_EQ(ChkRecs()[0].type, 1);
  PEdge(c.loop[kBack], 2)->edge_dir = 5;
  EXPECT_EQ(Check(0), 1);
  // Healing works the direction out from the geometry again.
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(PEdge(c.loop[kBack], 2)->edge_dir, dir);
  EXPECT_EQ(PEdge(c.loop[kBack], 2)->mod, JK_TT_MODIFIED);
}

TEST_F(FatalChk, PreEdgesInTwoSeparateCyclesAreNotOneLoop) {
  const Cube c = MakeCube(t.get());
  // 0 -> 1 -> 0 and 2 -> 3 -> 2.
  PEdge(c.loop[kTop], 1)->next = 0;
  PEdge(c.loop[kTop], 3)->next = 2;
  const std::vector<int> codes = Codes(1, 1);
  EXPECT_EQ(Count(codes, 708), 1);
  EXPECT_EQ(Check(1), 1);
}

// ---- record fields the steps repair -------------------------------------------------

struct FieldCase {
  const char* name;
  int code;
  void (*spoil)(FatalChk*, const Cube&);
  bool (*repaired)(FatalChk*, const Cube&);
};

TEST_F(FatalChk, EachHealableFieldIsReportedAndRepaired) {
  const FieldCase cases[] = {
      {"solid_side", 613, [](FatalChk* x, const Cube& c) { x->Face(c.shell, c.face[kTop])->solid_side = 4; },
       [](FatalChk* x, const Cube& c) { return x->Face(c.shell, c.face[kTop])->solid_side == 1; }},
      {"shell_indx", 605, [](FatalChk* x, const Cube& c) { x->Face(c.shell, c.face[kTop])->shell_indx = 9; },
       [](FatalChk* x, const Cube& c) { return x->Face(c.shell, c.face[kTop])->shell_indx == c.shell; }},
      {"comp_indx_in", 616, [](FatalChk* x, const Cube& c) { x->Face(c.shell, c.face[kTop])->comp_indx_in = 2; },
       [](FatalChk* x, const Cube& c) { return x->Face(c.shell, c.face[kTop])->comp_indx_in == -1; }},
      {"comp_indx_out", 617, [](FatalChk* x, const Cube& c) { x->Face(c.shell, c.face[kTop])->comp_indx_out = 2; },
       [](FatalChk* x, const Cube& c) { return x->Face(c.shell, c.face[kTop])->comp_indx_out == -1; }},
      {"face mod", 607, [](FatalChk* x, const Cube& c) { x->Face(c.shell, c.face[kTop])->mod = 6; },
       [](FatalChk* x, const Cube& c) { return x->Face(c.shell, c.face[kTop])->mod == JK_TT_MODIFIED; }},
      {"face db_idx", 608, [](FatalChk* x, const Cube& c) { x->Face(c.shell, c.face[kTop])->db_idx = 4; },
       [](FatalChk* x, const Cube& c) { return x->Face(c.shell, c.face[kTop])->db_idx == -1; }},
      {"comp_out", 519, [](FatalChk* x, const Cube& c) { x->Shell(c.shell)->comp_out = 0; },
       [](FatalChk* x, const Cube& c) { return x->Shell(c.shell)->comp_out == -1; }},
      {"is_blanked", 521, [](FatalChk* x, const Cube& c) { x->Shell(c.shell)->is_blanked = 3; },
       [](FatalChk* x, const Cube& c) { return x->Shell(c.shell)->is_blanked == 0; }},
      {"at_custom", 522, [](FatalChk* x, const Cube& c) { x->Shell(c.shell)->at_custom = 4; },
       [](FatalChk* x, const Cube& c) { return x->Shell(c.shell)->at_custom == 0; }},
      {"open_flag", 524, [](FatalChk* x, const Cube& c) { x->Shell(c.shell)->open_flag = 5; },
       [](FatalChk* x, const Cube& c) { return x->Shell(c.shell)->open_flag == 0; }},
      {"shl_nxt", 518, [](FatalChk* x, const Cube& c) { x->Shell(c.shell)->shl_nxt = 7; },
       [](FatalChk* x, const Cube& c) { return x->Shell(c.shell)->shl_nxt == -1; }},
      {"shl_in", 517, [](FatalChk* x, const Cube& c) { x->Shell(c.shell)->shl_in = 7; },
       [](FatalChk* x, const Cube& c) { return x->Shell(c.shell)->shl_in == -1; }},
      {"lp_in", 327, [](FatalChk* x, const Cube& c) { x->Loop(c.loop[kLeft])->lp_in = 40; },
       [](FatalChk* x, const Cube& c) { return x->Loop(c.loop[kLeft])->lp_in == -1; }},
      {"loop mod", 323, [](FatalChk* x, const Cube& c) { x->Loop(c.loop[kLeft])->mod = -3; },
       [](FatalChk* x, const Cube& c) { return x->Loop(c.loop[kLeft])->mod == JK_TT_MODIFIED; }},
      {"edge cont", 227, [](FatalChk* x, const Cube&) { x->Edge(7)->cont = 4; },
       [](FatalChk* x, const Cube&) { return x->Edge(7)->cont == -1; }},
      {"edge exact", 228, [](FatalChk* x, const Cube&) { x->Edge(7)->exact = -5; },
       [](FatalChk* x, const Cube&) { return x->Edge(7)->exact == -1; }},
      {"pre-edge mod", 713, [](FatalChk* x, const Cube& c) { x->PEdge(c.loop[kRight], 0)->mod = 8; },
       [](FatalChk* x, const Cube& c) { return x->PEdge(c.loop[kRight], 0)->mod == JK_TT_MODIFIED; }},
      {"loop box", 325, [](FatalChk* x, const Cube& c) { x->Loop(c.loop[kLeft])->box[0] = 2.0; },
       [](FatalChk* x, const Cube& c) {
         const double* b = x->Loop(c.loop[kLeft])->box;
         return b[0] == 0.0 && b[1] == 1.0 && b[2] == 0.0 && b[3] == 1.0;
       }},
      {"face box", 611, [](FatalChk* x, const Cube& c) { x->Face(c.shell, c.face[kTop])->box[0] = 5.0; },
       [](FatalChk* x, const Cube& c) {
         const double* b = x->Face(c.shell, c.face[kTop])->box;
         return b[0] == 0.0 && b[1] == 1.0 && b[2] == 0.0 && b[3] == 1.0 && b[4] == 1.0 && b[5] == 1.0;
       }},
      {"shell box", 523, [](FatalChk* x, const Cube& c) { x->Shell(c.shell)->box[2] = 5.0; },
       [](FatalChk* x, const Cube& c) {
         const double* b = x->Shell(c.shell)->box;
         return b[0] == 0.0 && b[1] == 1.0 && b[2] == 0.0 && b[3] == 1.0 && b[4] == 0.0 && b[5] == 1.0;
       }},
      {"loop_dir", 717, [](FatalChk* x, const Cube& c) { x->PEdge(c.loop[kFront], 3)->loop_dir = 7; },
       [](FatalChk* x, const Cube& c) { return x->PEdge(c.loop[kFront], 3)->loop_dir == 1; }},
      {"shape db_idx", 406, [](FatalChk* x, const Cube& c) { At<JsShape>(x->t->tbl_shape, c.shape)->db_idx = 3; },
       [](FatalChk* x, const Cube& c) { return At<JsShape>(x->t->tbl_shape, c.shape)->db_idx == -1; }},
  };
  for (const FieldCase& k : cases) {
    SCOPED_TRACE(k.name);
    JkTopTabDel(t.get());
    const Cube c = MakeCube(t.get());
    k.spoil(this, c);
    EXPECT_EQ(Check(0), 1);
    ChkRecs().clear();
    JgChkErrCb = ChkRecord;
    JkTopTabFatalErrChk(t.get(), 0, 1, 0);  // a link left bad may stop a later step
    JgChkErrCb = nullptr;
    ASSERT_FALSE(ChkRecs().empty());
    EXPECT_EQ(ChkRecs()[0].errnum, k.code);
    EXPECT_EQ(Check(1), 0);
    EXPECT_TRUE(k.repaired(this, c));
    EXPECT_EQ(Check(0), 0);
  }
}

TEST_F(FatalChk, ALoopItsFaceDoesNotHoldMovesToTheFaceThatDoes) {
  const Cube c = MakeCube(t.get());
  Loop(c.loop[kTop])->face_indx = {c.shell, c.face[kBottom]};
  // The neighbours of the top face now lead to the bottom face instead.
  EXPECT_EQ(Codes(0, 1), (std::vector<int>{312, 507}));
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Loop(c.loop[kTop])->face_indx, (JsXRef2{c.shell, c.face[kTop]}));
  EXPECT_EQ(Loop(c.loop[kTop])->mod, JK_TT_MODIFIED);
}

TEST_F(FatalChk, AMovedLoopIsMendedWholeInOneHealingRun) {
  // The hole's face reference and its database index are both wrong: the
  // run that gives the loop back to its face also clears the index, so a
  // second run finds nothing to mend.
  const HoledFace h = MakeHoledFace(t.get());
  Loop(h.hole)->face_indx = {h.shell, -65};
  Loop(h.hole)->db_idx = 0;
  EXPECT_EQ(Codes(1, 1), (std::vector<int>{305, 324}));
  EXPECT_EQ(Loop(h.hole)->face_indx, (JsXRef2{h.shell, h.face}));
  EXPECT_EQ(Loop(h.hole)->db_idx, -1);
  EXPECT_EQ(Codes(1, 1), std::vector<int>{});
}

// A degenerate edge with two vertices breaks the cross references first:
// the healed check gives it its standard type back.
TEST_F(FatalChk, ADegenerateFlagOnAnEdgeWithTwoVerticesIsTakenOff) {
  MakeCube(t.get());
  Edge(7)->type = JK_EDG_DEGEN;
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Codes(1, 1), std::vector<int>{218});
  EXPECT_EQ(Edge(7)->type, JK_EDG_STD);
  EXPECT_EQ(Check(0), 0);
}

TEST_F(FatalChk, AnEmptyLoopOutsideItsFacesTreeIsDeletedAlone) {
  const Cube c = MakeCube(t.get());
  int loose = -1;
  ASSERT_EQ(JkLoopMk(t.get(), &loose), 0);
  JsPreEdge pe{};
  JkTopTabObjInit(5, JK_TT_ADDED, &pe);
  pe.mod = JK_TT_DELETED;
  Append<JsPreEdge>(Loop(loose)->list_uvcv, 5, &pe);
  Loop(loose)->face_indx = {c.shell, c.face[kTop]};
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Loop(loose)->mod, JK_TT_DELETED);
  EXPECT_EQ(Face(c.shell, c.face[kTop])->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Loop(c.loop[kTop])->mod, JK_TT_UN_MODIFIED);
}

TEST_F(FatalChk, AShellWithoutLiveFacesIsDeletedAndAVoidShapeWithIt) {
  const Cube c = MakeCube(t.get());
  int extra = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &extra), 0);
  int shell = -1;
  ASSERT_EQ(JkShlMk(t.get(), JK_TT_ADDED, 1, extra, &shell), 0);
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Shell(shell)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, extra)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, c.shape)->mod, JK_TT_UN_MODIFIED);
}

// A check that does not heal changes nothing, not even when the table has no
// live shape left for its vertices.
TEST_F(FatalChk, WithoutHealingNoShapeIsMadeForTheVertices) {
  const Cube c = MakeCube(t.get());
  At<JsShape>(t->tbl_shape, c.shape)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkTopTabFatalErrChk(t.get(), 0, 1, 1), 0);
  EXPECT_EQ(JkTtCount(t->tbl_shape), 1);
  const std::vector<int> codes = Codes(0, 1);
  EXPECT_EQ(Count(codes, 112), 8);
  EXPECT_EQ(JkTtCount(t->tbl_shape), 1);
  // Healing gives the vertices the shape it makes, and the shell to it.
  EXPECT_EQ(Check(1), 0);
  ASSERT_EQ(JkTtCount(t->tbl_shape), 2);
  EXPECT_EQ(Vertex(0)->shape_indx, 1);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, 1)->shl_indx, c.shell);
}

}  // namespace

namespace {

// A pre-edge whose direction the pre-edge step cannot tell, because what it
// is told from (its loop's face, the shape's shells) is mended only by a
// later step, has the direction worked out in the same heal: a second heal
// then changes nothing. The damage is a fuzzer's finding on a cube.
TEST_F(FatalChk, ADirectionHeldUpByALaterMendIsWorkedOutInTheSameHeal) {
  const Cube cube = MakeCube(t.get());
  const int l = 2;
  const int dir = PEdge(l, 2)->edge_dir;
  PEdge(l, 2)->loop_index = 21;
  PEdge(l, 0)->loop_index = -24;
  PEdge(l, 2)->edge_dir = 0;
  Loop(l)->face_indx.b = -41;
  At<JsShape>(t->tbl_shape, cube.shape)->shl_indx = -1;
  ASSERT_EQ(Check(1), 0);
  EXPECT_EQ(PEdge(l, 2)->edge_dir, dir);
  const std::string healed = TableImage(t.get());
  ASSERT_EQ(Check(1), 0);
  EXPECT_EQ(TableImage(t.get()), healed);
}

// A vertex edge list the steps after the reference check make wrong again
// (an edge's start vertex damaged, an edge written into two vertices'
// lists) is mended in the same heal: a second heal changes nothing. The
// damage is a fuzzer's finding on the holed sheet face.
TEST_F(FatalChk, AVertexListALaterStepUnsettlesIsMendedInTheSameHeal) {
  MakeHoledFace(t.get());
  Edge(4)->vertices[0] = 3;
  for (int v : {2, 3}) {
    ASSERT_EQ(JkTtCount(Vertex(v)->edges), 2);
    *At<int32_t>(Vertex(v)->edges, 1) = 7;
  }
  *At<int32_t>(Vertex(3)->edges, 0) = 7;
  ASSERT_EQ(Check(1), 0);
  const std::string healed = TableImage(t.get());
  ASSERT_EQ(Check(1), 0);
  EXPECT_EQ(TableImage(t.get()), healed);
}

// Damage whose mends settle only over two passes (a hole's loop cut from its
// face, the outer loop holding itself, vertex lists pointing at one edge) is
// healed to the end in one heal: a second heal changes nothing. The damage is
// a fuzzer's finding on the holed sheet face.
TEST_F(FatalChk, MendsThatUnsettleEachOtherAreHealedToTheEndInOneHeal) {
  MakeHoledFace(t.get());
  Loop(1)->face_indx.b = -60;
  Loop(0)->lp_in = 0;
  for (int v : {3, 2}) {
    ASSERT_EQ(JkTtCount(Vertex(v)->edges), 2);
    *At<int32_t>(Vertex(v)->edges, 1) = 7;
  }
  *At<int32_t>(Vertex(3)->edges, 0) = 7;
  Loop(1)->db_idx = -1;
  ASSERT_EQ(Check(1), 0);
  const std::string healed = TableImage(t.get());
  ASSERT_EQ(Check(1), 0);
  EXPECT_EQ(TableImage(t.get()), healed);
}

}  // namespace
