// The services the vertex and edge checks read: a loop's surface, a face's
// direction flag, the largest pre-image count, a pre-edge's state by
// position, the faces around a vertex, and the curve validity test.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TtBuild.h"
#include "edit/CrvChkNrb.h"
#include "edit/ChkQuery.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "query/LoopFaceGeom.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

// Fixture for the tests that need a table. Curve validity tests below use plain TEST, since a
// curve record stands alone.
class ChkServices : public TableTest {
 protected:
  void SetUp() override { JkTopoGlobal(0, 0); }
  // The face number indexes the shell's own face list, so the shell is looked up first.
  JsFace* Face(const Cube& c, int f) { return At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[f]); }
};

TEST_F(ChkServices, ALoopsSurfaceIsACopyOfItsFacesSurface) {
  Cube c = MakeCube(t.get());
  JsNurbSurf* srf = nullptr;
  ASSERT_EQ(LoopGetSrf(t.get(), c.loop[kTop], &srf), 0);
  ASSERT_NE(srf, nullptr);
  // The surface held in the geometry table, reached directly for comparison with what the service
  // hands out.
  const JsNurbSurf* stored = static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, c.surf[kTop])->geom_ent.blk);
  // Different pointers mean the caller owns its result: freeing srf below must leave the table's
  // surface intact.
  EXPECT_NE(srf, stored);
  JsEvalSurf a{}, b{};
  ASSERT_EQ(JkSrfEvalGeom(srf, 0.25, 0.75, 0, &a), 0);
  ASSERT_EQ(JkSrfEvalGeom(stored, 0.25, 0.75, 0, &b), 0);
  EXPECT_EQ(a.pnt.x, b.pnt.x);
  EXPECT_EQ(a.pnt.y, b.pnt.y);
  EXPECT_EQ(a.pnt.z, b.pnt.z);
  JkSrfFree(&srf);
  srf = reinterpret_cast<JsNurbSurf*>(&c);  // cleared on failure
  // The count is the first index past the end, so no loop is found; the non-null preset proves the
  // output is written on failure.
  EXPECT_EQ(LoopGetSrf(t.get(), JkTtCount(t->tbl_loop), &srf), 1);
  EXPECT_EQ(srf, nullptr);
  EXPECT_EQ(LoopGetSrf(t.get(), 0, nullptr), 1);
}

TEST_F(ChkServices, AFaceDirectionNotYetKnownComesFromItsSurfaceOnce) {
  Cube c = MakeCube(t.get());
  int dir = 0;
  EXPECT_EQ(JkFaceGetDirFlg(t.get(), c.face[kTop], c.shell, &dir), 0);
  EXPECT_EQ(dir, 1);
  struct Case {
    int srfDir;
    int want;
  };
  for (const Case& k : {Case{0, -1}, Case{1, 1}}) {
    SCOPED_TRACE(k.srfDir);
    JsFace* fc = Face(c, kTop);
    // Zero marks the direction as unknown, which forces the lookup through the surface again after
    // the call above.
    fc->face_dir = 0;
    // Reset so the check below shows that storing the direction does not mark the face as
    // modified.
    fc->mod = JK_TT_UN_MODIFIED;
    static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, c.surf[kTop])->geom_ent.blk)->dir = k.srfDir;
    dir = 0;
    EXPECT_EQ(JkFaceGetDirFlg(t.get(), c.face[kTop], c.shell, &dir), 0);
    EXPECT_EQ(dir, k.want);
    fc = Face(c, kTop);
    EXPECT_EQ(fc->face_dir, k.want);
    EXPECT_EQ(fc->mod, JK_TT_UN_MODIFIED);
    // Stored: a second call reads no surface.
    const int surf = fc->surf;
    // With no surface to read, success can only come from the stored face_dir.
    fc->surf = -1;
    dir = 0;
    EXPECT_EQ(JkFaceGetDirFlg(t.get(), c.face[kTop], c.shell, &dir), 0);
    EXPECT_EQ(dir, k.want);
    // The next case needs the surface again.
    Face(c, kTop)->surf = surf;
  }
}

