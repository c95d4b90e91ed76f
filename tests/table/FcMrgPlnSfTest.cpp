// The plane face merge: coplanar faces fused onto one plane surface, faces
// already on one surface, non-planar faces, seams, shells, and groups after
// one another.
#include <gtest/gtest.h>

#include <vector>

#include "TtShapes.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomRecog.h"
#include "sew/FcMrgPlnSf.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

// Each test passes a list of {shell, face} pairs with its length, then checks the return status,
// the flag, the shortened list and the marks in the table. A fatal failure in SetUp keeps the test
// body from running.
class FcMrgPlnSfTest : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    JkErrTestClear();
  }
  JsFace* Face(int shell, int face) { return At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face); }
  const JsNurbSurf* Srf(int gi) {
    // The cast is unchecked, so the index must belong to a record that holds a NURBS surface.
    return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, gi)->geom_ent.blk);
  }
  // Taken before a merge, this count is also the index the next appended surface record will get,
  // which is how the tests recognise a new surface.
  int Geoms() { return JkTtCount(t->list_geom); }
};

TEST_F(FcMrgPlnSfTest, TwoCoplanarSquaresFuse) {
  const TwoSquares s = MakeTwoSquares(t.get());
  // Looked up before the merge, while both faces still border the edge.
  const int shared = CommonEdge(t.get(), s.shell, s.face[0], s.face[1]);
  ASSERT_GE(shared, 0);
  const int geoms = Geoms();
  std::vector<JsXRef2> faces = {{s.shell, s.face[0]}, {s.shell, s.face[1]}};
  // The flag starts at -1, a value the merge is not expected to give, so a 0 or 1 afterwards shows
  // that the call wrote it.
  int count = 2, flag = -1;

  ASSERT_EQ(FcMrgPlnSf(1e-6, t.get(), &count, faces.data(), &flag), 0);

  EXPECT_EQ(flag, 1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(faces[0].a, s.shell);
  EXPECT_EQ(faces[0].b, s.face[0]);
  // Deleted records keep their place in the table and only carry a mark, so the old indices can
  // still be read here.
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, shared)->mod, JK_TT_DELETED);
  EXPECT_EQ(Face(s.shell, s.face[1])->mod, JK_TT_DELETED);
  EXPECT_EQ(LiveFaces(t.get(), s.shell), 1);
  // A new plane covering both squares' planes ([-1, 3] x [-1, 2] each) carries
  // the fused face.
  const int gi = Face(s.shell, s.face[0])->surf;
  // The old count is the index of the appended record, so the fused face sits on a new surface and
  // not on either square's own.
  EXPECT_EQ(gi, geoms);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, gi)->cnt, 1);
  JsPlaneDef pd{};
  ASSERT_EQ(JkNrb2Plane(Srf(gi), &pd), 0);
  // The expected size is the span of the shared ranges: 3 - (-1) = 4 wide and 2 - (-1) = 3 high.
  EXPECT_NEAR(pd.width, 4.0, 1e-9);
  EXPECT_NEAR(pd.height, 3.0, 1e-9);
}

TEST_F(FcMrgPlnSfTest, FacesOnOneSurfaceAreNotGrouped) {
  const TwoSquares s = MakeTwoSquares(t.get());
  JsFace* f1 = Face(s.shell, s.face[1]);
  // The count of the second face's old surface must be cleared before surf is redirected, because
  // the index is lost afterwards. The shared surface then gains one user, which keeps the counts
  // in step with the faces.
  At<JsLocGeomDat>(t->list_geom, f1->surf)->cnt = 0;
  f1->surf = Face(s.shell, s.face[0])->surf;
  At<JsLocGeomDat>(t->list_geom, f1->surf)->cnt += 1;
  const int geoms = Geoms();
  std::vector<JsXRef2> faces = {{s.shell, s.face[0]}, {s.shell, s.face[1]}};
  int count = 2, flag = -1;

  ASSERT_EQ(FcMrgPlnSf(1e-6, t.get(), &count, faces.data(), &flag), 0);

  EXPECT_EQ(flag, 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Geoms(), geoms);
  // The two squares still touch and are coplanar, yet both stay alive: sharing a surface
  // beforehand leaves this merge nothing to do.
  EXPECT_EQ(LiveFaces(t.get(), s.shell), 2);
}

