// The vertex and edge steps of the table check: what each finds on a sound
// cube and on cubes, cylinders and faces spoiled one way at a time, with the
// record's slots, and the faces of a vertex holding too many of its edges.
#include <gtest/gtest.h>

#include <climits>

#include <vector>

#include "ChkCollect.h"
#include "TtBuild.h"
#include "TtShapes.h"
#include "geom/GeomKnots.h"
#include "geom/GeomTol.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"
#include "table/check/PuTolSet.h"
#include "ttcheck/TtChkVtxEdg.h"

using namespace tttest;

namespace {

std::vector<PuErrRec>& gRecs = ChkRecs();

// For one scope, a list of the table replaced by a list of one int (records
// of another size).
struct WrongSizeList {
  JsListObj** slot;
  JsListObj* kept;
  JsListObj* wrong = nullptr;
  explicit WrongSizeList(JsListObj** s) : slot(s), kept(*s) {
    EXPECT_EQ(JkListMk(2, 4, 4, 4, 0, &wrong), 0);
    const int zero = 0;
    EXPECT_EQ(JkListSet(wrong, 0, &zero), 0);
    *slot = wrong;
  }
  ~WrongSizeList() {
    *slot = kept;
    JkListDel(&wrong);
  }
};

class VtxEdgChk : public ChkTableTest {
 protected:
  // The records that name the edge.
  std::vector<PuErrRec> OfEdge(int edge) const {
    std::vector<PuErrRec> out;
    for (const PuErrRec& r : gRecs)
      if (r.edg[0] == edge) out.push_back(r);
    return out;
  }
  std::vector<int> CodesOf(int edge) const {
    std::vector<int> out;
    for (const PuErrRec& r : OfEdge(edge)) out.push_back(r.errnum);
    return out;
  }
  JsEdge* Edge(int e) { return At<JsEdge>(t->tbl_edge, e); }
  JsPreEdge* PEdge(int loop, int pe) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, pe); }
  JsNurbCurv* EdgeCurve(int e) {
    return static_cast<JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, Edge(e)->geom_idx)->geom_ent.blk);
  }
  // The edge's curve with its degree raised by the amount.
  JsNurbCurv* RaisedCurve(int e, double by) {
    JsNurbCurv* crv = EdgeCurve(e);
    const double raise[1] = {by};
    EXPECT_EQ(JkNrbModGeom(crv, 2, raise), 0);
    return crv;
  }
  // The edge of the pre-edge at that position of the loop.
  int EdgeOf(int loop, int pe) { return PEdge(loop, pe)->edg_indx; }
  // One face of an open shell on the plane z = 0 over [-1, 3]^2 with one
  // loop through the parameter points; every record UN_MODIFIED. Returns
  // the loop.
  int SheetLoop(const JsPoint2* uv, int n) {
    Builder b(t.get());
    const double box[6] = {0, 2, 0, 2, 0, 0};
    const int shell = b.Shell(1, box);
    int surf = -1;
    const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 3), nullptr, box, &surf);
    const int loop = b.Loop(shell, face, uv, n);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    return loop;
  }
  // The vertex at (x, y, 0), -1 when there is none.
  int VertexAt(double x, double y) {
    for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) {
      const JsPoint p = At<JsVertex>(t->tbl_vrtx, v)->pnt;
      if (p.x == x && p.y == y && p.z == 0.0) return v;
    }
    return -1;
  }
};

TEST_F(VtxEdgChk, ASoundCubeGivesNoRecord) {
  MakeCube(t.get());
  EXPECT_EQ(JkTopTabChkVtxs(t.get()), 0);
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  EXPECT_EQ(Codes(), std::vector<int>{});
}

TEST_F(VtxEdgChk, ATableWithoutVerticesOrEdgesIsNotChecked) {
  EXPECT_EQ(JkTopTabChkVtxs(t.get()), 0);
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  EXPECT_EQ(JkTopTabChkVtxs(nullptr), 0);
  EXPECT_EQ(JkTopTabChkEdgs(nullptr), 0);
  EXPECT_TRUE(gRecs.empty());
}

