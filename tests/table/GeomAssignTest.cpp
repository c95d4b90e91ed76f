// Geometry assignment: JkTopTabSetGeom on edges, pre-edges and faces, with
// shared and unshared geometry records.
#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "query/GeomAssign.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

// A cube is built for each test, and the accessors look a record up by its index at every call, so
// a check made after JkTopTabSetGeom reads the table as it then stands, even when a list has grown
// in between.
class GeomAssign : public TableTest {
 protected:
  Cube c;
  void SetUp() override { c = MakeCube(t.get()); }
  JsLocGeomDat* Geom(int i) { return At<JsLocGeomDat>(t->list_geom, i); }
  // Faces are addressed by shell and face index, hence JkFaceGet. EXPECT is used because ASSERT
  // cannot return from a function with a result; a failed lookup is reported and null is returned.
  JsFace* Face(int f) {
    JsFace* fc = nullptr;
    EXPECT_EQ(JkFaceGet(t.get(), c.shell, c.face[f], nullptr, &fc), 0);
    return fc;
  }
  JsLoop* Lp(int f) { return At<JsLoop>(t->tbl_loop, c.loop[f]); }
  // The second argument is a position in the loop's own list, not an edge index; the edge is
  // reached through edg_indx.
  JsPreEdge* Pe(int f, int i) { return At<JsPreEdge>(Lp(f)->list_uvcv, i); }
  JsEdge* Ed(int e) { return At<JsEdge>(t->tbl_edge, e); }
  // The top face on the bottom face's surface record, used twice.
  void ShareBottomSurface() {
    // The use count has to be raised by hand along with the index, since it is what marks the
    // record as shared. The top face's former record stays in list_geom, so the list's length does
    // not change.
    Face(kTop)->surf = c.surf[kBottom];
    Geom(c.surf[kBottom])->cnt = 2;
  }
};

}  // namespace

TEST_F(GeomAssign, ASharedSurfaceIsSplitOffForTheOneFace) {
  ShareBottomSurface();
  const JsNurbSurf* old = static_cast<const JsNurbSurf*>(Geom(c.surf[kBottom])->geom_ent.blk);
  JsNurbSurf* srf = MakePlane({0, 0, 2}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  // Taken before the call, the length is the index that an appended record will get, so the top
  // face must end up on exactly this number.
  const int count = JkTtCount(t->list_geom);
  const JsXRef2 ref{c.shell, c.face[kTop]};
  void* owner = nullptr;
  ASSERT_EQ(JkTopTabSetGeom(t.get(), JK_SETGEOM_FACE, &ref, &owner, srf), 0);
  EXPECT_EQ(owner, At<JsShell>(t->tbl_shell, c.shell));
  // One of the two uses moves to the new record, so the count falls from 2 to 1 while the bottom
  // face keeps its index and its surface block.
  EXPECT_EQ(Geom(c.surf[kBottom])->cnt, 1);
  EXPECT_EQ(Face(kTop)->surf, count);
  EXPECT_EQ(Face(kBottom)->surf, c.surf[kBottom]);
  EXPECT_EQ(Geom(c.surf[kBottom])->geom_ent.blk, old);
  const JsNurbSurf* copy = static_cast<const JsNurbSurf*>(Geom(count)->geom_ent.blk);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, srf);
  EXPECT_EQ(copy->cps[2], 2.0);  // z of the first control point
  EXPECT_EQ(srf->flags, 0);      // the caller's surface still owns its arrays
  EXPECT_EQ(Face(kTop)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Face(kTop)->geom_mod, 1);
  // Losing a sharer is no change to the bottom face, so its mark must stay as it was.
  EXPECT_EQ(Face(kBottom)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, c.shell)->mod, JK_TT_MODIFIED);
  // The table holds a copy here, so the surface with its arrays is still the test's to free.
  JkSrfFree(&srf);
}

