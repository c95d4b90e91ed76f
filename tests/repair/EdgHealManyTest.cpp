// Edge healing of an edge of two or more pre-edges (JkEdgHeal), with the
// shell operations' rebuild stood in for by the averaging of the pre-edges
// or by a given curve.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HealFix.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "repair/EdgAvgPEs.h"
#include "repair/EdgHeal.h"
#include "repair/RepairHooks.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

// The rebuild the test hands JkEdgHeal.
struct Rebuild {
  enum Mode { kAverage, kLifted, kUnmatched, kFail, kBack };
  static inline Mode mode = kAverage;
  static inline double z = 0.0;  // kLifted: the new curve's height
  static inline int calls = 0;

  static int Fn(double tol, JsApplTopTable* tt, int option, int nSamples, int edge, JsNurbCurv* edgCrv, int n,
                const JsXRef2* pEdgs, JsNurbCurv** uvCrvs, JsNurbSurf** srfs, JsNurbCurv** newCrv, int* m,
                JsXRef2** newPEdgs, JsNurbCurv*** newUvCrvs) {
    ++calls;
    EXPECT_EQ(option, 1);
    EXPECT_EQ(nSamples, 30);
    (void)edge;
    *newCrv = nullptr;
    *m = 0;
    *newPEdgs = nullptr;
    *newUvCrvs = nullptr;
    EXPECT_EQ(JkMemAlloc(sizeof(JsXRef2) * n, newPEdgs), 0);
    for (int i = 0; i < n; ++i) (*newPEdgs)[i] = pEdgs[i];
    if (mode == kFail) return 1;
    if (mode == kAverage) {
      std::vector<int> dirs;
      for (int i = 0; i < n; ++i)
        dirs.push_back(At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, pEdgs[i].a)->list_uvcv, pEdgs[i].b)->edge_dir);
      if (int st = JkEdgAvgPEs(tol, edgCrv, nSamples, n, uvCrvs, dirs.data(), srfs, newCrv, newUvCrvs)) return st;
    } else if (mode == kBack) {
      // Along the image x = 1, but running back over itself on the way.
      *newCrv = healfix::MakeSpline(1, 3, false, {1, 0, 0, 1, 0.7, 0, 1, 0.3, 0, 1, 1, 0});
      EXPECT_EQ(JkMemAlloc(sizeof(JsNurbCurv*) * n, newUvCrvs), 0);
      for (int i = 0; i < n; ++i) (*newUvCrvs)[i] = JkCrvCpy(uvCrvs[i]);
    } else {
      *newCrv = JkCrvCpy(edgCrv);
      JsNurbCurv* c = *newCrv;
      for (int i = 0; i < c->ncp; ++i) c->cps[i * c->stride + 2] = z;
      EXPECT_EQ(JkBndBoxMk(c->rational ? -c->stride : c->stride, c->ncp, c->cps, c->box), 0);
      EXPECT_EQ(JkMemAlloc(sizeof(JsNurbCurv*) * n, newUvCrvs), 0);
      for (int i = 0; i < n; ++i) (*newUvCrvs)[i] = JkCrvCpy(uvCrvs[i]);
      if (mode == kUnmatched) (*newPEdgs)[1] = {pEdgs[1].a, 99};
    }
    *m = n;
    return 0;
  }
};

class EdgHealMany : public TableTest {
 protected:
  void SetUp() override {
    // The unit square's side lines a pre-edge curve may be stored as.
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    JgEdgHealOps.healEdgFromPEs = &Rebuild::Fn;
    Rebuild::mode = Rebuild::kAverage;
    Rebuild::calls = 0;
    sq = MakeTwoSquares(t.get());
    edge = CommonEdge(t.get(), sq.shell, sq.face[0], sq.face[1]);
  }
  void TearDown() override {
    JgEdgHealOps.healEdgFromPEs = nullptr;
    TableTest::TearDown();
  }
  JsEdge* E() { return At<JsEdge>(t->tbl_edge, edge); }
  JsNurbCurv* Curve() { return At<JsLocGeomDat>(t->list_geom, E()->geom_idx)->geom_ent.crv; }
  void Lift(double dz) {
    JsNurbCurv* c = Curve();
    for (int i = 0; i < c->ncp; ++i) c->cps[i * c->stride + 2] += dz;
  }
  JsPoint EdgeAt(double share) {
    JsNurbCurv* c = Curve();
    JsEvalCurv ev{};
    EXPECT_EQ(JkCrvEvalGeom(c, c->kv.t0 + share * (c->kv.t1 - c->kv.t0), 0, 0, &ev), 0);
    return ev.pnt;
  }
  int Heal(int* healed, std::vector<JsXRef2>* refs) {
    int n = -1;
    JsXRef2* out = nullptr;
    const int st = JkEdgHeal(tol, t.get(), edge, 30, healed, &n, &out);
    refs->assign(out, out + (out ? n : 0));
    JkMemFree(&out);
    return st;
  }
  const double tol = 1e-3;
  TwoSquares sq;
  int edge = -1;
};

}  // namespace