TEST_F(VtxEdgChk, LeftOverDataAndStoredGapsAreWarnings) {
  struct Case {
    const char* what;
    void (*spoil)(JsApplTopTable*);
    int code;
    int vtx, edg;
    double stored;  // the stale value in the record's second distance
  };
  const Case cases[] = {
      {"vertex app data", [](JsApplTopTable* tt) { At<JsVertex>(tt->tbl_vrtx, 2)->app.kind = 1; }, 104, 2, 0, 0.0},
      {"edge app data", [](JsApplTopTable* tt) { At<JsEdge>(tt->tbl_edge, 3)->app.kind = 1; }, 204, 0, 3, 0.0},
      {"vertex gap", [](JsApplTopTable* tt) { At<JsVertex>(tt->tbl_vrtx, 1)->tol = 0.5; }, 113, 1, 0, 0.5},
      {"edge gap", [](JsApplTopTable* tt) { At<JsEdge>(tt->tbl_edge, 4)->tol = 0.5; }, 217, 0, 4, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JkTopTabDel(t.get());
    MakeCube(t.get());
    c.spoil(t.get());
    gRecs.clear();
    EXPECT_EQ(JkTopTabChkVtxs(t.get()), 0);
    EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
    ASSERT_EQ(Codes(), std::vector<int>{c.code});
    const PuErrRec& r = gRecs[0];
    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(r.toptbl, t.get());
    EXPECT_EQ(r.vtx[0], c.vtx);
    EXPECT_EQ(r.edg[0], c.edg);
    if (c.code == 113 || c.code == 217) {
      EXPECT_NEAR(r.dval[0], 0.0, 1e-9);  // the gap measured now
      EXPECT_EQ(r.dval[1], c.stored);
    }
  }
}

TEST_F(VtxEdgChk, AStoredGapNeverComputedIsNotCompared) {
  MakeCube(t.get());
  At<JsVertex>(t->tbl_vrtx, 1)->tol = -1.0;
  At<JsEdge>(t->tbl_edge, 4)->tol = -1.0;
  EXPECT_EQ(JkTopTabChkVtxs(t.get()), 0);
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  EXPECT_TRUE(gRecs.empty());
  // Nothing was cached by the check.
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, 1)->tol, -1.0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, 4)->tol, -1.0);
}

TEST_F(VtxEdgChk, AnEdgeCurveThatCannotBeCopiedEndsTheVertexCheck) {
  Cube c = MakeCube(t.get());
  // Edge 0's curve slot holds a surface; edge 0 meets vertices 0 and 1.
  Edge(0)->geom_idx = c.surf[kTop];
  const int last = JkTtCount(t->tbl_vrtx) - 1;
  At<JsVertex>(t->tbl_vrtx, last)->app.kind = 1;  // never reached
  EXPECT_EQ(JkTopTabChkVtxs(t.get()), 0);
  ASSERT_EQ(Codes(), std::vector<int>{206});
  EXPECT_EQ(gRecs[0].type, 2);
  EXPECT_EQ(gRecs[0].edg[0], 0);
}

TEST_F(VtxEdgChk, AFlippedFaceGivesTheOrientationErrorAtEachOfItsEdges) {
  Cube c = MakeCube(t.get());
  At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[kTop])->face_dir = -1;
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  ASSERT_EQ(Codes(), (std::vector<int>{210, 210, 210, 210}));
  for (int k = 0; k < 4; ++k) {
    const PuErrRec& r = gRecs[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.edg[0], EdgeOf(c.loop[kTop], k));
    EXPECT_EQ(r.ival[2], 1);
    // The top face made the edge, so it is the first side: its point and
    // normal come second, the normal turned over with the face.
    EXPECT_EQ(r.face[0], c.face[kTop]);
    EXPECT_NE(r.face[1], c.face[kTop]);
    EXPECT_NEAR(r.dval[8], 1.0, 1e-12);
    EXPECT_NEAR(r.dval[9], 0.0, 1e-12);
    EXPECT_NEAR(r.dval[10], 0.0, 1e-12);
    EXPECT_NEAR(r.dval[11], -1.0, 1e-12);
    // Both sides report the edge's middle point.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.dval[i], r.dval[6 + i], 1e-12);
  }
}

