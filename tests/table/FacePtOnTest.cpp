// FaceGetPtOnFace and its scan start: the point inside a face, the older
// loop-box centre, and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "TtShapes.h"
#include "core/JkStr.h"
#include "query/EntAcc.h"
#include "query/FacePtOn.h"
#include "query/LoopPtChk.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

using namespace tttest;

namespace {

class FacePtOn : public TableTest {};

}  // namespace

// The first start point is at the fraction 0.54321 of the first pre-edge;
// the scan line runs into the face to the first crossing and its middle is
// the answer: the top side of a square, the hole of a holed square.
TEST_F(FacePtOn, MiddleOfTheFirstStretchInside) {
  FtrVersion v(2300);
  TwoSquares sq = MakeTwoSquares(t.get());
  double uv[2] = {7, 7}, pt[3] = {7, 7, 7};
  ASSERT_EQ(FaceGetPtOnFace(t.get(), sq.shell, sq.face[1], uv, pt), 0);
  EXPECT_NEAR(uv[0], 1.54321, 1e-9);
  EXPECT_NEAR(uv[1], 0.5, 1e-9);
  EXPECT_NEAR(pt[0], 1.54321, 1e-9);
  EXPECT_NEAR(pt[1], 0.5, 1e-9);
  EXPECT_NEAR(pt[2], 0.0, 1e-12);

  Table other;
  SquareHole h = MakeSquareHole(other.get(), false);
  ASSERT_EQ(FaceGetPtOnFace(other.get(), h.shell, h.face, uv, nullptr), 0);
  EXPECT_NEAR(uv[0], 5.4321, 1e-9);
  EXPECT_NEAR(uv[1], 2.0, 1e-9);
  int where = -2;
  const JsPoint2 p{uv[0], uv[1]};
  ASSERT_EQ(JkFaceInPtChk(other.get(), &p, h.shell, h.face, 1e-9, &where, nullptr, nullptr), 0);
  EXPECT_EQ(where, 1);
}

TEST_F(FacePtOn, DeletedShellOrFaceGivesThreeAndZeroOutputs) {
  TwoSquares sq = MakeTwoSquares(t.get());
  At<JsFace>(At<JsShell>(t->tbl_shell, sq.shell)->list_face, sq.face[0])->mod = JK_TT_DELETED;
  double uv[2] = {7, 7}, pt[3] = {7, 7, 7};
  EXPECT_EQ(FaceGetPtOnFace(t.get(), sq.shell, sq.face[0], uv, pt), JK_FCPT_DELETED);
  EXPECT_EQ(uv[0], 0.0);
  EXPECT_EQ(uv[1], 0.0);
  EXPECT_EQ(pt[0], 0.0);
  EXPECT_EQ(pt[1], 0.0);
  EXPECT_EQ(pt[2], 0.0);
  At<JsShell>(t->tbl_shell, sq.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(FaceGetPtOnFace(t.get(), sq.shell, sq.face[1], uv, nullptr), JK_FCPT_DELETED);
}

// Before feature version 1800 a face of one pre-edge answers the centre of
// its loop's box without looking at its surface.
TEST_F(FacePtOn, OnePreEdgeBefore1800IsTheLoopBoxCentre) {
  Cylinder c = MakeCylinder(t.get());
  JsLoop* lp = At<JsLoop>(t->tbl_loop, c.topLoop);
  lp->box[0] = 1.0;
  lp->box[1] = 3.0;
  lp->box[2] = 2.0;
  lp->box[3] = 6.0;
  double uv[2] = {7, 7};
  {
    FtrVersion v(1799);
    ASSERT_EQ(FaceGetPtOnFace(t.get(), c.shell, c.top, uv, nullptr), 0);
    EXPECT_EQ(uv[0], 2.0);
    EXPECT_EQ(uv[1], 4.0);
  }
  // From 1800 the scan needs the surface, which the top face lacks.
  FtrVersion v(1800);
  EXPECT_EQ(FaceGetPtOnFace(t.get(), c.shell, c.top, uv, nullptr), 1);
  EXPECT_EQ(uv[0], 0.0);
  EXPECT_EQ(uv[1], 0.0);
}

// Each failure is logged where it is found: no point (alert 6) for the face
// without pre-edges and the face without a surface, a bad argument for no
// table.
TEST_F(FacePtOn, NoPreEdgeOrNoSurfaceGivesOne) {
  FtrVersion v(2300);
  TwoSquares sq = MakeTwoSquares(t.get());
  JsFace* f0 = At<JsFace>(At<JsShell>(t->tbl_shell, sq.shell)->list_face, sq.face[0]);
  f0->lp_indx = -1;
  double uv[2] = {7, 7};
  const int noPoint = TopoAlertCount(TOPO_ERR_NO_FACE_PNT), badArg = TopoAlertCount(TOPO_ERR_BAD_ARG);
  EXPECT_EQ(FaceGetPtOnFace(t.get(), sq.shell, sq.face[0], uv, nullptr), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_FACE_PNT), noPoint + 1);
  JsFace* f1 = At<JsFace>(At<JsShell>(t->tbl_shell, sq.shell)->list_face, sq.face[1]);
  f1->surf = -1;
  EXPECT_EQ(FaceGetPtOnFace(t.get(), sq.shell, sq.face[1], uv, nullptr), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_FACE_PNT), noPoint + 2);
  EXPECT_EQ(uv[0], 0.0);
  EXPECT_EQ(FaceGetPtOnFace(nullptr, 0, 0, uv, nullptr), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), badArg + 1);
}

// A fraction outside [0, 1] puts the parameter off the pre-edge: the search
// fails with one bad-argument entry in the log and prints nothing.
TEST_F(FacePtOn, ParameterOutOfRangeIsLoggedOnceAndFails) {
  TwoSquares sq = MakeTwoSquares(t.get());
  JsListObj* pes = nullptr;
  ASSERT_EQ(JkFaceGetPEdgs(t.get(), sq.shell, sq.face[0], &pes), 0);
  JsXRef2 first{};
  ASSERT_EQ(JkListGet(pes, 0, &first), 0);
  JsNurbSurf* srf = nullptr;
  const JsXRef2 f{sq.shell, sq.face[0]};
  ASSERT_EQ(JkTopTabGetGeom(t.get(), JK_TTG_FACE_SRF, &f, nullptr, reinterpret_cast<void**>(&srf)), 0);
  JsEvalCurv ev{};
  double frac = 1.5;
  const int before = TopoAlertCount(TOPO_ERR_BAD_ARG);
  JkPrintTestCapture(1);
  EXPECT_EQ(FcPtScanStart(t.get(), pes, &first, srf, &ev, &frac), 1);
  const std::string out = JkPrintTestOutput();
  JkPrintTestCapture(0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), before + 1);
  // A fraction inside is accepted at once: the point is on that curve alone.
  frac = 0.25;
  ASSERT_EQ(FcPtScanStart(t.get(), pes, &first, srf, &ev, &frac), 0);
  EXPECT_EQ(frac, 0.25);
  EXPECT_NEAR(ev.pnt.x, 0.25, 1e-12);
  EXPECT_NEAR(ev.pnt.y, 0.0, 1e-12);
  // At a corner the point lies on two curves: the next fraction is taken.
  frac = 0.0;
  ASSERT_EQ(FcPtScanStart(t.get(), pes, &first, srf, &ev, &frac), 0);
  EXPECT_NEAR(frac, 0.3141592654, 1e-12);
  EXPECT_NEAR(ev.pnt.x, 0.3141592654, 1e-9);
  JkSrfFree(&srf);
  JkListDel(&pes);
}