TEST_F(ChkServices, AFaceDirectionOfAFaceThatCannotBeReadFails) {
  // An arbitrary value no direction takes, so an unchanged 7 proves that failure writes nothing.
  int dir = 7;
  EXPECT_EQ(JkFaceGetDirFlg(t.get(), 0, 0, &dir), JK_FACE_NO_SHELL_LIST);
  Cube c = MakeCube(t.get());
  // The cube's faces are 0 to 5, so 6 is one past the end.
  EXPECT_EQ(JkFaceGetDirFlg(t.get(), 6, c.shell, &dir), 1);
  EXPECT_EQ(JkFaceGetDirFlg(t.get(), 0, c.shell + 1, &dir), 1);
  EXPECT_EQ(dir, 7);
  // Without its surface a face whose direction is unknown keeps it so.
  JsFace* fc = Face(c, kBottom);
  fc->face_dir = 0;
  const int surf = fc->surf;
  fc->surf = -1;
  EXPECT_NE(JkFaceGetDirFlg(t.get(), c.face[kBottom], c.shell, &dir), 0);
  EXPECT_EQ(dir, 7);
  EXPECT_EQ(Face(c, kBottom)->face_dir, 0);
  Face(c, kBottom)->surf = surf;
}

TEST_F(ChkServices, TheLargestPreImageCountIsOverLiveEdges) {
  // The preset 5 shows that an empty table still writes 0 although it returns 1.
  int n = 5;
  EXPECT_EQ(JkEdgMaxImgCnt(t.get(), &n), 1);
  EXPECT_EQ(n, 0);
  Cube c = MakeCube(t.get());
  EXPECT_EQ(JkEdgMaxImgCnt(t.get(), &n), 0);
  // Each edge of the closed cube is shared by two faces, hence two pre-images.
  EXPECT_EQ(n, 2);
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  // A third pre-image on edge 0 makes it the largest, but it counts only while the edge is live: 2
  // when deleted, 3 once modified.
  AppendRef(e->list_img, {c.loop[kTop], 0});
  e->mod = JK_TT_DELETED;
  EXPECT_EQ(JkEdgMaxImgCnt(t.get(), &n), 0);
  EXPECT_EQ(n, 2);
  e->mod = JK_TT_MODIFIED;
  EXPECT_EQ(JkEdgMaxImgCnt(t.get(), &n), 0);
  EXPECT_EQ(n, 3);
}

TEST_F(ChkServices, APreEdgeStateIsReadByItsPosition) {
  Cube c = MakeCube(t.get());
  int state = -1;
  EXPECT_EQ(JkPEdgGetModAt(t.get(), c.loop[kLeft], 2, &state), 0);
  EXPECT_EQ(state, JK_TT_UN_MODIFIED);
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[kLeft])->list_uvcv, 2)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkPEdgGetModAt(t.get(), c.loop[kLeft], 2, &state), 0);
  EXPECT_EQ(state, JK_TT_DELETED);
  state = -1;
  // A square loop has pre-edges 0 to 3, so position 4 is out of range.
  EXPECT_NE(JkPEdgGetModAt(t.get(), c.loop[kLeft], 4, &state), 0);
  EXPECT_NE(JkPEdgGetModAt(t.get(), JkTtCount(t->tbl_loop), 0, &state), 0);
  EXPECT_EQ(state, -1);
}

TEST_F(ChkServices, TheFacesAroundAVertexAreListedOnce) {
  Cube c = MakeCube(t.get());
  // The vertex at the origin lies on the bottom, front and left faces.
  int v = -1;
  for (int i = 0; i < JkTtCount(t->tbl_vrtx); ++i) {
    const JsPoint p = At<JsVertex>(t->tbl_vrtx, i)->pnt;
    if (p.x == 0 && p.y == 0 && p.z == 0) v = i;
  }
  ASSERT_GE(v, 0);
  JsListObj* faces = nullptr;
  JsListObj* shells = nullptr;
  int n = 0;
  ASSERT_EQ(JkVtxGetFaces(t.get(), v, &faces, &shells, &n), 0);
  EXPECT_EQ(n, 3);
  std::vector<int> f = Ints(faces);
  // Sorted because the order of the faces is not part of what is tested.
  std::sort(f.begin(), f.end());
  EXPECT_EQ(f, (std::vector<int>{c.face[kBottom], c.face[kFront], c.face[kLeft]}));
  // The shell list runs parallel to the face list, one entry per face, so the same shell appears
  // three times.
  EXPECT_EQ(Ints(shells), (std::vector<int>{c.shell, c.shell, c.shell}));
  JkListDel(&faces);
  JkListDel(&shells);
  EXPECT_NE(JkVtxGetFaces(t.get(), JkTtCount(t->tbl_vrtx), &faces, &shells, &n), 0);
  EXPECT_EQ(faces, nullptr);
  EXPECT_EQ(shells, nullptr);
  EXPECT_EQ(n, 0);
}

// ---- the curve validity test ----