TEST_F(VtxEdgChk, ALoopDirectionOtherThanOneOrMinusOneMakesTheFacesDisagree) {
  // Damaged loop directions, the most negative among them: the two faces of
  // the pre-edge's edge disagree, and the product of the signs is never
  // formed from the raw values.
  for (int dir : {0, 2, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(dir);
    Table tab;
    Cube c = MakeCube(tab.get());
    At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, c.loop[kTop])->list_uvcv, 0)->loop_dir = dir;
    gRecs.clear();
    EXPECT_EQ(JkTopTabChkEdgs(tab.get()), 0);
    EXPECT_EQ(Codes(), (std::vector<int>{210}));
  }
}

TEST_F(VtxEdgChk, AWrongEdgeDirGivesTheEdgeDirAndTheOrientationErrors) {
  Cube c = MakeCube(t.get());
  const int edge = EdgeOf(c.loop[kTop], 0);
  PEdge(c.loop[kTop], 0)->edge_dir *= -1;
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  ASSERT_EQ(Codes(), (std::vector<int>{210, 703}));
  EXPECT_EQ(gRecs[0].edg[0], edge);
  // Reported although the faces agree: the top side's normal points out.
  EXPECT_EQ(gRecs[0].ival[2], 1);
  EXPECT_NEAR(gRecs[0].dval[11], 1.0, 1e-12);
  const PuErrRec& r = gRecs[1];
  EXPECT_EQ(r.type, 2);
  EXPECT_EQ(r.edg[0], edge);
  EXPECT_EQ(r.loop[0], c.loop[kTop]);
  EXPECT_EQ(r.pedg[0], 0);
}

TEST_F(VtxEdgChk, AnEdgeUsedTwiceInOneLoopIsASeamUnlessItIsASpur) {
  Cylinder cyl = MakeCylinder(t.get(), 1.0, 2.0, true);
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  EXPECT_TRUE(OfEdge(cyl.seam).empty());  // a marked seam that is one
  gRecs.clear();
  Edge(cyl.seam)->type = JK_EDG_STD;
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  const std::vector<PuErrRec> recs = OfEdge(cyl.seam);
  ASSERT_EQ(recs.size(), 1u);  // no 210 and no 703 after it
  EXPECT_EQ(recs[0].errnum, 215);
  EXPECT_EQ(recs[0].type, 1);
  EXPECT_EQ(recs[0].loop[0], cyl.sideLoop);
  EXPECT_EQ(recs[0].pedg[0], 1);
  EXPECT_EQ(recs[0].loop[1], cyl.sideLoop);
  EXPECT_EQ(recs[0].pedg[1], 3);
}

TEST_F(VtxEdgChk, ASpurInOneLoopIsNoSeam) {
  // A square with a slit from the middle of its top side down to its centre:
  // the slit's edge is used twice by the one loop, there and back.
  const JsPoint2 uv[6] = {{0, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0.5, 0.5}, {0.5, 1}};
  const int loop = SheetLoop(uv, 6);
  const int slit = EdgeOf(loop, 3);
  ASSERT_EQ(EdgeOf(loop, 4), slit);
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  // Nor is the pair's data used further: no orientation or edge_dir record.
  EXPECT_TRUE(OfEdge(slit).empty());
}