TEST_F(EdgHealMany, AnAveragedRebuildIsWrittenWithItsBoxes) {
  Lift(1.5 * tol);
  JsLoop* l0 = At<JsLoop>(t->tbl_loop, sq.loop[0]);
  for (double& b : l0->box) b = 0.0;
  JsShell* shl = At<JsShell>(t->tbl_shell, sq.shell);
  for (double& b : shl->box) b = 5.0;
  int healed = -1;
  std::vector<JsXRef2> refs;
  ASSERT_EQ(Heal(&healed, &refs), 0);
  EXPECT_EQ(healed, 1);
  EXPECT_EQ(Rebuild::calls, 1);
  std::vector<JsXRef2> want;
  for (int k = 0; k < JkTtCount(E()->list_img); ++k) want.push_back(*At<JsXRef2>(E()->list_img, k));
  EXPECT_EQ(refs, want);
  for (double s : {0.0, 0.5, 1.0}) EXPECT_NEAR(EdgeAt(s).z, 0.0, 1e-9) << s;
  const double box0[4] = {0, 1, 0, 1};
  // Both boxes made again (with their small margin).
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(l0->box[k], box0[k], 2e-5) << k;
  const double shellBox[6] = {0, 2, 0, 1, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(shl->box[k], shellBox[k], 2e-5) << k;
  // Each pre-edge's new uv curve runs its own way along x = 1.
  for (const JsXRef2& r : refs) {
    JsNurbCurv* uv = nullptr;
    ASSERT_EQ(JkPEdgGetCrv2d(t.get(), r.b, r.a, &uv), 0);
    JsPoint2 a{}, b{};
    ASSERT_EQ(JkCrvEvalEndPnt(uv, 0, &a), 0);
    ASSERT_EQ(JkCrvEvalEndPnt(uv, 1, &b), 0);
    const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b);
    EXPECT_NEAR(a.u, 1.0, tol);
    EXPECT_NEAR(a.v, pe->edge_dir > 0 ? 0.0 : 1.0, tol);
    EXPECT_NEAR(b.v, pe->edge_dir > 0 ? 1.0 : 0.0, tol);
    JkCrvFree(&uv);
  }
}

TEST_F(EdgHealMany, ARebuildBetterByLessThanAQuarterOfTolSquaredIsRejected) {
  // Old fit 2 (1.5 tol)^2; new 2 (z)^2: better by 0.58 tol^2 at 1.4 tol,
  // by 0.23 tol^2 at 1.46 tol.
  Rebuild::mode = Rebuild::kLifted;
  struct Case {
    double z;
    int healed;
  };
  for (const Case& c : {Case{1.46, 0}, Case{1.4, 1}}) {
    SCOPED_TRACE(c.z);
    Table tab;
    sq = MakeTwoSquares(tab.get());
    const int e = CommonEdge(tab.get(), sq.shell, sq.face[0], sq.face[1]);
    JsNurbCurv* crv = At<JsLocGeomDat>(tab->list_geom, At<JsEdge>(tab->tbl_edge, e)->geom_idx)->geom_ent.crv;
    for (int i = 0; i < crv->ncp; ++i) crv->cps[i * crv->stride + 2] += 1.5 * tol;
    const int geom = At<JsEdge>(tab->tbl_edge, e)->geom_idx;
    Rebuild::z = c.z * tol;
    int healed = -1, n = -1;
    JsXRef2* refs = nullptr;
    ASSERT_EQ(JkEdgHeal(tol, tab.get(), e, 30, &healed, &n, &refs), 0);
    EXPECT_EQ(healed, c.healed);
    EXPECT_EQ(n, c.healed ? 2 : 0);
    EXPECT_EQ(refs == nullptr, c.healed == 0);
    JkMemFree(&refs);
    if (!c.healed) {
      EXPECT_EQ(At<JsEdge>(tab->tbl_edge, e)->geom_idx, geom);
      EXPECT_EQ(At<JsEdge>(tab->tbl_edge, e)->mod, JK_TT_UN_MODIFIED);
    }
  }
}