// A face on a cylinder in the squares' shell.
int CylFace(JsApplTopTable* tt, int shell) {
  Builder b(tt);
  const double box[6] = {-1, 1, -1, 1, 0, 2};
  int surf = -1;
  return b.Face(shell, MakeCylSrf(), nullptr, box, &surf);
}

// The cylinder leads no group, but the scan goes on to the squares behind it. The list shrinks
// from 3 to 2, with the cylinder still first and the surviving square after it.
TEST_F(FcMrgPlnSfTest, NonPlanarFirstFaceIsPassedOver) {
  const TwoSquares s = MakeTwoSquares(t.get());
  const int cyl = CylFace(t.get(), s.shell);
  std::vector<JsXRef2> faces = {{s.shell, cyl}, {s.shell, s.face[0]}, {s.shell, s.face[1]}};
  int count = 3, flag = -1;

  ASSERT_EQ(FcMrgPlnSf(1e-6, t.get(), &count, faces.data(), &flag), 0);

  EXPECT_EQ(flag, 1);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(faces[0].b, cyl);
  EXPECT_EQ(faces[1].b, s.face[0]);
}

// The same three faces as in the previous test, but with the cylinder between the squares. The
// first square meets it before its coplanar partner, so no group forms and no surface is added.
TEST_F(FcMrgPlnSfTest, NonPlanarCandidateEndsTheScan) {
  const TwoSquares s = MakeTwoSquares(t.get());
  const int cyl = CylFace(t.get(), s.shell);
  const int geoms = Geoms();
  std::vector<JsXRef2> faces = {{s.shell, s.face[0]}, {s.shell, cyl}, {s.shell, s.face[1]}};
  int count = 3, flag = -1;

  ASSERT_EQ(FcMrgPlnSf(1e-6, t.get(), &count, faces.data(), &flag), 0);

  EXPECT_EQ(flag, 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Geoms(), geoms);
  EXPECT_EQ(LiveFaces(t.get(), s.shell), 3);
}

TEST_F(FcMrgPlnSfTest, SeamBetweenGroupedFacesStays) {
  const TwoSquares s = MakeTwoSquares(t.get());
  const int shared = CommonEdge(t.get(), s.shell, s.face[0], s.face[1]);
  // Only the edge type changes, so any difference from the plain fusing of two squares is due to
  // the seam.
  At<JsEdge>(t->tbl_edge, shared)->type = JK_EDG_SEAM;
  const int geoms = Geoms();
  std::vector<JsXRef2> faces = {{s.shell, s.face[0]}, {s.shell, s.face[1]}};
  int count = 2, flag = -1;

  ASSERT_EQ(FcMrgPlnSf(1e-6, t.get(), &count, faces.data(), &flag), 0);

  // The flag reports that faces were grouped onto a new surface, not that one disappeared: here it
  // is 1 while the list keeps its length of 2.
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, shared)->mod, JK_TT_UN_MODIFIED);
  const int gi = Face(s.shell, s.face[0])->surf;
  EXPECT_EQ(gi, geoms);
  EXPECT_EQ(Face(s.shell, s.face[1])->surf, gi);
  // Both faces survive on the new surface, so it counts two users, against one when the squares
  // fuse.
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, gi)->cnt, 2);
}