TEST_F(VtxEdgChk, AnEdgeWithoutACurveIsMeasuredByItsPreEdges) {
  const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const int loop = SheetLoop(sq, 4);
  const int edge = EdgeOf(loop, 0);
  Edge(edge)->geom_idx = -1;
  // The pre-edge's end lies 1e-3 above its vertex (1, 0, 0).
  JsNurbCurv* uv = static_cast<JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, PEdge(loop, 0)->uvcv)->geom_ent.blk);
  uv->cps[(uv->ncp - 1) * uv->stride + 1] += 1e-3;
  const int v = Edge(edge)->vertices[1];
  EXPECT_EQ(JkTopTabChkVtxs(t.get()), 0);
  ASSERT_EQ(Codes(), std::vector<int>{111});
  const PuErrRec& r = gRecs[0];
  EXPECT_EQ(r.type, 1);
  EXPECT_EQ(r.vtx[0], v);
  EXPECT_EQ(r.loop[0], loop);
  EXPECT_EQ(r.pedg[0], 0);
  EXPECT_NEAR(r.dval[0], 1e-3, 1e-12);
  EXPECT_EQ(r.dval[1], TolPointBasic());  // an edge without curve has no measured gap
}

TEST_F(VtxEdgChk, ADegenerateEdgeHasOnlyItsControlPointsChecked) {
  struct Case {
    bool collapse;
    std::vector<int> codes;
  };
  for (const Case& c : {Case{false, {218}}, Case{true, {}}}) {
    SCOPED_TRACE(c.collapse);
    JkTopTabDel(t.get());
    Cube cube = MakeCube(t.get());
    const int edge = EdgeOf(cube.loop[kTop], 0);
    Edge(edge)->type = JK_EDG_DEGEN;
    PEdge(cube.loop[kTop], 0)->edge_dir *= -1;  // not looked at
    JsNurbCurv* crv = EdgeCurve(edge);
    crv->kv.closed = 1;  // nor is the validity
    if (c.collapse) {
      for (int k = 0; k < 3; ++k) crv->cps[crv->stride + k] = crv->cps[k];
    }
    PuTolSet(-1.0, 10.0, -1, -1.0);  // longer than the edge: no length test either
    gRecs.clear();
    EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
    EXPECT_EQ(CodesOf(edge), c.codes);
    PuErrInit();
  }
}

TEST_F(VtxEdgChk, AShortEdgeIsNotAlsoReportedForItsClosedFlag) {
  struct Case {
    double minLen;
    std::vector<int> codes;
  };
  for (const Case& c : {Case{10.0, {209}}, Case{0.0, {16}}}) {
    SCOPED_TRACE(c.minLen);
    JkTopTabDel(t.get());
    Cube cube = MakeCube(t.get());
    const int edge = EdgeOf(cube.loop[kTop], 0);
    // A cubic straight curve marked closed, though its ends are 1 apart.
    JsNurbCurv* crv = RaisedCurve(edge, 2.0);
    ASSERT_EQ(crv->ncp, 4);
    crv->kv.closed = 1;
    PuTolSet(-1.0, c.minLen, -1, -1.0);
    gRecs.clear();
    EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
    ASSERT_EQ(CodesOf(edge), c.codes);
    const std::vector<PuErrRec> recs = OfEdge(edge);
    if (c.codes[0] == 209) {
      EXPECT_EQ(recs[0].type, 1);
      EXPECT_NEAR(recs[0].dval[0], 1.0, 1e-12);
      EXPECT_EQ(recs[0].dval[1], 10.0);
    } else {
      EXPECT_EQ(recs[0].type, 1);
      EXPECT_EQ(recs[0].ival[3], JK_TT_EDGE);
      EXPECT_EQ(recs[0].ival[2], 1);  // marked closed though it is not
    }
    PuErrInit();
  }
}

TEST_F(VtxEdgChk, AnEdgeWithoutPreEdgesHasItsCurveCheckedButNotItsGap) {
  MakeCube(t.get());
  JsEdge e{};
  JkTopTabObjInit(6, 3, &e);
  e.geom_idx = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine3({0, 0, 2}, {1, 0, 2}), 1);
  e.interval[0] = 0.0;
  e.interval[1] = 1.0;
  e.tol = 0.5;
  const int edge = Append<JsEdge>(t->tbl_edge, 6, &e);
  PuTolSet(-1.0, 10.0, -1, -1.0);
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  EXPECT_EQ(CodesOf(edge), std::vector<int>{209});
}