TEST_F(EdgHealMany, AnUnmatchedPreEdgeIsMarkedAndNotWritten) {
  Lift(1.5 * tol);
  Rebuild::mode = Rebuild::kLifted;
  Rebuild::z = 0.0;
  const JsXRef2 second = *At<JsXRef2>(E()->list_img, 1);
  const int uvBefore = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, second.a)->list_uvcv, second.b)->uvcv;
  const int modBefore = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, second.a)->list_uvcv, second.b)->mod;
  Rebuild::mode = Rebuild::kUnmatched;
  int healed = -1;
  std::vector<JsXRef2> refs;
  ASSERT_EQ(Heal(&healed, &refs), 0);
  EXPECT_EQ(healed, 1);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0], *At<JsXRef2>(E()->list_img, 0));
  EXPECT_EQ(refs[1], (JsXRef2{-1, -1}));
  const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, second.a)->list_uvcv, second.b);
  EXPECT_EQ(pe->uvcv, uvBefore);
  EXPECT_EQ(pe->mod, modBefore);
}

TEST_F(EdgHealMany, AFailedRebuildHandsItsListToTheCaller) {
  Lift(1.5 * tol);
  Rebuild::mode = Rebuild::kFail;
  const int geom = E()->geom_idx;
  int healed = -1, n = -1;
  JsXRef2* refs = nullptr;
  EXPECT_EQ(JkEdgHeal(tol, t.get(), edge, 30, &healed, &n, &refs), 1);
  EXPECT_EQ(healed, 0);
  EXPECT_NE(refs, nullptr);
  JkMemFree(&refs);
  EXPECT_EQ(E()->geom_idx, geom);
  // Unset, the rebuild is refused with Topo alert 913.
  JgEdgHealOps.healEdgFromPEs = nullptr;
  JkErrTestClear();
  EXPECT_EQ(JkEdgHeal(tol, t.get(), edge, 30, &healed, &n, &refs), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), 1);
  EXPECT_EQ(refs, nullptr);
}

TEST_F(EdgHealMany, AnEdgeUsedTwiceByOneLoopIsLeft) {
  Table tab;
  const Cylinder c = MakeCylinder(tab.get(), 1.0, 2.0, true);
  JsNurbCurv* crv = At<JsLocGeomDat>(tab->list_geom, At<JsEdge>(tab->tbl_edge, c.seam)->geom_idx)->geom_ent.crv;
  for (int i = 0; i < crv->ncp; ++i) crv->cps[i * crv->stride + 1] += 0.01;
  int healed = -1, n = -1;
  JsXRef2* refs = nullptr;
  ASSERT_EQ(JkEdgHeal(tol, tab.get(), c.seam, 30, &healed, &n, &refs), 0);
  EXPECT_EQ(healed, 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(refs, nullptr);
  EXPECT_EQ(Rebuild::calls, 0);
  EXPECT_EQ(At<JsEdge>(tab->tbl_edge, c.seam)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(EdgHealMany, ARebuildThatCrossesItselfIsRejectedFrom1900) {
  Lift(1.5 * tol);
  Rebuild::mode = Rebuild::kBack;
  const int geom = E()->geom_idx;
  struct Case {
    int version, healed;
  };
  for (const Case& c : {Case{1900, 0}, Case{1899, 1}}) {
    FtrVersion v(c.version);
    int healed = -1;
    std::vector<JsXRef2> refs;
    ASSERT_EQ(Heal(&healed, &refs), 0) << c.version;
    EXPECT_EQ(healed, c.healed) << c.version;
    EXPECT_EQ(refs.size(), c.healed ? 2u : 0u) << c.version;
    if (!c.healed) {
      EXPECT_EQ(E()->geom_idx, geom);
    }
  }
}