TEST_F(GeomAssign, AFailedCopyLeavesTheFaceOnItsSharedRecordWithItsUse) {
  ShareBottomSurface();
  JsNurbSurf* srf = MakePlane({0, 0, 2}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  const JsXRef2 ref{c.shell, c.face[kTop]};
  // Armed only after the plane is built, so that the failure strikes inside the call; it is
  // disarmed again before the checks.
  JkMemTestFailAt(1);
  EXPECT_NE(JkTopTabSetGeom(t.get(), JK_SETGEOM_FACE, &ref, nullptr, srf), 0);
  JkMemTestFailAt(0);
  // Index and count must agree after the failure: a count already lowered to 1 would leave two
  // faces on a record that claims one user.
  EXPECT_EQ(Face(kTop)->surf, c.surf[kBottom]);
  EXPECT_EQ(Geom(c.surf[kBottom])->cnt, 2);
  JkSrfFree(&srf);
}

TEST_F(GeomAssign, AnUnsharedCurveIsReplacedInItsSlot) {
  const int edge = Pe(kBottom, 0)->edg_indx;
  const int slot = Ed(edge)->geom_idx;
  JsNurbCurv* crv = MakeLine3({0, 0, 0}, {0, 1, 0});
  // The range 2 to 5 differs from the unit range, which shows that the edge's interval is read
  // from the new curve.
  ASSERT_EQ(ReparmCurve01(crv, 2.0, 5.0), 0);
  // The address is kept to tell a takeover from a copy: the slot must hold this very array
  // afterwards.
  const double* cps = crv->cps;
  // A fresh cube edge has the tolerance -1.0, so another value is set first to make the reset
  // visible.
  Ed(edge)->tol = 0.5;
  // An edge is found by the second number alone; the first is unused and set to -1.
  const JsXRef2 ref{-1, edge};
  ASSERT_EQ(JkTopTabSetGeom(t.get(), JK_SETGEOM_EDGE, &ref, nullptr, crv), 0);
  EXPECT_EQ(Ed(edge)->geom_idx, slot);
  EXPECT_EQ(Geom(slot)->geom_ent.crv->cps, cps);
  EXPECT_EQ(crv->flags, JK_NRB_BORROWED);
  EXPECT_EQ(Ed(edge)->interval[0], 2.0);
  EXPECT_EQ(Ed(edge)->interval[1], 5.0);
  EXPECT_EQ(Ed(edge)->tol, -1.0);
  EXPECT_EQ(Ed(edge)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Geom(slot)->mod, JK_TT_MODIFIED);
  JkCrvFree(&crv);  // the record only: its arrays are the table's now
}

TEST_F(GeomAssign, APreEdgeCurveTakesItsIntervalAndClearsItsEdgeTolerance) {
  const int edge = Pe(kTop, 1)->edg_indx;
  Ed(edge)->tol = 0.5;
  JsNurbCurv* crv = MakeLine2({1, 0}, {1, 1});
  ASSERT_EQ(ReparmCurve01(crv, 0.0, 4.0), 0);
  // A pre-edge is addressed by its loop and its position there, and the owner handed back is that
  // loop.
  const JsXRef2 ref{c.loop[kTop], 1};
  void* owner = nullptr;
  ASSERT_EQ(JkTopTabSetGeom(t.get(), JK_SETGEOM_PREEDGE, &ref, &owner, crv), 0);
  EXPECT_EQ(owner, Lp(kTop));
  EXPECT_EQ(Pe(kTop, 1)->interval[1], 4.0);
  EXPECT_EQ(Pe(kTop, 1)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Lp(kTop)->mod, JK_TT_MODIFIED);
  // The tolerance belongs to the edge, not the pre-edge, so the call has to follow edg_indx to
  // clear it.
  EXPECT_EQ(Ed(edge)->tol, -1.0);
  JkCrvFree(&crv);
}

TEST_F(GeomAssign, APreEdgeOnAUnitSquareLineGetsAnOwnedCurveFirst) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);  // builds the lines
  const int slot = Pe(kTop, 0)->uvcv;
  // The slot's own curve is freed before the kind is switched, so the record stands for a line by
  // its kind alone and owns no curve.
  JkCrvFree(&Geom(slot)->geom_ent.crv);
  Geom(slot)->geom_ent.kind = JK_TTGEOM_SQ00TO10;
  JsNurbCurv* crv = MakeLine2({0, 0}, {0.5, 0});
  const double* cps = crv->cps;
  const JsXRef2 ref{c.loop[kTop], 0};
  ASSERT_EQ(JkTopTabSetGeom(t.get(), JK_SETGEOM_PREEDGE, &ref, nullptr, crv), 0);
  EXPECT_EQ(Pe(kTop, 0)->uvcv, slot);
  // The slot number stays, but the kind must change too, or the record would still be read as the
  // predefined line.
  EXPECT_EQ(Geom(slot)->geom_ent.kind, JK_TTGEOM_CURVE);
  EXPECT_EQ(Geom(slot)->geom_ent.crv->cps, cps);
  EXPECT_EQ(crv->flags, JK_NRB_BORROWED);
  JkCrvFree(&crv);
}