TEST_F(VtxEdgChk, AnEdgeMarkedAsASeamThatIsNoneIsAnError) {
  Cube c = MakeCube(t.get());
  const int edge = EdgeOf(c.loop[kTop], 2);
  Edge(edge)->type = JK_EDG_SEAM;
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  ASSERT_EQ(Codes(), std::vector<int>{219});
  EXPECT_EQ(gRecs[0].type, 2);
  EXPECT_EQ(gRecs[0].edg[0], edge);
}

TEST_F(VtxEdgChk, ACurveClaimingToBeStraightThatIsNotGivesANote) {
  Cube cube = MakeCube(t.get());
  const int edge = EdgeOf(cube.loop[kTop], 0);
  JsNurbCurv* crv = RaisedCurve(edge, 1.0);
  ASSERT_EQ(crv->ncp, 3);
  crv->cps[crv->stride + 2] += 0.25;  // the middle control point leaves the line
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  std::vector<PuErrRec> recs;
  for (const PuErrRec& r : OfEdge(edge))
    if (r.errnum == 14) recs.push_back(r);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].type, 4);
  EXPECT_EQ(recs[0].ival[4], JK_TT_EDGE);
  EXPECT_EQ(recs[0].ival[2], 2);  // claimed a line
  EXPECT_EQ(recs[0].ival[3], 3);  // spans a plane
}

TEST_F(VtxEdgChk, AnEdgeListOfAnotherRecordSizeIsFatal) {
  MakeCube(t.get());
  WrongSizeList wrong(&t->tbl_edge);
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 1);
  ASSERT_EQ(Codes(), std::vector<int>{203});
  EXPECT_EQ(gRecs[0].type, 3);
}

TEST_F(VtxEdgChk, AVertexListOfAnotherRecordSizeEndsTheVertexCheckQuietly) {
  MakeCube(t.get());
  At<JsVertex>(t->tbl_vrtx, 0)->app.kind = 1;
  WrongSizeList wrong(&t->tbl_vrtx);
  EXPECT_EQ(JkTopTabChkVtxs(t.get()), 0);
  EXPECT_TRUE(gRecs.empty());
}

TEST_F(VtxEdgChk, DeletedRecordsAreNotChecked) {
  Cube c = MakeCube(t.get());
  At<JsVertex>(t->tbl_vrtx, 0)->app.kind = 1;
  At<JsVertex>(t->tbl_vrtx, 0)->mod = JK_TT_DELETED;
  const int edge = EdgeOf(c.loop[kTop], 0);
  Edge(edge)->app.kind = 1;
  Edge(edge)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkTopTabChkVtxs(t.get()), 0);
  EXPECT_EQ(JkTopTabChkEdgs(t.get()), 0);
  EXPECT_TRUE(gRecs.empty());
}

TEST_F(VtxEdgChk, AVertexWithMoreThanTwoEdgesOnAFaceIsReported) {
  // A loop that passes its vertex c twice: four of c's edges lie on the face.
  const JsPoint2 uv[6] = {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}};
  const int loop = SheetLoop(uv, 6);
  const int corner = VertexAt(0, 0), cross = VertexAt(1, 1);
  ASSERT_GE(corner, 0);
  ASSERT_GE(cross, 0);
  EXPECT_EQ(JkVtxChkFaceEdgs(t.get(), corner), 0);
  EXPECT_TRUE(gRecs.empty());
  EXPECT_EQ(JkVtxChkFaceEdgs(t.get(), cross), 0);
  ASSERT_EQ(Codes(), std::vector<int>{115});
  EXPECT_EQ(gRecs[0].type, 1);
  EXPECT_EQ(gRecs[0].vtx[0], cross);
  EXPECT_EQ(gRecs[0].loop[0], loop);
}

TEST_F(VtxEdgChk, TheCubesVerticesHaveTwoEdgesOnEachFace) {
  MakeCube(t.get());
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) EXPECT_EQ(JkVtxChkFaceEdgs(t.get(), v), 0);
  EXPECT_TRUE(gRecs.empty());
}

}  // namespace