TEST_F(FcMrgPlnSfTest, FacesOfOtherShellsAreNotGrouped) {
  Builder b(t.get());
  int fa = -1, la = -1, fb = -1, lb = -1;
  // Both squares come from the same call with the same size, which leaves the shell as the
  // difference that keeps them apart.
  const int sa = b.SquareFace(10.0, &fa, &la);
  const int sb = b.SquareFace(10.0, &fb, &lb);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  std::vector<JsXRef2> faces = {{sa, fa}, {sb, fb}};
  int count = 2, flag = -1;

  ASSERT_EQ(FcMrgPlnSf(1e-6, t.get(), &count, faces.data(), &flag), 0);

  EXPECT_EQ(flag, 0);
  EXPECT_EQ(count, 2);
}

// Two groups one after the other, the second in a shell whose first face
// has the same index as the first group's survivor: both survivors stay,
// and the flag tells the merge though the scan ends on a face that merged
// nothing.
TEST_F(FcMrgPlnSfTest, EveryGroupKeepsItsSurvivor) {
  const TwoSquares a = MakeTwoSquares(t.get());
  const TwoSquares c = MakeTwoSquares(t.get());
  Builder b(t.get());
  int lone = -1, loneLoop = -1;
  const int loneShell = b.SquareFace(1.0, &lone, &loneLoop);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  // The second pair is listed in reverse order. Five entries become three: one survivor for each
  // pair, then the lone square.
  std::vector<JsXRef2> faces = {
      {a.shell, a.face[0]}, {a.shell, a.face[1]}, {c.shell, c.face[1]}, {c.shell, c.face[0]}, {loneShell, lone}};
  int count = 5, flag = -1;

  ASSERT_EQ(FcMrgPlnSf(1e-6, t.get(), &count, faces.data(), &flag), 0);

  EXPECT_EQ(flag, 1);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(LiveFaces(t.get(), a.shell), 1);
  EXPECT_EQ(LiveFaces(t.get(), c.shell), 1);
  EXPECT_EQ(faces[0].a, a.shell);
  EXPECT_EQ(faces[1].a, c.shell);
  EXPECT_EQ(Face(c.shell, faces[1].b)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(faces[2].a, loneShell);
}

// Every allocation of the merge failing in turn: 1, nothing compacted away,
// the flag 0 and nothing left allocated.
TEST_F(FcMrgPlnSfTest, AllocationFailureWalk) {
  const long failures = AllocFailureWalk([&](long n) {
    Table t2;
    const TwoSquares s = MakeTwoSquares(t2.get());
    std::vector<JsXRef2> faces = {{s.shell, s.face[0]}, {s.shell, s.face[1]}};
    int count = 2, flag = -1;
    // Armed only after the table is built, so the failure falls inside the merge, and switched off
    // again before the checks and the cleanup.
    JkMemTestFailAt(n);
    const int st = FcMrgPlnSf(1e-6, t2.get(), &count, faces.data(), &flag);
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(st, 1) << "allocation " << n;
      EXPECT_EQ(count, 2) << "allocation " << n;
      EXPECT_EQ(flag, 0) << "allocation " << n;
    } else {
      EXPECT_EQ(count, 1);
    }
    return st;
  });
  // Guards against a walk that passes without having made the merge fail several times.
  EXPECT_GT(failures, 2);
}

TEST_F(FcMrgPlnSfTest, BadInput) {
  const TwoSquares s = MakeTwoSquares(t.get());
  // The shell holds only two faces, so index 7 cannot be read. The call fails, yet it still sets
  // the flag to 0 and leaves the count at 2.
  std::vector<JsXRef2> faces = {{s.shell, 7}, {s.shell, s.face[1]}};
  int count = 2, flag = -1;
  EXPECT_EQ(FcMrgPlnSf(1e-6, t.get(), &count, faces.data(), &flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(FcMrgPlnSf(1e-6, nullptr, &count, faces.data(), &flag), 1);
  EXPECT_EQ(FcMrgPlnSf(1e-6, t.get(), nullptr, faces.data(), &flag), 1);
  EXPECT_EQ(LiveFaces(t.get(), s.shell), 2);
}

}  // namespace