TEST_F(GeomAssign, AFailedUnlockAnswersOneAndKeepsTheOldCurve) {
  const int edge = Pe(kBottom, 0)->edg_indx;
  const int slot = Ed(edge)->geom_idx;
  const double* old = Geom(slot)->geom_ent.crv->cps;
  JsNurbCurv* line = MakeLine3({0, 0, 0}, {0, 1, 0});
  JsNurbCurv borrowed = *line;  // its arrays must be copied to be taken over
  // The stack record shares its arrays with line. The flag says it does not own them, which forces
  // the allocation that is made to fail; only line is freed at the end.
  borrowed.flags = JK_NRB_BORROWED;
  const JsXRef2 ref{-1, edge};
  JkMemTestFailAt(1);
  EXPECT_EQ(JkTopTabSetGeom(t.get(), JK_SETGEOM_EDGE, &ref, nullptr, &borrowed), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(Geom(slot)->geom_ent.crv->cps, old);
  EXPECT_EQ(borrowed.flags, JK_NRB_BORROWED);
  JkCrvFree(&line);
}

TEST_F(GeomAssign, BadKindsGeometryAndSlotsAnswerOneAndChangeNothing) {
  const int edge = Pe(kBottom, 0)->edg_indx;
  const int slot = Ed(edge)->geom_idx;
  JsNurbCurv* crv = MakeLine3({0, 0, 0}, {0, 1, 0});
  const JsXRef2 ref{-1, edge};
  EXPECT_EQ(JkTopTabSetGeom(t.get(), 3, &ref, nullptr, crv), 1);
  EXPECT_EQ(JkTopTabSetGeom(t.get(), -1, &ref, nullptr, crv), 1);
  EXPECT_EQ(JkTopTabSetGeom(t.get(), JK_SETGEOM_EDGE, &ref, nullptr, nullptr), 1);
  // These checks cover the three refused calls together. Flags still 0 means the curve kept its
  // arrays and can be passed again below.
  EXPECT_EQ(Ed(edge)->geom_idx, slot);
  EXPECT_EQ(Ed(edge)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Geom(slot)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(crv->flags, 0);
  // The cube has 6 + 12 + 24 = 42 geometry records, so 999 lies outside the list.
  Ed(edge)->geom_idx = 999;
  EXPECT_EQ(JkTopTabSetGeom(t.get(), JK_SETGEOM_EDGE, &ref, nullptr, crv), 1);
  // With the true slot back, the last call can fail only by its edge index: 400 is beyond the
  // cube's 12 edges.
  Ed(edge)->geom_idx = slot;
  const JsXRef2 noEdge{-1, 400};
  EXPECT_NE(JkTopTabSetGeom(t.get(), JK_SETGEOM_EDGE, &noEdge, nullptr, crv), 0);
  EXPECT_EQ(crv->flags, 0);
  JkCrvFree(&crv);
}