struct Line {
  // A straight curve of two control points; each spoiler edits it in place and the destructor
  // frees it.
  JsNurbCurv* crv = MakeLine3({0, 0, 0}, {1, 0, 0});
  ~Line() { JkCrvFree(&crv); }
};

TEST(CrvChkNrb, ReportsTheFirstFaultOfACurveRecord) {
  struct Case {
    const char* what;
    void (*spoil)(JsNurbCurv*);
    // v1 and v2 are details of the fault: for a shape fault the claimed and the found shape, for a
    // closed flag fault the flag in v1.
    int code, v1, v2;
  };
  const Case cases[] = {
      {"sound", [](JsNurbCurv*) {}, JK_CRVCHK_OK, 0, 0},
      {"knot count", [](JsNurbCurv* c) { c->ncp -= 1; }, JK_CRVCHK_KNOT_COUNT, 0, 0},
      {"knot values", [](JsNurbCurv* c) { c->kv.knots[1] = 2.0; }, JK_CRVCHK_KNOT_VALUES, 0, 0},
      {"bent",
       [](JsNurbCurv* c) {
         const double raise[1] = {1.0};
         JkNrbModGeom(c, 2, raise);
         // Moves the middle control point 0.5 in y: the curve stays planar but is no longer the
         // line it claims to be.
         c->cps[c->stride + 1] += 0.5;
       },
       JK_CRVCHK_PLANE_CODE, JK_CRVCHK_LINE, JK_CRVCHK_PLANE},
      {"collapsed",
       [](JsNurbCurv* c) {
         // Both control points coincide, so the claimed line is really a point.
         for (int k = 0; k < 3; ++k) c->cps[c->stride + k] = c->cps[k];
       },
       JK_CRVCHK_PLANE_CODE, JK_CRVCHK_LINE, JK_CRVCHK_POINT},
      {"claims nothing",
       [](JsNurbCurv* c) {
         const double raise[1] = {1.0};
         JkNrbModGeom(c, 2, raise);
         c->cps[c->stride + 1] += 0.5;
         // The same bend passes here, as there is no claim to contradict.
         c->shape = JK_SHAPE_UNKNOWN;
       },
       JK_CRVCHK_OK, 0, 0},
      {"marked closed",
       [](JsNurbCurv* c) {
         const double raise[1] = {2.0};
         JkNrbModGeom(c, 2, raise);
         // The ends are still (0, 0, 0) and (1, 0, 0), so the flag is false.
         c->kv.closed = 1;
       },
       JK_CRVCHK_CLOSED_FLAG, 1, 0},
      {"marked open",
       [](JsNurbCurv* c) {
         const double raise[1] = {2.0};
         JkNrbModGeom(c, 2, raise);
         // After the raise the last control point has index 3; putting it on the first closes the
         // curve while the flag still says open.
         for (int k = 0; k < 3; ++k) c->cps[3 * c->stride + k] = c->cps[k];
       },
       JK_CRVCHK_CLOSED_FLAG, 0, 0},
  };
  const double tol = 1e-6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Line l;
    c.spoil(l.crv);
    int code = -1, v1 = -1, v2 = -1;
    // A faulty curve still returns 0; the verdict is in code.
    EXPECT_EQ(JkCrvChkNrb(l.crv, &tol, 0, &code, &v1, &v2), 0);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(v1, c.v1);
    EXPECT_EQ(v2, c.v2);
  }
}

TEST(CrvChkNrb, MissingStorageIsAStorageFault) {
  Line l;
  double* knots = l.crv->kv.knots;
  l.crv->kv.knots = nullptr;
  int code = -1, v1 = -1, v2 = -1;
  EXPECT_EQ(JkCrvChkNrb(l.crv, nullptr, 0, &code, &v1, &v2), 0);
  EXPECT_EQ(code, JK_CRVCHK_NO_KNOTS);
  // Put back so that the next check meets only the missing control points, and the destructor
  // frees the knots.
  l.crv->kv.knots = knots;
  double* cps = l.crv->cps;
  l.crv->cps = nullptr;
  EXPECT_EQ(JkCrvChkNrb(l.crv, nullptr, 0, &code, &v1, &v2), 0);
  EXPECT_EQ(code, JK_CRVCHK_STORAGE);
  l.crv->cps = cps;
  // Only a missing curve or missing code output makes the call itself fail.
  EXPECT_EQ(JkCrvChkNrb(nullptr, nullptr, 0, &code, &v1, &v2), 1);
  EXPECT_EQ(JkCrvChkNrb(l.crv, nullptr, 0, nullptr, &v1, &v2), 1);
}

}  // namespace
